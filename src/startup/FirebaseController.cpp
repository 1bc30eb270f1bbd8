/*
 * Fetches the remote configuration and copies it, checked, into Configs. InitFireBase starts a
 * chain of callbacks: dependencies, defaults, fetch, then FetchComplete, which activates fetched
 * values and calls GetData. KeyRanges holds the kind of each key and the limits of the numeric
 * ones, Defaults hands the service the current settings, and Reader applies the table to each
 * number as GetData asks for it. A new numeric key therefore needs a row, a default and a read.
 * Once the values are in, the daily missions are checked again.
 */
#include "startup/FirebaseController.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/Configs.h"
#include "core/ContentCheck.h"
#include "core/CoreHooks.h"
#include "core/LogEvent.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "sdk/Services.h"
#include "services/ServiceHooks.h"
#include "startup/DailyMissionApi.h"

using namespace engine;
using sdk::ConfigValue;
using sdk::ValueSource;

namespace {
// Reads one key by the service's rule: a key with neither a fetched nor a default value is
// reported and read as the kind's empty value.
struct Reader {
  // Borrowed, not owned: GetData holds the shared pointer for as long as its Reader exists.
  sdk::RemoteConfig& rc;

  std::optional<ConfigValue> Lookup(const char* key) {
    ConfigValue v = rc.GetValue(key);
    if (v.source == ValueSource::Static) {
      LogEvent::Init_Error(std::string("RemoteConfig: missing ") + key);
      return std::nullopt;
    }
    return v;
  }
  std::string Text(const char* key) {
    auto v = Lookup(key);
    return v ? v->text : std::string();
  }
  // The number a key sets, checked against its row: a typo or a wild value on the service must
  // not turn a price ratio into 0 or the starting cash into -1e9.
  double Number(const char* key) {
    const FirebaseController::KeyRange* row = FirebaseController::RangeOf(key);
    // A numeric key without a row is a programming error, not bad data. The exception ends the
    // whole read in FetchComplete's handler, and the settings after that key keep the values they
    // had.
    if (!row) throw std::logic_error(std::string("RemoteConfig: ") + key + " has no range");
    auto v = Lookup(key);
    // A missing key goes on as 0 and still meets the range test. Where 0 is allowed, as for the
    // starting cash, the result is 0; where the lowest value is 1, as for the reward times, the
    // built-in value is used.
    double d = 0;
    if (v) {
      auto parsed = json::ParseDouble(v->text);
      if (!parsed) {
        Log::Warning(std::string("RemoteConfig: ") + key + " is not a number (\"" + v->text + "\"); the built-in " +
                     content::NumberText(row->builtIn) + " stays");
        return row->builtIn;
      }
      d = *parsed;
    }
    // Fractions are cut before the range test, so the test sees the value that will be stored.
    // With limits 0 to 1, 1.9 becomes 1 and passes; with a lowest value of 1, 0.9 becomes 0 and is
    // refused.
    if (row->kind == FirebaseController::Kind::Whole) d = std::trunc(d);
    if (d < row->lowest || d > row->highest) {
      Log::Warning(std::string("RemoteConfig: ") + key + " = " + (v ? v->text : content::NumberText(d)) +
                   " is out of range (" + content::NumberText(row->lowest) + " to " + content::NumberText(row->highest) +
                   "); the built-in " + content::NumberText(row->builtIn) + " stays");
      // A value out of range is replaced by the built-in one, not moved to the nearest limit: with
      // limits 0.1 to 100, a ratio of 500 gives the built-in ratio and not 100.
      return row->builtIn;
    }
    return d;
  }
  // The cast cannot overflow, because every Whole row's limits lie within an int. `out` is always
  // overwritten, with the service's number or the built-in one, unless Number throws.
  void Whole(const char* key, int& out) { out = static_cast<int>(Number(key)); }
  void Decimal(const char* key, float& out) { out = static_cast<float>(Number(key)); }
  bool Boolean(const char* key) {
    auto v = Lookup(key);
    return v && v->Boolean();
  }
};

using Kind = FirebaseController::Kind;
constexpr double kMaxLevel = 10000;
constexpr double kDay = 86400;
// 31,536,000, well inside an int, as a limit of a Whole row must be.
constexpr double kYear = 365 * kDay;
}  // namespace

