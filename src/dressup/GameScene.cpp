/*
 * Builds the "Game" scene in code and runs one dressing task in it. BuildGameScene makes the
 * world, the two bars, the harness and the match object, then hands the bars' parts to the harness
 * and the match. OpenTask fills them over several frames: it finds the task, reads the topic file,
 * builds the model, selects the first tabs and finally sets isReady, which MakeUp, Dress and
 * Preview wait for. Those three pair a camera move with bar slides; MakeUp and Dress also switch
 * Configs::GameState. The scene may go during a wait, so the coroutine holds Refs and tests them
 * again afterwards.
 */
#include "dressup/GameScene.h"

#include <cmath>

#include "battle/BattleScene.h"
#include "battle/EndGameController.h"
#include "core/Configs.h"
#include "core/CoreUi.h"
#include "core/EventDispatcher.h"
#include "dressup/BgTopicController.h"
#include "dressup/ConfettiController.h"
#include "dressup/DressupTweens.h"
#include "dressup/GameCameraController.h"
#include "dressup/ItemThumbController.h"
#include "dressup/RyFashionCategoriesController.h"
#include "dressup/RyFashionModelController.h"
#include "dressup/TopicController.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "startup/LoadingController.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Where the bars rest and where they slide to (anchored, canvas units).
constexpr float kDressShownX = 0, kDressHiddenX = 400;
// The make-up panel is 400 tall and hangs by its bottom edge, so at -400 its top just meets the
// bottom of the canvas and nothing of it shows.
constexpr float kMakeUpShownY = 0, kMakeUpHiddenY = -400;
constexpr float kSlideSeconds = 0.35f;

// A scroll view over a virtualized grid; the cells go under its "Content".
VirtualGrid* MakeGrid(RectTransform* rt, Axis axis, Vec2 cell, Vec2 spacing, int lines, Padding padding) {
  GameObject* go = rt->gameObject();
  Image* hit = coreui::AddImage(rt, Color::Clear());
  hit->raycastTarget = true;  // drags start anywhere in the view
  go->AddComponent<RectMask2D>();
  auto* scroll = go->AddComponent<ScrollRect>();
  scroll->horizontal = axis == Axis::Horizontal;
  scroll->vertical = axis == Axis::Vertical;
  RectTransform* content = RectOf(GameObject::Create("Content", go));
  scroll->content = content;
  scroll->viewport = rt;
  auto* grid = go->AddComponent<VirtualGrid>();
  grid->axis = axis;
  grid->cellSize = cell;
  grid->spacing = spacing;
  grid->lines = lines;
  grid->padding = padding;
  return grid;
}

// What a builder hands back for wiring: canvas and panel go to the harness, tabs to the match. The
// raw pointers serve only while the scene is being built; the harness keeps Refs.
struct Bar {
  Canvas* canvas;
  RectTransform* panel;
  RyFashionCategoriesController* tabs;
};

// The dress bar: a column of tabs and a grid of two thumbnails a row, at the right edge.
Bar BuildDressBar(GameObject* ui) {
  GameObject* root = GameObject::Create("DressBar", ui);
  Canvas* canvas = coreui::MakeCanvas(root, 10);
  // Built in its hidden place. The panel is 352 wide and hangs by its right edge, so at x 400 its
  // left edge lies 48 units beyond the canvas; OpenTask slides it in when the task is ready.
  RectTransform* panel = coreui::Box(root, "Panel", {1, 0}, {1, 1}, {1, 0.5f}, {kDressHiddenX, -20}, {352, -260});
  coreui::AddPicture(coreui::FullBox(panel->gameObject(), "bg"), "Panels/bar_dress")->preserveAspect = false;

  RectTransform* tabsRt = coreui::Box(panel->gameObject(), "Tabs", {0, 0}, {0, 1}, {0, 0.5f}, {6, 0}, {112, -28});
  VirtualGrid* tabGrid = MakeGrid(tabsRt, Axis::Vertical, {104, 100}, {0, 6}, 1, {4, 0, 4, 4});
  auto* tabs = tabsRt->gameObject()->AddComponent<RyFashionCategoriesController>();
  tabs->IsDressUpCategoriesController = true;
  tabs->Attach(tabGrid);

  RectTransform* thumbsRt = coreui::FullBox(panel->gameObject(), "Thumbs");
  // The left inset of 124 clears the tabs, which end at 6 + 112 = 118. What is left, 352 - 124 -
  // 14 = 214, is exactly two cells of 104 and the gap of 6, so a change to one of these numbers
  // needs the others changed too.
  thumbsRt->Stretch(124, 14, 14, 14);
  VirtualGrid* thumbGrid = MakeGrid(thumbsRt, Axis::Vertical, {104, 122}, {6, 8}, 2, {0, 0, 4, 4});
  auto* thumbs = thumbsRt->gameObject()->AddComponent<ItemThumbController>();
  // Has to come before Attach, which copies the flag into the function that makes the cells; set
  // later, it would not reach them.
  thumbs->isDressThumbs = true;
  thumbs->Attach(thumbGrid);
  tabs->itemThumbController = thumbs;
  return {canvas, panel, tabs};
}

