// Input: mouse and touch as pointers, keys, 2D colliders, gestures and injected events.
// Every frame's input stage (Loop Stage::Input) hands each queued event first to the UI
// (the topmost raycast target takes it), then, when no UI took the pointer, to world
// colliders and the pan/pinch gesture. With multi-touch off, a second finger is dropped
// before any of them sees it. Escape (the phone's back key) raises OnBack.
// Trigger overlaps are checked on every fixed step. Main thread only.
#pragma once
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

union SDL_Event;

namespace engine::render { class Camera; }

namespace engine::input {

// A raw event in window pixels, from SDL or from the injector.
struct RawEvent {
  enum class Kind { Down, Move, Up, Wheel, Key, Text, Cancel };
  Kind kind = Kind::Move;
  int pointer = -1;  // -1 the mouse, 0.. touches
  Vec2 position;
  Vec2 wheel;        // notches, y > 0 away from the player
  std::string text;  // key name or typed UTF-8
};

struct PointerInfo {
  int id = -1;
  Vec2 position;  // window pixels
  Vec2 delta;     // this frame
  bool pressed = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool onUi = false;  // the press went to the UI
};

// ---- colliders -----------------------------------------------------------------------
class Collider2D : public Component {
 public:
  Vec2 offset;  // in the object's space
  bool isTrigger = false;
  virtual bool OverlapPoint(Vec2 world) const = 0;
  // The first hit of a ray from origin along dir (unit), within maxDistance; the distance.
  virtual bool RayHit(Vec2 origin, Vec2 dir, float maxDistance, float* distance) const = 0;
  const std::string& tag() const { return gameObject()->tag(); }
  bool CompareTag(const std::string& t) const { return gameObject()->tag() == t; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A box of `size` world units (before the object's scale), rotated with the object.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 world) const override;
  bool RayHit(Vec2 origin, Vec2 dir, float maxDistance, float* distance) const override;
  // Centre, unit axes and half extents in world space.
  void WorldBox(Vec2* center, Vec2* axisX, Vec2* axisY, Vec2* half) const;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

// A circle of `radius` world units, scaled by the larger of the object's scales.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 world) const override;
  bool RayHit(Vec2 origin, Vec2 dir, float maxDistance, float* distance) const override;
  Vec2 WorldCenter() const;
  float WorldRadius() const;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

// Pointer callbacks on a collider's object, for pointers the UI did not take.
struct IColliderPointerHandler {
  virtual ~IColliderPointerHandler() = default;
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  // Released over the collider it went down on, without dragging: a tap.
  virtual void OnMouseUpAsButton() {}
};

// Trigger callbacks on a collider's object.
struct ITriggerHandler {
  virtual ~ITriggerHandler() = default;
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

namespace Physics2D {
// Colliders under a world point, topmost first (nearest the camera in z, then the one
// enabled last).
std::vector<Collider2D*> OverlapPointAll(Vec2 world);
Collider2D* OverlapPoint(Vec2 world);
// With a zero direction: the collider under origin. Otherwise the nearest hit on the ray.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction = {}, float distance = std::numeric_limits<float>::infinity());
// Whether two colliders overlap now.
bool Overlaps(const Collider2D& a, const Collider2D& b);
// Sends trigger enter/exit for pairs that began or stopped overlapping (the fixed step).
void StepTriggers();
}  // namespace Physics2D

// ---- gestures ------------------------------------------------------------------------
// Pan and pinch from pointers the UI did not take, and the mouse wheel as zoom.
class PanZoomGesture {
 public:
  // Window pixels the content should follow (one finger or the two fingers' midpoint).
  ui::Event<Vec2> onPan;
  // factor > 1 zooms in (fingers spread, wheel away); focus in window pixels.
  ui::Event<float, Vec2> onZoom;
  ui::Event<> onPanEnd;
  float wheelStep = 1.1f;  // zoom factor per wheel notch

  void Down(int id, Vec2 pos);
  void Move(int id, Vec2 pos);
  void Up(int id, Vec2 pos);
  void Wheel(Vec2 pos, float notches);
  void Reset() { touches_.clear(); panning_ = false; }
  bool isPanning() const { return panning_; }
  bool isPinching() const { return touches_.size() >= 2; }

 private:
  struct Touch { int id; Vec2 start, pos; };
  std::vector<Touch> touches_;
  bool panning_ = false;
};

// Moves and zooms an orthographic camera with the gesture: the world point under the
// finger stays under it; size stays within [minSize, maxSize]. A gesture sets the camera's
// size, currentZoom and targetZoom together; a targetZoom set from outside is eased to
// (currentZoom follows it at zoomSpeed per second) while zooming is enabled.
class CameraPanZoom : public Component {
 public:
  render::Camera* camera = nullptr;  // default: the camera on this object
  float minSize = 2, maxSize = 20;
  bool panEnabled = true, zoomEnabled = true;
  float targetZoom = 0, currentZoom = 0;  // 0: the camera's size when enabled
  float zoomSpeed = 8;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& map) override { camera = map(camera); }

 private:
  render::Camera* cam() const;
  int panId_ = 0, zoomId_ = 0;
};

// ---- the input stage -----------------------------------------------------------------
namespace Input {
// Sets up the input stage on the current loop (done by anything that needs it).
void Install();
// Queues an event for the next input stage.
void Push(RawEvent e);
// Turns an SDL event into raw events (the host calls this for every event it polls).
void HandleSdlEvent(const SDL_Event& e);

const std::vector<PointerInfo>& Pointers();
const PointerInfo* GetPointer(int id);
Vec2 mousePosition();
// Wheel notches this frame.
float mouseScrollDelta();
bool IsPointerOverUI(int pointerId = -1);
// Keys pressed this frame, by name ("escape", "return", "a", ...).
bool GetKeyDown(const std::string& name);
// Multi-touch, on by default. Off, only the first pointer down counts: any other finger
// (or the mouse) that goes down while it is held is ignored until that one lifts, by the
// UI, colliders, gestures and Pointers() alike. Switching it on again does not adopt a
// finger already being ignored.
void SetMultiTouchEnabled(bool on);
bool MultiTouchEnabled();

// The back key (Escape on a desktop).
ui::Event<>& OnBack();
PanZoomGesture& Gestures();
// The camera world points are read with; default: render's main camera.
void SetWorldCamera(render::Camera* camera);
render::Camera* WorldCamera();
// Window pixels to world units through the world camera (identity-free fallback: the
// design frame's centre at the origin, 100 pixels per unit).
Vec2 ScreenToWorld(Vec2 window);
}  // namespace Input

// ---- injected input ------------------------------------------------------------------
// Tests and scripts: events in design-frame coordinates (750 x 1334, y down), mapped to
// the window through the current screen. Each call queues steps; one step runs per input
// stage, in order, so a tap presses in one frame and releases in the next.
namespace InputInjector {
void Tap(float x, float y, int pointer = -1);
void Press(float x, float y, int pointer = -1);
void Move(float x, float y, int pointer = -1);
void Release(float x, float y, int pointer = -1);
// A straight drag spread over the frames of `seconds` (at least one move).
void Drag(float x1, float y1, float x2, float y2, double seconds, int pointer = -1);
void Wheel(float x, float y, float notches);
void Key(const std::string& name);
void Type(const std::string& utf8);
// The same in window pixels.
void TapWindow(Vec2 window, int pointer = -1);
// Steps not yet run.
size_t Pending();
// Completes once every queued step has run.
Task<void> WaitIdle();
// Canonical key name for a script's key word ("back" -> "escape", "enter" -> "return");
// empty when unknown.
std::string KeyName(const std::string& word);
}  // namespace InputInjector

}  // namespace engine::input
