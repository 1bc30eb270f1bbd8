/*
 * Binds a chooser cell to an avatar index and keeps its mark in step with the player's choice.
 * InitData picks locked, selected or normal from the level and the stored avatar, then Listen
 * subscribes the cell to avatar changes. A tap does not mark the cell directly: it posts the
 * event, and the marks change as the cells, the tapped one included, hear it.
 */
#include "map/AvatarLabelItem.h"

#include <any>
#include <string>

#include "core/Configs.h"
#include "core/EventDispatcher.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "map/ChooseAvatarGrid.h"
#include "map/HeaderUserProfile.h"
#include "map/UserProfileAssistant.h"

using namespace engine;

Task<void> AvatarLabelItem::InitData(int index) {
  const auto& table = Configs::LevelsUnlockAvatars;
  // An index outside the table leaves the cell as it was, with its former id, marks and listener.
  if (index < 0 || index >= int(table.size())) {
    Log::Warning("Avatar cell " + std::to_string(index) + " has no unlock level");
    co_return;
  }
  id = index;
  levelUnlock = table[size_t(index)];
  int level = ChooseAvatarGrid::instance ? ChooseAvatarGrid::instance->quickGetLevel : ChooseAvatarGrid::CurrentLevel();
  // Reaching the level exactly is enough: with an unlock level of 5, level 4 is locked and level 5
  // is open.
  if (level < levelUnlock) {
    SetLock();
  } else {
    cancellationTokenSource = CancellationSource();
    // Indexes count from 0 but pictures and the stored avatar from 1, so index 0 shows "avatar_1".
    if (ui::Image* img = imgAvatar.get()) img->sprite = GetResourceSprite("avatar_" + std::to_string(index + 1));
    if (std::to_string(index + 1) == UserInfo::avatar.Get()) SetSelected();
    else SetNormal();
  }
  Listen();
}

void AvatarLabelItem::Listen() {
  EventDispatcher* bus = EventDispatcher::Instance.get();
  // Unsubscribes from the bus that was actually used, which may not be the current one, so a
  // reused cell never answers twice.
  if (EventDispatcher* old = bus_.get()) old->RemoveListener(EventID::ChangeAvatar, this);
  bus_ = bus;
  if (!bus) {
    Log::Warning("Avatar cell: no event bus in this scene");
    return;
  }
  Ref<AvatarLabelItem> self(this);
  bus->RegisterListener(EventID::ChangeAvatar, this, [self](const std::any& param) {
    if (!self) return;
    // The pointer form of any_cast gives null for any other payload type, so such an event is
    // ignored instead of throwing.
    const auto* clicked = std::any_cast<AvatarLabelItem*>(&param);
    if (clicked && *clicked) self->OnSelectAvatar(*clicked);
  });
}

void AvatarLabelItem::LabelClick() {
  if (avatarStatus == AvatarStatus::Selected || avatarStatus == AvatarStatus::Locked) return;
  // Read before the event goes out, so a listener that rebinds this cell cannot change which
  // avatar is stored.
  int chosen = id + 1;
  EventDispatcher* bus = EventDispatcher::Instance.get();
  if (bus) bus->PostEvent(EventID::ChangeAvatar, this);
  UserInfo::avatar = std::to_string(chosen);
  // Without the bus the grid binds its cells again, which marks the new choice alone.
  if (!bus && ChooseAvatarGrid::instance) ChooseAvatarGrid::instance->Refresh();
  if (HeaderUserProfile::instance) Forget(HeaderUserProfile::instance->UpdateAvatar(), "badge avatar");
  if (UserProfileAssistant::instance) Forget(UserProfileAssistant::instance->UpdateAvatar(), "profile avatar");
}

void AvatarLabelItem::OnSelectAvatar(AvatarLabelItem* clicked) {
  if (!clicked) return;
  // Compares ids, not pointers. A locked cell matches neither branch and keeps its lock.
  if (clicked->id == id) SetSelected();
  else if (avatarStatus == AvatarStatus::Selected) SetNormal();
}

void AvatarLabelItem::SetSelected() {
  avatarStatus = AvatarStatus::Selected;
  if (GameObject* l = lock.get()) l->SetActive(false);
  if (GameObject* s = selected.get()) s->SetActive(true);
}

void AvatarLabelItem::SetNormal() {
  avatarStatus = AvatarStatus::Normal;
  if (GameObject* l = lock.get()) l->SetActive(false);
  if (GameObject* s = selected.get()) s->SetActive(false);
}

void AvatarLabelItem::SetLock() {
  avatarStatus = AvatarStatus::Locked;
  // Reads levelUnlock, so InitData sets that field first.
  if (ui::Text* t = txtLockLevel.get()) t->text = TGlobal::LevelText("txt_lv_x", levelUnlock);
  if (GameObject* l = lock.get()) l->SetActive(true);
  if (GameObject* s = selected.get()) s->SetActive(false);
}

void AvatarLabelItem::OnDestroy() {
  if (EventDispatcher* bus = bus_.get()) bus->RemoveListener(EventID::ChangeAvatar, this);
  DynamicLoading::OnDestroy();
}
