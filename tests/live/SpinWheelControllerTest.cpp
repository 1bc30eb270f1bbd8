// The daily spin wheel: the weighted pick, the angles, the free and video spins, what is stored
// at the spin and shown at the landing, the data's fallbacks and the map's spin button.
#include "live/LiveTestKit.h"

#include <filesystem>
#include <fstream>

#include "core/Configs.h"
#include "core/DatetimeController.h"
#include "engine/assets/Assets.h"
#include "engine/util/Random.h"

using namespace livetest;
using engine::GameObject;

namespace {

// Checks the spin wheel from the weighted pick up to the whole popup, along with the map's button
// that opens it. A test puts wheel data in Configs::dailySpinData, opens the popup, calls its
// handlers and advances the loop, then reads the controller's fields, the saved store, the header
// and the log. The data has to be in place before the popup opens. Wheel builds that data with
// equal weights and equal rewards, so the sums expected do not depend on which segment wins;
// Wheel(0) gives an empty list.
std::string Wheel(int segments, const char* type = "SOFT", int value = 100) {
  std::string s = R"({"dailySpinRewardData":[)";
  for (int i = 0; i < segments; ++i)
    s += std::string(i ? "," : "") + R"({"reward_type":")" + type + R"(","value":)" + std::to_string(value) + R"(,"ratio":1})";
  return s + "]}";
}

class SpinTest : public LiveTest {
 protected:
  // Reads the instance anew at each call, since the popup is closed and reopened within a test; it
  // is null once the popup is gone.
  SpinWheelController* Spin() { return SpinWheelController::instance.get(); }
  // Runs the spin through its landing; the reward panel is then up (for a paying segment).
  void RunSpin() { loop.RunSeconds(6.0 + 1.0 + 0.7); }
  // The angle is not reduced to one circle, so full turns can be counted from it.
  float Rotation() { return Spin()->spinningWheelTransform->gameObject()->transform().localRotation(); }
  // An asset folder whose packed wheel is this text (nothing else in it).
  void UsePackedWheel(const std::string& text) {
    // The process id keeps test programs running side by side out of each other's folder. A second
    // call in the same test reuses the folder and overwrites the file.
    root_ = std::filesystem::temp_directory_path() / ("bq-spin-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "Assets/Resources_moved/DS");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the folder becomes the asset root.
    std::ofstream(root_ / SpinWheelController::kPackedData) << text;
    engine::Assets::SetRoot(root_.string());
  }
  ~SpinTest() override {
    // The path stays empty unless UsePackedWheel ran, and then there is nothing to remove.
    if (!root_.empty()) std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_;
};

TEST_F(SpinTest, GetItemNumber_WinsByWeight) {
  // A fixed seed makes the counts the same on each run.
  engine::Random::Seed(11);
  std::vector<DailySpinRewardData> items(3);
  items[0].ratio = 0;
  items[1].ratio = 5;
  items[2].ratio = 5;
  int wins[3] = {0, 0, 0};
  for (int i = 0; i < 10000; ++i) ++wins[SpinWheelController::GetItemNumber(items)];
  EXPECT_EQ(wins[0], 0);
  // Weight 5 of a total of 10 gives 5000 expected wins in 10000 draws. The standard deviation is
  // 50, so 300 is a wide margin.
  EXPECT_NEAR(wins[1], 5000, 300);
  EXPECT_NEAR(wins[2], 5000, 300);
  // A negative weight counts 0; nothing to draw from gives segment 0 without a draw.
  items[0].ratio = -50;
  // Were -50 added as it stands, the total would fall to -40; counted as 0, it leaves the other
  // two weights at 10.
  for (int i = 0; i < 200; ++i) EXPECT_NE(SpinWheelController::GetItemNumber(items), 0);
  // Notes the first number this seed gives, then seeds again. If the calls below drew anything,
  // the last line would get a later number instead.
  engine::Random::Seed(3);
  int next = engine::Random::Range(0, 1000);
  engine::Random::Seed(3);
  std::vector<DailySpinRewardData> none(2);
  none[1].ratio = -4;
  EXPECT_EQ(SpinWheelController::GetItemNumber(none), 0);
  // An empty list also gives 0, which is no valid index into it, so a caller has to check for
  // emptiness itself.
  EXPECT_EQ(SpinWheelController::GetItemNumber({}), 0);
  EXPECT_EQ(engine::Random::Range(0, 1000), next);
}

TEST_F(SpinTest, AnglePerItem_InWholeDegrees) {
  EXPECT_EQ(SpinWheelController::AnglePerItem(8), 45);
  // 360 / 7 is 51.43, cut to 51. No segments gives 0 rather than a division by zero.
  EXPECT_EQ(SpinWheelController::AnglePerItem(7), 51);
  EXPECT_EQ(SpinWheelController::AnglePerItem(0), 0);
}

TEST_F(SpinTest, Opening_LabelsTakeTheirSegmentsValuesAndColours) {
  // The fourth segment's type is GEMS instead of HARD; the checks below expect it to show the gem
  // like the HARD ones.
  Configs::dailySpinData = R"({"dailySpinRewardData":[
    {"reward_type":"SOFT","value":100,"ratio":1},{"reward_type":"HARD","value":2,"ratio":1},
    {"reward_type":"SOFT","value":250,"ratio":1},{"reward_type":"GEMS","value":5,"ratio":1},
    {"reward_type":"SOFT","value":150,"ratio":1},{"reward_type":"HARD","value":10,"ratio":1},
    {"reward_type":"SOFT","value":500,"ratio":1}]})";
  OpenSpin();
  ASSERT_TRUE(Spin());
  EXPECT_EQ(Spin()->anglePerItem, 51);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    DailySpinElement* e = Spin()->dailySpinElements[i].get();
    if (i == 7) {
      EXPECT_FALSE(e->gameObject()->activeSelf());  // seven segments: the eighth label is not used
      continue;
    }
    EXPECT_EQ(e->cash->activeSelf(), i % 2 == 0);
    EXPECT_EQ(e->gem->activeSelf(), i % 2 == 1);
    EXPECT_EQ(e->txtValue->color, i % 2 ? (engine::Color::Rgba8(54, 29, 6)) : (engine::Color::Rgba8(255, 226, 144)));
    // Labels are laid out backwards, so turning the wheel forwards by 51 x i brings label i to
    // angle 0. Label 2 stands at -102 and arrives after 102 degrees.
    EXPECT_NEAR(e->gameObject()->transform().localRotation(), -51.f * i, 1e-3);
  }
  EXPECT_EQ(Spin()->dailySpinElements[2]->txtValue->text, "250");
  EXPECT_EQ(Events("dailyspin_open_popup"), 1);
}

