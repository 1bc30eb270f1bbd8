// The "Voting" scene's controller: ten generated looks of a random task, one after another on a
// model with a random voter's name; every like or dislike reveals a number of likes and moves one
// point along a reward road of ten points, each paying cash or gems when its coin lands in the
// header. Nothing of a visit is saved but "FINISH_VOTE_TUT", so every visit pays the whole road.
// The road is the remote text when it can be used, else the packed file (its first ten points);
// a scene that has neither a road nor a look to show goes back to the map. Looks hold only items
// that the task's model may wear. Main thread.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/audio/Audio.h"
#include "engine/json/Json.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class BgTopicController;
class RyFashionModelController;
class RoadPointElement;
class VoteTutorial;

struct VotingRewardElement {
  int level = 0;          // carried, not read
  int currency_type = 0;  // 0 cash, any other value gems
  int reward = 0;
};
BQ_JSON_FIELDS(VotingRewardElement, level, currency_type, reward)

struct VotingRoadRewardData {
  std::vector<VotingRewardElement> voting_reward_road;
};
BQ_JSON_FIELDS(VotingRoadRewardData, voting_reward_road)

// One generated look.
struct Costumes {
  std::vector<RyFashionItem*> items;
};

class VoteController : public DynamicLoading {
 public:
  static inline engine::Ref<VoteController> instance;
  static constexpr int kRoadPoints = 10;
  static constexpr const char* kRoadAddress = "Assets/Resources_moved/Voting/RewardVotingRoad.json";
  static constexpr const char* kFinishVoteTutKey = "FINISH_VOTE_TUT";
  static constexpr const char* kLikesSuffix = " <color=#F870B0>likes</color>";
  static constexpr int kMinLikes = 300, kMaxLikes = 9999;
  // Where a new look's model stands.
  static constexpr engine::Vec2 kModelPosition{0.26f, 0};

  VotingRoadRewardData votingRoadRewardData;
  RyTopic currentTopic;
  RyTask* currentTask = nullptr;
  engine::Ref<BgTopicController> mainBg;
  engine::Ref<RyFashionModelController> playerFashionModelController;
  engine::Ref<RyFashionModelController> nextFashionModelController;
  std::vector<RyTopicRequireType> requireTypes;
  std::vector<Costumes> costumes = std::vector<Costumes>(kRoadPoints);
  engine::Ref<engine::render::ParticleEmitter> vfxModelAppear;
  std::vector<engine::Ref<RoadPointElement>> roadPointElements;
  int currentLevel = 0;
  engine::Ref<engine::ui::Text> txtUsername;
  engine::Ref<VoteTutorial> voteTutorial;
  std::string bg = "voting";  // the music's name under Audio/BGM/
  // Where the world's models go.
  engine::Ref<engine::GameObject> modelParent;

  // Chooses the visit's task; empty: one of the loaded tasks at random (tests pick their own).
  static inline std::function<RyTask*(std::vector<RyTask>& tasks)> pickTask;

  void LikeClick();
  void DisLikeClick();
  // The model of the current look is shown and the buttons wait for a vote.
  bool isReady() const { return ready_; }
  bool isVoting() const { return voting_; }

  // A road text as the scene uses it: its first ten points; nullopt (and why) when it is not
  // JSON or holds fewer than ten.
  static std::optional<VotingRoadRewardData> ParseRoad(const std::string& text, std::string* why);
  // The road of the packed text and the remote one (remote wins when usable); nullopt when
  // neither can be used. Each unusable text is logged.
  static std::optional<VotingRoadRewardData> ChooseRoad(const std::optional<std::string>& packed,
                                                        const std::string& remote);
  // Fills every look: per type entry of the topic, one random item among those the task's model
  // may wear, kept when its type is one the task dresses. Entries without such items are skipped.
  static void GenerateLooks(const std::vector<RyTopicRequireType>& types, const RyTask& task,
                            std::vector<Costumes>& looks);
  // "N <color=#F870B0>likes</color>".
  static std::string LikesText(int likes);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task<void> SceneStart();
  engine::Task<void> PrepareLooks();
  engine::Task<void> ShowFirstLook();
  engine::Task<void> Vote(bool isLike);
  engine::Task<void> DressNextLook(int look);
  engine::Task<void> StepRoad();
  // Logs and goes back to the map, once.
  void GiveUp(const std::string& why);

  bool ready_ = false;
  bool voting_ = false;
  bool leaving_ = false;
  engine::ClipPtr music_;
};
