/*
 * Builds the map's HUD in code as a tree of engine objects and connects it to the map and the
 * header through hook functions. RegisterMapUi fills the hooks; when the buildHud hook is called,
 * BuildHud assembles the pieces under a switched-off root, hands their objects to MapUIAssistant's
 * fields and switches the root on last. Hooks and buttons that need the HUD look up the current
 * instance when they run, so they can outlast one scene's HUD. The city popups, the level page and
 * the out-of-levels panel are built hidden and wait for their own components to open them.
 */
#include "map/MapUi.h"

#include <string>
#include <vector>

#include "battle/BattleUi.h"
#include "battle/UIBattleModel.h"
#include "core/Configs.h"
#include "core/CoreUi.h"
#include "core/HeaderUIManager.h"
#include "core/ResourceSpite.h"
#include "core/SafeAreaFilter.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "core/Look.h"
#include "map/CameraController.h"
#include "map/CityContentBox.h"
#include "map/CityPoint.h"
#include "map/FocusCityController.h"
#include "map/LevelMapController.h"
#include "map/MapHooks.h"
#include "map/MapUIAssistant.h"
#include "map/ProfileUi.h"
#include "map/UIBottomBar.h"
#include "services/UIBanerSize.h"

using namespace engine;
using namespace engine::ui;

