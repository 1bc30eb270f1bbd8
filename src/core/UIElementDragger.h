// Lets the player drag a UI element: it follows the pointer with the offset of the press.
#pragma once
#include "engine/math/Math.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

class UIElementDragger : public engine::Component,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler {
 public:
  bool dragging = false;
  engine::Vec2 offset;  // pointer - own position, in the parent's space

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

 protected:
  void Update() override;

 private:
  bool PointerInParent(engine::Vec2 window, engine::Vec2* out) const;
  int pointerId_ = -1;
};
