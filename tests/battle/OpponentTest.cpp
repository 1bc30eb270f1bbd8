// The opponent's look and the favour draw: the developer switch, the tutorial and level 0, the
// stored start value and the rule r <= value; the favoured bot's weaker items; the random look's
// required and optional types; the models' places on the stage.
#include <gtest/gtest.h>

#include <set>

#include "battle/BattleTestKit.h"
#include "engine/util/Random.h"
#include "startup/DebugTool.h"

using namespace engine;
using battletest::BattleTest;

namespace {

class OpponentTest : public BattleTest {
 protected:
  static std::set<std::string> Ids(const std::vector<RyFashionItem*>& items) {
    std::set<std::string> out;
    for (auto* i : items) out.insert(i ? i->id : "null");
    return out;
  }
};

TEST_F(OpponentTest, Draw_FollowsTheSwitchTheTutorialAndLevel0_ElseRIsAtMostTheValue) {
  ASSERT_TRUE(OpenBattle());
  // The tutorial's match and level 0 always favour, and leave the value alone.
  struct Case {
    bool tutorial;
    int level;
  } always[] = {{true, 5}, {false, 0}};
  for (const Case& c : always) {
    match()->isTutorialMatch = c.tutorial;
    Configs::SaveLevel = c.level;
    Configs::CurrentPercentWin = 0;
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(endGame()->isUserAbsoluteWin());
    EXPECT_EQ(Configs::CurrentPercentWin, 0);
  }
  // The tutorial is the match's own: a tutorial finished at the submit tap still counts.
  match()->isTutorialMatch = true;
  Configs::IsFinishTut = true;
  Configs::SaveLevel = 5;
  EXPECT_TRUE(endGame()->isUserAbsoluteWin());

  match()->isTutorialMatch = false;
  Configs::SaveLevel = 5;
  // Value 0 takes the group's start value; then favoured exactly when r <= value.
  for (int value : {0, 40, 55, 99, 100}) {
    for (uint64_t seed = 1; seed <= 60; ++seed) {
      Configs::CurrentPercentWin = value;
      RandomSource same(seed);
      int r = same.Range(0, 100);
      Random::Seed(seed);
      bool favoured = endGame()->isUserAbsoluteWin();
      int used = value == 0 ? 40 : value;
      EXPECT_EQ(favoured, r <= used) << "value " << value << " r " << r;
      EXPECT_EQ(Configs::CurrentPercentWin, used);
    }
  }
  EXPECT_TRUE(Logged("Win or Lose"));

  // With the developer panel its switch alone decides, and the value stays.
  DebugTool::Build(nullptr);
  Frames(1);
  ASSERT_TRUE(DebugTool::instance);
  Configs::CurrentPercentWin = 0;
  match()->isTutorialMatch = true;
  EXPECT_FALSE(endGame()->isUserAbsoluteWin());
  DebugTool::instance->absoluteWin->SetIsOn(true, false);
  match()->isTutorialMatch = false;
  EXPECT_TRUE(endGame()->isUserAbsoluteWin());
  EXPECT_EQ(Configs::CurrentPercentWin, 0);
}

TEST_F(OpponentTest, FavouredBot_TakesAWeakerItemElseAnEqualOne_SkipsEmptyAndDefaultSlots_AndAddsTheSkin) {
  ASSERT_TRUE(OpenBattle());
  // Hair 132003 ranks 5 (first style): 132001 ranks 4 below it; items without a style score
  // never count. Dress 101012 ranks 4 and 101013 ranks 3. The top is the only one of its type.
  Dress({"132003", "101012", "102001", "104010"});
  std::vector<RyFashionItem*> items = endGame()->GetRandomCostume(true);
  EXPECT_EQ(Ids(items), (std::set<std::string>{"132001", "101013", "102001", "141001"}))
      << "shoes without a style score keep the player's pair; brows and the rest wear defaults";
  EXPECT_EQ(items.back()->id, "141001") << "the skin comes last";
  EXPECT_TRUE(endGame()->unEquipFashionType.empty());

  // The weakest dress has nothing below it: one as strong (itself) is taken.
  Dress({"101013"});
  items = endGame()->GetRandomCostume(true);
  EXPECT_TRUE(Ids(items).count("101013"));
  // A slot emptied while dressing adds nothing.
  slot("2")->currentItem = nullptr;
  items = endGame()->GetRandomCostume(true);
  EXPECT_FALSE(Ids(items).count("102001"));
  EXPECT_FALSE(Ids(items).count("null"));
}

TEST_F(OpponentTest, RandomLook_WearsTypes1To4_AndEachOptionalTypeWithChanceFactorOverFactorPlusOne) {
  ASSERT_TRUE(OpenBattle());
  // Task 11 dresses 40, 32, 1, 2, 3, 4, 6 (with its child 7), 19, 16 and 9 (not in the topic).
  match()->groupTask.randomFactor = 0;
  std::vector<RyFashionItem*> items = endGame()->GetRandomCostume(false);
  std::set<std::string> types;
  for (auto* i : items) types.insert(i->type_id);
  EXPECT_EQ(types, (std::set<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(endGame()->unEquipFashionType, (std::vector<std::string>{"40", "32", "6", "7", "19", "16"}));
  std::vector<std::string> filter;
  for (RyType* t : endGame()->filterTypes) filter.push_back(t->id);
  EXPECT_EQ(filter, (std::vector<std::string>{"40", "32", "1", "2", "3", "4", "6", "7", "19", "16", "9"}));
  EXPECT_TRUE(Logged("factor 0"));
  EXPECT_TRUE(Logged("types.Length 10"));

  for (auto [factor, chance] : {std::pair{1, 0.5}, {3, 0.75}}) {
    match()->groupTask.randomFactor = factor;
    int worn = 0, offered = 0;
    for (int i = 0; i < 400; ++i) {
      items = endGame()->GetRandomCostume(false);
      int optional = 0;
      for (auto* it : items) optional += (it->type_id != "1" && it->type_id != "2" && it->type_id != "3" && it->type_id != "4");
      worn += optional;
      offered += optional + static_cast<int>(endGame()->unEquipFashionType.size());
      EXPECT_EQ(optional + endGame()->unEquipFashionType.size(), 6u);
    }
    EXPECT_NEAR(static_cast<double>(worn) / offered, chance, 0.04) << "randomFactor " << factor;
  }
}

TEST_F(OpponentTest, BotDressUp_PutsTheLookOnTheCopy_AndTakesOffTheDroppedTypes) {
  ASSERT_TRUE(OpenBattle());
  Dress({"132003", "101012", "104010", "140001"});
  RyFashionModelController* bot = Instantiate(*model(), endGame()->modelParentTransform.get());
  endGame()->botModel = bot;
  EXPECT_EQ(bot->FirstSlotOfType("32")->currentItem->id, "132003") << "the copy starts as the player's look";
  match()->groupTask.randomFactor = 0;
  bool done = false;
  Forget([](EndGameController* e, RyFashionModelController* b, bool* d) -> Task<void> {
    co_await e->BotDressUp(b, false);
    *d = true;
  }(endGame(), bot, &done));
  ASSERT_TRUE(loop.RunUntil([&] { return done; }, 600));
  Settle();
  // Taken off: nothing chosen, the model's own look shows.
  EXPECT_EQ(bot->FirstSlotOfType("32")->currentItem, nullptr);
  EXPECT_EQ(bot->FirstSlotOfType("32")->ryFashionTypeSprite->sprite->name, "item/132900.png");
  EXPECT_EQ(bot->FirstSlotOfType("40")->currentItem, nullptr);
  EXPECT_EQ(bot->FirstSlotOfType("4")->currentItem->id, "104010");
  EXPECT_EQ(slot("32")->currentItem->id, "132003") << "the player's model keeps its look";
}

TEST_F(OpponentTest, StagePlaces_ByRole) {
  struct Case {
    ModelType role;
    float player, bot;
  } cases[] = {{ModelType::Bride, -1.45f, 1.92f},
               {ModelType::Bridesmaid, -1.34f, 2.08f},
               {ModelType::Groom, -1.59f, 1.76f},
               {ModelType::Mom, -1.43f, 1.94f},
               {static_cast<ModelType>(7), -1.34f, -1.34f}};
  GameObject* go = RyFashionModelController::Build(nullptr);
  auto* m = go->GetComponent<RyFashionModelController>();
  for (const Case& c : cases) {
    m->modelType = c.role;
    EXPECT_FLOAT_EQ(EndGameController::GetModelPosition(*m, true), c.player);
    EXPECT_FLOAT_EQ(EndGameController::GetModelPosition(*m, false), c.bot);
  }
}

}  // namespace
