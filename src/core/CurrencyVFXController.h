// The coin and gem effects that fly from a point on screen into the header and burst there.
// They change no balance: callers pair a flight with HeaderUIManager::AddAndRunCurrency.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

// A burst of light and sparkles on a UI point, for the moment a currency lands.
class UiBurst : public engine::Component {
 public:
  static constexpr float kSeconds = 0.5f;
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }

 private:
  bool playing_ = false;
};

// Places a UI object where its Transform's world position shows on screen, so effects moved in
// world units (TGlobal::FlyToTarget) can fly over the UI.
class UiWorldFollower : public engine::Component {
 public:
  void Follow();

 protected:
  void OnEnable() override { Follow(); }
  void Update() override { Follow(); }
};

class CurrencyVFXController : public engine::Component {
 public:
  static constexpr float kFlySeconds = 0.6f;

  engine::Ref<engine::GameObject> vfxGem;
  engine::Ref<engine::GameObject> vfxCash;

  // "SOFT" flies cash, any other text gems, from a window point to the header's target.
  void CurrencyFly(const std::string& type, engine::Vec2 startWindow, std::function<void()> finish = {});

  // The effect asset: a full-screen layer over the header with both effects, idle.
  static engine::GameObject* Build(engine::GameObject* parent);
};