// The make-up bar: a row of tabs over a two-row grid that scrolls sideways, at the bottom.
Bar BuildMakeUpBar(GameObject* ui) {
  GameObject* root = GameObject::Create("MakeUpBar", ui);
  Canvas* canvas = coreui::MakeCanvas(root, 10);
  RectTransform* panel = coreui::Box(root, "Panel", {0, 0}, {1, 0}, {0.5f, 0}, {0, kMakeUpHiddenY}, {0, 400});
  coreui::AddPicture(coreui::FullBox(panel->gameObject(), "bg"), "Panels/bar_makeup")->preserveAspect = false;

  // Room above the cells for the ticks, which sit on the tabs' top edge.
  RectTransform* tabsRt = coreui::Box(panel->gameObject(), "Tabs", {0, 1}, {1, 1}, {0.5f, 1}, {0, -2}, {-24, 134});
  VirtualGrid* tabGrid = MakeGrid(tabsRt, Axis::Horizontal, {140, 124}, {6, 0}, 1, {4, 4, 10, 0});
  auto* tabs = tabsRt->gameObject()->AddComponent<RyFashionCategoriesController>();
  tabs->IsDressUpCategoriesController = false;
  tabs->Attach(tabGrid);

  RectTransform* thumbsRt = coreui::FullBox(panel->gameObject(), "Thumbs");
  // Leaves 400 - 10 - 140 = 250 in height, exactly two rows of 122 with the gap of 6. The 140 also
  // clears the tabs, which reach 2 + 134 = 136 down from the top.
  thumbsRt->Stretch(14, 10, 14, 140);
  VirtualGrid* thumbGrid = MakeGrid(thumbsRt, Axis::Horizontal, {104, 122}, {10, 6}, 2, {4, 4, 0, 0});
  auto* thumbs = thumbsRt->gameObject()->AddComponent<ItemThumbController>();
  thumbs->isDressThumbs = false;
  thumbs->Attach(thumbGrid);
  tabs->itemThumbController = thumbs;
  // Off until MakeUp() switches it on, as the scene opens in dressing.
  canvas->SetEnabled(false);
  return {canvas, panel, tabs};
}

// y counts downwards from the top of the canvas, hence the minus sign: 600 puts the button's
// centre 600 units below the top edge.
GameObject* HarnessButton(GameObject* parent, const char* name, const char* picture, float y) {
  RectTransform* rt = coreui::Box(parent, name, {0, 1}, {0, 1}, {0.5f, 0.5f}, {68, -y}, {112, 112});
  coreui::AddPictureButton(rt, picture);
  return rt->gameObject();
}

