/*
 * Runs one match from scene start to exit as a chain of coroutines. Start draws a task, then
 * InitData loads its topic file and plays the opening, while the player's model builds in a side
 * task that reports through isInitPlayer1 and modelBuildEnded_. Once the match is open, button
 * taps drive the phase changes, the submission and the exits, with phaseChanging_, submitted_ and
 * leaving_ turning away repeated taps. The flows hold the controller by Ref and test it after
 * their waits, because the scene can be torn down while they are suspended.
 */
#include "dressup/TopicController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/ContentCheck.h"
#include "core/Configs.h"
#include "core/HeaderUIManager.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/SoundController.h"
#include "core/TGlobal.h"
#include "core/WhiteCloudScene.h"
#include "dressup/BgTopicController.h"
#include "dressup/DressupHooks.h"
#include "dressup/DressupPopups.h"
#include "dressup/GameCameraController.h"
#include "dressup/PuInfo.h"
#include "dressup/RyFashionCategoriesController.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/RyShopController.h"
#include "dressup/TutorialController.h"
#include "dressup/UiGameController.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/util/Random.h"
#include "services/IronSourceController.h"
#include "services/UIBanerSize.h"
#include "startup/LoadingController.h"

using namespace engine;
using namespace engine::ui;

namespace {
// Null while no match screen exists, so callers test it. Flows ask again after a wait instead of
// trusting an earlier pointer.
UiGameController* Screen() { return UiGameController::instane.get(); }

void ShowBackToMap(bool on) {
  if (HeaderUIManager* header = HeaderUIManager::instance.get())
    if (GameObject* back = header->btnBackToMap.get()) back->SetActive(on);
}

// Hands `then` to the ad controller, or calls it at once when there is none, so a run without ads
// still reaches the next step.
void ShowAdsFull(const std::string& placement, std::function<void()> then) {
  if (IronSourceController* ads = IronSourceController::instances.get()) ads->ShowAdsFull(placement, then);
  else if (then) then();
}

// Starts the tutorial's step without waiting for it. Without a living overlay For returns null and
// this does nothing.
void TutorialLabelClick() {
  if (TutorialController* tut = TutorialController::For("GameLabelClick")) Forget(tut->GameLabelClick(), "tutorial step");
}
}  // namespace

void TopicController::Awake() {
  // The first copy keeps the instance. Start and OnDestroy repeat the comparison, so a duplicate
  // neither opens a match nor clears the first one's entry.
  if (instances && instances.get() != this) {
    Destroy(gameObject());
    return;
  }
  instances = this;
}

void TopicController::OnDestroy() {
  if (instances.get() == this) instances.reset();
  DynamicLoading::OnDestroy();
}

// The Ref is tested before leaving_ is read, as it may be empty by now. A flow that gets false
// simply returns and leaves the scene to whatever took over.
bool TopicController::Going(const Ref<TopicController>& self) { return self && !self->leaving_; }

// ---- the start -----------------------------------------------------------------------------
void TopicController::Start() {
  if (instances.get() != this) return;
  // This global outlives the scene and ChangeGameState picks its direction from it, so a match
  // left during make-up would otherwise start the next one in the wrong phase.
  Configs::GameState = GameState::Dress;
  if (UIBanerSize* banner = UIBanerSize::instance.get()) {
    banner->SetMatchWidthOrHeight(0.8f);
    banner->SetAdsAreaSize();
  }
  // The draw comes before InitData, which gives the match up when currentTask is null.
  GetRanDomTask(std::to_string(Configs::RequireTopic));
  Forget(InitData(), "match opening");
}

// Collects pointers into the content holder's task table, so they hold only while that table does.
// The pick is the first task during the tutorial and a random one afterwards, and nextTaskId
// overrides both.
void TopicController::GetRanDomTask(const std::string& requireTopicId) {
  Log::Info("TTT " + std::to_string(Configs::RequireTopic));
  ryTasks.clear();
  if (LoadingController* content = LoadingController::instances.get())
    for (RyTask& t : content->gameData.values.tasks)
      if (t.require_topic == requireTopicId) ryTasks.push_back(&t);
  int count = static_cast<int>(ryTasks.size());
  int index = Configs::IsFinishTut ? Random::Range(0, count) : 0;
  // Read and emptied in one step, so the wish counts for one match. An id that no task of this
  // topic carries leaves the drawn index as it is.
  std::string wanted = std::exchange(nextTaskId, std::string());
  if (!wanted.empty()) {
    for (int i = 0; i < count; ++i)
      if (ryTasks[i]->id == wanted) index = i;
  }
  Configs::IsUse1x = false;
  // Covers the empty list: with count 0 and index 0 the test 0 >= 0 holds. The topic id is still
  // stored, because InitDataRun names it in the failure log.
  if (index >= count) {
    currentTask = nullptr;
    require_topic = requireTopicId;
    return;
  }
  currentTask = ryTasks[index];
  require_topic = currentTask->require_topic;
}

