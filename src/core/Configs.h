// Shared settings and saved progress. Three kinds of static state:
//  - settings with built-in defaults that remote configuration overwrites once at start-up;
//  - run-time state handed from one scene to the next (never saved);
//  - saved progress: properties that read and write the key-value store on every access.
// Settings and run-time state start from their defaults at every launch. Main thread.
#pragma once
#include <cstdint>
#include <climits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task/Task.h"

enum class GameState { Dress = 0, MakeUp = 1 };
enum class PlaneState { None = 0, Flying = 1, Idle = 2 };

// Saved values over the current engine::Prefs store. Each read and write goes to the store.
// A flag is the presence of its key: true stores 1, false deletes the key.
class PrefFlag {
 public:
  constexpr explicit PrefFlag(const char* key) : key_(key) {}
  bool Get() const;
  void Set(bool value) const;
  operator bool() const { return Get(); }
  const PrefFlag& operator=(bool value) const { Set(value); return *this; }
  const char* key() const { return key_; }

 private:
  const char* key_;
};

// Saved ints: the store keeps 64 bits, the game counts in 32. A value read outside the range
// the game uses is taken at the nearer end (logged once per key and value); additions stop at
// the ends of the int range instead of wrapping.
namespace SavedInt {
int Read(std::string_view key, int64_t fallback, int lo = INT32_MIN, int hi = INT32_MAX);
int Clamp(int64_t value, int lo = INT32_MIN, int hi = INT32_MAX);
inline int Add(int a, int64_t b) { return Clamp(int64_t{a} + b); }
}  // namespace SavedInt

class PrefInt {
 public:
  // The default is read when the key is absent; defaultFrom (if set) is read at that moment.
  constexpr PrefInt(const char* key, int defaultValue) : key_(key), default_(defaultValue) {}
  constexpr PrefInt(const char* key, const int* defaultFrom) : key_(key), defaultFrom_(defaultFrom) {}
  // A value that only means something within [lo, hi]: it is read clamped there.
  constexpr PrefInt(const char* key, int defaultValue, int lo, int hi)
      : key_(key), default_(defaultValue), lo_(lo), hi_(hi) {}
  int Get() const;
  void Set(int value) const;
  operator int() const { return Get(); }
  const PrefInt& operator=(int value) const { Set(value); return *this; }
  const PrefInt& operator+=(int value) const { Set(SavedInt::Add(Get(), value)); return *this; }
  const char* key() const { return key_; }

 private:
  const char* key_;
  int default_ = 0;
  const int* defaultFrom_ = nullptr;
  int lo_ = INT32_MIN, hi_ = INT32_MAX;
};

// A bool stored as an int: true only when the stored integer is 1.
class PrefIntBool {
 public:
  constexpr explicit PrefIntBool(const char* key) : key_(key) {}
  bool Get() const;
  void Set(bool value) const;
  operator bool() const { return Get(); }
  const PrefIntBool& operator=(bool value) const { Set(value); return *this; }

 private:
  const char* key_;
};

class PrefString {
 public:
  constexpr PrefString(const char* key, const char* defaultValue) : key_(key), default_(defaultValue) {}
  std::string Get() const;
  void Set(std::string_view value) const;
  operator std::string() const { return Get(); }
  const PrefString& operator=(std::string_view value) const { Set(value); return *this; }
  bool operator==(std::string_view other) const { return Get() == other; }
  const char* key() const { return key_; }

 private:
  const char* key_;
  const char* default_;
};

