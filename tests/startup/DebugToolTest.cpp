// The developer panel: the time offset and its whole-number rule, the level jump, currency,
// the wipe, the toast, what its presence turns on, and its place in the first scene.
#include "SettingsTestKit.h"
#include "core/CoreUi.h"

#include <climits>

#include "BootTestKit.h"
#include "core/Currency.h"
#include "live/DailyMissionController.h"

using namespace engine;
using namespace engine::ui;
using boottest::BootTest;
using boottest::LocalServer;

namespace {
// Drives the developer panel through the handlers behind its buttons and then reads what they
// changed: prefs, Configs values, scene objects and hooks. The SettingsTest cases build a panel by
// hand and reach it through DebugTool::instance, while the BootTest cases check whether the first
// scene builds one and how its time offset reaches the mission-day check. Destruction, scene loads
// and timers take effect as the loop runs, so the tests run frames or seconds before they read
// such results.
DebugTool* MakePanel() {
  DebugTool::Build(nullptr);
  return DebugTool::instance.get();
}

// The toast is the parent object of the text. A hidden toast reads as "", so text left over from
// an earlier message is not taken for a visible one.
std::string ToastText(DebugTool* tool) {
  GameObject* toast = tool->txtTb->gameObject()->parent();
  return toast->activeSelf() ? tool->txtTb->text : std::string();
}
}  // namespace

// The typed number is added to the stored total, and both must fit an int: 86400 with -3600 gives
// 82800, while 2147483000 with 1000 would be 2147484000 and is refused. Empty input is the one
// refusal here that shows a toast; the others are silent and leave the store alone.
TEST_F(SettingsTest, NextDayTestClick_AddsOnlyAWholeNumberThatKeepsTheTotalAnInt) {
  DebugTool* tool = MakePanel();
  struct Case {
    const char* typed;
    // nullopt means the key is absent, which is not the same as a stored 0: a refusal must not
    // create the key.
    std::optional<int64_t> storedBefore;
    std::string toast;  // "" none
    std::optional<int64_t> storedAfter;
  };
  const std::string ok = "Ok!Tong so giay da them la ";
  const Case cases[] = {
      {"", std::nullopt, "Khong duoc de trong", std::nullopt},
      {"abc", std::nullopt, "", std::nullopt},
      {"1.5", std::nullopt, "", std::nullopt},
      {"2147483648", std::nullopt, "", std::nullopt},
      {"-2147483649", std::nullopt, "", std::nullopt},
      {"99999999999", 5, "", 5},
      {"1000", 2147483000, "", 2147483000},  // the sum would pass the largest int
      {"-1000", -2147483000, "", -2147483000},
      {"86400", std::nullopt, ok + "86400 giay", 86400},
      {"-3600", 86400, ok + "82800 giay", 82800},
      {" +7 ", 0, ok + "7 giay", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.typed + "\"");
    prefs().DeleteKey(DebugTool::kTestNextDayKey);
    if (c.storedBefore) prefs().SetInt(DebugTool::kTestNextDayKey, *c.storedBefore);
    // Rows pass much faster than a toast times out, so one left from an earlier row would be read
    // as this row's.
    tool->txtTb->gameObject()->parent()->SetActive(false);
    // The Ref turns false once the object is destroyed, which is how the test sees the screen
    // close.
    Ref<GameObject> missions(GameObject::Create("missions"));
    missions->AddComponent<DailyMissionController>();
    tool->ipfTimeAdd->SetText(c.typed);
    tool->NextDayTestClick();
    loop.RunFrames(1);
    EXPECT_EQ(ToastText(tool), c.toast);
    if (c.storedAfter) EXPECT_EQ(prefs().GetInt(DebugTool::kTestNextDayKey, -1), *c.storedAfter);
    else EXPECT_FALSE(prefs().HasKey(DebugTool::kTestNextDayKey));
    // A new offset closes the daily mission screen, to be built again on the new day.
    bool changed = c.storedAfter && c.storedAfter != c.storedBefore;
    // Going from 5 to 5 is no change and keeps the screen; going from 0 to 7, or from no key to
    // 86400, closes it.
    EXPECT_EQ(bool(missions), !changed);
    // A screen that outlived a refused row is removed here, so the next row starts with just its
    // own.
    if (missions) Destroy(missions.get());
    loop.RunFrames(1);
  }
}

