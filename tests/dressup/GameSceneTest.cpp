// The "Game" scene's script entries: opening a task and checking what is worn.
#include <gtest/gtest.h>

#include <optional>

#include "dressup/DressupTestKit.h"
#include "dressup/BgTopicController.h"
#include "dressup/GameCameraController.h"

using namespace engine;
using dressuptest::DressupTest;

namespace {

// Opens a match by task id and checks two script entries against the running scene: the opening
// itself and the check of what is worn. The opening must leave task, topic, camera and model in
// place, and must answer false when the task or its topic file can't be had. The worn check is a
// coroutine, so its test starts it and turns the loop until it answers.
class GameSceneTest : public DressupTest {
 protected:
  GameSceneTest() { Configs::IsFinishTut = true; }
};

TEST_F(GameSceneTest, OpenGame_OpensThatTask_AndWaitsForTheTaskPopup) {
  ASSERT_TRUE(OpenGame("11"));
  EXPECT_TRUE(Logged("Match: task 11 ready"));
  EXPECT_EQ(match()->currentTask->id, "11");
  EXPECT_EQ(Configs::ModelId, "1");
  EXPECT_EQ(Configs::RequireTopic, 1);
  EXPECT_EQ(Configs::GameState, GameState::Dress);
  EXPECT_TRUE(match()->isInitPlayer1);
  EXPECT_EQ(match()->require_topic, "1");
  EXPECT_FLOAT_EQ(model()->transform().localPosition().x, 0.166f);
  EXPECT_FLOAT_EQ(GameCameraController::instance->mainCamera->transform().localPosition().x, 0.927f);
  EXPECT_TRUE(BgTopicController::instances->bgSpriteRender->sprite);
  EXPECT_TRUE(TopicController::nextTaskId.empty()) << "the chosen task is used once";
}

TEST_F(GameSceneTest, OpenGame_Fails_ForAnUnknownTaskOrAMissingTopicFile) {
  WritePictures();
  LoadContent();
  EXPECT_FALSE(OpenGame("999", false));
  EXPECT_FALSE(OpenGame("77", false));
  EXPECT_TRUE(Logged("topic_404.json"));
}

TEST_F(GameSceneTest, ExpectWorn_ChecksTheFirstSlotOfTheType_AndTheScore) {
  ASSERT_TRUE(OpenGame("11"));
  model()->InitRYFashionItem(item("132001"));
  Settle();
  // One item is worn for the whole table. A score of 160 and one of 160.009 pass while 160.02
  // fails, so the accepted difference lies between 0.009 and 0.02.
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
    // A failing check waits out its time-out before it answers.
    std::optional<std::string> answer;
    // The lambda captures nothing and takes its arguments as parameters, which the coroutine keeps
    // for itself after the lambda object is gone.
    engine::Forget(
        [](std::vector<std::string> args, std::optional<std::string>* out) -> engine::Task<void> {
          *out = co_await dressup::ExpectWornCommand(std::move(args));
        }(c.args, &answer),
        "expect-worn");
    // The bound lies one second of 60 frames past the time-out, so a failing check can still
    // answer.
    loop.RunUntil([&] { return answer.has_value(); }, static_cast<int64_t>(60 * (dressup::kExpectWornTimeout + 1)));
    ASSERT_TRUE(answer) << c.args[0];
    std::string failed = *answer;
    if (!*c.failure) EXPECT_EQ(failed, "") << c.args[0];
    else EXPECT_NE(failed.find(c.failure), std::string::npos) << failed;
  }
}

}  // namespace
