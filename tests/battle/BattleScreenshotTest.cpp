// Screenshots of the final battle on the built pack, for a person to look at
// (<build>/screenshots/battle_*.png and battle_photo.jpg): the countdown, both reveals, the
// winner, the end scene with the partners, the result panel after a cash win, a loss and a gem
// win, the bonus notice, the button box, the avatar popup and the saved photo. Skipped without
// a pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "battle/BattleTestKit.h"
#include "battle/MultipleGemAds.h"
#include "battle/UiParticleStream.h"
#include "core/CoreUi.h"
#include "core/FactorTypesController.h"
#include "dressup/PuInfo.h"
#include "dressup/UiGameController.h"
#include "engine/assets/Assets.h"
#include "sdk/ads/FakeMediation.h"
#include "services/IronSourceController.h"
#include "startup/DebugTool.h"

using namespace engine;
using battletest::BattleTest;

namespace {

class BattleScreenshotTest : public BattleTest {
 protected:
  bool UsePack() {
    std::string pack = BOUQUET_BUILD_DIR;
    if (!std::filesystem::exists(pack + "/Assets/cms_ry58/tasks.json")) return false;
    Assets::SetRoot(pack);
    dir_ = pack + "/screenshots";
    std::filesystem::create_directories(dir_);
    // Asked already: the rating dialogue would cover the screens that matter here.
    prefs().SetInt("OpenReviewKey", 1);
    return true;
  }
  // Opens task 11 of the pack (a bride with two partners) and dresses a look of its topic.
  bool OpenPackBattle(bool dressed) {
    if (!OpenGame("11", false)) return false;
    Scenes().Instantiate(coreui::kHeaderAddress);
    match()->groupTask = GroupTask{1, 0, 0, 100, 10, 1, 160, 1};
    Frames(2);
    if (dressed) {
      for (const char* type : {"1", "4", "32", "16", "17", "29"}) {
        for (auto& t : match()->currentTopic.types)
          if (t.type == type && !t.items.empty()) model()->InitRYFashionItem(&t.items[t.items.size() / 2]);
      }
      loop.RunSeconds(1);
    }
    // The task popup goes, as the player's first tap does.
    if (PuInfo* info = Scenes().FindObjectOfType<PuInfo>()) info->Close();
    loop.RunSeconds(0.6);
    return true;
  }
  // The player's way into the battle: the preview, then the submit button (or the quick
  // submit of the no-make-up popup, which tests nothing).
  void SubmitFromPreview(bool quick = false) {
    UiGameController::instane->ShowPrivewScreen();
    loop.RunSeconds(0.5);
    match()->Submit(quick);
  }
  bool RunToResult() {
    return loop.RunUntil([&] { return !results.empty(); }, 60 * 40);
  }
  void Shot(const std::string& name) {
    loop.RunUntil([] { return engine::ui::kit::PendingPictures() == 0; }, 300);
    Frames(1);
    auto shot = render::RenderFrameToTexture(render::FrameList());
    ASSERT_TRUE(shot);
    EXPECT_TRUE(render::SavePng(*shot, dir_ + "/battle_" + name + ".png"));
  }
  std::string dir_;
};

TEST_F(BattleScreenshotTest, AWin_FromTheCountdownToThePhoto) {
  if (!UsePack()) GTEST_SKIP() << "this build has no asset pack";
  UseVideos();
  Configs::SaveLevel = 8;
  Configs::LevelIndex = 7;  // behind the furthest city: no avatars cover the box
  ASSERT_TRUE(OpenPackBattle(true));
  match()->isTutorialMatch = true;  // the bot shows one less: a win
  match()->groupTask.reward = 280;
  SubmitFromPreview();
  loop.RunSeconds(1.3);
  Shot("01_countdown");
  loop.RunUntil([&] { return endGame()->playerInfo->scoreBox->gameObject()->activeSelf() &&
                             endGame()->botInfo->scoreBox->anchoredPosition.y > -600; }, 900);
  loop.RunSeconds(0.9);
  Shot("02_reveal_player");
  loop.RunUntil([&] { return endGame()->playerInfo->txtScore->text != "0" && endGame()->botInfo->txtScore->text != "0" &&
                             endGame()->botInfo->vfxHeartStream->isPlaying(); }, 1800);
  Shot("03_reveal_opponent");
  loop.RunUntil([&] { return Configs::CurrentPercentWin == 0 && endGame()->ryFashionModelControllers.size() == 1; }, 1800);
  loop.RunSeconds(0.6);
  Shot("04_winner");
  // Every partner has faded in.
  auto partnersIn = [&] {
    int in = 0;
    for (auto& m : endGame()->ryFashionModelControllers)
      if (m && m != model() && !m->ryFashionTypes.empty() && m->ryFashionTypes.front() &&
          m->ryFashionTypes.front()->ryFashionTypeSprite->color.a > 0.99f)
        ++in;
    return in == 2;
  };
  ASSERT_TRUE(loop.RunUntil(partnersIn, 60 * 20));
  Shot("05_end_scene");
  ASSERT_TRUE(loop.RunUntil([&] { return !results.empty(); }, 60 * 5));
  ASSERT_TRUE(RunPanel());
  Shot("06_panel_cash_win");
  panel()->multipleGemAds->PossitionChanged(3);
  panel()->X2Reward();
  mediation->rewarded->FireDisplayed();
  mediation->rewarded->FireRewarded();
  mediation->rewarded->FireClosed();
  loop.RunSeconds(0.3);
  Shot("07_bonus_notice");
  SimpleNoticePopup::instance->main->SetActive(false);
  loop.RunSeconds(1.5);
  Shot("08_button_box");

  ASSERT_TRUE(capture()->logo) << "the watermark picture loads with the scene";
  auto photo = capture()->CapturePhoto(1080, 1920);
  ASSERT_TRUE(photo);
  EXPECT_TRUE(render::SaveJpg(*photo, dir_ + "/battle_photo.jpg"));
}

TEST_F(BattleScreenshotTest, ALoss_AndAGemWinThatUnlocksAvatars) {
  if (!UsePack()) GTEST_SKIP() << "this build has no asset pack";
  // A loss: the player keeps the model's own look, the bot dresses at random.
  ASSERT_TRUE(OpenPackBattle(false));
  DebugTool::Build(nullptr);
  Frames(1);
  DebugTool::instance->gameObject()->SetActive(false);
  SubmitFromPreview(true);
  ASSERT_TRUE(RunToResult());
  ASSERT_EQ(results, std::vector<bool>{false});
  ASSERT_TRUE(RunPanel());
  Shot("09_panel_loss");

  Scenes().DestroyEverything();
  Frames(1);
  ASSERT_TRUE(UsePack());
  results.clear();
  Configs::SaveLevel = 8;
  Configs::LevelIndex = 8;
  ASSERT_TRUE(OpenPackBattle(true));
  match()->isTutorialMatch = true;
  match()->groupTask = GroupTask{4, 6, 9, 80, 20, 1, 10, 2};
  SubmitFromPreview();
  ASSERT_TRUE(RunToResult());
  ASSERT_TRUE(RunPanel());
  Shot("10_panel_gem_win");
  panel()->Nothank();
  loop.RunSeconds(1.2);
  Shot("11_avatar_popup");
}

}  // namespace
