// The final battle on the fixture: the look's total and its two-stage reveal, the tie and
// tutorial rules, the booking of a win and a loss, the countdown, the end scene and a battle
// that fails part-way.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/BattleTestKit.h"
#include "engine/prefs/Prefs.h"
#include "startup/DebugTool.h"

using namespace engine;
using battletest::BattleTest;

namespace {

// Runs the final battle on the fixture's Game scene and checks what it shows, stores and logs. The
// tests dress the model through the kit, overwrite item scores where exact totals matter, then
// either call one step of EndGameController directly or start the whole battle and pump the loop
// until the result hook fires. State in Configs, UserInfo, RivalInfo, BattleHooks and the prefs is
// static or shared, so it has to be set before a battle starts. Scores can only be set on a slot
// that already wears an item, so Dress comes before SetScore.
class FinalBattleTest : public BattleTest {
 protected:
  // The score texts a box shows over the frames of a run, in order, repeats dropped.
  std::vector<std::string> Record(UiUserModelInfo* box, const std::function<bool()>& until, int maxFrames = 1200) {
    std::vector<std::string> seen;
    // The text is sampled before the stop condition is asked, so the value on show in the final
    // frame is still recorded. Only neighbouring repeats are dropped: a count that fell back to an
    // earlier number would appear twice, which the caller's rising check relies on.
    loop.RunUntil(
        [&] {
          std::string t = Shown(box->txtScore);
          if (seen.empty() || seen.back() != t) seen.push_back(t);
          return until();
        },
        maxFrames);
    return seen;
  }
  void SetScore(const std::string& type, float score) {
    RyFashionType* s = slot(type);
    ASSERT_TRUE(s && s->currentItem) << type;
    s->currentItem->score = score;
  }
};

TEST_F(FinalBattleTest, GetModelScore_SumsChosenItems_RoundingHalvesAwayFromZero) {
  ASSERT_TRUE(OpenBattle());
  Dress({"101012", "104010", "140001"});
  struct Case {
    float dress, shoes, brows;
    // The sum is rounded, not each item: 8.25 + 8.25 = 16.5 gives 17, while rounding each first
    // would give 16. 8 + 8.49 = 16.49 stays 16, and -16.5 goes to -17. Rounding halves to even
    // would fail on 16.5 and on 1.5 + 1 = 2.5.
    int total;
  } cases[] = {{8.25f, 8.25f, 0, 17}, {8, 8.49f, 0, 16}, {-8.25f, -8.25f, 0, -17}, {0, 0, 0, 0}, {1.5f, 0, 1, 3}};
  for (const Case& c : cases) {
    SetScore("1", c.dress);
    SetScore("4", c.shoes);
    SetScore("40", c.brows);
    EXPECT_EQ(TopicController::GetModelScore(*model()), c.total) << c.dress << " + " << c.shoes << " + " << c.brows;
  }
  // A default item counts nothing, whatever its record says.
  slot("32")->currentItem = slot("32")->defaultItem;
  // The last case still stands at 1.5 + 0 + 1, which rounds to 3; if the default item were
  // counted, the total would be 53.
  slot("32")->defaultItem->score = 50;
  EXPECT_EQ(TopicController::GetModelScore(*model()), 3);
}

TEST_F(FinalBattleTest, Reveal_CountsHalfThenTheTotal_AndTheBotShowsOneLessOnATieOrInTheTutorial) {
  ASSERT_TRUE(OpenBattle());
  Dress({"101012", "104010", "140001"});
  UiUserModelInfo* box = endGame()->playerInfo.get();
  ASSERT_TRUE(box);
  // The battle's own flow is bypassed here, so the box is tied to the model by hand. The bot cases
  // further down score this same model and read this same box.
  box->model = model();
  SetScore("1", 9);
  SetScore("4", 8);
  SetScore("40", 0);
  bool done = false;
  // The lambda captures nothing on purpose: the closure is a temporary that dies at the end of
  // this statement, while parameters are copied into the coroutine's frame. The flag it points to
  // must outlive the coroutine, hence the wait for it below.
  Forget([](EndGameController* e, RyFashionModelController* m, bool* d) -> Task<void> {
    co_await e->StartScoringModel(m, true);
    *d = true;
  }(endGame(), model(), &done));
  std::vector<std::string> seen = Record(box, [&] { return done; });
  ASSERT_TRUE(done);
  EXPECT_EQ(seen.back(), "17");
  // Half of 17 is 8.5 and is shown cut to 8.
  EXPECT_NE(std::find(seen.begin(), seen.end(), "8"), seen.end()) << "stage one ends on half of 17";
  EXPECT_FLOAT_EQ(endGame()->playerScore, 17);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(std::stoi(seen[i - 1]), std::stoi(seen[i])) << "the count only rises";

  // The bot's reveal: a tie, the tutorial, and totals of 0.
  struct Case {
    float playerScore;
    float botTotal;
    bool tutorial;
    std::string shown;
  } cases[] = {{17, 17, false, "16"}, {17, 12, false, "12"}, {17, 30, true, "16"}, {0, 0, false, "-1"}};
  // The bot shows the player's score minus one on a tie (17 and 17 give 16) and in the tutorial
  // even with a better look (30 becomes 16). A lower total stays as it is, and a tie at 0 goes
  // down to -1 with no floor.
  for (const Case& c : cases) {
    endGame()->playerScore = c.playerScore;
    match()->isTutorialMatch = c.tutorial;
    SetScore("1", c.botTotal);
    SetScore("4", 0);
    done = false;
    Forget([](EndGameController* e, RyFashionModelController* m, bool* d) -> Task<void> {
      co_await e->StartScoringModel(m, false);
      *d = true;
    }(endGame(), model(), &done));
    ASSERT_TRUE(loop.RunUntil([&] { return done; }, 1200));
    EXPECT_EQ(Shown(box->txtScore), c.shown) << c.playerScore << " vs " << c.botTotal << (c.tutorial ? " (tutorial)" : "");
  }
}

TEST_F(FinalBattleTest, Booking_OfAWinAtTheFurthestCity_AnotherWin_AndALoss) {
  struct Case {
    const char* name;
    // A level opens and a completed match counts only when levelIndex equals saveLevel on a win;
    // the second row replays city 1 with 3 reached. The loss row has two unrelated 40s: the
    // percentage, grown from 25 by 15, and the cash for losing.
    int saveLevel, levelIndex, percentBefore;
    bool win;
    int percentAfter;
    bool nextLevel;
    int wonMatch, complete, win1, reward;
    const char* logLine;
  } cases[] = {
      {"furthest-city win", 0, 0, 25, true, 0, true, 1, 1, 1, 160, "User win, reset percent win of user = 0"},
      {"another win", 3, 1, 25, true, 0, false, 1, 0, 1, 160, "User win, reset percent win of user = 0"},
      {"loss", 3, 3, 25, false, 40, false, 0, 0, 0, 40, "Bot win,Current percent 100% Win of user = 40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lines.clear();
    results.clear();
    // The wipe has to precede the Configs values, since some of them live in these prefs and would
    // be lost.
    prefs().DeleteAll();
    Configs::IsFinishTut = true;  // the wipe took the finished tutorial too
    Configs::SaveLevel = c.saveLevel;
    Configs::LevelIndex = c.levelIndex;
    Configs::CurrentPercentWin = c.percentBefore;
    Configs::won_match = 0;
    Configs::IsNextLevel = false;
    ASSERT_TRUE(OpenBattle());
    Mission* streak = DailyMissionApi::instance->Find(MissionType::WIN_XXX_MATCHES_IN_A_ROW);
    // Starting at 3 tells the outcomes apart: a win makes it 4, a loss resets it to 0.
    streak->SetProgress(3);
    if (c.win) {
      // In the tutorial's match the bot always shows one less than the player.
      match()->isTutorialMatch = true;
      Dress({"101012", "104010", "140001"});
    } else {
      // The player keeps the model's own look (0 points); the developer panel's switch, off,
      // gives the bot a random look, and every look of the fixture scores more.
      DebugTool::Build(nullptr);
    }
    // The reward is saved with the outcome, before the result panel opens.
    int booked = -1;
    // Replaces the kit's hook, so no panel opens. It must still fill results, which RunBattle
    // waits on, and it reads the saved money at the moment of the call, so a reward booked later
    // would show up as a wrong amount.
    BattleHooks::showFinalResult = [&](bool isWin) {
      results.push_back(isWin);
      booked = static_cast<int>(prefs().GetInt("save_money_key", -1));
    };
    ASSERT_TRUE(RunBattle());
    // Each round starts from 1000 after the wipe, so a win leaves 1160 and a loss 1040.
    EXPECT_EQ(booked, 1000 + c.reward);
    EXPECT_EQ(endGame()->bookedReward, c.reward);
    EXPECT_EQ(Progress(MissionType::EARN_XXX_SOFT_CURRENCY), c.reward);
    ASSERT_EQ(results, std::vector<bool>{c.win}) << UserInfo::Score << " vs " << RivalInfo::Score;
    EXPECT_EQ(endGame()->isWin, c.win);
    EXPECT_EQ(prefs().GetInt("CURRENT_PERCENT_WIN"), c.percentAfter);
    EXPECT_EQ(bool(Configs::IsNextLevel), c.nextLevel);
    EXPECT_EQ(prefs().GetInt("won_match"), c.wonMatch);
    EXPECT_EQ(Progress(MissionType::COMPLETE_XXX_MATCHES), c.complete);
    EXPECT_EQ(Progress(MissionType::WIN_XXX_MATCHES), c.win1);
    EXPECT_EQ(Progress(MissionType::WIN_XXX_MATCHES_IN_A_ROW), c.win ? 4 : 0);
    EXPECT_EQ(Progress(MissionType::COLLECT_XXX_POINTS), std::max(UserInfo::Score, 0));
    EXPECT_TRUE(Logged(c.logLine));
    EXPECT_EQ(c.win, UserInfo::Score >= RivalInfo::Score) << UserInfo::Score << " vs " << RivalInfo::Score;
    EXPECT_EQ(endGame()->noOutcome, false);
    Scenes().DestroyEverything();
    Frames(1);
  }
}

TEST_F(FinalBattleTest, Battle_RunsOnce_CountsDownThreeSeconds_AndOpensTheResultAfterTheEndScene) {
  ASSERT_TRUE(OpenBattle());
  match()->isTutorialMatch = true;
  Dress({"101012", "104010", "140001"});
  // Two partners of different depth, and a third one behind them.
  RyTask* task = match()->currentTask;
  // The depths are listed as 1, 5, 2 so that neither list order nor its reverse can pass for the
  // expected 5, 2, 1.
  for (auto [z, x] : {std::pair{"1", "205"}, {"5", "575"}, {"2", "480"}}) {
    RyModel partner;
    partner.model_id = "4";
    partner.x = x;
    partner.y = "700";
    partner.zoom = "0.8";
    partner.z_index = z;
    RyFashionItem skin;
    skin.id = "141004";
    skin.type_id = "41";
    skin.image = "model/skin_4.png";
    skin.thumb_bottom = "model/skin_4_1x.png";
    skin.pos_x = "375";
    skin.pos_y = "667";
    partner.items.push_back(skin);
    task->partner_models.push_back(partner);
  }
  task->main_model.x = "395";
  task->main_model.y = "680";
  task->main_model.zoom = "0.92";
  task->main_model.z_index = "3";

  Forget(endGame()->ShowFinalBattle(model()), "battle");
  // Called while the first battle is still running; the countdown counter below shows whether a
  // second one started.
  Forget(endGame()->ShowFinalBattle(model()), "battle again");
  PanelWaitOpponent* wait = Scenes().FindObjectOfType<PanelWaitOpponent>(true);
  std::vector<std::string> counted;
  // Text is taken only while the panel is visible, so its resting text is not counted. A scale of
  // 0 marks the panel as closed.
  loop.RunUntil([&] {
    std::string t = wait->txtCountdown->text;
    if (wait->gameObject()->activeInHierarchy() && (counted.empty() || counted.back() != t)) counted.push_back(t);
    return wait->gameObject()->transform().localScale().x == 0;
  }, 600);
  EXPECT_EQ(counted, (std::vector<std::string>{"0:03", "0:02", "0:01"}));
  EXPECT_EQ(countdowns, 1) << "the second call did nothing";

  // The end scene: the partners fade in by depth, the deepest first, 750 ms apart.
  std::vector<std::pair<std::string, double>> faded;
  std::map<std::string, bool> was;
  // Records the moment each partner's first part turns from clear to visible. A partner that
  // vanished and came back would be recorded again, so the count of 3 also rules out flicker.
  // Names serve as keys here and in the lookup below, so they must differ.
  loop.RunUntil([&] {
    for (auto& m : endGame()->ryFashionModelControllers) {
      if (!m || m == model() || m->ryFashionTypes.empty() || !m->ryFashionTypes.front()) continue;
      auto* front = m->ryFashionTypes.front()->ryFashionTypeSprite.get();
      bool shown = front && front->color.a > 0;
      std::string name = m->gameObject()->name();
      if (shown && !was[name]) faded.emplace_back(name, loop.time().time);
      was[name] = shown;
    }
    return !results.empty();
  }, 60 * 40);
  ASSERT_EQ(results, std::vector<bool>{true});
  ASSERT_EQ(faded.size(), 3u);
  auto order = [&](const std::string& name) {
    for (auto& m : endGame()->ryFashionModelControllers)
      if (m && m->gameObject()->name() == name) return m->sortingGroup->sortingOrder;
    return -1;
  };
  EXPECT_EQ(order(faded[0].first), 5);
  EXPECT_EQ(order(faded[1].first), 2);
  EXPECT_EQ(order(faded[2].first), 1);
  EXPECT_NEAR(faded[1].second - faded[0].second, 0.75, 0.05);
  EXPECT_NEAR(faded[2].second - faded[1].second, 0.75, 0.05);
  // The winner (sorted among them at its place's depth 3) fades nothing; the panel comes 2 s later.
  EXPECT_NEAR(resultAt - faded[2].second, 2.0, 0.05);
  EXPECT_TRUE(Configs::IsUse1x);
  // The place comes from main_model: (395 - 375) / 100 = 0.2 and (667 - 680) / 100 = -0.13.
  Vec2 at = model()->transform().localPosition();
  EXPECT_NEAR(at.x, 0.2f, 1e-4);
  EXPECT_NEAR(at.y, -0.13f, 1e-4);
  EXPECT_EQ(model()->sortingGroup->sortingOrder, 3);
  EXPECT_FALSE(endGame()->botModel->gameObject()->activeSelf()) << "the loser leaves the stage";
}

TEST_F(FinalBattleTest, GetPosition_ConvertsDesignPixels_AndTakesAnUnreadableValueAsMinus1000) {
  struct Case {
    const char* x;
    const char* y;
    float wx, wy;
    bool logged;
  } cases[] = {{"375", "667", 0, 0, false},
               {"475.5", "567", 1.005f, 1, false},
               {"205", "700", -1.7f, -0.33f, false},
               {"abc", "100", -13.75f, 5.67f, true},
               {"375", "", 0, 16.67f, true}};
  for (const Case& c : cases) {
    lines.clear();
    Vec2 p = EndGameController::GetPosition(c.x, c.y);
    EXPECT_NEAR(p.x, c.wx, 1e-4) << c.x << "," << c.y;
    EXPECT_NEAR(p.y, c.wy, 1e-4) << c.x << "," << c.y;
    EXPECT_EQ(Logged("Position Wrong,Items :"), c.logged) << c.x << "," << c.y;
  }
}

TEST_F(FinalBattleTest, AFailedBattle_OpensThePanelAsALossThatBooksNothing) {
  ASSERT_TRUE(OpenBattle());
  Dress({"101012", "104010", "140001"});
  Configs::CurrentPercentWin = 25;
  int cash = Configs::Cash;
  BattleHooks::showPanelWaitOpponent = []() -> Task<void> {
    // The delay makes the exception surface after the battle has suspended, not within the
    // starting call.
    co_await Delay(100);
    throw std::runtime_error("the countdown panel is broken");
  };
  // The failure still has to reach the result hook; otherwise the player would be left without a
  // panel and this would time out.
  ASSERT_TRUE(RunBattle());
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(Logged("Battle: the final battle failed (the countdown panel is broken)"));
  EXPECT_TRUE(endGame()->noOutcome);
  ASSERT_TRUE(RunPanel());
  // Leaves time for a payout that arrives after the buttons.
  loop.RunSeconds(1);
  EXPECT_EQ(Configs::Cash, cash) << "a battle that never finished pays nothing";
  EXPECT_EQ(Shown(panel()->txtCashReward), "0");
  // An ordinary loss would have raised this to 40.
  EXPECT_EQ(prefs().GetInt("CURRENT_PERCENT_WIN"), 25);
  EXPECT_EQ(Progress(MissionType::EARN_XXX_SOFT_CURRENCY), 0);
  EXPECT_EQ(Progress(MissionType::COLLECT_XXX_POINTS), 0);
  // The key must be absent altogether: not even a zero may have been written.
  EXPECT_FALSE(prefs().HasKey("won_match"));
}

}  // namespace
