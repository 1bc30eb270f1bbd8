// Screenshots of the profile with the built pack: the badge, the popup, a name that is too
// short, the chooser for three players, and a social page. Each is written to
// build/<cfg>/screenshots/ for a person to look at; the test checks that it could be taken.
#include "ProfileTestKit.h"
#include "startup/FirebaseController.h"
#include "startup/LanguageLoader.h"
#include "startup/LocalizationSettings.h"

namespace {

class ProfileScreensTest : public ProfileTest {
 protected:
  bool Ready() {
    if (!UsePack()) return false;
    // The packed texts, in English.
    auto* loader = engine::GameObject::Create("lang")->AddComponent<LanguageLoader>();
    loop.RunUntil([] { return LocalizationSettings::IsInitialized(); }, 600);
    loader->LoadLang();
    Place(true);
    return true;
  }
  void Shot(const std::string& name) {
    WaitForPictures();
    Seconds(0.8);
    EXPECT_FALSE(Screenshot(name).empty()) << name;
  }
};

TEST_F(ProfileScreensTest, BadgeAndPopup) {
  UserInfo::UserName = "Ann";
  Configs::SaveLevel = 9;
  if (!Ready()) GTEST_SKIP() << "no asset pack in this build";
  Shot("profile_badge.png");
  UserProfileAssistant::Open();
  Seconds(1);  // the frame has filled and the crown is in
  Shot("profile_popup.png");
  UserProfileAssistant* p = UserProfileAssistant::instance.get();
  p->EditNameClick();
  loop.RunFrame();
  p->ipfUserName->SetText("ab");
  Shot("profile_name_too_short.png");
}

TEST_F(ProfileScreensTest, Chooser) {
  struct Case {
    const char* file;
    int saveLevel;
    const char* avatar;
    bool remoteEmpty;
  };
  const Case cases[] = {{"profile_chooser_new_player.png", 0, "1", false},
                        {"profile_chooser_level30_avatar9.png", 30, "9", false},
                        {"profile_chooser_remote_empty.png", 0, "1", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    engine::Scenes().DestroyEverything();
    loop.scenes().LoadScene("ProfileTest");
    Configs::ResetToDefaults();
    prefs().DeleteAll();
    Configs::SaveLevel = c.saveLevel;
    UserInfo::avatar = c.avatar;
    if (c.remoteEmpty) {
      Configs::DefaultLevelsUnlockAvatar = "";
      Configs::LevelsUnlockAvatars = FirebaseController::ParseAvatarLevels("");
    }
    if (!Ready()) GTEST_SKIP() << "no asset pack in this build";
    UserProfileAssistant::Open();
    UserProfileAssistant::instance->ShowChooseAvatar();
    Shot(c.file);
  }
}

TEST_F(ProfileScreensTest, SocialPage) {
  if (!Ready()) GTEST_SKIP() << "no asset pack in this build";
  UserProfileAssistant::Open();
  Seconds(0.6);
  UserProfileAssistant::instance->ShowFbWindow();
  Shot("profile_social_page.png");
}

}  // namespace