void BuildHarness(GameObject* ui, const Bar& dress, const Bar& makeUp) {
  GameObject* root = GameObject::Create("Harness", ui);
  coreui::MakeCanvas(root, 20);
  auto* harness = root->AddComponent<GameHarness>();
  harness->panelDressUp = dress.panel;
  harness->panelDressUpParentCanvas = dress.canvas;
  harness->panelMakeUp = makeUp.panel;
  harness->panelMakeUpParentCanvas = makeUp.canvas;
  // The click handlers hold a Ref and test it, so a click that comes after the harness is gone
  // does nothing. The Button they attach to is expected on each object that HarnessButton returns.
  Ref<GameHarness> self(harness);
  auto bind = [self](GameObject* go, void (GameHarness::*fn)()) {
    go->GetComponent<Button>()->onClick.AddListener([self, fn] {
      if (self) (self.get()->*fn)();
    });
  };
  harness->btnMakeUp = HarnessButton(root, "btnMakeUp", "Buttons/btn_makeup", 600);
  // Shares its place with btnMakeUp. Only one of the two is active at a time, so MakeUp() and
  // Dress() must always switch both.
  harness->btnDress = HarnessButton(root, "btnDress", "Buttons/btn_dress", 600);
  harness->btnPreview = HarnessButton(root, "btnPreview", "Buttons/btn_preview", 730);
  harness->btnCheck = HarnessButton(root, "btnCheck", "Buttons/btn_round_gold", 860);
  RectTransform* tick = coreui::CenterBox(harness->btnCheck.get(), "icon", {0, 4}, {72, 72});
  coreui::AddPicture(tick, "Icons/tick");
  bind(harness->btnMakeUp.get(), &GameHarness::MakeUp);
  bind(harness->btnDress.get(), &GameHarness::Dress);
  bind(harness->btnPreview.get(), &GameHarness::Preview);
  bind(harness->btnCheck.get(), &GameHarness::Check);
  harness->btnDress->SetActive(false);
}

void BuildGameScene(Scene&) {
  GameObject* world = GameObject::Create("GameWorld");
  GameObject* camObj = GameObject::Create("Main Camera", world);
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<render::Camera>();
  cam->orthographicSize = GameCameraController::kDressSize;
  cam->backgroundColor = Color::Rgba8(244, 239, 233);
  // A provisional view: the model's role is not known yet, so the bride's is used until OpenTask
  // calls SetStartCamera with the built model.
  camObj->transform().SetLocalPosition(GameCameraController::StartPosFor(ModelType::Bride));
  camObj->transform().SetLocalZ(GameCameraController::kCameraZ);
  auto* camera = camObj->AddComponent<GameCameraController>();
  camera->mainCamera = cam;
  // The backgrounds are drawn to fill every view the camera takes, centred near the model.
  GameObject* bg = BgTopicController::Build(world);
  bg->transform().SetLocalPosition({0.5f, 0.33f});
  GameObject* model = RyFashionModelController::Build(world, "Model");
  ConfettiController::Build(world);
  EndGameController::Build(world);

  GameObject* ui = GameObject::Create("GameUI");
  RectOf(ui)->Stretch();
  Bar dress = BuildDressBar(ui);
  Bar makeUp = BuildMakeUpBar(ui);
  BuildHarness(ui, dress, makeUp);
  battle::BuildBattleScreen(ui, world);

  GameObject* matchObj = GameObject::Create("TopicController");
  matchObj->AddComponent<EventDispatcher>();
  auto* match = matchObj->AddComponent<TopicController>();
  match->modelController = model->GetComponent<RyFashionModelController>();
  match->dressCategoriesController = dress.tabs;
  match->makeUpCategoriesController = makeUp.tabs;
}

// Gives the first task with this id, or null. The pointer leads into the content's own task list
// and the match keeps it as currentTask, so that list must not be rebuilt or resized while the
// task is being played.
RyTask* FindTask(const std::string& id) {
  LoadingController* content = LoadingController::instances.get();
  if (!content) return nullptr;
  for (RyTask& t : content->gameData.values.tasks)
    if (t.id == id) return &t;
  return nullptr;
}

}  // namespace

void RegisterDressupScenes() { SceneManager::RegisterScene("Game", BuildGameScene); }

// ---- the harness -----------------------------------------------------------------------
void GameHarness::Awake() {
  // The first harness keeps the place while it lives; another one made meanwhile does not take it
  // over.
  if (!instance || instance.get() == this) instance = this;
}

