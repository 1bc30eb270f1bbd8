/*
 * Moves the map camera: it follows a flying vehicle, keeps the view inside the bounds and runs the
 * tweens that focus on cities, frame an unlock and sweep a scan. Most moves lock the player's pan
 * and zoom first and unlock them when the tween ends. Tween callbacks hold a Ref to the
 * controller, since it may be gone by then. CityPoint asks for moves through a listener that lives
 * only while the component is enabled.
 */
#include "map/CameraController.h"

#include <algorithm>
#include <cmath>

#include "core/Configs.h"
#include "engine/loop/Loop.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "map/CityPoint.h"
#include "map/MapAssistant.h"
#include "map/MapHooks.h"
#include "map/TransportAssistant.h"

using namespace engine;
using namespace engine::render;

void CameraController::Awake() {
  if (instance && instance.get() != this) {
    // A second controller removes its whole object, and OnDestroy clears instance only for its
    // owner, so the first one stays registered.
    Destroy(gameObject());
    return;
  }
  instance = this;
  if (!mainCamera) mainCamera = GetComponent<Camera>();
  if (!panZoom) panZoom = GetComponent<input::CameraPanZoom>();
}

void CameraController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void CameraController::OnEnable() {
  // The listener captures a bare this, which is valid only because OnDisable removes it.
  targetListener_ = CityPoint::targetCamera.AddListener(
      [this](Vec2 point, float duration, std::function<void()> completion) {
        CityPoint_targetCamera(point, duration, std::move(completion));
      });
}

void CameraController::OnDisable() { CityPoint::targetCamera.RemoveListener(targetListener_); }

Transform& CameraController::cam() const { return mainCamera ? mainCamera->transform() : transform(); }

void CameraController::Start() {
  oldPos = cam().position();
  started_ = true;
}

void CameraController::Update() {
  Transform& t = cam();
  if (cameraFollowPlane && Configs::planeState == PlaneState::Flying && MapAssistant::instance) {
    TransportController* v = MapAssistant::instance->currentTransport.get();
    if (v && v->gameObject()->activeInHierarchy()) t.SetPosition(v->transform().position());
  }
  // Comes after the follow step so the vehicle's position is clamped in the same frame. While
  // panning is locked nothing is clamped, and tweens may leave the bounds.
  if (panZoom && panZoom->panEnabled) KeepInBounds();
  Vec2 p = t.position();
  // oldPos moves only when the distance passes 1, so slow drags add up: at 0.4 a frame the third
  // frame reaches 1.2 and sets isDragging, and the fourth clears it again.
  if (Vec2::Distance(oldPos, p) > 1) {
    isDragging = true;
    oldPos = p;
  } else {
    isDragging = false;
  }
}

