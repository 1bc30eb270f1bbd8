/*
 * Builds the profile popup, its avatar chooser and the registry of avatar pictures, and puts the
 * pieces a map needs in place. RegisterProfileUi lets the popup and the socials window be made by
 * address, while PlaceInMap checks what exists and adds what is missing. BuildProfile assembles
 * the popup under a switched-off root, gives the controls to UserProfileAssistant and
 * ChooseAvatarGrid, binds the buttons to their methods and then switches the root on. The
 * chooser's cells come from MakeAvatarCell when the grid asks for them, and MakeAvatarRegistry
 * registers the avatar pictures under numbered names.
 */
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
#include "core/Look.h"

using namespace engine;
using namespace engine::ui;

namespace profileui {
namespace {
constexpr Vec2 kBody{680, 1000};
constexpr Vec2 kChooser{640, 1040};
// The bands cover the chooser's ends: 1040 - 150 - 170 leaves 720 units of open grid, just over
// five rows at 128 + 12 = 140 each.
constexpr float kBandTop = 150, kBandBottom = 170;
constexpr Vec2 kCell{128, 128};
constexpr int kColumns = 4;
constexpr float kGap = 12;

// The listener holds the Ref by value and tests it at each tap, so a button that outlives its
// target does nothing instead of calling into a destroyed object.
template <class T, class F>
void Bind(Button* b, Ref<T> ref, F f) {
  b->onClick.AddListener([ref, f] {
    if (ref) (ref.get()->*f)();
  });
}

Button* RoundButton(GameObject* parent, const std::string& name, Vec2 at, float size, const std::string& picture) {
  return look::PictureButton(kit::CenterBox(parent, name, at, {size, size}), picture);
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
  GameObject* block = kit::CenterBox(body, "avatar", {0, 250}, {300, 300})->gameObject();
  RectTransform* pic = kit::CenterBox(block, "imgAvatar", {0, 0}, {226, 226});
  b.avatar = kit::AddImage(pic);
  b.avatar->preserveAspect = true;
  b.avatar->raycastTarget = true;
  b.avatarButton = block->AddComponent<Button>();
  look::AddPressScale(block);
  b.avatarButton->targetGraphic = b.avatar;
  RectTransform* normal = kit::CenterBox(block, "normalFrame", {0, 0}, {280, 280});
  look::Picture(normal, "Profile/frame_normal");
  b.normalFrame = normal->gameObject();
  RectTransform* vip = kit::CenterBox(block, "vipFrame", {0, 0}, {300, 300});
  b.vipFrame = look::Picture(vip, "Profile/frame_vip");
  // The VIP frame is drawn as a ring that fills from the top by fillAmount: 0 shows nothing, 0.25
  // a quarter and 1 the whole frame. It starts empty.
  b.vipFrame->type = ImageType::Filled;
  b.vipFrame->fillMethod = FillMethod::Radial360;
  b.vipFrame->fillOrigin = int(FillOrigin::RadialTop);
  b.vipFrame->fillAmount = 0;
  RectTransform* crown = kit::CenterBox(block, "vipCrown", {0, 150}, {120, 120});
  look::Picture(crown, "Icons/crown");
  crown->gameObject()->transform().SetLocalScale({0, 0});
  b.crown = crown->gameObject();

  // The tooltip is a child of the body, not of the avatar block, so the block's press scale leaves
  // it alone. Like the crown it starts at zero scale, present but invisible.
  RectTransform* tip = kit::CenterBox(body, "vipTooltip", {0, 96}, {420, 150});
  look::Picture(tip, "Panels/tooltip");
  look::Label(tip->gameObject(), "txtTip", {0, 10}, {370, 100}, "UserProfile", "txt_vip_avatar", 28, look::kBodyInk, false);
  tip->gameObject()->transform().SetLocalScale({0, 0});
  b.tooltip = tip->gameObject()->AddComponent<SingleToolTip>();
  return b;
}

InputField* MakeNameField(GameObject* body) {
  RectTransform* rt = kit::CenterBox(body, "ipfUserName", {0, -10}, {480, 90});
  Image* frame = look::Picture(rt, "Panels/input_field");
  frame->raycastTarget = true;
  auto* field = rt->gameObject()->AddComponent<InputField>();
  field->transition = Transition::None;
  field->characterLimit = UserProfileAssistant::kMaxNameLength;
  // Stretched to the field's width less 60, so the text gets 420 of the 480 units, with 30 clear
  // at each side; the placeholder's box below matches it.
  RectTransform* textRect = kit::Box(rt->gameObject(), "text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, 0});
  field->textComponent =
      kit::AddText(textRect, "", UserProfileAssistant::kNameFontSize, UserProfileAssistant::kNameColor, true);
  RectTransform* holder = kit::Box(rt->gameObject(), "placeholder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-60, 0});
  field->placeholder = look::Label(holder->gameObject(), "label", {0, 0}, {400, 80}, "UserProfile", "txt_your_name", 36, Color::Rgba8(190, 170, 175), false);
  return field;
}
}  // namespace

GameObject* MakeAvatarCell(GameObject* content) {
  // Anchored and pivoted at the content's top left corner with a zero position; moving the cell to
  // its row and column is left to the grid.
  GameObject* cell = kit::Box(content, "avatar", {0, 1}, {0, 1}, {0, 1}, {0, 0}, kCell)->gameObject();
  Image* card = look::Picture(RectOf(cell), "Panels/card_avatar");
  card->raycastTarget = true;
  Button* button = cell->AddComponent<Button>();
  look::AddPressScale(cell);
  RectTransform* pic = kit::CenterBox(cell, "imgAvatar", {0, 0}, {112, 112});
  Image* avatar = kit::AddImage(pic);
  avatar->preserveAspect = true;
  RectTransform* selected = kit::CenterBox(cell, "selected", {0, 0}, kCell);
  look::Picture(selected, "Profile/avatar_selected");
  RectTransform* lock = kit::CenterBox(cell, "lock", {0, 0}, kCell);
  look::Picture(lock, "Profile/avatar_lock");
  Text* level = kit::AddText(kit::CenterBox(lock->gameObject(), "txtLockLevel", {0, -38}, {120, 34}), "", 24,
                                Color::White(), true);
  selected->gameObject()->SetActive(false);
  lock->gameObject()->SetActive(false);

  auto* item = cell->AddComponent<AvatarLabelItem>();
  item->imgAvatar = avatar;
  item->selected = selected->gameObject();
  item->lock = lock->gameObject();
  item->txtLockLevel = level;
  // AvatarLabelItem is already on the cell when the views are collected. The grid's bindCell
  // reaches the item only through this holder, and a holder without one leaves the cell unfilled.
  cell->AddComponent<MyGridItemViewsHolder>()->CollectViews();
  Bind(button, Ref<AvatarLabelItem>(item), &AvatarLabelItem::LabelClick);
  return cell;
}

GameObject* BuildProfile(GameObject* parent) {
  GameObject* root = kit::CanvasRoot("Profile", parent, 150, look::kUiLayer);
  // Built switched off: the components below wake with their fields set.
  root->SetActive(false);
  auto* group = root->AddComponent<CanvasGroup>();

  RectTransform* dimRect = kit::FullBox(root, "bg");
  Image* dim = kit::AddImage(dimRect, Color::Clear());
  dim->raycastTarget = true;
  dimRect->gameObject()->SetActive(false);

  // The popup's body: every control sits directly on it.
  RectTransform* bodyRect = kit::CenterBox(root, "pu", {0, UserProfileAssistant::kRestY}, kBody);
  GameObject* body = bodyRect->gameObject();
  look::Picture(bodyRect, "Panels/panel_large")->raycastTarget = true;
  RectTransform* ribbon = kit::CenterBox(body, "ribbon", {0, 478}, {460, 120});
  look::Picture(ribbon, "Ribbons/ribbon_pink");
  look::Label(ribbon->gameObject(), "title", {0, 14}, {340, 70}, "UserProfile", "txt_profile", 42,
               look::kOnBand, true);
  Button* close = RoundButton(body, "btnClose", {292, 430}, 88, "Buttons/btn_close");
  AvatarBlock avatar = MakeAvatarBlock(body);
  look::Label(body, "txtYourName", {0, 66}, {480, 50}, "UserProfile", "txt_your_name", 32, look::kTitleInk,
               true);
  InputField* field = MakeNameField(body);
  Button* edit = RoundButton(body, "btnEditName", {272, -10}, 68, "Buttons/btn_edit");
  GameObject* hint = kit::CenterBox(body, "txtTextUnAvalible", {0, -78}, {520, 40})->gameObject();
  Text* hintText = look::Label(hint, "label", {0, 0}, {520, 40}, "UserProfile", "txt_name_too_short", 26, UserProfileAssistant::kTooShortColor, false);
  (void)hintText;
  hint->SetActive(false);
  Button* choose = look::TextButton(body, "btnChooseAvatar", {0, -178}, {320, 116}, "Buttons/btn_pink", "UserProfile",
                                     "txt_choose_avatar", 28);
  look::Label(body, "txtFollowUs", {0, -282}, {480, 44}, "UserProfile", "txt_follow_us", 30,
               look::kTitleInk, true);
  Button* fb = RoundButton(body, "btnFacebook", {-150, -372}, 112, "Buttons/btn_facebook");
  Button* ins = RoundButton(body, "btnInstagram", {0, -372}, 112, "Buttons/btn_instagram");
  Button* tw = RoundButton(body, "btnTwitter", {150, -372}, 112, "Buttons/btn_twitter");
  GameObject* block = kit::FullBox(body, "blockEditName")->gameObject();
  block->SetActive(false);

  // The chooser over the popup: its backdrop, then the grid whose rect is the chooser's panel.
  RectTransform* chooserDim = kit::FullBox(root, "chooserBg");
  Image* chooserBg = kit::AddImage(chooserDim, Color::Rgba8(40, 10, 30, 0));
  chooserBg->raycastTarget = true;
  chooserDim->gameObject()->SetActive(false);
  RectTransform* chooserRect = kit::CenterBox(root, "chooser", {0, -20}, kChooser);
  GameObject* chooser = chooserRect->gameObject();
  chooser->AddComponent<RectMask2D>();
  auto* chooserGroup = chooser->AddComponent<CanvasGroup>();
  // The chooser object is not switched off, only made transparent. If it still blocked raycasts,
  // the invisible panel would take touches meant for the popup under it, so showing it means
  // turning all three settings back.
  chooserGroup->alpha = 0;
  chooserGroup->interactable = false;
  chooserGroup->blocksRaycasts = false;
  Image* back = look::Picture(kit::FullBox(chooser, "panelBack"), "Profile/chooser_back");
  back->raycastTarget = true;
  back->preserveAspect = false;
  // Made before the bands, so the bands draw over the cells. The cells hang from the chooser, not
  // from the viewport, so the chooser's RectMask2D does the clipping and the viewport only gives
  // the scroll view its visible extent, 1040 - 170 = 870 units high.
  GameObject* cells = kit::Box(chooser, "cells", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0})->gameObject();
  auto* scroll = chooser->AddComponent<ScrollRect>();
  scroll->content = RectOf(cells);
  // The grid looks as far as the bottom band: a row under it never reaches past the panel.
  RectTransform* window = kit::FullBox(chooser, "viewport");
  window->Stretch(0, kBandBottom, 0, 0);
  scroll->viewport = window;
  scroll->horizontal = false;
  scroll->vertical = true;
  // Opaque bands over the grid's ends: cells scroll under them, clipped at the panel's edge.
  RectTransform* top = kit::Box(chooser, "bandTop", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kBandTop});
  Image* topImage = look::Picture(top, "Profile/chooser_top");
  // Each band takes touches itself; otherwise a tap on it could pick an avatar hidden underneath.
  topImage->raycastTarget = true;
  topImage->preserveAspect = false;
  look::Label(top->gameObject(), "title", {0, 29}, {460, 60}, "UserProfile", "txt_choose_avatar",
               38, look::kOnBand, true);
  RectTransform* bottom = kit::Box(chooser, "bandBottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBandBottom});
  Image* bottomImage = look::Picture(bottom, "Profile/chooser_bottom");
  bottomImage->raycastTarget = true;
  bottomImage->preserveAspect = false;
  Text* noti = kit::AddText(kit::CenterBox(bottom->gameObject(), "txtNoti", {0, 10}, {540, 70}), "", 32,
                               look::kTitleInk, true, true);
  // Created after the top band, which covers y 370 to 520 from the chooser's centre; made earlier,
  // this button at 470 would be hidden beneath it.
  Button* chooserClose = RoundButton(chooser, "btnClose", {268, 470}, 80, "Buttons/btn_close");
  RectTransform* spin = kit::CenterBox(chooser, "loading", {0, 0}, {120, 120});
  look::Picture(spin, "Icons/loading_ring");
  Text* error = kit::AddText(kit::CenterBox(chooser, "txtError", {0, 0}, {560, 300}), "", 26,
                                Color::Rgba8(200, 30, 30), false, true);
  error->gameObject()->SetActive(false);

  auto* grid = chooser->AddComponent<ChooseAvatarGrid>();
  grid->axis = Axis::Vertical;
  grid->lines = kColumns;
  grid->cellSize = kCell;
  grid->spacing = {kGap, kGap};
  // Centres the columns: 640 - 4 * 128 - 3 * 12 leaves 92, so 46 on each side. A fifth column
  // would give (640 - 640 - 48) / 2 = -24, so kChooser.x has to grow with kColumns.
  float side = (kChooser.x - kColumns * kCell.x - (kColumns - 1) * kGap) / 2;
  // The top padding includes the band's height because the viewport reaches up behind that band;
  // the first row thus starts 8 units below it. The bottom band is outside the viewport, so 12 is
  // enough there.
  grid->padding = {side, side, kBandTop + 8, 12};
  grid->createCell = [](GameObject* content) { return MakeAvatarCell(content); };
  // Indices start at 0 and names at 1, so index 0 becomes avatar_1, the numbering the registry
  // uses too. InitData is not awaited, so a cell may be visible before it is filled.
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
  // Runs at each change of the text, so the name can be judged while it is typed; onEndEdit below
  // hands over the finished text.
  field->onValueChanged.AddListener([ref](const std::string&) {
    if (ref) ref->CheckTextInfputing();
  });
  field->onEndEdit.AddListener([ref](const std::string& text) {
    if (ref) ref->CheckNameInputFinish(text);
  });
  // Comes last, so the components wake with their fields and listeners in place. Children switched
  // off on their own, such as the two backdrops and the name hint, stay off.
  root->SetActive(true);
  return root;
}

void RegisterProfileUi() {
  SceneManager::RegisterPrefab(kProfileAddress, [](GameObject* parent) { return BuildProfile(parent); });
  SceneManager::RegisterPrefab(SocialsWebview::kAddress, [](GameObject* parent) { return SocialsWebview::Build(parent); });
}

GameObject* MakeAvatarRegistry() {
  GameObject* go = GameObject::Create("ResourceSpite");
  // Switched off while the names are added, so ResourceSpite wakes at the end with the full list.
  go->SetActive(false);
  auto* registry = go->AddComponent<ResourceSpite>();
  // Decoded when first asked for: the badge shows one avatar, the chooser those in view.
  for (int n = 1; n <= kAvatarCount; ++n) {
    // For n = 1 the key is avatar_1 and the file is avatar_1.png in kAvatarFolder; the numbers are
    // not padded.
    std::string name = "avatar_" + std::to_string(n);
    registry->AddOnDemand(name, std::string(kAvatarFolder) + name + ".png");
  }
  go->SetActive(true);
  return go;
}

namespace {
// Depth-first search that tests go itself first and returns the first match, or null when there is
// none. It ignores whether objects are active, so a hidden button is found too.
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
  GameObject* root = kit::CanvasRoot("MoreGameButton", nullptr, 50, "Default");
  Button* button = RoundButton(root, "btnMoreGame", {0, 0}, 110, "Buttons/btn_moregames");
  // RoundButton centres the button on its canvas; this moves its anchor to the top left corner,
  // where it spans 11 to 121 units across and 175 to 285 down.
  RectOf(button->gameObject())->Set({0, 1}, {0, 1}, {0.5f, 0.5f}, {66, -230}, {110, 110});
  button->onClick.AddListener([] {
    if (MoreGameController::instance) MoreGameController::instance->OnClickMoreGame();
  });
  // Read once, at placement: a later change of the setting does not reach the button from here.
  button->gameObject()->SetActive(Configs::isShowBtnMoreGame);
}
}  // namespace

void PlaceInMap() {
  Scene* scene = Scenes().activeScene();
  if (!scene) return;
  // The dispatcher and the avatar registry are put in place before the header and the profile,
  // whose components may use them as they wake. Apart from the header's badge, each piece is
  // tested for first, so a second call does not double it.
  if (!EventDispatcher::Instance) GameObject::Create("EventDispatcher")->AddComponent<EventDispatcher>();
  if (!ResourceSpite::instances) MakeAvatarRegistry();
  HeaderUIManager* header = HeaderUIManager::instance.get();
  if (!header || header->gameObject()->scene() != scene) {
    Scenes().Instantiate(coreui::kHeaderAddress);
    // Read again because the old pointer was null or belonged to another scene's header. It can
    // still be null, hence the test before the badge is built.
    header = HeaderUIManager::instance.get();
  }
  if (header) HeaderUserProfile::Build(header->userProfileManager.get());
  if (!scene->FindRoot("Profile")) BuildProfile(nullptr);
  if (!MoreGameController::instance) MoreGameController::Build(nullptr);
  // The whole scene is searched by name, so a HUD that has its own btnMoreGame, even a
  // switched-off one, prevents a second button.
  if (!SceneHas(scene, "btnMoreGame")) PlaceMoreGameButton();
  if (!QWCustomerCare::instance) QWCustomerCare::Build(nullptr);
}

}  // namespace profileui