// The public entries wrap `this` in a Ref and pass it to a static coroutine. A member coroutine
// would carry a raw `this` across its waits.
Task<void> TopicController::InitData() { return InitDataRun(Ref<TopicController>(this)); }

// Joins the topic load and the opening, and catches what either throws. An error before the match
// is open sends the player back to the map; a later one is logged and the match goes on.
Task<void> TopicController::InitDataRun(Ref<TopicController> self) {
  if (!self) co_return;
  if (!self->currentTask) {
    self->FailOpening("no task for topic " + self->require_topic);
    co_return;
  }
  try {
    auto topic = self->InitToppic();
    co_await std::move(topic);
    // A topic that cannot be used makes InitTopicRun return normally, not throw, so the result has
    // to be read from the state.
    if (!Going(self) || self->openingState == OpeningState::Failed) co_return;
    co_await NextFrame();
    if (!Going(self)) co_return;
    auto opening = self->IEStartGame();
    co_await std::move(opening);
  } catch (const std::exception& e) {
    // Still behind the cloud: nothing would ever open it.
    if (self && self->openingState == OpeningState::Opening && !self->leaving_)
      self->FailOpening(std::string("the opening stopped: ") + e.what());
    else
      Log::Error(std::string("Match: ") + e.what());
  }
}

// Setting leaving_ makes Going false, so suspended flows end at their next test, and the phase,
// submit and exit buttons do nothing while the map loads.
void TopicController::FailOpening(const std::string& why) {
  openingState = OpeningState::Failed;
  Log::Error("Match: " + why);
  leaving_ = true;
  Forget(Configs::LoadScene("Map"), "LoadScene Map");
}

// ---- the topic ----------------------------------------------------------------------------
Task<void> TopicController::InitToppic() { return InitTopicRun(Ref<TopicController>(this)); }

