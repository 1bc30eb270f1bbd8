/*
 * Hands links and web-view pages to the system opener after checking their scheme against a fixed
 * list. Both OpenUrl and the web view's Load go through IsOpenable first. The web view shows
 * nothing itself: it posts its page events to the main thread, where they reach the callbacks
 * given to Init.
 */
#include "sdk/links/Links.h"

#include <cctype>

#include "engine/log/Log.h"

namespace sdk {
namespace Log = engine::Log;

bool DesktopLinks::IsOpenable(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string scheme;
  // The cast is needed because tolower is undefined for negative char values.
  for (size_t i = 0; i < colon; ++i) scheme += char(std::tolower(static_cast<unsigned char>(url[i])));
  for (const char* ok : {"http", "https", "mailto", "fb", "instagram", "twitter", "market"})
    if (scheme == ok) return true;
  return false;
}

void DesktopLinks::OpenUrl(const std::string& url) {
  if (!IsOpenable(url)) {
    Log::Warning("Links: refused to open '" + url + "' (not a web, mail or app link)");
    return;
  }
  OpenWithSystem(ctx_, "link", url);
}

namespace {
class DesktopWebView : public WebView, public std::enable_shared_from_this<DesktopWebView> {
 public:
  explicit DesktopWebView(DesktopContext ctx) : ctx_(std::move(ctx)) {}
  void Init(const Options&, Callbacks c) override { callbacks_ = std::move(c); }
  void SetMargins(int, int top, int, int) override { Log::Info("Desktop web view: top margin " + std::to_string(top)); }
  void SetTextZoom(int) override {}
  void SetVisibility(bool) override {}
  void Load(const std::string& url) override {
    if (!url.empty() && DesktopLinks::IsOpenable(url)) OpenWithSystem(ctx_, "web_view", url);
    // Both events are reported even for an empty or refused url, so a caller waiting for loaded
    // still gets it.
    Report(&Callbacks::started, url);
    Report(&Callbacks::loaded, url);
  }
  void EvaluateJS(const std::string& script) override {
    if (script.find("navigator.userAgent") != std::string::npos) Report(&Callbacks::message, "ua=Bouquet desktop");
  }
  void ClearCache(bool) override {}
  void ClearCustomHeader() override {}
  void ClearCookies() override {}

 private:
  void Report(std::function<void(const std::string&)> Callbacks::*which, std::string text) {
    // Held weakly so that a queued report neither keeps a dropped view alive nor touches it; this
    // needs the shared_ptr ownership that Create sets up.
    std::weak_ptr<DesktopWebView> weak = weak_from_this();
    PostToMain([weak, which, text] {
      if (auto self = weak.lock(); self && self->callbacks_.*which) (self->callbacks_.*which)(text);
    });
  }
  DesktopContext ctx_;
  Callbacks callbacks_;
};
}  // namespace

std::shared_ptr<WebView> DesktopWebViews::Create() { return std::make_shared<DesktopWebView>(ctx_); }

}  // namespace sdk
