// The daily bonus panel, stand-alone on a scene with the currency header: its show, the claim
// that pays when the gems land, the tutorial hand-over and the once-a-day offer.
#include <gtest/gtest.h>

#include "core/DatetimeController.h"
#include "dressup/TutorialController.h"
#include "engine/input/Input.h"
#include "services/PanelRewardPremium.h"
#include "services/ShopTestKit.h"

namespace {
using engine::GameObject;

// Open() shows the panel, Shown() also waits for its animation, and Claim() presses its button.
// The recorded hooks and sounds tell the tests what the panel asked of the map and the audio.
class PanelTest : public ShopTest {
 protected:
  PanelTest() {
    PanelRewardPremium::RegisterPrefab();
    TutorialController::RegisterPrefab();
    header = HeaderUIManager::Build(nullptr);
    CoreHooks::playSound = [this](const std::string& name) { sounds.push_back(name); };
    ServiceHooks::focusCurrentCity = [this] { hooks.push_back("focus"); };
    ServiceHooks::runMapTutorial = [this] { hooks.push_back("runMapTutorial"); };
    // This is static state shared between tests, so each one starts from a finished tutorial and
    // changes it where needed.
    Configs::IsFinishTut = true;
    loop.RunFrames(1);
  }
  PanelRewardPremium* Open() {
    // Cleared here and again in Claim(), so a test sees only the map calls made since its latest
    // step.
    hooks.clear();
    // The helper expects a due bonus; a test that expects a refusal calls OpenIfDue() itself.
    EXPECT_TRUE(PanelRewardPremium::OpenIfDue());
    loop.RunFrames(1);
    return PanelRewardPremium::instance.get();
  }
  // The panel after its show, ready to be claimed.
  PanelRewardPremium* Shown() {
    PanelRewardPremium* panel = Open();
    // The waits add up to 0.95 s and the fades follow, so 2.1 s leaves the panel at rest.
    loop.RunSeconds(2.1);
    return panel;
  }
  void Claim(PanelRewardPremium* panel) {
    hooks.clear();
    panel->btnClaim->onClick.Invoke();
  }
  static float ScaleX(const engine::Ref<engine::ui::RectTransform>& rt) {
    return rt->gameObject()->transform().localScale().x;
  }

