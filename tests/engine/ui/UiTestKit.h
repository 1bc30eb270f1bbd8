// Small builders for UI tests: a loop with a canvas at a chosen window size, boxes and
// buttons placed in design-frame pixels.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace uitest {
using namespace engine;
using namespace engine::ui;

// A loop and a root canvas, the window letterboxed at w x h.
struct UiStage {
  explicit UiStage(int w = 750, int h = 1334) {
    SetScreen(ScreenInfo::Letterboxed(w, h));
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }
  ~UiStage() { SetScreen(ScreenInfo::Letterboxed(750, 1334)); }
  Loop loop;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

// A child whose rect is the design-frame box (x, y = top-left, y down), anchored top-left.
inline RectTransform* Box(GameObject* parent, const std::string& name, float x, float y, float w, float h) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = RectOf(go);
  rt->Set({0, 1}, {0, 1}, {0, 1}, {x, -y}, {w, h});
  return rt;
}

inline Image* Panel(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                    Color c = Color::White()) {
  auto* img = Box(parent, name, x, y, w, h)->gameObject()->AddComponent<Image>();
  img->color = c;
  return img;
}

// A button with an image; counts its clicks into *clicks.
inline Button* MakeButton(GameObject* parent, const std::string& name, float x, float y, float w, float h,
                          int* clicks) {
  Panel(parent, name, x, y, w, h, Color::Rgba8(240, 120, 160));
  auto* b = parent->Find(name)->AddComponent<Button>();
  b->onClick.AddListener([clicks] { ++*clicks; });
  return b;
}

// Runs frames until the injector has played every step, then one more.
inline void Settle(Loop& loop, int extraFrames = 1) {
  loop.RunUntil([] { return input::InputInjector::Pending() == 0; }, 10000);
  loop.RunFrames(extraFrames);
}

}  // namespace uitest
