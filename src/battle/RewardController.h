// The avatars a win unlocks. After a win at the furthest city (the next level is waiting) the
// avatars whose unlock level is the level being reached are shown in a popup
// ("Assets/Resources_moved/UI/RewardAvatarUI.prefab"); nothing is stored, the profile derives
// the unlocked set from the level. Main thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class RewardController : public DynamicLoading {
 public:
  static inline engine::Ref<RewardController> instance;
  static constexpr const char* kPopupAddress = "Assets/Resources_moved/UI/RewardAvatarUI.prefab";

  engine::Task<void> CheckReward();
  // The avatar numbers (1-based) that unlock at the level after savedLevel.
  static std::vector<int> UnlockedAt(int savedLevel);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

// One avatar of the popup.
class AvatarUI : public DynamicLoading {
 public:
  engine::Ref<engine::ui::Image> avatar;
  void SetAvatar(const std::string& number);
};

class UnlockAvatarPopup : public engine::Component {
 public:
  static constexpr int kFreezeLayoutMs = 2000;
  static constexpr int kColumns = 3;
  // Makes one avatar under the grid.
  std::function<engine::GameObject*(engine::GameObject* parent)> avatarPrefab;
  engine::Ref<engine::ui::GridLayoutGroup> layoutGroup;

  void InitData(std::vector<int> avatars);
  void Close();

  static engine::GameObject* Build(engine::GameObject* parent);
  static void RegisterPrefab();

 private:
  static engine::Task<void> FreezeLayout(engine::Ref<UnlockAvatarPopup> self);
};