  GameObject* header = nullptr;
  std::vector<std::string> sounds;
};

TEST_F(PanelTest, Show_WaitsThenGrowsTheBannerSlidesTheCrownAndShowsTheReward) {
  PanelRewardPremium* panel = Open();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->txtCash->text, "300");
  EXPECT_EQ(panel->txtGem->text, "5");
  EXPECT_TRUE(panel->calmClick) << "the tutorial is finished";
  // Times from the panel's start, each wait in turn: 350 ms, 250 ms, 350 ms.
  loop.RunSeconds(0.33);
  EXPECT_FLOAT_EQ(ScaleX(panel->textArea), 0);
  // The banner starts at 0.35 s and takes 0.3 s, so it is full at 0.65 s. The crown starts at 0.60
  // s and is still on its way.
  loop.RunSeconds(0.33);  // 0.66: the 0.3 s banner has grown
  EXPECT_FLOAT_EQ(ScaleX(panel->textArea), 1);
  EXPECT_NE(panel->crown->anchoredPosition.y, PanelRewardPremium::kCrownY) << "the crown waits 250 ms more";
  loop.RunSeconds(0.24);  // 0.90: the 0.3 s slide has ended
  EXPECT_FLOAT_EQ(panel->crown->anchoredPosition.y, 271);
  EXPECT_FLOAT_EQ(panel->vip->anchoredPosition.y, -19);
  EXPECT_FALSE(panel->rewardBox->activeSelf());
  EXPECT_TRUE(sounds.empty() || sounds.back() != Configs::str_sfx_reach_new_city);
  // The reward box is due at 0.35 + 0.25 + 0.35 = 0.95 s. The checks at 0.90 s and 0.98 s lie on
  // either side of that moment.
  loop.RunSeconds(0.08);  // 0.98: the last wait is over
  EXPECT_TRUE(panel->rewardBox->activeSelf());
  EXPECT_EQ(sounds.back(), Configs::str_sfx_reach_new_city);
  loop.RunSeconds(1.0);
  EXPECT_NEAR(panel->bg->color.a, 0.92f, 1e-4);
  EXPECT_FLOAT_EQ(panel->light1->color.a, 1);
  EXPECT_FLOAT_EQ(panel->vip->GetComponent<engine::ui::Image>()->color.a, 1);
  EXPECT_FLOAT_EQ(panel->rewardBox->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
  if (HavePictures()) {
    WaitForPictures();
    EXPECT_FALSE(Screenshot("daily_bonus_panel.png").empty());
  }
}

TEST_F(PanelTest, Claim_PaysWhenTheGemsLandOnceAndCloses1_35sAfterTheTap) {
  PanelRewardPremium* panel = Shown();
  // The balances are read before the claim, so the later checks compare differences and do not
  // depend on the starting amounts.
  int cash = Cash(), gems = Gems();
  Claim(panel);
  Claim(panel);  // a second tap, before the button goes off
  EXPECT_FALSE(panel->btnClaim->interactable);
  EXPECT_FALSE(panel->txtCash->gameObject()->activeSelf());
  loop.RunSeconds(0.5);
  EXPECT_EQ(Cash(), cash) << "nothing is paid before the gems land";
  // The day stays open until the payment, so a panel lost during the flight has not used up the
  // bonus.
  EXPECT_TRUE(DatetimeController::IsNewDayToRewardPremium());
  loop.RunSeconds(0.2);  // the 0.6 s flight has landed
  EXPECT_EQ(Cash(), cash + 300);
  EXPECT_EQ(Gems(), gems + 5);
  EXPECT_FALSE(DatetimeController::IsNewDayToRewardPremium()) << "paid and the day recorded together";
  // The fade runs from 1.1 s to 1.35 s after the tap. At 1.25 s the panel is partly transparent
  // but still exists; at 1.40 s it is gone.
  loop.RunSeconds(0.55);  // 1.25
  ASSERT_TRUE(PanelRewardPremium::instance);
  EXPECT_LT(panel->GetComponent<engine::ui::CanvasGroup>()->alpha, 1) << "fading since 1.1 s";
  loop.RunSeconds(0.15);  // 1.40
  EXPECT_FALSE(PanelRewardPremium::instance);
  EXPECT_EQ(Cash(), cash + 300) << "paid once";
  EXPECT_EQ(Gems(), gems + 5);
  EXPECT_TRUE(hooks.empty()) << "a finished tutorial is left alone";
}

TEST_F(PanelTest, Claim_HandsOverToTheTutorialByItsState) {
  // One state of the tutorial before the claim, with the finished flag and the map calls expected
  // after it.
  struct Case {
    const char* name;
    bool finished;
    int level;
    bool finishedAfter;
    std::vector<std::string> hooks;
  };
  // An unfinished tutorial at saved level 2 is simply marked finished. At level 0 it stays
  // unfinished, the city is focused and then the map tutorial runs, in that order.
  const Case cases[] = {
      {"finished", true, 0, true, {}},
      {"unfinished, level 2", false, 2, true, {}},
      {"unfinished, level 0", false, 0, false, {"focus", "runMapTutorial"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The previous case claimed today's bonus, so its record is removed; otherwise OpenIfDue()
    // would refuse the next panel.
    engine::Prefs::Get().DeleteKey("IsRewardPremium");
    // An overlay left by an earlier case would make the instance check below pass or fail for the
    // wrong reason. The frame that follows lets the destruction take effect.
    if (TutorialController::instance) engine::Destroy(TutorialController::instance->gameObject());
    loop.RunFrames(1);
    Configs::IsFinishTut = k.finished;
    Configs::SaveLevel = k.level;
    PanelRewardPremium* panel = Shown();
    EXPECT_EQ(panel->calmClick, k.finished);
    Claim(panel);
    // The hand-over is checked two frames after the tap, long before the gems land at 0.6 s.
    loop.RunFrames(2);
    EXPECT_EQ(bool(Configs::IsFinishTut), k.finishedAfter);
    EXPECT_EQ(hooks, k.hooks);
    EXPECT_EQ(bool(TutorialController::instance), !k.hooks.empty()) << "the overlay is loaded again";
    if (!k.hooks.empty()) EXPECT_TRUE(panel->calmClick) << "the camera may focus now";
    // The panel closes 1.35 s after the tap, so the next case starts without it.
    loop.RunSeconds(1.5);
  }
}

TEST_F(PanelTest, OpenIfDue_UntilClaimedThatDayThenAgainAfterMidnight) {
  // Unclaimed: offered at every map start.
  for (int start = 0; start < 2; ++start) {
    ASSERT_TRUE(Open()) << start;
    // The panel is removed without a claim, so the second round must still be offered one.
    engine::Destroy(PanelRewardPremium::instance->gameObject());
    loop.RunFrames(1);
  }
  Claim(Shown());
  loop.RunSeconds(1.5);
  EXPECT_FALSE(PanelRewardPremium::OpenIfDue()) << "claimed today";
  // The refusal must come from the stored record, not from something kept in memory.
  RestartStore();
  EXPECT_FALSE(PanelRewardPremium::OpenIfDue()) << "after a restart the same day too";
  engine::Clock::Set(kNoon + 86400);
  EXPECT_TRUE(PanelRewardPremium::OpenIfDue()) << "a new day";
}

TEST_F(PanelTest, OpenIfDue_DropsAnUnfinishedTutorialForThePanelButNotWithoutABonus) {
  Configs::IsFinishTut = false;
  engine::Scenes().Instantiate(TutorialController::kAddress);
  ASSERT_TRUE(TutorialController::instance);
  // A catalogue without the bonus record makes OpenIfDue() return before it touches the tutorial.
  UseCatalogue(R"({"free_data": []})");
  EXPECT_FALSE(PanelRewardPremium::OpenIfDue());
  EXPECT_TRUE(Logged("Daily bonus: the shop catalogue has no premium_package record; no panel"));
  // Destruction may wait for the frame, so one is run before checking that the overlay really
  // stayed.
  loop.RunFrames(1);
  EXPECT_TRUE(TutorialController::instance) << "no panel, the tutorial stays";
  UseCatalogue(kCatalogue);
  EXPECT_TRUE(PanelRewardPremium::OpenIfDue());
  loop.RunFrames(1);
  EXPECT_FALSE(TutorialController::instance);
  EXPECT_TRUE(PanelRewardPremium::instance);
  // calmClick starts false because the tutorial is unfinished; in the claim test it turns true at
  // the hand-over.
  EXPECT_FALSE(PanelRewardPremium::instance->calmClick) << "it holds the camera back";
}

}  // namespace
