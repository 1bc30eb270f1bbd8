// Two scene singletons: the notice popup with one line of text, and the full-screen blocker of
// input. The first of each becomes `instance`; a later copy destroys its own object.
#pragma once
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

class SimpleNoticePopup : public engine::Component {
 public:
  static inline engine::Ref<SimpleNoticePopup> instance;
  engine::Ref<engine::GameObject> main;
  engine::Ref<engine::ui::Text> txtContent;

  // Closing is bound in the scene.
  void Show(const std::string& content);

 protected:
  void Awake() override;
};

class UICanvasMask : public engine::Component {
 public:
  static inline engine::Ref<UICanvasMask> instance;
  // Shows or hides the first child, the blocker.
  void BlockCanvasUi(bool on);
  // Over every screen of the scene: a canvas on "UI" with the (hidden) blocker as its child.
  static engine::GameObject* Build();

 protected:
  void Awake() override;
};
