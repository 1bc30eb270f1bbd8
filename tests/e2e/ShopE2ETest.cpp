// The shop and the daily bonus through the real binary: the player's path from the map's
// bonus to a free video and a gem pack, a purchase killed at every durable write (and its
// redelivery killed the same way), a pending purchase left by an older run, and the screens.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "e2e/Run.h"
#include "engine/util/KillPoints.h"

namespace {
namespace fs = std::filesystem;

// Scripts append a child path such as /gemBox/pack_1/btnBuy to this prefix, so moving the shop's
// panel in the scene means changing it only here.
const char* const kShop = "LoadingController/Shop/contentPanel";

// An absent key reads as 30, the balance a new player starts with, so a run that never saved gems
// still compares correctly.
int Gems(const std::string& dataDir) { return std::stoi(e2e::ReadPref(dataDir, "save_gem_key").value_or("30")); }

// Purchases the desktop store still holds for a later start; an absent file holds none.
size_t Pending(const std::string& dataDir) {
  std::string text = e2e::ReadFile(dataDir + "/purchases_pending.json");
  // An empty file counts as nothing pending, the same as an absent one.
  if (text.empty()) return 0;
  // With exceptions off, bad JSON gives a discarded value that is no object. It then counts as 99,
  // which matches neither the 0 nor the 1 the tests expect, so a torn file fails them instead of
  // passing as empty.
  auto j = nlohmann::json::parse(text, nullptr, false);
  return j.is_object() && j.contains("pending") && j["pending"].is_array() ? j["pending"].size() : 99;
}

std::vector<nlohmann::json> Events(const std::string& dataDir) {
  std::vector<nlohmann::json> out;
  std::string text = e2e::ReadFile(dataDir + "/events.jsonl");
  size_t at = 0;
  // Only lines ended by a newline are taken, so an unfinished last line is dropped. A complete but
  // malformed line becomes a discarded value, and calling value() on it throws, which fails the
  // test reading it.
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    out.push_back(nlohmann::json::parse(text.substr(at, nl - at), nullptr, false));
  return out;
}

// No network: the boot's time and country requests fail at once.
std::vector<std::string> Offline(const std::string& dir, std::vector<std::string> more) {
  std::vector<std::string> args = {"--headless",   "--data-dir",   dir + "/data", "--time-url", "http://127.0.0.1:9/api/ip",
                                   "--time-backup-url", "http://127.0.0.1:9/api/ip", "--geo-url", "http://127.0.0.1:9/json"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// The script lies beside the data directory, not in it. Calls with the same dir share dir/data, so
// a second call acts as the same player starting the game again; the name keeps their scripts
// apart.
e2e::RunResult RunScript(const std::string& dir, const std::string& name, const std::string& script,
                         std::vector<std::string> more = {}) {
  e2e::WriteFile(dir + "/" + name, script);
  more.push_back("--script");
  more.push_back(dir + "/" + name);
  return e2e::RunBouquet(Offline(dir, more));
}

// Runs with BOUQUET_KILL_AFTER set for this run only.
e2e::RunResult RunKilled(const std::string& dir, const std::string& name, const std::string& script,
                         const std::string& killAfter, std::vector<std::string> more = {}) {
  ::setenv("BOUQUET_KILL_AFTER", killAfter.c_str(), 1);
  auto r = RunScript(dir, name, script, more);
  ::unsetenv("BOUQUET_KILL_AFTER");
  return r;
}
// Looks for the kill's own message, not the exit code. A run that crashed for another reason
// counts as not killed, and the callers' check for exit code 0 then catches it.
bool WasKilled(const e2e::RunResult& r) { return r.output.find("BOUQUET_KILL_AFTER: killed") != std::string::npos; }

// Takes a new player from 30 to 35 gems and, as the first test checks, to 1300 cash. Each script
// piece ends in a newline so that pieces can be joined freely.
const std::string kClaimBonus = "expect-scene Map 30\nwait 2.5\npress btnClaim\nwait 2\n";
// Adds 20 gems when the store answers with a purchase. The first operand is a std::string because
// two plain character pointers cannot be added.
const std::string kBuyGemPack = std::string("tap 607 66\nwait 1\nclick ") + kShop + "/gemBox/pack_1/btnBuy\nwait 1\n";
// Presses nothing, so any change in the balance after it comes from the start itself, such as a
// leftover purchase being paid.
const std::string kJustStart = "expect-scene Map 30\nwait 2\n";

TEST(ShopE2E, BonusFreeVideoAndGemPackThroughTheHeader) {
  std::string dir = e2e::FreshDir("shop_path");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}});
  e2e::WriteFile(dir + "/remote.json", R"({"is_push_adjust": true})");
  std::string script = kClaimBonus + "expect-cash 1300\n" +
                       "tap 351 66\nwait 1\n" +
                       "click " + kShop + "/adsBox/free_1/btnWatch\nwait 3\nexpect-cash 1450\n" +
                       "expect-pref ADS_KEY_1 present\n" +
                       // The popup's close runs 0.6 s; a tap before its end does not reach the header.
                       "click " + kShop + "/puShop/btnClose\nwait 0.6\n" +
                       "tap 62 66\n" + kBuyGemPack + "expect-pref save_gem_key 55\n" +
                       "expect-log \"Buy: com.bouquet.gem_pack_1\"\nexpect-log \"Buy Success\"\n";
  // The video lasts 1 second so that it ends well within the script's wait of 3 after btnWatch.
  auto r = RunScript(dir, "script.txt", script,
                     {"--store-answer", "buy", "--ads-video-seconds", "1", "--remote-config", dir + "/remote.json"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(e2e::ReadPref(data, "ADS_KEY_1").has_value(), true);
  // Read after the process has ended, so this proves the value reached the disk: 30 at the start,
  // 5 from the bonus and 20 from the pack.
  EXPECT_EQ(e2e::ReadPref(data, "save_gem_key"), "55");
  EXPECT_EQ(e2e::ReadPref(data, "save_money_key"), "1450");
  std::string log = e2e::ReadFile(data + "/bouquet.log");
  EXPECT_NE(log.find("Buy: com.bouquet.gem_pack_1"), std::string::npos);
  EXPECT_NE(log.find("Buy Success"), std::string::npos);
  EXPECT_EQ(Pending(data), 0u);
  bool shopEvent = false, inApp = false;
  for (auto& e : Events(data)) {
    if (e.value("name", "") == "shop_buy_gem_pack") shopEvent = true;
    // The params check comes first because not every event need carry them. If callback_params
    // were missing, the lookup would give null and value() on it would throw, failing the test.
    // With several matching events the last one decides inApp.
    if (e.value("service", "") == "attribution" && e.contains("params") && e["params"].value("token", "") == "c5j1hz") {
      auto p = e["params"]["callback_params"];
      inApp = p.value("price", "") == "0.99" && p.value("currency", "") == "USD" &&
              p.value("product_id", "") == "com.bouquet.gem_pack_1";
    }
  }
  EXPECT_TRUE(shopEvent);
  EXPECT_TRUE(inApp);

  // A rerun keeps what was paid, and offers no second bonus today.
  auto again = RunScript(dir, "again.txt", kJustStart + "expect-cash 1450\n");
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(e2e::ReadPref(data, "save_gem_key"), "55");
}

// Each round uses a fresh player and kills the purchase one durable write later than the round
// before, then starts the game twice without a kill. The first run that survives to its end shows
// that n has passed the last write, and ends the loop.
TEST(ShopE2E, PurchaseKilledAtEveryDurableWriteIsPaidOnceOrNotAtAll) {
  // Without kill points the run for n = 0 would finish its purchase and hold 55 gems where 35 are
  // expected.
  if (!engine::killpoints::kAvailable) GTEST_SKIP() << "this build has no BOUQUET_KILL_AFTER";
  bool lastRunKilled = true;
  for (int n = 0; n < 12 && lastRunKilled; ++n) {
    SCOPED_TRACE("purchase:" + std::to_string(n));
    std::string dir = e2e::FreshDir("shop_kill_purchase_" + std::to_string(n));
    std::string data = dir + "/data";
    e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}});
    auto killed = RunKilled(dir, "buy.txt", kClaimBonus + kBuyGemPack, "purchase:" + std::to_string(n),
                            {"--store-answer", "buy"});
    lastRunKilled = WasKilled(killed);
    // A killed run has no meaningful exit code, so only the surviving run is held to 0.
    if (!lastRunKilled) ASSERT_EQ(killed.exitCode, 0) << killed.output;
    const int before = 35;  // 30 and the bonus's 5, paid before the purchase
    auto next = RunScript(dir, "next.txt", kJustStart);
    ASSERT_EQ(next.exitCode, 0) << next.output;
    // At n = 0 nothing of the purchase was on disk, so no later start can know of it and the
    // balance stays 35. From n = 1 on the store had it saved, and this start must bring the
    // balance to 55.
    EXPECT_EQ(Gems(data), n == 0 ? before : before + 20) << killed.output;
    EXPECT_EQ(Pending(data), 0u);
    // A second start after the payment shows that it is not repeated; a double grant would read
    // 75.
    auto further = RunScript(dir, "further.txt", kJustStart);
    ASSERT_EQ(further.exitCode, 0) << further.output;
    EXPECT_EQ(Gems(data), n == 0 ? before : before + 20);
    EXPECT_EQ(Pending(data), 0u);
  }
  // Fails if the run for n = 11 was still killed, since later writes would then have gone
  // untested. More writes in the purchase need a higher bound in the loop.
  EXPECT_FALSE(lastRunKilled) << "the walk reached the end of the purchase's writes";
}

