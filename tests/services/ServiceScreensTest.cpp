// Screenshots with the built pack: the more-games popup on banner 1 and on icon 3, and the four
// panels of the rate-us dialogue, written to build/<cfg>/screenshots/ for a person to look at.
#include "core/CoreScreenKit.h"
#include "core/CoreUi.h"
#include "engine/json/Json.h"
#include "services/MoreGameController.h"
#include "services/RateUsPopup.h"
#include "services/ServiceUi.h"
#include "startup/LanguageLoader.h"
#include "startup/LoadingController.h"
#include "startup/LocalizationSettings.h"

namespace {

// Builds the service screens from the asset pack, brings each to a chosen state by calling its
// click handlers, and saves a picture. Both tests go through the same path: Ready sets up pack and
// language, the header and the screen are instantiated, and Shot waits before it captures. The
// only check on a picture is that a file was written; how it looks is left to a person.
class ServiceScreensTest : public CoreScreenTest {
 protected:
  ServiceScreensTest() {
    coreui::RegisterCoreUi();
    serviceui::RegisterServiceUi();
    engine::SceneManager::RegisterScene("ServiceScreens", [](engine::Scene&) {});
    loop.scenes().LoadScene("ServiceScreens");
  }
  // Returns false when there is no pack, and the tests then skip. LoadLang comes after the wait
  // for LocalizationSettings, because the language is loaded from tables that must be there first.
  bool Ready() {
    if (!UsePack()) return false;
    auto* loader = engine::GameObject::Create("lang")->AddComponent<LanguageLoader>();
    loop.RunUntil([] { return LocalizationSettings::IsInitialized(); }, 600);
    loader->LoadLang();
    return true;
  }
  // Waits for pictures, then for all pending reads, and then lets 0.8 s pass so that opening
  // motion is not caught halfway. Each wait has its own limit of 600.
  void Shot(const std::string& name) {
    WaitForPictures();
    loop.RunUntil([] { return engine::Loop::Current()->PendingIo() == 0; }, 600);
    loop.RunSeconds(0.8);
    EXPECT_FALSE(Screenshot(name).empty()) << name;
  }
};

TEST_F(ServiceScreensTest, MoreGames) {
  if (!Ready()) GTEST_SKIP() << "no asset pack in this build";
  auto* holder = engine::GameObject::Create("LoadingController")->AddComponent<LoadingController>();
  auto text = engine::Assets::ReadBytesNow("Assets/Resources_moved/moregame/moregamedb.json");
  ASSERT_TRUE(text);
  holder->moreGame = engine::json::Parse(*text).value;
  engine::Scenes().Instantiate(coreui::kHeaderAddress);
  auto* c = engine::Scenes().Instantiate(serviceui::kMoreGameAddress)->GetComponent<MoreGameController>();
  loop.RunFrame();
  c->OnClickMoreGame();
  Shot("moregames_banner1.png");
  std::vector<IconMoreGame*> icons;
  c->puMoreGame->GetComponentsInChildren(icons, true);
  // Stops the test here when there are fewer than three icons, as icons[2] below would read past
  // the end.
  ASSERT_GE(icons.size(), 3u);
  icons[2]->OnClick();
  Shot("moregames_icon3.png");
}

TEST_F(ServiceScreensTest, RateUsPanels) {
  if (!Ready()) GTEST_SKIP() << "no asset pack in this build";
  engine::Scenes().Instantiate(coreui::kHeaderAddress);
  struct Step {
    const char* file;
    void (RateUsPopup::*first)();
    void (RateUsPopup::*second)();
  };
  // The clicks that lead from a new popup to each panel. A null entry means no click: the first
  // row shows the popup as it opens, the last needs two clicks in order.
  const Step steps[] = {{"rateus_1_do_you_like.png", nullptr, nullptr},
                        {"rateus_2_not_good.png", &RateUsPopup::NotGoodClick, nullptr},
                        {"rateus_3_rate_us.png", &RateUsPopup::GoodClick, nullptr},
                        {"rateus_4_thanks.png", &RateUsPopup::GoodClick, &RateUsPopup::ShowThanksPU}};
  for (const auto& s : steps) {
    // Each row starts from a new popup, so the panel left open by the row before cannot show up in
    // the next picture.
    if (RateUsPopup::instance) engine::Destroy(RateUsPopup::instance->gameObject());
    loop.RunFrame();
    engine::Scenes().Instantiate(RateUsPopup::kAddress);
    loop.RunSeconds(0.6);
    if (s.first) (RateUsPopup::instance.get()->*s.first)();
    loop.RunSeconds(0.6);
    if (s.second) (RateUsPopup::instance.get()->*s.second)();
    Shot(s.file);
  }
}

}  // namespace
