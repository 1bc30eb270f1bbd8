#include "battle/BattleUi.h"

#include <string>

#include "battle/UIBattleModel.h"
#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/CurrencyVFXController.h"
#include "core/Look.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"
#include "startup/LoadingController.h"

using namespace engine;
using namespace engine::ui;

namespace battleui {
namespace {

// The rays behind the versus mark turn slowly once the panel has faded in.
class IntroIdle : public Component {
 public:
  // Set by BuildBattleIntro; Update skips the turn when the rays are unset or already destroyed.
  Ref<GameObject> rays;

 protected:
  // The step is scaled by deltaTime, so the turning speed does not depend on the frame rate. It
  // runs only while the component is enabled, and BuildBattleIntro leaves it disabled.
  void Update() override {
    if (GameObject* r = rays.get())
      r->transform().SetLocalRotation(r->transform().localRotation() - 20 * static_cast<float>(GetTime().deltaTime));
  }
};

// The 10 by 10 box is just a centre point for the larger glow and sparks. The object is returned
// inactive, so nothing of the burst shows until it is switched on.
UiBurst* MakeBurst(GameObject* parent) {
  RectTransform* rt = kit::CenterBox(parent, "vfxFoundOpponents", {0, 0}, {10, 10});
  auto* burst = rt->gameObject()->AddComponent<UiBurst>();
  look::Picture(kit::CenterBox(rt->gameObject(), "glow", {0, 0}, {320, 320}), "Particles/glow_gold");
  // Even sparks (0, 2, 4) are gold and odd ones (1, 3, 5) pink. All six start stacked at the
  // centre.
  for (int i = 0; i < 6; ++i)
    look::Picture(kit::CenterBox(rt->gameObject(), "spark_" + std::to_string(i), {0, 0}, {46, 46}),
                  i % 2 ? "Particles/sparkle_pink" : "Particles/sparkle_gold");
  rt->gameObject()->SetActive(false);
  return burst;
}

// Every state a card can show is built up front as its own child, and TopicBattleItem receives a
// pointer to each. Changing a card's state is then a matter of switching children, not of building
// new ones. The at position is the card's centre relative to the centre of box.
TopicBattleItem* BuildCard(GameObject* box, int index, Vec2 at) {
  RectTransform* rt = kit::CenterBox(box, "card_" + std::to_string(index), at, {150, 180});
  GameObject* go = rt->gameObject();
  Image* bg = look::PanelPicture(rt, "Battle/card");
  bg->raycastTarget = true;
  auto* tap = go->AddComponent<Button>();
  look::AddPressScale(go);

  RectTransform* picture = kit::CenterBox(go, "imgTopic", {0, 3}, {138, 166});
  Image* imgTopic = kit::AddImage(picture);
  // There is no topic picture yet, so the image is disabled rather than drawn blank; it has to be
  // enabled once a sprite is set.
  imgTopic->SetEnabled(false);
  RectTransform* vip = kit::CenterBox(go, "icnVip", {-38, 72}, {68, 34});
  look::Picture(vip, "Icons/vip");
  vip->gameObject()->SetActive(false);
  RectTransform* tag = kit::CenterBox(go, "nameTag", {0, -62}, {146, 46});
  look::PanelPicture(tag, "Panels/name_box");
  Text* name = kit::AddText(kit::CenterBox(tag->gameObject(), "txtTopicName", {0, 2}, {136, 42}), "", 18,
                            Color::White(), true, true);

  // Unlike the VIP mark, the coming-soon cover, the frame and the change button, the lock is left
  // active, so a card nobody has set up yet looks locked.
  RectTransform* lock = kit::FullBox(go, "lockTopic");
  // The card's own shape, darkened: rounded like the card under it.
  look::PanelPicture(lock, "Battle/card")->color = Color{0.3f, 0.12f, 0.2f, 0.55f};
  look::Picture(kit::CenterBox(lock->gameObject(), "lock", {0, 10}, {76, 76}), "Icons/lock");

  RectTransform* soon = kit::FullBox(go, "commingSoon");
  look::PanelPicture(soon, "Battle/card_soon");
  look::Label(kit::CenterBox(soon->gameObject(), "txtSoon", {0, 0}, {130, 60}), "Common", "txt_coming_soon", 22,
              Color::Rgba8(104, 70, 150));
  soon->gameObject()->SetActive(false);

  RectTransform* frame = kit::CenterBox(go, "frameChoosing", {0, 0}, {178, 208});
  look::PanelPicture(frame, "Battle/frame");
  frame->gameObject()->SetActive(false);

  RectTransform* change = kit::CenterBox(go, "btnChange", {0, -62}, {146, 56});
  Button* changeButton = look::PictureButton(change, "Buttons/btn_green_small");
  change->gameObject()->GetComponent<Image>()->preserveAspect = false;
  look::Picture(kit::CenterBox(change->gameObject(), "icon", {-48, 3}, {40, 40}), "Icons/video_green");
  look::Label(kit::CenterBox(change->gameObject(), "label", {18, 3}, {88, 40}), "Battle", "txt_change_topic", 18,
              Color::White());
  change->gameObject()->SetActive(false);

  RectTransform* burst = kit::CenterBox(go, "selected", {0, 0}, {250, 250});
  // The burst has its own canvas so that it can draw outside the card's place in the intro. Its
  // size of 250 is larger than the 150 by 180 card and would otherwise share the order of the
  // neighbouring cards.
  kit::NestedCanvas(burst->gameObject(), look::kUiLayer, kBurstOrder);
  Image* burstImage = kit::AddImage(burst, Color::Rgba8(255, 226, 140));
  kit::SetSpriteFrom(burstImage, std::string(look::kSprites) + "Particles/light_rays.png");
  burst->gameObject()->SetActive(false);

  RectTransform* tip = kit::Box(go, "toolTip", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {0, 86}, {300, 130});
  // Order 80 + 2 = 82 on "Default" lifts the tip over the intro's own content, including the cards
  // beside it, which the 300 wide tip overlaps.
  kit::NestedCanvas(tip->gameObject(), "Default", kIntroOrder + 2);
  look::PanelPicture(tip, "Panels/tooltip");
  Text* tipText = kit::AddText(
      kit::Box(tip->gameObject(), "txtToolTips", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-30, -46}), "", 22, look::kInk,
      true, true);
  // Hidden by scale and not by SetActive: the object stays active and shows as soon as its scale
  // grows.
  tip->transform().SetLocalScale({0, 0});

