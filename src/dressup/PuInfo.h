// The task popup of the "Game" scene: the level, the task's cover, title and description,
// shown when the match opens and again from the task-info button. Its body springs open over
// a dark backdrop and shrinks away on close; a tap on close while it closes is ignored.
// The backdrop takes taps only while the popup is open or closing. One per scene (a second
// copy destroys its object). Main thread.
#pragma once
#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class PuInfo : public DynamicLoading {
 public:
  static inline engine::Ref<PuInfo> instances;
  static constexpr float kMaskAlpha = 0.75f, kMaskSeconds = 0.2f;
  static constexpr float kOpenSeconds = 0.45f, kCloseSeconds = 0.35f;

  // Scene data.
  engine::Ref<engine::ui::Text> txtUiLevel;
  engine::Ref<engine::ui::Text> txtLevel;
  engine::Ref<engine::ui::Image> imgCover;
  engine::Ref<engine::ui::Text> txtTitle;
  engine::Ref<engine::ui::Text> txtDescription;
  // The popup root; its first child is the body that scales.
  engine::Ref<engine::ui::RectTransform> main;
  engine::Ref<engine::ui::Image> mask;
  engine::Ref<engine::ui::RectTransform> btnClose;

  // The task shown (a record of the content holder).
  RyTask* ryTask = nullptr;
  bool isClick = false;

  // The level texts ("Lv." + level) and the cover, awaited.
  engine::Task<void> InnitInfoTask(RyTask* task);
  // Title and description in the current language, then the popup opens.
  void ShowTaskInfo();
  void Close();

  bool isOpen() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> InitRun(engine::Ref<PuInfo> self, std::string cover);
  static engine::Task<void> CloseRun(engine::Ref<PuInfo> self);
  engine::Transform* Body() const;
  // Long task names step the title's size down to stay on its line; the scene's size is the largest.
  void FitTitle(engine::ui::Text& title);
  int titleFontSize_ = 0;
  int descriptionFontSize_ = 0;
};
