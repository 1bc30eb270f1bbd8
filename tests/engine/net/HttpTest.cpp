/*
 * Runs the HTTP client against a small server on the loopback address, covering answers, failures,
 * limits, time-outs, cancelling and TLS. HttpGet returns a task that a Loop drives to its end,
 * while HttpGetNow blocks and needs no Loop. While a request is out it counts in PendingIo, and
 * many tests check that this count returns to zero. The server runs on its own thread, started and
 * joined by its owner.
 */
#include "engine/net/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/loop/Loop.h"
#include "engine/net/IoTestSupport.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Listens on a port chosen by the system, so parallel runs do not collide. Once the constructor
// returns, the server accepts requests.
class TestServer {
 public:
  TestServer() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi there", "text/plain"); });
    server_.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
      int ms = req.has_param("ms") ? std::stoi(req.get_param_value("ms")) : 1500;
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      res.set_content("late", "text/plain");
      // Counted after the sleep, whether or not the client is still waiting, so a test can tell
      // when an abandoned request has been dealt with.
      ++slowServed_;
    });
    server_.Get("/ten", [](const httplib::Request&, httplib::Response& res) { res.set_content("0123456789", "text/plain"); });
    server_.Get("/ten-chunked", [](const httplib::Request&, httplib::Response& res) {
      // The provider is called again with the number of bytes sent so far: offset 0 sends "01234",
      // offset 5 sends "56789", and offset 10 ends the stream. The length is never announced.
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset < 10) return sink.write(offset == 0 ? "01234" : "56789", 5);
        sink.done();
        return true;
      });
    });
    server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    // Binding comes before the thread starts, so port_ is already known when a test builds its
    // URL.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestServer() {
    // Makes listen_after_bind return, without which the join would wait for ever.
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }
  int slowServed() const { return slowServed_; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  // Atomic because the server's handler threads write it while the test thread reads it.
  std::atomic<int> slowServed_{0};
};

// A port nobody listens on: bound, then released.
int FreePort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in addr is still 0, which asks the kernel for a free one; getsockname then reads back
  // which it chose.
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  // The kernel stores the port in network byte order, so it is swapped back for use in a URL.
  return ntohs(addr.sin_port);
}

// gtest builds a new fixture for each test, so each starts with its own server, an empty log and a
// slowServed of 0.
class HttpTest : public ::testing::Test {
 protected:
  TestServer server;
  iotest::LogCapture log;
};

// Separates an answer from a failure to get one. A 404 or 500 is an answer: ok() is false, but
// error stays empty. A refused connection, a malformed URL, a failed handshake or a time-out gives
// status 0 with an error text, and only the time-out sets timedOut. The redirect is followed, so
// its row ends with the 200 of /hello.
TEST_F(HttpTest, AnswersAndFailuresComeBackAsResponses) {
  struct Case {
    std::string url;
    int timeoutMs;
    int status;
    std::string body;
    bool ok, timedOut, hasError;
  };
  const Case cases[] = {
      {server.Url("/hello"), 2000, 200, "hi there", true, false, false},
      {server.Url("/redirect"), 2000, 200, "hi there", true, false, false},
      {server.Url("/nothing-here"), 2000, 404, "", false, false, false},
      {server.Url("/fail"), 2000, 500, "oops", false, false, false},
      {server.Url("/slow?ms=1500"), 200, 0, "", false, true, true},
      {"http://127.0.0.1:" + std::to_string(FreePort()) + "/", 2000, 0, "", false, false, true},
      {"not a url at all", 2000, 0, "", false, false, true},
      // TLS to a plain server: the handshake fails cleanly.
      {"https://127.0.0.1:" + std::to_string(server.port()) + "/hello", 2000, 0, "", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    Loop loop;
    auto r = iotest::RunToEnd(loop, HttpGet(c.url, c.timeoutMs));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status);
    EXPECT_EQ(r->ok(), c.ok);
    EXPECT_EQ(r->timedOut, c.timedOut);
    EXPECT_EQ(!r->error.empty(), c.hasError) << r->error;
    // An empty body in the table means that the body is not compared.
    if (!c.body.empty()) {
      EXPECT_EQ(r->body, c.body);
    }
    EXPECT_EQ(loop.PendingIo(), 0);
  }
}