  auto* card = go->AddComponent<TopicBattleItem>();
  card->frameChoosing = frame->gameObject();
  card->imgTopic = imgTopic;
  card->txtTopicName = name;
  card->btnChange = change->gameObject();
  card->lockTopic = lock->gameObject();
  card->selected = burstImage;
  card->toolTip = tip;
  card->txtToolTips = tipText;
  card->commingSoon = soon->gameObject();
  card->icnVip = vip->gameObject();
  // The card has two separate buttons: a tap on its face goes to AllClick, a tap on the green
  // change button to ChangeClick.
  kit::Bind(tap, card, &TopicBattleItem::AllClick);
  kit::Bind(changeButton, card, &TopicBattleItem::ChangeClick);
  return card;
}

// Builds the popup closed, in three layers of hiding: root inactive, dim inactive and body at zero
// scale. Opening it has to undo all three, which is why the component is given both the dim
// (background) and the body (tfMain, with puMain as its object).
PanelChangeTopic* BuildChangeTopic(GameObject* parent) {
  GameObject* root = GameObject::Create("PanelChangeTopic", parent);
  RectOf(root)->Stretch();
  kit::NestedCanvas(root, look::kUiLayer, look::kPopupOrder);
  look::PopupFrame frame = look::BuildPopupFrame(root, {600, 680}, "Panels/panel_medium", "Ribbons/ribbon_pink",
                                                 "Battle", "txt_change_topic", 0);
  frame.dim->gameObject()->SetActive(false);
  RectTransform* body = frame.body;
  body->gameObject()->SetName("tfMain");
  GameObject* b = body->gameObject();
  RectTransform* pictureFrame = kit::CenterBox(b, "pictureFrame", {0, 80}, {230, 272});
  look::PanelPicture(pictureFrame, "Battle/card");
  Image* picture = kit::AddImage(kit::CenterBox(pictureFrame->gameObject(), "imgTopic", {0, 4}, {212, 254}));
  // Off until a topic's sprite is set, as on the cards.
  picture->SetEnabled(false);
  Text* notice = kit::AddText(kit::CenterBox(b, "txtNotice", {0, -122}, {500, 96}), "", 28, look::kInk, true, true);
  RectTransform* watch = kit::CenterBox(b, "btnWatchAds", {0, -238}, {330, 112});
  Button* watchButton = look::PictureButton(watch, "Buttons/btn_green");
  look::AddCallToActionPulse(watch->gameObject());
  watch->gameObject()->GetComponent<Image>()->preserveAspect = false;
  look::Picture(kit::CenterBox(watch->gameObject(), "icon", {-104, 4}, {64, 64}), "Icons/video_green");
  look::Label(kit::CenterBox(watch->gameObject(), "label", {30, 4}, {190, 56}), "Common", "txt_watch", 36,
              Color::White());
  body->transform().SetLocalScale({0, 0});

  root->SetActive(false);
  auto* popup = root->AddComponent<PanelChangeTopic>();
  popup->background = frame.dim;
  popup->puMain = b;
  popup->tfMain = body;
  popup->txtNotice = notice;
  popup->imgTopic = picture;
  popup->btnWatchAds = watch->gameObject();
  kit::Bind(watchButton, popup, &PanelChangeTopic::WatchAdClick);
  kit::Bind(frame.close, popup, &PanelChangeTopic::Close);
  return popup;
}

// ---- the stand-in "Game" ------------------------------------------------------------------------

class StandInGame : public Component {
 protected:
  // The scene that has just arrived takes the splash down itself; otherwise a splash raised for
  // the load would stay over it. Without a LoadingController there is nothing to hide.
  void Start() override {
    // LevelIndex counts from 0 and the log from 1, so index 0 is logged as level 1.
    Log::Info("Game stand-in: topic " + std::to_string(Configs::RequireTopic) + " at level " +
              std::to_string(Configs::LevelIndex + 1) + "; this build has no match");
    if (LoadingController* lc = LoadingController::instances.get()) lc->HideSplash(nullptr, 1);
  }
};

void BuildStandInGame(Scene&) {
  GameObject* root = GameObject::Create("GameStandIn");
  kit::MakeCanvas(root, 0);
  root->AddComponent<StandInGame>();
  look::PanelPicture(kit::FullBox(root, "background"), "Battle/background");
  look::Label(kit::CenterBox(root, "txtComingSoon", {0, 80}, {600, 80}), "Common", "txt_coming_soon", 48, look::kInk);
  RectTransform* home = kit::CenterBox(root, "btnHome", {0, -80}, {130, 130});
  Button* button = look::PictureButton(home, "Buttons/btn_home");
  button->onClick.AddListener([] {
    // The lambda captures nothing, so it can be kept and run after the click handler has returned.
    // With a LoadingController it is handed to ShowSplash; without one the map is loaded at once.
    auto back = [] { Forget(Configs::LoadScene("Map"), "LoadScene Map"); };
    if (LoadingController* lc = LoadingController::instances.get()) lc->ShowSplash(back);
    else back();
  });
}

}  // namespace

