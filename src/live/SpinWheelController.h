// The daily spin wheel (UI asset "DailySpinWheelCanvas"): one free spin a local day, then a
// few more by rewarded video; a weighted pick, several turns landing on the picked segment, and
// the reward flying to the currency header. The spin's record (the day, or one video spin
// fewer) and its reward are written in one Prefs batch when the spin starts; the header shows
// the gain when the coin lands. The wheel's data is the remote text, else the packed file; data
// that cannot be used falls back to the packed file, and without usable data the popup closes.
// Also the map's spin button with its lock and red dot. Main thread.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "engine/json/Json.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"
#include "live/LiveUi.h"

class CurrencyVFXController;

struct DailySpinRewardData {
  std::string reward_type;
  int value = 0;
  int ratio = 0;
  std::string type;
};
BQ_JSON_FIELDS(DailySpinRewardData, reward_type, value, ratio, type)

struct AllDailySpinData {
  std::vector<DailySpinRewardData> dailySpinRewardData;
};
BQ_JSON_FIELDS(AllDailySpinData, dailySpinRewardData)

class DailySpinElement : public engine::Component {
 public:
  static constexpr engine::Color kOddColor = engine::Color::Rgba8(54, 29, 6);
  static constexpr engine::Color kEvenColor = engine::Color::Rgba8(255, 226, 144);
  engine::Ref<engine::GameObject> cash, gem;
  engine::Ref<engine::ui::Text> txtValue;
  DailySpinRewardData dailySpinReward;

  void InitData(const DailySpinRewardData& data, int index);
};

class DailySpinRewardPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cash, gem;
  engine::Ref<engine::ui::Text> txtReward;

  void Show(const DailySpinRewardData& data);
};

// Confetti pieces (the children) thrown up from the object and fading as they fall.
class ConfettiBurst : public engine::Component {
 public:
  static constexpr float kSeconds = 1.4f;
  void Play();
};

class ButtonShowDailySpin : public engine::Component {
 public:
  static inline engine::Ref<ButtonShowDailySpin> instance;
  engine::Ref<engine::GameObject> reddot, iconlLock;

  // The red dot shows exactly when today's free spin is open.
  void CheckStatus();
  // Puts the red dot and the lock on a HUD button and the component on it.
  static ButtonShowDailySpin* Attach(engine::GameObject* button);

 protected:
  void Awake() override;
  void Start() override;
};

class SpinWheelController : public DynamicLoading {
 public:
  static inline engine::Ref<SpinWheelController> instance;
  static constexpr const char* kPackedData = "Assets/Resources_moved/DS/DailySpinRewardData.json";
  static constexpr const char* kNumOfAdToSpinKey = "NUM_OF_AD_TO_SPIN";
  static constexpr const char* kSpinDayKey = "IsSpineAvalable";

  std::vector<engine::AnimationCurve> animationCurves;
  std::vector<engine::Ref<DailySpinElement>> dailySpinElements;
  engine::Ref<engine::GameObject> mainCanvas;
  engine::Ref<engine::ui::RectTransform> spinningWheelTransform;
  engine::Ref<engine::ui::Image> wheelImage;
  engine::Ref<engine::GameObject> btnBack;
  engine::Ref<DailySpinRewardPanel> rewardPanel;
  engine::Ref<engine::GameObject> title, btnSpin, btnWatchAdToSpin, txtOutSpin, confetti;
  engine::Ref<engine::ui::CanvasGroup> bg, wheelCanvasgroup;
  engine::Ref<CurrencyVFXController> currencyVFXController;

  std::optional<AllDailySpinData> allDailySpinData;
  bool spinning = false;
  float anglePerItem = 0;
  int itemNumber = 0;
  engine::Ref<engine::GameObject> btnMainSpin;
  engine::ui::RectTransform* rectTransform = nullptr;

  // Spins by video left; 5 when nothing is stored.
  static int numOfAdToSpin();
  static void SetNumOfAdToSpin(int value);

  void FreeSpineOfDay();
  void WatchAdToSpin();
  void OnFinishReward();
  void Back();
  bool closing() const { return closing_; }

  // The weighted pick: segment i wins with ratio i / the total (negative ratios count 0); with
  // no segments, or nothing to draw from, segment 0.
  static int GetItemNumber(const std::vector<DailySpinRewardData>& items);
  // 360 / n in whole degrees; 0 for none.
  static float AnglePerItem(size_t segments);
  // The wheel data in a text, without the segments that pay nothing (a value of 0 or less, or
  // none), pay more than kMaxSegmentValue or weigh less than 0: each is logged with `source`.
  // nullopt (and why, in *why) when it does not parse, no segment is left, or more than `labels`.
  static std::optional<AllDailySpinData> ParseWheel(const std::string& text, std::string_view source, size_t labels,
                                                    std::string* why);
  static constexpr int kMaxSegmentValue = 1'000'000;

  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> Open(engine::Ref<SpinWheelController> self);
  static engine::Task<void> SpinRoutine(engine::Ref<SpinWheelController> self, float target, float duration);
  void Spin(bool free);
  bool closing_ = false;
  live::PendingGain gain_;  // the spin's reward, stored already, until its coin lands
};
