/*
 * Runs a visit to the voting scene as a chain of routines. Start launches SceneStart, which
 * settles the road and the task, then starts PrepareLooks beside the music; that one makes the
 * looks, dresses the first and ends in ShowFirstLook. From then on an accepted tap runs Vote,
 * StepRoad and, until the road ends, DressNextLook. currentLevel is the index of both the road
 * point and the look. The flags ready_, voting_ and leaving_ decide whether a tap counts. Objects
 * can vanish during a wait, so the models are held by Ref and checked again afterwards.
 */
#include "live/VoteController.h"

#include <algorithm>
#include <exception>

#include "core/Configs.h"
#include "core/LogEvent.h"
#include "core/SoundController.h"
#include "core/TGlobal.h"
#include "dressup/BgTopicController.h"
#include "dressup/RyFashionModelController.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "live/LiveUi.h"
#include "live/VoteUi.h"
#include "startup/FirebaseController.h"
#include "startup/LoadingController.h"
#include "core/Look.h"

using namespace engine;
using namespace engine::ui;

namespace {
constexpr int kVoterNameFontSize = 34;  // the name box, as built

// Runs fn with a completion and waits until fn calls it.
template <class F>
Task<void> Until(F fn) {
  // fn has to call its completion, or the awaiting routine stays suspended. The call may come
  // before fn returns, as NextStep does for a point without a line; the copy in the lambda shares
  // its state with done.
  CompletionSource<> done;
  fn([done]() mutable { done.SetResult(); });
  co_await done.Wait();
}

bool Holds(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// A look with a top or a bottom and no dress shows them: the model's own base outfit stays in
// its slot but is not drawn over them.
void ShowLookOutfit(RyFashionModelController& model, const Costumes& look) {
  // Type "1" is the dress, "2" and "3" the parts. Items of types 2 and 3 switch the base outfit
  // off; 1 and 2 leave it on, and so does a look with none of the three.
  bool dress = false, parts = false;
  for (const RyFashionItem* item : look.items) {
    dress = dress || item->type_id == "1";
    parts = parts || item->type_id == "2" || item->type_id == "3";
  }
  if (parts && !dress) model.EquipDressSet(false);
}

// The content's record of the task's model; null when the content lacks it.
RyFashionModel* ModelRecord(const RyTask& task) {
  LoadingController* content = LoadingController::instances.get();
  if (!content) return nullptr;
  auto it = content->listFashionModels.find(task.main_model.model_id);
  return it != content->listFashionModels.end() ? it->second : nullptr;
}

}  // namespace

// ---- data -----------------------------------------------------------------------------------

std::optional<VotingRoadRewardData> VoteController::ParseRoad(const std::string& text, std::string* why) {
  auto road = json::FromText<VotingRoadRewardData>(text, "voting road");
  if (!road) {
    *why = "is not a JSON object";
    return std::nullopt;
  }
  size_t n = road->voting_reward_road.size();
  if (n < kRoadPoints) {
    *why = "has " + std::to_string(n) + " points, fewer than the road's " + std::to_string(kRoadPoints);
    return std::nullopt;
  }
  // After the check above this can just cut: a road of 12 loses its last two points. Without the
  // check, a road of 8 would be padded with two points that pay 0.
  road->voting_reward_road.resize(kRoadPoints);
  return road;
}

std::optional<VotingRoadRewardData> VoteController::ChooseRoad(const std::optional<std::string>& packed,
                                                               const std::string& remote) {
  // The packed text is parsed even when the remote one wins, so a bad packed file shows up in the
  // log either way. An empty remote text counts as none and is not logged.
  std::string why;
  std::optional<VotingRoadRewardData> packedRoad;
  if (!packed) Log::Warning(std::string("Voting: ") + kRoadAddress + " cannot be read");
  else if (!(packedRoad = ParseRoad(*packed, &why))) Log::Warning(std::string("Voting: ") + kRoadAddress + " " + why);
  if (!remote.empty()) {
    if (auto road = ParseRoad(remote, &why)) return road;
    Log::Warning("Voting: reward_voting_data_json " + why + "; using the packed road");
  }
  return packedRoad;
}

// The looks receive pointers into types, not copies, so that list has to outlive them and must not
// be resized or reassigned meanwhile. PrepareLooks therefore passes the member requireTypes,
// filled completely before the call.
void VoteController::GenerateLooks(const std::vector<RyTopicRequireType>& types, const RyTask& task,
                                   std::vector<Costumes>& looks) {
  const std::string& model = task.main_model.model_id;
  // The type of the model's own first item is accepted besides filter_types: with a filter of 2
  // and 3 and a first item of type 1, dresses are kept too.
  const std::string* extraType = task.main_model.items.empty() ? nullptr : &task.main_model.items.front().type_id;
  for (const RyTopicRequireType& entry : types) {
    std::vector<const RyFashionItem*> wearable;
    for (const RyFashionItem& item : entry.items)
      if (Holds(item.models, model)) wearable.push_back(&item);
    // Also protects the draw below, which would index an empty list.
    if (wearable.empty()) continue;
    for (Costumes& look : looks) {
      // Drawn anew for each look, upper bound excluded, and tested afterwards. A pick of an
      // unwanted type is not replaced, so that look simply goes without an item from this entry.
      const RyFashionItem* pick = wearable[Random::Range(0, static_cast<int>(wearable.size()))];
      if (Holds(task.filter_types, pick->type_id) || (extraType && pick->type_id == *extraType))
        look.items.push_back(const_cast<RyFashionItem*>(pick));
    }
  }
}

std::string VoteController::LikesText(int likes) { return std::to_string(likes) + kLikesSuffix; }

// ---- the scene -------------------------------------------------------------------------------

void VoteController::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void VoteController::OnDestroy() {
  if (instance.get() == this) instance.reset();
  DynamicLoading::OnDestroy();
}

void VoteController::Start() {
  if (instance.get() != this) return;
  // The buttons show from the start but take votes once the first look is there.
  if (VoteUIAssistant* ui = VoteUIAssistant::instance.get()) ui->SetVoteButtonsInteractable(false);
  StartRoutine(SceneStart(), "voting start");
}

void VoteController::Update() {
  // Developer aid: the tutorial again.
  if (input::Input::GetKeyDown("space") && !leaving_) {
    leaving_ = true;
    Prefs::Get().DeleteKey(kFinishVoteTutKey);
    Scene* scene = Scenes().activeScene();
    Forget(Configs::LoadScene(scene ? scene->name() : "Voting"), "voting reload");
  }
}

// Logs each call but starts the map load once. It does not wait for the load, so callers have to
// leave their own routine after it.
void VoteController::GiveUp(const std::string& why) {
  Log::Error("Voting: " + why + "; back to the map");
  if (leaving_) return;
  leaving_ = true;
  Forget(Configs::LoadScene("Map"), "voting gives up");
}

Task<void> VoteController::SceneStart() {
  std::optional<std::string> packed;
  try {
    auto load = LoadJsonAsync(kRoadAddress);
    packed = co_await std::move(load);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Voting: ") + e.what());
  }
  FirebaseController* remote = FirebaseController::instance.get();
  auto road = ChooseRoad(packed, remote ? remote->rewardVotingData : std::string());
  if (!road) {
    GiveUp("no usable reward road");
    co_return;
  }
  votingRoadRewardData = std::move(*road);

  LoadingController* content = LoadingController::instances.get();
  std::vector<RyTask>* tasks = content ? &content->gameData.values.tasks : nullptr;
  if (!tasks || tasks->empty()) {
    GiveUp("there is no task to make looks of");
    co_return;
  }
  // Points into the content's own task list, so that list must stay unchanged for the whole visit.
  currentTask = pickTask ? pickTask(*tasks) : &(*tasks)[Random::Range(0, static_cast<int>(tasks->size()))];
  if (!currentTask) {
    GiveUp("no task was chosen");
    co_return;
  }
  currentLevel = 0;
  // Not awaited, so looks and music load side by side. PrepareLooks reads currentTask, which
  // therefore has to be set first.
  StartRoutine(PrepareLooks(), "voting looks");

  const auto& points = votingRoadRewardData.voting_reward_road;
  for (size_t i = 0; i < points.size() && i < roadPointElements.size(); ++i)
    if (RoadPointElement* p = roadPointElements[i].get()) p->InitData(points[i].reward, points[i].currency_type, i == 0);

  try {
    auto load = SoundController::LoadBGMAudio(bg);
    music_ = co_await std::move(load);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Voting: no music: ") + e.what());
  }
  if (SoundController* sound = SoundController::instance.get(); sound && music_) sound->PlayBGAudio(music_, true);
}

Task<void> VoteController::PrepareLooks() {
  RyTask* task = currentTask;
  std::string file = std::string(kContentFolder) + "topic_" + task->require_topic + ".json";
  std::optional<RyTopic> topic;
  try {
    auto load = LoadJsonAsync(file);
    std::string text = co_await std::move(load);
    topic = json::FromText<RyTopic>(text, file);
  } catch (const std::exception& e) {
    Log::Warning(std::string("Voting: ") + e.what());
  }
  if (!topic) {
    GiveUp("task " + task->id + " has no readable topic file " + file);
    co_return;
  }
  currentTopic = std::move(*topic);
  requireTypes.insert(requireTypes.end(), currentTopic.types.begin(), currentTopic.types.end());
  GenerateLooks(requireTypes, *task, costumes);

  Pray::Log("ADJADHA");
  if (BgTopicController* back = mainBg.get()) co_await back->InitBg(task->background);
  LoadingController* content = LoadingController::instances.get();
  Log::Info("listFashionModels " + std::to_string(content ? content->listFashionModels.size() : 0));
  RyFashionModel* record = ModelRecord(*task);
  if (!record) Log::Warning("Voting: task " + task->id + " names the model \"" + task->main_model.model_id + "\", which the content lacks");

  RyFashionModelController* model = playerFashionModelController.get();
  if (!model) co_return;
  Ref<RyFashionModelController> modelRef(model);
  std::vector<std::string> types = task->filter_types;
  auto dress = model->InitFashionModel(record, costumes[0].items, false, {}, ModelState::Normal);
  co_await std::move(dress);
  if (!modelRef) co_return;
  modelRef->InintFashionType(types, ModelState::Normal);
  ShowLookOutfit(*modelRef, costumes[0]);
  co_await ShowFirstLook();
}

Task<void> VoteController::ShowFirstLook() {
  co_await DelaySeconds(0.5);
  if (LoadingController* content = LoadingController::instances.get()) content->HideSplash(nullptr, 1.5f);
  if (render::ParticleEmitter* vfx = vfxModelAppear.get()) vfx->Play();
  look::SetName(txtUsername.get(), TGlobal::GetRandomName(false), kVoterNameFontSize);
  Ref<VoteController> self(this);
  // The model's fade plays "model_appear" itself.
  if (RyFashionModelController* model = playerFashionModelController.get())
    model->ShowFadeModel([self] {
      if (!self) return;
      self->ready_ = true;
      if (VoteUIAssistant* ui = VoteUIAssistant::instance.get()) ui->SetVoteButtonsInteractable(true);
      // A finished tutorial leaves its key behind, and the tutorial object is then removed unused;
      // without the key it starts here, once the first look is visible.
      if (Prefs::Get().HasKey(kFinishVoteTutKey)) {
        if (VoteTutorial* tut = self->voteTutorial.get()) Destroy(tut->gameObject());
      } else if (VoteTutorial* tut = self->voteTutorial.get()) {
        tut->RunTutorial();
      }
    });
}

// A tap counts once the first look is shown, with no other vote running, the scene not being left
// and a road point still open; after the tenth vote currentLevel is 10 and the last test fails.
void VoteController::LikeClick() {
  if (ready_ && !voting_ && !leaving_ && currentLevel < kRoadPoints) StartRoutine(Vote(true), "vote");
}

void VoteController::DisLikeClick() {
  if (ready_ && !voting_ && !leaving_ && currentLevel < kRoadPoints) StartRoutine(Vote(false), "vote");
}

Task<void> VoteController::Vote(bool isLike) {
  // Set before the first wait, so a second tap in the same moment is refused. It stays set through
  // StepRoad and is cleared when the next look has faded in or the road is finished.
  voting_ = true;
  look::PlayTap();
  LogEvent::VoteClick(isLike);
  VoteUIAssistant* ui = VoteUIAssistant::instance.get();
  if (ui) ui->HideVoteButtons();
  // Like and dislike are the same vote but for analytics.
  int likes = Random::Range(kMinLikes, kMaxLikes + 1);
  if (ui) co_await ui->ShowResult(likes);
  co_await StepRoad();
}

// A line between two points is filled in two halves, one per vote. With k = 3, point 2's line
// first goes from half to full, then point 3's tick fills and its own line goes to half, and then
// its reward flies to the header.
Task<void> VoteController::StepRoad() {
  int k = currentLevel;
  auto point = [this](int i) -> RoadPointElement* {
    return i >= 0 && i < static_cast<int>(roadPointElements.size()) ? roadPointElements[i].get() : nullptr;
  };
  if (RoadPointElement* prev = point(k - 1)) co_await Until([prev](auto done) { prev->NextStep(done); });
  RoadPointElement* here = point(k);
  if (here) co_await Until([here](auto done) { here->FinishPoint(done); });
  if (here)
    if (VoteUIAssistant* ui = VoteUIAssistant::instance.get()) {
      Vec2 from = here->GetComponent<RectTransform>()->ScreenCenter();
      int type = here->type, value = here->rewardValue;
      co_await Until([ui, from, type, value](auto done) { ui->VfxFlyToTopBar(from, type, value, done); });
    }
  currentLevel = k + 1;
  if (here) here->ShowRewardText(false);
  if (currentLevel >= kRoadPoints) {
    // The buttons stay hidden: the road has been paid.
    if (VoteUIAssistant* ui = VoteUIAssistant::instance.get()) ui->ShowFinishPanel();
    // No new look follows, so no fade will clear the flag.
    voting_ = false;
    co_return;
  }
  if (RoadPointElement* next = point(currentLevel)) next->ShowRewardText(true);
  co_await DressNextLook(currentLevel);
}

// Dresses the next model beside the current one, fades the old one out and destroys it, then fades
// the new one in. look runs from 1 to 9, as StepRoad stops before asking for an eleventh.
Task<void> VoteController::DressNextLook(int look) {
  GameObject* go = RyFashionModelController::Build(modelParent.get(), "Model");
  go->transform().SetLocalPosition(kModelPosition);
  Ref<RyFashionModelController> next(go->GetComponent<RyFashionModelController>());
  nextFashionModelController = next;
  co_await NextFrame();
  RyFashionModel* record = currentTask ? ModelRecord(*currentTask) : nullptr;
  if (!next) co_return;
  auto dress = next->InitFashionModel(record, costumes[look].items, false, {}, ModelState::Normal);
  co_await std::move(dress);
  if (!next) co_return;
  ShowLookOutfit(*next, costumes[look]);
  if (render::ParticleEmitter* vfx = vfxModelAppear.get()) {
    vfx->Clear();
    vfx->Play();
  }
  if (Text* name = txtUsername.get()) {
    look::SetName(name, TGlobal::GetRandomName(false), kVoterNameFontSize);
    name->color.a = 0;
    kit::FadeGraphic(name, 1, 0.25f);
  }
  co_await NextFrame();
  if (RyFashionModelController* old = playerFashionModelController.get()) {
    Ref<RyFashionModelController> oldRef(old);
    co_await old->FadeToHiddenModel(0.25f);
    if (oldRef) oldRef->DestroyModel();
  }
  co_await NextFrame();
  if (!next) co_return;
  // The new model takes over after the old one is gone; until then nextFashionModelController
  // refers to it.
  playerFashionModelController = next;
  nextFashionModelController.reset();
  Ref<VoteController> self(this);
  next->ShowFadeModel([self] {
    if (!self) return;
    self->voting_ = false;
    if (VoteUIAssistant* ui = VoteUIAssistant::instance.get()) ui->ShowVoteButtons();
  });
}
