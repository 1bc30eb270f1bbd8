/*
 * Exercises the game's saved settings against the preference store, and the scene loading that
 * reports its start and end. A saved value reads its key on use and falls back to a default while
 * the key is absent, so the tests can write raw values into the store and see what the game would
 * read. Integers are clamped on reading and on adding, and a flag may be stored as the mere
 * presence of its key. Scene loading runs as a coroutine, so those tests must turn the loop before
 * they look at the result.
 */
#include "core/Configs.h"

#include "core/CoreTestKit.h"
#include "core/LogEvent.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class ConfigsTest : public CoreTest {};

TEST_F(ConfigsTest, Balances_FollowTheDefaultUntilFirstWritten) {
  EXPECT_EQ(Configs::Cash, 1000);
  EXPECT_EQ(Configs::Gem, 30);
  Configs::default_cash = 500;  // remote configuration arrives before any change
  EXPECT_EQ(Configs::Cash, 500);
  // The first write creates the key: 500 - 20 = 480 is stored, and from then on the default no
  // longer matters, so 2000 changes nothing.
  Configs::Cash = Configs::Cash - 20;
  Configs::default_cash = 2000;
  EXPECT_EQ(Configs::Cash, 480);
  Configs::Gem = -5;  // nothing validates a balance
  EXPECT_EQ(Configs::Gem, -5);
}

TEST_F(ConfigsTest, SavedValues_ReadAndWriteTheirKeys) {
  struct Case {
    const char* key;
    std::function<void()> write;
    std::function<bool()> readsBack;
  };
  const Case cases[] = {
      {"save_lock_city", [] { Configs::SaveLevel = 7; }, [] { return Configs::SaveLevel == 7; }},
      {"played_match", [] { Configs::played_match += 2; }, [] { return Configs::played_match == 2; }},
      {"CURRENT_LANGUAGE", [] { Configs::CurrentLanguage = "vi"; }, [] { return Configs::CurrentLanguage == "vi"; }},
      {"CURRENT_REGION", [] { Configs::CurrentRegion = "VN"; }, [] { return Configs::CurrentRegion == "VN"; }},
      {"SPLASH_VERSION", [] { Configs::SplashVersion = 3; }, [] { return Configs::SplashVersion == 3; }},
      {"FINISH_TUTORIAL", [] { Configs::IsFinishTut = true; }, [] { return bool(Configs::IsFinishTut); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The key must be absent before the write and present after it, which ties each setting to its
    // exact key. Changing a key would leave values that players have already saved unread.
    EXPECT_FALSE(prefs().HasKey(c.key));
    c.write();
    EXPECT_TRUE(prefs().HasKey(c.key));
    EXPECT_TRUE(c.readsBack());
  }
  EXPECT_EQ(Configs::CurrentLanguage.Get(), "vi");
  EXPECT_EQ(PrefString("nothing", "en").Get(), "en");
  EXPECT_EQ(Configs::SplashVersion.key(), std::string("SPLASH_VERSION"));
}

TEST_F(ConfigsTest, SavedInts_OutsideTheirRange_ReadClamped_LoggedOncePerKeyAndValue) {
  // A range belongs to the setting, not to the type: -5 is a valid Cash but reads as 0 for
  // SaveLevel, whose top is kLevelCount - 1. Gem appears with two different stored values, and
  // each gets its own log line.
  struct Case {
    const PrefInt& pref;
    int64_t stored;
    int read;
    bool logged;
  } cases[] = {
      {Configs::Cash, 1000000000000, INT32_MAX, true},
      {Configs::Gem, INT64_MAX, INT32_MAX, true},
      {Configs::Gem, INT64_MIN, INT32_MIN, true},
      {Configs::Cash, -5, -5, false},  // a negative balance is the game's own
      {Configs::won_match, int64_t{INT32_MAX} + 1, INT32_MAX, true},
      {Configs::SaveLevel, -5, 0, true},
      {Configs::SaveLevel, 500, Configs::kLevelCount - 1, true},
      {Configs::SaveLevel, 199, 199, false},
  };
  for (const Case& c : cases) {
    std::string line = std::string("Saved ") + c.pref.key() + " is " + std::to_string(c.stored);
    SCOPED_TRACE(line);
    lines.clear();
    // Writes 64-bit values straight to the store, past the setting's own assignment, as a damaged
    // or foreign save could hold them.
    prefs().SetInt(c.pref.key(), c.stored);
    EXPECT_EQ(c.pref.Get(), c.read);
    // The second read must give the same clamped value without a second log line; the count below
    // covers both reads.
    EXPECT_EQ(c.pref.Get(), c.read);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(line) != std::string::npos; }),
              c.logged ? 1 : 0);
  }
}

