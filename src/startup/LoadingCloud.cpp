/*
 * Moves the clouds by a single number, coverage_, which Update drives towards 1 or 0 according to
 * the two flags and Place turns into positions and veil opacity. The callbacks run on a separate
 * timer, WaitThen, so the movement and the report agree only through the shared durations.
 */
#include "startup/LoadingCloud.h"

#include <algorithm>
#include <string>

#include "engine/loop/Loop.h"
#include "engine/tween/Tween.h"
#include "startup/BootUi.h"

using namespace engine;
using namespace engine::ui;

void LoadingCloud::RunAnimationClose(Callback c) {
  // Drops the timer of an unfinished opening; its callback could otherwise switch the cloud object
  // off in the middle of the close.
  StopAllRoutines();
  SetEnabled(true);
  isOpen = false;
  isClose = true;
  StartRoutine(WaitThen(kCloseSeconds, std::move(c)), "cloud close");
}

void LoadingCloud::RunAnimationOpen(Callback c, float time) {
  SetEnabled(true);
  isOpen = true;
  isClose = false;
  // Update divides by this value, so a time of 0 must not reach it.
  openSeconds_ = std::max(time, 0.01f);
  StartRoutine(WaitThen(time, std::move(c)), "cloud open");
}

Task<void> LoadingCloud::WaitThen(float seconds, Callback c) {
  co_await DelaySeconds(seconds);
  if (c) c();
}

// Closing takes 1.5 * 0.8 = 1.2 s from fully open. A change of direction continues from the
// current coverage, without a jump.
void LoadingCloud::Update() {
  float dt = static_cast<float>(GetTime().deltaTime);
  // The clouds are shut a little before the close reports, so nothing shows through at the cut.
  if (isClose) coverage_ = std::min(1.f, coverage_ + dt / (kCloseSeconds * 0.8f));
  else if (isOpen) coverage_ = std::max(0.f, coverage_ - dt / openSeconds_);
  Place();
}

void LoadingCloud::Place() {
  float k = isClose ? EaseValue(Ease::OutQuad, coverage_) : EaseValue(Ease::InQuad, coverage_);
  for (auto& p : puffs_) p.rt->anchoredPosition = Vec2::Lerp(p.away, p.closed, k);
  // The veil starts at coverage 0.55 and is opaque at 1; at 0.775 its alpha is 0.5.
  if (veil_) veil_->color.a = std::clamp((coverage_ - 0.55f) / 0.45f, 0.f, 1.f);
}

LoadingCloud* LoadingCloud::Build(GameObject* root) {
  auto* cloud = root->AddComponent<LoadingCloud>();
  RectTransform* area = bootui::FullBox(root, "clouds");
  cloud->veil_ = bootui::AddImage(bootui::FullBox(area->gameObject(), "veil"), Color::Rgba8(255, 246, 250, 0));
  // Rows of clouds from the top down, each drifting in from its own side.
  struct Row { float y; int side; int picture; };
  const Row rows[] = {{520, -1, 1}, {470, 1, 2}, {190, 1, 3}, {150, -1, 4}, {-170, -1, 2},
                      {-200, 1, 1}, {-500, 1, 4}, {-530, -1, 3}};
  int i = 0;
  for (const Row& r : rows) {
    Vec2 closed{r.side * 190.f, r.y};
    Vec2 away{r.side * 900.f, r.y};
    RectTransform* rt = bootui::CenterBox(area->gameObject(), "cloud_" + std::to_string(++i), away, {900, 540});
    Image* img = bootui::AddImage(rt);
    bootui::SetSpriteFrom(img, "Assets/Resources_moved/Sprites/Clouds/cloud_" + std::to_string(r.picture) + ".png");
    // Clouds from the right use the same pictures, mirrored.
    if (r.side > 0) rt->gameObject()->transform().SetLocalScale({-1, 1});
    cloud->puffs_.push_back({rt, closed, away});
  }
  RectTransform* label = bootui::CenterBox(root, "txtTaskName", {0, 0}, {640, 200});
  Text* t = bootui::AddText(label, "", 44, Color::Rgba8(214, 86, 138), true);
  cloud->txtTaskName = t;
  // Puts everything in the open position before the first Update.
  cloud->Place();
  return cloud;
}
