/*
 * Moves a vehicle along a list of points and runs what goes with the flight: the pulsing body and
 * spinning rotor, the trail of dots, the parked angle and the fade-out. TransportAssistant hands
 * out a vehicle by index; PlaneFly switches the effects on and starts Fly, which tweens the
 * vehicle along the path and calls completion at the end. StopFlyAnimIE later switches the effects
 * off in two stages. The tasks test their Ref to the vehicle after each wait, since it can be
 * destroyed in the meantime.
 */
#include "map/TransportAssistant.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/Configs.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/tween/Tween.h"

using namespace engine;
using namespace engine::render;

// ---- VehicleAnimator ----------------------------------------------------------------------------

void VehicleAnimator::OnEnable() {
  t_ = 0;
  // A body assigned after this point is not pulsed until the next enable, because its resting
  // scale is not known.
  captured_ = body != nullptr;
  if (body) base_ = body->transform().localScale();
}

void VehicleAnimator::Update() {
  t_ += static_cast<float>(GetTime().deltaTime);
  if (body && captured_) {
    // The scale is worked out from base_ each frame, not from the current scale, so the 5 percent
    // swing cannot drift.
    float s = 1 + 0.05f * std::sin(t_ * 9.f);
    body->transform().SetLocalScale(base_ * s);
  }
  if (rotor) rotor->transform().SetLocalRotation(rotor->transform().localRotation() - 900 * static_cast<float>(GetTime().deltaTime));
}

void VehicleAnimator::OnDisable() {
  // Without this, the next OnEnable would take a scale from the middle of a pulse as base_.
  if (body && captured_) body->transform().SetLocalScale(base_);
  captured_ = false;
}

// ---- FlightTrail -------------------------------------------------------------------------------

void FlightTrail::OnEnable() {
  while (gameObject()->childCount() > 0) {
    GameObject* c = gameObject()->child(0);
    // Detached first so that childCount falls at once; the loop depends on that, as Destroy alone
    // may leave the child in place until later.
    c->SetParent(nullptr, false);
    Destroy(c);
  }
  has_ = false;
}

void FlightTrail::Update() {
  if (!follow || !follow->activeInHierarchy()) return;
  Vec2 p = follow->transform().position();
  // At most one dot is laid per frame, so spacing is the least gap and a fast vehicle leaves wider
  // ones.
  if (has_ && Vec2::Distance(p, last_) < spacing) return;
  has_ = true;
  last_ = p;
  GameObject* d = GameObject::Create("routeDot", gameObject());
  d->transform().SetPosition(p);
  auto* r = d->AddComponent<SpriteRenderer>();
  r->sprite = dot;
  r->sortingOrder = 40;
  float px = dot ? dot->size().x : 0.32f;
  // A sprite 0.32 wide with a dotSize of 0.16 gets scale 0.5. A width of 0 keeps scale 1 instead
  // of dividing by it.
  float s = px > 0 ? dotSize / px : 1;
  d->transform().SetLocalScale({s, s});
}

// ---- TransportController -------------------------------------------------------------------------

std::string TransportController::StartSound(int transId) {
  switch (transId) {
    case 0: return Configs::str_sfx_airplane_start;
    case 1: return Configs::str_sfx_car_start;
    case 2: return Configs::str_sfx_helicopter_start;
    case 3: return Configs::str_sfx_ship_start;
    default: return "";
  }
}

float TransportController::ParkedAngle(int transId) { return transId == 2 ? 0.f : -45.f; }

float TransportController::Heading(Vec2 dir, float current) {
  float len = dir.Length();
  if (len <= 0.00001f) dir = {0, 0};
  else dir = dir / len;
  (void)current;
  // The picture points up at angle 0, hence the 90 taken off: up gives 0, right -90, left 90. A
  // direction too short to normalise gives -90, so Fly does not ask when there is no way ahead.
  return std::atan2(dir.y, dir.x) / kDeg2Rad - 90.f;
}

void TransportController::OnEnable() {
  // A vehicle shows its trail only while it flies.
  if (line) line->SetActive(false);
}

void TransportController::PlaneRotate(Vec3 to) {
  Vec2 d = to.xy() - transform().position();
  transform().SetRotation(Heading(d, transform().rotation()));
}

