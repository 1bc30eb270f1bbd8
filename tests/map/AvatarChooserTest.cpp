// The avatar chooser: unlocks by level, the cells of the unlock table, the scroll target,
// choosing, and the loading that the map waits for.
#include <algorithm>

#include "ProfileTestKit.h"
#include "startup/FirebaseController.h"

namespace {

// An entry is the level at which one avatar opens, and that level itself counts. Equal entries
// open several avatars at once.
int Unlocked(const std::vector<int>& table, int level) {
  return int(std::count_if(table.begin(), table.end(), [level](int entry) { return level >= entry; }));
}

TEST_F(ProfileTest, Unlocks_TheLevelGivesTheUnlockedAvatarsAndTheNextNotice) {
  struct Case {
    int level, unlocked, next;
  };
  // Level 10 raises the count from 2 to 4 in one step, so the table holds 10 twice. The notice
  // names the first entry above the level: at 10 it is already 12. At 128 all 30 are open, and -1
  // stands for no further notice.
  const Case cases[] = {{1, 2, 10}, {10, 4, 12}, {109, 28, 121}, {121, 29, 128}, {128, 30, -1}};
  const auto& table = Configs::LevelsUnlockAvatars;
  for (const auto& c : cases) {
    EXPECT_EQ(Unlocked(table, c.level), c.unlocked) << "L=" << c.level;
    EXPECT_EQ(ChooseAvatarGrid::NextUnlockLevel(table, c.level), c.next) << "L=" << c.level;
  }
}

TEST_F(ProfileTest, CurrentLevel_CountsAWonFurthestCityBeforeItsFlight) {
  Configs::SaveLevel = 8;
  // The current level is one above the saved one, and a won city waiting for its flight adds one
  // more: 8 gives 9, then 10.
  EXPECT_EQ(ChooseAvatarGrid::CurrentLevel(), 9);
  Configs::IsNextLevel = true;
  EXPECT_EQ(ChooseAvatarGrid::CurrentLevel(), 10);
}

TEST_F(ProfileTest, Cells_OnePerUsableTableEntry_AnEmptyTableTakesTheBuiltInOne) {
  struct Case {
    const char* name;
    bool fromRemote;
    const char* remote;
    int cells;
    bool logged;
  };
  // An untouched table has 30 entries and logs nothing. An empty remote text parses to no levels,
  // so the built-in table is used and logged. In "5, x, 7" the bad piece is skipped and two levels
  // remain.
  const Case cases[] = {
      {"never set", false, "", 30, false},
      {"remote empty text", true, "", 30, true},
      {"a piece that is not a number", true, "5, x, 7", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh scene, an empty log and default settings, so that no table or
    // log line is left from the case before.
    engine::Scenes().DestroyEverything();
    loop.scenes().LoadScene("ProfileTest");
    lines.clear();
    Configs::ResetToDefaults();
    if (c.fromRemote) {
      // As remote configuration leaves them.
      Configs::DefaultLevelsUnlockAvatar = c.remote;
      Configs::LevelsUnlockAvatars = FirebaseController::ParseAvatarLevels(c.remote);
    }
    Place();
    ASSERT_NE(Grid(), nullptr);
    EXPECT_EQ(Grid()->itemCount(), c.cells);
    // The fallback replaces the shared table itself and not only the grid's cells, so both sizes
    // must agree.
    EXPECT_EQ(int(Configs::LevelsUnlockAvatars.size()), c.cells);
    EXPECT_EQ(Logged("gives no levels; using the built-in table of 30"), c.logged);
    EXPECT_FALSE(Grid()->txtError->gameObject()->activeSelf());
  }
}

TEST_F(ProfileTest, NewPlayer_HasTwoAvatarsOpenTheFirstChosenAndTheNoticeAtLevel10) {
  Place();
  std::vector<AvatarStatus> s = Statuses();
  // The size is asserted first because the indexes below would otherwise run past the end.
  // Statuses count from 0 and cells from 1, so s[2] and Cell(3) are the same avatar.
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s[0], AvatarStatus::Selected);
  EXPECT_EQ(s[1], AvatarStatus::Normal);
  EXPECT_EQ(s[2], AvatarStatus::Locked);
  EXPECT_EQ(Grid()->nextLevel, 10);
  EXPECT_EQ(Grid()->txtNoti->text, "New avatar at level 10");
  // A locked cell keeps its picture under the lock mark.
  EXPECT_TRUE(Cell(3)->lock->activeSelf());
  EXPECT_EQ(Cell(3)->txtLockLevel->text, "Lv.10");
}

TEST_F(ProfileTest, ScrollTarget_TenthsRoundHalfToEvenOnTheExactFraction) {
  struct Case {
    int avatar, count;
    float target;
  };
  // The target is 1 - (avatar - 1) / count, rounded to tenths, plus 0.1. Avatar 24 of 30 gives
  // 0.233, then 0.2, then 0.3. The last two cases are exact halves: 6 of 20 gives 0.75, which goes
  // up to the even 0.8, and 16 of 20 gives 0.25, which goes down to 0.2.
  const Case cases[] = {{1, 30, 1.1f}, {16, 30, 0.6f}, {24, 30, 0.3f}, {30, 30, 0.1f}, {6, 20, 0.9f}, {16, 20, 0.3f}};
  for (const auto& c : cases) {
    auto t = ChooseAvatarGrid::ScrollTarget(c.avatar, c.count);
    ASSERT_TRUE(t.has_value());
    EXPECT_FLOAT_EQ(*t, c.target) << c.avatar << "/" << c.count;
  }
  // With no cells there is nothing to divide by, so no target is returned.
  EXPECT_FALSE(ChooseAvatarGrid::ScrollTarget(1, 0).has_value());
}

TEST_F(ProfileTest, AvatarNumber_AStoredTextThatIsNotANumberCountsAsOne) {
  // Nothing is stored yet, and the number is 1 as well.
  EXPECT_EQ(ChooseAvatarGrid::AvatarNumber(), 1);
  UserInfo::avatar = "9";
  EXPECT_EQ(ChooseAvatarGrid::AvatarNumber(), 9);
  UserInfo::avatar = "nine";
  EXPECT_EQ(ChooseAvatarGrid::AvatarNumber(), 1);
}

TEST_F(ProfileTest, Choosing_LeavesOneSelectedCellAndThePicturesFollow) {
  Configs::SaveLevel = 30;  // L = 31: avatars 1 to 10 are open
  UserProfileAssistant* profile = Place();
  UserProfileAssistant::Open();
  Cell(2)->LabelClick();
  // A tap stores the choice, moves the selected mark from the old cell to the new one and changes
  // the picture in both the profile and the header.
  EXPECT_EQ(UserInfo::avatar.Get(), "2");
  EXPECT_EQ(Cell(2)->avatarStatus, AvatarStatus::Selected);
  EXPECT_EQ(Cell(1)->avatarStatus, AvatarStatus::Normal);
  auto before = Statuses();
  EXPECT_EQ(std::count(before.begin(), before.end(), AvatarStatus::Selected), 1);
  EXPECT_EQ(SpriteName(profile->imgAvatar.get()), "avatar_2");
  EXPECT_EQ(SpriteName(HeaderUserProfile::instance->imgAvatar.get()), "avatar_2");

  // Cells scrolled away and back are bound again, to other indexes; one choice still shows.
  Grid()->JumpTo(29);
  Grid()->JumpTo(0);
  Cell(5)->LabelClick();
  auto s = Statuses();
  EXPECT_EQ(std::count(s.begin(), s.end(), AvatarStatus::Selected), 1);
  EXPECT_EQ(Cell(5)->avatarStatus, AvatarStatus::Selected);
  EXPECT_EQ(UserInfo::avatar.Get(), "5");
}

TEST_F(ProfileTest, Choosing_TheSelectedOrALockedCellIgnoresTheTap) {
  Place();
  Cell(1)->LabelClick();  // selected
  Cell(3)->LabelClick();  // locked at level 10
  EXPECT_EQ(UserInfo::avatar.Get(), "1");
  // The avatar reads "1" even when nothing is stored, so only the missing key proves that the taps
  // wrote nothing.
  EXPECT_FALSE(prefs().HasKey("USER_AVATAR"));
  EXPECT_EQ(Cell(1)->avatarStatus, AvatarStatus::Selected);
  EXPECT_EQ(Cell(3)->avatarStatus, AvatarStatus::Locked);
}

TEST_F(ProfileTest, SavedAvatar_IsSelectedAndScrolledTo) {
  // Avatar 9 has to be open at the player's level for the saved choice to be a valid one.
  Configs::SaveLevel = 30;
  UserInfo::avatar = "9";
  Place();
  Seconds(0.6);
  EXPECT_EQ(Cell(9)->avatarStatus, AvatarStatus::Selected);
  auto* scroll = Grid()->GetComponent<engine::ui::ScrollRect>();
  // 1 - 8/30 = 0.733 -> 0.7, + 0.1: the elastic view settles where the grid allows.
  EXPECT_GT(scroll->verticalNormalizedPosition(), 0.5f);
  EXPECT_LE(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(ProfileTest, Loading_ReadyOneSecondAndAFrameAfterTheStart_AndTheGuardReportsAt8s) {
  MakeAvatars();
  profileui::PlaceInMap();
  loop.RunFrame();  // the chooser starts
  // The clock is read after the first frame, because the chooser's waits count from its start.
  double start = engine::GetTime().time;
  loop.RunUntil([this] { return Grid()->isRechieveDone; }, 600);
  double ready = engine::GetTime().time - start;
  EXPECT_GE(ready, 1.0);
  // The allowance covers the extra frame after the second, plus some slack.
  EXPECT_LE(ready, 1.0 + 2.5 / 60);
  EXPECT_EQ(Grid()->itemCount(), 30);
  // This stops 7.9 s after the start, just before the guard reports, and the next run passes the 8
  // s mark.
  loop.RunSeconds(8.0 - ready - 0.1);
  EXPECT_FALSE(Logged("xxx Rechieve"));
  loop.RunSeconds(0.2);
  EXPECT_TRUE(Logged("xxx Rechieve done with no error"));
}

TEST_F(ProfileTest, Loading_TheGuardSetsTheFlagWhenLoadingStalled) {
  Place();
  Grid()->isRechieveDone = false;  // as if the grid never reported
  Seconds(7);
  // The guard finds the flag still false, so it sets the flag itself and logs the error line in
  // place of the normal one.
  EXPECT_TRUE(Grid()->isRechieveDone);
  EXPECT_TRUE(Logged("xxx Rechieve error Force DoneRetrieve call"));
}

TEST_F(ProfileTest, Loading_APopupDestroyedWhileLoadingEndsItsStepsQuietly) {
  // Before the first wait ends, and while the 7 s guard waits.
  for (double at : {0.5, 2.0}) {
    SCOPED_TRACE(at);
    engine::Scenes().DestroyEverything();
    loop.scenes().LoadScene("ProfileTest");
    lines.clear();
    MakeAvatars();
    profileui::PlaceInMap();
    Seconds(at);
    loop.scenes().LoadScene("ProfileTest");  // the next scene takes the popup away
    // Nine seconds go past the time at which the guard would have reported. The text looked for is
    // the start of both guard lines, so neither may appear.
    Seconds(9);
    EXPECT_FALSE(Logged("xxx Rechieve"));
    EXPECT_FALSE(UserProfileAssistant::instance);
  }
}

}  // namespace
