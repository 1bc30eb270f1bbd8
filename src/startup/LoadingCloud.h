// The cloud transition's widget: clouds drift in from both sides until they cover the screen
// ("isClose"), and part again ("isOpen"). It belongs to the persistent loading controller, so
// closed clouds keep covering the screen across a scene change. Main thread.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class LoadingCloud : public engine::Component {
 public:
  using Callback = std::function<void()>;
  static constexpr float kCloseSeconds = 1.5f;

  // The two flags the cloud's look follows.
  bool isOpen = false;
  bool isClose = false;
  // Written and faded by the screens that load behind the clouds.
  engine::Ref<engine::ui::Text> txtTaskName;

  // Stops whatever the widget was doing (an opening is abandoned), closes, then calls c.
  void RunAnimationClose(Callback c);
  // Opens over time seconds, then calls c; a running close is not stopped.
  void RunAnimationOpen(Callback c, float time);
  // 0 = open, 1 = fully closed.
  float coverage() const { return coverage_; }

  // Builds the widget's clouds under a full-screen rect.
  static LoadingCloud* Build(engine::GameObject* root);

 protected:
  void Update() override;

 private:
  static engine::Task<void> WaitThen(float seconds, Callback c);
  void Place();
  struct Puff {
    engine::ui::RectTransform* rt;
    engine::Vec2 closed, away;
  };
  std::vector<Puff> puffs_;
  engine::ui::Image* veil_ = nullptr;
  float coverage_ = 0;
  float openSeconds_ = 1.5f;
};
