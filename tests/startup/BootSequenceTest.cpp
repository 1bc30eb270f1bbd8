// The boot from the first scene to "Map" on the virtual clock, with fakes for consent and
// remote configuration and the small content pack of the kit.
#include "BootTestKit.h"
#include "core/FactorTypesController.h"
#include "dressup/TutorialController.h"
#include "startup/DailyMissionApi.h"
#include "startup/FirebaseController.h"
#include "startup/LoadingScenes.h"

using namespace boottest;

// Plays the boot through the BootTest fixture and judges it by three records: the boot steps with
// their virtual times, the log lines and the controllers left behind. BootToMap serves the tests
// where both services answer at once; the others call StartBoot and answer the fakes by hand, so
// that they can delay an answer, fail it or leave it out. Tests that loop over cases call NewRun
// before each boot, and settings for that boot must be in place before StartBoot. Times are
// compared with a tolerance of a few frames, because a wait can only end on a frame.
TEST_F(BootTest, Boot_ReachesMapWithTheContentLoaded) {
  ASSERT_TRUE(BootToMap());
  auto* lc = LoadingController::instances.get();
  ASSERT_NE(lc, nullptr);
  EXPECT_TRUE(lc->bootError().empty());
  EXPECT_EQ(lc->gameData.values.tasks.size(), 1u);  // the task not offered locally is gone
  EXPECT_EQ(lc->ryTypes.count("2"), 1u);
  EXPECT_EQ(lc->listFashionModels.count("m1"), 1u);
  EXPECT_EQ(lc->levels.values.size(), 1u);
  EXPECT_EQ(FactorTypesController::instances->listFactorTypes.size(), 1u);
  EXPECT_TRUE(Configs::IsCmpDone);
  EXPECT_TRUE(Logged("LoadScene_Complete: Map"));
  // The controllers outlive "Loading"; its screen does not.
  EXPECT_TRUE(FirebaseController::instance);
  EXPECT_TRUE(DailyMissionApi::instance);
  EXPECT_FALSE(LoadingScenes::instance);
}

// Boots once per device class and compares the times of neighbouring steps. The four gaps from "ad
// mediation" to "language" must each equal the pause: 0.25 s normally, 0.75 s on a low device.
TEST_F(BootTest, Boot_StartsServicesOneByOneWithItsPause) {
  struct Case {
    bool lowDevice;
    double pause;
  };
  for (Case c : {Case{false, 0.25}, Case{true, 0.75}}) {
    SCOPED_TRACE(c.lowDevice ? "low device" : "normal device");
    NewRun();
    Configs::IsLowDevice = c.lowDevice;
    ASSERT_TRUE(BootToMap());
    const char* order[] = {"consent", "content", "remote config", "ad mediation", "ad quality", "social",
                           "store", "language", "start date", "tutorial", "usernames", "cloud", "map"};
    // Equal times pass, since several steps may fall in one frame. A step that was never reached
    // reads -1, which is less than the time before it, so a missing step fails here too.
    for (size_t i = 1; i < std::size(order); ++i)
      EXPECT_LE(StepTime(order[i - 1]), StepTime(order[i])) << order[i - 1] << " before " << order[i];
    // One frame at 60 a second, plus a little for rounding. A pause of 0.25 s is 15 frames and may
    // be seen one frame early or late.
    const double tick = 1.0 / 60 + 1e-9;
    EXPECT_NEAR(StepTime("ad quality") - StepTime("ad mediation"), c.pause, tick);
    EXPECT_NEAR(StepTime("social") - StepTime("ad quality"), c.pause, tick);
    EXPECT_NEAR(StepTime("store") - StepTime("social"), c.pause, tick);
    EXPECT_NEAR(StepTime("language") - StepTime("store"), c.pause, tick);
    // Consent is asked 500 ms after the screen starts; the clouds take 1.5 s before "Map".
    EXPECT_NEAR(StepTime("consent"), 0.5, 3 * tick);
    EXPECT_NEAR(StepTime("map") - StepTime("cloud"), 1.5, 2 * tick);
  }
}

