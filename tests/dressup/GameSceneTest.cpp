// The "Game" scene's harness: opening a task, its buttons and the script commands' checks.
#include <gtest/gtest.h>

#include "dressup/DressupTestKit.h"
#include "dressup/BgTopicController.h"
#include "dressup/GameCameraController.h"

using namespace engine;
using dressuptest::DressupTest;

namespace {

class GameSceneTest : public DressupTest {
 protected:
  GameSceneTest() { Configs::IsFinishTut = true; }
  void Click(const std::string& name) {
    GameObject* go = Scenes().Find("Game/GameUI/Harness/" + name);
    ASSERT_TRUE(go && go->activeInHierarchy()) << name;
    go->GetComponent<ui::Button>()->onClick.Invoke();
  }
};

TEST_F(GameSceneTest, OpenGame_SetsTheMatchUp_AndLogsReady) {
  ASSERT_TRUE(OpenGame("11"));
  EXPECT_TRUE(Logged("Harness: task 11 ready"));
  EXPECT_EQ(Configs::ModelId, "1");
  EXPECT_EQ(Configs::RequireTopic, 1);
  EXPECT_EQ(Configs::GameState, GameState::Dress);
  EXPECT_TRUE(match()->isInitPlayer1);
  EXPECT_EQ(match()->require_topic, "1");
  EXPECT_FLOAT_EQ(model()->transform().localPosition().x, 0.166f);
  EXPECT_FLOAT_EQ(GameCameraController::instance->mainCamera->transform().localPosition().x, 0.927f);
  EXPECT_TRUE(BgTopicController::instances->bgSpriteRender->sprite);
  // The model is built once per scene load: a second task on it is refused.
  bool again = true, done = false;
  Forget([](bool* a, bool* d) -> Task<void> {
    *a = co_await GameHarness::OpenTask(GameHarness::instance, "41");
    *d = true;
  }(&again, &done));
  loop.RunUntil([&] { return done; }, 100);
  EXPECT_FALSE(again);
  EXPECT_EQ(Configs::ModelId, "1");
}

TEST_F(GameSceneTest, OpenGame_Fails_ForAnUnknownTaskOrAMissingTopicFile) {
  WritePictures();
  LoadContent();
  EXPECT_FALSE(OpenGame("999", false));
  EXPECT_TRUE(Logged("there is no task 999"));
  EXPECT_FALSE(OpenGame("77", false));
  EXPECT_TRUE(Logged("topic_404.json"));
}

TEST_F(GameSceneTest, HarnessButtons_SwapTheBars_AndLogTheSubmissionTest) {
  ASSERT_TRUE(OpenGame("11"));
  Click("btnCheck");
  EXPECT_TRUE(Logged("Submit test: WearItem"));
  model()->InitRYFashionItem(item("101012"));
  model()->InitRYFashionItem(item("104010"));
  Settle();
  Click("btnCheck");
  EXPECT_TRUE(Logged("Submit test: NoMakeUp"));

  Click("btnMakeUp");
  loop.RunSeconds(0.5);
  EXPECT_EQ(Configs::GameState, GameState::MakeUp);
  auto* makeUpCanvas = Scenes().Find("Game/GameUI/MakeUpBar")->GetComponent<ui::Canvas>();
  auto* dressCanvas = Scenes().Find("Game/GameUI/DressBar")->GetComponent<ui::Canvas>();
  EXPECT_TRUE(makeUpCanvas->enabled());
  EXPECT_FALSE(dressCanvas->enabled()) << "the dress bar stops drawing once it is away";
  EXPECT_FLOAT_EQ(GameCameraController::instance->mainCamera->orthographicSize, 1.5f);
  ASSERT_TRUE(Press(false, "thumb_140001"));
  Settle();
  Click("btnCheck");
  EXPECT_TRUE(Logged("Submit test: Ready"));

  Click("btnDress");
  loop.RunSeconds(0.5);
  EXPECT_EQ(Configs::GameState, GameState::Dress);
  EXPECT_TRUE(dressCanvas->enabled());
  EXPECT_FALSE(makeUpCanvas->enabled());
  EXPECT_FLOAT_EQ(GameCameraController::instance->mainCamera->orthographicSize, 5);
}

TEST_F(GameSceneTest, ExpectWorn_ChecksTheFirstSlotOfTheType_AndTheScore) {
  ASSERT_TRUE(OpenGame("11"));
  model()->InitRYFashionItem(item("132001"));
  Settle();
  struct Case {
    std::vector<std::string> args;
    const char* failure;  // empty: passes
  } cases[] = {
      {{"32", "132001", "160"}, ""},
      {{"32", "132001", "160.009"}, ""},
      {{"32", "132001", "160.02"}, "scores"},
      {{"32", "132016"}, "wears 132001, expected 132016"},
      {{"32", "none"}, "expected none"},
      {{"1", "none"}, ""},
      {{"19", "none"}, ""},
      {{"5", "none"}, "no slot of type 5"},
      {{"32", "132001", "many"}, "not a number"},
      {{"32"}, "takes TYPE"},
  };
  for (const Case& c : cases) {
    std::string failed = dressup::ExpectWornCommand(c.args);
    if (!*c.failure) EXPECT_EQ(failed, "") << c.args[0];
    else EXPECT_NE(failed.find(c.failure), std::string::npos) << failed;
  }
}

}  // namespace
