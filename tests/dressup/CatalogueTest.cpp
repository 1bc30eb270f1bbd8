// The catalogue: tabs from the task, ticks, tab changes, the thumbnails a tab lists, the worn
// and price looks, the first-play tutorial's rules and late tab icons.
#include <gtest/gtest.h>

#include "dressup/DressupTestKit.h"
#include "dressup/ItemThumbController.h"
#include "dressup/LabelDetails.h"
#include "dressup/RyFashionThumb.h"

using namespace engine;
using namespace engine::ui;
using dressuptest::DressupTest;
using dressuptest::FakeLoads;

namespace {

// Tests here start with the tutorial finished. The flag is set in the constructor, before a test
// opens the scene; a test of the tutorial has to clear it before OpenGame. The tab and thumb
// helpers return null when the cell is not visible.
class CatalogueTest : public DressupTest {
 protected:
  CatalogueTest() { Configs::IsFinishTut = true; }
  LabelDetails* tab(bool dress, const std::string& id) {
    GameObject* go = cell(dress, "tab_" + id);
    return go ? go->GetComponent<LabelDetails>() : nullptr;
  }
  RyFashionThumb* thumb(bool dress, const std::string& id) {
    GameObject* go = cell(dress, "thumb_" + id);
    return go ? go->GetComponent<RyFashionThumb>() : nullptr;
  }
  // Writes a space after each id, the last one included, so expected strings end in a space and an
  // empty list gives "". Order and duplicates both show in the comparison.
  static std::string Ids(const std::vector<RyType*>& types) {
    std::string out;
    for (auto* t : types) out += t->id + " ";
    return out;
  }
  static std::string Ids(const std::vector<RyFashionItem*>& items) {
    std::string out;
    for (auto* t : items) out += t->id + " ";
    return out;
  }
  // Counts the posts of an event from this call on and returns an index for Seen. Each counter has
  // its own heap slot, so the address held by the listener stays good when counters_ grows; that
  // address also serves as the listener's key.
  int Count(EventID id) {
    auto* counter = new int(0);
    counters_.emplace_back(counter);
    EventDispatcher::Instance->RegisterListener(id, counter, [counter](const std::any&) { ++*counter; });
    return static_cast<int>(counters_.size() - 1);
  }
  int Seen(int counter) const { return *counters_[counter]; }
  std::vector<std::unique_ptr<int>> counters_;
};

TEST_F(CatalogueTest, Tabs_SplitDressFromMakeUp_InAStableOrderByOrderNum) {
  ASSERT_TRUE(OpenGame());
  // "1" and the style "9" share order 2 and keep the task's order.
  EXPECT_EQ(Ids(dressBar()->dressUpTypes), "32 1 9 2 3 4 6 19 ");
  // Both have order 1 and stay in the task's order. The style type "9" went to the dress bar, so
  // that bar takes more than the dress_up category.
  EXPECT_EQ(Ids(dressBar()->makeupTypes), "40 16 ");
  EXPECT_EQ(Ids(makeUpBar()->makeupTypes), "40 16 ");
  EXPECT_TRUE(cell(true, "tab_32") && cell(true, "tab_19"));
  EXPECT_TRUE(cell(false, "tab_40") && cell(false, "tab_16"));
  EXPECT_EQ(match()->currentDressType->id, "32");
  EXPECT_EQ(match()->currentMakeUpType, nullptr) << "the make-up bar's first tab is selected, not made current";
}

TEST_F(CatalogueTest, Ticks_SitWhereTheBarAndTheLookPutThem) {
  ASSERT_TRUE(OpenGame());
  struct Case {
    bool dress;
    const char* id;
    Vec2 at;
  } cases[] = {{true, "32", {-40, 1.7f}}, {true, "1", {-16.2f, 1.7f}}, {false, "40", {58.7f, 53.9f}},
               {false, "16", {58.7f, 46.6f}}};
  for (const Case& c : cases) {
    LabelDetails* t = tab(c.dress, c.id);
    ASSERT_TRUE(t) << c.id;
    EXPECT_FLOAT_EQ(t->tick->anchoredPosition.x, c.at.x) << c.id;
    EXPECT_FLOAT_EQ(t->tick->anchoredPosition.y, c.at.y) << c.id;
    EXPECT_EQ(t->unTick->anchoredPosition, t->tick->anchoredPosition) << c.id;
  }
  // No hair is chosen yet: the empty mark; a free hair on: the tick.
  EXPECT_FALSE(tab(true, "32")->tick->gameObject()->activeSelf());
  // 132001 costs 0, so the tap puts it on with nothing to pay.
  ASSERT_TRUE(Press(true, "thumb_132001"));
  EXPECT_TRUE(tab(true, "32")->tick->gameObject()->activeSelf());
  EXPECT_FALSE(tab(true, "32")->unTick->gameObject()->activeSelf());
}

TEST_F(CatalogueTest, TapOnTheCurrentTab_DoesNothing) {
  ASSERT_TRUE(OpenGame());
  // Registered after the scene has opened, so a tab selection made during opening is not counted.
  int changes = Count(EventID::OnDressLableClick);
  ASSERT_TRUE(Press(true, "tab_32"));
  EXPECT_EQ(Seen(changes), 0);
  ASSERT_TRUE(Press(true, "tab_1"));
  EXPECT_EQ(Seen(changes), 1);
  EXPECT_EQ(match()->currentDressType->id, "1");
  EXPECT_TRUE(tab(true, "1")->bgSelect->gameObject()->activeSelf());
  EXPECT_FALSE(tab(true, "32")->bgSelect->gameObject()->activeSelf());
}

TEST_F(CatalogueTest, Thumbnails_ListParentsFirst_AndOnlyTheTaskModelsItems) {
  ASSERT_TRUE(OpenGame());
  // 132099 has no models list and 132044 is the Groom's: neither shows.
  EXPECT_EQ(Ids(dressBar()->listRyFashionItemsFitter), "132001 132016 132003 ");
  ASSERT_TRUE(Press(true, "tab_6"));
  // The topic file lists type 7 before type 6, yet the earring 107001 comes last: the tab's own
  // type leads and its child types follow.
  EXPECT_EQ(Ids(dressBar()->listRyFashionItemsFitter), "106001 106002 107001 ");
  EXPECT_TRUE(cell(true, "thumb_107001"));
  ASSERT_TRUE(Press(true, "tab_9"));
  EXPECT_EQ(Ids(dressBar()->listRyFashionItemsFitter), "") << "a type the topic lacks adds nothing";
}

TEST_F(CatalogueTest, Thumbnails_StartAtTheListsStart_AndEveryBindIsLogged) {
  ASSERT_TRUE(OpenGame());
  // Three hair items pass the model filter, so the bound indices run from 0 to 2.
  EXPECT_TRUE(Logged("Updating item at index 0/3"));
  EXPECT_TRUE(Logged("Updating item at index 2/3"));
  auto* dressScroll = Scenes().Find("Game/GameUI/DressBar/Panel/Thumbs")->GetComponent<ScrollRect>();
  auto* makeUpScroll = Scenes().Find("Game/GameUI/MakeUpBar/Panel/Thumbs")->GetComponent<ScrollRect>();
  EXPECT_FLOAT_EQ(dressScroll->content->anchoredPosition.y, 0) << "the top";
  EXPECT_FLOAT_EQ(makeUpScroll->content->anchoredPosition.x, 0) << "the left end";
  EXPECT_TRUE(cell(false, "thumb_140001"));
}

TEST_F(CatalogueTest, Taps_LeaveAtMostOneWornThumbnail_AndAnUnpaidOneShowsItsPrice) {
  ASSERT_TRUE(OpenGame());
  ASSERT_TRUE(Press(true, "thumb_132001"));
  // Both items belong to the hair slot, so the second replaces the first even though it has not
  // been paid for.
  ASSERT_TRUE(Press(true, "thumb_132003"));
  EXPECT_FALSE(thumb(true, "132001")->isEquip);
  RyFashionThumb* unpaid = thumb(true, "132003");
  EXPECT_TRUE(unpaid->isEquip);
  EXPECT_TRUE(unpaid->panelBuyItemPrice->shown());
  EXPECT_FALSE(unpaid->normalItemPrice->shown());
  EXPECT_EQ(unpaid->bgNormal->color, Color::Clear());
  EXPECT_EQ(unpaid->normalItemPrice->txtPrice->text, "10");
  EXPECT_EQ(slot("32")->currentItem, item("132003")) << "tried on";
  // A second tap takes it off again.
  ASSERT_TRUE(Press(true, "thumb_132003"));
  // Taking the item off leaves the slot empty; the hair worn before it, 132001, does not come
  // back.
  EXPECT_EQ(slot("32")->currentItem, nullptr);
  EXPECT_FALSE(unpaid->isEquip);
  EXPECT_TRUE(unpaid->normalItemPrice->shown());
  // Tried on again, then a tab change drops it.
  ASSERT_TRUE(Press(true, "thumb_132003"));
  ASSERT_TRUE(Press(true, "tab_1"));
  // The current tab is now the dress, but the unpaid hair is gone from its slot.
  EXPECT_EQ(slot("32")->currentItem, nullptr);
}

TEST_F(CatalogueTest, APurchase_SelectsTheTabOfTheItemsExactTypeOnly) {
  ASSERT_TRUE(OpenGame());
  ASSERT_TRUE(Press(true, "tab_1"));
  LabelDetails* necklace = tab(true, "6");
  ASSERT_TRUE(necklace);
  // The event is posted directly with the item, without any payment. 107001 has type 7, whose
  // parent is 6, and must not select the parent's tab; 106002 has type 6 itself.
  EventDispatcher::Instance->PostEvent(EventID::OnItemBuy, item("107001"));
  EXPECT_FALSE(necklace->bgSelect->gameObject()->activeSelf()) << "an earring is a child type";
  EventDispatcher::Instance->PostEvent(EventID::OnItemBuy, item("106002"));
  EXPECT_TRUE(necklace->bgSelect->gameObject()->activeSelf());
}

TEST_F(CatalogueTest, Tutorial_MakesItemsFree_KeepsWornItems_AndLocksTheTabs) {
  // Cleared before OpenGame, because the prices and the locked tabs are settled while the scene
  // opens.
  Configs::IsFinishTut = false;
  ASSERT_TRUE(OpenGame());
  for (const char* id : {"32", "1", "19"}) EXPECT_FALSE(tab(true, id)->button->interactable) << id;
  EXPECT_FALSE(Scenes().Find("Game/GameUI/DressBar/Panel/Tabs")->GetComponent<ScrollRect>()->enabled());
  // The fixture prices this item at 12.5, so being free is the tutorial's doing.
  EXPECT_TRUE(item("132003")->isFree);
  ASSERT_TRUE(Press(true, "thumb_132003"));
  ASSERT_TRUE(Press(true, "thumb_132003"));
  EXPECT_EQ(slot("32")->currentItem, item("132003")) << "nothing comes off in the tutorial";
  EXPECT_TRUE(thumb(true, "132003")->isEquip);
  // Press returns false for a button that is not interactable, which is how the locked tab shows
  // here.
  EXPECT_FALSE(Press(true, "tab_1"));
  EXPECT_TRUE(cell(true, "thumb_132016")) << "the hair thumbnails stay";
}

TEST_F(CatalogueTest, ALateOlderTabIcon_NeverReplacesTheNewerOne) {
  ASSERT_TRUE(OpenGame());
  // Installed only now, so that the pictures loaded during opening go through the normal loader
  // and do not wait for an answer.
  FakeLoads fake;
  fake.Install();
  LabelDetailsIcon* icon = tab(true, "1")->iconCategorieNormal.get();
  Forget(icon->SetUpIcon("icon/old.png"));
  Forget(icon->SetUpIcon("icon/new.png"));
  // Answered in reverse order of asking. An icon that simply took whichever picture landed last
  // would end up with icon/old.png.
  ASSERT_TRUE(fake.Answer("icon/new.png"));
  ASSERT_TRUE(fake.Answer("icon/old.png"));
  // Gives the resumed loads time to reach the sprite before it is read.
  Frames(2);
  ASSERT_TRUE(icon->uiSprite->sprite);
  EXPECT_EQ(icon->uiSprite->sprite->name, "icon/new.png");
}

}  // namespace
