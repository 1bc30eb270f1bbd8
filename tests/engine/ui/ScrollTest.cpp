/*
 * Drives scroll views, a virtual grid and a pager with injected input and direct calls, then
 * checks where the content ends up. The injector queues its steps and the stage's loop plays them,
 * so a test calls Settle before it reads positions. Fixtures build the view, and tests that need
 * one make their own. In the plain view the content's y runs from 0 at the top to 1400 (2000 -
 * 600) at the bottom, while the normalized position runs the other way, from 1 to 0.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/UiTestKit.h"

using namespace uitest;
using engine::input::InputInjector::Drag;
using engine::input::InputInjector::Tap;

namespace {

// A vertical scroll view: a 500 x 600 viewport at design (100, 200), content 2000 tall
// hanging from the viewport's top.
struct ScrollFixture {
  UiStage s;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  ScrollFixture() {
    GameObject* view = Box(s.canvasObject, "view", 100, 200, 500, 600)->gameObject();
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    content = RectOf(GameObject::Create("content", view));
    // Anchored across the viewport's top edge with a top pivot: the width follows the view and the
    // height is fixed at 2000.
    content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000});
    scroll->content = content;
  }
};

TEST(ScrollRect, DragMovesTheContentThenInertiaCarriesItAndSlowsDown) {
  ScrollFixture f;
  EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), 1, 1e-4);  // at the top
  // A quick upward flick of 300 px; the content follows the finger exactly.
  input::InputInjector::Press(350, 700);
  // Design y runs down and anchoredPosition.y runs up, so six moves of 50 px, from 700 to 400,
  // raise the content by +300.
  for (int k = 1; k <= 6; ++k) input::InputInjector::Move(350, 700 - 50.f * k);
  // No extra frame: the content is read right after the last move has played, while the finger is
  // still down.
  Settle(f.s.loop, 0);
  EXPECT_NEAR(f.content->anchoredPosition.y, 300, 0.01);
  input::InputInjector::Release(350, 400);
  Settle(f.s.loop, 0);
  float released = f.content->anchoredPosition.y;
  EXPECT_GT(f.scroll->velocity.y, 500);
  f.s.loop.RunSeconds(0.25);
  float later = f.content->anchoredPosition.y;
  EXPECT_GT(later, released + 50);
  float v1 = f.scroll->velocity.y;
  f.s.loop.RunSeconds(0.25);
  EXPECT_LT(f.scroll->velocity.y, v1);
  f.s.loop.RunSeconds(10);
  // Exactly 0, not merely small: the slowdown has to end in a full stop.
  EXPECT_EQ(f.scroll->velocity.y, 0);
  float n = f.scroll->verticalNormalizedPosition();
  EXPECT_GT(n, 0);
  // The drag alone would leave 1 - 300 / 1400 = 0.786, so a lower value proves that inertia added
  // travel. Staying above 0 shows that it stopped short of the bottom.
  EXPECT_LT(n, 1 - 300.f / 1400);
}

TEST(ScrollRect, ElasticEdgesPullBackAndClampedEdgesStop) {
  ScrollFixture f;
  // Pulling down at the top stretches by less than the finger moved.
  input::InputInjector::Press(350, 300);
  // Fifteen moves of 20 px pull 300 px past the top edge.
  for (int y = 320; y <= 600; y += 20) input::InputInjector::Move(350, float(y));
  Settle(f.s.loop, 0);
  float stretched = f.content->anchoredPosition.y;
  EXPECT_LT(stretched, -20);
  EXPECT_GT(stretched, -300);
  input::InputInjector::Release(350, 600);
  Settle(f.s.loop, 0);
  f.s.loop.RunSeconds(1.5);
  EXPECT_NEAR(f.content->anchoredPosition.y, 0, 0.5);

  // The same 300 px pull, now clamped, must leave the content at the edge itself.
  f.scroll->movementType = MovementType::Clamped;
  Drag(350, 300, 350, 600, 0.2);
  Settle(f.s.loop, 0);
  EXPECT_NEAR(f.content->anchoredPosition.y, 0, 0.01);
}

TEST(ScrollRect, NormalizedPositionReadsAndSetsTheContentPlace) {
  ScrollFixture f;
  struct Case {
    float normalized, contentY;
  };
  // contentY is (1 - normalized) * 1400: 0.25 gives 0.75 * 1400 = 1050.
  for (Case c : {Case{0, 1400}, Case{1, 0}, Case{0.5f, 700}, Case{0.25f, 1050}}) {
    f.scroll->SetVerticalNormalizedPosition(c.normalized);
    EXPECT_NEAR(f.content->anchoredPosition.y, c.contentY, 0.01) << c.normalized;
    EXPECT_NEAR(f.scroll->verticalNormalizedPosition(), c.normalized, 1e-4);
  }
  std::vector<float> seen;
  // Added after the loop above, so the recorded values come from the 0.8 change alone.
  f.scroll->onValueChanged.AddListener([&](Vec2 v) { seen.push_back(v.y); });
  f.scroll->SetVerticalNormalizedPosition(0.8f);
  f.s.loop.RunFrame();
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back(), 0.8f, 1e-4);
}

TEST(ScrollRect, AButtonInsideClicksOnATapButNotOnADrag) {
  ScrollFixture f;
  int clicks = 0;
  MakeButton(f.content->gameObject(), "cell", 0, 0, 500, 200, &clicks);
  Tap(350, 300);
  Settle(f.s.loop);
  EXPECT_EQ(clicks, 1);
  // The finger lifts at y 250, inside the 200 to 400 span where the button began, so it is the
  // drag that cancels the click and not a release outside the button.
  Drag(350, 300, 350, 250, 0.2);
  Settle(f.s.loop);
  EXPECT_EQ(clicks, 1);
  EXPECT_GT(f.content->anchoredPosition.y, 40);
}

TEST(ScrollRect, TheWheelScrollsTheViewUnderThePointer) {
  ScrollFixture f;
  input::InputInjector::Wheel(350, 500, -2);  // towards the player: further down the list
  Settle(f.s.loop);
  EXPECT_NEAR(f.content->anchoredPosition.y, 2 * f.scroll->scrollSensitivity, 0.5);
}

TEST(ScrollRect, RubberBandFollowsLessThanThePull) {
  struct Case {
    float over, view, want;
  };
  // The wanted figures fit (1 - 1 / (over * 0.55 / view + 1)) * view, with the sign of over put
  // back: 100 over a 600 view gives 0.08397 * 600 = 50.38.
  for (Case c : {Case{0, 600, 0}, Case{100, 600, 50.38f}, Case{-100, 600, -50.38f}, Case{600, 600, 212.90f}}) {
    float got = ScrollRect::RubberDelta(c.over, c.view);
    EXPECT_NEAR(got, c.want, 0.5) << c.over;
    EXPECT_LE(std::abs(got), std::abs(c.over));
  }
}

// A grid of 1000 items, 3 per row, 160 x 190 cells with 10 px gaps, in the 500 x 600 view.
struct GridFixture : ScrollFixture {
  VirtualGrid* grid = nullptr;
  int created = 0;
  std::vector<int> bound;
  // Both callbacks must be in place before SetItemCount, because tests find bound cells straight
  // after construction, with no frame run. Three 160 px columns and two 10 px gaps fill the 500 px
  // width.
  GridFixture() {
    grid = scroll->gameObject()->AddComponent<VirtualGrid>();
    grid->lines = 3;
    grid->cellSize = {160, 190};
    grid->spacing = {10, 10};
    grid->createCell = [this](GameObject* parent) {
      ++created;
      GameObject* cell = GameObject::Create("cell", parent);
      cell->AddComponent<Image>();
      return cell;
    };
    grid->bindCell = [this](GameObject* cell, int index) {
      bound.push_back(index);
      // The name carries the bound index, so a test can tell a rebound cell from a stale one.
      cell->SetName("cell" + std::to_string(index));
    };
    grid->SetItemCount(1000);
  }
  // Sorted by index, so *begin() is the first item in view.
  std::set<int> Visible() const {
    std::set<int> out;
    for (auto& [i, c] : grid->visibleCells()) out.insert(i);
    return out;
  }
  static std::set<int> Range(int lo, int hi) {
    std::set<int> out;
    for (int i = lo; i <= hi; ++i) out.insert(i);
    return out;
  }
};

TEST(VirtualGrid, OnlyCellsInViewExistAndAreBound) {
  GridFixture f;
  // Rows of 200: rows 0, 1, 2 fill 600 exactly.
  EXPECT_EQ(f.Visible(), f.Range(0, 8));
  EXPECT_EQ(std::set<int>(f.bound.begin(), f.bound.end()), f.Range(0, 8));
  // Row 3 would start at 600, right on the view's lower edge, so it must not be made.
  EXPECT_EQ(f.created, 9);
  // 1000 items need 334 rows (333 * 3 = 999, one left over). The last row has no gap below it,
  // hence the -10.
  EXPECT_NEAR(f.content->size().y, 334 * 200 - 10, 0.01);
  // Cell 4 sits in row 1, column 1.
  ScreenRect r = RectOf(f.grid->CellAt(4))->ScreenBounds();
  EXPECT_NEAR(r.x, 100 + 170, 0.01);
  EXPECT_NEAR(r.y, 200 + 200, 0.01);
}

TEST(VirtualGrid, ScrollingRecyclesCellsInsteadOfMakingMore) {
  GridFixture f;
  f.bound.clear();
  f.scroll->SetVerticalNormalizedPosition(0.5f);
  f.s.loop.RunFrame();
  auto vis = f.Visible();
  ASSERT_FALSE(vis.empty());
  int firstRow = *vis.begin() / 3;
  float top = f.content->anchoredPosition.y;
  // Travel is 66790 - 600 = 66190, so halfway is 33095 and 33095 / 200 gives row 165. The view
  // then ends at 33695 and touches rows 165 to 168, which makes the 12 cells allowed below.
  EXPECT_EQ(firstRow, int(top / 200));
  EXPECT_LE(vis.size(), 12u);
  EXPECT_LE(f.created, 12);
  for (int i : f.bound) EXPECT_TRUE(vis.count(i)) << "bound a cell out of view: " << i;
  // Every visible cell shows its own index.
  for (auto& [i, cell] : f.grid->visibleCells()) EXPECT_EQ(cell->name(), "cell" + std::to_string(i));
  // A drag through many rows still reuses the pool.
  for (int k = 0; k < 5; ++k) Drag(350, 750, 350, 250, 0.1);
  Settle(f.s.loop);
  f.s.loop.RunSeconds(2);
  // Four rows in view take 12 cells; 15 leaves room for one spare row.
  EXPECT_LE(f.created, 15);
}

TEST(VirtualGrid, JumpToShowsTheItemsLineAtTheTopAsFarAsTheContentAllows) {
  GridFixture f;
  // Item 500 is in row 166, which starts with item 498. Item 999 cannot reach the top: travel ends
  // at 66190, exactly where the cells of row 330 end, so row 331 leads with item 993. An index
  // outside the list counts as the nearest end.
  struct Case {
    int index;
    int firstVisible;
  };
  // The last three rows fill the view exactly when it is scrolled to the end.
  for (Case c : {Case{500, 498}, Case{0, 0}, Case{999, 993}, Case{-5, 0}, Case{5000, 993}}) {
    f.grid->JumpTo(c.index);
    EXPECT_EQ(*f.Visible().begin(), c.firstVisible) << c.index;
    EXPECT_TRUE(f.grid->CellAt(std::clamp(c.index, 0, 999))) << c.index;
  }
  // Fewer items than the view holds: the extra cells go back to the pool.
  f.grid->SetItemCount(4);
  // The last case left the view at the far end, so shrinking the list must also bring the first
  // items back into view.
  EXPECT_EQ(f.Visible(), f.Range(0, 3));
  EXPECT_GE(f.grid->pooledCount(), 1u);
  f.grid->SetItemCount(0);
  EXPECT_TRUE(f.Visible().empty());
}

// Four pages in a 500-wide horizontal view.
struct PagerFixture {
  UiStage s;
  ScrollRect* scroll = nullptr;
  Pager* pager = nullptr;
  RectTransform* content = nullptr;
  std::vector<int> changes;
  PagerFixture() {
    GameObject* view = Box(s.canvasObject, "pager", 125, 300, 500, 400)->gameObject();
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    content = RectOf(GameObject::Create("pages", view));
    scroll->content = content;
    // Pages get no size or place here; the tests expect them to be laid out 500 px apart by the
    // view's components.
    for (int i = 0; i < 4; ++i) GameObject::Create("page" + std::to_string(i), content->gameObject())->AddComponent<Image>();
    pager = view->AddComponent<Pager>();
    // Listening starts before the first frame, so a report made during setup would be recorded and
    // fail the tests.
    pager->onPageChanged.AddListener([this](int p) { changes.push_back(p); });
    s.loop.RunFrame();
  }
  void Finish() {
    Settle(s.loop);
    s.loop.RunSeconds(1.5);
  }
};

TEST(Pager, SnapsToTheNearestPageOrFollowsAFlick) {
  struct Case {
    const char* what;
    float dx;
    double seconds;
    int page;
  };
  // Half a page is 250 px. A 150 px drag over 1 s springs back, yet 120 px in 0.08 s, about 1500
  // px/s, turns the page: speed counts as well as distance.
  const Case cases[] = {
      {"slow drag past half turns the page", -300, 1.0, 1},
      {"slow drag short of half springs back", -150, 1.0, 0},
      {"fast short flick turns the page", -120, 0.08, 1},
      {"flick the wrong way at the first page stays", 150, 0.08, 0},
  };
  for (const Case& c : cases) {
    PagerFixture f;
    Drag(375, 500, 375 + c.dx, 500, c.seconds);
    f.Finish();
    EXPECT_EQ(f.pager->currentPage(), c.page) << c.what;
    EXPECT_NEAR(f.content->anchoredPosition.x, -500.f * c.page, 0.01) << c.what;
    EXPECT_FALSE(f.pager->isSnapping()) << c.what;
    std::vector<int> want;
    // Springing back to the same page is not a change and must not be reported.
    if (c.page != 0) want.push_back(c.page);
    EXPECT_EQ(f.changes, want) << c.what;
  }
}

TEST(Pager, GoToPageAnimatesOrJumpsAndReportsTheChange) {
  PagerFixture f;
  f.pager->GoToPage(2);
  EXPECT_TRUE(f.pager->isSnapping());
  f.Finish();
  EXPECT_NEAR(f.content->anchoredPosition.x, -1000, 0.01);
  f.pager->GoToPage(9, false);  // past the end: the last page
  // Read without running a frame, so the jump has to be immediate.
  EXPECT_NEAR(f.content->anchoredPosition.x, -1500, 0.01);
  f.pager->GoToPage(3);  // already there
  // Page 1, passed on the way to 2, is not reported, and neither is the second request for page 3.
  EXPECT_EQ(f.changes, (std::vector<int>{2, 3}));
  // The next page's picture is where the view is.
  ScreenRect r = RectOf(f.content->gameObject()->child(3))->ScreenBounds();
  // Page 3 lies 1500 px into the content, which is shifted by -1500, so it lands on the view's
  // left edge at 125.
  EXPECT_NEAR(r.x, 125, 0.01);
  EXPECT_NEAR(r.w, 500, 0.01);
}

}  // namespace
