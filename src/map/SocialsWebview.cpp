/*
 * Opens a social network's page, either in the network's own app or in a web view inside the game.
 * Build makes the object with its fields set; ShowWebview then picks the way, and OpenWebView
 * creates the view, hooks up its callbacks, lays it out and loads the address. The close button
 * and the app route both end in DestroyWebview, which drops the view and the object. The device,
 * link and web-view services are looked up at each use and may be absent, so each is tested first.
 */
#include "map/SocialsWebview.h"

#include <algorithm>
#include <cstdio>

#include "core/Configs.h"
#include "core/Look.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/task/Task.h"
#include "map/UserProfileAssistant.h"
#include "sdk/Services.h"
#include "sdk/device/Device.h"
#include "sdk/links/Links.h"

using namespace engine;
using namespace engine::ui;

std::string SocialsWebview::DeepLink(SocialType type, const std::string& pageId) {
  // pageId is of a different kind for each network: a profile id for Facebook, a user name for
  // Instagram, a user id for Twitter.
  switch (type) {
    case SocialType::FB: return "fb://profile/" + pageId;
    case SocialType::INS: return "instagram://user?username=" + pageId;
    case SocialType::TWITTER: return "twitter://user?user_id=" + pageId;
  }
  return "";
}

std::string SocialsWebview::AppPackage(SocialType type) {
  switch (type) {
    case SocialType::FB: return "com.facebook.katana";
    case SocialType::INS: return "com.instagram.android";
    case SocialType::TWITTER: return "com.twitter.android";
  }
  return "";
}

std::string SocialsWebview::PageAddress(SocialType type) {
  switch (type) {
    case SocialType::FB: return Configs::fb_page_url;
    case SocialType::INS: return Configs::ins_page_url;
    case SocialType::TWITTER: return Configs::twitter_page_url;
  }
  return "";
}

int SocialsWebview::TopMargin(int screenHeight) {
  int64_t scaled = int64_t(screenHeight) * 90;
  // The product is taken in 64 bits and the division drops the fraction: a height of 2400 gives
  // 216000 / 1334 = 161. Heights up to 1334 give the minimum of 90.
  return scaled < 120059 ? 90 : int(scaled / 1334);
}

bool SocialsWebview::checkPackageAppIsPresent(const std::string& package) {
  auto device = sdk::Services::Get().device;
  // Without a device service the app counts as not installed, which sends ShowWebview to the web
  // view.
  if (!device) return false;
  for (const auto& installed : device->InstalledPackages())
    if (installed == package) return true;
  return false;
}

Task<void> SocialsWebview::ShowWebview(SocialType type, std::string pageId) {
  std::string link = DeepLink(type, pageId);
  std::string package = AppPackage(type);
  if (!package.empty() && checkPackageAppIsPresent(package) && !pageId.empty()) {
    // The link was built into a local beforehand, so nothing of this object is needed once it is
    // on its way out. The page goes even when there is no link service.
    DestroyWebview();
    if (auto links = sdk::Services::Get().links) links->OpenUrl(link);
    else Log::Warning("Social page: no link service; " + link + " is not opened");
    co_return;
  }
  OpenWebView(type);
}

