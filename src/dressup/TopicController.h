// One match on the "Game" scene: it draws the task of the required topic, loads the topic's
// items and orders them, builds the player's model and both bars, opens the cloud on the task
// popup, switches between dressing and make-up, submits the look to the final battle and
// leaves (home, replay, next level). It also holds the match's shared state that the model,
// the catalogue, the scoring and the battle read. A match that cannot open (no task, no
// readable topic file, no group row, a model that does not build) is logged ("Match: ...")
// and gives way to the map, which opens the cloud. Submitting and leaving each happen once.
// One per scene: a second copy destroys its object. Main thread.
#pragma once
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

class RyFashionModelController;
class RyFashionCategoriesController;

class TopicController : public DynamicLoading {
 public:
  static inline engine::Ref<TopicController> instances;
  static constexpr const char* kMusic = "game";
  // A test entry (`open-game`): the next match plays the task of this id, if its topic offers
  // it, instead of drawing one. Used once.
  static inline std::string nextTaskId;

  enum class OpeningState { Opening, Open, Failed };

  // Scene data.
  engine::Ref<engine::GameObject> gameScene;
  engine::Ref<RyFashionModelController> modelController;
  engine::Ref<RyFashionCategoriesController> dressCategoriesController;
  engine::Ref<RyFashionCategoriesController> makeUpCategoriesController;
  engine::ClipPtr bggame;

  // The chosen task: a record of the content holder, shared for the run.
  RyTask* currentTask = nullptr;
  std::string require_topic;
  // The topic file of the match: the items offered per clothing type. Items point into it,
  // so it is filled once and kept for the match.
  RyTopic currentTopic;
  // The bars' current tabs (written by the tabs); none until a tab is made current.
  RyType* currentDressType = nullptr;
  RyType* currentMakeUpType = nullptr;
  GroupTask groupTask;
  std::vector<RyTask*> ryTasks;
  bool isInitPlayer1 = false;
  // Opening until the task popup is shown, or Failed when the match gave way to the map.
  OpeningState openingState = OpeningState::Opening;
  // The match is the first-play tutorial's (fixed when the topic is set up, so a tutorial
  // finished at the submit tap still counts here).
  bool isTutorialMatch = false;

  void GetRanDomTask(const std::string& requireTopicId);
  engine::Task<void> InitData();
  engine::Task<void> InitToppic();
  engine::Task<void> IEStartGame();
  // The go-to-make-up and back-to-dress buttons.
  void ChangeGameState();
  // The submit button (false) and the no-make-up popup (true: no outfit test).
  void Submit(bool isQuickSubmit);
  void BackToHome();
  engine::Task<void> ClearSceneMemory();
  void Restart();
  void NextLevel();
  // The look's total: the scores of its chosen items, rounded half away from zero.
  static int GetModelScore(const RyFashionModelController& model);

  bool isSubmitted() const { return submitted_; }
  bool isLeaving() const { return leaving_; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> InitDataRun(engine::Ref<TopicController> self);
  static engine::Task<void> InitTopicRun(engine::Ref<TopicController> self);
  static engine::Task<void> StartGameRun(engine::Ref<TopicController> self);
  static engine::Task<void> BuildModelRun(engine::Ref<TopicController> self, RyFashionModel* record);
  static engine::Task<void> GoToMakeUpRun(engine::Ref<TopicController> self);
  static engine::Task<void> BackToDressRun(engine::Ref<TopicController> self);
  static engine::Task<void> QuickSubmitRun(engine::Ref<TopicController> self);
  static engine::Task<void> LeaveRun(engine::Ref<TopicController> self);
  static engine::Task<void> ClearRun(engine::Ref<TopicController> self);
  static engine::Task<void> HomeAfterCloud(engine::Ref<TopicController> self);
  // Gives up a match that cannot open: logged, then the map loads (and opens the cloud).
  void FailOpening(const std::string& why);
  // Still this match's flow: the controller is alive and nobody is leaving.
  static bool Going(const engine::Ref<TopicController>& self);
  void StartBattle();
  // Ends the phase change when the run that made it ends, however it ends.
  struct PhaseChangeEnd {
    engine::Ref<TopicController> self;
    ~PhaseChangeEnd() {
      if (self) self->phaseChanging_ = false;
    }
  };

  bool submitted_ = false;
  bool leaving_ = false;
  bool modelBuildEnded_ = false;
  bool phaseChanging_ = false;
};