// A total outside the int range reads as 0 and is not cut to the nearest limit: 2147483648 gives
// 0, not 2147483647.
TEST_F(SettingsTest, TestNextDay_IsReadOnlyWithinTheIntRange) {
  const std::pair<int64_t, int> cases[] = {{-5, -5}, {INT_MAX, INT_MAX}, {int64_t(INT_MAX) + 1, 0}, {-(1LL << 40), 0}};
  for (auto [stored, read] : cases) {
    prefs().SetInt(DebugTool::kTestNextDayKey, stored);
    EXPECT_EQ(DebugTool::testNextDay(), read) << stored;
  }
  EXPECT_TRUE(Logged("beyond a whole number of seconds"));
}

// The typed level counts from 1 and SaveLevel from 0, so "5" stores 4 and "200" stores 199, while
// 0 and 201 are refused. On the map, text that is refused still drops the overlay; empty text, or
// being in the Game scene, leaves everything as it was.
TEST_F(SettingsTest, GotoLevel_JumpsOnTheMapToALevelThatExists_AndAlwaysDropsTheOverlay) {
  DebugTool* tool = MakePanel();
  struct Case {
    const char* typed;
    const char* scene;
    bool dropsOverlay;
    int saveLevel;  // -1: unchanged
  };
  const Case cases[] = {
      {"0", "Map", true, -1},         {"201", "Map", true, -1},   {"1a", "Map", true, -1},
      {"99999999999", "Map", true, -1}, {"-3", "Map", true, -1},  {"", "Map", false, -1},
      {"5", "Game", false, -1},       {"5", "Map", true, 4},      {"200", "Map", true, 199},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in " + c.scene);
    Open(c.scene);
    // No row expects 9 as a new level, so finding it afterwards proves that nothing was written.
    Configs::SaveLevel = 9;
    Ref<GameObject> overlay(Scenes().Instantiate(TutorialController::kAddress));
    loop.RunFrames(1);
    ASSERT_TRUE(TutorialController::instance);
    // A plain object dies with its scene. Its loss shows that the map was loaded again, which the
    // unchanged scene name could not show.
    Ref<GameObject> marker(GameObject::Create("marker"));
    tool->ShowUI();
    tool->ipfLevel->SetText(c.typed);
    tool->GotoLevel();
    loop.RunFrames(3);
    EXPECT_EQ(bool(overlay), !c.dropsOverlay);
    EXPECT_EQ(Configs::SaveLevel.Get(), c.saveLevel < 0 ? 9 : c.saveLevel);
    // A jump reloads the map and hides the panel.
    EXPECT_EQ(bool(marker), c.saveLevel < 0);
    EXPECT_EQ(tool->gameObject()->child(1)->activeSelf(), c.saveLevel < 0);
    if (overlay) Destroy(overlay.get());
  }
}

// The balance is written at once, from 1000 to 6000, while the header's number climbs towards it:
// still short after 0.5 s, there after 0.8 s.
TEST_F(SettingsTest, AddCurrency_GivesFiveThousandCountedUpOverThreeQuarters) {
  DebugTool* tool = MakePanel();
  Scenes().Instantiate(coreui::kHeaderAddress);
  loop.RunFrames(1);
  HeaderUIManager* header = HeaderUIManager::instance.get();
  ASSERT_NE(header, nullptr);
  tool->AddCurrency(1);
  EXPECT_EQ(Configs::Cash.Get(), 6000);
  loop.RunSeconds(0.5);
  EXPECT_NE(header->txtCash->text, "6000");
  loop.RunSeconds(0.3);
  EXPECT_EQ(header->txtCash->text, "6000");
  tool->AddCurrency(2);
  EXPECT_EQ(Configs::Gem.Get(), 5030);
}

TEST_F(SettingsTest, ResetAllData_EmptiesTheStoreAndEndsTheGame) {
  DebugTool* tool = MakePanel();
  prefs().SetInt("FINISH_TUTORIAL", 1);
  prefs().SetString("USER_NAME", "Ann");
  Configs::Cash = 99;
  // The quit is a request recorded by the loop, so the test goes on and can still read the store
  // and the exit code.
  tool->ResetAllData();
  for (const char* key : {"FINISH_TUTORIAL", "USER_NAME", "save_money_key"}) EXPECT_FALSE(prefs().HasKey(key)) << key;
  EXPECT_TRUE(loop.QuitRequested());
  EXPECT_EQ(loop.ExitCode(), 0);
}

TEST_F(SettingsTest, Toast_TheFirstTimerHidesASecondToastToo) {
  DebugTool* tool = MakePanel();
  tool->ShowTB("one");
  loop.RunSeconds(2);
  tool->ShowTB("two");
  EXPECT_EQ(ToastText(tool), "two");
  // This is 3.05 s after "one" but just 1.05 s after "two": a new toast does not cancel or restart
  // the timer already running.
  loop.RunSeconds(1.05);
  EXPECT_EQ(ToastText(tool), "");
  // The second timer still runs: it hides a third toast 2 s after it came.
  tool->ShowTB("three");
  // Now 4.9 s from the start. The timer of "two", started at 2 s, ends near 5 s, between this
  // check and the next.
  loop.RunSeconds(1.85);
  EXPECT_EQ(ToastText(tool), "three");
  loop.RunSeconds(0.15);
  EXPECT_EQ(ToastText(tool), "");
}

