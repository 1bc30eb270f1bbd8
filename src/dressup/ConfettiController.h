// The equip effects of the "Game" scene: a small burst when an item is put on, a larger one
// for a dress. One per scene (the first to start). Main thread.
#pragma once
#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"

class ConfettiController : public engine::Component {
 public:
  static inline engine::Ref<ConfettiController> instance;

  engine::Ref<engine::render::ParticleEmitter> vfx_small_item;
  engine::Ref<engine::render::ParticleEmitter> vfx_dress_set_item;

  void PlayVfxSmall(engine::Vec2 position);
  void PlayVfxDress(engine::Vec2 position);

  // The effects' object with both emitters.
  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Start() override;

 private:
  static void Replay(engine::render::ParticleEmitter* vfx, engine::Vec2 position);
};