// The fake is driven call by call here because AnswerRemote would complete the fetch as well. The
// boot has to go on with the built-in 1000, and the answer of 500 that comes afterwards must still
// replace it without disturbing the way to "Map".
TEST_F(BootTest, RemoteConfig_LateAnswerStillAppliesAfterTheTimeOut) {
  StartBoot();
  AnswerConsent();
  ASSERT_TRUE(RunUntil([&] { return !remote->calls.empty(); }));
  ASSERT_TRUE(remote->CompleteDependencies(sdk::DependencyStatus::Available));
  ASSERT_TRUE(remote->CompleteDefaults());
  // The fetch hangs: the services start 5 s after the content with the built-in values.
  ASSERT_TRUE(RunUntil([&] { return Reached("ad mediation"); }, 1000));
  EXPECT_NEAR(StepTime("ad mediation") - StepTime("remote config"), 5.0, 2.0 / 60);
  EXPECT_TRUE(Logged("RemoteConfigConfiguredTimout"));
  EXPECT_EQ(Configs::default_cash, 1000);
  remote->remote = {{"default_cash", "500"}};
  ASSERT_TRUE(remote->CompleteFetch(true));
  ASSERT_TRUE(remote->CompleteActivate());
  // The activated values are read only after the loop has had frames in which to apply them.
  L().RunFrames(2);
  EXPECT_EQ(Configs::default_cash, 500);
  EXPECT_TRUE(RunUntil([&] { return InScene("Map"); }));
}

TEST_F(BootTest, RemoteConfig_AnsweredInTimeIsInForceBeforeTheServicesStart) {
  StartBoot();
  AnswerConsent();
  int cashWhenAdsStart = 0;
  // This replaces the hook set by the fixture, so it has to record the steps itself; otherwise
  // StepTime would find none. The cash is read inside the hook because its value at that very step
  // is what counts.
  LoadingController::onBootStep = [&](const std::string& step) {
    steps.push_back({step, engine::GetTime().time});
    if (step == "ad mediation") cashWhenAdsStart = Configs::default_cash;
  };
  AnswerRemote({{"default_cash", "500"}});
  ASSERT_TRUE(RunUntil([&] { return InScene("Map"); }));
  EXPECT_EQ(cashWhenAdsStart, 500);
  // Far below the 5 s time-out, so the services were started by the answer and not by the
  // time-out.
  EXPECT_LT(StepTime("ad mediation") - StepTime("remote config"), 0.5);
}

// The value "ALL" counts as a stored country just like a real name: only the case with nothing
// stored sends a request and takes "India" from the reply.
TEST_F(BootTest, Country_AskedOnlyWhileNoneIsStored) {
  LocalServer geo(std::map<std::string, LocalServer::Answer>{
      {"/json", {R"({"status":"success","country":"India","countryCode":"IN"})", 0}}});
  APILoadingController::geoApiUrl = geo.Url("/json");
  struct Case {
    const char* stored;  // nullptr: nothing stored
    int requests;
    const char* after;
  };
  for (Case c : {Case{nullptr, 1, "India"}, Case{"ALL", 0, "ALL"}, Case{"Vietnam", 0, "Vietnam"}}) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    engine::Prefs::Get().DeleteAll();
    if (c.stored) Configs::tempCountry = c.stored;
    // The server counts over all cases, so each case looks at the difference.
    int before = geo.Hits("/json");
    NewRun();
    ASSERT_TRUE(BootToMap());
    EXPECT_EQ(geo.Hits("/json") - before, c.requests);
    EXPECT_EQ(Configs::tempCountry.Get(), c.after);
  }
}

TEST_F(BootTest, Tutorial_OverlayOnlyOnAFirstRun) {
  for (bool finished : {false, true}) {
    SCOPED_TRACE(finished ? "finished" : "first run");
    NewRun();
    Configs::IsFinishTut = finished;
    ASSERT_TRUE(BootToMap());
    EXPECT_EQ(bool(TutorialController::instance), !finished);
  }
}