// Static and given a Ref, because the harness can be destroyed while the coroutine is suspended
// and a plain this would then dangle.
Task<bool> GameHarness::OpenTask(Ref<GameHarness> self, std::string taskId) {
  // One task per scene load: the model is built once.
  if (!self || self->isOpening || self->isReady) {
    Log::Error("Harness: the Game scene has a task already; load the scene again for task " + taskId);
    co_return false;
  }
  // Stays set when opening fails further down, so a second try also needs a fresh load of the
  // scene.
  self->isOpening = true;
  // The bars listen from the frame after their start.
  co_await NextFrame();
  co_await NextFrame();
  // Looked up after the two frames, not before, so that no raw pointer is carried across those
  // waits.
  TopicController* match = TopicController::instances.get();
  LoadingController* content = LoadingController::instances.get();
  RyTask* task = FindTask(taskId);
  if (!self || !match || !content) {
    Log::Error("Harness: the Game scene or the content is not there");
    co_return false;
  }
  if (!task) {
    Log::Error("Harness: there is no task " + taskId);
    co_return false;
  }
  // Refs, since several waits follow. Each turns empty when its object is destroyed, which is what
  // the checks after the waits rely on.
  Ref<RyFashionModelController> modelRef = match->modelController;
  Ref<RyFashionCategoriesController> dressBar = match->dressCategoriesController;
  Ref<RyFashionCategoriesController> makeUpBar = match->makeUpCategoriesController;
  Ref<TopicController> matchRef(match);
  if (!modelRef || !dressBar || !makeUpBar) co_return false;
  RyFashionModelController* model = modelRef.get();

  // Configs as the match sets them.
  Configs::RequireTopic = static_cast<int>(json::ParseInt(task->require_topic).value_or(0));
  Configs::ModelId = task->main_model.model_id;
  Configs::IsUse1x = false;
  Configs::GameState = GameState::Dress;
  match->currentTask = task;
  // The match keeps the topic as text, which also names the topic file below: "7" leads to
  // topic_7.json. Configs::RequireTopic holds it as a number, 0 when the text does not parse.
  match->require_topic = task->require_topic;

  std::string topicFile = std::string(DynamicLoading::kContentFolder) + "topic_" + task->require_topic + ".json";
  // Stays empty when either the load or the parse throws, so both failures log their reason and
  // end at the one check after the block.
  std::optional<RyTopic> topic;
  try {
    auto load = DynamicLoading::LoadJsonAsync(topicFile);
    std::string text = co_await std::move(load);
    topic = json::FromText<RyTopic>(text, topicFile);
  } catch (const std::exception& e) {
    Log::Error(std::string("Harness: ") + e.what());
  }
  if (!topic) {
    Log::Error("Harness: task " + taskId + " has no readable topic file " + topicFile);
    co_return false;
  }
  if (!self || !matchRef || !dressBar || !makeUpBar || !modelRef) co_return false;
  match->currentTopic = std::move(*topic);
  dressBar->InitData();
  makeUpBar->InitData();

  // A model id without a record gives null here and is not refused on the spot; whether the build
  // came through is judged afterwards by isInitPlayer1.
  auto it = content->listFashionModels.find(task->main_model.model_id);
  RyFashionModel* record = it == content->listFashionModels.end() ? nullptr : it->second;
  // Pointers into the task's own item list, in file order. They stay good only as long as the task
  // does.
  std::vector<RyFashionItem*> items;
  for (RyFashionItem& item : task->main_model.items) items.push_back(&item);
  std::vector<std::string> types = task->filter_types;
  // The callback finishes the model's types and raises isInitPlayer1. It owns copies of the Refs
  // and of the type list, so it does not depend on this coroutine's locals.
  auto build = model->InitFashionModel(record, std::move(items), false,
                                       [matchRef, modelRef, types] {
                                         if (!matchRef || !modelRef) return;
                                         modelRef->InintFashionType(types, ModelState::Normal);
                                         matchRef->isInitPlayer1 = true;
                                       },
                                       ModelState::Normal);
  co_await std::move(build);
  // Asked again after the waits that follow; if one of the five objects has gone, the task counts
  // as not opened.
  auto alive = [&] { return self && modelRef && matchRef && dressBar && makeUpBar; };
  if (!alive() || !matchRef->isInitPlayer1) co_return false;
  modelRef->SetModelPositon();
  dressBar->InitDressUpLable();
  co_await NextFrame();
  if (!alive()) co_return false;
  makeUpBar->InitMakeUpLable();
  // Now that the model's role is known, its own view replaces the bride's. This must come before
  // the first zoom, which reads the positions stored here.
  if (GameCameraController* camera = GameCameraController::instance.get()) camera->SetStartCamera(*modelRef);
  co_await dressBar->SelectFirtLabel(true);
  co_await NextFrame();
  if (!alive()) co_return false;
  co_await makeUpBar->SelectFirtLabel(false);
  co_await NextFrame();
  // The background is optional: without its controller the task still opens.
  if (BgTopicController* bg = BgTopicController::instances.get()) co_await bg->InitBg(task->background);
  co_await NextFrame();
  if (!alive()) co_return false;
  modelRef->ShowFadeModel();
  if (RectTransform* p = self->panelDressUp.get()) dressup::AnchorX(p, kDressShownX, 0.3f).SetEase(Ease::Linear);
  // Set as the dress bar starts its 0.3 s slide, not at its end, so the buttons already answer
  // while the bar is moving.
  self->isReady = true;
  Log::Info("Harness: task " + taskId + " ready");
  co_return true;
}