void TransportController::TransportDisapear(std::function<void()> completion) {
  Ref<TransportController> self(this);
  auto done = [self, completion] {
    // Runs while the vehicle is still active. It may destroy the vehicle, so self is tested
    // afterwards.
    if (completion) completion();
    if (self) self->gameObject()->SetActive(false);
  };
  if (!body) {
    done();
    return;
  }
  SpriteRenderer* r = body;
  Tween::To<float>(Ref<Object>(r), [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, 0.f, 0.5f)
      .OnComplete(done);
}

// Animator and effects go off after 1 s, the trail after 3 s in all. The Ref is passed as a
// parameter, not captured: a parameter is copied into the coroutine's frame, while captures would
// die with the temporary lambda at the first wait.
void TransportController::StopFlyAnimIE() {
  // A task, not a routine: the vehicle parks (and is deactivated) before the trail is due to go.
  Forget(
      [](Ref<TransportController> self) -> Task<void> {
        co_await DelaySeconds(1);
        if (!self) co_return;
        if (self->animator) self->animator->SetEnabled(false);
        if (self->runEffects) self->runEffects->SetActive(false);
        co_await DelaySeconds(2);
        if (self && self->line) self->line->SetActive(false);
      }(Ref<TransportController>(this)),
      "StopFlyAnimIE");
}

Task<void> TransportController::PlaneFly(std::vector<Vec3> points, std::function<void()> completion, float time) {
  if (animator) animator->SetEnabled(true);
  if (runEffects) runEffects->SetActive(true);
  if (line) line->SetActive(true);
  std::vector<Vec2> flat;
  flat.reserve(points.size());
  for (const Vec3& p : points) flat.push_back(p.xy());
  return Fly(Ref<TransportController>(this), TGlobal::RemoveDuplicateVector(flat), std::move(completion), time);
}

Task<void> TransportController::Fly(Ref<TransportController> self, std::vector<Vec2> path,
                                    std::function<void()> completion, float time) {
  co_await NextFrame();
  if (!self) throw std::runtime_error("the vehicle went away before it flew");
  Configs::planeState = PlaneState::Flying;
  // Keeps the path non-empty, which along.back() and path.front() below rely on; the vehicle then
  // stays where it is for the whole time.
  if (path.empty()) path.push_back(self->transform().position());
  std::vector<float> along(path.size(), 0.f);
  // Running length up to each point. It makes the speed even although the curve's samples are not
  // evenly spaced.
  for (size_t i = 1; i < path.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(path[i - 1], path[i]);
  float total = along.back();
  auto pointAt = [path, along, total](float u) {
    float s = std::clamp(u, 0.f, 1.f) * total;
    // Finds the first point beyond s. For (0,0), (3,0), (3,4) along is 0, 3, 7; u = 0.5 gives s =
    // 3.5, i = 2 and k = 0.5 / 4 = 0.125, so the point is (3, 0.5). At u = 1 none lies beyond and
    // the last point is returned.
    size_t i = std::upper_bound(along.begin(), along.end(), s) - along.begin();
    if (i == 0) return path.front();
    if (i >= path.size()) return path.back();
    float seg = along[i] - along[i - 1];
    float k = seg > 0 ? (s - along[i - 1]) / seg : 0;
    return Vec2::Lerp(path[i - 1], path[i], k);
  };
  TransportController* v = self.get();
  Tween move = Tween::Value(Ref<Object>(v->gameObject()), 0.f, 1.f, time, [v, pointAt](float u) {
                 Vec2 at = pointAt(u), ahead = pointAt(u + 0.01f);
                 v->transform().SetPosition(at);
                 // At the end pointAt clamps both to the last point, so the vehicle keeps its last
                 // heading.
                 if (Vec2::Distance(at, ahead) > 0.00001f) v->transform().SetRotation(Heading(ahead - at, 0));
               }).SetEase(Ease::Linear);
  bool completed = co_await move;
  // A cut flight reaches the awaiting code as an exception, and completion is not called.
  if (!completed || !self) throw std::runtime_error("the flight was cut short");
  Log::Info("XXXX");
  if (completion) completion();
}

// ---- TransportAssistant ------------------------------------------------------------------------

void TransportAssistant::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void TransportAssistant::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

TransportController* TransportAssistant::InitTransport(int index) {
  // A bad index or an empty slot is logged and gives null, which the caller must test for.
  if (index < 0 || static_cast<size_t>(index) >= transports.size() || !transports[index]) {
    Log::Error("TransportAssistant: no vehicle " + std::to_string(index) + " in the scene");
    return nullptr;
  }
  return transports[index].get();
}
