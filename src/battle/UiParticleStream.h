// Little pictures that rise from a UI point, drift and fade while the stream plays: the hearts
// of a counting score, the result panel's fireworks, the trail of a flying reward. The spread
// follows a fixed pattern, so a stream looks the same in every run. Main thread.
#pragma once
#include <vector>

#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

class UiParticleStream : public engine::Component {
 public:
  std::vector<engine::render::SpritePtr> sprites;  // taken in turn
  float spawnSeconds = 0.07f;
  float lifeSeconds = 0.8f;
  float rise = 150;      // canvas units over a life
  float spread = 100;    // across, where they start and drift
  engine::Vec2 size{38, 34};
  engine::Color tint = engine::Color::White();

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  int liveCount() const;

 protected:
  void Update() override;

 private:
  void Spawn();
  bool playing_ = false;
  float sinceSpawn_ = 0;
  int spawned_ = 0;
  std::vector<engine::Ref<engine::GameObject>> pool_;
};
