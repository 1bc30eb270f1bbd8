// Screenshots of the voting scene for a person to look at (build/<cfg>/screenshots/live_vote_*.png),
// on the built pack's content with the English texts.
#include "live/LiveTestKit.h"

#include "core/FactorTypesController.h"
#include "live/VoteController.h"
#include "live/VoteUi.h"
#include "live/VotingScene.h"
#include "startup/LanguageLoader.h"
#include "startup/LoadingController.h"
#include "startup/LocalizationSettings.h"

using namespace livetest;
using engine::GameObject;

namespace {

// Takes the voting scene through its tutorial, a vote's result, a full road of ten votes and
// several kinds of look, and saves a picture at each stop. SetUp loads the texts and game content
// that the scene draws on. Open then fixes which task the scene picks and waits until it is ready,
// and Vote casts one like and waits it out. The pictures are judged by a person; the run checks
// that the scene opens and the files are written.
class VotingScreensTest : public LiveTest {
 protected:
  void SetUp() override {
    REQUIRE_PACK();
    auto* loader = GameObject::Create("lang")->AddComponent<LanguageLoader>();
    // Open loads another scene, which would destroy the loader and the content objects if they
    // were not kept.
    engine::DontDestroyOnLoad(loader->gameObject());
    loop.RunUntil([] { return LocalizationSettings::IsInitialized(); }, 600);
    loader->LoadLang();
    GameObject* services = GameObject::Create("Services");
    auto* content = services->AddComponent<LoadingController>();
    engine::DontDestroyOnLoad(services);
    bool done = false;
    // The pointers are passed as parameters because a coroutine keeps its parameters in its own
    // frame; captures would be lost with the temporary lambda at the first suspension.
    engine::Forget(
        [](LoadingController* c, bool* d) -> engine::Task<void> {
          co_await c->LoadGameData();
          co_await c->LoadFashionModels();
          co_await c->LoadUsernamesData();
          *d = true;
        }(content, &done),
        "content");
    // The wait also keeps the local flag alive until the task has written it.
    ASSERT_TRUE(loop.RunUntil([&] { return done; }, 600));
    live::RegisterVotingScene();
  }
  // The hook is static, so it would carry over into the next test.
  void TearDown() override { VoteController::pickTask = {}; }

  bool Open(const std::string& task) {
    VoteController::pickTask = [task](std::vector<RyTask>& tasks) -> RyTask* {
      // Iterates by reference, since the address returned must point into the caller's list and
      // not to a copy.
      for (auto& t : tasks)
        if (t.id == task) return &t;
      return nullptr;
    };
    engine::Scenes().LoadScene("Voting");
    return loop.RunUntil([] { return VoteController::instance && VoteController::instance->isReady(); }, 1200);
  }
  void Vote() {
    VoteController::instance->LikeClick();
    loop.RunUntil([] { return !VoteController::instance->isVoting(); }, 1200);
    loop.RunSeconds(0.6);
  }
  void Expect(const std::string& name) {
    loop.RunSeconds(0.3);
    std::string file = Shot(name);
    EXPECT_FALSE(file.empty()) << name;
  }
};

TEST_F(VotingScreensTest, TutorialLookResultRoadAndFinish) {
  ASSERT_TRUE(Open("11"));
  loop.RunSeconds(4.5);
  Expect("live_vote_tutorial.png");
  VoteTutorial* tut = VoteController::instance->voteTutorial.get();
  ASSERT_TRUE(tut);
  tut->FinishTutorial();
  loop.RunSeconds(1);
  Expect("live_vote_look.png");
  // Clicks directly instead of using Vote, which would wait until the result has gone.
  VoteController::instance->LikeClick();
  loop.RunSeconds(1.4);
  Expect("live_vote_result.png");
  loop.RunUntil([] { return !VoteController::instance->isVoting(); }, 1200);
  // The like above was the first vote, so four more make five, half of the road, and the next loop
  // brings it to ten.
  for (int i = 1; i < 5; ++i) Vote();
  Expect("live_vote_half_road.png");
  for (int i = 5; i < 10; ++i) Vote();
  loop.RunSeconds(1);
  Expect("live_vote_finish.png");
}

TEST_F(VotingScreensTest, GroomAndBridesmaidLooks) {
  // Marks the tutorial as done before the scene loads, so the looks are shown without it.
  engine::Prefs::Get().SetInt(VoteController::kFinishVoteTutKey, 1);
  ASSERT_TRUE(Open("41"));
  loop.RunSeconds(2);
  Expect("live_vote_groom.png");
  Vote();
  Expect("live_vote_groom_2.png");
  ASSERT_TRUE(Open("22"));
  loop.RunSeconds(2);
  Expect("live_vote_bridesmaid.png");
}

}  // namespace
