// The social pages: the network's app through its deep link, or the in-game web view with its
// margin, callbacks and clean-up; one page at a time.
#include "ProfileTestKit.h"

namespace {

// Presses the popup's social buttons against fake links, device and web views. With the network's
// package installed and a page id given, a deep link is opened and nothing else is made. Otherwise
// a SocialsWebview page appears with its own web view, and isShowSocialWindow stays set until
// DestroyWebview(), turning further presses away. Tests play the web view's part by calling its
// callbacks themselves.
class SocialPageTest : public ProfileTest {
 protected:
  SocialPageTest() {
    profile = Place();
    UserProfileAssistant::Open();
  }
  SocialsWebview* Page() { return engine::Scenes().FindObjectOfType<SocialsWebview>(); }
  // The latest web view made, or null before the first. The list keeps views whose page is gone,
  // so a result here does not mean a page is open; Page() tells that.
  sdk::FakeWebView* View() { return webViews->created.empty() ? nullptr : webViews->created.back().get(); }
  UserProfileAssistant* profile = nullptr;
};

TEST_F(SocialPageTest, WithTheAppAndAPageId_TheAppOpensAndNoWebViewIsMade) {
  struct Case {
    SocialType type;
    const char* package;
    std::string link;
  };
  const Case cases[] = {
      {SocialType::FB, "com.facebook.katana", "fb://profile/123"},
      {SocialType::INS, "com.instagram.android", "instagram://user?username=123"},
      {SocialType::TWITTER, "com.twitter.android", "twitter://user?user_id=123"},
  };
  for (const auto& c : cases) {
    device->packages = {c.package};
    // Cleared so the comparison sees this row's link alone. No page needs closing between rows,
    // because the deep link leaves isShowSocialWindow false.
    links->opened.clear();
    profile->ShowSocialWindow(c.type, "123");
    loop.RunFrame();
    EXPECT_EQ(links->opened, std::vector<std::string>{c.link});
    EXPECT_TRUE(webViews->created.empty());
    EXPECT_FALSE(profile->isShowSocialWindow);
    EXPECT_EQ(Page(), nullptr);
  }
}

TEST_F(SocialPageTest, WithoutTheAppOrWithoutAnId_TheWebViewOpensBelowTheMargin) {
  struct Case {
    const char* name;
    std::vector<std::string> packages;
    std::string id;
  };
  const Case cases[] = {{"no app", {}, "123"}, {"app but no id", {"com.facebook.katana"}, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    device->packages = c.packages;
    profile->ShowSocialWindow(SocialType::FB, c.id);
    ASSERT_NE(View(), nullptr);
    // The whole list is compared, so the order counts too: margins, zoom and visibility are set
    // before the address loads.
    EXPECT_EQ(View()->calls, (std::vector<std::string>{"Init", "SetMargins 0 90 0 0", "SetTextZoom 100",
                                                       "SetVisibility true", "Load " + Configs::fb_page_url}));
    EXPECT_TRUE(links->opened.empty());
    EXPECT_TRUE(profile->isShowSocialWindow);
    EXPECT_TRUE(Logged("Margin top: 90Percent: "));
    // An open page would make the next row's press do nothing. The frame after it lets the
    // destroyed object go.
    Page()->DestroyWebview();
    loop.RunFrame();
  }
}

TEST_F(SocialPageTest, TopMargin_FollowsTheScreenHeight) {
  struct Case {
    int height, margin;
  };
  // The rows fit 90 * height / 1334 cut to a whole number, with 90 as the least. 1920 gives 129.5,
  // so 129; 2340 gives 157.9, so 157; 800 would give 53 and is raised to 90.
  for (const auto& c : {Case{1334, 90}, Case{1333, 90}, Case{1920, 129}, Case{2340, 157}, Case{800, 90}})
    EXPECT_EQ(SocialsWebview::TopMargin(c.height), c.margin) << c.height;
  // Set before the press, because the margin is sent while the page opens. It is the second call,
  // after Init.
  device->screen.height = 1920;
  profile->ShowInsWindow();
  EXPECT_EQ(View()->calls[1], "SetMargins 0 129 0 0");
}

TEST_F(SocialPageTest, Loaded_HidesTheSpinnerLogsAndAsksForTheUserAgent) {
  profile->ShowTwitterWindow();
  SocialsWebview* page = Page();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->loading->activeSelf());
  // The fake loads nothing by itself, so the spinner turns until this call.
  View()->callbacks.loaded(Configs::twitter_page_url);
  EXPECT_FALSE(page->loading->activeSelf());
  EXPECT_TRUE(Logged("CallOnLoaded[" + Configs::twitter_page_url + "]"));
  // rfind with position 0 matches at the start only, so this is a prefix test. The script's answer
  // comes back through the message callback, as "ua=" and the text.
  EXPECT_EQ(View()->calls.back().rfind("EvaluateJS ", 0), 0u);
  EXPECT_NE(View()->calls.back().find("navigator.userAgent"), std::string::npos);
  View()->callbacks.message("ua=Test agent");
  EXPECT_TRUE(Logged("CallFromJS[ua=Test agent]"));
  View()->callbacks.httpError("404");
  EXPECT_TRUE(Logged("CallOnHttpError[404]"));
  EXPECT_TRUE(page->gameObject()->activeSelf());  // a bad load keeps the page and its close control
}

TEST_F(SocialPageTest, ASecondPressWhileAPageIsOpen_DoesNothing) {
  profile->ShowFbWindow();
  profile->ShowInsWindow();
  profile->ShowFbWindow();
  EXPECT_EQ(webViews->created.size(), 1u);
  loop.RunFrame();
  std::vector<SocialsWebview*> pages;
  // The scene's roots are counted because FindObjectOfType returns a single page and would hide a
  // second one.
  for (size_t i = 0; i < engine::Scenes().activeScene()->rootCount(); ++i)
    if (auto* p = engine::Scenes().activeScene()->root(i)->GetComponent<SocialsWebview>()) pages.push_back(p);
  EXPECT_EQ(pages.size(), 1u);
}

TEST_F(SocialPageTest, Destroying_ClearsCacheHeaderAndCookies_AndLateCallbacksAreDropped) {
  profile->ShowFbWindow();
  // Holds the view past its page, so its callbacks can still be called below.
  std::shared_ptr<sdk::FakeWebView> view = webViews->created.back();
  Page()->DestroyWebview();
  // Checked before a frame runs: the flag has to clear inside DestroyWebview(), not when the
  // object goes.
  EXPECT_FALSE(profile->isShowSocialWindow);
  // Opening has already recorded more than three calls, so stepping back three from the end stays
  // inside the list.
  std::vector<std::string> tail(view->calls.end() - 3, view->calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"ClearCache true", "ClearCustomHeader", "ClearCookies"}));
  loop.RunFrame();
  EXPECT_EQ(Page(), nullptr);
  lines.clear();
  view->callbacks.loaded("late");
  view->callbacks.message("ua=late");
  EXPECT_FALSE(Logged("late"));
  // The buttons work again.
  profile->ShowInsWindow();
  EXPECT_EQ(webViews->created.size(), 2u);
}

TEST_F(SocialPageTest, APageThatCannotBeMade_IsLoggedAndTheButtonsKeepWorking) {
  profile->socialWebView_Pref = "Assets/Resources_moved/UI/NoSuchPage.prefab";
  profile->ShowFbWindow();
  // Were the flag left set, the press after the address is put back would be ignored like a second
  // press.
  EXPECT_FALSE(profile->isShowSocialWindow);
  EXPECT_TRUE(Logged("could not be made"));
  profile->socialWebView_Pref = SocialsWebview::kAddress;
  profile->ShowFbWindow();
  EXPECT_TRUE(profile->isShowSocialWindow);
}

}  // namespace
