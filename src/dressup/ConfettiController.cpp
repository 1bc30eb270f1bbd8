/*
 * Plays particle bursts at a given position. Build makes one emitter for each of the two effects,
 * and both play methods move and restart their emitter through Replay. The emitters are reused, so
 * nothing is created per burst.
 */
#include "dressup/ConfettiController.h"
#include "core/Look.h"


using namespace engine;
using namespace engine::render;

void ConfettiController::Start() {
  if (!instance) instance = this;
}

// Stop and Clear come before Play so that the burst starts from nothing at the new position. A
// second call during a burst therefore cuts the first one short. A missing emitter is ignored.
void ConfettiController::Replay(ParticleEmitter* vfx, Vec2 position) {
  if (!vfx) return;
  vfx->transform().SetPosition(position);
  vfx->transform().SetLocalZ(0);
  vfx->Stop();
  vfx->Clear();
  vfx->Play();
}

void ConfettiController::PlayVfxSmall(Vec2 position) { Replay(vfx_small_item.get(), position); }
void ConfettiController::PlayVfxDress(Vec2 position) { Replay(vfx_dress_set_item.get(), position); }

namespace {
ParticleEmitter* Emitter(GameObject* parent, const char* name, const char* sprite, int count, float speed, float size,
                         Color from, Color to) {
  GameObject* go = GameObject::Create(name, parent);
  auto* e = go->AddComponent<ParticleEmitter>();
  // All of it in one short puff.
  constexpr float kPuffSeconds = 0.12f;
  // The rate is chosen so that the whole count leaves within the puff: 14 particles in 0.12 s is
  // about 117 per second, 40 is about 333. A top speed of 2.2 gives speeds from 1.1 to 2.2, and a
  // size of 0.22 shrinks to 0.066.
  e->Apply({.rate = count / kPuffSeconds, .maxParticles = count, .lifetime = 0.8f, .speedMin = speed * 0.5f,
            .speedMax = speed, .sizeStart = size, .sizeEnd = size * 0.3f, .colorStart = from, .colorEnd = to,
            .spreadDegrees = 180, .gravity = 3, .loop = false, .duration = kPuffSeconds, .playOnAwake = false});
  // Over the model, under the bars.
  e->sortingOrder = 1000;
  engine::ui::kit::LoadSpriteInto(e, std::string(look::kSprites) + "Particles/" + sprite + ".png",
                                  [e](SpritePtr s) { e->sprite = std::move(s); });
  return e;
}
}  // namespace

GameObject* ConfettiController::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("Confetti", parent);
  auto* c = root->AddComponent<ConfettiController>();
  c->vfx_small_item = Emitter(root, "vfx_small_item", "sparkle_gold", 14, 2.2f, 0.22f, Color::White(),
                              Color::Rgba8(255, 220, 120, 0));
  c->vfx_dress_set_item = Emitter(root, "vfx_dress_set_item", "confetti_2", 40, 4.f, 0.26f, Color::White(),
                                  Color::Rgba8(255, 170, 200, 0));
  return root;
}