namespace mapui {
namespace {

// A round HUD button on a picture; onTap runs while the HUD lives.
Button* HudButton(GameObject* parent, const std::string& name, Vec2 at, const std::string& picture,
                  void (MapUIAssistant::*handler)()) {
  // The anchor is the middle of the parent's top edge and the pivot is the button's centre, so a y
  // of -66 puts the 116-unit button's top edge 66 - 58 = 8 units below the column's top. The
  // callers step by 130, which leaves 14 units between neighbours.
  RectTransform* rt = kit::Box(parent, name, {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, at, {116, 116});
  Button* b = look::PictureButton(rt, picture);
  // With a null handler the button gets no listener here and the caller adds its own, as the focus
  // button does. The listener stores only the member pointer and finds the HUD at each tap, so a
  // tap after the HUD is gone does nothing.
  if (handler)
    b->onClick.AddListener([handler] {
      if (MapUIAssistant* hud = MapUIAssistant::instance.get()) (hud->*handler)();
    });
  return b;
}

// Makes a one-shot burst that waits for an explicit start: it neither loops nor plays on awake.
// Emitting count / 0.3 particles a second for 0.3 seconds gives about count in total, so 28
// becomes a rate of about 93.3. Each particle lives 0.9 seconds and fades to transparent, so the
// burst is over about 1.2 seconds after it starts. speed holds the minimum and maximum, size the
// start and the end.
render::ParticleEmitter* Effect(GameObject* parent, const std::string& name, const std::string& sprite, float count,
                                Vec2 speed, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* p = go->AddComponent<render::ParticleEmitter>();
  p->Apply({.rate = count / 0.3f, .lifetime = 0.9f, .speedMin = speed.x, .speedMax = speed.y, .sizeStart = size.x,
            .sizeEnd = size.y, .colorEnd = Color{1, 1, 1, 0}, .spreadDegrees = 180, .loop = false, .duration = 0.3f,
            .playOnAwake = false});
  p->sortingOrder = 70;
  // The picture may arrive after this function has returned, and the emitter may be destroyed
  // meanwhile; the Ref lets the task notice that. Emitter and address go in as parameters, not
  // captures, because a coroutine copies its parameters into its own frame while captures die with
  // the temporary lambda.
  Ref<render::ParticleEmitter> ref(p);
  Forget(
      [](Ref<render::ParticleEmitter> p, std::string address) -> Task<void> {
        auto load = kit::LoadSprite(address);
        render::SpritePtr s = co_await std::move(load);
        if (p) p->sprite = s;
      }(ref, sprite),
      "HUD effect picture");
  return p;
}

// One button of the bottom bar: its resting icon, its raised selected look and its label.
UIBottomBarButton* BarButton(GameObject* bar, const std::string& name, float x, const std::string& icon,
                             const std::string& selectedPicture, const std::string& table, const std::string& key) {
  // x and 78 give the button's centre from the bar's bottom left corner. The callers step x by 150
  // from 75, so the 140-unit tap areas keep 10 units between them.
  RectTransform* rt = kit::Box(bar, name, {0, 0}, {0, 0}, {0.5f, 0.5f}, {x, 78}, {140, 140});
  look::TapArea(rt, Transition::None);
  RectTransform* normal = kit::CenterBox(rt->gameObject(), "btnNormal", {0, 12}, {84, 84});
  look::Picture(normal, icon);
  RectTransform* selected = kit::CenterBox(rt->gameObject(), "btnSelected", {0, 36}, {124, 124});
  look::Picture(selected, selectedPicture);
  selected->gameObject()->SetActive(false);
  look::Label(kit::CenterBox(rt->gameObject(), "label", {0, -44}, {146, 34}), table, key, 22, look::kInk);
  auto* b = rt->gameObject()->AddComponent<UIBottomBarButton>();
  b->btnNormal = normal->gameObject();
  b->btnSelected = selected->gameObject();
  return b;
}

// Passes the tapped bar button to fn, so one handler can both select the button and act on the
// HUD. Needs a Button on b's own object, which BarButton's tap area puts there.
void OnBar(UIBottomBarButton* b, std::function<void(UIBottomBarButton*)> fn) {
  Ref<UIBottomBarButton> ref(b);
  b->GetComponent<Button>()->onClick.AddListener([ref, fn] {
    if (ref) fn(ref.get());
  });
}

GameObject* FindRootInActiveScene(const char* name) {
  Scene* scene = Scenes().activeScene();
  return scene ? scene->FindRoot(name) : nullptr;
}

}  // namespace

// ---- pieces -------------------------------------------------------------------------------------

GameObject* BuildCityContentBoxes(GameObject* parent) {
  GameObject* root = GameObject::Create("CityContentBoxController", parent);
  kit::MakeCanvas(root, kPopupOrder);
  auto* controller = root->AddComponent<CityContentBoxController>();
  for (int i = 1; i <= kPopupCount; ++i) {
    // The popup's own rect is a zero-sized point. The body has its pivot at the bottom middle and
    // stands kAboveMarker above that point, so scaling the body makes it grow upwards from its
    // foot.
    RectTransform* rt = kit::CenterBox(root, "CityContentBox_" + std::to_string(i), {0, 0}, {0, 0});
    GameObject* go = rt->gameObject();
    RectTransform* body = kit::Box(go, "tfMain", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, CityContentBox::kAboveMarker},
                                      {460, 450});
    Image* bg = look::PanelPicture(body, "City/popup");
    bg->raycastTarget = true;
    GameObject* b = body->gameObject();
    RectTransform* ribbon = kit::CenterBox(b, "ribbon", {0, 212}, {380, 96});
    look::PanelPicture(ribbon, "Ribbons/ribbon_pink_small");
    Text* level = kit::AddText(kit::CenterBox(ribbon->gameObject(), "txtLevelInfo", {0, 8}, {240, 48}), "", 32, Color::White(), true, true);
    Text* city = kit::AddText(kit::CenterBox(b, "txtCityName", {0, 138}, {400, 52}), "", 36, look::kInk, true, true);
    RectTransform* ring = kit::CenterBox(b, "iconRing", {0, 36}, {146, 146});
    look::PanelPicture(ring, "City/icon_ring");
    Image* icon = kit::AddImage(kit::CenterBox(ring->gameObject(), "imgCityIcon", {0, 0}, {112, 112}));
    icon->preserveAspect = true;
    // No sprite is set yet, so the image stays off; whoever sets the city's picture must also
    // enable it.
    icon->SetEnabled(false);
    RectTransform* stamp = kit::CenterBox(b, "passed", {112, 26}, {120, 120});
    look::Picture(stamp, "Icons/stamp_passed");
    stamp->transform().SetLocalRotation(-14);
    stamp->gameObject()->SetActive(false);
    RectTransform* note = kit::CenterBox(b, "txtNote", {0, -56}, {400, 40});
    look::Label(note, "Map", "txt_city_note", 22, Color::Rgba8(120, 96, 104), false);
    RectTransform* play = kit::CenterBox(b, "btnPlay", {0, -124}, {290, 100});
    Button* playButton = look::PictureButton(play, "Buttons/btn_green");
    look::AddCallToActionPulse(play->gameObject());
    play->gameObject()->GetComponent<Image>()->preserveAspect = false;
    Text* label = kit::AddText(kit::CenterBox(play->gameObject(), "txtPlay", {0, 4}, {260, 56}), "", 36, Color::White(), true, true);
    RectTransform* close = kit::CenterBox(b, "btnClose", {190, 166}, {72, 72});
    Button* closeButton = look::PictureButton(close, "Buttons/btn_close");
    body->transform().SetLocalScale({0, 0});

    // Switched off before the component is added, so CityContentBox wakes only once it is
    // activated, with its fields and buttons already set. Moving this below AddComponent would let
    // it wake half filled under an active parent.
    go->SetActive(false);
    auto* box = go->AddComponent<CityContentBox>();
    box->tfMain = body;
    box->txtLevelInfo = level;
    box->txtCityName = city;
    box->imgCityIcon = icon;
    box->passed = stamp->gameObject();
    box->txtNote = note->gameObject();
    box->txtPlay = label;
    box->btnPlay = play->gameObject();
    kit::Bind(playButton, box, &CityContentBox::Play);
    kit::Bind(closeButton, box, &CityContentBox::Close);
    controller->contentBoxs.push_back(box);
  }
  return root;
}

GameObject* BuildBottomBar(GameObject* parent) {
  GameObject* root = GameObject::Create("BottomBar", parent);
  kit::MakeCanvas(root, kBottomBarOrder);
  // Anchored to both ends of the bottom edge: the width of 0 is relative to the canvas and means
  // full width, while 170 is the true height.
  RectTransform* barRect = kit::Box(root, "bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 170});
  Image* bg = look::PanelPicture(barRect, "Panels/bottom_bar");
  bg->raycastTarget = true;
  GameObject* bar = barRect->gameObject();
  auto* bottom = bar->AddComponent<UIBottomBar>();
  // Clear of the banner strip (none is shown, so the bar stays on the bottom edge).
  bar->AddComponent<SafeAreaFilter>()->safeAreD = SafeAreD::Bot;

  UIBottomBarButton* missions =
      BarButton(bar, "btnDailyMission", 75, "Icons/mission", "Buttons/btn_missions", "Map", "txt_daily_missions");
  auto* missionButton = missions->gameObject()->AddComponent<MissionButton>();
  RectTransform* dot = kit::CenterBox(missions->gameObject(), "redot", {36, 44}, {34, 34});
  look::Picture(dot, "Icons/red_dot");
  dot->gameObject()->SetActive(false);
  missionButton->redot = dot->gameObject();
  OnBar(missions, [](UIBottomBarButton* b) {
    MapUIAssistant* hud = MapUIAssistant::instance.get();
    if (!hud) return;
    // Runs for each tap, even while a plane is flying; the check after it stops only the selection
    // and the missions popup.
    hud->ClickIconDmAction();
    if (Configs::planeState == PlaneState::Flying) return;
    b->ClickButton();
    hud->ShowDailyMission();
  });

  UIBottomBarButton* vote = BarButton(bar, "btnVote", 225, "Icons/vote", "Buttons/btn_vote", "Map", "txt_vote");
  OnBar(vote, [](UIBottomBarButton* b) {
    MapUIAssistant* hud = MapUIAssistant::instance.get();
    if (!hud) return;
    // Selected only when there is a scene to go to.
    if (!hud->isVoteClick && SceneManager::HasScene(MapUIAssistant::kVotingScene)) b->ClickButton();
    // Called whether or not the button was raised. It stays after the test above, which has to
    // read isVoteClick before this call can change it.
    hud->GotoVotingScene();
  });

  UIBottomBarButton* home = BarButton(bar, "btnHome", 375, "Icons/home", "Buttons/btn_home", "Map", "txt_map");
  OnBar(home, [](UIBottomBarButton* b) {
    b->ClickButton();
    if (MapUIAssistant* hud = MapUIAssistant::instance.get(); hud && hud->isShowLevelPage) hud->CloseLevelPage();
  });

  UIBottomBarButton* profile = BarButton(bar, "btnProfile", 525, "Icons/profile", "Buttons/btn_profile", "Common", "txt_profile");
  OnBar(profile, [](UIBottomBarButton* b) {
    MapUIAssistant* hud = MapUIAssistant::instance.get();
    if (!hud) return;
    if (MapHooks::openUserProfile) b->ClickButton();
    hud->ShowUserProfile();
  });

  // The more-games button: child 2 its label, child 3 its tooltip (child 0 of which is the text).
  RectTransform* more = kit::Box(bar, "btnMoreGame", {0, 0}, {0, 0}, {0.5f, 0.5f}, {675, 78}, {140, 140});
  Button* moreButton = look::TapArea(more, Transition::Scale);
  GameObject* m = more->gameObject();
  // Creation order fixes the child indices: icon 0, labelBg 1, label 2, tooltip 3. A new child has
  // to go after these, or the label and the tooltip move away from their expected places.
  look::Picture(kit::CenterBox(m, "icon", {0, 12}, {84, 84}), "Icons/moregames");
  // A pill under the label, which turns white once the popup opens and grey until then.
  look::PanelPicture(kit::CenterBox(m, "labelBg", {0, -44}, {150, 38}), "Panels/name_box");
  look::Label(kit::CenterBox(m, "label", {0, -43}, {138, 32}), "Map", "txt_more_games", 20, Color::White());
  // Its tail at 82% of its width points down at the button.
  RectTransform* tip = kit::Box(m, "tooltip", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.82f, 0}, {0, 70}, {360, 140});
  // With its pivot at 82% of 360 units, the tooltip reaches 295.2 left and 64.8 right of the
  // button's centre. Its right edge is thus at 675 + 64.8 = 739.8 along the bar; a centred one
  // would reach 855.
  look::PanelPicture(tip, "City/tooltip_right");
  kit::AddText(kit::Box(tip->gameObject(), "txtToolTip", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 12}, {-36, -52}), "", 24, look::kInk, true, true);
  tip->transform().SetLocalScale({0, 0});
  bottom->btnMoreGame = m;
  bottom->btnHome = home;
  bottom->missionButton = missionButton;
  kit::Bind(moreButton, bottom, &UIBottomBar::ShowMoreGame);
  return root;
}

