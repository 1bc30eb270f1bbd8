// The "Game" screen's small popups and panel: the missing-clothes popup and the no-make-up
// popup that answer a submission, the photo-permission popup that sends the player to the
// app's system settings, and the task-info panel. Each is open while its object is active.
// Main thread.
#pragma once
#include "core/DynamicLoading.h"
#include "core/Look.h"
#include "core/PopUpAnimation.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

// The outfit is not complete: back to dressing, on the tab of the first missing category.
// It closes at the tap; the focus runs on the game screen.
class PUNoDressup : public engine::Component {
 public:
  void BackToDressup();
};

// The look has no make-up: submit as it is, or go and add some.
class PUNoMakeup : public PopUpAnimation {
 public:
  void Submit();
  void MakeupClick();
};

// Photos may not be saved: the button opens the app's page in the system settings.
class PUPermission : public engine::Component {
 public:
  static constexpr double kSettleSeconds = 0.5;
  void GotoSetting();
  void Close();

 private:
  static engine::Task<void> GotoSettingRun();
};

// A panel of static content; it follows nothing but frees its pictures when it goes.
class PanelTaskInfo : public DynamicLoading {
 public:
  static inline engine::Ref<PanelTaskInfo> instance;

  // Scene data.
  engine::Ref<engine::ui::Image> thumb_img;
  engine::Ref<engine::ui::Text> txtContent;
  engine::Ref<engine::ui::Text> txtLevelName;
  engine::Ref<engine::ui::Text> txtLevelRequire;
  engine::Ref<engine::ui::ScrollRect> scrollRect;
  engine::Ref<engine::ui::RectTransform> content;

  // Listening to language changes (enabled only).
  bool listening() const { return listening_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  look::LanguageSubscription language_;
  bool listening_ = false;
};
