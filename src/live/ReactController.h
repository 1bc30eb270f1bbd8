// Likes per city on the map: each city of MapAssistant::citys keeps a pile of likes (ReactPack)
// that grows with the time since it was last collected, up to a cap drawn from its stars and the
// player's progress. A scan sweeps the map camera over the cities; every pile the scanner touches
// (ReactBox) sends its likes as a flying heart (ReactDetails) into the counter, and a panel then
// turns them into cash: the welcome-back panel after a run's automatic scan, the like reward
// panel after the collect button's. The controller recomputes every pile on the map's first
// frame and before each scan, starts the automatic scan once the map's opening is over (never
// during a flight, the first-play tutorial or a daily bonus waiting to be claimed), and checks
// the collect button at map start and after each panel closes. Main thread.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"

class ReactRewardedPanel;
class WelcomeBackPanel;
class ReactPack;

// A flying heart: the likes it carries and its trail, flown in its parent's space.
class ReactDetails : public engine::Component {
 public:
  static constexpr float kFlySeconds = 0.5f;
  int value = 0;
  engine::Ref<engine::GameObject> vfx;

  // Flies the heart (anchored positions in its parent) from where it is to `to`, the middle bent
  // sideways and up or down by up to 200; arrived runs at the end. Positions move per fixed step.
  void Fly(engine::Vec2 to, std::function<void()> arrived);
  bool flying() const { return flying_; }

 protected:
  void FixedUpdate() override;

 private:
  engine::AnimationCurve x_, y_;
  double start_ = 0;
  bool flying_ = false;
  std::function<void()> arrived_;
};

// The pile's trigger: only the scanner (tag "Scanner") collects it.
class ReactBox : public engine::Component, public engine::input::ITriggerHandler {
 public:
  engine::Ref<ReactPack> pack;
  void OnTriggerEnter2D(engine::input::Collider2D* other) override;
};

// The heart icon's bounce while the likes are worth collecting.
class HeartBounce : public engine::Component {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class ReactPack : public engine::Component {
 public:
  static constexpr const char* kTimeKey = "REACT_TIME";
  static constexpr const char* kMaxKey = "MAX_REACT";

  std::string id;
  int star = 0;
  engine::Ref<engine::GameObject> reactBox;
  engine::Ref<engine::render::TextRenderer> txtHeart;
  engine::Ref<engine::GameObject> tf_heartIcon;
  int64_t saveReactTime = 0;
  int currentReact = 0;
  float currentTime = 0;
  int maxReact = 0;
  float saveCurrentTime = 0;
  engine::Ref<HeartBounce> anHeartBounce;

  // What a recompute reads once for all piles: the likes of all piles now (RecomputeAll keeps
  // the sum as it goes), whether the likes tutorial is done, and the time.
  struct Recompute {
    int totalReact = 0;
    bool likesTutorialDone = false;
    int64_t now = 0;
  };
  void CheckTime();
  void CheckTime(const Recompute& at);
  void CollectReactClick(bool isShowAnim);
  // Shown and not yet touched by a scan since it was last recomputed.
  bool collectable() const;

  // The pile object of a city: the box with its trigger, the count and the heart icon.
  static ReactPack* Build(engine::GameObject* parent, const std::string& id, int star, engine::Vec2 position);

 protected:
  void Update() override;

 private:
  engine::Task<void> CountDown(int from);
  void ShowPile(bool on);
  const std::string& TimeKey();
  const std::string& MaxKey();
  double bounceAt_ = -1;  // frame time at which the bounce is looked at (after a recompute)
  std::string keysOf_, timeKey_, maxKey_;  // the keys of id (made again when id changes)
  bool touched_ = false;
};

class ReactController : public engine::Component {
 public:
  static inline engine::Ref<ReactController> instance;
  static constexpr float kPanelHiddenY = -150;

  engine::Ref<engine::ui::RectTransform> reactPanel;
  engine::Ref<engine::ui::RectTransform> reactAreaPanel;  // child 0 marks the counter
  engine::Ref<engine::GameObject> heartExplosive;
  engine::Ref<engine::ui::Text> txtReact;
  engine::Ref<engine::GameObject> btnCollectReaction;
  engine::Ref<ReactRewardedPanel> reactRewardPanel;
  engine::Ref<WelcomeBackPanel> welcomeBackPanel;
  // The piles, one per city of MapAssistant::citys, in map order (made on the first frame).
  std::vector<engine::Ref<ReactPack>> packs;
  // The pile's stars of a city index (scene content); none: no piles are made.
  std::function<int(int index)> starOf;
  // Where a pile sits from its city's point (world units).
  engine::Vec2 pileOffset{0.55f, 0.75f};

  void StartScanReact(bool hasAutoScan);
  void CheckCashToShowBox(int seconds);
  void ShowAndAddReactPanel();
  void ShowX2RewardedPanel(int cash);
  void HideReactPanel();
  void ShowBtnCollectReact();
  void HideBtnCollectReact();
  // Whether the collect button takes taps; it fades while it does not.
  void SetCollectInteractable(bool on);
  void FinishReward();
  // Every pile's CheckTime, in one Prefs batch (a new cap is stored by many piles at once).
  void RecomputeAll();

  int TotalReactAllCity() const;
  bool IsEnoughCashToReceived() const;
  float GetCurrentTimeGlobal() const;
  bool isScanning() const { return scanning_; }
  bool autoScanStarted() const { return autoScanStarted_; }

  static int ReactToCash(int likes);
  static int CashToReact(int cash);
  static bool FinishReactTut();
  static int MaxReactInOneLevel(int star, bool isLongTime);
  // A whole number from lo to hi, both included; lo when the range is empty; never negative.
  static int Draw(int lo, int hi);

  // The heart that flies from a pile to the counter (a pile's collection calls it).
  void FlyHeart(ReactPack& pack, int likes);
  // Adds a heart's likes to the stored total at once; the counter counts up to it.
  void AddToCounter(int likes);

  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void MakePiles();
  void LoadPileArt();
  void ApplyPileArt(ReactPack& pack) const;
  void KeepPileScale();
  // The piles' boxes meet the scanner only while a scan runs, so they never take a city's tap.
  void SetPileColliders(bool on);
  engine::Task<void> AutoScanWhenFree();
  engine::Task<void> FinishScan(bool collectScan);
  engine::Task<void> CheckCashRun(int seconds);
  engine::Task<void> HeartRun(engine::Ref<ReactPack> pack, int likes);
  bool scanning_ = false;
  bool autoScanStarted_ = false;
  int counted_ = 0;  // the total the counter shows
  engine::render::SpritePtr bubbleArt_, heartArt_;
  float pileZoom_ = -1;  // the camera size the piles were scaled for
};
