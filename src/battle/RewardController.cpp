/*
 * Works out which avatars the coming level opens and shows them in a popup opened by address.
 * CheckReward returns quietly when no next level waits or nothing unlocks; otherwise it opens the
 * popup, finds its UnlockAvatarPopup and hands over the numbers. InitData makes one cell per
 * number through the avatarPrefab factory, and a delayed step later switches the grid's layout
 * off. RegisterPrefab puts Build behind the same address that CheckReward opens.
 */
#include "battle/RewardController.h"

#include <algorithm>

#include "battle/UiUserModelInfo.h"
#include "core/AddressablesManager.h"
#include "core/Configs.h"
#include "core/Look.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

using namespace engine;
using namespace engine::ui;

void RewardController::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void RewardController::OnDestroy() {
  // A duplicate destroyed by Awake also ends up here, and it must not clear the slot that the
  // first controller still holds.
  if (instance.get() == this) instance.reset();
  DynamicLoading::OnDestroy();
}

// Entry i of the table belongs to avatar i + 1. With a table of {1, 5, 5} and savedLevel 3 the
// loop looks for 5 and returns {2, 3}; several avatars may share a level, and no match gives an
// empty list.
std::vector<int> RewardController::UnlockedAt(int savedLevel) {
  std::vector<int> out;
  const std::vector<int>& levels = Configs::LevelsUnlockAvatars;
  for (size_t i = 0; i < levels.size(); ++i)
    if (levels[i] == savedLevel + 2) out.push_back(static_cast<int>(i) + 1);
  return out;
}

Task<void> RewardController::CheckReward() {
  if (!Configs::IsNextLevel) co_return;
  // Taken before the popup is awaited, so a level that changes during the load does not alter what
  // is shown.
  std::vector<int> avatars = UnlockedAt(Configs::SaveLevel);
  if (avatars.empty()) co_return;
  auto open = AddressablesManager::InstantiateGameObject(kPopupAddress);
  GameObject* popup = co_await std::move(open);
  auto* unlock = popup ? popup->GetComponentInChildren<UnlockAvatarPopup>(true) : nullptr;
  if (!unlock) {
    Log::Error("Avatar unlocks: the popup " + std::string(kPopupAddress) + " could not be opened");
    co_return;
  }
  unlock->InitData(std::move(avatars));
}

void AvatarUI::SetAvatar(const std::string& number) { battle::SetAvatar(avatar.get(), number); }

// The column count follows the number of avatars up to kColumns: 2 avatars make one row of 2,
// while 5 make a row of 3 and a row of 2. Without a grid the cells go under the popup's own
// object.
void UnlockAvatarPopup::InitData(std::vector<int> avatars) {
  GameObject* grid = layoutGroup ? layoutGroup->gameObject() : gameObject();
  // A row of its own length, so a short row sits in the middle.
  if (GridLayoutGroup* layout = layoutGroup.get())
    layout->constraintCount = std::clamp(static_cast<int>(avatars.size()), 1, kColumns);
  for (int n : avatars) {
    GameObject* cell = avatarPrefab ? avatarPrefab(grid) : nullptr;
    auto* ui = cell ? cell->GetComponent<AvatarUI>() : nullptr;
    // A missing factory, or a cell without an AvatarUI, skips this number and the others still
    // appear.
    if (!ui) continue;
    cell->SetName("avatar_" + std::to_string(n));
    ui->SetAvatar(std::to_string(n));
  }
  // Runs detached with a Ref, because the player may close the popup before the two seconds are
  // over.
  Forget(FreezeLayout(Ref<UnlockAvatarPopup>(this)), "avatar grid");
}

Task<void> UnlockAvatarPopup::FreezeLayout(Ref<UnlockAvatarPopup> self) {
  co_await Delay(kFreezeLayoutMs);
  // The avatars keep their places from here on.
  if (self && self->layoutGroup) self->layoutGroup->SetEnabled(false);
}

void UnlockAvatarPopup::Close() {
  look::PlaySfx(Configs::str_sfx_button_tap);
  // The popup came from AddressablesManager, so it goes back through it instead of being destroyed
  // directly.
  AddressablesManager::ReleaseInstance(Ref<GameObject>(gameObject()));
}

