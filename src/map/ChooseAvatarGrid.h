// The avatar chooser: a scrolling grid with one cell per entry of the unlock table, built when
// the map starts. Loading waits 1 s, fills the grid on the next frame (isRechieveDone, which the
// map polls before it opens the clouds) and tells the profile popup 0.5 s later that it is
// ready; a guard sets isRechieveDone 7 s after the wait at the latest. An empty table is filled
// from the built-in one, so the grid never stays empty. Showing fades the grid in over a dimmed
// backdrop; hiding fades it out and scrolls back to the player's avatar. Main thread.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class AvatarLabelItem;

// One grid item: the cell's index says everything.
struct MyGridItemModel {};

// A cell's views, found when the cell is made.
class MyGridItemViewsHolder : public engine::Component {
 public:
  engine::Ref<AvatarLabelItem> avatarLabelItem;
  void CollectViews();
};

class ChooseAvatarGrid : public engine::ui::VirtualGrid {
 public:
  static inline engine::Ref<ChooseAvatarGrid> instance;
  static constexpr int kFirstWaitMs = 1000;
  static constexpr int kForceDoneMs = 7000;
  static constexpr int kReadyWaitMs = 500;
  static constexpr int kScrollWaitMs = 500;
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kBackdropAlpha = 0.75f;

  engine::Ref<engine::ui::Image> bg;  // the dimmed backdrop
  engine::Ref<engine::ui::Text> txtNoti;
  engine::Ref<engine::ui::Text> txtError;
  std::optional<std::vector<MyGridItemModel>> Data;
  int quickGetLevel = 0;
  int nextLevel = -1;
  engine::Ref<engine::GameObject> loading;
  bool isRechieveDone = false;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  void Show();
  void Hide();
  engine::Task<void> LoadData();
  engine::Task<void> InitData();
  engine::Task<void> Reload();
  engine::Task<void> ForceDoneRetrieve();
  void FetchMoreItemsFromDataSourceAndUpdate(int count);
  void OnDataRetrieved(std::vector<MyGridItemModel> items);

  // The rules, on their own.
  // L: the saved level + 1, or + 2 while a won furthest city waits for its flight.
  static int CurrentLevel();
  // The first entry above level, or -1.
  static int NextUnlockLevel(const std::vector<int>& table, int level);
  // The player's avatar number; a stored text that is not a number counts as 1.
  static int AvatarNumber();
  // The normalized scroll position for the avatar: 1 - (avatar - 1) / count to one decimal
  // (ties to the even digit) + 0.1. Nullopt when count is 0.
  static std::optional<float> ScrollTarget(int avatar, int count);
  // Fills an empty unlock table from the remote default text, or from the built-in table when
  // that text gives nothing (logged).
  static void EnsureUnlockTable();

 protected:
  void Awake() override;
  void Start() override;

 private:
  static engine::Task<void> RunLoadData(engine::Ref<ChooseAvatarGrid> self);
  static engine::Task<void> RunForceDoneRetrieve(engine::Ref<ChooseAvatarGrid> self);
  static engine::Task<void> ScrollToAvatar(engine::Ref<ChooseAvatarGrid> self, bool logIt);
  static engine::Task<void> Retrieve(engine::Ref<ChooseAvatarGrid> self, std::vector<MyGridItemModel> items);
  void ShowNotice();
  bool fetched_ = false;
};
