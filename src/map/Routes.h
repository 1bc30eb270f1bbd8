// The flight's route: Routes puts three control points (the city left, an arc point to the right
// of the way, the target) and PlaneLine samples the quadratic curve through them into the
// vehicle's path, one point per frame step. The route's own line is never drawn. Main thread.
#pragma once
#include <array>
#include <vector>

#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "map/MapTypes.h"

class CityPoint;

class PlaneLine : public engine::Component {
 public:
  // The smallest step of the curve parameter's clock, so a frame of no time still ends the curve.
  static constexpr float kMinStepSeconds = 1.f / 240.f;

  // routes[0]'s children 0, 1 and 2 are the control points.
  std::vector<engine::GameObject*> routes;
  float t = 0;
  float speedModifier = 0.5f;
  engine::render::LineRenderer* line = nullptr;
  std::vector<Vec3> listPosLine;

  void Drawline(int routeNum);

 protected:
  void Start() override;
};

class Routes : public engine::Component {
 public:
  static inline engine::Ref<Routes> instances;
  std::array<engine::GameObject*, 3> controlPoints{};
  PlaneLine* planeLine = nullptr;
  engine::Ref<CityPoint> m_currentCity, m_targetCity;

  void ShowPlaneLine(CityPoint* current, CityPoint* target);
  void ShowTaxiLine(CityPoint* current, CityPoint* target);
  void PlaneLineAction(bool isEnable);
  // The arc point between start and end (x-y), to the right of the way for a positive radius;
  // the midpoint when they share a position.
  static engine::Vec2 FollowArc(engine::Vec2 start, engine::Vec2 end, float radius);

 protected:
  void Awake() override;
  void OnDestroy() override;
};
