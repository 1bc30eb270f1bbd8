// A social page of the studio (Facebook, Instagram, Twitter). With the network's app installed
// and a page id given, the page opens in the app and this object goes at once; otherwise it is
// an in-game web view below a top margin, with a loading indicator until the page has loaded
// and a close control that always works. Destroying it clears the web view's cache, header and
// cookies and lets the profile open another page. Web-view callbacks that arrive after the
// page is gone are dropped. Main thread.
#pragma once
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

namespace sdk {
class WebView;
}

enum class SocialType { FB = 0, INS = 1, TWITTER = 2 };

class SocialsWebview : public engine::Component {
 public:
  static constexpr const char* kAddress = "Assets/Resources_moved/UI/SocialsWebview.prefab";
  // Sends the browser's user agent back to the game as a message from the page.
  static constexpr const char* kUserAgentScript = "Bouquet.call('ua=' + navigator.userAgent);";

  std::shared_ptr<sdk::WebView> webView;
  engine::Ref<engine::GameObject> loading;
  engine::Ref<engine::ui::Canvas> mainCanvas;
  engine::Ref<engine::ui::RectTransform> topBar;  // the strip above the web view, with the close control
  engine::Ref<engine::ui::Text> txtTitle;
  engine::Ref<engine::ui::Text> txtAddress;
  bool leftApp = false;

  engine::Task<void> ShowWebview(SocialType type, std::string pageId);
  void DestroyWebview();
  static bool checkPackageAppIsPresent(const std::string& package);

  // The network's deep link to a page id and the app it needs ("" for another type).
  static std::string DeepLink(SocialType type, const std::string& pageId);
  static std::string AppPackage(SocialType type);
  // The maker's web page on the network (a build setting).
  static std::string PageAddress(SocialType type);
  // The web view's top margin in screen pixels for a screen this many pixels high.
  static int TopMargin(int screenHeight);

  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Update() override;

 private:
  void OpenWebView(SocialType type);
};
