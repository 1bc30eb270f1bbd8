// The profile popup: its invisible first enabling, the name rules, focus and the fallback
// font, the badge, the header's hooks and the frame animation.
#include "ProfileTestKit.h"
#include "core/HeaderUIManager.h"
#include "core/LogEvent.h"
#include "core/PopUpAnimation.h"
#include "startup/LanguageLoader.h"

namespace {

using engine::ui::InputField;

// Runs the real popup through the kit's frame loop and checks its state after set stretches of
// time. Most tests go through Place(), which waits out the invisible preload, then Open(), and
// OpenProfile() joins the two. Name tests put text in the input field, end the edit and compare
// the field with UserInfo::UserName. Sounds, analytics and hooks are watched through the recorders
// the fixtures install, so one test's presses add up until its fixture is gone.
class ProfilePopupTest : public ProfileTest {
 protected:
  // Place() returns once the preload has switched the popup off, so Open() here is a real opening.
  // The 0.6 seconds let the opening spring reach full scale before a test touches anything.
  UserProfileAssistant* OpenProfile() {
    UserProfileAssistant* p = Place();
    UserProfileAssistant::Open();
    Seconds(0.6);
    return p;
  }
  // Types a whole text into the focused field and ends the edit.
  void Edit(UserProfileAssistant* p, const std::string& text) {
    // The popup must already be open. Storing or refusing the text happens when the edit ends, so
    // callers can read the result straight after this returns.
    InputField* f = p->ipfUserName.get();
    f->ActivateInputField();
    loop.RunFrame();
    f->SetText(text);
    f->DeactivateInputField();
    loop.RunFrame();
  }
};

TEST_F(ProfilePopupTest, Preload_StaysInvisibleUntilTheChooserReports_ThenSwitchesOffWithoutASound) {
  // The steps of Place() are done by hand, because Place() runs until the popup is inactive and
  // would skip the invisible phase checked here.
  MakeAvatars();
  profileui::PlaceInMap();
  UserProfileAssistant* p = UserProfileAssistant::instance.get();
  loop.RunFrame();
  EXPECT_EQ(p->canvasGroup->alpha, 0.f);
  EXPECT_FALSE(p->canvasGroup->blocksRaycasts);  // the invisible popup takes no taps
  EXPECT_TRUE(p->gameObject()->activeSelf());
  EXPECT_FALSE(HeaderHooks::profilePopupOpen());
  Seconds(1.6);
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_EQ(p->canvasGroup->alpha, 1.f);
  EXPECT_TRUE(p->canvasGroup->blocksRaycasts);
  // Scale 0 while alpha is back at 1 is the state the next opening springs from.
  EXPECT_EQ(p->puProfile->transform().localScale().x, 0.f);
  EXPECT_TRUE(std::find(sounds.begin(), sounds.end(), Configs::str_sfx_popup_open) == sounds.end());
  // The first real opening springs in with its sound.
  UserProfileAssistant::Open();
  Seconds(0.6);
  EXPECT_NEAR(p->puProfile->transform().localScale().x, 1.f, 1e-3);
  // The list is not cleared after the preload, so a count of one covers both phases.
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Configs::str_sfx_popup_open), 1);
}

TEST_F(ProfilePopupTest, Name_TooShortTurnsRedWithTheHint_AndEndingTheEditRestoresTheStoredName) {
  UserInfo::UserName = "Ann";
  UserProfileAssistant* p = OpenProfile();
  InputField* f = p->ipfUserName.get();
  EXPECT_EQ(f->text(), "Ann");
  f->ActivateInputField();
  loop.RunFrame();
  // Two characters are one short of the minimum. Colour and hint are checked with no frame run, so
  // they have to change inside SetText.
  f->SetText("ab");
  EXPECT_EQ(f->textComponent->color, UserProfileAssistant::kTooShortColor);
  EXPECT_TRUE(p->txtTextUnAvalible->activeSelf());
  f->DeactivateInputField();
  EXPECT_EQ(f->text(), "Ann");
  EXPECT_EQ(UserInfo::UserName.Get(), "Ann");
  EXPECT_EQ(f->textComponent->color, UserProfileAssistant::kNameColor);
  EXPECT_FALSE(p->txtTextUnAvalible->activeSelf());
}