namespace {
constexpr float kCell = 150, kGap = 24;

GameObject* BuildAvatar(GameObject* parent) {
  RectTransform* rt = kit::CenterBox(parent, "avatar", {0, 0}, {kCell, kCell});
  look::Picture(kit::FullBox(rt->gameObject(), "ring"), "Panels/card_avatar")->preserveAspect = false;
  Image* img = kit::AddImage(kit::CenterBox(rt->gameObject(), "imgAvatar", {0, 0}, {kCell - 24, kCell - 24}));
  img->preserveAspect = true;
  // Disabled while it has no sprite, so an empty cell shows just its ring.
  img->SetEnabled(false);
  auto* ui = rt->gameObject()->AddComponent<AvatarUI>();
  ui->avatar = img;
  return rt->gameObject();
}
}  // namespace

GameObject* UnlockAvatarPopup::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("RewardAvatarUI", parent);
  // Without a parent the popup needs a canvas of its own to be drawn; under a parent it fills that
  // parent's rectangle.
  if (!parent) kit::MakeCanvas(root, 150);
  else RectOf(root)->Stretch();
  Image* dim = kit::AddImage(kit::FullBox(root, "background"), Color::Rgba8(28, 8, 22, 170));
  // Catches touches beside the card, so they do not reach the screen underneath.
  dim->raycastTarget = true;
  RectTransform* card = kit::CenterBox(root, "card", {0, 40}, {600, 560});
  look::Picture(card, "Panels/panel_medium")->preserveAspect = false;
  look::Picture(kit::CenterBox(card->gameObject(), "flowers", {-210, 220}, {230, 190}), "Decor/flowers_top");
  RectTransform* ribbon = kit::CenterBox(card->gameObject(), "ribbon", {0, 250}, {520, 120});
  look::Picture(ribbon, "Ribbons/ribbon_pink")->preserveAspect = false;
  Text* title = kit::AddText(kit::CenterBox(ribbon->gameObject(), "txtTitle", {0, 8}, {440, 64}), "", 36,
                             Color::White(), true);
  look::LanguageLabel::Attach(title, "Game", "txt_new_avatar_unlocked", "New avatar unlocked!");
  // Wide enough for a full row: 3 cells of 150 and 2 gaps of 24 make 498. Shorter rows are centred
  // inside this width.
  RectTransform* grid = kit::CenterBox(card->gameObject(), "layoutGroup", {0, 20},
                                       {kCell * kColumns + kGap * (kColumns - 1), kCell});
  auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
  layout->cellSize = {kCell, kCell};
  layout->spacing = {kGap, kGap};
  layout->constraint = Constraint::FixedColumnCount;
  layout->constraintCount = kColumns;
  layout->centerHorizontally = true;
  RectTransform* ok = kit::CenterBox(card->gameObject(), "btnClose", {0, -190}, {320, 116});
  Button* okButton = look::PictureButton(ok, "Buttons/btn_green");
  Text* okText = kit::AddText(kit::CenterBox(ok->gameObject(), "txtOk", {0, 6}, {260, 70}), "", 42, Color::White(),
                              true);
  look::LanguageLabel::Attach(okText, "Common", "txt_ok", "OK");

  auto* popup = root->AddComponent<UnlockAvatarPopup>();
  popup->avatarPrefab = BuildAvatar;
  popup->layoutGroup = layout;
  kit::Bind(okButton, popup, &UnlockAvatarPopup::Close);
  // The popup pops up.
  card->gameObject()->transform().SetLocalScale({0.6f, 0.6f});
  Tweens::Scale(card->gameObject()->transform(), 1.f, 0.3f).SetEase(Ease::OutBack);
  look::PlaySfx(Configs::str_sfx_popup_open);
  return root;
}

void UnlockAvatarPopup::RegisterPrefab() {
  SceneManager::RegisterPrefab(RewardController::kPopupAddress, [](GameObject* parent) { return Build(parent); });
}
