/*
 * Builds the voting scene in code and registers the builder under the scene's name.
 * BuildVotingScene puts VoteController and VoteUIAssistant on one inactive holder; the other
 * builders then create the world, screen, finish panel, tutorial and coin layer as inactive roots
 * and store what they make in those two components. The currency header follows, its back button
 * bound to the assistant. The roots are switched on next and the holder last, so components wake
 * with their fields filled. From then on, taps go from the bound buttons to the controller, the
 * assistant or the tutorial.
 */
#include "live/VotingScene.h"

#include <string>
#include <vector>

#include "core/CoreUi.h"
#include "core/CurrencyVFXController.h"
#include "core/HeaderUIManager.h"
#include "core/ZsButton.h"
#include "dressup/BgTopicController.h"
#include "dressup/DressupCommon.h"
#include "dressup/RyFashionModelController.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "live/LiveUi.h"
#include "live/VoteController.h"
#include "live/VoteUi.h"

using namespace engine;
using namespace engine::ui;
using kit::Box;
using kit::CenterBox;

namespace {

constexpr const char* kTable = "Voting";
const Color kVotePink = Color::Rgba8(248, 112, 176);

// The camera frames the model standing above the road, under the name.
constexpr Vec2 kCameraPosition{0.03f, -0.95f};
// Half the view's height in world units, so the camera sees 13.2 units from top to bottom.
// BuildWorld also uses it to turn a design row into a world height.
constexpr float kCameraSize = 6.6f;
// Design-frame rows (from the centre, y up).
constexpr float kNameY = 462, kResultY = 120, kButtonsY = -250, kRoadY = -540;
// Serves both as the step between points and as the length of the line joining them, so the two
// stay matched. With dots 56 wide, 14 units of line show between neighbours.
constexpr float kPointSpacing = 70;

// The model's appearing sparkles and the hearts rising behind the likes result.
constexpr render::ParticleSettings kAppearSparkles{
    .rate = 70, .lifetime = 1.1f, .speedMin = 1.2f, .speedMax = 3.2f, .sizeStart = 0.35f, .sizeEnd = 0.05f,
    .colorStart = Color::Rgba8(255, 220, 240), .colorEnd = Color::Rgba8(255, 150, 200, 0), .spreadDegrees = 180,
    .loop = false, .duration = 0.4f, .playOnAwake = false};
// At 16 hearts a second living 1.6 seconds, about 26 are in the air once the stream is steady.
// Each climbs between 1.3 and 2.9 units before it fades out.
constexpr render::ParticleSettings kHeartStream{
    .rate = 16, .lifetime = 1.6f, .speedMin = 0.8f, .speedMax = 1.8f, .sizeStart = 0.45f, .sizeEnd = 0.2f,
    .colorStart = Color::White(), .colorEnd = Color::Rgba8(255, 255, 255, 0), .directionDegrees = 90,
    .spreadDegrees = 70, .playOnAwake = false};

// The emitter is returned without waiting for its picture, so the sprite may still be unset when
// the caller goes on.
render::ParticleEmitter* Emitter(GameObject* parent, const std::string& name, Vec2 at, const std::string& sprite,
                                 const render::ParticleSettings& settings) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(at);
  auto* fx = go->AddComponent<render::ParticleEmitter>();
  fx->Apply(settings);
  // The load can finish after the scene has been left, so the callback holds a Ref and checks it
  // instead of keeping the raw pointer.
  Ref<render::ParticleEmitter> ref(fx);
  kit::LoadSpriteInto(ref, std::string(look::kSprites) + sprite + ".png", [ref](render::SpritePtr s) {
    if (ref) ref->sprite = std::move(s);
  });
  return fx;
}