TEST_F(ProfilePopupTest, Name_ThreeCharactersOrMoreAreStored_CountedAsCharactersNotBytes) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // The rows run in order on one popup and the store is not reset between them. "王小" is six bytes
  // but two characters, so it is refused and the "王小明" of the row before comes back; the empty
  // text ends the same way. "  x" passes because leading blanks count and are kept. Moving a row
  // changes what the next ones must expect.
  const Case cases[] = {{"abc", "abc"}, {"王小明", "王小明"}, {"王小", "王小明"}, {"", "王小明"}, {"  x", "  x"}};
  UserInfo::UserName = "Ann";
  UserProfileAssistant* p = OpenProfile();
  for (const auto& c : cases) {
    Edit(p, c.typed);
    EXPECT_EQ(UserInfo::UserName.Get(), c.stored) << "typed \"" << c.typed << "\"";
    EXPECT_EQ(p->ipfUserName->text(), c.stored);
    EXPECT_EQ(p->ipfUserName->textComponent->color, UserProfileAssistant::kNameColor);
  }
}

TEST_F(ProfilePopupTest, Name_BlanksBidiControlsAndBadBytesNeverReachTheStore) {
  struct Case {
    std::string typed;
    const char* stored;
  };
  // Cleaning comes before counting: "ab" with two direction controls is eight bytes, but two
  // characters remain and the name is refused. The literals are split after some escapes because a
  // following a or b would be read as another hex digit.
  const Case cases[] = {
      {"     ", "Ann"},                                  // blanks only count as empty
      {"\xE3\x80\x80\xE3\x80\x80\xE3\x80\x80", "Ann"},  // ideographic spaces too
      {"\xE2\x80\xAE" "abc", "abc"},                     // the right-to-left override is dropped
      {"ab\xE2\x81\xA6\xE2\x80\xAA", "Ann"},           // and does not count towards the length
      {"Bo\xFF" "b", "Bo\xEF\xBF\xBD" "b"},               // a bad byte becomes U+FFFD
      {" Jo", " Jo"},
  };
  UserProfileAssistant* p = OpenProfile();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each row starts from "Ann", so finding "Ann" afterwards means the typed text was refused.
    UserInfo::UserName = "Ann";
    Edit(p, c.typed);
    EXPECT_EQ(UserInfo::UserName.Get(), c.stored);
    EXPECT_EQ(p->ipfUserName->text(), c.stored);
  }
}

TEST_F(ProfilePopupTest, Focus_RaisesThePanelAndLoadsTheChineseFont_BlurPutsItBackAndDropsIt) {
  struct Case {
    const char* name;
    const char* language;
    bool fontKept;
  };
  // The font stays after the blur if either the name or the language needs it; only "Ann" in
  // English lets it go.
  const Case cases[] = {{"Ann", "en", false}, {"王小明", "en", true}, {"Ann", "zh", true}};
  UserProfileAssistant* p = OpenProfile();
  auto y = [p] { return p->puProfile->GetComponent<engine::ui::RectTransform>()->anchoredPosition.y; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + std::string(" ") + c.language);
    UserInfo::UserName = c.name;
    p->ipfUserName->SetText(c.name);  // ending the edit stores what the field holds
    LanguageLoader* loader = nullptr;
    if (std::string(c.language) == "zh") {
      loader = engine::GameObject::Create("LanguageLoader")->AddComponent<LanguageLoader>();
      loader->currentLanguage = LanguageLoader::Language::ZH;
      loop.RunFrame();
    }
    // The row before may have left the font loaded, as the second one does, and then the check
    // after EditNameClick would pass without any loading.
    engine::render::Fonts::ReleaseFallback();
    p->EditNameClick();
    Seconds(0.4);
    EXPECT_FLOAT_EQ(y(), UserProfileAssistant::kEditY);
    EXPECT_TRUE(engine::render::Fonts::IsFallbackLoaded());
    p->ipfUserName->DeactivateInputField();
    Seconds(0.4);
    EXPECT_FLOAT_EQ(y(), UserProfileAssistant::kRestY);
    EXPECT_EQ(engine::render::Fonts::IsFallbackLoaded(), c.fontKept);
    if (loader) engine::Destroy(loader->gameObject());
    loop.RunFrame();
  }
  // The last row keeps the font, and the font state is static, so it is let go here for later
  // tests.
  engine::render::Fonts::ReleaseFallback();
}

