// The profile badge in the map's header: the player's avatar and "Lv." + the current level.
// A tap opens the profile popup. The header hides the whole badge while the shop shows; the
// map refreshes the level when the vehicle reaches the next city. One per scene: a second copy
// destroys its own object. Main thread.
#pragma once
#include "core/DynamicLoading.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class HeaderUserProfile : public DynamicLoading {
 public:
  static inline engine::Ref<HeaderUserProfile> instance;

  engine::Ref<engine::GameObject> view;
  engine::Ref<engine::ui::Image> imgAvatar;
  engine::Ref<engine::ui::Text> txtLevel;

  engine::Task<void> UpdateAvatar();
  void UpdateLevel();
  void Show();
  void Hide();
  void ClickToShowPopup();

  // Fills the header's badge place (HeaderUIManager.userProfileManager) with the badge.
  static HeaderUserProfile* Build(engine::GameObject* place);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  bool firstEnable_ = true;
};