// Remote-overwritten settings: type, name, built-in default.
#define BQ_CONFIGS_SETTINGS(X)                                                                  \
  X(std::string, ironsource_app_key, "8c0d41fa2")                                               \
  X(std::string, bannerAdUnitId, "k4m2zp9xr6tn8bvd")                                            \
  X(std::string, interstitialAdUnitId, "w7hq3e5ny1ug2fks")                                      \
  X(std::string, rewardAdUnitId, "p2dj8sm4tz6qe9ry")                                            \
  X(int, default_cash, 1000)                                                                    \
  X(int, default_gem, 30)                                                                       \
  X(int, reward_for_loser, 4)                                                                   \
  X(float, item_soft_price_ratio, 1.0f)                                                         \
  X(float, item_hard_price_ratio, 1.0f)                                                         \
  X(float, change_free_item_price, 0.0f)                                                        \
  X(int, level_free_item_top, 3)                                                                \
  X(bool, show_interstitial_tab_type, false)                                                    \
  X(int, time_show_ads, 60)                                                                     \
  X(float, value_exceeds, 0.00001f)                                                             \
  X(int, level_to_show_review, 3)                                                               \
  X(float, reward_multiply_factor, 1.0f)                                                        \
  X(int, time_show_openAd, 15)                                                                  \
  X(int, maxTimeToReward, 86390)                                                                \
  X(int, maxLongTimeToReWard, 86400)                                                            \
  X(int, maxCashReward, 1500)                                                                   \
  X(int, maxCashRewardForLongTime, 600)                                                         \
  X(int, OneCashToHeart, 30)                                                                    \
  X(float, cashAmountToReward, 1.0f)                                                            \
  X(std::string, DefaultLevelsUnlockAvatar, kDefaultLevelsUnlockAvatar)                         \
  X(std::string, dailyMissionData, "")                                                          \
  X(std::string, dailySpinData, "")                                                             \
  X(int, numOfAdToSpin, 2)                                                                      \
  X(int, levelUnlockDailySpin, 0)                                                               \
  X(std::string, loading_splash_detect, "")                                                     \
  X(std::string, timeApiMain, "https://worldtimeapi.org/api/ip")                                 \
  X(std::string, timeApiBackup, "http://worldtimeapi.org/api/ip")  /* answers when TLS cannot: a wrong device clock */ \
  X(int, ignore_time_server, 0)                                                                 \
  X(bool, isPushAdjust, false)                                                                  \
  X(bool, isShowBtnMoreGame, false)                                                             \
  X(std::string, firebaseLinkStore, "")                                                         \
  X(bool, InitLanguage, false)

// Sound names: each defaults to its own suffix.
#define BQ_CONFIGS_SOUNDS(X)                                                                    \
  X(button_tap) X(popup_open) X(reach_new_city) X(car_start) X(airplane_start) X(ship_start)     \
  X(helicopter_start) X(cloud_close) X(cloud_open) X(model_appear) X(item_click)                \
  X(item_buy_complete) X(popup_info) X(score_running) X(money_fly) X(start_show_off)            \
  X(take_photo) X(popup_failed) X(popup_congratulation) X(firework_loop) X(open_makeup_mode)    \
  X(open_dressup_mode) X(stamp) X(random_topic_start) X(random_topic_done)                      \
  X(find_opponent_start) X(find_opponent_done) X(bullet_fly)

// Build settings: the studio's social pages (a page id for the network's app, and the web page).
#define BQ_CONFIGS_BUILD(X)                                                           \
  X(std::string, fb_page_id, "100000000000001")                                      \
  X(std::string, ins_page_id, "bouquet.example")                                     \
  X(std::string, twitter_page_id, "1000000000000000001")                             \
  X(std::string, fb_page_url, "https://example.com/bouquet/facebook")                \
  X(std::string, ins_page_url, "https://example.com/bouquet/instagram")              \
  X(std::string, twitter_page_url, "https://example.com/bouquet/twitter")

// Run-time state handed between scenes.
#define BQ_CONFIGS_RUNTIME(X)                       \
  X(int, LevelIndex, 0)                             \
  X(int, RequireTopic, 0)                           \
  X(std::string, CurrentTopicEnglishName, "")       \
  X(std::string, ModelId, "")                       \
  X(::GameState, GameState, ::GameState::Dress)     \
  X(PlaneState, planeState, PlaneState::None)       \
  X(bool, IsUse1x, false)                           \
  X(bool, hasAutoScan, false)                       \
  X(bool, IsLowDevice, false)                       \
  X(float, Resulotion, 1.0f)                        \
  X(bool, IsRequestBanner, false)                   \
  X(bool, canShowBanner, false)

