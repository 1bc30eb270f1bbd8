// Reading the remote keys into their settings.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "BootTestKit.h"
#include "startup/DailyMissionApi.h"
#include "sdk/remote_config/DesktopRemoteConfig.h"
#include "startup/FirebaseController.h"

using namespace boottest;

namespace {
// Feeds remote values to a FirebaseController and checks which settings they reach. Most cases
// fill the fake service's two maps, active for fetched values and defaults for registered ones,
// and call GetData directly; the InitFireBase cases run the whole chain from the dependency check
// onwards. The last case swaps in the desktop service and reads real files, a pipe and a local
// HTTP server. Settings are static members of Configs, so cases that run several rows with a fresh
// controller reset them in between.
FirebaseController* MakeController() { return engine::GameObject::Create("fc")->AddComponent<FirebaseController>(); }
}  // namespace

TEST_F(BootTest, GetData_EveryKeyReachesItsSetting) {
  struct Case {
    const char* key;
    const char* value;
    // Takes the controller because a few values, such as shopData and test_unix_time, are kept on
    // it, while the rest go to Configs.
    std::function<bool(const FirebaseController&)> check;
  };
  // Whole-number keys drop the fraction: "2.9" gives 2 and "7.9" gives 7, and
  // cash_amount_to_reward does the same though it is held as a float. The decimals used, such as
  // 1.5 and 0.25, are exact in binary, so they can be compared with ==.
  const Case cases[] = {
      {"shop_data_json", R"({"soft_data":[]})", [](auto& f) { return f.shopData == R"({"soft_data":[]})"; }},
      {"reward_voting_data_json", "[1]", [](auto& f) { return f.rewardVotingData == "[1]"; }},
      {"default_cash", "2.9", [](auto&) { return Configs::default_cash == 2; }},
      {"default_gem", "7.9", [](auto&) { return Configs::default_gem == 7; }},
      {"reward_for_loser", "9", [](auto&) { return Configs::reward_for_loser == 9; }},
      {"item_soft_price_ratio", "1.5", [](auto&) { return Configs::item_soft_price_ratio == 1.5f; }},
      {"item_hard_price_ratio", "0.5", [](auto&) { return Configs::item_hard_price_ratio == 0.5f; }},
      {"change_free_item_price", "12", [](auto&) { return Configs::change_free_item_price == 12.f; }},
      {"show_interstitial_tab_type", "true", [](auto&) { return Configs::show_interstitial_tab_type; }},
      {"time_to_show_ads", "30", [](auto&) { return Configs::time_show_ads == 30; }},
      {"level_free_item_top", "5", [](auto&) { return Configs::level_free_item_top == 5; }},
      {"level_to_show_review", "4", [](auto&) { return Configs::level_to_show_review == 4; }},
      {"reward_multiply_factor_key", "2.5", [](auto&) { return Configs::reward_multiply_factor == 2.5f; }},
      {"value_exceeds_key", "0.25", [](auto&) { return Configs::value_exceeds == 0.25f; }},
      {"time_show_openAd", "20", [](auto&) { return Configs::time_show_openAd == 20; }},
      {"max_time_to_reward_react", "100", [](auto&) { return Configs::maxTimeToReward == 100; }},
      {"max_cash_to_reward_react", "200", [](auto&) { return Configs::maxCashReward == 200; }},
      {"one_cash_equals_react", "40", [](auto&) { return Configs::OneCashToHeart == 40; }},
      {"cash_amount_to_reward", "2.9", [](auto&) { return Configs::cashAmountToReward == 2.f; }},
      {"max_long_time_to_reward", "500", [](auto&) { return Configs::maxLongTimeToReWard == 500; }},
      {"max_cash_reward_for_long_time", "700", [](auto&) { return Configs::maxCashRewardForLongTime == 700; }},
      {"ironsource_app_key", "key9", [](auto&) { return Configs::ironsource_app_key == "key9"; }},
      {"loading_splash_detect", R"({"version":1})", [](auto&) { return Configs::loading_splash_detect == R"({"version":1})"; }},
      {"levels_unlock_avatar", "0, 5", [](auto&) {
         // One key fills two settings: the text as received and the list parsed from it.
         return Configs::DefaultLevelsUnlockAvatar == "0, 5" && Configs::LevelsUnlockAvatars == std::vector<int>{0, 5};
       }},
      {"daily_mission_data", "{}", [](auto&) { return Configs::dailyMissionData == "{}"; }},
      {"time_api_main", "http://a/api/ip", [](auto&) { return Configs::timeApiMain == "http://a/api/ip"; }},
      {"time_api_backup", "http://b/api/ip", [](auto&) { return Configs::timeApiBackup == "http://b/api/ip"; }},
      {"ignore_time_server", "1", [](auto&) { return Configs::ignore_time_server == 1; }},
      {"daily_spin_wheel_data", "[]", [](auto&) { return Configs::dailySpinData == "[]"; }},
      {"daily_spin_level_unlock", "3", [](auto&) { return Configs::levelUnlockDailySpin == 3; }},
      {"daily_spin_num_of_ad_to_spin", "4", [](auto&) { return Configs::numOfAdToSpin == 4; }},
      {"test_unix_time", "77", [](auto& f) { return f.test_unix_time == 77; }},
      {"is_push_adjust", "true", [](auto&) { return Configs::isPushAdjust; }},
      {"is_show_more_game", "true", [](auto&) { return Configs::isShowBtnMoreGame; }},
      {"link_store", "http://store", [](auto&) { return Configs::firebaseLinkStore == "http://store"; }},
      {"is_enable_banner_ads", "true", [](auto&) { return bool(Configs::is_enable_banner_ads); }},
      {"is_banner_ads_id", "b1", [](auto&) { return Configs::bannerAdUnitId == "b1"; }},
      {"is_interstitial_ads_id", "i1", [](auto&) { return Configs::interstitialAdUnitId == "i1"; }},
      {"is_reward_ads_id", "r1", [](auto&) { return Configs::rewardAdUnitId == "r1"; }},
  };
  auto* fc = MakeController();
  // Emptied so that the size check below counts nothing but what Defaults() returns.
  remote->defaults.clear();
  for (auto& [k, v] : FirebaseController::Defaults()) remote->defaults[k] = sdk::DefaultText(v);
  // Ties the table to the code: a key added to Defaults() fails here until it has a row above.
  EXPECT_EQ(remote->defaults.size(), std::size(cases));  // every key has a default
  // Fetched values take precedence over the defaults registered for the same keys.
  for (const Case& c : cases) remote->active[c.key] = c.value;
  fc->GetData();
  EXPECT_TRUE(fc->isRemoteConfigConfigured);
  for (const Case& c : cases) EXPECT_TRUE(c.check(*fc)) << c.key << " = " << c.value;
}