TEST(ShopE2E, RedeliveryKilledAtEveryDurableWriteIsPaidOnce) {
  if (!engine::killpoints::kAvailable) GTEST_SKIP() << "this build has no BOUQUET_KILL_AFTER";
  bool lastRunKilled = true;
  for (int n = 0; n < 16 && lastRunKilled; ++n) {
    SCOPED_TRACE("restore:" + std::to_string(n));
    std::string dir = e2e::FreshDir("shop_kill_restore_" + std::to_string(n));
    std::string data = dir + "/data";
    e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}});
    // Killed once the store has the purchase on disk and before the game heard of it.
    auto first = RunKilled(dir, "buy.txt", kClaimBonus + kBuyGemPack, "purchase:1", {"--store-answer", "buy"});
    // Both checks guard the setup: unless exactly one purchase is left pending, the restore below
    // has nothing to deliver and its kill points are never reached.
    ASSERT_TRUE(WasKilled(first)) << first.output;
    ASSERT_EQ(Pending(data), 1u);
    // This start finds the pending purchase and is killed while paying it, so the next start may
    // meet a grant that is done, half done or not begun.
    auto restore = RunKilled(dir, "restore.txt", kJustStart, "restore:" + std::to_string(n));
    lastRunKilled = WasKilled(restore);
    if (!lastRunKilled) ASSERT_EQ(restore.exitCode, 0) << restore.output;
    auto next = RunScript(dir, "next.txt", kJustStart);
    ASSERT_EQ(next.exitCode, 0) << next.output;
    // The same for each n, unlike the purchase walk, because the purchase was on disk before the
    // restore began: 30 + 5 + 20.
    EXPECT_EQ(Gems(data), 55);
    EXPECT_EQ(Pending(data), 0u);
    auto further = RunScript(dir, "further.txt", kJustStart);
    ASSERT_EQ(further.exitCode, 0) << further.output;
    EXPECT_EQ(Gems(data), 55);
  }
  EXPECT_FALSE(lastRunKilled);
}