// The world: camera, background, the first look's model and the effects around it.
void BuildWorld(VoteController* ctl) {
  // VoteUIAssistant must already be on the controller's object, because the last line here fetches
  // it there and writes to it without a null check.
  GameObject* world = GameObject::Create("VotingWorld");
  // Switched off before anything is added, so the camera, model and emitters do not wake half
  // configured.
  world->SetActive(false);
  GameObject* camObj = GameObject::Create("Main Camera", world);
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<render::Camera>();
  cam->orthographicSize = kCameraSize;
  cam->backgroundColor = Color::Rgba8(244, 239, 233);
  camObj->transform().SetLocalPosition(kCameraPosition);
  camObj->transform().SetLocalZ(-10);
  GameObject* bg = BgTopicController::Build(world);
  // The background is placed relative to the camera, so moving kCameraPosition carries it along;
  // the model keeps its own fixed position from VoteController.
  bg->transform().SetLocalPosition({kCameraPosition.x, kCameraPosition.y + 0.6f});
  bg->transform().SetLocalScale({1.1f, 1.1f});
  GameObject* models = GameObject::Create("Models", world);
  GameObject* model = RyFashionModelController::Build(models, "Model");
  model->transform().SetLocalPosition(VoteController::kModelPosition);

  // One play emits for 0.4 seconds at 70 a second, about 28 sparkles, and then ends by itself
  // because loop is off. With playOnAwake off as well, waking the world does not set it off.
  render::ParticleEmitter* appear = Emitter(world, "vfxModelAppear", {kCameraPosition.x, 0.2f}, "Particles/sparkle_pink", kAppearSparkles);
  appear->sortingOrder = 900;

  // Hearts rise behind the likes result (under the UI, over the model).
  float resultWorldY = kCameraPosition.y + kResultY * (2 * kCameraSize / 1334.f);
  // A design row times 13.2 / 1334 gives world units: row 120 lies about 1.19 above the camera's
  // centre, at -0.95 + 1.19 = 0.24. The hearts start 0.7 below that, near -0.46, and rise past the
  // result. Changing the camera size or the result's row moves them too.
  render::ParticleEmitter* hearts =
      Emitter(world, "vfxHeartStream", {kCameraPosition.x, resultWorldY - 0.7f}, "Icons/heart_pink", kHeartStream);
  hearts->sortingOrder = 500;

  ctl->mainBg = bg->GetComponent<BgTopicController>();
  ctl->playerFashionModelController = model->GetComponent<RyFashionModelController>();
  // The parent is handed over along with the model, so that further models can be placed beside
  // the first one.
  ctl->modelParent = models;
  ctl->vfxModelAppear = appear;
  ctl->gameObject()->GetComponent<VoteUIAssistant>()->vfxHeartStream = hearts;
}

// A vote button with its press animation.
GameObject* VoteButton(GameObject* pack, const std::string& name, const std::string& picture, float x,
                       const std::string& label, Color labelColor) {
  RectTransform* rt = CenterBox(pack, name, {x, 0}, {150, 150});
  Button* button = look::PictureButton(rt, picture);
  // The button's own state transition is off, which leaves the press look to JumpOut alone.
  button->transition = Transition::None;
  rt->gameObject()->AddComponent<JumpOut>();
  rt->gameObject()->AddComponent<ZsButton>();
  look::Label(CenterBox(rt->gameObject(), "label", {0, -98}, {220, 44}), kTable, label, 30, labelColor);
  return rt->gameObject();
}

