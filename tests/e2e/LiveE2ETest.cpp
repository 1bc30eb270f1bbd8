// The daily missions and the daily spin through the real binary: a loopback time service, a
// seeded saved store and remote mission and wheel data; a script skips, claims, opens the gift,
// doubles it, spins once free and twice by video, and the store holds every reward once.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/Run.h"

namespace {

class TimeServer {
 public:
  explicit TimeServer(long long unixtime) {
    std::string body = R"({"datetime":"2026-01-01T10:00:00+00:00","unixtime":)" + std::to_string(unixtime) + "}";
    server_.Get("/api/ip", [body](const httplib::Request&, httplib::Response& res) { res.set_content(body, "application/json"); });
    server_.Get("/json", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"status":"success","country":"Vietnam"})", "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TimeServer() {
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

// Rows of prefs(key, kind, value) as the game stores them.
struct Row {
  std::string key;
  std::optional<long long> number;
  std::string text;
};

bool Seed(const std::string& dataDir, const std::vector<Row>& rows) {
  std::filesystem::create_directories(dataDir);
  sqlite3* db = nullptr;
  if (sqlite3_open((dataDir + "/prefs.sqlite").c_str(), &db) != SQLITE_OK) return false;
  bool ok = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, value)", nullptr,
                         nullptr, nullptr) == SQLITE_OK;
  for (const Row& r : rows) {
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &st,
                                  nullptr) == SQLITE_OK;
    if (!st) break;
    sqlite3_bind_text(st, 1, r.key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, r.number ? "int" : "string", -1, SQLITE_STATIC);
    if (r.number) sqlite3_bind_int64(st, 3, *r.number);
    else sqlite3_bind_text(st, 3, r.text.c_str(), -1, SQLITE_TRANSIENT);
    ok = ok && sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return ok;
}

std::optional<std::string> Saved(const std::string& dataDir, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> out;
  if (sqlite3_open_v2((dataDir + "/prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
    }
  }
  sqlite3_close(db);
  return out;
}

// A JSON text as a JSON string value.
std::string Quoted(const std::string& text) {
  std::string q = "\"";
  for (char c : text) q += c == '"' ? std::string("\\\"") : c == '\n' ? std::string(" ") : std::string(1, c);
  return q + "\"";
}

constexpr const char* kMissions = R"({"listMissionByDay":[{"day":1,"rewardValue":"5","rewardType":"HARD","missions":[
  {"missionType":"WIN_XXX_MATCHES","require":1,"rewardValue":60,"rewardType":"SOFT","numberOfAds":1,
   "title":{"en":"Win 1 match","vi":"Thắng 1 trận","zh":"赢得1场比赛","pt":"Vença 1 partida","fr":"Gagne 1 match","es":"Gana 1 partida"}},
  {"missionType":"COLLECT_XXX_POINTS","require":100,"rewardValue":3,"rewardType":"HARD","numberOfAds":2,
   "title":{"en":"Collect 100 points","vi":"Thu thập 100 điểm","zh":"收集100分","pt":"Junte 100 pontos","fr":"Récolte 100 points","es":"Reúne 100 puntos"}}]}]})";

