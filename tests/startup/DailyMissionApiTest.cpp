// Daily missions: today's list, progress per mission type, claims and the new-day reset.
#include "core/LogEvent.h"
#include "startup/DailyMissionApi.h"
#include "startup/BootTestKit.h"

using namespace boottest;

namespace {
// Drives the mission list through LoadDataLocal, UpdateMission, SetMission and SetClaimed, and
// checks both the missions in memory and the values kept in the preferences. Most tests set the
// remote text first and then call Rebuild, which loads a day and waits for the list. A rebuild for
// a new day clears stored progress, so a test that plants a stored value for the code to use does
// so after it. In this text day 1 has three missions and day 2 has none, with a reward that is not
// a number.
constexpr const char* kData = R"({"listMissionByDay":[
  {"day":1,"rewardValue":"5","rewardType":"HARD","missions":[
    {"missionType":"WIN_XXX_MATCHES","require":2,"rewardValue":60,"rewardType":"SOFT"},
    {"missionType":"WIN_XXX_MATCHES_IN_A_ROW","require":3,"rewardValue":80,"rewardType":"SOFT"},
    {"missionType":"COLLECT_XXX_POINTS","require":100,"rewardValue":5,"rewardType":"HARD","numberOfAds":3}]},
  {"day":2,"rewardValue":"lots","rewardType":"SOFT","missions":[]}]})";
}  // namespace

class DailyMissionTest : public BootTest {
 protected:
  // Runs after the BootTest constructor, so the assets, hooks and loop are ready.
  void SetUp() override {
    api = engine::GameObject::Create("dm")->AddComponent<DailyMissionApi>();
    engine::DontDestroyOnLoad(api->gameObject());  // as in the game: it outlives scene loads
    L().RunFrame();
  }
  // The rebuild for a day, waited for.
  void Rebuild(int day) {
    api->LoadDataLocal(day);
    // When a list already exists the wait below ends at once, so a repeated rebuild has just these
    // three frames to finish.
    L().RunFrames(3);
    RunUntil([&] { return !api->m_missions.empty(); }, 60);
  }
  // Reads -99 for a key that is not stored, because 0 could be real progress.
  int Stored(const std::string& key) { return static_cast<int>(engine::Prefs::Get().GetInt(key, -99)); }
  DailyMissionApi* api = nullptr;
};

// The gift comes on top of the three missions, which makes four. It requires as many claims as
// there are missions, and its reward is the day's own "5" turned into a number.
TEST_F(DailyMissionTest, Rebuild_SecretGiftFirstAndANewDayStartsFromNothing) {
  Configs::dailyMissionData = kData;
  // Leftovers of an earlier day, which the rebuild has to remove.
  engine::Prefs::Get().SetInt("WIN_XXX_MATCHES", 2);
  engine::Prefs::Get().SetInt("SECERT_GIFTMS_REWARDED", 1);
  Rebuild(1);
  ASSERT_EQ(api->m_missions.size(), 4u);
  const Mission& gift = *api->m_missions[0];
  EXPECT_EQ(gift.missionType, "SECERT_GIFT");
  EXPECT_EQ(gift.typeMission, TypeMission::Secret);
  EXPECT_EQ(gift.require, 3);
  EXPECT_EQ(gift.rewardValue, 5);
  EXPECT_EQ(api->m_missions[1]->missionType, "WIN_XXX_MATCHES");
  EXPECT_TRUE(api->isCurrentMissionDay());
  EXPECT_EQ(Stored("WIN_XXX_MATCHES"), -99);
  EXPECT_EQ(Stored("SECERT_GIFTMS_REWARDED"), -99);
  // The same day again keeps what was stored.
  api->UpdateMission(MissionType::WIN_XXX_MATCHES, 1);
  Rebuild(1);
  EXPECT_EQ(Stored("WIN_XXX_MATCHES"), 1);
}