TEST_F(BootTest, GetData_DefaultsKeepTheBuiltInValues) {
  // Must be set before Defaults() is called, which takes this setting's current value as the
  // default.
  Configs::is_enable_banner_ads = true;
  auto* fc = MakeController();
  for (auto& [k, v] : FirebaseController::Defaults()) remote->defaults[k] = sdk::DefaultText(v);
  // Nothing has been fetched, so GetData reads the registered defaults back, and the settings must
  // come out unchanged.
  fc->GetData();
  EXPECT_EQ(Configs::default_cash, 1000);
  EXPECT_EQ(Configs::value_exceeds, 0.00001f);
  EXPECT_EQ(Configs::timeApiMain, "http://127.0.0.1:9/api/ip");
  EXPECT_TRUE(Configs::is_enable_banner_ads);  // the saved value was registered
  EXPECT_EQ(Configs::LevelsUnlockAvatars, Configs::DefaultLevels());
  EXPECT_EQ(fc->shopData, "null");
}

TEST_F(BootTest, GetData_AMissingKeyReadsItsKindsEmptyValue) {
  auto* fc = MakeController();
  remote->defaults.clear();  // neither fetched nor default: the fallback of its kind
  // Starts as true, so the false read later was written by GetData and was not simply left there.
  Configs::show_interstitial_tab_type = true;
  fc->GetData();
  // A key found nowhere gives 0 and not the built-in 1000. That differs from a value that is
  // present but unreadable, which leaves the setting as it was.
  EXPECT_EQ(Configs::default_cash, 0);
  EXPECT_EQ(Configs::ironsource_app_key, "");
  EXPECT_FALSE(Configs::show_interstitial_tab_type);
  EXPECT_TRUE(Configs::LevelsUnlockAvatars.empty());
  EXPECT_TRUE(fc->isRemoteConfigConfigured);
}