class Configs {
 public:
  Configs() = delete;

  static constexpr const char* kDefaultLevelsUnlockAvatar =
      "0, 0, 10, 10, 12, 12, 20, 20, 26, 26, 37, 37, 44, 44, 53, 53, 63, 63, 72, 72, 82, 82, 90, 90, 99, 99, "
      "109, 109, 121, 128";

#define BQ_X(T, name, value) static inline T name = value;
  BQ_CONFIGS_SETTINGS(BQ_X)
  BQ_CONFIGS_RUNTIME(BQ_X)
  BQ_CONFIGS_BUILD(BQ_X)
#undef BQ_X
  // The built-in values of the remote settings: what a remote value that cannot be used leaves.
  struct BuiltIn {
#define BQ_X(T, name, value) static inline const T name = value;
    BQ_CONFIGS_SETTINGS(BQ_X)
#undef BQ_X
  };
#define BQ_X(name) static inline std::string str_sfx_##name = #name;
  BQ_CONFIGS_SOUNDS(BQ_X)
#undef BQ_X
  // A prefix: the final battle appends 1 or 2.
  static inline std::string str_sfx_transition_start = "transition_start_";

  // Key names held as settings.
  static inline std::string STAR_KEY_OF_LEVEL = "star_key_of_level";
  static inline std::string FINISH_TUT_REACTION = "finish_tut_reaction";

  // Saved progress.
  static constexpr PrefFlag IsCmpDone{"is_cmp_done"};
  static constexpr PrefFlag IsFinishTut{"FINISH_TUTORIAL"};
  static constexpr PrefFlag IsNextLevel{"IS_NEXT_LEVEL"};
  static constexpr PrefFlag IsOldPlayLevel{"IS_OLD_PLAY_LEVEL"};
  // The map's cities: the saved level is one of them.
  static constexpr int kLevelCount = 200;
  static constexpr PrefInt SaveLevel{"save_lock_city", 0, 0, kLevelCount - 1};
  static constexpr PrefInt played_match{"played_match", 0};
  static constexpr PrefInt won_match{"won_match", 0};
  static constexpr PrefInt Cash{"save_money_key", &default_cash};
  static constexpr PrefInt Gem{"save_gem_key", &default_gem};
  static constexpr PrefInt CurrentPercentWin{"CURRENT_PERCENT_WIN", 0};
  static constexpr PrefInt totalReact{"save_total_react_key", 0};
  static constexpr PrefInt dayOfMission{"DAY_OF_MISSION", 0};
  static constexpr PrefIntBool is_enable_banner_ads{"is_enable_banner_ads"};
  static constexpr PrefString CurrentLanguage{"CURRENT_LANGUAGE", "en"};
  static constexpr PrefString tempCountry{"tempCountry", ""};
  static constexpr PrefString CurrentRegion{"CURRENT_REGION", ""};
  static constexpr PrefInt SplashVersion{"SPLASH_VERSION", -1};

  // No banner is shown, so screens reserve no room for one.
  static float bannerHeight() { return 0; }
  // The game's own page in the platform's store.
  static std::string localLinkStore();
  // The application's product name (a setting of the build): the photo album and photo names.
  static inline std::string productName = "Bouquet";
  // True when the pointer is over a UI element (taps on the HUD are not map taps).
  static bool IsPointerOverUIObject();

  // Loads a scene in place of the open ones; completes once it has loaded, never in the
  // frame of the call. An unknown scene faults the task.
  static engine::Task<void> LoadScene(std::string name);

  // "0, 10, 12" -> {0, 10, 12}; nullopt (and a log line naming the text) when an entry is not
  // a whole number.
  static std::optional<std::vector<int>> ParseLevelList(std::string_view text);
  // Puts every setting and run-time field back to its built-in default (tests, a new run).
  static void ResetToDefaults();

  static std::vector<int> DefaultLevels();
  // The parsed avatar unlock levels, one per avatar in avatar order.
  static inline std::vector<int> LevelsUnlockAvatars = DefaultLevels();
};