// Parses the file into a local and moves it into currentTopic only after it has passed, so a bad
// file never leaves half a topic behind. Then come the bars, the item order, the start of the
// model build and the group row.
Task<void> TopicController::InitTopicRun(Ref<TopicController> self) {
  LogEvent::start_funtion("topicController_initToppic");
  // The submit tap finishes the tutorial before the battle; the battle asks this instead.
  self->isTutorialMatch = !Configs::IsFinishTut;
  RyTask* task = self->currentTask;
  // For topic 12 this is the content folder followed by topic_12.json.
  std::string file = std::string(kContentFolder) + "topic_" + self->require_topic + ".json";
  std::optional<RyTopic> topic;
  std::string why;
  try {
    auto load = LoadJsonAsync(file);
    std::string text = co_await std::move(load);
    int wrongTypes = 0;
    topic = json::FromText<RyTopic>(text, file, &wrongTypes);
    if (!topic) why = "is not a readable topic file";
    else if (wrongTypes > 0) {
      // A parse can succeed and still report mistyped fields; a single one is enough to drop the
      // topic.
      why = "has fields of the wrong type";
      topic.reset();
    }
  } catch (const std::exception& e) {
    why = std::string("could not be read: ") + e.what();
  }
  // Tested before the failure is reported: if the player left during the load, FailOpening would
  // start a second scene load.
  if (!Going(self)) co_return;
  if (!topic) {
    self->FailOpening("the topic file " + file + " of task " + task->id + " " + why);
    co_return;
  }
  LoadingController* content = LoadingController::instances.get();
  // An empty table is refused here because the row choice at the end falls back on rows.front().
  if (!content || content->groupTasks.values.empty()) {
    self->FailOpening("there is no group task row for level " + std::to_string(Configs::LevelIndex));
    co_return;
  }
  {
    std::vector<std::string> typeIds;
    for (const auto& [id, type] : content->ryTypes) typeIds.push_back(id);
    // The check gets the bare file name. Were there no slash, rfind would give npos, npos + 1
    // wraps to 0 and the whole string would pass.
    content::CheckTopic(*topic, file.substr(file.rfind('/') + 1), content->ryTypes.empty() ? nullptr : &typeIds);
  }
  self->currentTopic = std::move(*topic);
  co_await NextFrame();
  if (!Going(self)) co_return;

  if (auto* bar = self->dressCategoriesController.get()) bar->InitData();
  if (auto* bar = self->makeUpCategoriesController.get()) bar->InitData();
  Configs::ModelId = task->main_model.model_id;
  auto found = content->listFashionModels.find(task->main_model.model_id);
  // A model the table lacks is built from the task's items alone.
  RyFashionModel* record = found == content->listFashionModels.end() ? nullptr : found->second;

  // Below level_free_item_top the cheapest items come first, and the stable sort keeps the file's
  // order among equals: prices 30, 0, 30 become 0, first 30, second 30. From that level on the
  // order is random. Both work in place, so a pointer to an item does not follow that item through
  // the reordering.
  bool byPrice = Configs::LevelIndex < Configs::level_free_item_top;
  for (RyTopicRequireType& type : self->currentTopic.types) {
    if (byPrice)
      std::stable_sort(type.items.begin(), type.items.end(),
                       [](const RyFashionItem& a, const RyFashionItem& b) { return a.price < b.price; });
    else
      SufferList::Shuffle(type.items);
  }
  co_await NextFrame();
  if (!Going(self)) co_return;

  // Not awaited, so the opening can go on with the bars while the model builds; StartGameRun waits
  // for the flags instead.
  Forget(BuildModelRun(self, record), "player model");

  // Takes the first row whose range holds the level, both ends included: with rows 0 to 4 and 5 to
  // 9, level 5 gets the second. A level outside the ranges gets the first row.
  const auto& rows = content->groupTasks.values;
  auto row = std::find_if(rows.begin(), rows.end(), [](const GroupTask& g) {
    return g.from <= Configs::LevelIndex && Configs::LevelIndex <= g.to;
  });
  self->groupTask = row == rows.end() ? rows.front() : *row;
  LogEvent::complete_funtion("TopicController_InitToppic");
}

// Reports through two flags. The callback sets isInitPlayer1 once the slots are made, and
// modelBuildEnded_ is set when the run ends, whether it worked or threw. Ended without the first
// flag means a failed build.
Task<void> TopicController::BuildModelRun(Ref<TopicController> self, RyFashionModel* record) {
  Ref<RyFashionModelController> model = self->modelController;
  RyTask* task = self->currentTask;
  try {
    // Thrown to reach the catch below, so a missing model ends like a failed build: logged and
    // marked as ended.
    if (!model || !task) throw std::runtime_error("the scene has no player model");
    std::vector<RyFashionItem*> items;
    for (RyFashionItem& item : task->main_model.items) items.push_back(&item);
    std::vector<std::string> types = task->filter_types;
    auto build = model->InitFashionModel(record, std::move(items), false,
                                         [self, model, types] {
                                           if (!self || !model) return;
                                           model->InintFashionType(types, ModelState::Normal);
                                           self->isInitPlayer1 = true;
                                         },
                                         ModelState::Normal);
    co_await std::move(build);
  } catch (const std::exception& e) {
    Log::Error(std::string("Match: the player's model failed to build: ") + e.what());
  }
  // The opening watches this: a build that ended without its slots would be waited for forever.
  if (self) self->modelBuildEnded_ = true;
}

// ---- the opening ---------------------------------------------------------------------------
Task<void> TopicController::IEStartGame() { return StartGameRun(Ref<TopicController>(this)); }

