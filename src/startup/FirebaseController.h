// Remote configuration: registers a default for every key, fetches the service's values,
// activates them and copies them into Configs (and the two feature texts kept here). The boot
// waits for isRemoteConfigConfigured, at most its time-out; a read that ends later still
// overwrites Configs. It also owns the flag that opens analytics. Survives scene loads.
// Service answers arrive on the main thread. Main thread.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"
#include "sdk/remote_config/RemoteConfig.h"

class FirebaseController : public engine::Component {
 public:
  static inline engine::Ref<FirebaseController> instance;

  // Key names.
  static constexpr const char* SHOP_DATA_KEY = "shop_data_json";
  static constexpr const char* REWARD_VOTING_DATA_KEY = "reward_voting_data_json";
  static constexpr const char* DEFAULT_CASH_KEY = "default_cash";
  static constexpr const char* DEFAULT_GEM_KEY = "default_gem";
  static constexpr const char* REWARD_FOR_LOSER_KEY = "reward_for_loser";
  static constexpr const char* ITEM_SOFT_PRICE_RATIO_KEY = "item_soft_price_ratio";
  static constexpr const char* ITEM_HARD_PRICE_RATIO_KEY = "item_hard_price_ratio";
  static constexpr const char* CHANGE_FREE_ITEM_PRICE_KEY = "change_free_item_price";
  static constexpr const char* SHOW_INTERSTITIAL_TAB_TYPE_KEY = "show_interstitial_tab_type";
  static constexpr const char* TIME_TO_SHOW_ADS_KEY = "time_to_show_ads";
  static constexpr const char* LEVEL_FREE_ITEM_TOP_KEY = "level_free_item_top";
  static constexpr const char* LEVEL_TO_SHOW_REVIEW_KEY = "level_to_show_review";
  static constexpr const char* REWARD_MULTIPLY_FACTOR_KEY = "reward_multiply_factor_key";
  static constexpr const char* VALUE_EXCEEDS_KEY = "value_exceeds_key";
  static constexpr const char* TIME_SHOW_OPEN_AD_KEY = "time_show_openAd";
  static constexpr const char* MAX_TIME_TO_REWARD_REACT_KEY = "max_time_to_reward_react";
  static constexpr const char* MAX_CASH_TO_REWARD_REACT_KEY = "max_cash_to_reward_react";
  static constexpr const char* ONE_CASH_EQUALS_REACT_KEY = "one_cash_equals_react";
  static constexpr const char* CASH_AMOUNT_TO_REWARD_KEY = "cash_amount_to_reward";
  static constexpr const char* MAX_LONG_TIME_TO_REWARD_KEY = "max_long_time_to_reward";
  static constexpr const char* MAX_CASH_REWARD_FOR_LONG_TIME_KEY = "max_cash_reward_for_long_time";
  static constexpr const char* IRONSOURCE_APP_KEY = "ironsource_app_key";
  static constexpr const char* LOADING_SPLASH_DETECT_KEY = "loading_splash_detect";
  static constexpr const char* LEVELS_UNLOCK_AVATAR_KEY = "levels_unlock_avatar";
  static constexpr const char* DAILY_MISSION_DATA_KEY = "daily_mission_data";
  static constexpr const char* TIME_API_MAIN_KEY = "time_api_main";
  static constexpr const char* TIME_API_BACKUP_KEY = "time_api_backup";
  static constexpr const char* IGNORE_TIME_SERVER_KEY = "ignore_time_server";
  static constexpr const char* DAILY_SPIN_WHEEL_DATA_KEY = "daily_spin_wheel_data";
  static constexpr const char* DAILY_SPIN_LEVEL_UNLOCK_KEY = "daily_spin_level_unlock";
  static constexpr const char* DAILY_SPIN_NUM_OF_AD_TO_SPIN_KEY = "daily_spin_num_of_ad_to_spin";
  static constexpr const char* TEST_UNIX_TIME_KEY = "test_unix_time";
  static constexpr const char* IS_PUSH_ADJUST_KEY = "is_push_adjust";
  static constexpr const char* IS_SHOW_MORE_GAME_KEY = "is_show_more_game";
  static constexpr const char* LINK_STORE_KEY = "link_store";
  static constexpr const char* IS_ENABLE_BANNER_ADS_KEY = "is_enable_banner_ads";
  static constexpr const char* IS_BANNER_ADS_ID_KEY = "is_banner_ads_id";
  static constexpr const char* IS_INTERSTITIAL_ADS_ID_KEY = "is_interstitial_ads_id";
  static constexpr const char* IS_REWARD_ADS_ID_KEY = "is_reward_ads_id";

  // Every key with its kind and, for numbers, the range a remote value must lie in. A number
  // outside it (or not a number) leaves the built-in value, with one log line naming key and value.
  enum class Kind { Text, Whole, Decimal, Boolean, List };
  struct KeyRange {
    const char* key;
    Kind kind;
    double lowest = 0;
    double highest = 0;
    double builtIn = 0;  // numbers only; the other kinds register the value Configs holds
  };
  static const std::vector<KeyRange>& KeyRanges();
  // The row of a key; nullptr for a key the table lacks.
  static const KeyRange* RangeOf(std::string_view key);

  sdk::DependencyStatus dependencyStatus = sdk::DependencyStatus::UnavailableOther;
  bool isFirebaseInitialized = false;
  bool isRemoteConfigConfigured = false;
  std::string shopData = "null";
  std::string rewardVotingData;
  int test_unix_time = 0;

  // Starts check, defaults, fetch, activation and read; returns at once.
  void InitFireBase();
  // Reads every key into its target, in table order, then asks the daily missions for the day.
  void GetData();
  // Every key with the default registered before the fetch (Configs' values at that moment).
  static std::map<std::string, sdk::RemoteConfig::DefaultValue> Defaults();
  // The avatar unlock list: the whole numbers among the comma-separated pieces, in order.
  static std::vector<int> ParseAvatarLevels(std::string_view text);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void FetchComplete();
};
