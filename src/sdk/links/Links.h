// Opening links with the system, and the in-app web view. Web-view callbacks arrive on the
// main thread through the frame loop.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/Desktop.h"

namespace sdk {

class Links {
 public:
  virtual ~Links() = default;
  virtual void OpenUrl(const std::string& url) = 0;
};

class WebView {
 public:
  struct Callbacks {
    std::function<void(const std::string&)> message, error, httpError, loaded, started, hooked, cookies;
  };
  struct Options {
    bool transparent = false;
    bool zoom = true;
    std::string userAgent;  // empty: the default
  };
  virtual ~WebView() = default;
  virtual void Init(const Options& options, Callbacks callbacks) = 0;
  virtual void SetMargins(int left, int top, int right, int bottom) = 0;
  virtual void SetTextZoom(int percent) = 0;
  virtual void SetVisibility(bool visible) = 0;
  virtual void Load(const std::string& url) = 0;
  virtual void EvaluateJS(const std::string& script) = 0;
  virtual void ClearCache(bool includeDisk) = 0;
  virtual void ClearCustomHeader() = 0;
  virtual void ClearCookies() = 0;
};

class WebViews {
 public:
  virtual ~WebViews() = default;
  virtual std::shared_ptr<WebView> Create() = 0;
};

// Desktop: links go to the desktop's opener (recorded in opened.jsonl, not opened when headless).
// Only http(s), mailto and the social apps' own schemes are opened; anything else is refused
// with a log line, so content can never make the desktop run a file.
class DesktopLinks : public Links {
 public:
  explicit DesktopLinks(DesktopContext ctx) : ctx_(std::move(ctx)) {}
  void OpenUrl(const std::string& url) override;
  static bool IsOpenable(const std::string& url);

 private:
  DesktopContext ctx_;
};

// Desktop web view: the page is handed to the desktop's opener; started and loaded are
// reported the next frame, and a script asking for the user agent answers "ua=" + a desktop one.
class DesktopWebViews : public WebViews {
 public:
  explicit DesktopWebViews(DesktopContext ctx) : ctx_(std::move(ctx)) {}
  std::shared_ptr<WebView> Create() override;

 private:
  DesktopContext ctx_;
};

// Fakes: every call recorded in order; the test fires the page's callbacks.
class FakeLinks : public Links {
 public:
  void OpenUrl(const std::string& url) override { opened.push_back(url); }
  std::vector<std::string> opened;
};

class FakeWebView : public WebView {
 public:
  void Init(const Options&, Callbacks c) override { calls.push_back("Init"); callbacks = std::move(c); }
  void SetMargins(int l, int t, int r, int b) override {
    calls.push_back("SetMargins " + std::to_string(l) + " " + std::to_string(t) + " " + std::to_string(r) + " " +
                    std::to_string(b));
  }
  void SetTextZoom(int p) override { calls.push_back("SetTextZoom " + std::to_string(p)); }
  void SetVisibility(bool v) override { calls.push_back(std::string("SetVisibility ") + (v ? "true" : "false")); }
  void Load(const std::string& url) override { calls.push_back("Load " + url); }
  void EvaluateJS(const std::string& script) override { calls.push_back("EvaluateJS " + script); }
  void ClearCache(bool disk) override { calls.push_back(std::string("ClearCache ") + (disk ? "true" : "false")); }
  void ClearCustomHeader() override { calls.push_back("ClearCustomHeader"); }
  void ClearCookies() override { calls.push_back("ClearCookies"); }
  std::vector<std::string> calls;
  Callbacks callbacks;
};

class FakeWebViews : public WebViews {
 public:
  std::shared_ptr<WebView> Create() override {
    created.push_back(std::make_shared<FakeWebView>());
    return created.back();
  }
  std::vector<std::shared_ptr<FakeWebView>> created;
};

}  // namespace sdk