// The mission requires 2, so three steps of 1 give 1, 2, 2. One large step is cut the same way:
// 250 becomes 100.
TEST_F(DailyMissionTest, UpdateMission_ClampsAndStopsOnceFinished) {
  Configs::dailyMissionData = kData;
  Rebuild(1);
  int uiCalls = 0;
  api->onUpdateUI = [&] { ++uiCalls; };
  std::vector<int> progress;
  for (int i = 0; i < 3; ++i) {
    api->UpdateMission(MissionType::WIN_XXX_MATCHES, 1);
    progress.push_back(api->Find(MissionType::WIN_XXX_MATCHES)->Progress());
  }
  EXPECT_EQ(progress, (std::vector<int>{1, 2, 2}));
  EXPECT_EQ(api->Find(MissionType::WIN_XXX_MATCHES)->missionCardStatus, MissionCardStatus::Finish);
  EXPECT_EQ(Stored("WIN_XXX_MATCHESMS_FINISH"), 1);
  api->UpdateMission(MissionType::COLLECT_XXX_POINTS, 250);
  EXPECT_EQ(api->Find(MissionType::COLLECT_XXX_POINTS)->Progress(), 100);
  api->UpdateMission(MissionType::BUY_XXX_ITEM_AD, 1);  // not in today's list
  // Five updates were made, and one of them causes no UI call.
  EXPECT_EQ(uiCalls, 4);
}

// The cases tell a true clamp from arithmetic in 32 bits. Cut to 32 bits, 2 to the power of 40
// becomes 0, and 0 - 1 would clamp to 0 instead of 100; the negative one plus 7 would give 7
// instead of 0.
TEST_F(DailyMissionTest, UpdateMission_NearTheEndsOfTheIntRange_NeitherWrapsNorOverflows) {
  Configs::dailyMissionData = kData;
  struct Case {
    int64_t stored;
    int add;
    int progress;
  } cases[] = {{50, INT32_MAX, 100}, {-5, INT32_MIN, 0}, {int64_t{1} << 40, -1, 100}, {-(int64_t{1} << 40), 7, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.add));
    // Also removes the finished mark of the case before, which would stop the next update.
    engine::Prefs::Get().DeleteAll();
    Rebuild(1);
    // Stored after the rebuild, which would otherwise wipe it as progress of an earlier day.
    engine::Prefs::Get().SetInt("COLLECT_XXX_POINTS", c.stored);
    api->UpdateMission(MissionType::COLLECT_XXX_POINTS, c.add);
    EXPECT_EQ(api->Find(MissionType::COLLECT_XXX_POINTS)->Progress(), c.progress);
  }
}

// The row requires 3. At 2 it is still being done, so setting 0 takes effect; at 3 it is finished
// and the same call changes nothing.
TEST_F(DailyMissionTest, SetMission_ALossResetsTheRowOnlyWhileDoing) {
  Configs::dailyMissionData = kData;
  Rebuild(1);
  Mission* row = api->Find(MissionType::WIN_XXX_MATCHES_IN_A_ROW);
  api->UpdateMission(MissionType::WIN_XXX_MATCHES_IN_A_ROW, 2);
  api->SetMission(MissionType::WIN_XXX_MATCHES_IN_A_ROW, 0);
  EXPECT_EQ(row->Progress(), 0);
  api->UpdateMission(MissionType::WIN_XXX_MATCHES_IN_A_ROW, 3);
  api->SetMission(MissionType::WIN_XXX_MATCHES_IN_A_ROW, 0);
  EXPECT_EQ(row->Progress(), 3);
}

TEST_F(DailyMissionTest, SetClaimed_LastClaimFinishesTheSecretGift) {
  Configs::dailyMissionData = kData;
  Rebuild(1);
  int notices = 0;
  DailyMissionApi::showNewMissionsNotice = [&] { ++notices; };
  api->activeMission.currentUnixTime = 100;
  for (MissionType t : {MissionType::WIN_XXX_MATCHES, MissionType::WIN_XXX_MATCHES_IN_A_ROW,
                        MissionType::COLLECT_XXX_POINTS}) {
    // 1000 is above every requirement here, so one update finishes each mission before it is
    // claimed.
    api->UpdateMission(t, 1000);
    api->Find(t)->SetClaimed();
  }
  Mission& gift = *api->m_missions[0];
  // Each claim added one to the gift, and the third met its requirement.
  EXPECT_EQ(gift.Progress(), 3);
  EXPECT_EQ(gift.missionCardStatus, MissionCardStatus::Finish);
  EXPECT_EQ(notices, 0);
  gift.SetClaimed();
  EXPECT_EQ(gift.missionCardStatus, MissionCardStatus::Rewarded);
  EXPECT_EQ(gift.Progress(), 3);  // the gift's own claim adds nothing
  // The hook is static and refers to a local counter, and CleanState does not reset it, so it has
  // to be cleared before the test ends.
  DailyMissionApi::showNewMissionsNotice = {};
}