// Does nothing before the task is ready or when make-up is already on. The state and the buttons
// change at the tap, while camera and bars are still moving.
void GameHarness::MakeUp() {
  TopicController* match = TopicController::instances.get();
  if (!isReady || !match || !match->modelController || Configs::GameState == GameState::MakeUp) return;
  if (GameCameraController* camera = GameCameraController::instance.get()) camera->ZoomToTaget(*match->modelController);
  // Switched on before the slide, or the panel would move unseen.
  if (Canvas* c = panelMakeUpParentCanvas.get()) c->SetEnabled(true);
  // The dress canvas goes off only when the make-up panel has arrived. Both slides take 0.35 s, so
  // the dress panel is out of sight by then. The lambda holds a Ref to the canvas because the
  // scene may close during the slide.
  Ref<Canvas> dressCanvas = panelDressUpParentCanvas;
  if (RectTransform* p = panelDressUp.get()) dressup::AnchorX(p, kDressHiddenX, kSlideSeconds).SetEase(Ease::Linear);
  if (RectTransform* p = panelMakeUp.get())
    dressup::AnchorY(p, kMakeUpShownY, kSlideSeconds).SetEase(Ease::Linear).OnComplete([dressCanvas] {
      if (dressCanvas) dressCanvas->SetEnabled(false);
    });
  Configs::GameState = GameState::MakeUp;
  btnMakeUp->SetActive(false);
  btnDress->SetActive(true);
  btnPreview->SetActive(false);
}

// The way back from MakeUp(), accepted only in the make-up state: the dress canvas comes on first,
// the make-up canvas goes off when its panel is down.
void GameHarness::Dress() {
  TopicController* match = TopicController::instances.get();
  if (!isReady || !match || Configs::GameState != GameState::MakeUp) return;
  if (GameCameraController* camera = GameCameraController::instance.get()) camera->BackToNomal();
  if (Canvas* c = panelDressUpParentCanvas.get()) c->SetEnabled(true);
  Ref<Canvas> makeUpCanvas = panelMakeUpParentCanvas;
  if (RectTransform* p = panelDressUp.get()) dressup::AnchorX(p, kDressShownX, kSlideSeconds).SetEase(Ease::Linear);
  if (RectTransform* p = panelMakeUp.get())
    dressup::AnchorY(p, kMakeUpHiddenY, kSlideSeconds).SetEase(Ease::Linear).OnComplete([makeUpCanvas] {
      if (makeUpCanvas) makeUpCanvas->SetEnabled(false);
    });
  Configs::GameState = GameState::Dress;
  btnMakeUp->SetActive(true);
  btnDress->SetActive(false);
  btnPreview->SetActive(true);
}

// A toggle that works only in the dress state. It leaves Configs::GameState alone; isPreview alone
// tells the two views apart.
void GameHarness::Preview() {
  if (!isReady || Configs::GameState != GameState::Dress) return;
  GameCameraController* camera = GameCameraController::instance.get();
  isPreview = !isPreview;
  if (isPreview) {
    if (camera) camera->ShowPreview();
    Ref<Canvas> dressCanvas = panelDressUpParentCanvas;
    if (RectTransform* p = panelDressUp.get())
      dressup::AnchorX(p, kDressHiddenX, 0.3f).SetEase(Ease::Linear).OnComplete([dressCanvas] {
        if (dressCanvas) dressCanvas->SetEnabled(false);
      });
  } else {
    if (camera) camera->HidePreview();
    if (Canvas* c = panelDressUpParentCanvas.get()) c->SetEnabled(true);
    if (RectTransform* p = panelDressUp.get()) dressup::AnchorX(p, kDressShownX, 0.3f).SetEase(Ease::Linear);
  }
  // Hidden during the preview, so the player has to leave it before going to make-up.
  btnMakeUp->SetActive(!isPreview);
}