// Builds one stop of the road with the reward at its placeholder "+0". Index 0 lands at x = -315
// and index 9 at 315, so the row is centred for ten points; another number of points needs another
// offset than 4.5. The last point gets no line, so its roadLine stays null and isEnd tells it
// apart.
RoadPointElement* RoadPoint(GameObject* road, int i, bool last) {
  float x = (static_cast<float>(i) - 4.5f) * kPointSpacing;
  RectTransform* rt = CenterBox(road, "roadPoint_" + std::to_string(i), {x, 0}, {56, 56});
  GameObject* go = rt->gameObject();
  auto* point = go->AddComponent<RoadPointElement>();
  if (!last) {
    // From this point's centre to the next one's, under both dots.
    RectTransform* base = Box(go, "roadBase", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {kPointSpacing, 16});
    look::Picture(base, "Voting/road_line")->preserveAspect = false;
    RectTransform* line = Box(go, "roadLine", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {kPointSpacing, 16});
    look::Picture(line, "Voting/road_line_done")->preserveAspect = false;
    // The done line has its pivot on its left edge and starts at zero width, so scaling x up to 1
    // makes it grow from this point towards the next, over the plain line.
    line->gameObject()->transform().SetLocalScale({0, 1});
    point->roadLine = line;
  }
  look::Picture(CenterBox(go, "dot", {0, 0}, {56, 56}), "Voting/road_point");
  Image* tick = look::Picture(CenterBox(go, "tick", {0, 0}, {56, 56}), "Voting/road_point_done");
  // Filling vertically from the bottom makes the tick rise over the dot as fillAmount goes from 0
  // to 1.
  tick->type = ImageType::Filled;
  tick->fillMethod = FillMethod::Vertical;
  tick->fillOrigin = static_cast<int>(FillOrigin::Bottom);
  tick->fillAmount = 0;
  point->tick = tick;
  point->icnCash = look::Picture(CenterBox(go, "icnCash", {0, -52}, {40, 40}), "Icons/cash")->gameObject();
  point->icnGem = look::Picture(CenterBox(go, "icnGem", {0, -52}, {40, 40}), "Icons/gem")->gameObject();
  Text* value = kit::AddText(CenterBox(go, "txtValueReward", {0, 54}, {120, 40}), "+0", 28, look::kInk, true);
  point->txtValueReward = value;
  point->isEnd = last;
  return point;
}

// The voting screen: the voter's name, the likes result, the vote buttons and the road.
void BuildScreen(VoteController* ctl, VoteUIAssistant* ui) {
  GameObject* root = GameObject::Create("VotingUI");
  // The labels below are created under an inactive root, so they do not wake until the whole
  // screen stands.
  root->SetActive(false);
  kit::MakeCanvas(root, 10);

  RectTransform* nameBox = CenterBox(root, "nameBox", {0, kNameY}, {340, 76});
  look::Picture(nameBox, "Panels/name_box")->preserveAspect = false;
  Text* name = kit::AddText(CenterBox(nameBox->gameObject(), "txtUsername", {0, 2}, {300, 60}), "", 34, Color::White(), true);
  ctl->txtUsername = name;

  RectTransform* result = CenterBox(root, "resultPack", {0, kResultY}, {420, 100});
  look::Picture(result, "Panels/result_pill")->preserveAspect = false;
  GameObject* resultGo = result->gameObject();
  // The text is the pack's first child.
  kit::AddText(CenterBox(resultGo, "txtResult", {10, 0}, {380, 80}), VoteController::LikesText(0), 40, look::kInk, true);
  look::Picture(CenterBox(resultGo, "heart", {-200, 6}, {86, 86}), "Icons/heart_pink");
  // The pack starts hidden and is on screen only while ShowResult holds it there.
  resultGo->SetActive(false);
  ui->resultPack = resultGo;

  RectTransform* pack = CenterBox(root, "btnPack", {0, kButtonsY}, {700, 200});
  // Like must be created before dislike, since VoteUIAssistant finds them as children 0 and 1 of
  // the pack. The child order is not the screen order: like stands on the right at 262, dislike on
  // the left at -262.
  GameObject* like = VoteButton(pack->gameObject(), "btnLike", "Buttons/btn_like", 262, "txt_like", Color::Rgba8(40, 140, 90));
  GameObject* dislike = VoteButton(pack->gameObject(), "btnDislike", "Buttons/btn_dislike", -262, "txt_dislike",
                                   Color::Rgba8(110, 110, 120));
  kit::Bind(like->GetComponent<Button>(), ctl, &VoteController::LikeClick);
  kit::Bind(dislike->GetComponent<Button>(), ctl, &VoteController::DisLikeClick);
  ui->btnPack = pack->gameObject();

  RectTransform* roadPanel = CenterBox(root, "roadPanel", {0, kRoadY}, {740, 200});
  look::Picture(roadPanel, "Panels/panel_wide")->preserveAspect = false;
  RectTransform* road = CenterBox(roadPanel->gameObject(), "road", {0, -6}, {700, 60});
  std::vector<Ref<RoadPointElement>> points;
  for (int i = 0; i < VoteController::kRoadPoints; ++i)
    points.emplace_back(RoadPoint(road->gameObject(), i, i == VoteController::kRoadPoints - 1));
  // The vector's order is the road's order, so index i is the i-th point from the left.
  ctl->roadPointElements = points;
}

