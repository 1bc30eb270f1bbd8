// The desktop rewarded video as the player sees it: a dimmed screen with a card in the game's
// colours, a placeholder "video" that moves, a countdown, a progress bar and a close button.
// Closing before the end gives no reward. It lives over every scene (kept across loads) and
// goes away when the mediation closes it.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "sdk/ads/DesktopMediation.h"

namespace sdk {

class AdOverlay : public AdPresenter {
 public:
  static constexpr int kSortingOrder = 31000;
  ~AdOverlay() override;
  void Open(const std::string& placement, double seconds, std::function<void()> onPlayerClose) override;
  void SetRemaining(double seconds, bool completed) override;
  void Close() override;
  // The overlay's root while open (tests look at it).
  engine::GameObject* root() const { return root_.get(); }

 private:
  engine::Ref<engine::GameObject> root_;
  double seconds_ = 0;
};

}  // namespace sdk