TEST_F(BootTest, GetData_ANumberThatIsNotOneKeepsTheSetting) {
  auto* fc = MakeController();
  for (auto& [k, v] : FirebaseController::Defaults()) remote->defaults[k] = sdk::DefaultText(v);
  // Three ways to fail: "lots" is no number, "1,5" has a decimal comma and must not be read as 1,
  // and "1e12" is a number but too large for an int.
  remote->active = {{"default_cash", "lots"}, {"item_soft_price_ratio", "1,5"}, {"default_gem", "1e12"}};
  fc->GetData();
  EXPECT_EQ(Configs::default_cash, 1000);
  EXPECT_EQ(Configs::item_soft_price_ratio, 1.f);
  EXPECT_EQ(Configs::default_gem, 30);
  EXPECT_TRUE(Logged("default_cash is not a number"));
}

TEST_F(BootTest, GetData_AValueOutOfItsRangeKeepsTheBuiltInValueWithOneLine) {
  struct Case {
    const char* key;
    const char* value;
    std::function<bool()> kept;
  };
  // The limits differ by key: a price ratio refuses 0 as well as negatives, ignore_time_server
  // refuses 7, and 1e300 is too large even for a setting held as a float. A refused value is
  // dropped and not moved to the nearest limit, so a default_cash of -1e9 leaves 1000 and not 0.
  const Case cases[] = {
      {"default_cash", "-1e9", [] { return Configs::default_cash == 1000; }},
      {"default_gem", "-1000000000", [] { return Configs::default_gem == 30; }},
      {"default_cash", "1e300", [] { return Configs::default_cash == 1000; }},
      {"item_soft_price_ratio", "0", [] { return Configs::item_soft_price_ratio == 1.f; }},
      {"item_soft_price_ratio", "-1", [] { return Configs::item_soft_price_ratio == 1.f; }},
      {"item_soft_price_ratio", "1e300", [] { return Configs::item_soft_price_ratio == 1.f; }},
      {"item_hard_price_ratio", "-0.5", [] { return Configs::item_hard_price_ratio == 1.f; }},
      {"change_free_item_price", "-10", [] { return Configs::change_free_item_price == 0.f; }},
      {"daily_spin_num_of_ad_to_spin", "-1", [] { return Configs::numOfAdToSpin == 2; }},
      {"one_cash_equals_react", "0", [] { return Configs::OneCashToHeart == 30; }},
      {"cash_amount_to_reward", "-3", [] { return Configs::cashAmountToReward == 1.f; }},
      {"max_time_to_reward_react", "0", [] { return Configs::maxTimeToReward == 86390; }},
      {"ignore_time_server", "7", [] { return Configs::ignore_time_server == 0; }},
      {"reward_for_loser", "-4", [] { return Configs::reward_for_loser == 4; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    // Without the reset, a value accepted by mistake in one row could spoil the checks of the
    // next.
    Configs::ResetToDefaults();
    // The count further down must cover this row's messages alone.
    lines.clear();
    auto* fc = MakeController();
    for (auto& [k, v] : FirebaseController::Defaults()) remote->defaults[k] = sdk::DefaultText(v);
    // Replaces the whole map, so each row has a single fetched key and the others come from their
    // defaults.
    remote->active = {{c.key, c.value}};
    fc->GetData();
    EXPECT_TRUE(c.kept());
    int said = 0;
    // Each match adds 1. The message must quote the value as it was received, such as "1e300", and
    // not a converted number.
    for (const auto& l : lines) said += l.find(std::string("RemoteConfig: ") + c.key + " = " + c.value + " is out of range") != std::string::npos;
    EXPECT_EQ(said, 1);
    engine::Destroy(fc->gameObject());
    // Lets the destruction finish before the next row creates another controller.
    L().RunFrame();
  }
}

TEST_F(BootTest, KeyRanges_CoverEveryKeyAndHoldTheirBuiltInValues) {
  auto defaults = FirebaseController::Defaults();
  // Equal sizes, together with the lookup of each row's key below, show that neither table has a
  // key the other lacks, as long as no row is repeated.
  EXPECT_EQ(FirebaseController::KeyRanges().size(), defaults.size());
  for (const auto& row : FirebaseController::KeyRanges()) {
    SCOPED_TRACE(row.key);
    // An ASSERT and not an EXPECT, because defaults.at() further down would throw on a missing
    // key.
    ASSERT_TRUE(defaults.count(row.key));
    bool number = row.kind == FirebaseController::Kind::Whole || row.kind == FirebaseController::Kind::Decimal;
    // Text and switches have no numeric range to check.
    if (!number) continue;
    // A built-in value outside its own range would be refused when it came back from the service
    // as the default.
    EXPECT_LE(row.lowest, row.builtIn);
    EXPECT_LE(row.builtIn, row.highest);
    // The default registered with the service is the row's built-in value.
    EXPECT_EQ(std::stod(sdk::DefaultText(defaults.at(row.key))), row.builtIn);
  }
}

// The text is split at commas, blanks around a part are ignored, and a part that is not a whole
// int is dropped without losing the rest: " 3 ,x, ,,7 , 8.5, 9" gives 3, 7, 9. Duplicates and
// negative numbers stay, so the result is neither sorted nor made unique.
TEST_F(BootTest, ParseAvatarLevels_KeepsTheWholeNumbersInOrder) {
  struct Case {
    const char* text;
    std::vector<int> levels;
  };
  const Case cases[] = {
      {"0, 0, 10", {0, 0, 10}},
      {" 3 ,x, ,,7 , 8.5, 9", {3, 7, 9}},
      {"", {}},
      {"   ", {}},
      {"99999999999, 4", {4}},
      {"-2,5", {-2, 5}},
  };
  for (const Case& c : cases) EXPECT_EQ(FirebaseController::ParseAvatarLevels(c.text), c.levels) << '"' << c.text << '"';
}

TEST_F(BootTest, InitFireBase_EndsWithTheMissionDayCheck) {
  // The controller, the time check and the mission store sit on one object, and the frame run
  // below lets them start before InitFireBase needs them.
  auto* holder = engine::GameObject::Create("holder");
  auto* fc = holder->AddComponent<FirebaseController>();
  holder->AddComponent<APILoadingController>();
  holder->AddComponent<DailyMissionApi>();
  L().RunFrame();
  fc->InitFireBase();
  // Plays the service's replies, after which the fetched 500 must have replaced the built-in 1000.
  AnswerRemote({{"default_cash", "500"}});
  EXPECT_TRUE(fc->isFirebaseInitialized);
  EXPECT_TRUE(fc->isRemoteConfigConfigured);
  EXPECT_EQ(Configs::default_cash, 500);
  // The fetch is the third call made to the service; adding a step before it would shift this
  // index.
  EXPECT_EQ(remote->calls[2], "Fetch 0");  // always asks the service
  // No time service answers here: the check runs and reports no time.
  ASSERT_TRUE(RunUntil([&] { return DailyMissionApi::instance->activeMission.dayStatus == -1; }, 600));
}

TEST_F(BootTest, InitFireBase_UnavailableDependenciesLeaveEverythingBuiltIn) {
  auto* fc = MakeController();
  fc->InitFireBase();
  ASSERT_TRUE(remote->CompleteDependencies(sdk::DependencyStatus::UnavailableMissing));
  L().RunFrames(3);
  // The dependency check is the only call: once it fails, no defaults are registered and nothing
  // is fetched.
  EXPECT_EQ(remote->calls.size(), 1u);
  EXPECT_FALSE(fc->isFirebaseInitialized);
  EXPECT_FALSE(fc->isRemoteConfigConfigured);
  // The hook is there even after the failure and answers false, so callers can ask without knowing
  // how the start went.
  ASSERT_TRUE(CoreHooks::analyticsStarted);
  EXPECT_FALSE(CoreHooks::analyticsStarted());
}

// The desktop service over real sources: a source over 1 MB, or one that never ends, is refused
// with one line, and the settings keep their built-in values.
TEST_F(BootTest, RemoteSource_OverOneMegabyteOrEndless_IsRefusedAndBuiltInValuesStay) {
  // The limit itself is allowed: a source of exactly kMax bytes is read, and one of kMax + 1 is
  // refused.
  constexpr size_t kMax = sdk::DesktopRemoteConfig::kMaxSourceBytes;
  // A valid object of exactly `size` bytes that sets the starting cash.
  auto object = [](size_t size) {
    // The padding fills whatever head and tail leave, so the object stays valid JSON at any size
    // and its length alone decides the outcome. The size must be at least that of head and tail
    // together, or the unsigned subtraction would wrap.
    std::string head = R"({"default_cash": 500, "pad": ")", tail = "\"}";
    return head + std::string(size - head.size() - tail.size(), 'x') + tail;
  };
  httplib::Server server;
  server.Get("/big", [&](const httplib::Request&, httplib::Response& res) { res.set_content(object(2 * kMax), "application/json"); });
  server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
    // A chunked answer announces no length, so the reader has to count bytes as they arrive. The
    // provider never reports an end; it goes on until a write fails.
    res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
      std::string chunk(64 * 1024, ' ');
      return sink.write(chunk.data(), chunk.size());
    });
  });
  server.Get("/fits", [&](const httplib::Request&, httplib::Response& res) { res.set_content(object(kMax), "application/json"); });
  // The system picks a free port, and binding before the thread starts means the number is known
  // when the URL is built.
  int port = server.bind_to_any_port("127.0.0.1");
  // Listening blocks until stop() is called, so it needs a thread of its own.
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::string url = "http://127.0.0.1:" + std::to_string(port);

  Write(root / "fits.json", object(kMax));
  Write(root / "over.json", object(kMax + 1));
  std::string fifo = (root / "silent.fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opened for reading and writing because a write-only, non-blocking open fails while the pipe
  // has no reader. With this end open, a reader gets neither data nor an end of file.
  int writer = open(fifo.c_str(), O_RDWR | O_NONBLOCK);  // holds the pipe open without writing
  ASSERT_GE(writer, 0);

  struct Case {
    std::string source;
    bool accepted;
    const char* line;  // the one line that says why
    // The silent pipe uses 300 ms so that its row ends quickly; the other rows should finish long
    // before 5 s.
    int timeoutMs = 5000;
  };
  const Case cases[] = {
      {(root / "fits.json").string(), true, nullptr},
      {url + "/fits", true, nullptr},
      {(root / "over.json").string(), false, "larger than 1 MB"},
      {"/dev/urandom", false, "larger than 1 MB"},
      {fifo, false, "did not end within 300 ms", 300},
      {url + "/big", false, "larger than 1 MB"},
      {url + "/endless", false, "larger than 1 MB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    NewRun();
    Configs::ResetToDefaults();
    lines.clear();
    // The row's index, from pointer arithmetic, gives each row its own data folder, so nothing
    // stored by an accepted row can provide the 500 in a refused one.
    fs::path data = root / ("data" + std::to_string(&c - cases));
    // The test keeps its own shared pointer, as it reads the fetch status after handing the
    // service over.
    auto rc = std::make_shared<sdk::DesktopRemoteConfig>(sdk::DesktopContext{data.string(), true}, c.source, c.timeoutMs);
    sdk::Services::Get().remoteConfig = rc;
    auto* fc = MakeController();
    fc->InitFireBase();
    // Becomes true after a refused source as well, since the settings are then read from the
    // defaults.
    ASSERT_TRUE(RunUntil([&] { return fc->isRemoteConfigConfigured; }));
    EXPECT_EQ(rc->LastFetchStatus(), c.accepted ? sdk::FetchStatus::Success : sdk::FetchStatus::Failure);
    EXPECT_EQ(Configs::default_cash, c.accepted ? 500 : 1000);
    int refusals = 0;
    // Refusals of local sources and of HTTP ones are worded differently, so either phrase counts;
    // a line holding both still adds just 1.
    for (const auto& l : lines) refusals += l.find("refused") != std::string::npos || l.find("HTTP GET") != std::string::npos;
    if (c.accepted) {
      EXPECT_EQ(refusals, 0);
    } else {
      EXPECT_EQ(refusals, 1);
      EXPECT_TRUE(Logged(c.line));
    }
    engine::Destroy(fc->gameObject());
  }
  // Closed after the last row, since closing it earlier would give the pipe's reader an end of
  // file in place of silence.
  close(writer);
  // Must come before join, which would otherwise wait forever on the listening thread.
  server.stop();
  serving.join();
}