// A reward text that is no number gives the gift -1. The packed file holds one mission for day 1,
// so falling back to it gives two entries with the gift.
TEST_F(DailyMissionTest, Rebuild_EdgesOfTheData) {
  struct Case {
    const char* name;
    std::string setting;
    int day;
    size_t missions;
    int giftReward;
  };
  const Case cases[] = {
      {"a day without missions holds only the gift", kData, 2, 1, -1},
      {"no record for the day leaves the list empty", kData, 5, 0, 0},
      {"a broken remote text uses the packed missions", "{\"listMissionByDay\":[", 1, 2, 5},
      {"no remote text reads the packed file", "", 1, 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Configs::dailyMissionData = c.setting;
    // Emptied by hand so that the list of the previous case cannot pass for the new one.
    api->m_missions.clear();
    api->LoadDataLocal(c.day);
    // A fixed number of frames, because one case expects an empty list and there is nothing to
    // wait for.
    L().RunFrames(10);
    ASSERT_EQ(api->m_missions.size(), c.missions);
    if (c.missions) {
      EXPECT_EQ(api->m_missions[0]->rewardValue, c.giftReward);
    }
  }
}

// Four of the five missions have a value out of range and are skipped, each with a log line giving
// its position, id and value. The null reward is read as 0 and fails the same check.
TEST_F(DailyMissionTest, Rebuild_LeavesOutMissionsThatPayOrAskForNothing) {
  Configs::dailyMissionData = R"({"listMissionByDay":[{"day":1,"rewardValue":"5","rewardType":"HARD","missions":[
    {"missionType":"WIN_XXX_MATCHES","require":2,"rewardValue":-60,"rewardType":"SOFT"},
    {"missionType":"WIN_XXX_MATCHES_IN_A_ROW","require":0,"rewardValue":80,"rewardType":"SOFT"},
    {"missionType":"COLLECT_XXX_POINTS","require":100,"rewardValue":5,"rewardType":"HARD","numberOfAds":-3},
    {"missionType":"PLAY_XXX_MATCHES","require":3,"rewardValue":null,"rewardType":"SOFT"},
    {"missionType":"COLLECT_XXX_HEARTS","require":3,"rewardValue":40,"rewardType":"SOFT"}]}]})";
  Rebuild(1);
  ASSERT_EQ(api->m_missions.size(), 2u);
  EXPECT_EQ(api->m_missions[0]->require, 1);  // the gift asks for the missions that are left
  EXPECT_EQ(api->m_missions[1]->missionType, "COLLECT_XXX_HEARTS");
  for (const char* line : {"daily_mission_data: listMissionByDay[0].missions[0] (id \"WIN_XXX_MATCHES\"): rewardValue -60 is outside",
                           "missions[1] (id \"WIN_XXX_MATCHES_IN_A_ROW\"): require 0 is outside 1 to 1000000; record skipped",
                           "missions[2] (id \"COLLECT_XXX_POINTS\"): numberOfAds -3 is outside 0 to 100",
                           "missions[3] (id \"PLAY_XXX_MATCHES\"): rewardValue 0 is outside"})
    EXPECT_TRUE(Logged(line)) << line;
}

TEST_F(DailyMissionTest, RemoteData_TheFileIsNotLoaded) {
  // With the packed file gone the missions can only come from the remote text, and the file's name
  // must not turn up in the log.
  fs::remove(root / DailyMissionApi::kPackedData);
  Configs::dailyMissionData = kData;
  Rebuild(1);
  EXPECT_EQ(api->m_missions.size(), 4u);
  EXPECT_FALSE(Logged("listMissionByDay.json"));
}

// The time addresses point to a local port where nobody listens, so no time arrives. The check
// must still finish, leave the day status at -1 and keep all four entries.
TEST_F(DailyMissionTest, CheckAvaitableMission_WithoutTimeKeepsTheList) {
  engine::GameObject::Create("api")->AddComponent<APILoadingController>();
  Configs::dailyMissionData = kData;
  Rebuild(1);
  bool done = false;
  auto run = [](DailyMissionApi* a, bool* d) -> engine::Task<void> {
    co_await a->CheckAvaitableMission();
    *d = true;
  };
  engine::Forget(run(api, &done));
  ASSERT_TRUE(RunUntil([&] { return done; }, 600));
  EXPECT_EQ(api->activeMission.dayStatus, -1);
  EXPECT_EQ(api->m_missions.size(), 4u);
}