// The finish panel, under the header so that its back button stays in reach.
void BuildFinishPanel(VoteUIAssistant* ui) {
  GameObject* root = GameObject::Create("VotingFinish");
  root->SetActive(false);
  kit::MakeCanvas(root, 90);
  RectTransform* panelRect = kit::FullBox(root, "pnFinish");
  // Fully transparent at first, yet it still takes raycasts, so while the panel is active taps do
  // not reach the voting screen beneath. The image has to sit on pnFinish itself, with the box as
  // its child 0, because VoteUIAssistant expects that shape.
  Image* dim = kit::AddImage(panelRect, Color::Rgba8(40, 10, 30, 0));
  dim->raycastTarget = true;
  GameObject* panel = panelRect->gameObject();
  RectTransform* box = CenterBox(panel, "box", {0, 40}, {600, 520});
  look::Picture(box, "Panels/panel_medium")->preserveAspect = false;
  GameObject* b = box->gameObject();
  look::Picture(CenterBox(b, "hearts", {0, 110}, {150, 150}), "Icons/heart_pink");
  look::Label(CenterBox(b, "txtFinish", {0, -30}, {500, 120}), kTable, "txt_vote_finish", 34, look::kInk)->wrap = true;
  RectTransform* ok = CenterBox(b, "btnHideFinishPanel", {0, -170}, {240, 96});
  // The OK text comes from the shared "Common" table, not from the scene's own one.
  Button* okButton = look::LabelButton(ok, "Buttons/btn_green", "Common", "txt_ok", 34);
  look::AddCallToActionPulse(ok->gameObject());
  kit::Bind(okButton, ui, &VoteUIAssistant::HideFinishPanel);
  // The closed state is a box at scale 0 inside an inactive panel, which is where the opening
  // animation begins.
  box->gameObject()->transform().SetLocalScale({0, 0});
  panel->SetActive(false);
  ui->pnFinish = panel;
}

// Lays the tutorial out in its starting state: mask transparent, bubble at scale 0, text, button
// and guide inactive. Its canvas order of 110 puts it above the finish panel at 90 and below the
// flying coins at 120.
void BuildTutorial(VoteController* ctl) {
  GameObject* root = GameObject::Create("VoteTutorial");
  root->SetActive(false);
  kit::MakeCanvas(root, 110);
  auto* tut = root->AddComponent<VoteTutorial>();
  RectTransform* maskRect = kit::FullBox(root, "mask");
  Image* dim = kit::AddImage(maskRect, Color::Rgba8(40, 10, 30, 170));
  dim->raycastTarget = true;
  // The group's alpha multiplies the dim's own 170 / 255, so fading the group to 1 darkens the
  // screen by about two thirds, not completely.
  maskRect->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
  maskRect->gameObject()->SetActive(false);

  // The guide slides in from the left; her speech bubble and button follow her.
  RectTransform* guide = CenterBox(root, "assistant", {-600, -230}, {300, 520});
  Image* figure = kit::AddImage(guide);
  figure->preserveAspect = true;
  kit::SetSpriteFrom(figure, "Assets/Resources_moved/Loading/Model/model_global.png");
  GameObject* g = guide->gameObject();
  // The bubble has to be made before the button: VoteTutorial takes child 0 of the guide as the
  // bubble and child 1 as the button.
  RectTransform* bubble = CenterBox(g, "bubble", {330, 330}, {440, 240});
  look::Picture(bubble, "Panels/speech_bubble")->preserveAspect = false;
  Text* line = kit::AddText(CenterBox(bubble->gameObject(), "txtDialogua", {0, 14}, {390, 190}), "", 28, look::kInk, true, true);
  line->gameObject()->SetActive(false);
  bubble->gameObject()->transform().SetLocalScale({0, 0});
  bubble->gameObject()->SetActive(false);
  RectTransform* button = CenterBox(g, "btnFinishTutorial", {330, 120}, {260, 100});
  Button* gotIt = look::LabelButton(button, "Buttons/btn_pink", kTable, "txt_got_it", 34);
  kit::Bind(gotIt, tut, &VoteTutorial::FinishTutorial);
  button->gameObject()->SetActive(false);
  guide->gameObject()->SetActive(false);

  tut->mask = maskRect->gameObject();
  tut->assistant = g;
  tut->txtDialogua = line;
  ctl->voteTutorial = tut;
}

