/*
 * Play fills the spawn timer, Update turns frame time into Spawn calls, and Spawn reuses an
 * inactive pooled picture or builds one. Its tweens then lift, drift and fade the picture, and the
 * end of the fade switches it off, which is what makes it free for reuse.
 */
#include "battle/UiParticleStream.h"

#include "engine/loop/Loop.h"
#include "engine/tween/Tween.h"

using namespace engine;
using namespace engine::ui;

void UiParticleStream::Play() {
  playing_ = true;
  sinceSpawn_ = spawnSeconds;
}

void UiParticleStream::Stop() { playing_ = false; }

int UiParticleStream::liveCount() const {
  int n = 0;
  for (auto& p : pool_) n += p && p->activeSelf() ? 1 : 0;
  return n;
}

void UiParticleStream::Update() {
  // A zero interval would keep the loop below running forever.
  if (!playing_ || spawnSeconds <= 0) return;
  sinceSpawn_ += static_cast<float>(GetTime().deltaTime);
  // A slow frame catches up: from 0, a 0.2 s frame at 0.07 s spawns two and carries 0.06 s over.
  while (sinceSpawn_ >= spawnSeconds) {
    sinceSpawn_ -= spawnSeconds;
    Spawn();
  }
}

void UiParticleStream::Spawn() {
  GameObject* go = nullptr;
  for (auto& p : pool_)
    if (p && !p->activeSelf()) {
      go = p.get();
      break;
    }
  if (!go) {
    RectTransform* rt = kit::CenterBox(gameObject(), "particle", {0, 0}, size);
    Image* img = kit::AddImage(rt);
    img->raycastTarget = false;
    img->preserveAspect = true;
    go = rt->gameObject();
    pool_.emplace_back(go);
  }
  auto* rt = go->GetComponent<RectTransform>();
  auto* img = go->GetComponent<Image>();
  int n = spawned_++;
  img->sprite = sprites.empty() ? nullptr : sprites[static_cast<size_t>(n) % sprites.size()];
  img->SetEnabled(img->sprite != nullptr);
  img->color = tint;
  static constexpr float kStart[] = {-0.46f, 0.30f, -0.14f, 0.52f, -0.32f, 0.08f, 0.40f, -0.54f, 0.20f, -0.04f, 0.47f, -0.24f};
  static constexpr float kDrift[] = {0.12f, -0.2f, 0.3f, -0.08f, 0.22f, -0.3f, 0.05f, 0.18f, -0.15f, 0.26f, -0.1f, 0.14f};
  // With a spread of 100, picture 0 starts at -46 and drifts to -34.
  float x = kStart[n % 12] * spread;
  rt->sizeDelta = size;
  rt->anchoredPosition = {x, 0};
  float scale = 0.7f + 0.08f * static_cast<float>(n % 5);
  go->transform().SetLocalScale({scale, scale});
  go->SetActive(true);
  // Moves left from the picture's last life would fight the new ones.
  Tweens::Kill(rt);
  Tweens::Kill(img);
  kit::MoveAnchored(rt, 1, rise * (0.75f + 0.05f * static_cast<float>(n % 6)), lifeSeconds).SetEase(Ease::OutSine);
  kit::MoveAnchored(rt, 0, x + kDrift[n % 12] * spread, lifeSeconds);
  Ref<GameObject> ref(go);
  kit::FadeGraphic(img, 0, lifeSeconds).SetEase(Ease::InQuad).OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
}