TEST_F(SpinTest, Spin_TurnsForwardAndStopsOnThePickedSegment) {
  Configs::dailySpinData = Wheel(8);
  UseHeader();
  OpenSpin();
  loop.RunSeconds(1);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    float start = std::fmod(Rotation(), 360.f);
    // The first round takes the free spin and the other two take the day's two video spins.
    if (round == 0) Spin()->FreeSpineOfDay();
    else {
      Spin()->WatchAdToSpin();
      WatchVideo(true);
    }
    ASSERT_TRUE(Spin()->spinning);
    // The segment is already picked when the turning starts, so it can be read here and compared
    // with where the wheel stops.
    int item = Spin()->itemNumber;
    EXPECT_FALSE(Spin()->btnBack->GetComponent<engine::ui::Button>()->interactable);
    // Just under the shortest turning time of five seconds, so the wheel must still be busy
    // whichever duration it has.
    loop.RunSeconds(4.9);
    EXPECT_TRUE(Spin()->spinning);  // five or six seconds of turning, then a second's pause
    RunSpin();
    // target = angle x item + turns x 360, reached from where the wheel stood, forwards.
    float end = Rotation();
    // The least target is 5 turns, 1800 degrees, and the start is below 360, so the way travelled
    // is more than 1440.
    EXPECT_GT(end - start, 5 * 360.f - 360.f);
    // With item 3 and 6 turns the wheel ends at 135 + 2160 = 2295; taking off 135 and dividing by
    // 360 gives 6 again. A remainder would mean a stop off the segment.
    float turns = (end - 45.f * item) / 360.f;
    EXPECT_NEAR(turns, std::round(turns), 1e-3);
    EXPECT_GE(std::round(turns), 5);
    EXPECT_LE(std::round(turns), 9);
    EXPECT_NEAR(std::fmod(end, 360.f), 45.f * item, 1e-2);
    EXPECT_TRUE(Spin()->rewardPanel->gameObject()->activeSelf());
    EXPECT_EQ(Spin()->rewardPanel->txtReward->text, "+100");
    // The way back stays disabled through the landing and is enabled again when the reward is
    // finished.
    Spin()->OnFinishReward();
    EXPECT_TRUE(Spin()->btnBack->GetComponent<engine::ui::Button>()->interactable);
  }
}

