// The level page: where it opens, the rows' zig-zag and locks, a tap on an open row, and a row
// shown for another city cancelling its icon.
#include "map/CityTestKit.h"

using namespace engine;

namespace citytest {
namespace {

// Drives the level page through the HUD on a loaded map and reads the result back from the list's
// cells. A test opens the map at a saved level, opens the page and lets frames run, because the
// list and its rows can be read once the page is up. Rows are looked up by zero-based index, while
// their labels and the analytics event count levels from one. Taps go through the UI, so the tap
// tests cover the row's own handler, the page closing and the city popup that follows.
class LevelPageTest : public CityTest {
 protected:
  LevelMapController* list() const {
    return hud() && hud()->panelLevel ? hud()->panelLevel->GetComponentInChildren<LevelMapController>(true) : nullptr;
  }
  ItemLevelMap* Row(int index) const {
    GameObject* cell = list() ? list()->CellAt(index) : nullptr;
    return cell ? cell->GetComponent<ItemLevelMap>() : nullptr;
  }
  void OpenPage() {
    hud()->OpenLevelPage();
    loop.RunSeconds(0.5);
  }
};

TEST_F(LevelPageTest, Opens_TwoRowsAboveTheFurthestCityAndFadesIn) {
  struct Case {
    int saved, first;
  };
  // The first row is the saved level less two, held at zero: 2 gives 0, 3 gives 1 and 10 gives 8.
  for (Case c : {Case{0, 0}, Case{2, 0}, Case{3, 1}, Case{10, 8}}) {
    SCOPED_TRACE(c.saved);
    OpenAt(c.saved, 200);
    hud()->OpenLevelPage();
    loop.RunFrames(2);
    auto* group = hud()->panelLevel->GetComponent<ui::CanvasGroup>();
    EXPECT_EQ(group->alpha, 0) << "placed first, faded in 100 ms later";
    loop.RunSeconds(0.4);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_EQ(LevelMapController::FirstRow(), c.first);
    ASSERT_FALSE(list()->visibleCells().empty());
    EXPECT_EQ(list()->visibleCells().begin()->first, c.first);
    EXPECT_EQ(list()->itemCount(), 200);
    // Opened again after a scroll, it goes back there.
    hud()->CloseLevelPage();
    // The close has to fade out fully before the list is scrolled and the page opened again.
    loop.RunSeconds(0.3);
    list()->JumpTo(150);
    OpenPage();
    EXPECT_EQ(list()->visibleCells().begin()->first, c.first);
    // The cases share one fixture, so the scene and the store are dropped before the next OpenAt.
    Scenes().DestroyEverything();
    Prefs::Close();
  }
}

TEST_F(LevelPageTest, Rows_ZigZagWithTheLineTowardsThePreviousRow) {
  OpenAt(0, 40);
  OpenPage();
  struct Case {
    int row;
    Vec2 at;
    bool left, right;
  };
  for (Case c : {Case{0, {-170, 20}, false, false}, Case{1, {170, 20}, true, false}, Case{2, {-170, 20}, false, true}}) {
    SCOPED_TRACE(c.row);
    ItemLevelMap* row = Row(c.row);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->_city->anchoredPosition, c.at);
    EXPECT_EQ(row->tf_DotLine->anchoredPosition, c.at);
    EXPECT_EQ(Active(row->dotLineLeft), c.left);
    EXPECT_EQ(Active(row->dotLineRight), c.right);
  }
}

TEST_F(LevelPageTest, LockedRowIgnoresTaps_AnOpenRowClosesThePageAndOpensItsCity) {
  OpenAt(3, 40);
  // Named before the page opens, since the row's label is built from it: index 3 with "Lyon" reads
  // "4. LYON".
  content()->levels.values[3].name = "Lyon";
  OpenPage();
  ItemLevelMap* locked = Row(4);
  ASSERT_TRUE(locked);
  EXPECT_EQ(locked->txtLevelName->text, "LEVEL 5");
  EXPECT_TRUE(Active(locked->iconLock));
  // Emptied so that the counts below come from the two taps alone.
  analytics->events.clear();
  TapUi(locked->gameObject());
  loop.RunSeconds(0.3);
  EXPECT_TRUE(hud()->isShowLevelPage);
  EXPECT_EQ(Events("level_open_level"), 0);

  ItemLevelMap* open = Row(3);
  EXPECT_EQ(open->txtLevelName->text, "4. LYON");
  EXPECT_FALSE(Active(open->iconLock));
  // Away from Home first, so the row's selection shows.
  UIBottomBarButton* home = bar()->btnHome.get();
  home->SetNormal();
  sounds.clear();
  TapUi(open->gameObject());
  EXPECT_TRUE(home->isClick);
  EXPECT_EQ(Sounds(Configs::str_sfx_button_tap), 1);
  loop.RunSeconds(1.5);
  EXPECT_FALSE(hud()->isShowLevelPage);
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Shown()->orderNumber, 3);
  EXPECT_EQ(Events("level_open_level"), 1);
  for (auto& e : analytics->events) {
    if (e.name == "level_open_level") {
      // The event carries the one-based level: row 3 is sent as 4.
      EXPECT_EQ(std::get<int64_t>(*e.Find("level")), 4);
    }
  }
}

TEST_F(LevelPageTest, RowShownForAnotherCity_CancelsItsIconLoad) {
  OpenAt(3, 40);
  OpenPage();
  // With level 3 saved the list opens at row 1, so this cell is on screen.
  ItemLevelMap* row = Row(1);
  ASSERT_TRUE(row);
  Forget(row->InitCityLevel(30));
  ASSERT_TRUE(row->cancellationTokenSource);
  // Taken before the second call, so the check below follows the first load even if the row holds
  // another source by then.
  CancellationToken first = row->cancellationTokenSource->Token();
  EXPECT_FALSE(first.IsCancellationRequested());
  // No frame runs between the two calls, so the cancel must come from the call itself.
  Forget(row->InitCityLevel(31));
  EXPECT_TRUE(first.IsCancellationRequested());
  CancellationToken second = row->cancellationTokenSource->Token();
  row->gameObject()->SetActive(false);
  EXPECT_TRUE(second.IsCancellationRequested()) << "a row switched off stops its load too";
}

}  // namespace
}  // namespace citytest
