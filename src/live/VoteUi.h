// The "Voting" scene's screen pieces: the vote buttons, the likes result, the finish panel, the
// coins that fly from a road point into the header and the back button (VoteUIAssistant); one
// point of the reward road (RoadPointElement); and the first visit's tutorial (VoteTutorial).
// Each step does nothing on an object that has gone. Main thread.
#pragma once
#include <functional>
#include <string>

#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

class RoadPointElement : public engine::Component {
 public:
  static constexpr float kSeconds = 0.25f;

  engine::Ref<engine::ui::Image> tick;          // filled to 1 when the point is reached
  engine::Ref<engine::ui::RectTransform> roadLine;  // the line to the next point, scaled in x
  engine::Ref<engine::ui::Text> txtValueReward;
  engine::Ref<engine::GameObject> icnGem, icnCash;
  bool isEnd = false;
  int rewardValue = 0;
  int type = 0;  // 0 cash, any other value gems

  void InitData(int reward, int type, bool isShowRewardText);
  void ShowRewardText(bool on);
  void FinishPoint(std::function<void()> finish);
  void NextStep(std::function<void()> finish);
};

class VoteUIAssistant : public engine::Component {
 public:
  static inline engine::Ref<VoteUIAssistant> instance;
  static constexpr float kFlySeconds = 0.8f;

  engine::Ref<engine::GameObject> btnPack;     // children 0 and 1: like and dislike
  engine::Ref<engine::GameObject> resultPack;  // child 0: the text
  engine::Ref<engine::GameObject> pnFinish;    // an image whose child 0 is the box
  engine::Ref<engine::GameObject> vfxCashFly, vfxGemFly;
  engine::Ref<engine::render::ParticleEmitter> vfxHeartStream;
  bool isVoteClick = false;

  engine::GameObject* likeButton() const;
  engine::GameObject* dislikeButton() const;
  engine::ui::Text* resultText() const;

  void HideVoteButtons();
  // Whether the buttons take taps, leaving their look as it is.
  void SetVoteButtonsInteractable(bool on);
  void ShowVoteButtons();
  // Shows the likes count, holds it and hides it again; completes once it is hidden.
  engine::Task<void> ShowResult(int likes);
  // Flies the reward from the window point to the header and pays it when it lands (a reward of
  // 0 or less flies nothing and pays nothing); finish runs then.
  void VfxFlyToTopBar(engine::Vec2 startWindow, int type, int val, std::function<void()> finish);
  void ShowFinishPanel();
  void HideFinishPanel();
  void BackToHome();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> Leave();
};

class VoteTutorial : public engine::Component {
 public:
  static constexpr float kCharSeconds = 0.01f;

  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::GameObject> assistant;  // child 0 the bubble, child 1 the button
  engine::Ref<engine::ui::Text> txtDialogua;
  std::string table = "Voting", key = "txt_vote_tutorial";

  void RunTutorial();
  void FinishTutorial();
  bool isTyping() const { return typing_; }

 private:
  engine::Task<void> Run();
  engine::Task<void> Finish();
  bool typing_ = false;
  bool finishing_ = false;
};