TEST_F(SpinTest, Flow_FreeSpinThenTwoVideoSpinsThenOut) {
  Configs::dailySpinData = Wheel(8);
  UseHeader();
  OpenSpin();
  loop.RunSeconds(1);
  EXPECT_EQ(Stored(SpinWheelController::kNumOfAdToSpinKey), 2);
  EXPECT_TRUE(Active(Spin()->btnSpin));
  EXPECT_FALSE(Active(Spin()->btnWatchAdToSpin));
  Spin()->FreeSpineOfDay();
  // A second spin taken here would show below as 1200 cash and two click events instead of 1100
  // and one.
  Spin()->FreeSpineOfDay();  // refused while spinning
  // The day and the reward are stored at the spin; the header shows it when the coin lands.
  EXPECT_EQ(engine::Prefs::Get().GetString(SpinWheelController::kSpinDayKey),
            std::to_string(UnixDateTime::ToUnixTime(UnixDateTime::Today())));
  EXPECT_EQ(Configs::Cash.Get(), 1100);
  EXPECT_EQ(HeaderUIManager::instance->txtCash->text, "1000");
  EXPECT_FALSE(DatetimeController::IsSpineAvalable());
  RunSpin();
  // The reward panel is up after RunSpin, but the header's count changes when the coin arrives, a
  // little later.
  loop.RunSeconds(0.8);
  EXPECT_EQ(HeaderUIManager::instance->txtCash->text, "1100");
  EXPECT_EQ(Events("dailyspin_click_spin"), 1);
  Spin()->OnFinishReward();
  EXPECT_TRUE(Active(Spin()->btnWatchAdToSpin));
  EXPECT_FALSE(Active(Spin()->btnSpin));

  // A video that does not pay grants nothing.
  Spin()->WatchAdToSpin();
  // Closing the video unpaid must leave the stored count at 2, or the loop below would start one
  // spin short.
  WatchVideo(false);
  EXPECT_FALSE(Spin()->spinning);
  EXPECT_EQ(Stored(SpinWheelController::kNumOfAdToSpinKey), 2);
  // The values are the spins left after each paid video. The count goes down as the spin starts,
  // before the wheel lands.
  for (int left : {1, 0}) {
    Spin()->WatchAdToSpin();
    WatchVideo(true);
    EXPECT_TRUE(Spin()->spinning);
    EXPECT_EQ(Stored(SpinWheelController::kNumOfAdToSpinKey), left);
    RunSpin();
    Spin()->OnFinishReward();
  }
  // 1000 at the start and 100 for each of three spins.
  EXPECT_EQ(Configs::Cash.Get(), 1300);
  // Clicks are counted, not payments: one for the unpaid video and two for the paid ones.
  EXPECT_EQ(Events("dailyspin_click_get_more_spin"), 3);
  EXPECT_TRUE(Active(Spin()->txtOutSpin));
  EXPECT_FALSE(Active(Spin()->btnWatchAdToSpin));

  // The next opening the same day offers nothing; after local midnight the free spin is back.
  Spin()->Back();
  loop.RunSeconds(0.5);
  EXPECT_FALSE(Spin());
  OpenSpin();
  loop.RunSeconds(1);
  EXPECT_TRUE(Active(Spin()->txtOutSpin));
  Spin()->Back();
  loop.RunSeconds(0.5);
  // The new day is a matter of the local date, not of 24 hours passed; twelve hours carry the
  // test's fixed clock over midnight.
  engine::Clock::Advance(12 * 3600);
  OpenSpin();
  loop.RunSeconds(1);
  EXPECT_TRUE(Active(Spin()->btnSpin));
  EXPECT_EQ(Stored(SpinWheelController::kNumOfAdToSpinKey), 2);
}