GameObject* BuildLevelRow(GameObject* content) {
  GameObject* row = GameObject::Create("level", content);
  Button* button = look::TapArea(RectOf(row), Transition::None);
  float x = ItemLevelMap::kBlockX, y = ItemLevelMap::kBlockY;
  // The lines share the city's position and are created first, so the city's ring draws over them.
  // Their centres lie 100 units above it, half of the page's 200-unit row height, which carries
  // them towards the row above.
  RectTransform* lines = kit::CenterBox(row, "tf_DotLine", {-x, y}, {10, 10});
  Image* left = look::PanelPicture(kit::CenterBox(lines->gameObject(), "dotLineLeft", {-170, 100}, {220, 130}), "City/line_left");
  Image* right = look::PanelPicture(kit::CenterBox(lines->gameObject(), "dotLineRight", {170, 100}, {220, 130}), "City/line_right");
  RectTransform* city = kit::CenterBox(row, "_city", {-x, y}, {140, 140});
  look::PanelPicture(city, "City/row_ring");
  Image* icon = kit::AddImage(kit::CenterBox(city->gameObject(), "cityIcon", {0, 0}, {98, 98}));
  icon->preserveAspect = true;
  icon->SetEnabled(false);
  RectTransform* lock = kit::CenterBox(city->gameObject(), "iconLock", {46, -38}, {58, 58});
  look::Picture(lock, "Icons/lock");
  RectTransform* tag = kit::CenterBox(city->gameObject(), "title", {0, -96}, {264, 54});
  look::PanelPicture(tag, "Panels/name_box");
  Text* title = kit::AddText(kit::CenterBox(tag->gameObject(), "txtLevelName", {0, 2}, {246, 46}), "", 24, Color::White(), true, true);
  auto* item = row->AddComponent<ItemLevelMap>();
  item->iconLock = lock->gameObject();
  item->txtLevelName = title;
  item->cityIcon = icon;
  item->_city = city;
  item->tf_DotLine = lines;
  item->dotLineLeft = left;
  item->dotLineRight = right;
  kit::Bind(button, item, &ItemLevelMap::LevelClick);
  return row;
}

