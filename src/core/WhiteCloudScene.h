// The cloud transition's animation. CloudAnimator is the cloud asset's state machine: its two
// flags "isOpen" and "isClose" drive white clouds that drift in from both sides until they
// cover the whole screen, and part again. WhiteCloudScene asks it to close or open and calls
// back after the wait; its waits are routines, stopped when it is switched off.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

class CloudAnimator : public engine::Component {
 public:
  static constexpr float kCloseSeconds = 1.2f;  // covered a little before the close reports
  static constexpr float kOpenSeconds = 1.0f;

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // 0 = open, 1 = the screen covered.
  float coverage() const { return coverage_; }
  // Shows the clouds at this coverage now (screens and tests).
  void SetCoverage(float coverage);

  struct Puff {
    engine::ui::RectTransform* rt;
    engine::Vec2 closed, away;
  };
  std::vector<Puff> puffs;
  engine::ui::Image* veil = nullptr;

 protected:
  void Update() override;

 private:
  void Place();
  bool isOpen_ = false;
  bool isClose_ = false;
  float coverage_ = 0;
};

class WhiteCloudScene : public engine::Component {
 public:
  using Callback = std::function<void()>;
  static constexpr float kCloseWaitSeconds = 1.5f;

  engine::Ref<CloudAnimator> cloudAnimator;
  // Written and faded by the screens that load behind the clouds.
  engine::Ref<engine::ui::Text> txtTaskName;

  // Stops the running waits (an opening is abandoned), closes, waits 1.5 s, calls c.
  void RunAnimationClose(Callback c);
  // Opens, waits time seconds, calls c; a running close is not stopped.
  void RunAnimationOpen(Callback c, float time);

  // The cloud asset: a full-screen canvas with the clouds and the task label, open.
  static engine::GameObject* Build(engine::GameObject* parent);

 private:
  static engine::Task<void> WaitThen(double seconds, Callback c);
};