TEST_F(ConfigsTest, Additions_StopAtTheEndsOfTheIntRange) {
  // Only a sum outside the int range is cut: INT32_MAX - 3 + 300 stops at INT32_MAX, but INT32_MAX
  // + INT32_MIN is exactly -1. A plain int addition would overflow in the first three cases, which
  // is undefined in C++.
  struct Case {
    int start;
    int add;
    int result;
  } cases[] = {{INT32_MAX, 1, INT32_MAX}, {INT32_MAX - 3, 300, INT32_MAX}, {INT32_MIN, -1, INT32_MIN},
               {INT32_MAX, INT32_MIN, -1}, {5, 7, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
    Configs::played_match = c.start;
    Configs::played_match += c.add;
    EXPECT_EQ(Configs::played_match, c.result);
    EXPECT_EQ(SavedInt::Add(c.start, c.add), c.result);
  }
}

TEST_F(ConfigsTest, Flags_AreThePresenceOfTheirKey) {
  EXPECT_FALSE(Configs::IsNextLevel);
  Configs::IsNextLevel = true;
  EXPECT_EQ(prefs().GetInt("IS_NEXT_LEVEL"), 1);
  Configs::IsNextLevel = false;
  // Writing false removes the key instead of storing 0, since presence alone means true.
  EXPECT_FALSE(prefs().HasKey("IS_NEXT_LEVEL"));
  EXPECT_FALSE(Configs::IsNextLevel);
}

TEST_F(ConfigsTest, BannerFlag_IsTrueOnlyForOne) {
  // Unlike an ordinary int to bool conversion, 2 and -1 count as false.
  for (auto [stored, expected] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
    prefs().SetInt("is_enable_banner_ads", stored);
    EXPECT_EQ(bool(Configs::is_enable_banner_ads), expected) << stored;
  }
}

TEST_F(ConfigsTest, Defaults_ComeBackAfterReset) {
  Configs::LevelIndex = 9;
  Configs::planeState = PlaneState::Flying;
  Configs::str_sfx_button_tap = "other";
  Configs::LevelsUnlockAvatars = {1};
  Configs::ResetToDefaults();
  EXPECT_EQ(Configs::LevelIndex, 0);
  EXPECT_EQ(Configs::planeState, PlaneState::None);
  EXPECT_EQ(Configs::GameState, GameState::Dress);
  EXPECT_EQ(Configs::str_sfx_button_tap, "button_tap");
  EXPECT_EQ(Configs::str_sfx_transition_start, "transition_start_");
  EXPECT_EQ(Configs::maxTimeToReward, 86390);
  EXPECT_FLOAT_EQ(Configs::value_exceeds, 0.00001f);
  // ASSERT stops the test here, because indexing [2] and calling back() on a shorter list would be
  // undefined.
  ASSERT_EQ(Configs::LevelsUnlockAvatars.size(), 30u);
  EXPECT_EQ(Configs::LevelsUnlockAvatars[2], 10);
  EXPECT_EQ(Configs::LevelsUnlockAvatars.back(), 128);
  EXPECT_EQ(Configs::bannerHeight(), 0);
}

TEST_F(ConfigsTest, ParseLevelList_TakesWholeNumbersOnly) {
  // One bad entry rejects the whole list, so "1,,2" gives nothing rather than 1 and 2. Spaces
  // around a number are fine, and empty text is a failure, not an empty list.
  struct Case {
    const char* text;
    std::optional<std::vector<int>> expected;
  };
  const Case cases[] = {
      {"0, 10,12 ", std::vector<int>{0, 10, 12}},
      {"5", std::vector<int>{5}},
      {"1,,2", std::nullopt},
      {"1, x", std::nullopt},
      {"1.5", std::nullopt},
      {"", std::nullopt},
  };
  for (auto& c : cases) EXPECT_EQ(Configs::ParseLevelList(c.text), c.expected) << c.text;
}

struct SceneProbe : Component {};

// Loads a scene and notes whether it completed or failed.
Task<void> LoadAndNote(std::string name, bool* done, bool* failed) {
  // The task is started with Forget, so an exception is turned into a flag the test can check. The
  // flags are the caller's locals and must outlive the coroutine, which writes them after it
  // resumes.
  try {
    auto load = Configs::LoadScene(std::move(name));
    co_await std::move(load);
    *done = true;
  } catch (const std::exception&) {
    *failed = true;
  }
}

TEST_F(ConfigsTest, LoadScene_CompletesAfterTheSceneLoadedAndReportsIt) {
  SceneManager::RegisterScene("ProbeScene", [](Scene&) { GameObject::Create("probe")->AddComponent<SceneProbe>(); });
  UseAnalytics(true);
  GameObject* analyticsObject = GameObject::Create("analytics");
  analyticsObject->AddComponent<LogEvent>();
  // The object that sends analytics has to survive the scene change, or nothing would be left to
  // report the completion.
  DontDestroyOnLoad(analyticsObject);
  bool done = false, failed = false;
  Forget(LoadAndNote("ProbeScene", &done, &failed));
  // Starting the load only logs it; completion needs frames, so done is still false here.
  EXPECT_FALSE(done);
  EXPECT_TRUE(Logged("LoadScene : ProbeScene"));
  ASSERT_TRUE(loop.RunUntil([&] { return done; }, 10));
  EXPECT_EQ(Scenes().activeScene()->name(), "ProbeScene");
  EXPECT_TRUE(Logged("LoadScene_Complete: ProbeScene"));
  ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"start_change_scene", "complete_change_scene"}));
  EXPECT_EQ(*analytics->events[1].Find("scene"), sdk::EventValue(std::string("ProbeScene")));
}

TEST_F(ConfigsTest, LoadScene_OfAnUnknownSceneFaults) {
  bool done = false, failed = false;
  Forget(LoadAndNote("NoSuchScene", &done, &failed));
  // The failure gets three frames to arrive. No completion line may be logged for a scene that
  // never loaded.
  loop.RunFrames(3);
  EXPECT_TRUE(failed);
  EXPECT_FALSE(done);
  EXPECT_FALSE(Logged("LoadScene_Complete"));
}

}  // namespace