// Each case damages one file of a good pack: missing, cut off, repeated ids or a value of the
// wrong kind. The boot must report a failure, show it on the loading screen and go no further.
TEST_F(BootTest, BrokenContent_StopsBeforeMapWithAMessage) {
  struct Case {
    const char* name;
    const char* address;
    const char* text;  // nullptr: the file is missing
  };
  const Case cases[] = {
      {"missing tasks", "Assets/cms_ry58/tasks.json", nullptr},
      {"invalid levels", "Assets/cms_ry58/levels.json", "[{\"name\":"},
      {"repeated type id", "Assets/cms_ry58/tasks.json", R"({"types":[{"id":"1","parent_id":"0"},{"id":"1","parent_id":"0"}]})"},
      {"repeated style id", "Assets/cms_ry58/tasks.json", R"({"styles":[{"id":"s"},{"id":"s"}]})"},
      {"repeated model id", "Assets/cms_ry58/models.json", R"([{"id":"m"},{"id":"m"}])"},
      {"missing topics", "Assets/cms_ry58/topics.json", nullptr},
      {"a list where a text belongs", "Assets/cms_ry58/tasks.json", R"({"types":[{"id":["1"],"parent_id":"0"}]})"},
      {"text where a number belongs", "Assets/cms_ry58/groups_task.json", R"([{"id":1,"from":"zero","to":10}])"},
      {"an object where a list belongs", "Assets/cms_ry58/topics.json", R"([{"id":"1","countries":{"a":1}}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Writes the whole pack again, which undoes the damage of the case before; only then is one
    // file replaced or removed.
    for (auto& [address, text] : ContentFiles()) Write(root / address, text);
    if (c.text) Write(root / c.address, c.text);
    else fs::remove(root / c.address);
    failures.clear();
    NewRun();
    StartBoot();
    AnswerConsent();
    ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }));
    // Longer than the 5 s time-out of the remote configuration. A boot that went on in spite of
    // the failure would have reached the "remote config" step by now.
    L().RunSeconds(8);
    EXPECT_FALSE(InScene("Map"));
    EXPECT_FALSE(Reached("remote config"));
    ASSERT_TRUE(LoadingScenes::instance);
    auto* error = LoadingScenes::instance->txtError.get();
    ASSERT_NE(error, nullptr);
    // The text alone is not enough: the object that holds it must be switched on.
    EXPECT_TRUE(error->gameObject()->parent()->activeSelf());
    EXPECT_NE(error->text.find("content"), std::string::npos) << error->text;
    // The first failure has to name the damaged file, such as "tasks.json". Cases with a missing
    // file are not held to this.
    if (c.text) EXPECT_NE(failures.front().find(fs::path(c.address).filename().string()), std::string::npos) << failures.front();
  }
}

// A file of zero bytes is treated differently from a missing or cut-off one: the list stays empty,
// a line is logged and the boot carries on.
TEST_F(BootTest, EmptyContentFile_LeavesAnEmptyListAndBoots) {
  Write(root / "Assets/cms_ry58/levels.json", "");
  Write(root / "Assets/cms_ry58/groups_task.json", "");
  ASSERT_TRUE(BootToMap());
  EXPECT_TRUE(LoadingController::instances->levels.values.empty());
  EXPECT_TRUE(LoadingController::instances->groupTasks.values.empty());
  EXPECT_TRUE(Logged("levels.json is empty"));
}

TEST_F(BootTest, Consent_WithoutAnAnswerTheBootGoesOnAfterItsTimeOut) {
  StartBoot();
  ASSERT_TRUE(RunUntil([&] { return Reached("consent"); }));
  // 1200 frames are 20 s, which leaves room for the 10 s time-out to run out.
  ASSERT_TRUE(RunUntil([&] { return Reached("content"); }, 1200));
  EXPECT_NEAR(StepTime("content") - StepTime("consent"), 10.0, 2.0 / 60);
  EXPECT_FALSE(Configs::IsCmpDone);
  // A late answer starts nothing a second time.
  consent->CompleteUpdate();
  AnswerRemote({});
  ASSERT_TRUE(RunUntil([&] { return InScene("Map"); }));
  // Counted in the raw list, because StepTime returns the first match and would hide a second
  // start.
  EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](auto& s) { return s.name == "content"; }), 1);
}

TEST_F(BootTest, Consent_AnErrorIsAnAnswer) {
  StartBoot();
  ASSERT_TRUE(RunUntil([&] { return !consent->calls.empty(); }));
  consent->CompleteUpdate(sdk::ConsentError{"no network"});
  AnswerRemote({});
  EXPECT_TRUE(RunUntil([&] { return InScene("Map"); }));
  EXPECT_TRUE(Configs::IsCmpDone);
  EXPECT_LT(StepTime("content"), 1.0);
}
