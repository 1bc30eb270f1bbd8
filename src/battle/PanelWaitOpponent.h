// The countdown while the opponent dresses: "0:03", "0:02", "0:01", a second each, then the
// panel shrinks away (it stays active at scale 0). About 3.35 s in all. Main thread.
#pragma once
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class PanelWaitOpponent : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 0.2f, kShrinkSeconds = 0.25f;
  static constexpr int kFirstMs = 100, kStepMs = 1000, kFrom = 3;

  // Scene data.
  engine::Ref<engine::ui::Text> txtCountdown;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  engine::Task<void> Show();

  static PanelWaitOpponent* Build(engine::GameObject* parent);

 private:
  static engine::Task<void> ShowRun(engine::Ref<PanelWaitOpponent> self);
};