void CameraController::KeepInBounds() {
  if (bounds.w <= 0 || bounds.h <= 0 || !mainCamera) return;
  float hh = mainCamera->orthographicSize, hw = hh * mainCamera->aspect();
  Vec2 p = cam().position();
  // Limits the camera's centre so the view's edges stay inside. For bounds from 0 to 10, a half
  // width of 3 allows 3 to 7; a half width of 6 gives 6 to 4, an empty range, so the view is
  // centred at 5.
  auto fit = [](float v, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
  Vec2 q{fit(p.x, bounds.x + hw, bounds.x + bounds.w - hw), fit(p.y, bounds.y + hh, bounds.y + bounds.h - hh)};
  if (q != p) cam().SetPosition(q);
}

void CameraController::LockCamera() {
  if (!panZoom) return;
  panZoom->panEnabled = false;
  panZoom->zoomEnabled = false;
}

void CameraController::UnlockCamera() {
  if (panZoom) {
    panZoom->panEnabled = true;
    panZoom->zoomEnabled = true;
  }
  // Unlocking also ends vehicle following, so every move that finishes with an unlock stops it.
  cameraFollowPlane = false;
}

bool CameraController::IsMoving() const {
  // Position tweens run on the object and zoom tweens on the camera component, so both are asked.
  return Tweens::IsTweening(cam().gameObject()) || (mainCamera && Tweens::IsTweening(mainCamera));
}

// Needs both switches off; during UnlockCityAnimation, which turns off zoom alone, this can be
// false.
bool CameraController::IsLocked() const { return panZoom && !panZoom->panEnabled && !panZoom->zoomEnabled; }

void CameraController::UnFocus() {
  LockCamera();
  Transform& t = cam();
  Vec2 p = t.position();
  t.SetLocalZ(-10);
  Ref<CameraController> self(this);
  Tweens::Move(t, Vec2{p.x, p.y - 0.75f}, 0.55f).OnComplete([self] {
    if (self) self->UnlockCamera();
  });
}

void CameraController::FocusCurrentCity() {
  if (MapHooks::dailyBonusWaiting && MapHooks::dailyBonusWaiting()) return;
  CityPoint* city = MapAssistant::instance ? MapAssistant::instance->currentCity.get() : nullptr;
  if (!city) return;
  LockCamera();
  Transform& t = cam();
  t.SetLocalZ(city->transform().localZ());
  Ref<CameraController> self(this);
  Ref<CityPoint> target(city);
  focusing_ = true;
  Tweens::Move(t, city->transform().position(), 0.75f).OnComplete([self, target] {
    if (self) {
      self->focusing_ = false;
      self->UnlockCamera();
    }
    // Checked apart from self: the city still gets its click if the controller has gone.
    if (target) Forget(target->PositionClick(), "PositionClick");
  });
}

void CameraController::CityPoint_targetCamera(Vec2 point, float duration, std::function<void()> completion) {
  LockCamera();
  Transform& t = cam();
  t.SetLocalZ(0);
  Ref<CameraController> self(this);
  if (mainCamera)
    Tween::Field(mainCamera, &Camera::orthographicSize, 4.f, duration).OnComplete([self] {
      // Both zoom values are set, so panZoom does not pull the camera back to its earlier zoom.
      if (self && self->panZoom) self->panZoom->targetZoom = self->panZoom->currentZoom = 4;
    });
  Tweens::Move(t, point, duration).OnComplete([self, completion] {
    if (self) self->UnlockCamera();
    if (completion) completion();
  });
}

float CameraController::FramingZoom(Vec2 from, Vec2 to, bool* moves) {
  float d = Vec2::Distance(from, to);
  // Distances 1 to 14 map to zooms 1.5 to 16: distance 4 gives about 4.85, while distance 2 gives
  // 2.6 and is raised to 3.5. From 9 on the camera does not move to the midpoint and uses 3.5, or
  // 4.5 beyond 14.
  float zoom = std::max((d - 1) / 13 * 100, 1.f) * 14.5f / 100 + 1.5f;
  if (zoom < 3) zoom = 3.5f;
  bool move = d < 9;
  if (move) {
    if (std::abs(from.y - to.y) > 5 && d < 6) zoom = 3.5f;
  } else {
    zoom = 3.5f;
  }
  if (d > 14) zoom = 4.5f;
  if (moves) *moves = move;
  return zoom;
}

void CameraController::UnlockCityAnimation(Vec2 from, Vec2 to, float time, std::function<void()> completion) {
  // Zoom input stays off when this ends; UnlockCamera restores it.
  if (panZoom) panZoom->zoomEnabled = false;
  bool moves = false;
  float zoom = FramingZoom(from, to, &moves);
  Transform& t = cam();
  if (moves) {
    t.SetLocalZ(0);
    Tweens::LocalMove(t, Vec2{(from.x + to.x) / 2, (from.y + to.y) / 2 - 0.5f}, time).SetEase(Ease::Linear);
  } else {
    // Too far to show both: the camera rides with the vehicle instead.
    cameraFollowPlane = true;
  }
  Ref<CameraController> self(this);
  if (!mainCamera) {
    if (completion) completion();
    return;
  }
  Tween::Field(mainCamera, &Camera::orthographicSize, zoom, time)
      .SetEase(Ease::Linear)
      .OnComplete([self, zoom, completion] {
        if (completion) completion();
        if (self && self->panZoom) self->panZoom->targetZoom = self->panZoom->currentZoom = zoom;
      });
}

// Seconds grow with endPoint: 40 takes 5 with hasAutoScan and 1.7 without.
float CameraController::ScanDuration(float endPoint) { return endPoint * (Configs::hasAutoScan ? 0.125f : 0.0425f); }

void CameraController::StartScanMode(float endPoint, std::function<void()> completion) {
  if (panZoom) panZoom->targetZoom = panZoom->maxSize;
  Transform& t = cam();
  t.SetLocalZ(0);
  Ref<CameraController> self(this);
  Tweens::Move(t, kScanStart, 0.25f).SetEase(Ease::Linear).OnComplete([self, endPoint, completion] {
    if (!self) return;
    self->LockCamera();
    // The coroutine takes its values as parameters, which live in its frame; captures would die
    // with the temporary lambda at the first wait. The camera is still locked when completion
    // runs.
    self->StartRoutine(
        [](Ref<CameraController> self, float endPoint, std::function<void()> completion) -> Task<void> {
          float duration = ScanDuration(endPoint);
          co_await DelaySeconds(0.2);
          if (self->scanner) self->scanner->SetActive(true);
          co_await DelaySeconds(0.25);
          Tween sweep = Tweens::MoveX(self->cam(), endPoint, duration).SetEase(Ease::Linear);
          co_await sweep;
          if (self->scanner) self->scanner->SetActive(false);
          if (completion) completion();
        }(self, endPoint, completion),
        "StartScanMode");
  });
}
