// One cell of the avatar chooser. A cell shows avatar index + 1 when the player's level has
// reached its unlock level, with the selected mark on the player's avatar; otherwise the lock
// mark covers it (the picture underneath stays what it was). Cells are reused as the grid
// scrolls: InitData binds a cell to another index and replaces its listener on the event bus.
// A tap on a normal cell makes it the player's avatar; every other cell hears it on the bus
// and the one that was selected turns normal. Main thread.
#pragma once
#include "core/DynamicLoading.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class EventDispatcher;

enum class AvatarStatus { None = 0, Normal = 1, Selected = 2, Locked = 3 };

class AvatarLabelItem : public DynamicLoading {
 public:
  int id = 0;           // 0-based index
  int levelUnlock = 0;  // the unlock table's entry
  engine::Ref<engine::ui::Image> imgAvatar;
  engine::Ref<engine::GameObject> selected;
  engine::Ref<engine::GameObject> lock;
  engine::Ref<engine::ui::Text> txtLockLevel;  // the unlock level on the lock mark
  AvatarStatus avatarStatus = AvatarStatus::None;

  engine::Task<void> InitData(int index);
  void LabelClick();
  void SetSelected();
  void SetNormal();
  void SetLock();
  void OnSelectAvatar(AvatarLabelItem* clicked);

 protected:
  void OnDestroy() override;

 private:
  void Listen();
  engine::Ref<EventDispatcher> bus_;
};