TEST(ShopE2E, AStartRemovesTheTemporaryFilesOfAWriteKilledBeforeItsRename) {
  std::string dir = e2e::FreshDir("shop_stale_tmp");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}});
  e2e::WriteFile(data + "/purchases_pending.json.tmp", "");
  e2e::WriteFile(data + "/store_key.tmp", "");
  auto r = RunScript(dir, "start.txt", kJustStart);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  for (const char* name : {"purchases_pending.json.tmp", "store_key.tmp"}) {
    EXPECT_FALSE(fs::exists(data + "/" + name)) << name;
    // The message with the full path shows that the start removed the file and reported it.
    EXPECT_NE(r.output.find(std::string("removed ") + data + "/" + name), std::string::npos) << name;
  }
  // The cleanup must leave the real save alone.
  EXPECT_TRUE(fs::exists(data + "/prefs.sqlite"));
}

TEST(ShopE2E, APendingPurchaseOfAnEarlierRunPaysOnce) {
  std::string dir = e2e::FreshDir("shop_seeded_pending");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}});
  // The same shape that Pending() counts; the transaction id becomes part of the grant's key
  // checked below.
  e2e::WriteFile(data + "/purchases_pending.json",
                 R"({"pending": [{"id": "com.bouquet.gem_pack_1", "transaction": "seeded-1", "price": "$0.99"}]})");
  auto r = RunScript(dir, "start.txt", kJustStart);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  // 30 + 20, without the bonus's 5, because this script never claims it.
  EXPECT_EQ(Gems(data), 50);
  // The mark is kept per transaction and stays in the save after the pending entry is gone.
  EXPECT_EQ(e2e::ReadPref(data, "IAP_GRANTED_seeded-1"), "1");
  EXPECT_EQ(Pending(data), 0u);
  auto again = RunScript(dir, "again.txt", kJustStart);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_EQ(Gems(data), 50);
}