// The one table of remote keys, in the order they are read.
const std::vector<FirebaseController::KeyRange>& FirebaseController::KeyRanges() {
  using B = Configs::BuiltIn;
  // Columns are key, kind, lowest, highest and built-in value; Text, List and Boolean rows need no
  // limits, since Number is not used for them. The built-ins come from Configs::BuiltIn and not
  // from the live Configs fields, which GetData overwrites. The heart ratio's cap keeps its
  // product with a cash cap at 1000 * 1,000,000 = 1,000,000,000, below the int limit of
  // 2,147,483,647. Built once on first use, so pointers to rows stay valid for the run.
  static const std::vector<KeyRange> rows = {
      {SHOP_DATA_KEY, Kind::Text},
      {REWARD_VOTING_DATA_KEY, Kind::Text},
      {DEFAULT_CASH_KEY, Kind::Whole, 0, 10'000'000, double(B::default_cash)},
      {DEFAULT_GEM_KEY, Kind::Whole, 0, 1'000'000, double(B::default_gem)},
      {REWARD_FOR_LOSER_KEY, Kind::Whole, 0, 1'000'000, double(B::reward_for_loser)},
      {ITEM_SOFT_PRICE_RATIO_KEY, Kind::Decimal, 0.1, 100, double(B::item_soft_price_ratio)},
      {ITEM_HARD_PRICE_RATIO_KEY, Kind::Decimal, 0.1, 100, double(B::item_hard_price_ratio)},
      {CHANGE_FREE_ITEM_PRICE_KEY, Kind::Decimal, 0, 100'000, double(B::change_free_item_price)},
      {SHOW_INTERSTITIAL_TAB_TYPE_KEY, Kind::Boolean},
      {TIME_TO_SHOW_ADS_KEY, Kind::Whole, 0, kDay, double(B::time_show_ads)},
      {LEVEL_FREE_ITEM_TOP_KEY, Kind::Whole, 0, kMaxLevel, double(B::level_free_item_top)},
      {LEVEL_TO_SHOW_REVIEW_KEY, Kind::Whole, 0, kMaxLevel, double(B::level_to_show_review)},
      {REWARD_MULTIPLY_FACTOR_KEY, Kind::Decimal, 0, 100, double(B::reward_multiply_factor)},
      {VALUE_EXCEEDS_KEY, Kind::Decimal, 0, 1000, double(B::value_exceeds)},
      {TIME_SHOW_OPEN_AD_KEY, Kind::Whole, 0, kDay, double(B::time_show_openAd)},
      {MAX_TIME_TO_REWARD_REACT_KEY, Kind::Whole, 1, kYear, double(B::maxTimeToReward)},
      {MAX_CASH_TO_REWARD_REACT_KEY, Kind::Whole, 0, 1'000'000, double(B::maxCashReward)},
      // A divisor, and its product with the cash caps must stay within an int.
      {ONE_CASH_EQUALS_REACT_KEY, Kind::Whole, 1, 1000, double(B::OneCashToHeart)},
      {CASH_AMOUNT_TO_REWARD_KEY, Kind::Whole, 1, 1'000'000, double(B::cashAmountToReward)},
      {MAX_LONG_TIME_TO_REWARD_KEY, Kind::Whole, 1, kYear, double(B::maxLongTimeToReWard)},
      {MAX_CASH_REWARD_FOR_LONG_TIME_KEY, Kind::Whole, 0, 1'000'000, double(B::maxCashRewardForLongTime)},
      {IRONSOURCE_APP_KEY, Kind::Text},
      {LOADING_SPLASH_DETECT_KEY, Kind::Text},
      {LEVELS_UNLOCK_AVATAR_KEY, Kind::List},
      {DAILY_MISSION_DATA_KEY, Kind::Text},
      {TIME_API_MAIN_KEY, Kind::Text},
      {TIME_API_BACKUP_KEY, Kind::Text},
      {IGNORE_TIME_SERVER_KEY, Kind::Whole, 0, 1, double(B::ignore_time_server)},
      {DAILY_SPIN_WHEEL_DATA_KEY, Kind::Text},
      {DAILY_SPIN_LEVEL_UNLOCK_KEY, Kind::Whole, 0, kMaxLevel, double(B::levelUnlockDailySpin)},
      {DAILY_SPIN_NUM_OF_AD_TO_SPIN_KEY, Kind::Whole, 0, 100, double(B::numOfAdToSpin)},
      {TEST_UNIX_TIME_KEY, Kind::Whole, 0, std::numeric_limits<int32_t>::max(), 0},
      {IS_PUSH_ADJUST_KEY, Kind::Boolean},
      {IS_SHOW_MORE_GAME_KEY, Kind::Boolean},
      {LINK_STORE_KEY, Kind::Text},
      {IS_ENABLE_BANNER_ADS_KEY, Kind::Boolean},
      {IS_BANNER_ADS_ID_KEY, Kind::Text},
      {IS_INTERSTITIAL_ADS_ID_KEY, Kind::Text},
      {IS_REWARD_ADS_ID_KEY, Kind::Text},
  };
  return rows;
}

// Compares the characters of the key, not its address, and gives null for a key without a row,
// which Reader::Number turns into an exception.
const FirebaseController::KeyRange* FirebaseController::RangeOf(std::string_view key) {
  for (const KeyRange& row : KeyRanges())
    if (key == row.key) return &row;
  return nullptr;
}

void FirebaseController::Awake() {
  // A duplicate goes away before it can replace `instance` or the hooks.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
  // Answers true only after the defaults have been set, not as soon as the controller exists.
  CoreHooks::analyticsStarted = [] { return FirebaseController::instance && FirebaseController::instance->isFirebaseInitialized; };
  // Hands over shopData as it stands at the moment of the call, so the service's text is there
  // only once GetData has run. nullopt means there is no controller, which differs from an empty
  // text.
  ServiceHooks::remoteShopData = []() -> std::optional<std::string> {
    if (!FirebaseController::instance) return std::nullopt;
    return FirebaseController::instance->shopData;
  };
}

void FirebaseController::OnDestroy() {
  // A duplicate removed by Awake stops here, so the surviving controller keeps its hooks.
  if (instance.get() != this) return;
  CoreHooks::analyticsStarted = {};
  ServiceHooks::remoteShopData = {};
}

// Takes the Configs values as they are at the time of the call. InitFireBase calls it before the
// fetch, so a key the service does not set reads back as the setting the game already had, and is
// not reported as missing.
std::map<std::string, sdk::RemoteConfig::DefaultValue> FirebaseController::Defaults() {
  using D = sdk::RemoteConfig::DefaultValue;
  // DefaultValue takes 64-bit integers and doubles, so int and float settings are widened first.
  auto whole = [](int v) { return D(int64_t(v)); };
  auto dec = [](float v) { return D(double(v)); };
  return {
      {SHOP_DATA_KEY, D(std::string("null"))},
      {REWARD_VOTING_DATA_KEY, D(std::string())},
      {DEFAULT_CASH_KEY, whole(Configs::default_cash)},
      {DEFAULT_GEM_KEY, whole(Configs::default_gem)},
      {REWARD_FOR_LOSER_KEY, whole(Configs::reward_for_loser)},
      {ITEM_SOFT_PRICE_RATIO_KEY, dec(Configs::item_soft_price_ratio)},
      {ITEM_HARD_PRICE_RATIO_KEY, dec(Configs::item_hard_price_ratio)},
      {CHANGE_FREE_ITEM_PRICE_KEY, dec(Configs::change_free_item_price)},
      {SHOW_INTERSTITIAL_TAB_TYPE_KEY, D(Configs::show_interstitial_tab_type)},
      {TIME_TO_SHOW_ADS_KEY, whole(Configs::time_show_ads)},
      {LEVEL_FREE_ITEM_TOP_KEY, whole(Configs::level_free_item_top)},
      {LEVEL_TO_SHOW_REVIEW_KEY, whole(Configs::level_to_show_review)},
      {REWARD_MULTIPLY_FACTOR_KEY, dec(Configs::reward_multiply_factor)},
      {VALUE_EXCEEDS_KEY, dec(Configs::value_exceeds)},
      {TIME_SHOW_OPEN_AD_KEY, whole(Configs::time_show_openAd)},
      {MAX_TIME_TO_REWARD_REACT_KEY, whole(Configs::maxTimeToReward)},
      {MAX_CASH_TO_REWARD_REACT_KEY, whole(Configs::maxCashReward)},
      {ONE_CASH_EQUALS_REACT_KEY, whole(Configs::OneCashToHeart)},
      {CASH_AMOUNT_TO_REWARD_KEY, dec(Configs::cashAmountToReward)},
      {MAX_LONG_TIME_TO_REWARD_KEY, whole(Configs::maxLongTimeToReWard)},
      {MAX_CASH_REWARD_FOR_LONG_TIME_KEY, whole(Configs::maxCashRewardForLongTime)},
      {IRONSOURCE_APP_KEY, D(Configs::ironsource_app_key)},
      {LOADING_SPLASH_DETECT_KEY, D(Configs::loading_splash_detect)},
      {LEVELS_UNLOCK_AVATAR_KEY, D(Configs::DefaultLevelsUnlockAvatar)},
      {DAILY_MISSION_DATA_KEY, D(Configs::dailyMissionData)},
      {TIME_API_MAIN_KEY, D(Configs::timeApiMain)},
      {TIME_API_BACKUP_KEY, D(Configs::timeApiBackup)},
      {IGNORE_TIME_SERVER_KEY, whole(Configs::ignore_time_server)},
      {DAILY_SPIN_WHEEL_DATA_KEY, D(Configs::dailySpinData)},
      {DAILY_SPIN_LEVEL_UNLOCK_KEY, whole(Configs::levelUnlockDailySpin)},
      {DAILY_SPIN_NUM_OF_AD_TO_SPIN_KEY, whole(Configs::numOfAdToSpin)},
      {TEST_UNIX_TIME_KEY, whole(0)},
      {IS_PUSH_ADJUST_KEY, D(Configs::isPushAdjust)},
      {IS_SHOW_MORE_GAME_KEY, D(Configs::isShowBtnMoreGame)},
      {LINK_STORE_KEY, D(Configs::firebaseLinkStore)},
      {IS_ENABLE_BANNER_ADS_KEY, D(Configs::is_enable_banner_ads.Get())},
      {IS_BANNER_ADS_ID_KEY, D(Configs::bannerAdUnitId)},
      {IS_INTERSTITIAL_ADS_ID_KEY, D(Configs::interstitialAdUnitId)},
      {IS_REWARD_ADS_ID_KEY, D(Configs::rewardAdUnitId)},
  };
}

// Each step starts inside the callback of the one before, because it needs that step finished. The
// two early ends, no service and dependencies not available, leave the built-in settings in place
// and do not raise isRemoteConfigConfigured.
void FirebaseController::InitFireBase() {
  auto rc = sdk::Services::Get().remoteConfig;
  if (!rc) {
    Log::Warning("RemoteConfig: no remote-configuration service; the built-in settings stay");
    return;
  }
  Ref<FirebaseController> self(this);
  // The callbacks are handed to the service itself, so they hold it weakly and do not keep it
  // alive. Each one checks that both the service and the controller still exist before going on.
  std::weak_ptr<sdk::RemoteConfig> weak = rc;
  rc->CheckAndFixDependencies([self, weak](sdk::DependencyStatus status) {
    auto rc = weak.lock();
    if (!self || !rc) return;
    self->dependencyStatus = status;
    if (status != sdk::DependencyStatus::Available) {
      Log::Warning("RemoteConfig: the service's dependencies are not available");
      return;
    }
    // The defaults go in before the fetch, so that a failed fetch still leaves GetData a value for
    // every key listed there.
    rc->SetDefaults(Defaults(), [self, weak](bool) {
      auto rc = weak.lock();
      if (!self || !rc) return;
      self->isFirebaseInitialized = true;
      Log::Info("RemoteConfig configured and ready!");
      // The callback's flag is not used: FetchComplete asks the service for the fetch status and
      // reads the values either way.
      rc->Fetch(0, [self](bool) {
        if (self) self->FetchComplete();
      });
    });
  });
}

void FirebaseController::FetchComplete() {
  auto rc = sdk::Services::Get().remoteConfig;
  if (!rc) return;
  Ref<FirebaseController> self(this);
  // Captured by value with its own Ref, because Activate may call it after this method has
  // returned and the controller is gone.
  auto read = [self] {
    if (!self) return;
    try {
      self->GetData();
    } catch (const std::exception& e) {
      Log::Error(std::string("RemoteConfig: reading the values failed: ") + e.what());
      // Raised on failure too, so that code waiting for the configuration can go on. Settings
      // assigned before the exception keep their new values.
      self->isRemoteConfigConfigured = true;
      LogEvent::Init_Error("RemoteConfig: missing variable");
    }
  };
  // Fetched values can be read only once activated, so a successful fetch reads from the
  // activation's callback. After a failed one the values already active, or the defaults, are read
  // at once.
  if (rc->LastFetchStatus() == sdk::FetchStatus::Success) rc->Activate([read](bool) { read(); });
  else read();
}

// Splits at commas and keeps the order and any duplicates: "3,x,,8" gives 3 and 8, with a warning
// for "x" and none for the blank piece.
std::vector<int> FirebaseController::ParseAvatarLevels(std::string_view text) {
  std::vector<int> out;
  size_t start = 0;
  // With <= an empty text, or the end after a trailing comma, still makes one round with an empty
  // piece, which adds nothing.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view piece = text.substr(start, comma - start);
    // Moved on before the piece is parsed, so the `continue` below cannot repeat it. After the
    // last piece it is one past the size, which ends the loop.
    start = comma + 1;
    auto n = json::ParseInt(piece);
    if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max()) {
      if (piece.find_first_not_of(" \t\r\n") != std::string_view::npos)
        Log::Warning("RemoteConfig: levels_unlock_avatar piece \"" + std::string(piece) + "\" is not a whole number; skipped");
      continue;
    }
    out.push_back(static_cast<int>(*n));
  }
  return out;
}

