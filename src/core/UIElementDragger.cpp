/*
 * Keeps a pressed element under the pointer. The press stores the gap between pointer and element,
 * and Update then polls the same pointer by its id and subtracts that gap. Both go through
 * PointerInParent, so the two positions share one space and can be subtracted.
 */
#include "core/UIElementDragger.h"

#include "engine/input/Input.h"

using namespace engine;

bool UIElementDragger::PointerInParent(Vec2 window, Vec2* out) const {
  auto* rect = GetComponent<ui::RectTransform>();
  ui::RectTransform* parent = rect ? rect->parentRect() : nullptr;
  if (!parent) return false;
  Vec2 local;
  if (!parent->ScreenToLocal(window, &local)) return false;
  // The anchored position is measured from the anchors, which sit at the parent's pivot here.
  Rect r = parent->rect();
  Vec2 anchor{r.x + r.w * rect->anchorMin.x, r.y + r.h * rect->anchorMin.y};
  *out = local - anchor;
  return true;
}

void UIElementDragger::OnPointerDown(ui::PointerEventData& e) {
  Vec2 p;
  if (!PointerInParent(e.position, &p)) return;
  dragging = true;
  pointerId_ = e.pointerId;
  // A press at (120, 40) on an element at (100, 50) stores (20, -10); the pointer at (150, 40)
  // then puts the element at (130, 50).
  offset = p - GetComponent<ui::RectTransform>()->anchoredPosition;
}

void UIElementDragger::OnPointerUp(ui::PointerEventData&) { dragging = false; }

void UIElementDragger::Update() {
  if (!dragging) return;
  const input::PointerInfo* pointer = input::Input::GetPointer(pointerId_);
  Vec2 p;
  if (!pointer || !PointerInParent(pointer->position, &p)) return;
  GetComponent<ui::RectTransform>()->anchoredPosition = p - offset;
}
