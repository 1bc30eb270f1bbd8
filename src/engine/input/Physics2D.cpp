// 2D colliders: point and ray queries for taps, and trigger overlaps on the fixed step.
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputState.h"

namespace engine::input {
using detail::State;

namespace {
// Depth is the sum of local z up the parent chain and leaves parents' rotation and scale out. A
// child at -1 under a parent at 3 sorts at 2.
float WorldZ(const GameObject* go) {
  float z = 0;
  for (const GameObject* g = go; g; g = g->parent()) z += g->transform().localZ();
  return z;
}

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Ray against a circle; distance along the unit direction to the first crossing.
bool RayCircle(Vec2 o, Vec2 dir, Vec2 c, float r, float maxD, float* dist) {
  Vec2 m = o - c;
  // With dir of unit length, the distances t to the circle solve t² + 2bt + cc = 0. From (-5, 0)
  // along (1, 0) to a unit circle at the origin, b = -5, cc = 24, disc = 1, so t = 5 - 1 = 4.
  float b = Dot(m, dir), cc = Dot(m, m) - r * r;
  // An origin inside or on the circle is a hit at distance 0, whatever the direction.
  if (cc <= 0) {
    *dist = 0;
    return true;
  }
  // The origin is outside here, so a positive b means the ray is heading away from the circle.
  if (b > 0) return false;
  float disc = b * b - cc;
  if (disc < 0) return false;
  float t = -b - std::sqrt(disc);
  if (t > maxD) return false;
  *dist = t;
  return true;
}

// A rotated box: c is the centre, u and v the unit axes, h the half extents along them.
struct Obb {
  Vec2 c, u, v, h;
};

Obb BoxOf(const BoxCollider2D& b) {
  Obb o;
  b.WorldBox(&o.c, &o.u, &o.v, &o.h);
  return o;
}

// Separating axis test: two rectangles are apart exactly when their projections leave a gap on one
// of the four edge directions. Boxes that merely touch count as overlapping.
bool ObbOverlap(const Obb& a, const Obb& b) {
  Vec2 d = b.c - a.c;
  for (Vec2 axis : {a.u, a.v, b.u, b.v}) {
    // Half the length of each box's shadow on the axis. Unrotated boxes with half extents 1 and
    // centres 1.5 apart in x give 1.5 against 1 + 1, so x shows no gap.
    float ra = a.h.x * std::abs(Dot(a.u, axis)) + a.h.y * std::abs(Dot(a.v, axis));
    float rb = b.h.x * std::abs(Dot(b.u, axis)) + b.h.y * std::abs(Dot(b.v, axis));
    if (std::abs(Dot(d, axis)) > ra + rb) return false;
  }
  return true;
}

bool CircleObb(Vec2 c, float r, const Obb& b) {
  Vec2 d = c - b.c;
  // Clamping the circle's centre in the box's own axes gives the nearest point of the box. A
  // centre inside the box is its own nearest point, at distance 0.
  float lx = std::clamp(Dot(d, b.u), -b.h.x, b.h.x), ly = std::clamp(Dot(d, b.v), -b.h.y, b.h.y);
  Vec2 closest = b.c + b.u * lx + b.v * ly;
  return Vec2::Distance(c, closest) <= r;
}

template <class F>
void SendTrigger(Collider2D* self, F&& f) {
  if (!self || !self->IsAlive()) return;
  GameObject* go = self->gameObject();
  // Goes by index and reads the size again on each pass, because a handler may add components to
  // this object while it runs.
  for (size_t i = 0; i < go->components().size(); ++i) {
    Component* comp = go->components()[i].get();
    if (auto* h = dynamic_cast<ITriggerHandler*>(comp); h && comp->isActiveAndEnabled()) f(*h);
  }
}
}  // namespace

// ---- colliders -----------------------------------------------------------------------
void Collider2D::OnEnable() {
  auto& list = State().colliders;
  // Enabling again moves the collider to the end of the list, the order OverlapPointAll breaks
  // ties by. Dead references are swept out on the way.
  std::erase_if(list, [this](const Ref<Collider2D>& c) { return !c || c.get() == this; });
  list.push_back(this);
}

void Collider2D::OnDisable() {
  auto& st = State();
  std::erase_if(st.colliders, [this](const Ref<Collider2D>& c) { return !c || c.get() == this; });
  // A collider that goes away ends its overlaps: the other side hears the exit now.
  std::vector<detail::TriggerPair> ended;
  // Ended pairs are taken out of the shared list before a handler runs, so a handler that disables
  // another collider can't disturb this pass or get the same exit twice. Matching uses ka and kb,
  // which still identify a pair when a Ref has gone null.
  std::erase_if(st.overlaps, [&](const detail::TriggerPair& p) {
    if (p.ka != this && p.kb != this) return false;
    ended.push_back(p);
    return true;
  });
  for (auto& p : ended) {
    // Only the other side is told; SendTrigger drops it if it is already gone.
    Collider2D* other = p.ka == this ? p.b.get() : p.a.get();
    SendTrigger(other, [this](auto& h) { h.OnTriggerExit2D(this); });
  }
}

void BoxCollider2D::WorldBox(Vec2* center, Vec2* axisX, Vec2* axisY, Vec2* half) const {
  const Transform& t = gameObject()->transform();
  *center = t.TransformPoint(offset);
  float r = t.rotation() * kDeg2Rad;
  *axisX = {std::cos(r), std::sin(r)};
  *axisY = {-std::sin(r), std::cos(r)};
  // A mirrored object has a negative scale, so the extents take the absolute value: size 2 at
  // scale -3 gives a half extent of 3.
  Vec2 s = t.lossyScale();
  *half = {std::abs(size.x * s.x) / 2, std::abs(size.y * s.y) / 2};
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  Obb b = BoxOf(*this);
  Vec2 d = world - b.c;
  return std::abs(Dot(d, b.u)) <= b.h.x && std::abs(Dot(d, b.v)) <= b.h.y;
}

bool BoxCollider2D::RayHit(Vec2 origin, Vec2 dir, float maxD, float* dist) const {
  Obb b = BoxOf(*this);
  Vec2 d = origin - b.c;
  // Turns the ray into the box's own frame, where the box is axis-aligned and each axis can be
  // clipped separately.
  Vec2 o{Dot(d, b.u), Dot(d, b.v)}, r{Dot(dir, b.u), Dot(dir, b.v)};
  // [t0, t1] is the stretch of the ray still inside the box. Starting it at 0 ignores what lies
  // behind the origin and makes an origin inside the box a hit at 0.
  float t0 = 0, t1 = maxD;
  for (int i = 0; i < 2; ++i) {
    float oi = i == 0 ? o.x : o.y, ri = i == 0 ? r.x : r.y, hi = i == 0 ? b.h.x : b.h.y;
    // A ray parallel to this pair of sides never crosses them: it misses if it starts outside
    // them, otherwise the axis sets no limit. This also avoids dividing by zero.
    if (std::abs(ri) < 1e-9f) {
      if (std::abs(oi) > hi) return false;
      continue;
    }
    // Distances to the two sides. From -5 with direction 1 and half extent 1 they are 4 and 6, so
    // the ray enters at 4.
    float a = (-hi - oi) / ri, c = (hi - oi) / ri;
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
    if (t0 > t1) return false;
  }
  *dist = t0;
  return true;
}

Vec2 CircleCollider2D::WorldCenter() const { return gameObject()->transform().TransformPoint(offset); }

float CircleCollider2D::WorldRadius() const {
  Vec2 s = gameObject()->transform().lossyScale();
  return radius * std::max(std::abs(s.x), std::abs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const { return Vec2::Distance(world, WorldCenter()) <= WorldRadius(); }

bool CircleCollider2D::RayHit(Vec2 origin, Vec2 dir, float maxD, float* dist) const {
  return RayCircle(origin, dir, WorldCenter(), WorldRadius(), maxD, dist);
}

// ---- queries -------------------------------------------------------------------------
namespace Physics2D {

std::vector<Collider2D*> OverlapPointAll(Vec2 world) {
  std::vector<std::pair<Collider2D*, size_t>> found;
  auto& list = State().colliders;
  for (size_t i = 0; i < list.size(); ++i)
    if (Collider2D* c = list[i].get(); c && c->isActiveAndEnabled() && c->OverlapPoint(world)) found.push_back({c, i});
  // Nearest the camera (lowest z) first; among equals the one enabled last.
  std::stable_sort(found.begin(), found.end(), [](auto& a, auto& b) {
    float za = WorldZ(a.first->gameObject()), zb = WorldZ(b.first->gameObject());
    if (za != zb) return za < zb;
    return a.second > b.second;
  });
  std::vector<Collider2D*> out;
  for (auto& f : found) out.push_back(f.first);
  return out;
}

Collider2D* OverlapPoint(Vec2 world) {
  auto all = OverlapPointAll(world);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance) {
  RaycastHit2D hit;
  float len = direction.Length();
  if (len < 1e-9f) {
    if (Collider2D* c = OverlapPoint(origin)) hit = {c, origin, 0};
    return hit;
  }
  Vec2 dir = direction / len;
  // The limit shrinks to the nearest hit so far, so later colliders are tested only up to it. A
  // first hit exactly at the limit counts; on a tie the collider enabled earlier stays.
  float best = distance;
  for (auto& ref : State().colliders) {
    Collider2D* c = ref.get();
    float d = 0;
    if (c && c->isActiveAndEnabled() && c->RayHit(origin, dir, best, &d) && (!hit || d < best)) {
      best = d;
      hit = {c, origin + dir * d, d};
    }
  }
  return hit;
}

// Picks the test by the concrete shapes; a pair with a collider that is neither circle nor box
// never overlaps.
bool Overlaps(const Collider2D& a, const Collider2D& b) {
  auto* ca = dynamic_cast<const CircleCollider2D*>(&a);
  auto* cb = dynamic_cast<const CircleCollider2D*>(&b);
  auto* ba = dynamic_cast<const BoxCollider2D*>(&a);
  auto* bb = dynamic_cast<const BoxCollider2D*>(&b);
  if (ca && cb) return Vec2::Distance(ca->WorldCenter(), cb->WorldCenter()) <= ca->WorldRadius() + cb->WorldRadius();
  if (ca && bb) return CircleObb(ca->WorldCenter(), ca->WorldRadius(), BoxOf(*bb));
  if (ba && cb) return CircleObb(cb->WorldCenter(), cb->WorldRadius(), BoxOf(*ba));
  if (ba && bb) return ObbOverlap(BoxOf(*ba), BoxOf(*bb));
  return false;
}

void StepTriggers() {
  auto& st = State();
  std::vector<Collider2D*> live;
  for (auto& r : st.colliders)
    if (Collider2D* c = r.get(); c && c->isActiveAndEnabled()) live.push_back(c);
  std::vector<detail::TriggerPair> now;
  for (size_t i = 0; i < live.size(); ++i)
    for (size_t j = i + 1; j < live.size(); ++j) {
      Collider2D *a = live[i], *b = live[j];
      // At least one side must be a trigger, and colliders on the same object never pair up.
      if (!a->isTrigger && !b->isTrigger) continue;
      if (a->gameObject() == b->gameObject()) continue;
      if (Overlaps(*a, *b)) now.push_back({a, b, a, b});
    }
  // Order within a pair doesn't matter: disabling and enabling a collider moves it in the list and
  // can swap the sides.
  auto same = [](const detail::TriggerPair& x, const detail::TriggerPair& y) {
    return (x.ka == y.ka && x.kb == y.kb) || (x.ka == y.kb && x.kb == y.ka);
  };
  auto old = st.overlaps;
  // The new state is stored before callbacks run, so a collider disabled by a handler removes its
  // pairs from the current list. Exits go out before enters.
  st.overlaps = now;
  for (auto& p : old) {
    bool still = std::any_of(now.begin(), now.end(), [&](auto& q) { return same(p, q); });
    if (still) continue;
    Collider2D *a = p.a.get(), *b = p.b.get();
    if (a && b) {
      SendTrigger(a, [b](auto& h) { h.OnTriggerExit2D(b); });
      SendTrigger(b, [a](auto& h) { h.OnTriggerExit2D(a); });
    }
  }
  for (auto& p : now) {
    bool was = std::any_of(old.begin(), old.end(), [&](auto& q) { return same(p, q); });
    if (was) continue;
    Collider2D *a = p.a.get(), *b = p.b.get();
    SendTrigger(a, [b](auto& h) { h.OnTriggerEnter2D(b); });
    SendTrigger(b, [a](auto& h) { h.OnTriggerEnter2D(a); });
  }
}

}  // namespace Physics2D
}  // namespace engine::input