// Runs straight through without waiting. Numbers are replaced by their built-in values when bad,
// while texts are taken as they come, empty when the key is missing.
void FirebaseController::GetData() {
  auto rc = sdk::Services::Get().remoteConfig;
  if (!rc) return;
  Reader r{*rc};
  shopData = r.Text(SHOP_DATA_KEY);
  rewardVotingData = r.Text(REWARD_VOTING_DATA_KEY);
  r.Whole(DEFAULT_CASH_KEY, Configs::default_cash);
  r.Whole(DEFAULT_GEM_KEY, Configs::default_gem);
  r.Whole(REWARD_FOR_LOSER_KEY, Configs::reward_for_loser);
  r.Decimal(ITEM_SOFT_PRICE_RATIO_KEY, Configs::item_soft_price_ratio);
  r.Decimal(ITEM_HARD_PRICE_RATIO_KEY, Configs::item_hard_price_ratio);
  r.Decimal(CHANGE_FREE_ITEM_PRICE_KEY, Configs::change_free_item_price);
  Configs::show_interstitial_tab_type = r.Boolean(SHOW_INTERSTITIAL_TAB_TYPE_KEY);
  r.Whole(TIME_TO_SHOW_ADS_KEY, Configs::time_show_ads);
  r.Whole(LEVEL_FREE_ITEM_TOP_KEY, Configs::level_free_item_top);
  r.Whole(LEVEL_TO_SHOW_REVIEW_KEY, Configs::level_to_show_review);
  r.Decimal(REWARD_MULTIPLY_FACTOR_KEY, Configs::reward_multiply_factor);
  r.Decimal(VALUE_EXCEEDS_KEY, Configs::value_exceeds);
  r.Whole(TIME_SHOW_OPEN_AD_KEY, Configs::time_show_openAd);
  r.Whole(MAX_TIME_TO_REWARD_REACT_KEY, Configs::maxTimeToReward);
  r.Whole(MAX_CASH_TO_REWARD_REACT_KEY, Configs::maxCashReward);
  r.Whole(ONE_CASH_EQUALS_REACT_KEY, Configs::OneCashToHeart);
  {
    // Configs keeps this setting as a float while its row is Whole, so it is read through an int.
    // The starting value is only a placeholder, since Whole overwrites it. The cap of 1,000,000 is
    // exact in a float.
    int cash = static_cast<int>(Configs::cashAmountToReward);
    r.Whole(CASH_AMOUNT_TO_REWARD_KEY, cash);
    Configs::cashAmountToReward = static_cast<float>(cash);
  }
  r.Whole(MAX_LONG_TIME_TO_REWARD_KEY, Configs::maxLongTimeToReWard);
  r.Whole(MAX_CASH_REWARD_FOR_LONG_TIME_KEY, Configs::maxCashRewardForLongTime);
  Configs::ironsource_app_key = r.Text(IRONSOURCE_APP_KEY);

  // Raised halfway through: the settings above are in place by now, and those below follow in the
  // same call.
  isRemoteConfigConfigured = true;
  Log::Info("RemoteConfigConfiguredComplete");

  Configs::loading_splash_detect = r.Text(LOADING_SPLASH_DETECT_KEY);
  // The key is read twice: once to keep its raw text, which Defaults passes on, and once to get
  // the level numbers.
  Configs::DefaultLevelsUnlockAvatar = r.Text(LEVELS_UNLOCK_AVATAR_KEY);
  Configs::LevelsUnlockAvatars = ParseAvatarLevels(r.Text(LEVELS_UNLOCK_AVATAR_KEY));
  Configs::dailyMissionData = r.Text(DAILY_MISSION_DATA_KEY);
  Configs::timeApiMain = r.Text(TIME_API_MAIN_KEY);
  Configs::timeApiBackup = r.Text(TIME_API_BACKUP_KEY);
  r.Whole(IGNORE_TIME_SERVER_KEY, Configs::ignore_time_server);
  Configs::dailySpinData = r.Text(DAILY_SPIN_WHEEL_DATA_KEY);
  r.Whole(DAILY_SPIN_LEVEL_UNLOCK_KEY, Configs::levelUnlockDailySpin);
  r.Whole(DAILY_SPIN_NUM_OF_AD_TO_SPIN_KEY, Configs::numOfAdToSpin);
  // Kept in the controller itself and not in Configs; the default of 0 comes from both the table
  // and Defaults.
  r.Whole(TEST_UNIX_TIME_KEY, test_unix_time);
  Configs::isPushAdjust = r.Boolean(IS_PUSH_ADJUST_KEY);
  Configs::isShowBtnMoreGame = r.Boolean(IS_SHOW_MORE_GAME_KEY);
  Configs::firebaseLinkStore = r.Text(LINK_STORE_KEY);
  Configs::is_enable_banner_ads = r.Boolean(IS_ENABLE_BANNER_ADS_KEY);
  Configs::bannerAdUnitId = r.Text(IS_BANNER_ADS_ID_KEY);
  Configs::interstitialAdUnitId = r.Text(IS_INTERSTITIAL_ADS_ID_KEY);
  Configs::rewardAdUnitId = r.Text(IS_REWARD_ADS_ID_KEY);

  // Stays last, so that the day check and the list it rebuilds start with the mission data and
  // time settings assigned above. It is started without being awaited, and skipped when no
  // DailyMissionApi exists yet.
  if (DailyMissionApi::instance) Forget(DailyMissionApi::instance->CheckAvaitableMission(), "CheckAvaitableMission");
}
