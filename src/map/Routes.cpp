/*
 * Turns a pair of cities into the list of points a vehicle flies along. Routes moves the shared
 * control points first, and only then does PlaneLine read them back from the scene and refill
 * listPosLine, so a new route replaces the last. The instance that woke first is the one kept in
 * instances.
 */
#include "map/Routes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "map/CityPoint.h"

using namespace engine;

void PlaneLine::Start() {
  if (line) line->SetEnabled(false);
  gameObject()->SetActive(false);
}

void PlaneLine::Drawline(int routeNum) {
  if (routeNum < 0 || static_cast<size_t>(routeNum) >= routes.size() || !routes[routeNum] ||
      routes[routeNum]->childCount() < 3) {
    Log::Error("PlaneLine: route " + std::to_string(routeNum) + " has no three control points");
    listPosLine.clear();
    return;
  }
  GameObject* r = routes[routeNum];
  Vec2 p0 = r->child(0)->transform().position(), p1 = r->child(1)->transform().position(),
       p2 = r->child(2)->transform().position();
  if (line) line->points.clear();
  listPosLine.clear();
  float step = std::max(static_cast<float>(GetTime().deltaTime), kMinStepSeconds) * speedModifier;
  t = 0;
  while (t < 1) {
    // t moves on before the sample is taken, so the list starts one step past p0 and ends at or
    // just beyond p2. A 0.02 s frame at speedModifier 0.5 gives steps of 0.01, about 100 points.
    // speedModifier must be above 0 for the loop to end.
    t += step;
    float u = 1 - t;
    Vec2 p = p0 * (u * u) + p1 * (2 * t * u) + p2 * (t * t);
    listPosLine.push_back(Vec3(p, -0.1f));
  }
  if (line)
    for (const Vec3& p : listPosLine) line->points.push_back(p.xy());
}

void Routes::Awake() {
  if (instances && instances.get() != this) {
    Destroy(gameObject());
    return;
  }
  instances = this;
}

void Routes::OnDestroy() {
  // A duplicate destroyed in Awake must not clear the reference to the one that stays.
  if (instances.get() == this) instances.reset();
}

Vec2 Routes::FollowArc(Vec2 start, Vec2 end, float radius) {
  Vec2 d = end - start;
  float a = d.Length();
  if (a < 1e-6f) return start + d / 2;
  // No circle of this radius reaches both points, so half the distance is used; h becomes 0 and
  // the result is the midpoint.
  if (a > 2 * std::abs(radius)) radius = a / 2;
  float h = std::sqrt(std::max(radius * radius - a * a / 4, 0.f));
  if (radius < 0) h = -h;
  // From (0,0) to (8,0) with radius 5, h is sqrt(25 - 16) = 3 and the result is (4,-3).
  return start + d / 2 + Vec2{d.y, -d.x} * (h / a);
}

void Routes::ShowPlaneLine(CityPoint* current, CityPoint* target) {
  m_currentCity = current;
  m_targetCity = target;
  if (planeLine && planeLine->line) planeLine->line->SetEnabled(false);
  if (current) current->SetZOrderCity(false);
  if (target) target->SetZOrderCity(false);
  if (!current || !target) throw std::runtime_error("a route needs both cities");
  Vec2 start = current->transform().position(), end = target->transform().position();
  if (controlPoints[0]) controlPoints[0]->transform().SetPosition(start);
  if (controlPoints[2]) controlPoints[2]->transform().SetPosition(end);
  if (controlPoints[1]) controlPoints[1]->transform().SetPosition(FollowArc(start, end, Vec2::Distance(start, end) / 1.6f));
  if (planeLine) planeLine->Drawline(0);
}

void Routes::ShowTaxiLine(CityPoint* current, CityPoint* target) { ShowPlaneLine(current, target); }

void Routes::PlaneLineAction(bool isEnable) {
  if (planeLine && planeLine->line) planeLine->line->SetEnabled(isEnable);
  if (!isEnable && m_currentCity && m_targetCity) {
    m_currentCity->SetZOrderCity(false);
    m_targetCity->SetZOrderCity(false);
  }
}