// The store reports a purchase but its receipt fails the check. The gems stay at 35, and the entry
// must still leave the pending file, or each later start would meet it again.
TEST(ShopE2E, ABadReceiptPaysNothingAndIsDoneWith) {
  std::string dir = e2e::FreshDir("shop_bad_receipt");
  std::string data = dir + "/data";
  e2e::SeedPrefs(data, {{"FINISH_TUTORIAL", 1}});
  e2e::WriteFile(data + "/store.json", R"({"receipt": "bad"})");
  auto r = RunScript(dir, "buy.txt", kClaimBonus + kBuyGemPack, {"--store-answer", "buy"});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(Gems(data), 35);
  EXPECT_EQ(Pending(data), 0u);
  std::string log = e2e::ReadFile(data + "/bouquet.log");
  EXPECT_NE(log.find("Shop: receipt rejected for com.bouquet.gem_pack_1"), std::string::npos);
  // The success line must be absent, since the rejection line alone would not rule out a grant
  // after it.
  EXPECT_EQ(log.find("Buy Success"), std::string::npos);
}

// The screens a person looks at: the bonus panel, the shop on cash and on gems, a free box
// counting down, the tooltip without videos, the success popup, and the shop in French.
TEST(ShopE2E, Screenshots) {
  std::string dir = e2e::FreshDir("shop_screens");
  // The pictures go to the build tree under fixed names, apart from the test's own data
  // directories.
  std::string shots = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  fs::create_directories(shots);
  {
    e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1}});
    // The waits of 0.6 let the popup's movement end before a picture or the next tap. The
    // countdown picture needs the free video watched earlier in this same run.
    std::string script = "expect-scene Map 30\nwait 2.5\nscreenshot " + shots + "/e2e_bonus_panel.png\n" +
                         "press btnClaim\nwait 2\n" + "tap 351 66\nwait 1\nscreenshot " +
                         shots + "/e2e_shop_cash.png\n" + "click " + kShop + "/adsBox/free_1/btnWatch\nwait 3\n" +
                         "wait 0.6\nscreenshot " + shots + "/e2e_shop_free_popup.png\n" + "click " + kShop +
                         "/puShop/btnClose\nwait 0.6\nscreenshot " + shots + "/e2e_shop_countdown.png\n" +
                         "tap 62 66\n" + kBuyGemPack + "wait 0.5\nscreenshot " + shots + "/e2e_shop_gem_popup.png\n" +
                         "click " + kShop + "/puShop/btnClose\nwait 0.6\nscreenshot " + shots + "/e2e_shop_gems.png\n";
    auto r = RunScript(dir, "shots.txt", script, {"--store-answer", "buy", "--ads-video-seconds", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  {
    // A separate player, because the first one's free_1 box is already counting down and would not
    // offer its button.
    std::string noFill = e2e::FreshDir("shop_screens_nofill");
    e2e::SeedPrefs(noFill + "/data", {{"FINISH_TUTORIAL", 1}});
    // With no video to show, the box is pressed through btnNoAds instead of btnWatch, and the
    // picture follows after half a second while the tooltip is up.
    std::string script = kClaimBonus + "tap 351 66\nwait 1\nclick " + kShop + "/adsBox/free_1/btnNoAds\nwait 0.5\n" +
                         "screenshot " + shots + "/e2e_shop_tooltip.png\n";
    auto r = RunScript(noFill, "tooltip.txt", script, {"--ads-fill", "no_fill"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  {
    std::string french = e2e::FreshDir("shop_screens_fr");
    // The device's language picks only Vietnamese or English; French is the player's choice.
    e2e::SeedPrefs(french + "/data", {{"FINISH_TUTORIAL", 1}, {"firstTime", 0}, {"CURRENT_LANGUAGE", "fr"}});
    std::string script = kClaimBonus + "tap 351 66\nwait 1\nscreenshot " + shots + "/e2e_shop_fr.png\n";
    auto r = RunScript(french, "fr.txt", script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  // Checked with EXPECT so that one run names every missing picture, not just the first.
  for (const char* name : {"e2e_bonus_panel", "e2e_shop_cash", "e2e_shop_free_popup", "e2e_shop_countdown",
                           "e2e_shop_gem_popup", "e2e_shop_gems", "e2e_shop_tooltip", "e2e_shop_fr"})
    EXPECT_TRUE(fs::exists(shots + "/" + name + ".png")) << name;
}

}  // namespace