TEST_F(SettingsTest, Presence_TurnsOnPrayAndTheSwitchesOtherScreensRead) {
  EXPECT_FALSE(Pray::Enabled());
  // Three states: nullopt without a panel, false with a panel whose switch is off, true once it is
  // ticked.
  EXPECT_EQ(DebugTool::AbsoluteWin(), std::nullopt);
  EXPECT_FALSE(DebugTool::TestFly());
  DebugTool* tool = MakePanel();
  EXPECT_TRUE(Pray::Enabled());
  EXPECT_EQ(DebugTool::AbsoluteWin(), false);
  tool->ShowUI();
  PointerEventData e;
  tool->absoluteWin->OnPointerClick(e);
  EXPECT_EQ(DebugTool::AbsoluteWin(), true);
  tool->toggleTestFly->OnPointerClick(e);
  EXPECT_TRUE(DebugTool::TestFly());
  // A second panel goes; the first stays, and survives a scene load.
  Ref<GameObject> copy(DebugTool::Build(nullptr));
  Open("Game");
  EXPECT_FALSE(copy);
  EXPECT_EQ(DebugTool::instance.get(), tool);
  Destroy(tool->gameObject());
  loop.RunFrames(1);
  EXPECT_FALSE(Pray::Enabled());
  EXPECT_EQ(DebugTool::AbsoluteWin(), std::nullopt);
}

TEST_F(BootTest, FirstScene_HoldsThePanelOnlyInPanelBuilds) {
  // The destructor runs even when an ASSERT leaves the test early; otherwise the static flag would
  // stay set for later tests.
  struct Restore {
    ~Restore() { DebugTool::inBuild = false; }
  } restore;
  for (bool inBuild : {false, true}) {
    SCOPED_TRACE(inBuild ? "panel build" : "default build");
    NewRun();
    // Must come before StartBoot, because the first scene is where the flag decides whether a
    // panel appears.
    DebugTool::inBuild = inBuild;
    StartBoot();
    L().RunFrames(1);
    EXPECT_EQ(bool(DebugTool::instance), inBuild);
    // The hook may be unset, so it is tested before it is called; unset counts as no panel.
    EXPECT_EQ(bool(CoreHooks::developerPanelExists && CoreHooks::developerPanelExists()), inBuild);
    ASSERT_TRUE(RunUntil([&] { return InScene("Loading"); }));
    EXPECT_EQ(bool(DebugTool::instance), inBuild);
  }
}

TEST_F(BootTest, MissionDayTest_TakesThePanelsSecondsButNotOnTheDeviceClock) {
  // The server gives the same time on each request, so a new day can come from the panel's offset
  // alone.
  LocalServer server(std::map<std::string, LocalServer::Answer>{{"/t", {R"({"unixtime": 1710115300})", 0}}});
  auto* api = engine::GameObject::Create("api")->AddComponent<APILoadingController>();
  auto check = [&] {
    std::optional<ActiveMission> out;
    // The coroutine takes its data as parameters and captures nothing, since captures would live
    // in the lambda object, which is gone once check returns.
    auto run = [](engine::Task<ActiveMission> t, std::optional<ActiveMission>* o) -> engine::Task<void> {
      *o = co_await std::move(t);
    };
    engine::Forget(run(api->CheckActiveEvent(), &out));
    L().RunUntil([&] { return out.has_value(); }, 100000);
    return out->dayStatus;
  };
  DebugTool::Build(nullptr);
  DebugTool* tool = DebugTool::instance.get();
  Configs::timeApiMain = server.Url("/t");
  EXPECT_EQ(check(), 1);  // the first roll-over
  EXPECT_EQ(check(), 0);
  // 86400 s is 24 hours, so the same server time now falls on the next day and the status goes
  // from 0 back to 1.
  tool->ipfTimeAdd->SetText("86400");
  tool->NextDayTestClick();
  EXPECT_EQ(check(), 1);
  EXPECT_EQ(api->m_currentTime, 1710115300 + 86400);
  // No server: the device clock, without the offset.
  Configs::timeApiMain = "http://127.0.0.1:9/api/ip";
  // Lets the check fall back on the device clock. The 86400 is still stored, yet the time must
  // come out without it.
  Configs::ignore_time_server = 1;
  check();
  EXPECT_EQ(api->m_currentTime, engine::Clock::LocalSeconds());
}