TEST_F(ProfilePopupTest, Badge_ShowsTheLevelAndOpensThePopup_ThroughTheHudWhenThereIsOne) {
  UseAnalytics(true);
  Configs::SaveLevel = 9;
  Place();
  HeaderUserProfile* badge = HeaderUserProfile::instance.get();
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->gameObject(), HeaderUIManager::instance->userProfileManager.get());
  // The saved level counts from zero, so 9 is shown as 10, put into the kit's "Lv.{level}" text.
  EXPECT_EQ(badge->txtLevel->text, "Lv.10");
  badge->ClickToShowPopup();
  EXPECT_TRUE(UserProfileAssistant::instance->gameObject()->activeSelf());
  // An assertion, since back() on an empty list is undefined.
  ASSERT_FALSE(analytics->events.empty());
  EXPECT_EQ(analytics->events.back().name, "ui_button_click");

  int hudCalls = 0;
  // Until now the hook was as ProfileHooks::Reset left it and the badge opened the popup itself.
  // Once set, the hook gets the press.
  ProfileHooks::showUserProfile = [&hudCalls] { ++hudCalls; };
  badge->ClickToShowPopup();
  EXPECT_EQ(hudCalls, 1);
}

TEST_F(ProfilePopupTest, HeaderHooks_ReportTheOpenPopupAndCloseIt_AndAreClearedWithIt) {
  UserProfileAssistant* p = OpenProfile();
  // The chooser is opened as well, so that closing through the header's hook has to shut both.
  p->ShowChooseAvatar();
  Seconds(0.3);
  ASSERT_TRUE(HeaderHooks::profilePopupOpen());
  HeaderHooks::closeProfilePopup();
  Seconds(0.7);
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_FALSE(HeaderHooks::profilePopupOpen());
  EXPECT_FALSE(Grid()->canvasGroup->blocksRaycasts);
  engine::Destroy(p->gameObject());
  loop.RunFrame();
  // No call here, unlike above: this asks whether the hook itself is empty. A hook outliving the
  // popup would reach a destroyed object.
  EXPECT_FALSE(HeaderHooks::profilePopupOpen);
  EXPECT_FALSE(HeaderHooks::closeProfilePopup);
}

TEST_F(ProfilePopupTest, Show_TheFrameFillsAfter550msAndTheCrownPopsIn) {
  // OpenProfile() would run 0.6 seconds and pass the 0.55 second start of the fill.
  UserProfileAssistant* p = Place();
  UserProfileAssistant::Open();
  loop.RunFrame();
  EXPECT_EQ(p->vipFrame->fillAmount, 0.f);
  EXPECT_FALSE(p->normalFrame->activeSelf());
  // Time adds up from Open(): about 0.5 s here, still before the fill; 1.1 s after the next wait,
  // when it is full; 1.55 s at the crown's check.
  Seconds(0.5);
  EXPECT_EQ(p->vipFrame->fillAmount, 0.f);
  Seconds(0.6);
  EXPECT_FLOAT_EQ(p->vipFrame->fillAmount, 1.f);
  Seconds(0.45);
  EXPECT_NEAR(p->vipCrown->transform().localScale().x, 1.f, 1e-3);
}

}  // namespace
