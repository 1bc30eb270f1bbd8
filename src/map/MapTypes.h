// Small value types of the map: a point with depth (cities, route points) and the marker art.
#pragma once
#include "engine/input/Input.h"
#include "engine/math/Math.h"
#include "engine/render/Render.h"

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(engine::Vec2 p, float z_ = 0) : x(p.x), y(p.y), z(z_) {}
  constexpr engine::Vec2 xy() const { return {x, y}; }
  constexpr bool operator==(const Vec3&) const = default;
  static float Distance(Vec3 a, Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
  }
};

// A press that may turn into a drag. The camera follows a dragging finger one to one, so the
// world point under the finger stays put: the finger's travel is read on screen and turned into
// world units at the zoom of the press.
struct PressTravel {
  engine::Vec2 window;         // the press, in window pixels
  float unitsPerPixel = 0.01f;
  void Press(engine::Vec2 at) {
    window = at;
    unitsPerPixel = engine::Vec2::Distance(engine::input::Input::ScreenToWorld(at),
                                           engine::input::Input::ScreenToWorld(at + engine::Vec2{1, 0}));
  }
  float UnitsTo(engine::Vec2 release) const { return engine::Vec2::Distance(release, window) * unitsPerPixel; }
};

// The pictures every marker, vehicle and effect shares; loaded once per map visit. A picture that
// is missing stays null and its piece draws nothing.
struct MarkerArt {
  static constexpr const char* kFolder = "Assets/Resources_moved/Map/Markers/";
  engine::render::SpritePtr flag, arrow, dot, lock, planeSign, shadow, stamp, routeDot, halo;
  engine::render::SpritePtr sparkle;
  engine::render::SpritePtr vehicles[4];  // by transId: airplane, car, helicopter, ship
};