TEST_F(SpinTest, Spin_KilledBeforeTheCoinLandsKeepsTheSpinAndItsReward) {
  // Must come before the popup opens, so that the spin is written to the folder that RestartStore
  // reads again.
  UseStoreOnDisk();
  Configs::dailySpinData = Wheel(8, "HARD", 7);
  OpenSpin();
  loop.RunSeconds(1);
  Spin()->FreeSpineOfDay();
  loop.RunSeconds(2);
  RestartStore();  // the process dies mid-spin
  // 30 gems at the start and the 7 of this wheel, though the wheel had turned for just two of its
  // seconds.
  EXPECT_EQ(Configs::Gem.Get(), 37);
  EXPECT_FALSE(DatetimeController::IsSpineAvalable());
}

TEST_F(SpinTest, Opening_WithNoVideoSpinsADayOffersNoButtonAtAll) {
  Configs::dailySpinData = Wheel(8);
  // With no video spins configured the free spin is withheld as well, even though none was taken
  // today.
  Configs::numOfAdToSpin = 0;
  OpenSpin();
  loop.RunSeconds(1);
  EXPECT_EQ(Stored(SpinWheelController::kNumOfAdToSpinKey), 0);
  EXPECT_FALSE(Active(Spin()->btnSpin));
  EXPECT_FALSE(Active(Spin()->btnWatchAdToSpin));
}

TEST_F(SpinTest, Data_SegmentsThatPayNothingAreSkippedWithALineEach) {
  // One good segment, at index 1, sits among five that are refused for different reasons: a
  // negative value, zero, null (read as 0), a value over the 1000000 limit and a negative weight.
  Configs::dailySpinData = R"({"dailySpinRewardData":[
      {"reward_type":"SOFT","value":-101,"ratio":1}, {"reward_type":"SOFT","value":100,"ratio":1},
      {"reward_type":"HARD","value":0,"ratio":1}, {"reward_type":"HARD","value":null,"ratio":1},
      {"reward_type":"SOFT","value":2000000,"ratio":1}, {"reward_type":"SOFT","value":50,"ratio":-3}]})";
  OpenSpin();
  loop.RunSeconds(1);
  ASSERT_TRUE(Spin() && Spin()->allDailySpinData);
  const auto& segments = Spin()->allDailySpinData->dailySpinRewardData;
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].value, 100);
  // The index in a line is the segment's place in the data as received, not in the shortened list,
  // so it points to the entry to correct.
  for (const char* line : {"daily_spin_wheel_data: dailySpinRewardData[0]: value -101 pays nothing; segment skipped",
                           "dailySpinRewardData[2]: value 0 pays nothing", "dailySpinRewardData[3]: value 0 pays nothing",
                           "dailySpinRewardData[4]: value 2000000 is above 1000000",
                           "dailySpinRewardData[5]: ratio -3 is below 0"})
    EXPECT_TRUE(Logged(line)) << line;
  // With a single segment left the pick is certain, so the cash must rise by exactly 100.
  Spin()->FreeSpineOfDay();
  RunSpin();
  EXPECT_EQ(Configs::Cash.Get(), 1100);
  EXPECT_TRUE(Spin()->rewardPanel->gameObject()->activeSelf());
}

