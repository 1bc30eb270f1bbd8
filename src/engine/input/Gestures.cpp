// Pan and pinch from world pointers; the wheel as zoom; a camera that follows them.
#include <cmath>

#include "engine/input/Input.h"
#include "engine/loop/Loop.h"
#include "engine/render/Render.h"

namespace engine::input {

namespace {
Vec2 Mid(Vec2 a, Vec2 b) { return (a + b) / 2; }
}  // namespace

void PanZoomGesture::Down(int id, Vec2 pos) {
  for (auto& t : touches_)
    if (t.id == id) return;
  touches_.push_back({id, pos, pos});
  // A second finger turns a pan into a pinch; pan deltas then follow the midpoint.
  if (touches_.size() == 2) panning_ = true;
}

void PanZoomGesture::Move(int id, Vec2 pos) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](auto& t) { return t.id == id; });
  if (it == touches_.end()) return;
  if (touches_.size() >= 2 && (it - touches_.begin()) < 2) {
    Vec2 a = touches_[0].pos, b = touches_[1].pos;
    float before = Vec2::Distance(a, b);
    Vec2 midBefore = Mid(a, b);
    it->pos = pos;
    a = touches_[0].pos;
    b = touches_[1].pos;
    float after = Vec2::Distance(a, b);
    Vec2 midAfter = Mid(a, b);
    if (midAfter != midBefore) onPan.Invoke(midAfter - midBefore);
    if (before > 1 && after > 1 && after != before) onZoom.Invoke(after / before, midAfter);
    return;
  }
  Vec2 prev = it->pos;
  it->pos = pos;
  if (touches_.size() != 1) return;
  if (!panning_) {
    if (Vec2::Distance(pos, it->start) < ui::EventSystem::DragThreshold()) return;
    // The pan starts from the press, so the world point stays under the finger.
    panning_ = true;
    onPan.Invoke(pos - it->start);
    return;
  }
  if (pos != prev) onPan.Invoke(pos - prev);
}

void PanZoomGesture::Up(int id, Vec2) {
  std::erase_if(touches_, [id](auto& t) { return t.id == id; });
  if (touches_.empty()) {
    if (panning_) onPanEnd.Invoke();
    panning_ = false;
  } else {
    // The finger left behind continues the pan from where it is.
    for (auto& t : touches_) t.start = t.pos;
  }
}

void PanZoomGesture::Wheel(Vec2 pos, float notches) {
  if (notches == 0) return;
  onZoom.Invoke(std::pow(wheelStep, notches), pos);
}

// ---- CameraPanZoom -------------------------------------------------------------------
std::unique_ptr<Component> CameraPanZoom::Clone() const {
  auto c = CloneOf(*this);
  c->panId_ = c->zoomId_ = 0;  // the copy listens for itself once enabled
  return c;
}

render::Camera* CameraPanZoom::cam() const { return camera ? camera : GetComponent<render::Camera>(); }

void CameraPanZoom::OnEnable() {
  if (render::Camera* c = cam()) {
    if (currentZoom <= 0) currentZoom = c->orthographicSize;
    if (targetZoom <= 0) targetZoom = currentZoom;
  }
  auto& g = Input::Gestures();
  panId_ = g.onPan.AddListener([this](Vec2 delta) {
    render::Camera* c = cam();
    if (!c || !panEnabled) return;
    Vec2 a = c->ScreenToWorldPoint({0, 0}), b = c->ScreenToWorldPoint(delta);
    Transform& t = c->gameObject()->transform();
    t.SetPosition(t.position() - (b - a));
  });
  zoomId_ = g.onZoom.AddListener([this](float factor, Vec2 focus) {
    render::Camera* c = cam();
    if (!c || !zoomEnabled || factor <= 0) return;
    Vec2 before = c->ScreenToWorldPoint(focus);
    c->orthographicSize = std::clamp(c->orthographicSize / factor, minSize, maxSize);
    targetZoom = currentZoom = c->orthographicSize;
    Vec2 after = c->ScreenToWorldPoint(focus);
    // Keep the world point under the fingers (or the mouse) where it was.
    Transform& t = c->gameObject()->transform();
    t.SetPosition(t.position() + (before - after));
  });
}

void CameraPanZoom::Update() {
  render::Camera* c = cam();
  if (!c || !zoomEnabled || targetZoom <= 0 || std::abs(targetZoom - currentZoom) < 1e-4f) return;
  float k = 1 - std::exp(-zoomSpeed * static_cast<float>(GetTime().deltaTime));
  currentZoom = std::abs(targetZoom - currentZoom) < 1e-3f ? targetZoom : currentZoom + (targetZoom - currentZoom) * k;
  c->orthographicSize = currentZoom;
}

void CameraPanZoom::OnDisable() {
  auto& g = Input::Gestures();
  g.onPan.RemoveListener(panId_);
  g.onZoom.RemoveListener(zoomId_);
}

}  // namespace engine::input
