// The tutorial inside a real match: its submit step saves the flags before the look is tested,
// so the test already uses the finished rule (a dress needs shoes).
#include <gtest/gtest.h>

#include "dressup/DressupTestKit.h"
#include "dressup/TutorialController.h"

namespace dressuptest {
namespace {

class TutorialMatchTest : public DressupTest {};

TEST_F(TutorialMatchTest, SubmitStep_DressAndMakeUpWithoutShoes_MissClothesByTheFinishedRule) {
  TutorialController::RegisterPrefab();
  engine::Scenes().Instantiate(TutorialController::kAddress);
  loop.RunFrames(1);
  TopicController::nextTaskId = "11";
  ASSERT_TRUE(StartMatch(1));
  loop.RunSeconds(1);
  ASSERT_TRUE(TutorialController::instance);
  TutorialController::instance->itemClickState = ItemClickState::Submit;
  model()->InitRYFashionItem(item("101012"));
  model()->InitRYFashionItem(item("140001"));
  Settle();
  match()->Submit(false);
  EXPECT_TRUE(Configs::IsFinishTut);
  EXPECT_TRUE(Configs::IsNextLevel);
  loop.RunSeconds(0.2);
  EXPECT_TRUE(Ui("Popups/PUNoDressup")->activeSelf()) << "WearItem: the shoes are missing";
  EXPECT_FALSE(match()->isSubmitted());
  loop.RunSeconds(0.5);
  EXPECT_FALSE(TutorialController::instance) << "the overlay has gone";
}

}  // namespace
}  // namespace dressuptest