void GameHarness::Check() {
  TopicController* match = TopicController::instances.get();
  if (!match || !match->modelController) return;
  match->modelController->IsReadyForSubmit(
      [](SubmitSTT result) { Log::Info(std::string("Submit test: ") + SubmitSTTName(result)); });
}

// ---- script commands -------------------------------------------------------------------
namespace dressup {

// Takes the arguments by value: the coroutine goes on after the caller's expression has ended, and
// a reference could dangle after the first wait.
Task<std::string> OpenGameCommand(std::vector<std::string> args) {
  if (args.size() != 1) co_return "open-game takes TASK_ID";
  std::string id = args[0];
  // A player starts a match once the map's clouds have parted; the harness waits for them too
  // (at most 10 s), or "Game" would open under clouds that nothing parts any more.
  for (int frame = 0; frame < 600; ++frame) {
    // Looked up again each frame, as the controller may go during the wait. No controller or no
    // cloud object counts as parted. After 600 frames, 10 s at 60 frames a second, the loop simply
    // ends and the scene is loaded anyway.
    LoadingController* lc = LoadingController::instances.get();
    if (!lc || !lc->whiteCloudObject || !lc->whiteCloudObject->activeSelf()) break;
    co_await NextFrame();
  }
  try {
    auto load = Configs::LoadScene("Game");
    co_await std::move(load);
  } catch (const std::exception& e) {
    co_return std::string("open-game: the Game scene does not open: ") + e.what();
  }
  // Read only after the load, so that it is the harness of the scene just opened.
  Ref<GameHarness> harness = GameHarness::instance;
  if (!harness) co_return "open-game: the Game scene has no harness";
  bool ok = co_await GameHarness::OpenTask(harness, id);
  if (!ok) co_return "open-game: task " + id + " could not be opened (see the log)";
  co_return std::string();
}

std::string ExpectWornCommand(const std::vector<std::string>& args) {
  if (args.size() < 2 || args.size() > 3) return "expect-worn takes TYPE ITEM|none [SCORE]";
  const std::string& type = args[0];
  const std::string& want = args[1];
  std::optional<double> score;
  if (args.size() == 3) {
    score = json::ParseDouble(args[2]);
    // NaN has to be refused here: the comparison at the end would be false for it, and any score
    // would pass.
    if (!score || !std::isfinite(*score)) return "expect-worn: the score \"" + args[2] + "\" is not a number";
    if (want == "none") return "expect-worn: an empty slot has no score";
  }
  TopicController* match = TopicController::instances.get();
  RyFashionModelController* model = match ? match->modelController.get() : nullptr;
  if (!model) return "expect-worn: no model is being dressed";
  RyFashionType* slot = model->FirstSlotOfType(type);
  if (!slot) return "expect-worn: the model has no slot of type " + type;
  RyFashionItem* worn = slot->currentItem;
  // A default item does not count as chosen. With default "12" worn, both "none" and "12" pass;
  // with "15" worn, only "15" does.
  bool chosen = worn && worn != slot->defaultItem;
  std::string wears = worn ? worn->id + (chosen ? "" : " (its default)") : "nothing";
  if (want == "none") {
    if (chosen) return "expect-worn: type " + type + " wears " + worn->id + ", expected none";
    return {};
  }
  if (!worn || worn->id != want) return "expect-worn: type " + type + " wears " + wears + ", expected " + want;
  // The score may differ by 0.01: for an item scoring 3.5, an expected 3.505 passes and 3.52
  // fails.
  if (score && std::fabs(worn->score - *score) > 0.01)
    return "expect-worn: item " + want + " scores " + std::to_string(worn->score) + ", expected " + args[2];
  return {};
}

}  // namespace dressup