// The limit holds whether the answer announces its length or streams it in chunks.
TEST_F(HttpTest, AnAnswerOverTheCallersLimitIsTooLargeAndLeftToTheCallerToReport) {
  struct Case {
    const char* path;
    size_t limit;
    bool tooLarge;
  };
  // The limit is inclusive: ten bytes pass with a limit of 10 and fail with 9.
  const Case cases[] = {{"/ten", 10, false}, {"/ten", 9, true}, {"/ten-chunked", 10, false}, {"/ten-chunked", 9, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
    Loop loop;
    auto r = iotest::RunToEnd(loop, HttpGet(server.Url(c.path), 2000, {}, c.limit));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->tooLarge, c.tooLarge);
    EXPECT_EQ(r->ok(), !c.tooLarge);
    // An answer over the limit comes back with no body at all, not one cut to nine bytes.
    EXPECT_EQ(r->body, c.tooLarge ? "" : "0123456789");
    if (c.tooLarge) {
      EXPECT_NE(r->error.find("larger than 9 bytes"), std::string::npos) << r->error;
    }
  }
  // The blocking call has to keep the same limit.
  EXPECT_EQ(HttpGetNow(server.Url("/ten"), 2000, 9).tooLarge, true);
  EXPECT_EQ(log.Count("HTTP GET"), 0);
}

TEST_F(HttpTest, ATimeOutTakesRealTimeAndTheFrameClockKeepsPace) {
  Loop loop;
  auto start = std::chrono::steady_clock::now();
  // RunToEnd gives up after 2000 frames. With frames held to the wall clock that is about 33 s, so
  // the 300 ms limit ends the request long before.
  auto r = iotest::RunToEnd(loop, HttpGet(server.Url("/slow?ms=2000"), 300));
  auto real = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->timedOut);
  EXPECT_NE(r->error.find("300 ms"), std::string::npos) << r->error;
  EXPECT_GE(real, 290ms);
  // Well short of the server's 2000 ms, which shows that the client did not wait for the late
  // answer.
  EXPECT_LT(real, 1500ms);
  // Frames waited for the wall clock while the request was out.
  EXPECT_GE(loop.time().time, 0.25);
  EXPECT_EQ(log.Count("no answer"), 1);
}

TEST_F(HttpTest, TheResultArrivesOnTheMainThreadAndCountsAsPendingIo) {
  Loop loop;
  auto main = std::this_thread::get_id();
  std::thread::id resumedOn;
  bool done = false;
  int pendingWhileOut = -1;
  Forget([](std::string url, std::thread::id* on, bool* d) -> Task<void> {
    auto r = co_await HttpGet(url, 2000);
    EXPECT_EQ(r.status, 200);
    *on = std::this_thread::get_id();
    *d = true;
  }(server.Url("/slow?ms=100"), &resumedOn, &done));
  // Read before any frame has run, so a 1 here means that the request was counted as soon as the
  // task started. The initial -1 cannot pass for a real count.
  pendingWhileOut = loop.PendingIo();
  loop.RunUntil([&] { return done; }, 1000);
  EXPECT_TRUE(done);
  EXPECT_EQ(pendingWhileOut, 1);
  EXPECT_EQ(resumedOn, main);
  EXPECT_EQ(loop.PendingIo(), 0);
}

// Covers a token cancelled before the request begins and one cancelled while the request is out.
// In the first round Cancel is called twice, which must do no harm.
TEST_F(HttpTest, CancellingEndsTheWaitAtOnceAndLeavesNothingPending) {
  for (bool before : {true, false}) {
    SCOPED_TRACE(before ? "before" : "during");
    Loop loop;
    CancellationSource cancel;
    if (before) cancel.Cancel();
    std::optional<HttpResponse> got;
    Forget([](std::string url, CancellationToken t, std::optional<HttpResponse>* out) -> Task<void> {
      out->emplace(co_await HttpGet(url, 5000, t));
    }(server.Url("/slow?ms=1500"), cancel.Token(), &got));
    loop.RunFrames(3);
    auto start = std::chrono::steady_clock::now();
    cancel.Cancel();
    // No frame runs between Cancel and this check, so in the second round the waiting task has to
    // be resumed from within Cancel itself.
    ASSERT_TRUE(got);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms);
    EXPECT_TRUE(got->canceled);
    EXPECT_EQ(got->status, 0);
    EXPECT_EQ(loop.PendingIo(), 0);
  }
}