GameObject* BuildLevelPage(GameObject* parent) {
  GameObject* root = GameObject::Create("panelLevel", parent);
  kit::MakeCanvas(root, kLevelPageOrder);
  auto* group = root->AddComponent<CanvasGroup>();
  // The page is transparent as well as inactive, so opening it takes both activating the object
  // and raising the alpha.
  group->alpha = 0;
  look::PopupFrame frame = look::BuildPopupFrame(root, {700, 1000}, "Panels/panel_large", "Ribbons/ribbon_pink", "Map", "txt_levels", 0.35f);
  RectTransform* page = frame.body;
  page->anchoredPosition = {0, -8};
  page->gameObject()->SetName("page");
  frame.close->gameObject()->SetName("btnCloseLevelPage");
  frame.close->onClick.AddListener([] {
    if (MapUIAssistant* hud = MapUIAssistant::instance.get()) hud->CloseLevelPage();
  });
  GameObject* p = page->gameObject();

  RectTransform* view = kit::Box(p, "levelList", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The insets are left, bottom, right and top. The 700-unit page less 34 on either side leaves
  // 632, exactly the cell width below, and the 1000-unit height less 44 and 112 leaves 844, a
  // little over four rows. Changing the page's width or the side insets means changing cellSize
  // too.
  view->Stretch(34, 44, 34, 112);
  view->gameObject()->AddComponent<RectMask2D>();
  // An invisible image over the view, so a drag that starts where there is no row still has
  // something to hit.
  Image* viewHit = kit::AddImage(view, Color{1, 1, 1, 0});
  viewHit->raycastTarget = true;
  RectTransform* content = kit::Box(view->gameObject(), "content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->vertical = true;
  scroll->horizontal = false;
  auto* list = view->gameObject()->AddComponent<LevelMapController>();
  list->cellSize = {632, 200};
  list->padding.top = 70;
  list->padding.bottom = 20;
  // createCell builds an empty row and bindCell fills it for an index. InitCityLevel is a task
  // that is not awaited, so a row can be on screen before its city has been filled in.
  list->createCell = [](GameObject* c) { return BuildLevelRow(c); };
  list->bindCell = [](GameObject* cell, int index) {
    if (auto* item = cell->GetComponent<ItemLevelMap>()) Forget(item->InitCityLevel(index), "InitCityLevel");
  };
  root->SetActive(false);
  return root;
}

// ---- the HUD ------------------------------------------------------------------------------------

void BuildHud() {
  GameObject* root = GameObject::Create("MapUIAssistant");
  // Everything below is added under a switched-off root, so no component wakes while the tree and
  // the assistant's fields are incomplete.
  root->SetActive(false);
  GameObject* hud = GameObject::Create("HUD", root);
  auto* assistant = root->AddComponent<MapUIAssistant>();

  BuildCityContentBoxes(hud);

  GameObject* buttons = GameObject::Create("MapHUD", hud);
  kit::MakeCanvas(buttons, kHudOrder);
  RectTransform* left = kit::Box(buttons, "leftUI", {0, 1}, {0, 1}, {0.5f, 1}, {76, -196}, {130, 300});
  Button* spin = HudButton(left->gameObject(), "btnDailySpin", {0, -66}, "Buttons/btn_spin", &MapUIAssistant::ShowDailySpin);
  if (MapHooks::attachSpinButton) MapHooks::attachSpinButton(spin->gameObject());
  RectTransform* right = kit::Box(buttons, "rightUI", {1, 1}, {1, 1}, {0.5f, 1}, {-76, -196}, {130, 560});
  HudButton(right->gameObject(), "btnLevelPage", {0, -66}, "City/btn_levels", &MapUIAssistant::OpenLevelPage);
  Button* focus = HudButton(right->gameObject(), "btnFocus", {0, -196}, "City/btn_focus_off", nullptr);
  // The button's own picture is the unfocused look; iconOn covers it while focused.
  RectTransform* on = kit::FullBox(focus->gameObject(), "iconOn");
  look::Picture(on, "City/btn_focus_on");
  on->gameObject()->SetActive(false);
  RectTransform* off = kit::FullBox(focus->gameObject(), "iconOff");
  auto* focusController = focus->gameObject()->AddComponent<FocusCityController>();
  focusController->iconOn = on->gameObject();
  focusController->iconOff = off->gameObject();
  focus->onClick.AddListener([] {
    if (FocusCityController* f = FocusCityController::instance.get()) Forget(f->FocusClick(), "FocusClick");
  });
  Button* moreGame = HudButton(right->gameObject(), "btnMoreGame", {0, -326}, "Buttons/btn_moregames", &MapUIAssistant::ShowMoreGame);
  // Built inactive, like the coming-soon button below; both are handed to the assistant as fields
  // so that it can switch them on.
  moreGame->gameObject()->SetActive(false);
  Button* soon = HudButton(right->gameObject(), "btnLevelCommingSoon", {0, -456}, "City/btn_coming_soon",
                           &MapUIAssistant::ShowPanelLevelComingSoon);
  // Zero width at full height makes the button open sideways as x is scaled up to 1. Showing it
  // takes activating it as well as scaling it.
  soon->gameObject()->transform().SetLocalScale({0, 1});
  soon->gameObject()->SetActive(false);

  render::ParticleEmitter* newCity = Effect(hud, "newCityEffect", std::string(look::kSprites) + "Particles/sparkle_gold.png",
                                            28, {0.8f, 2.2f}, {0.5f, 0.1f});
  render::ParticleEmitter* finish = Effect(hud, "finishCityEffect", "Assets/Resources_moved/Map/Markers/stamp.png", 10,
                                           {0.4f, 1.2f}, {0.35f, 0.1f});

  UIBanerSize::Build(hud);
  BuildBottomBar(hud);
  GameObject* levelPage = BuildLevelPage(hud);
  // The intro hangs from the root, not from hud, so hiding the hud object alone would not hide it.
  GameObject* intro = battleui::BuildBattleIntro(root);

  assistant->newCityEffect = newCity;
  assistant->finishCityEffect = finish;
  assistant->uIBattleModel = intro->GetComponent<UIBattleModel>();
  assistant->btnLevelCommingSoon = soon->gameObject();
  assistant->btnDailySpin = spin->gameObject();
  assistant->panelLevel = levelPage;
  assistant->btnMoreGame = moreGame->gameObject();
  assistant->leftUI = left->gameObject();
  // The scene's own objects are found by root name. A missing camera leaves touchGesture as it
  // was, and a missing map root is skipped, so mapContent holds only the roots found, in the order
  // of this list.
  if (GameObject* cam = FindRootInActiveScene("Main Camera")) assistant->touchGesture = cam->GetComponent<input::CameraPanZoom>();
  for (const char* name : {"MapTiles", "MapAssistant", "TransportAssistant", "Routes"})
    if (GameObject* go = FindRootInActiveScene(name)) assistant->mapContent.push_back(go);

  // The currency header over the map (a header kept from elsewhere is not this scene's).
  HeaderUIManager* header = HeaderUIManager::instance.get();
  if (!header || header->gameObject()->scene() != Scenes().activeScene()) Scenes().Instantiate(coreui::kHeaderAddress);
  // Comes before the root is switched on, so the avatars can already be looked up when the HUD's
  // components wake.
  EnsureAvatarRegistry();
  // Has to be last: the HUD's components wake here and find their fields and children in place.
  root->SetActive(true);
}

// Does nothing when no bar exists, so it can be called in a scene without the HUD.
void HideMissionRedot() {
  if (UIBottomBar* bar = UIBottomBar::instance.get(); bar && bar->missionButton) bar->missionButton->HideRedot();
}

void CheckMissionRedot() {
  if (UIBottomBar* bar = UIBottomBar::instance.get(); bar && bar->missionButton) bar->missionButton->CheckHaveMissionFinished();
}

// Tests the shared instance, so once a registry has set it, later calls add no second one.
void EnsureAvatarRegistry() {
  if (!ResourceSpite::instances) profileui::MakeAvatarRegistry();
}

// Only stores functions; nothing is built until one of them is called. The lambdas capture nothing
// and look up what they need of the HUD at each call, so one registration serves each HUD built
// later. Filling the hooks again just replaces the earlier functions.
void RegisterMapUi() {
  SceneManager::RegisterPrefab(LevelComingSoon::kAddress, [](GameObject* parent) { return LevelComingSoon::Build(parent); });
  MapHooks::buildHud = [] { BuildHud(); };
  MapHooks::showContentBox = [](CityPoint* marker) {
    CityContentBoxController* boxes = CityContentBoxController::instance.get();
    CityContentBox* box = boxes ? boxes->GetContentBox() : nullptr;
    // Every popup still shows (closing ones too): this tap opens none.
    if (!box) return;
    Forget(box->InitDataAndShow(marker), "InitDataAndShow");
  };
  // The popup to keep is found from its marker. A null marker, a marker without a popup and
  // content of another type all give nullptr, so no box is named as the one to keep.
  MapHooks::hideOtherContentBox = [](CityPoint* keep) {
    if (CityContentBoxController* boxes = CityContentBoxController::instance.get())
      boxes->HideOtherContentBox(keep ? dynamic_cast<CityContentBox*>(keep->cityContent.get()) : nullptr);
  };
  MapHooks::closeContentBox = [](CityPoint* marker) {
    if (auto* box = marker ? dynamic_cast<CityContentBox*>(marker->cityContent.get()) : nullptr) box->CloseNow();
  };
  MapHooks::showNewCityOpenEffect = [](Vec2 p) {
    if (MapUIAssistant* hud = MapUIAssistant::instance.get()) hud->ShowNewCityOpenEffect(p);
  };
  MapHooks::showFinishCityVFX = [](Vec2 p) {
    if (MapUIAssistant* hud = MapUIAssistant::instance.get()) hud->ShowFinishCityVFX(p);
  };
  MapHooks::showLevelCommingSoon = [] {
    if (MapUIAssistant* hud = MapUIAssistant::instance.get()) hud->ShowLevelCommingSoon();
  };
  MapHooks::showPanelLevelComingSoon = [] {
    if (MapUIAssistant* hud = MapUIAssistant::instance.get()) hud->ShowPanelLevelComingSoon();
  };
  MapHooks::setFocused = [] {
    if (FocusCityController* f = FocusCityController::instance.get()) f->SetFocused();
  };
  HeaderHooks::closeLevelPage = [] {
    if (MapUIAssistant* hud = MapUIAssistant::instance.get()) hud->CloseLevelPage();
  };
  HeaderHooks::bottomBarGoToMap = [] {
    if (UIBottomBar* bar = UIBottomBar::instance.get()) bar->GoToMap();
  };
}

}  // namespace mapui

// ---- the out-of-levels panel --------------------------------------------------------------------

GameObject* LevelComingSoon::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("LevelComingSoon", parent);
  kit::PopupCanvas(root, parent, look::kPopupOrder, look::kUiLayer);
  look::PopupFrame frame = look::BuildPopupFrame(root, {620, 600}, "Panels/panel_medium", "Ribbons/ribbon_gold",
                                                   "Common", "txt_coming_soon", 0.6f);
  RectTransform* body = frame.body;
  GameObject* b = body->gameObject();
  look::Picture(kit::CenterBox(b, "icon", {0, 110}, {170, 170}), "Icons/trophy");
  look::Label(kit::CenterBox(b, "txtNotice", {0, -50}, {520, 130}), "Map", "txt_out_of_levels", 30, look::kInk);
  RectTransform* ok = kit::CenterBox(b, "btnOk", {0, -196}, {300, 104});
  Button* okButton = look::LabelButton(ok, "Buttons/btn_pink", "Common", "txt_ok", 36);
  look::AddCallToActionPulse(ok->gameObject());
  // The panel starts at zero scale, so only the dimmed backdrop shows until main is scaled up.
  body->transform().SetLocalScale({0, 0});
  auto* panelComp = root->AddComponent<LevelComingSoon>();
  panelComp->main = b;
  // OK and the cross share one handler, so both leave the panel the same way.
  kit::Bind(okButton, panelComp, &LevelComingSoon::Close);
  kit::Bind(frame.close, panelComp, &LevelComingSoon::Close);
  return root;
}
