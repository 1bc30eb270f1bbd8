#include "map/ProfileUi.h"

#include <string>

#include "core/Configs.h"
#include "core/CoreUi.h"
#include "core/EventDispatcher.h"
#include "core/HeaderUIManager.h"
#include "core/PopUpAnimation.h"
#include "core/ResourceSpite.h"
#include "core/SingleToolTip.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "map/AvatarLabelItem.h"
#include "map/ChooseAvatarGrid.h"
#include "map/HeaderUserProfile.h"
#include "map/SocialsWebview.h"
#include "map/UserProfileAssistant.h"
#include "services/MoreGameController.h"
#include "services/QWCustomerCare.h"
#include "services/UiKit.h"

using namespace engine;
using namespace engine::ui;

namespace profileui {
namespace {
constexpr Vec2 kBody{680, 1000};
constexpr Vec2 kChooser{640, 1040};
constexpr float kBandTop = 150, kBandBottom = 170;
constexpr Vec2 kCell{128, 128};
constexpr int kColumns = 4;
constexpr float kGap = 12;

template <class T, class F>
void Bind(Button* b, Ref<T> ref, F f) {
  b->onClick.AddListener([ref, f] {
    if (ref) (ref.get()->*f)();
  });
}

Button* RoundButton(GameObject* parent, const std::string& name, Vec2 at, float size, const std::string& picture) {
  return coreui::AddPictureButton(coreui::CenterBox(parent, name, at, {size, size}), picture);
}

// The avatar in its frames, with the crown and the VIP hint above the name.
struct AvatarBlock {
  Image* avatar;
  Button* avatarButton;
  GameObject* normalFrame;
  Image* vipFrame;
  GameObject* crown;
  SingleToolTip* tooltip;
};

AvatarBlock MakeAvatarBlock(GameObject* body) {
  AvatarBlock b{};
  GameObject* block = coreui::CenterBox(body, "avatar", {0, 250}, {300, 300})->gameObject();
  RectTransform* pic = coreui::CenterBox(block, "imgAvatar", {0, 0}, {226, 226});
  b.avatar = coreui::AddImage(pic);
  b.avatar->preserveAspect = true;
  b.avatar->raycastTarget = true;
  b.avatarButton = block->AddComponent<Button>();
  coreui::AddPressScale(block);
  b.avatarButton->targetGraphic = b.avatar;
  RectTransform* normal = coreui::CenterBox(block, "normalFrame", {0, 0}, {280, 280});
  coreui::AddPicture(normal, "Profile/frame_normal");
  b.normalFrame = normal->gameObject();
  RectTransform* vip = coreui::CenterBox(block, "vipFrame", {0, 0}, {300, 300});
  b.vipFrame = coreui::AddPicture(vip, "Profile/frame_vip");
  b.vipFrame->type = ImageType::Filled;
  b.vipFrame->fillMethod = FillMethod::Radial360;
  b.vipFrame->fillOrigin = int(FillOrigin::RadialTop);
  b.vipFrame->fillAmount = 0;
  RectTransform* crown = coreui::CenterBox(block, "vipCrown", {0, 150}, {120, 120});
  coreui::AddPicture(crown, "Icons/crown");
  crown->gameObject()->transform().SetLocalScale({0, 0});
  b.crown = crown->gameObject();

  RectTransform* tip = coreui::CenterBox(body, "vipTooltip", {0, 96}, {420, 150});
  coreui::AddPicture(tip, "Panels/tooltip");
  uikit::Label(tip->gameObject(), "txtTip", {0, 10}, {370, 100}, "UserProfile", "txt_vip_avatar", 28, uikit::kInk, false);
  tip->gameObject()->transform().SetLocalScale({0, 0});
  b.tooltip = tip->gameObject()->AddComponent<SingleToolTip>();
  return b;
}

InputField* MakeNameField(GameObject* body) {
  RectTransform* rt = coreui::CenterBox(body, "ipfUserName", {0, -10}, {480, 90});
  Image* frame = coreui::AddPicture(rt, "Panels/input_field");
  frame->raycastTarget = true;
  auto* field = rt->gameObject()->AddComponent<InputField>();
  field->transition = Transition::None;
  field->characterLimit = UserProfileAssistant::kMaxNameLength;
  RectTransform* textRect = coreui::Box(rt->gameObject(), "text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, 0});
  field->textComponent =
      coreui::AddText(textRect, "", UserProfileAssistant::kNameFontSize, UserProfileAssistant::kNameColor, true);
  RectTransform* holder = coreui::Box(rt->gameObject(), "placeholder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, 0});
  field->placeholder = uikit::Label(holder->gameObject(), "label", {0, 0}, {400, 80}, "UserProfile", "txt_your_name", 36, Color::Rgba8(190, 170, 175), false);
  return field;
}
}  // namespace

GameObject* MakeAvatarCell(GameObject* content) {
  GameObject* cell = coreui::Box(content, "avatar", {0, 1}, {0, 1}, {0, 1}, {0, 0}, kCell)->gameObject();
  Image* card = coreui::AddPicture(RectOf(cell), "Panels/card_avatar");
  card->raycastTarget = true;
  Button* button = cell->AddComponent<Button>();
  coreui::AddPressScale(cell);
  RectTransform* pic = coreui::CenterBox(cell, "imgAvatar", {0, 0}, {112, 112});
  Image* avatar = coreui::AddImage(pic);
  avatar->preserveAspect = true;
  RectTransform* selected = coreui::CenterBox(cell, "selected", {0, 0}, kCell);
  coreui::AddPicture(selected, "Profile/avatar_selected");
  RectTransform* lock = coreui::CenterBox(cell, "lock", {0, 0}, kCell);
  coreui::AddPicture(lock, "Profile/avatar_lock");
  Text* level = coreui::AddText(coreui::CenterBox(lock->gameObject(), "txtLockLevel", {0, -38}, {120, 34}), "", 24,
                                Color::White(), true);
  selected->gameObject()->SetActive(false);
  lock->gameObject()->SetActive(false);

  auto* item = cell->AddComponent<AvatarLabelItem>();
  item->imgAvatar = avatar;
  item->selected = selected->gameObject();
  item->lock = lock->gameObject();
  item->txtLockLevel = level;
  cell->AddComponent<MyGridItemViewsHolder>()->CollectViews();
  Bind(button, Ref<AvatarLabelItem>(item), &AvatarLabelItem::LabelClick);
  return cell;
}

GameObject* BuildProfile(GameObject* parent) {
  GameObject* root = uikit::CanvasRoot("Profile", parent, 150);
  // Built switched off: the components below wake with their fields set.
  root->SetActive(false);
  auto* group = root->AddComponent<CanvasGroup>();

  RectTransform* dimRect = coreui::FullBox(root, "bg");
  Image* dim = coreui::AddImage(dimRect, Color::Clear());
  dim->raycastTarget = true;
  dimRect->gameObject()->SetActive(false);

  // The popup's body: every control sits directly on it.
  RectTransform* bodyRect = coreui::CenterBox(root, "pu", {0, UserProfileAssistant::kRestY}, kBody);
  GameObject* body = bodyRect->gameObject();
  coreui::AddPicture(bodyRect, "Panels/panel_large")->raycastTarget = true;
  RectTransform* ribbon = coreui::CenterBox(body, "ribbon", {0, 478}, {460, 120});
  coreui::AddPicture(ribbon, "Ribbons/ribbon_pink");
  uikit::Label(ribbon->gameObject(), "title", {0, 14}, {340, 70}, "UserProfile", "txt_profile", 42,
               uikit::kOnButton, true);
  Button* close = RoundButton(body, "btnClose", {292, 430}, 88, "Buttons/btn_close");
  AvatarBlock avatar = MakeAvatarBlock(body);
  uikit::Label(body, "txtYourName", {0, 66}, {480, 50}, "UserProfile", "txt_your_name", 32, uikit::kTitle,
               true);
  InputField* field = MakeNameField(body);
  Button* edit = RoundButton(body, "btnEditName", {272, -10}, 68, "Buttons/btn_edit");
  GameObject* hint = coreui::CenterBox(body, "txtTextUnAvalible", {0, -78}, {520, 40})->gameObject();
  Text* hintText = uikit::Label(hint, "label", {0, 0}, {520, 40}, "UserProfile", "txt_name_too_short", 26, UserProfileAssistant::kTooShortColor, false);
  (void)hintText;
  hint->SetActive(false);
  Button* choose = uikit::TextButton(body, "btnChooseAvatar", {0, -178}, {320, 116}, "Buttons/btn_pink", "UserProfile",
                                     "txt_choose_avatar", 28);
  uikit::Label(body, "txtFollowUs", {0, -282}, {480, 44}, "UserProfile", "txt_follow_us", 30,
               uikit::kTitle, true);
  Button* fb = RoundButton(body, "btnFacebook", {-150, -372}, 112, "Buttons/btn_facebook");
  Button* ins = RoundButton(body, "btnInstagram", {0, -372}, 112, "Buttons/btn_instagram");
  Button* tw = RoundButton(body, "btnTwitter", {150, -372}, 112, "Buttons/btn_twitter");
  GameObject* block = coreui::FullBox(body, "blockEditName")->gameObject();
  block->SetActive(false);

  // The chooser over the popup: its backdrop, then the grid whose rect is the chooser's panel.
  RectTransform* chooserDim = coreui::FullBox(root, "chooserBg");
  Image* chooserBg = coreui::AddImage(chooserDim, Color::Rgba8(40, 10, 30, 0));
  chooserBg->raycastTarget = true;
  chooserDim->gameObject()->SetActive(false);
  RectTransform* chooserRect = coreui::CenterBox(root, "chooser", {0, -20}, kChooser);
  GameObject* chooser = chooserRect->gameObject();
  chooser->AddComponent<RectMask2D>();
  auto* chooserGroup = chooser->AddComponent<CanvasGroup>();
  chooserGroup->alpha = 0;
  chooserGroup->interactable = false;
  chooserGroup->blocksRaycasts = false;
  Image* back = coreui::AddPicture(coreui::FullBox(chooser, "panelBack"), "Profile/chooser_back");
  back->raycastTarget = true;
  back->preserveAspect = false;
  GameObject* cells = coreui::Box(chooser, "cells", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0})->gameObject();
  auto* scroll = chooser->AddComponent<ScrollRect>();
  scroll->content = RectOf(cells);
  // The grid looks as far as the bottom band: a row under it never reaches past the panel.
  RectTransform* window = coreui::FullBox(chooser, "viewport");
  window->Stretch(0, kBandBottom, 0, 0);
  scroll->viewport = window;
  scroll->horizontal = false;
  scroll->vertical = true;
  // Opaque bands over the grid's ends: cells scroll under them, clipped at the panel's edge.
  RectTransform* top = coreui::Box(chooser, "bandTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kBandTop});
  Image* topImage = coreui::AddPicture(top, "Profile/chooser_top");
  topImage->raycastTarget = true;
  topImage->preserveAspect = false;
  uikit::Label(top->gameObject(), "title", {0, 29}, {460, 60}, "UserProfile", "txt_choose_avatar",
               38, uikit::kOnButton, true);
  RectTransform* bottom = coreui::Box(chooser, "bandBottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBandBottom});
  Image* bottomImage = coreui::AddPicture(bottom, "Profile/chooser_bottom");
  bottomImage->raycastTarget = true;
  bottomImage->preserveAspect = false;
  Text* noti = coreui::AddText(coreui::CenterBox(bottom->gameObject(), "txtNoti", {0, 10}, {540, 70}), "", 32,
                               uikit::kTitle, true, true);
  Button* chooserClose = RoundButton(chooser, "btnClose", {268, 470}, 80, "Buttons/btn_close");
  RectTransform* spin = coreui::CenterBox(chooser, "loading", {0, 0}, {120, 120});
  coreui::AddPicture(spin, "Icons/loading_ring");
  Text* error = coreui::AddText(coreui::CenterBox(chooser, "txtError", {0, 0}, {560, 300}), "", 26,
                                Color::Rgba8(200, 30, 30), false, true);
  error->gameObject()->SetActive(false);

  auto* grid = chooser->AddComponent<ChooseAvatarGrid>();
  grid->axis = Axis::Vertical;
  grid->lines = kColumns;
  grid->cellSize = kCell;
  grid->spacing = {kGap, kGap};
  float side = (kChooser.x - kColumns * kCell.x - (kColumns - 1) * kGap) / 2;
  grid->padding = {side, side, kBandTop + 8, 12};
  grid->createCell = [](GameObject* content) { return MakeAvatarCell(content); };
  grid->bindCell = [](GameObject* cell, int index) {
    cell->SetName("avatar_" + std::to_string(index + 1));
    auto* holder = cell->GetComponent<MyGridItemViewsHolder>();
    if (AvatarLabelItem* item = holder ? holder->avatarLabelItem.get() : nullptr) Forget(item->InitData(index), "avatar cell");
  };
  grid->bg = chooserBg;
  grid->txtNoti = noti;
  grid->txtError = error;
  grid->loading = spin->gameObject();
  grid->canvasGroup = chooserGroup;

  auto* anim = root->AddComponent<PopUpAnimation>();
  anim->background = dim;
  anim->puMain = body;
  anim->SetEnabled(false);  // PreloadDone switches it on
  auto* profile = root->AddComponent<UserProfileAssistant>();
  profile->imgAvatar = avatar.avatar;
  profile->ipfUserName = field;
  profile->puProfile = body;
  profile->txtTextUnAvalible = hint;
  profile->chooseAvatar = chooser;
  profile->chooseAvatarGrid = grid;
  profile->socialWebView_Pref = SocialsWebview::kAddress;
  profile->normalFrame = avatar.normalFrame;
  profile->vipFrame = avatar.vipFrame;
  profile->vipCrown = avatar.crown;
  profile->vipTooltip = avatar.tooltip;
  profile->blockEditName = block;
  profile->canvasGroup = group;
  profile->popUpAnimation = anim;

  Ref<UserProfileAssistant> ref(profile);
  Bind(close, ref, &UserProfileAssistant::CloseAll);
  Bind(avatar.avatarButton, ref, &UserProfileAssistant::AvatarClick);
  Bind(edit, ref, &UserProfileAssistant::EditNameClick);
  Bind(choose, ref, &UserProfileAssistant::ShowChooseAvatar);
  Bind(fb, ref, &UserProfileAssistant::ShowFbWindow);
  Bind(ins, ref, &UserProfileAssistant::ShowInsWindow);
  Bind(tw, ref, &UserProfileAssistant::ShowTwitterWindow);
  Bind(chooserClose, Ref<ChooseAvatarGrid>(grid), &ChooseAvatarGrid::Hide);
  field->onValueChanged.AddListener([ref](const std::string&) {
    if (ref) ref->CheckTextInfputing();
  });
  field->onEndEdit.AddListener([ref](const std::string& text) {
    if (ref) ref->CheckNameInputFinish(text);
  });
  root->SetActive(true);
  return root;
}

void RegisterProfileUi() {
  SceneManager::RegisterPrefab(kProfileAddress, [](GameObject* parent) { return BuildProfile(parent); });
  SceneManager::RegisterPrefab(SocialsWebview::kAddress, [](GameObject* parent) { return SocialsWebview::Build(parent); });
}

GameObject* MakeAvatarRegistry() {
  GameObject* go = GameObject::Create("ResourceSpite");
  go->SetActive(false);
  auto* registry = go->AddComponent<ResourceSpite>();
  for (int n = 1; n <= kAvatarCount; ++n) {
    std::string name = "avatar_" + std::to_string(n);
    std::string address = std::string(kAvatarFolder) + name + ".png";
    auto bytes = Assets::ReadBytesNow(address);
    auto texture = bytes ? render::DecodeTexture(*bytes, address, false) : nullptr;
    if (!texture) {
      Log::Warning("Avatar picture " + address + " is missing");
      continue;
    }
    // Registered now rather than when the registry starts: the badge shows its avatar this frame.
    registry->SpriteList.emplace(name, render::Sprite::Create(texture, {0.5f, 0.5f}, render::kPixelsPerUnit, name));
  }
  go->SetActive(true);
  return go;
}

namespace {
GameObject* FindNamed(GameObject* go, const std::string& name) {
  if (go->name() == name) return go;
  for (size_t i = 0; i < go->childCount(); ++i)
    if (GameObject* found = FindNamed(go->child(i), name)) return found;
  return nullptr;
}

bool SceneHas(Scene* scene, const std::string& name) {
  for (size_t i = 0; i < scene->rootCount(); ++i)
    if (FindNamed(scene->root(i), name)) return true;
  return false;
}

// The HUD's more-games button, for a map whose HUD does not bring its own: shown when remote
// configuration asks for it, under the header and every popup.
void PlaceMoreGameButton() {
  GameObject* root = uikit::CanvasRoot("MoreGameButton", nullptr, 50, "Default");
  Button* button = RoundButton(root, "btnMoreGame", {0, 0}, 110, "Buttons/btn_moregames");
  RectOf(button->gameObject())->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {66, -230}, {110, 110});
  button->onClick.AddListener([] {
    if (MoreGameController::instance) MoreGameController::instance->OnClickMoreGame();
  });
  button->gameObject()->SetActive(Configs::isShowBtnMoreGame);
}
}  // namespace

void PlaceInMap() {
  Scene* scene = Scenes().activeScene();
  if (!scene) return;
  if (!EventDispatcher::Instance) GameObject::Create("EventDispatcher")->AddComponent<EventDispatcher>();
  if (!ResourceSpite::instances) MakeAvatarRegistry();
  HeaderUIManager* header = HeaderUIManager::instance.get();
  if (!header || header->gameObject()->scene() != scene) {
    Scenes().Instantiate(coreui::kHeaderAddress);
    header = HeaderUIManager::instance.get();
  }
  if (header) HeaderUserProfile::Build(header->userProfileManager.get());
  if (!scene->FindRoot("Profile")) BuildProfile(nullptr);
  if (!MoreGameController::instance) MoreGameController::Build(nullptr);
  if (!SceneHas(scene, "btnMoreGame")) PlaceMoreGameButton();
  if (!QWCustomerCare::instance) QWCustomerCare::Build(nullptr);
}

}  // namespace profileui