// Prepares labels, model, first tabs and background behind the cloud, and only then lifts it and
// brings in the model and the task popup. A model or bar missing at the start throws, which
// InitDataRun turns into a failed opening; later on each is tested again, since it may go during a
// wait.
Task<void> TopicController::StartGameRun(Ref<TopicController> self) {
  LogEvent::start_funtion("TopicController_IEStartGame");
  Ref<RyFashionModelController> model = self->modelController;
  Ref<RyFashionCategoriesController> dressBar = self->dressCategoriesController;
  Ref<RyFashionCategoriesController> makeUpBar = self->makeUpCategoriesController;
  RyTask* task = self->currentTask;
  if (!model || !dressBar || !makeUpBar) throw std::runtime_error("the scene lacks the model or a bar");
  model->SetModelPositon();
  if (GameCameraController* camera = GameCameraController::instance.get()) camera->SetStartCamera(*model);
  dressBar->InitDressUpLable();
  co_await NextFrame();
  if (!Going(self) || !makeUpBar) co_return;
  makeUpBar->InitMakeUpLable();

  // Polls once a frame. The success flag is tested first, so a build that both made its slots and
  // ended leaves the loop, and only one that ended without them fails the match.
  while (!self->isInitPlayer1) {
    if (self->modelBuildEnded_) {
      self->FailOpening("the model of task " + task->id + " did not build");
      co_return;
    }
    co_await NextFrame();
    if (!Going(self)) co_return;
  }

  if (dressBar) co_await dressBar->SelectFirtLabel(true);
  co_await NextFrame();
  if (!Going(self)) co_return;
  if (makeUpBar) co_await makeUpBar->SelectFirtLabel(false);
  co_await NextFrame();
  if (!Going(self)) co_return;
  if (BgTopicController* bg = BgTopicController::instances.get()) co_await bg->InitBg(task->background);
  co_await NextFrame();
  if (!Going(self)) co_return;

  if (LoadingController* loading = LoadingController::instances.get()) {
    if (WhiteCloudScene* cloud = loading->whiteCloud.get())
      if (Text* name = cloud->txtTaskName.get()) kit::FadeGraphic(name, 0.f, 0.25f);
    loading->HideSplash(nullptr, 1.5f);
  }
  co_await NextFrame();
  co_await Delay(300);
  if (!Going(self)) co_return;
  if (model) model->ShowFadeModel();
  co_await NextFrame();
  if (!Going(self)) co_return;
  // Filled here but shown only after the screen's StartGame has finished.
  if (PuInfo* info = PuInfo::instances.get()) co_await info->InnitInfoTask(task);
  co_await NextFrame();
  co_await Delay(300);
  if (!Going(self)) co_return;
  if (UiGameController* ui = Screen()) co_await ui->StartGame();
  if (!Going(self)) co_return;
  if (PuInfo* info = PuInfo::instances.get()) info->ShowTaskInfo();
  // From here on an exception no longer sends the player to the map. The tutorial and the music
  // come after this line, so trouble in either leaves the match running.
  self->openingState = OpeningState::Open;
  Log::Info("Match: task " + task->id + " ready");

  if (!Configs::IsFinishTut) {
    co_await Delay(450);
    if (!Going(self)) co_return;
    // The first tutorial step points at the task popup's close button, so it has to follow
    // ShowTaskInfo.
    if (TutorialController* tut = TutorialController::For("RunGameTut")) co_await tut->RunGameTut();
    if (!Going(self)) co_return;
  }
  // A clip already set is used as it is. If the load brings none, the match goes on without
  // starting music.
  if (!self->bggame) {
    auto load = SoundController::LoadBGMAudio(kMusic);
    ClipPtr clip = co_await std::move(load);
    if (!Going(self)) co_return;
    self->bggame = clip;
  }
  if (SoundController* sound = SoundController::instance.get())
    if (self->bggame) sound->PlayBGAudio(self->bggame, true);
  LogEvent::complete_funtion("TopicController_IEStartGame");
}

// ---- the phases ----------------------------------------------------------------------------
void TopicController::ChangeGameState() {
  // One change at a time: a second tap while the panels move would run the branch again.
  if (leaving_ || submitted_ || phaseChanging_) return;
  // Set before either run starts, and cleared by PhaseChangeEnd's destructor, which also covers
  // early returns and exceptions.
  phaseChanging_ = true;
  Ref<TopicController> self(this);
  if (Configs::GameState == GameState::Dress) Forget(GoToMakeUpRun(self), "go to make-up");
  else Forget(BackToDressRun(self), "back to dressing");
}

