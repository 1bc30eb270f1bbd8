// A hint bubble that scales in on Show and out on Hide, and hides itself while the pointer is
// held down anywhere.
#pragma once
#include "engine/scene/Scene.h"

class SingleToolTip : public engine::Component {
 public:
  static constexpr float kSeconds = 0.35f;
  bool isShow = false;

  void Show();
  void Hide();

 protected:
  void Update() override;

 private:
  bool hiding_ = false;
};
