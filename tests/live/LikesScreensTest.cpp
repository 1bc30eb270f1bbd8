// Screenshots of the likes on the map for a person to look at (build/<cfg>/screenshots/live_likes_*.png),
// over the built pack's map with the English texts and the currency header.
#include <fstream>
#include <sstream>

#include "core/CoreUi.h"
#include "core/TGlobal.h"
#include "engine/json/Json.h"
#include "live/LikePanels.h"
#include "live/ReactController.h"
#include "map/MapTestKit.h"
#include "map/MapTiles.h"
#include "startup/LanguageLoader.h"
#include "startup/LocalizationSettings.h"

using namespace engine;
using maptest::MapTest;
namespace fs = std::filesystem;

namespace {

class LikesScreensTest : public MapTest {
 protected:
  void SetUp() override {
    fs::path pack = fs::path(BOUQUET_BUILD_DIR);
    std::ifstream in(pack / "Assets/cms_ry58/levels.json");
    if (!in || !fs::exists(pack / MapTiles::kManifest)) GTEST_SKIP() << "this build has no asset pack";
    std::stringstream text;
    text << in.rdbuf();
    auto levels = json::FromWrappedText<Levels>(text.str(), "levels.json");
    ASSERT_TRUE(levels);
    Assets::SetRoot(pack.string());
    render::InstallRenderStage(loop);
    coreui::RegisterCoreUi();
    auto* loader = GameObject::Create("lang")->AddComponent<LanguageLoader>();
    DontDestroyOnLoad(loader->gameObject());
    loop.RunUntil([] { return LocalizationSettings::IsInitialized(); }, 600);
    loader->LoadLang();
    UseCities({});
    content()->levels = *levels;
    Configs::IsFinishTut = true;
    Configs::SaveLevel = 5;
  }
  // Cities 1..4 half a day away, stars up to city 5, the likes tutorial done.
  void SeedPiles() {
    prefs().SetInt(Configs::FINISH_TUT_REACTION, 1);
    for (int i = 0; i <= 5; ++i) prefs().SetInt(Configs::STAR_KEY_OF_LEVEL + std::to_string(i), 1);
    for (int i = 1; i <= 4; ++i) {
      prefs().SetInt("REACT_TIME" + std::to_string(i), TGlobal::GetUnixTime() - 43200);
      prefs().SetInt("MAX_REACT" + std::to_string(i), 9000);
    }
  }
  ReactController* ctl() const { return ReactController::instance.get(); }
  void Shot(const std::string& name) {
    loop.RunUntil([] { return engine::ui::kit::PendingPictures() == 0; }, 600);
    loop.RunFrames(2);
    auto shot = render::RenderFrameToTexture(render::FrameList());
    ASSERT_TRUE(shot);
    std::string dir = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
    fs::create_directories(dir);
    EXPECT_TRUE(render::SavePng(*shot, dir + "/" + name)) << name;
  }
  // The camera over cities 1..4 a little zoomed out.
  void LookAtPiles() {
    Vec2 mid{0, 0};
    for (int i = 1; i <= 4; ++i) mid = mid + map()->cityPacks[i].position.xy() * 0.25f;
    cam()->orthographicSize = 12;
    camera()->panZoom->targetZoom = camera()->panZoom->currentZoom = 12;
    // The piles sit to the right of their cities.
    cam()->transform().SetPosition(mid + Vec2{0.3f, 0});
    loop.RunSeconds(1.5);
  }
};

TEST_F(LikesScreensTest, PilesScanWelcomeBackAndLikeReward) {
  SeedPiles();
  Configs::hasAutoScan = true;  // the piles stay put for their picture
  OpenMap();
  loop.RunSeconds(3);
  LookAtPiles();
  Shot("live_likes_piles.png");

  // The run's automatic scan, then its panel counted, then claimed.
  Configs::hasAutoScan = false;
  ctl()->StartScanReact(false);
  loop.RunSeconds(1.2);
  Shot("live_likes_scan.png");
  ASSERT_TRUE(RunUntil([&] { return ctl()->welcomeBackPanel->btnClaim->activeInHierarchy(); }, 20));
  Shot("live_likes_welcome_counted.png");
  ctl()->welcomeBackPanel->ClaimClick();
  loop.RunSeconds(2.5);
  Shot("live_likes_welcome_claimed.png");
  ctl()->welcomeBackPanel->Close();
  loop.RunSeconds(1);

  // A day later the collect button offers the piles again; its scan ends on the like reward.
  Clock::Set(Clock::UnixNow() + 86400);
  ctl()->RecomputeAll();
  ctl()->CheckCashToShowBox(0);
  loop.RunSeconds(0.5);
  Shot("live_likes_collect_button.png");
  ctl()->StartScanReact(true);
  ASSERT_TRUE(RunUntil([&] { return ctl()->reactRewardPanel->btnClaim->activeInHierarchy(); }, 30));
  Shot("live_likes_reward_panel.png");
}

TEST_F(LikesScreensTest, FreshGame_CollectButtonDisabled) {
  Configs::SaveLevel = 0;
  OpenMap();
  loop.RunSeconds(3);
  ASSERT_TRUE(ctl()->btnCollectReaction->activeInHierarchy());
  Shot("live_likes_fresh_game.png");
}

}  // namespace