Task<void> TopicController::GoToMakeUpRun(Ref<TopicController> self) {
  PhaseChangeEnd done{self};
  LogEvent::ui_button_click("GotoMakeUp");
  UiGameController* ui = Screen();
  // The tutorial unlocked this button for a single tap, so it is locked again as soon as that tap
  // has been passed on.
  if (!Configs::IsFinishTut) {
    Pray::Log("Debug dress");
    TutorialLabelClick();
    if (ui && ui->btnGotoMakeup)
      if (auto* b = ui->btnGotoMakeup->GetComponent<Button>()) b->interactable = false;
  }
  if (RyShopController* shop = RyShopController::instance.get()) shop->CloseShopDress();
  if (GameCameraController* camera = GameCameraController::instance.get())
    if (self->modelController) camera->ZoomToTaget(*self->modelController);
  if (ui) co_await ui->ShowMakeUpScreen();
  if (!Going(self)) co_return;
  ShowBackToMap(false);
  // Changed only after the make-up screen has finished coming in, so the state names the old phase
  // during the move.
  Configs::GameState = GameState::MakeUp;
  if (UiGameController* screen = Screen()) screen->ShowBackDressUpButton();
  look::PlaySfx(Configs::str_sfx_open_makeup_mode);
}

// Only asks for the ad. The change itself runs in the callback's coroutine, which owns the
// PhaseChangeEnd, so phaseChanging_ stays set while the ad is up.
Task<void> TopicController::BackToDressRun(Ref<TopicController> self) {
  LogEvent::ui_button_click("BackMakeUp");
  if (!Configs::IsFinishTut) {
    Pray::Log("Debug makeup");
    TutorialLabelClick();
  }
  ShowAdsFull("back_makeup", [self] {
    // The inner lambda is a coroutine and captures nothing on purpose: a parameter is copied into
    // the coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    Forget(
        [](Ref<TopicController> me) -> Task<void> {
          PhaseChangeEnd done{me};
          if (UiGameController* ui = Screen()) ui->HideBackDressUpButton();
          co_await NextFrame();
          if (!Going(me)) co_return;
          if (GameCameraController* camera = GameCameraController::instance.get()) camera->BackToNomal();
          co_await NextFrame();
          if (!Going(me)) co_return;
          if (UiGameController* ui = Screen()) co_await ui->ShowDresScreen();
          co_await NextFrame();
          if (!Going(me)) co_return;
          ShowBackToMap(true);
          Configs::GameState = GameState::Dress;
          if (UiGameController* ui = Screen()) ui->ShowPreviewButton();
          co_await NextFrame();
          if (!Going(me)) co_return;
          look::PlaySfx(Configs::str_sfx_open_dressup_mode);
          LogEvent::complete_funtion("TopicController_BackMakeUp");
        }(self),
        "back to dressing");
  });
  co_return;
}

// ---- submission ----------------------------------------------------------------------------
void TopicController::Submit(bool isQuickSubmit) {
  // Once per match: the button stays tappable while it slides away.
  if (submitted_ || leaving_) return;
  LogEvent::submit_game(Configs::LevelIndex);
  // In the tutorial's last step this marks the tutorial finished before it returns, so later code
  // has to ask isTutorialMatch instead.
  if (!Configs::IsFinishTut) TutorialLabelClick();
  look::PlaySfx(Configs::str_sfx_button_tap);
  UiGameController* ui = Screen();
  // The quick path skips the outfit test and marks the match submitted at once, because its battle
  // starts only after a pause.
  if (isQuickSubmit) {
    submitted_ = true;
    if (ui) ui->HideAll();
    Forget(QuickSubmitRun(Ref<TopicController>(this)), "quick submit");
    return;
  }
  RyFashionModelController* model = modelController.get();
  if (!model) return;
  // Here submitted_ is set on Ready alone. A look refused for missing make-up or clothes opens its
  // popup and leaves the player free to change it and submit again.
  model->IsReadyForSubmit([this, ui](SubmitSTT result) {
    switch (result) {
      case SubmitSTT::Ready:
        submitted_ = true;
        LogEvent::ui_button_click("submit");
        if (ui) {
          ui->HideAll();
          ui->ShowSubmitScene();
        }
        StartBattle();
        break;
      case SubmitSTT::NoMakeUp:
        if (ui && ui->pUNoMakeup) ui->pUNoMakeup->gameObject()->SetActive(true);
        break;
      case SubmitSTT::WearItem:
        if (ui && ui->pUNoDressup) ui->pUNoDressup->gameObject()->SetActive(true);
        break;
      default:
        break;
    }
  });
}

Task<void> TopicController::QuickSubmitRun(Ref<TopicController> self) {
  co_await Delay(400);
  // A player who leaves during the pause ends the flow here, before the battle.
  if (!Going(self)) co_return;
  if (UiGameController* ui = Screen()) ui->ShowSubmitScene();
  LogEvent::ui_button_click("quick_submit");
  self->StartBattle();
}