TEST(LiveE2E, MissionsGiftAndSpinsPayEachRewardOnce) {
  TimeServer server(1767261600);
  std::string dir = e2e::FreshDir("live");
  std::string data = dir + "/data";
  ASSERT_TRUE(Seed(data, {{"FINISH_TUTORIAL", 1, ""},
                          {"IsRewardPremium", std::nullopt, "9999999999"},
                          {"LastUnixString", std::nullopt, "1767258000"},
                          {"DAY_OF_MISSION", 1, ""},
                          {"IsStartNewMission", 1, ""},
                          {"COLLECT_XXX_POINTS", 100, ""}}));
  std::string wheel = R"({"dailySpinRewardData":[)";
  for (int i = 0; i < 8; ++i) wheel += std::string(i ? "," : "") + R"({"reward_type":"SOFT","value":100,"ratio":1})";
  wheel += "]}";
  e2e::WriteFile(dir + "/remote.json", "{\"daily_mission_data\": " + Quoted(kMissions) +
                                           ", \"daily_spin_wheel_data\": " + Quoted(wheel) + "}");
  const std::string dm = "Map/DMControllerCanvas/";
  const std::string cards = dm + "views/availableContent/msContent/";
  const std::string gift = dm + "secretRewardPanel/";
  const std::string spin = "Map/DailySpinWheelCanvas/";
  const std::string shots = dir + "/";
  std::vector<std::string> script = {
      "expect-scene Map 30",
      "wait 3",
      "open-ui DMControllerCanvas",
      "wait 1.5",
      "screenshot " + shots + "missions.png",
      "click " + cards + "card_WIN_XXX_MATCHES/btnSkip",
      "wait 2",
      "click " + cards + "card_WIN_XXX_MATCHES/btnClaimEnable",
      "wait 1",
      "click " + cards + "card_COLLECT_XXX_POINTS/btnClaimEnable",
      "wait 1",
      "click " + dm + "views/availableContent/secretCard/btnClaimEnable",
      "wait 0.5",
      "click " + gift + "btnOpen",
      "wait 5.3",
      "screenshot " + shots + "gift.png",
      "click " + gift + "btnX2",
      "wait 2",
      "click " + gift + "btnNoThank",
      "wait 0.6",
      "screenshot " + shots + "notice.png",
      "click " + dm + "views/NewMissionNotice/card/btnOk",
      "wait 0.3",
      "click " + dm + "views/btnClose",
      "wait 1",
      "open-ui DailySpinWheelCanvas",
      "wait 1.5",
      "click " + spin + "popup/btnSpin",
      "wait 8",
      "screenshot " + shots + "spin_reward.png",
      "click " + spin + "rewardPanel/card/btnClaim",
      "wait 0.5",
      "click " + spin + "popup/btnWatchAdToSpin",
      "wait 9.5",
      "click " + spin + "rewardPanel/card/btnClaim",
      "wait 0.5",
      "click " + spin + "popup/btnWatchAdToSpin",
      "wait 9.5",
      "click " + spin + "rewardPanel/card/btnClaim",
      "wait 0.5",
      "screenshot " + shots + "spin_out.png",
      "click " + spin + "backSlot/btnBack",
      "wait 1",
  };
  std::string text;
  for (auto& line : script) text += line + "\n";
  e2e::WriteFile(dir + "/script.txt", text);
  auto r = e2e::RunBouquet({"--headless", "--data-dir", data, "--remote-config", dir + "/remote.json", "--time-url",
                            server.Url("/api/ip"), "--time-backup-url", server.Url("/api/ip"), "--geo-url",
                            server.Url("/json"), "--ads-video-seconds", "1", "--script", dir + "/script.txt"},
                           180);
  ASSERT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("Script finished"), std::string::npos) << r.output;
  EXPECT_EQ(Saved(data, "save_money_key"), "1360");
  EXPECT_EQ(Saved(data, "save_gem_key"), "43");
  EXPECT_EQ(Saved(data, "WIN_XXX_MATCHESMS_ADS_PROGRESS"), "1");
  EXPECT_EQ(Saved(data, "SECERT_GIFT"), "2");
  EXPECT_EQ(Saved(data, "SECERT_GIFTMS_REWARDED"), "1");
  EXPECT_EQ(Saved(data, "NUM_OF_AD_TO_SPIN"), "0");
  EXPECT_TRUE(Saved(data, "IsSpineAvalable").has_value());
  std::string events = e2e::ReadFile(data + "/events.jsonl");
  for (const char* name : {"dailytask_popup_open", "dailytask_claim_task", "dailytask_claim_secret_gift",
                           "dailyspin_open_popup", "dailyspin_click_spin", "dailyspin_click_get_more_spin"})
    EXPECT_NE(events.find(std::string("\"") + name + "\""), std::string::npos) << name;
}

}  // namespace