TEST_F(SpinTest, Data_UnusableRemoteWheelsFallBackToThePackedOne) {
  // Four gem segments, so a size of 4 means the packed wheel was used and 8 the remote one.
  UsePackedWheel(Wheel(4, "HARD", 9));
  struct Case {
    const char* name;
    std::string remote;
    size_t segments;
    // The text a log line has to contain, or null where the case asks for none.
    const char* logged;
  };
  // The popup has eight labels, so nine segments are refused as a whole rather than cut down,
  // while eight are just accepted.
  const Case cases[] = {
      {"empty", "", 4, nullptr},
      {"not JSON", "{\"dailySpinRewardData\": [", 4, "is not a JSON object"},
      {"no segments", R"({"dailySpinRewardData":[]})", 4, "has no segments"},
      {"more segments than labels", Wheel(9), 4, "has 9 segments"},
      {"none that pays", R"({"dailySpinRewardData":[{"reward_type":"SOFT","value":-101,"ratio":1},
          {"reward_type":"HARD","value":-501,"ratio":1},{"reward_type":"SOFT","value":0,"ratio":1},
          {"reward_type":"SOFT","value":null,"ratio":1}]})", 4, "daily_spin_wheel_data has no usable segment"},
      {"eight good ones", Wheel(8), 8, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the log so that a line from an earlier case cannot satisfy this one.
    lines.clear();
    Configs::dailySpinData = c.remote;
    OpenSpin();
    loop.RunSeconds(1);
    ASSERT_TRUE(Spin());
    ASSERT_TRUE(Spin()->allDailySpinData);
    EXPECT_EQ(Spin()->allDailySpinData->dailySpinRewardData.size(), c.segments);
    if (c.logged) EXPECT_TRUE(Logged(c.logged));
    Spin()->Back();
    // Gives the popup time to close, so the next case opens a new one that reads its own data.
    loop.RunSeconds(0.5);
  }
}

TEST_F(SpinTest, Data_WithoutAUsablePackedWheelThePopupCloses) {
  // Three ways the packed data can fail: text that does not parse, a list with no segments, and
  // twelve segments for eight labels.
  for (std::string packed : {std::string("not json"), Wheel(0), Wheel(12)}) {
    SCOPED_TRACE(packed);
    UsePackedWheel(packed);
    // An empty remote value sends the load straight to the packed wheel, leaving nothing else to
    // fall back to.
    Configs::dailySpinData = "";
    engine::Scenes().Instantiate(live::kDailySpinAddress);
    loop.RunSeconds(1);
    EXPECT_FALSE(SpinWheelController::instance);
    EXPECT_FALSE(engine::Scenes().Find("DailySpinWheelCanvas"));
    EXPECT_TRUE(Logged("the wheel closes"));
  }
}

TEST_F(SpinTest, HudButton_LockedBelowTheLevelAndItsDotGoneAfterTheFreeSpin) {
  Configs::dailySpinData = Wheel(8);
  GameObject* hud = GameObject::Create("HUD");
  engine::ui::kit::MakeCanvas(hud, 10);
  auto make = [&](const std::string& name) {
    auto* rt = engine::ui::kit::CenterBox(hud, name, {0, 0}, {130, 130});
    look::PictureButton(rt, "Buttons/btn_spin");
    return ButtonShowDailySpin::Attach(rt->gameObject());
  };
  Configs::levelUnlockDailySpin = 3;
  // The saved level counts from 0, so 1 is level 2 and still locked, while 2 further down is level
  // 3 and just reaches the unlock level.
  Configs::SaveLevel = 1;  // level 2 of 3
  ButtonShowDailySpin* locked = make("locked");
  loop.RunFrame();
  EXPECT_TRUE(locked->iconlLock->activeSelf());
  EXPECT_FALSE(locked->reddot->activeSelf());
  EXPECT_FALSE(locked->GetComponent<engine::ui::Button>()->interactable);
  engine::Destroy(locked->gameObject());
  Configs::SaveLevel = 2;
  ButtonShowDailySpin* open = make("btnDailySpin");
  loop.RunFrames(2);
  EXPECT_FALSE(open->iconlLock->activeSelf());
  EXPECT_TRUE(open->reddot->activeSelf());
  OpenSpin();
  loop.RunSeconds(1);
  Spin()->FreeSpineOfDay();
  RunSpin();
  Spin()->OnFinishReward();
  // The dot is still on after the spin while the popup is open. Back turns it off at once, with no
  // frame run before the check.
  EXPECT_TRUE(open->reddot->activeSelf());
  Spin()->Back();
  EXPECT_FALSE(open->reddot->activeSelf());
}

}  // namespace
