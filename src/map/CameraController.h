// The map's camera: the player pans and pinches through the engine's CameraPanZoom (panEnabled is
// the drag-pan, zoomEnabled the pinch; minSize/maxSize its zoom limits); everything else is
// scripted here: the move above a tapped city, the focus on the current city, the step back when
// a popup closes, the framing of a flight, following the vehicle, the likes scan's sweep, and the
// movement test that streams markers. Scripted moves lock the gestures while they run and unlock
// at their end, except the framing of a flight (the arrival unlocks) and the scan (stays locked).
// Main thread.
#pragma once
#include <functional>

#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"

class CameraController : public engine::Component {
 public:
  static inline engine::Ref<CameraController> instance;
  // Where the scan's sweep starts.
  static constexpr engine::Vec2 kScanStart{2, -3};

  engine::render::Camera* mainCamera = nullptr;
  engine::input::CameraPanZoom* panZoom = nullptr;
  // The likes scan's sweep object (tag "Scanner", a trigger); shown only while sweeping.
  engine::GameObject* scanner = nullptr;
  bool cameraFollowPlane = false;
  bool isDragging = false;
  engine::Vec2 oldPos;
  // The map's world rectangle: the player's drags keep the view inside it (none while empty).
  engine::Rect bounds{};

  void LockCamera();
  void UnlockCamera();
  bool IsLocked() const;
  // A scripted move or zoom of the camera is running.
  bool IsMoving() const;
  void UnFocus();
  void FocusCurrentCity();
  // FocusCurrentCity's move is under way (the tap flow it ends with is not yet started).
  bool IsFocusing() const { return focusing_ && IsMoving(); }
  // Frames a flight from one city to the other; completion runs when the zoom has arrived.
  void UnlockCityAnimation(engine::Vec2 from, engine::Vec2 to, float time, std::function<void()> completion);
  // The size UnlockCityAnimation frames two cities this far apart with, and whether the camera
  // moves to their midpoint (else it follows the vehicle).
  static float FramingZoom(engine::Vec2 from, engine::Vec2 to, bool* moves = nullptr);
  void StartScanMode(float endPoint, std::function<void()> completion);
  // Seconds the sweep to endPoint takes.
  static float ScanDuration(float endPoint);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CityPoint_targetCamera(engine::Vec2 point, float duration, std::function<void()> completion);
  engine::Transform& cam() const;
  void KeepInBounds();
  int targetListener_ = 0;
  bool focusing_ = false;
  bool started_ = false;
};
