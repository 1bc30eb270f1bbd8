/*
 * Moves the clouds by one number, coverage_, from 0 (open) to 1 (covered). The two flags choose
 * its direction, Update advances it by frame time, and Place turns it into positions, scales and
 * the veil's alpha. WhiteCloudScene sets the flags and runs its callback from a separate timed
 * wait, so the callback does not depend on the clouds having arrived.
 */
#include "core/WhiteCloudScene.h"

#include <algorithm>

#include "core/Look.h"
#include "engine/loop/Loop.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

using namespace engine;
using namespace engine::ui;

void CloudAnimator::SetBool(const std::string& name, bool value) {
  if (name == "isOpen") isOpen_ = value;
  else if (name == "isClose") isClose_ = value;
}

bool CloudAnimator::GetBool(const std::string& name) const {
  if (name == "isOpen") return isOpen_;
  if (name == "isClose") return isClose_;
  return false;
}

void CloudAnimator::SetCoverage(float coverage) {
  coverage_ = std::clamp(coverage, 0.f, 1.f);
  Place();
}

void CloudAnimator::Update() {
  float dt = static_cast<float>(GetTime().deltaTime);
  // Closing wins if both flags are set, and with neither the coverage holds. A close from 0 takes
  // 1.2 s; one begun at 0.5 takes 0.6 s.
  if (isClose_) coverage_ = std::min(1.f, coverage_ + dt / kCloseSeconds);
  else if (isOpen_) coverage_ = std::max(0.f, coverage_ - dt / kOpenSeconds);
  Place();
}

// At coverage 0.5 a closing cloud is 0.75 of the way in and an opening one 0.25. The two curves
// agree at 0 and 1, so changing the flags at either end moves nothing.
void CloudAnimator::Place() {
  // Closing slows as the clouds meet; opening starts slowly and speeds away.
  float k = isOpen_ ? EaseValue(Ease::InQuad, coverage_) : EaseValue(Ease::OutQuad, coverage_);
  for (auto& p : puffs) {
    p.rt->anchoredPosition = Vec2::Lerp(p.away, p.closed, k);
    float s = 0.85f + 0.2f * k;
    // Clouds that wait on the right are mirrored through a negative x scale, so the sign has to be
    // written again with each new scale.
    float flip = p.away.x > 0 ? -1.f : 1.f;
    p.rt->gameObject()->transform().SetLocalScale({flip * s, s});
  }
  if (veil) {
    // The veil stays clear up to coverage 0.6 and is opaque at 1; 0.8 gives an alpha of 0.5.
    veil->color.a = std::clamp((coverage_ - 0.6f) / 0.4f, 0.f, 1.f);
    // Pointer hits are caught from the first bit of coverage, while the veil itself is still
    // invisible.
    veil->raycastTarget = coverage_ > 0;
  }
}

void WhiteCloudScene::RunAnimationClose(Callback c) {
  // This has to come before StartRoutine below, or the new wait would be stopped with the old
  // ones.
  StopAllRoutines();
  if (CloudAnimator* a = cloudAnimator.get()) {
    a->SetEnabled(true);
    a->SetBool("isOpen", false);
    a->SetBool("isClose", true);
  }
  StartRoutine(WaitThen(kCloseWaitSeconds, std::move(c)), "cloud close");
}

void WhiteCloudScene::RunAnimationOpen(Callback c, float time) {
  if (CloudAnimator* a = cloudAnimator.get()) {
    a->SetEnabled(true);
    a->SetBool("isOpen", true);
    a->SetBool("isClose", false);
  }
  StartRoutine(WaitThen(time, std::move(c)), "cloud open");
}

// Static, with the callback taken by value: the coroutine owns what it needs during the wait and
// does not touch the component.
Task<void> WhiteCloudScene::WaitThen(double seconds, Callback c) {
  co_await DelaySeconds(seconds);
  if (c) c();
}

GameObject* WhiteCloudScene::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("WhiteCloud", parent);
  RectTransform* rootRect = RectOf(root);
  // Without a parent the clouds need a canvas of their own; under a parent they fill its area
  // instead.
  if (!parent) {
    auto* canvas = root->AddComponent<Canvas>();
    // Over every popup and overlay: a scene change hides everything.
    canvas->sortingLayer = "Vfx";
    canvas->sortingOrder = 1500;
  } else {
    rootRect->Stretch();
  }
  auto* scene = root->AddComponent<WhiteCloudScene>();
  RectTransform* area = kit::FullBox(root, "clouds");
  auto* animator = area->gameObject()->AddComponent<CloudAnimator>();
  scene->cloudAnimator = animator;
  animator->veil = kit::AddImage(kit::FullBox(area->gameObject(), "veil"), Color::Rgba8(255, 247, 251, 0));
  // Six rows from the top down; in each row one cloud comes from the left and one from the
  // right, and together they overlap across the whole width.
  struct Row { float y; int side; int picture; };
  const Row rows[] = {{600, -1, 1}, {380, 1, 2}, {150, -1, 3}, {-80, 1, 4}, {-310, -1, 2}, {-540, 1, 1}};
  int i = 0;
  for (const Row& r : rows) {
    for (int pass = 0; pass < 2; ++pass) {
      // The second cloud of a row comes from the other side and sits 70 lower. Row {600, -1, 1}
      // closes with one at (-150, 600) and one at (260, 530).
      int side = pass == 0 ? r.side : -r.side;
      float closedX = pass == 0 ? side * 150.f : side * 260.f;
      float y = r.y + (pass == 0 ? 0.f : -70.f);
      Vec2 away{side * 1050.f, y};
      RectTransform* rt = kit::CenterBox(area->gameObject(), "cloud_" + std::to_string(++i), away, {820, 492});
      // Wraps within pictures 1 to 4, the second cloud two further on: a row with picture 3 uses 3
      // and then 1.
      int picture = (r.picture + pass * 2 - 1) % 4 + 1;
      kit::SetSpriteFrom(kit::AddImage(rt), std::string(look::kSprites) + "Clouds/cloud_" + std::to_string(picture) + ".png");
      animator->puffs.push_back({rt, {closedX, y}, away});
    }
  }
  RectTransform* label = kit::CenterBox(root, "txtTaskName", {0, 0}, {660, 200});
  Text* t = kit::AddText(label, "", 46, Color::Rgba8(214, 86, 138), true);
  t->wrap = true;
  scene->txtTaskName = t;
  // Comes after the puffs and veil are filled in, because it places them at once: clouds away,
  // veil clear and not catching hits.
  animator->SetCoverage(0);
  return root;
}
