// The vehicles of the map: TransportAssistant holds the scene's four (airplane, car, helicopter,
// ship; the map always uses transports[0]); a TransportController turns towards a point, fades in
// and out, and flies along a route with its moving animation, run effects and dotted trail.
// Main thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "map/MapTypes.h"

// The vehicle's moving animation: a little bob of the body, and the rotor's spin when there is one.
class VehicleAnimator : public engine::Component {
 public:
  engine::GameObject* body = nullptr;
  engine::GameObject* rotor = nullptr;

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  float t_ = 0;
  bool captured_ = false;
  engine::Vec2 base_{1, 1};
};

// A dotted trail behind what it follows, in world space; cleared whenever it is shown again.
class FlightTrail : public engine::Component {
 public:
  engine::Ref<engine::GameObject> follow;
  engine::render::SpritePtr dot;
  float spacing = 0.28f;
  float dotSize = 0.12f;  // world units

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  bool has_ = false;
  engine::Vec2 last_;
};

class TransportController : public engine::Component {
 public:
  int transId = 0;
  VehicleAnimator* animator = nullptr;
  engine::GameObject* runEffects = nullptr;
  engine::GameObject* line = nullptr;
  engine::render::SpriteRenderer* body = nullptr;

  // Start sound by kind ("" for none) and the angle it parks at.
  static std::string StartSound(int transId);
  static float ParkedAngle(int transId);
  // The z angle that faces the nose (drawn pointing up) along dir; 0 for a zero direction.
  static float Heading(engine::Vec2 dir, float current);

  void PlaneRotate(Vec3 to);
  // Flies along the points in `time` seconds: animation, effects and trail on, the path thinned,
  // then from the next frame the plane state is Flying and the vehicle moves at an even speed,
  // facing along the path. Ends with "XXXX" in the log; completion runs then. Faults when the
  // move is cut short (the vehicle went away).
  engine::Task<void> PlaneFly(std::vector<Vec3> points, std::function<void()> completion, float time);
  // Body alpha to 0 in 0.5 s, then the completion, then the vehicle is deactivated.
  void TransportDisapear(std::function<void()> completion);
  // After 1 s the animation and run effects stop; 2 s later the trail goes (even once parked).
  void StopFlyAnimIE();

 protected:
  void OnEnable() override;

 private:
  static engine::Task<void> Fly(engine::Ref<TransportController> self, std::vector<engine::Vec2> points,
                                std::function<void()> completion, float time);
};

class TransportAssistant : public engine::Component {
 public:
  static inline engine::Ref<TransportAssistant> instance;
  std::vector<engine::Ref<TransportController>> transports;
  // transports[index], or null (logged) when the scene has none there.
  TransportController* InitTransport(int index);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