void TopicController::StartBattle() {
  if (!DressupHooks::startFinalBattle || !modelController) {
    Log::Error("Match: the scene has no final battle to submit to");
    return;
  }
  Forget(DressupHooks::startFinalBattle(modelController.get()), "final battle");
}

// Adds in double and rounds once, so fractions are not lost item by item: three scores of 2.4 make
// 7.2 and give 7, where rounding each would give 6. Empty slots, items without a type id and a
// slot's default item add nothing.
int TopicController::GetModelScore(const RyFashionModelController& model) {
  double total = 0;
  for (const auto& slot : model.ryFashionTypes) {
    if (!slot) continue;
    const RyFashionItem* item = slot->currentItem;
    if (item && !item->type_id.empty() && item != slot->defaultItem) total += item->score;
  }
  return static_cast<int>(std::round(total));
}

// ---- leaving -------------------------------------------------------------------------------
void TopicController::BackToHome() {
  if (leaving_) return;
  leaving_ = true;
  look::PlaySfx(Configs::str_sfx_button_tap);
  if (SoundController* sound = SoundController::instance.get()) sound->StopBgmExtraAndReloadBgm();
  Forget(LeaveRun(Ref<TopicController>(this)), "back to the map");
}

// leaving_ is already set, so Going would be false; this flow and the ones it starts test only the
// Ref.
Task<void> TopicController::LeaveRun(Ref<TopicController> self) {
  co_await NextFrame();
  if (!self) co_return;
  if (SoundController* sound = SoundController::instance.get())
    if (sound->sFXLoopAudioSource) sound->StopAndUnload(*sound->sFXLoopAudioSource);
  // The teardown goes into the callback so that it starts behind the cloud.
  auto then = [self] { Forget(HomeAfterCloud(self), "back to the map"); };
  if (LoadingController* loading = LoadingController::instances.get()) loading->ShowSplash(then);
  else then();
}

Task<void> TopicController::HomeAfterCloud(Ref<TopicController> self) {
  if (!self) co_return;
  auto clear = self->ClearSceneMemory();
  co_await std::move(clear);
  if (!self) co_return;
  if (GameObject* scene = self->gameScene.get()) Destroy(scene);
  // Captures nothing, so the map still loads if the controller has gone with the game scene.
  ShowAdsFull("back_home", [] { Forget(Configs::LoadScene("Map"), "LoadScene Map"); });
}

Task<void> TopicController::ClearSceneMemory() { return ClearRun(Ref<TopicController>(this)); }

Task<void> TopicController::ClearRun(Ref<TopicController> self) {
  co_await NextFrame();
  if (!self) co_return;
  if (SoundController* sound = SoundController::instance.get()) sound->StopBG();
  // Gathered as Refs before the first is destroyed. The loop below takes one model a frame to
  // spread the cost, and a model may vanish in between, hence its test.
  std::vector<Ref<RyFashionModelController>> models;
  if (Scene* scene = Scenes().activeScene())
    for (size_t i = 0; i < scene->rootCount(); ++i) {
      std::vector<RyFashionModelController*> found;
      scene->root(i)->GetComponentsInChildren<RyFashionModelController>(found, true);
      for (auto* m : found) models.emplace_back(m);
    }
  for (auto& m : models) {
    if (m) m->DestroyModel();
    co_await NextFrame();
  }
  if (!self) co_return;
  if (BgTopicController* bg = BgTopicController::instances.get()) bg->RemoveBackGround();
  co_await NextFrame();
}

void TopicController::Restart() {
  if (leaving_) return;
  leaving_ = true;
  look::PlaySfx(Configs::str_sfx_button_tap);
  // Captures nothing, so it does not depend on the controller still living when the cloud calls
  // back.
  auto then = [] {
    if (SoundController* sound = SoundController::instance.get()) sound->StopBG();
    Forget(Configs::LoadScene("Game"), "LoadScene Game");
  };
  if (LoadingController* loading = LoadingController::instances.get()) loading->ShowSplash(then);
  else then();
}

void TopicController::NextLevel() {
  if (leaving_) return;
  leaving_ = true;
  // Set before the load, since the map acts on it.
  Configs::IsNextLevel = true;
  // Straight to the map, which flies to the next city.
  Forget(Configs::LoadScene("Map"), "LoadScene Map");
}
