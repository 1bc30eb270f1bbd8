/*
 * Performs HTTP GET requests with libcurl, either awaited through a worker or blocking the caller.
 * Both ways set up curl once and then go through Perform, which turns every outcome into an
 * HttpResponse instead of throwing. During a transfer, OnData collects the body up to a limit and
 * OnProgress ends it on cancellation or shutdown. The CA bundle path is shared state behind its
 * own mutex.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <mutex>

#include "engine/log/Log.h"
#include "engine/net/IoWork.h"

namespace engine {
namespace {
void InitCurlOnce() {
  static std::once_flag once;
  // curl_global_init must finish before any handle is used; call_once makes concurrent first
  // requests wait for it.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::mutex gCaMutex;
std::string gCaBundle;

std::string CaBundle() {
  // Returns a copy, so a transfer keeps its path even if SetHttpCaBundle changes it meanwhile.
  std::lock_guard lock(gCaMutex);
  return gCaBundle;
}

struct Transfer {
  std::string body;
  size_t maxBody = kHttpMaxBodyBytes;
  bool tooLarge = false;
  const std::atomic<bool>* stop = nullptr;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t n = size * count;
  // Compares with the room left instead of adding, which could overflow. The body never exceeds
  // maxBody, so the subtraction cannot wrap. With a limit of 10 and 8 bytes held, 2 more fit and 3
  // fail.
  if (n > t->maxBody - t->body.size()) {
    t->tooLarge = true;
    return 0;  // makes curl fail the transfer
  }
  t->body.append(data, n);
  return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // A non-zero return makes curl abort with CURLE_ABORTED_BY_CALLBACK, which Perform reports as
  // canceled. A null stop flag leaves only shutdown to end the transfer here.
  return ((t->stop && t->stop->load()) || io::ShuttingDown()) ? 1 : 0;
}

std::string Megabytes(size_t bytes) {
  // Whole mebibytes print short: 8388608 gives "8 MB", while 1500000 gives "1500000 bytes".
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

HttpResponse Perform(const std::string& url, int timeoutMs, size_t maxBody, const std::atomic<bool>* stop) {
  HttpResponse r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "could not start an HTTP request";
    return r;
  }
  Transfer t;
  t.stop = stop;
  t.maxBody = maxBody;
  char errbuf[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for DNS time-outs
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Bouquet/0.1");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // curl calls the progress function only when this is 0; without it a transfer could not be
  // canceled.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  // Zero or a negative value leaves curl's default, which sets no limit on the whole transfer.
  if (timeoutMs > 0) curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  std::string ca = CaBundle();
  if (!ca.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());

  CURLcode rc = curl_easy_perform(curl);
  // CURLE_OK means an answer arrived, whatever its status, so a 404 lands here with its body. The
  // other branches leave status 0 and drop any partial body.
  if (rc == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    r.body = std::move(t.body);
  } else if (rc == CURLE_OPERATION_TIMEDOUT) {
    r.timedOut = true;
    r.error = "timed out after " + std::to_string(timeoutMs) + " ms";
  } else if (rc == CURLE_ABORTED_BY_CALLBACK) {
    r.canceled = true;
    r.error = "canceled";
  } else if (t.tooLarge) {
    r.tooLarge = true;
    r.error = "answer larger than " + Megabytes(maxBody);
  } else {
    // errbuf holds curl's detailed text when there is one; otherwise the general text for the code
    // is used.
    r.error = errbuf[0] ? std::string(errbuf) : std::string(curl_easy_strerror(rc));
  }
  curl_easy_cleanup(curl);
  return r;
}

HttpResponse Canceled() {
  HttpResponse r;
  r.canceled = true;
  r.error = "canceled";
  return r;
}
}  // namespace

Task<HttpResponse> HttpGet(std::string url, int timeoutMs, CancellationToken token, size_t maxBodyBytes) {
  InitCurlOnce();
  auto started = std::chrono::steady_clock::now();
  // Named locals: g++ 12 destroys some temporaries of a co_await expression twice.
  std::function<HttpResponse(const std::atomic<bool>&)> work = [url, timeoutMs,
                                                                 maxBodyBytes](const std::atomic<bool>& stop) {
    return Perform(url, timeoutMs, maxBodyBytes, &stop);
  };
  auto request = io::OffMainThread<HttpResponse>(std::move(work), token, Canceled());
  HttpResponse r = co_await std::move(request);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
  if (r.canceled) {
    Log::Info("HTTP GET " + url + ": canceled after " + std::to_string(ms) + " ms");
  } else if (r.tooLarge) {
    // The caller chose the limit and says what it refuses: one line, not two.
  } else if (r.status == 0) {
    // Status 0 marks a transfer that failed before a full answer, so the error text is logged
    // instead of a status.
    Log::Warning("HTTP GET " + url + ": no answer (" + r.error + ")");
  } else if (!r.ok()) {
    Log::Warning("HTTP GET " + url + ": status " + std::to_string(r.status) + " in " + std::to_string(ms) + " ms");
  }
  co_return r;
}

void SetHttpCaBundle(std::string pemPath) {
  // Affects requests that start later; a running one has already read its path.
  std::lock_guard lock(gCaMutex);
  gCaBundle = std::move(pemPath);
}

HttpResponse HttpGetNow(const std::string& url, int timeoutMs, size_t maxBodyBytes) {
  InitCurlOnce();
  // Blocks the calling thread and has no stop flag, so only completion, failure, the time-out or
  // shutdown ends it.
  return Perform(url, timeoutMs, maxBodyBytes, nullptr);
}

}  // namespace engine