void SocialsWebview::OpenWebView(SocialType type) {
  // Indexed by the enum's values 0 to 2, so the order here must follow SocialType.
  static const char* const kNames[] = {"Facebook", "Instagram", "Twitter"};
  if (Text* t = txtTitle.get(); t && int(type) >= 0 && int(type) < 3) t->text = kNames[int(type)];
  auto views = sdk::Services::Get().webViews;
  webView = views ? views->Create() : nullptr;
  if (!webView) {
    // No web view on this device: the page keeps its close control and says so.
    Log::Error("Social page: no web view to show the page in");
    if (GameObject* l = loading.get()) l->SetActive(false);
    return;
  }
  // The callbacks hold a Ref instead of a bare this, because the view may report after the
  // component has been destroyed; they test it before touching anything.
  Ref<SocialsWebview> self(this);
  auto logAs = [self](const char* what) {
    return [self, what](const std::string& message) {
      if (self) Log::Info(std::string(what) + "[" + message + "]");
    };
  };
  sdk::WebView::Callbacks callbacks;
  callbacks.message = logAs("CallFromJS");
  callbacks.error = logAs("CallOnError");
  callbacks.httpError = logAs("CallOnHttpError");
  callbacks.started = logAs("CallOnStarted");
  callbacks.hooked = logAs("CallOnHooked");
  callbacks.cookies = logAs("CallOnCookies");
  callbacks.loaded = [self](const std::string& url) {
    if (!self) return;
    if (GameObject* l = self->loading.get()) l->SetActive(false);
    Log::Info("CallOnLoaded[" + url + "]");
    // The script's answer comes back through the message callback and is logged as CallFromJS.
    // webView is tested separately because DestroyWebview resets it at once, while the component
    // lives on until the end of the frame.
    if (self->webView) self->webView->EvaluateJS(kUserAgentScript);
  };
  webView->Init(sdk::WebView::Options{}, std::move(callbacks));

  int height = 1334;
  if (auto device = sdk::Services::Get().device) height = device->Screen().height;
  int margin = TopMargin(height);
  char percent[32];
  // Logged as a fraction of the height: 161 of 2400 gives 0.0670833. A height of 0 logs 0 instead
  // of dividing by it.
  std::snprintf(percent, sizeof percent, "%g", height > 0 ? double(margin) / height : 0.0);
  Log::Info("Margin top: " + std::to_string(margin) + "Percent: " + percent);
  // The strip above the web view holds the close control: the same share of the screen.
  if (RectTransform* bar = topBar.get(); bar && height > 0)
    bar->sizeDelta.y = std::max(90.f, float(margin) * kDesignHeight / float(height));
  webView->SetMargins(0, margin, 0, 0);
  webView->SetTextZoom(100);
  webView->SetVisibility(true);
  if (Text* t = txtAddress.get()) t->text = PageAddress(type);
  // Loading comes last, so the callbacks, margins and visibility are already set when the page
  // starts to arrive.
  webView->Load(PageAddress(type));
}

void SocialsWebview::DestroyWebview() {
  if (UserProfileAssistant::instance) UserProfileAssistant::instance->isShowSocialWindow = false;
  if (webView) {
    // These calls need the live view, so they come before the reset. On the app route no view was
    // created and the block is skipped.
    webView->ClearCache(true);
    webView->ClearCustomHeader();
    webView->ClearCookies();
    webView.reset();
  }
  // Gone from the screen now, not only at the end of the frame: the next tap reaches the profile.
  gameObject()->SetActive(false);
  Destroy(gameObject());
}

void SocialsWebview::Update() {
  // 240 degrees a second is one turn in 1.5 s at any frame rate. The turning stops once the loaded
  // callback hides the indicator.
  if (GameObject* l = loading.get(); l && l->activeInHierarchy())
    l->transform().SetLocalRotation(l->transform().localRotation() - 240.f * float(GetTime().deltaTime));
}

GameObject* SocialsWebview::Build(GameObject* parent) {
  GameObject* root = kit::CanvasRoot("SocialsWebview", parent, 300, look::kUiLayer);
  root->SetActive(false);  // woken whole, once its fields are set
  Image* page = kit::AddImage(kit::FullBox(root, "page"), Color::Rgba8(255, 250, 246));
  page->raycastTarget = true;  // the map under the page takes no taps
  RectTransform* bar = kit::Box(root, "topBar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 90});
  kit::AddImage(bar, Color::Rgba8(242, 138, 168))->raycastTarget = true;
  // The width of -240 against stretched anchors leaves 120 free on each side, which keeps the
  // title clear of the close button.
  RectTransform* title = kit::Box(bar->gameObject(), "txtTitle", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-240, 0});
  Text* titleText = kit::AddText(title, "", 32, look::kOnBand, true);
  // Hangs from the root's corner, not from the bar. With its centre 45 down and a height of 76 it
  // covers 7 to 83, inside the bar even at the bar's least height of 90.
  RectTransform* close = kit::Box(root, "btnClose", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-52, -45}, {76, 76});
  Button* closeButton = look::PictureButton(close, "Buttons/btn_close");
  RectTransform* spin = kit::CenterBox(root, "loading", {0, 0}, {120, 120});
  look::Picture(spin, "Icons/loading_ring");
  // Under the web view on a phone; where pages open in the browser, it says what opened.
  RectTransform* address = kit::CenterBox(root, "txtAddress", {0, -120}, {640, 60});
  Text* addressText = kit::AddText(address, "", 26, Color::Rgba8(190, 150, 165), false, true);

  auto* view = root->AddComponent<SocialsWebview>();
  view->loading = spin->gameObject();
  view->mainCanvas = root->GetComponent<Canvas>();
  view->topBar = bar;
  view->txtTitle = titleText;
  view->txtAddress = addressText;
  Ref<SocialsWebview> ref(view);
  closeButton->onClick.AddListener([ref] {
    if (ref) ref->DestroyWebview();
  });
  root->SetActive(true);
  return root;
}
