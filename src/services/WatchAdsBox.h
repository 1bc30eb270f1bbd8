// The free offer's video box: a watch button while the offer is available and a video is
// ready, a disabled button (whose tap opens a hint) otherwise, and the countdown while the
// offer cools down. The cool-down is the saved key "ADS_KEY_" + id (the local time of the
// claim), so it runs on across restarts. A claim writes the key and the reward in one batch.
#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

class WatchAdsBox : public engine::Component {
 public:
  static constexpr const char* kPlacement = "shop_free_cash";
  static constexpr const char* kKeyPrefix = "ADS_KEY_";
  static constexpr float kTooltipSeconds = 0.25f;

  engine::Ref<engine::GameObject> iconGem;
  engine::Ref<engine::GameObject> iconCoin;
  engine::Ref<engine::ui::Text> txtCountdown;
  engine::Ref<engine::GameObject> enableWatchButton;
  engine::Ref<engine::GameObject> dissableWatchButton;
  engine::Ref<engine::GameObject> tooltips;
  bool isShowToolTips = false;
  int64_t saveTime = 0;
  int countdownTime = 0;
  int secDestination = 0;
  std::string id;
  std::string type;
  bool isCountingDown = false;
  int64_t sec = 0;

  void SetBox(const std::string& type, int time, const std::string& id);
  void WatchAdsClick();
  void NoAdsClick();
  void CloseShop();
  // Remaining seconds as mm:ss, or hh:mm:ss with the total hours from an hour on.
  static std::string FormatCountdown(int64_t seconds);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void TimeCheck();
  void ShowButtons(bool watch);
  void ShowTooltip(bool open);
  void OnReward();
  std::string Key() const { return kKeyPrefix + id; }
  bool filled_ = false;
  int64_t shownRemaining_ = -1;  // the seconds txtCountdown shows
};