// The coins that fly from the road into the header, over it.
void BuildFlyLayer(VoteUIAssistant* ui) {
  GameObject* root = GameObject::Create("VotingFly");
  root->SetActive(false);
  kit::MakeCanvas(root, 120);
  // Makes one flying coin, hidden until a reward is sent. The glow is created first so that it
  // draws behind the icon, and UiWorldFollower sits on the parent so both move together.
  auto make = [root](const std::string& name, const std::string& icon, const std::string& glow) {
    RectTransform* rt = CenterBox(root, name, {0, 0}, {96, 96});
    look::Picture(CenterBox(rt->gameObject(), "glow", {0, 0}, {170, 170}), "Particles/" + glow);
    look::Picture(CenterBox(rt->gameObject(), "icon", {0, 0}, {80, 80}), "Icons/" + icon);
    rt->gameObject()->AddComponent<UiWorldFollower>();
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
  };
  ui->vfxCashFly = make("vfxCashFly", "cash", "glow_gold");
  ui->vfxGemFly = make("vfxGemFly", "gem", "glow_pink");
}

void BuildVotingScene(Scene&) {
  GameObject* holder = GameObject::Create("VoteController");
  // The fields are filled before the components wake, as a scene's are.
  holder->SetActive(false);
  auto* ctl = holder->AddComponent<VoteController>();
  auto* ui = holder->AddComponent<VoteUIAssistant>();
  BuildWorld(ctl);
  BuildScreen(ctl, ui);
  BuildFinishPanel(ui);
  BuildTutorial(ctl);
  BuildFlyLayer(ui);

  GameObject* header = Scenes().Instantiate(coreui::kHeaderAddress);
  // A header that fails to load, or one without a back button, is passed over; the scene still
  // opens, only with no way back from the header.
  if (HeaderUIManager* bar = header ? header->GetComponentInChildren<HeaderUIManager>() : nullptr)
    if (GameObject* back = bar->btnBackToMap.get()) {
      back->SetActive(true);
      kit::Bind(back->GetComponent<Button>(), ui, &VoteUIAssistant::BackToHome);
    }
  // Labels read their texts and emitters their settings when they wake.
  for (const char* name : {"VotingWorld", "VotingUI", "VotingFinish", "VoteTutorial", "VotingFly"})
    if (GameObject* root = Scenes().activeScene()->FindRoot(name)) root->SetActive(true);
  // Last on purpose: when the controller and the assistant wake, the screen they drive is already
  // awake.
  holder->SetActive(true);
}

}  // namespace

namespace live {

// Only hands over the builder, so it has to run before the scene is first loaded by name.
void RegisterVotingScene() { SceneManager::RegisterScene(kVotingScene, BuildVotingScene); }

}  // namespace live