// The inner block destroys the Loop with three requests still out. Their tasks must never resume,
// so delivered stays 0.
TEST_F(HttpTest, ALoopDestroyedMidRequestIsNeverTouched) {
  int delivered = 0;
  {
    Loop loop;
    for (int i = 0; i < 3; ++i)
      Forget([](std::string url, int* n) -> Task<void> {
        co_await HttpGet(url, 5000);
        ++*n;
      }(server.Url("/slow?ms=300"), &delivered));
    loop.RunFrames(2);
    EXPECT_EQ(loop.PendingIo(), 3);
  }
  // A new loop (perhaps at the same address) must not receive the old answers.
  Loop next;
  // Waits until the server has handled the three requests, or 3 s at most. Checking sooner would
  // prove nothing, as no late answer could have come yet.
  auto until = std::chrono::steady_clock::now() + 3s;
  while (server.slowServed() < 3 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(20ms);
  // Gives the client side time to receive the answers before the new Loop runs its frames.
  std::this_thread::sleep_for(100ms);
  next.RunFrames(10);
  EXPECT_EQ(delivered, 0);
  EXPECT_EQ(next.PendingIo(), 0);
}

TEST_F(HttpTest, ManyRequestsAtOnceAllComplete) {
  Loop loop;
  std::vector<Task<HttpResponse>> all;
  // Odd requests are quick and even ones take 50 ms, so fast and slow transfers overlap.
  for (int i = 0; i < 20; ++i) all.push_back(HttpGet(server.Url(i % 2 ? "/hello" : "/slow?ms=50"), 3000));
  auto results = iotest::RunToEnd(loop, WhenAll(std::move(all)));
  ASSERT_TRUE(results);
  for (size_t i = 0; i < results->size(); ++i) EXPECT_EQ((*results)[i].status, 200) << i;
}

TEST_F(HttpTest, BlockingGetWorksWithoutALoop) {
  auto r = HttpGetNow(server.Url("/hello"), 2000);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "hi there");
}

// A TLS server on 127.0.0.1 with a self-signed certificate: refused until it is trusted.
TEST(Http, HttpsVerifiesThePeer) {
  iotest::TempDir dir;
  std::string cert = (dir.path() / "cert.pem").string(), key = (dir.path() / "key.pem").string();
  // The subjectAltName entry carries the address that is checked against the host in the URL, and
  // -nodes leaves the key unencrypted so that the server can load it without a passphrase.
  std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                    "-addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "openssl could not make a certificate";
  httplib::SSLServer server(cert.c_str(), key.c_str());
  ASSERT_TRUE(server.is_valid());
  std::atomic<int> served{0};
  server.Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
    ++served;
    res.set_content("secret", "text/plain");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread t([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  iotest::LogCapture log;
  {
    Loop loop;
    auto r = iotest::RunToEnd(loop, HttpGet("https://127.0.0.1:" + std::to_string(port) + "/hello", 3000));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 0);
    EXPECT_EQ(r->body, "");
    EXPECT_NE(r->error.find("certificate"), std::string::npos) << r->error;
  }
  // Still zero, so the client broke off during the handshake and the request never reached the
  // handler.
  EXPECT_EQ(served, 0);
  // A self-signed certificate is its own root, so naming it as the bundle is enough for the same
  // request to succeed.
  SetHttpCaBundle(cert);
  {
    Loop loop;
    auto r = iotest::RunToEnd(loop, HttpGet("https://127.0.0.1:" + std::to_string(port) + "/hello", 3000));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->error;
    EXPECT_EQ(r->body, "secret");
  }
  SetHttpCaBundle("");
  server.stop();
  t.join();
}

// The https tests depend on this, and a curl without TLS shows up here by name.
TEST(Http, CurlIsBuiltWithTls) {
  auto* info = curl_version_info(CURLVERSION_NOW);
  EXPECT_TRUE(info->features & CURL_VERSION_SSL);
  EXPECT_NE(info->ssl_version, nullptr);
}

}  // namespace
