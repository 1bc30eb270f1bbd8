// Small helpers shared by the render tests: solid and patterned textures, objects with
// sprite renderers, and pixel reads.
#pragma once
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/render/Render.h"
#include "engine/scene/Scene.h"

namespace rtk {
using namespace engine;
using namespace engine::render;

inline TexturePtr Solid(int w, int h, Rgba8 c, std::string name = "solid") {
  auto t = Texture::Create(w, h, std::move(name));
  uint8_t* p = t->mutablePixels();
  for (int i = 0; i < w * h; ++i) p[i * 4] = c.r, p[i * 4 + 1] = c.g, p[i * 4 + 2] = c.b, p[i * 4 + 3] = c.a;
  return t;
}

// Opaque inside a centred circle of radius r pixels, clear outside.
inline TexturePtr Disc(int size, float r, Rgba8 c = {255, 255, 255, 255}) {
  auto t = Texture::Create(size, size, "disc");
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - size / 2.f, dy = y + 0.5f - size / 2.f;
      t->SetPixel(x, y, dx * dx + dy * dy <= r * r ? c : Rgba8{0, 0, 0, 0});
    }
  return t;
}

inline SpriteRenderer* AddSprite(const std::string& name, TexturePtr tex, Vec2 pos, const std::string& layer = "Default",
                                 int order = 0, GameObject* parent = nullptr, Vec2 pivot = {0.5f, 0.5f}) {
  auto* go = GameObject::Create(name, parent);
  go->transform().SetPosition(pos);
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = Sprite::Create(std::move(tex), pivot);
  r->sortingLayer = layer;
  r->sortingOrder = order;
  return r;
}

inline std::string ScreenshotDir() {
  std::string dir = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

// Channels within tol of each other.
inline bool Near(Rgba8 a, Rgba8 b, int tol = 6) {
  return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol && std::abs(a.a - b.a) <= tol;
}

}  // namespace rtk

namespace engine::render {
inline void PrintTo(const Rgba8& c, std::ostream* os) {
  *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine::render