// Parts are created first and the components last, because UIBattleModel needs pointers to nearly
// all of them. A new part that the intro drives must also be assigned in the block at the end, or
// its field keeps its default.
GameObject* BuildBattleIntro(GameObject* parent) {
  GameObject* root = GameObject::Create("UIBattleModel", parent);
  kit::MakeCanvas(root, kIntroOrder);
  auto* group = root->AddComponent<CanvasGroup>();
  // Fully transparent from the start, so that switching the root on does not flash the whole panel
  // before the fade raises alpha.
  group->alpha = 0;
  Image* bg = look::PanelPicture(kit::FullBox(root, "background"), "Battle/background");
  // The background takes taps, so the map's controls underneath do not react while the intro is
  // open.
  bg->raycastTarget = true;

  RectTransform* main = kit::FullBox(root, "main");
  // The height is derived from UIBattleModel's own kSearchY, so changing that constant moves the
  // built position too.
  RectTransform* body = kit::CenterBox(main->gameObject(), "tfMain", {0, UIBattleModel::kSearchY - 260}, {680, 480});
  GameObject* b = body->gameObject();
  RectTransform* rays = kit::CenterBox(b, "rays", {0, 20}, {420, 420});
  kit::AddImage(rays, Color{1, 1, 1, 0.75f});
  kit::SetSpriteFrom(rays->gameObject()->GetComponent<Image>(),
                     std::string(look::kSprites) + "Particles/light_rays.png");

  RectTransform* banner = kit::CenterBox(b, "newMatch", {0, 204}, {620, 124});
  auto* bannerGroup = banner->gameObject()->AddComponent<CanvasGroup>();
  look::PanelPicture(banner, "Ribbons/ribbon_gold");
  Text* title = kit::AddText(kit::CenterBox(banner->gameObject(), "txtLevelName", {0, 12}, {430, 56}), "", 30,
                             Color::White(), true, true);

  RectTransform* user = kit::CenterBox(b, "user", {-200, 20}, {206, 206});
  look::PanelPicture(user, "Battle/avatar_ring");
  Image* userAvatar = kit::AddImage(kit::CenterBox(user->gameObject(), "imgUserAvatar", {0, 0}, {170, 170}));
  userAvatar->preserveAspect = true;
  userAvatar->SetEnabled(false);
  RectTransform* rival = kit::CenterBox(b, "rival", {200, 20}, {206, 206});
  look::PanelPicture(rival, "Battle/avatar_ring_rival");
  Image* rivalAvatar = kit::AddImage(kit::CenterBox(rival->gameObject(), "imgRivalAvatar", {0, 0}, {170, 170}));
  rivalAvatar->preserveAspect = true;
  rivalAvatar->SetEnabled(false);
  // Parented to the rival's ring, so the burst stays centred on the rival wherever the body moves.
  UiBurst* burst = MakeBurst(rival->gameObject());

  RectTransform* vs = kit::CenterBox(b, "vs", {0, 24}, {190, 138});
  Image* vsImage = look::PanelPicture(vs, "Battle/vs");
  vsImage->preserveAspect = true;
  vs->transform().SetLocalScale({0, 0});

  RectTransform* userTag = kit::CenterBox(b, "userName", {-200, -112}, {250, 60});
  look::PanelPicture(userTag, "Panels/name_box");
  Text* userName = kit::AddText(kit::CenterBox(userTag->gameObject(), "txtUserName", {0, 2}, {230, 50}), "", 26,
                                Color::White(), true, true);
  RectTransform* rivalTag = kit::CenterBox(b, "rivalName", {200, -112}, {250, 60});
  look::PanelPicture(rivalTag, "Panels/name_box");
  Text* rivalName = kit::AddText(kit::CenterBox(rivalTag->gameObject(), "txtRivalName", {0, 2}, {230, 50}), "", 26,
                                 Color::White(), true, true);
  // The rival's name is off at first, like the disabled rival picture: no opponent is known when
  // the panel is built.
  rivalName->gameObject()->SetActive(false);

  Text* search = kit::AddText(kit::CenterBox(b, "txtSearch", {0, -190}, {620, 52}), "", 30, look::kInk, true, true);
  // Sits almost exactly where the search text is (y -192 against -190), so the two are meant to be
  // seen one after the other. It is both inactive and at zero scale, and needs both undone to
  // appear.
  RectTransform* start = kit::CenterBox(b, "btnStart", {0, -192}, {330, 114});
  Button* startButton = look::LabelButton(start, "Buttons/btn_green", "Battle", "txt_start", 40);
  start->transform().SetLocalScale({0, 0});
  start->gameObject()->SetActive(false);

  RectTransform* box = kit::CenterBox(main->gameObject(), "topicBox", {0, -352}, {640, 570});
  auto* boxGroup = box->gameObject()->AddComponent<CanvasGroup>();
  boxGroup->alpha = 0;
  // The returned cards are not kept; the intro is given topicBox, their common parent. Child order
  // therefore equals card index, and other children should not be put among them.
  for (int i = 0; i < UIBattleModel::kMaxCards; ++i) {
    int col = i % kCardColumns, row = i / kCardColumns;
    // Columns are 162 apart and rows 194, which leaves gaps of 12 and 14 between cards. Index 6
    // gives column 2, row 1 and so (81, 0); index 11 gives column 3, row 2 and so (243, -194). The
    // outer cards end at 318 and 284 from the centre, just inside the 640 by 570 box, so a larger
    // card or step needs a larger box.
    BuildCard(box->gameObject(), i, {-243.f + col * 162.f, 194.f - row * 194.f});
  }

  PanelChangeTopic* change = BuildChangeTopic(root);

  // Switched off before the components are added, so their fields are complete by the time the
  // panel is switched on.
  root->SetActive(false);
  auto* idle = root->AddComponent<IntroIdle>();
  idle->rays = rays->gameObject();
  idle->SetEnabled(false);
  auto* intro = root->AddComponent<UIBattleModel>();
  intro->newMatchCanvasGroup = bannerGroup;
  intro->topicBox = box->gameObject();
  intro->tfMain = body;
  intro->txtLevelName = title;
  intro->vs = vsImage;
  intro->imgUserAvatar = userAvatar;
  intro->imgRivalAvatar = rivalAvatar;
  intro->txtUserName = userName;
  intro->txtRivalName = rivalName;
  intro->btnStart = start->gameObject();
  intro->panelChangeTopic = change;
  intro->vfxFoundOpponents = burst;
  intro->canvasGroup = group;
  intro->topicBoxGroup = boxGroup;
  intro->txtSearch = search;
  // The idle turn is handed over disabled; the intro decides when to enable it.
  intro->animator = idle;
  kit::Bind(startButton, intro, &UIBattleModel::StartClick);
  return root;
}

void RegisterBattleUi() {
  // The check sees only scenes registered so far, so the real "Game" must be registered before
  // this call. A repeated call changes nothing.
  if (!SceneManager::HasScene("Game")) SceneManager::RegisterScene("Game", BuildStandInGame);
}

}  // namespace battleui
