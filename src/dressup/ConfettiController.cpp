#include "dressup/ConfettiController.h"

#include "core/CoreUi.h"
#include "dressup/DressupCommon.h"

using namespace engine;
using namespace engine::render;

void ConfettiController::Start() {
  if (!instance) instance = this;
}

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
  e->playOnAwake = false;
  e->loop = false;
  e->duration = 0.12f;
  e->rate = count / e->duration;
  e->maxParticles = count;
  e->lifetime = 0.8f;
  e->speedMin = speed * 0.5f;
  e->speedMax = speed;
  e->spreadDegrees = 180;
  e->gravity = 3;
  e->sizeStart = size;
  e->sizeEnd = size * 0.3f;
  e->colorStart = from;
  e->colorEnd = to;
  // Over the model, under the bars.
  e->sortingOrder = 1000;
  dressup::LoadPackSprite(e, std::string(coreui::kSprites) + "Particles/" + sprite + ".png",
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
