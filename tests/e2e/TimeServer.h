// A loopback time and place service for e2e runs: /api/ip answers that unix time, /json a
// country. Serves on a free port until it goes.
#pragma once
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace e2e {

class TimeServer {
 public:
  explicit TimeServer(long long unixtime) {
    std::string body = R"({"datetime":"2026-01-01T10:00:00+00:00","unixtime":)" + std::to_string(unixtime) + "}";
    server_.Get("/api/ip", [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); });
    server_.Get("/json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"status":"success","country":"Vietnam"})", "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TimeServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace e2e
