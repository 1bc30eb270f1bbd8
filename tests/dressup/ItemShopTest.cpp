// Buying and renting during the match: which taps open the buy-or-rent panel, its tweens, a
// purchase paid once and reported in order, money that is short, rentals whatever the order of
// the video's reward and close (also late ones), and the 12-hour countdown on the thumbnails.
#include <gtest/gtest.h>

#include "core/CoreUi.h"
#include "core/HeaderUIManager.h"
#include "core/TGlobal.h"
#include "dressup/DressupTestKit.h"
#include "dressup/RyFashionThumb.h"
#include "dressup/RyShopController.h"
#include "dressup/ShopItemController.h"
#include "dressup/UiGameController.h"
#include "startup/DailyMissionApi.h"
#include "sdk/ads/FakeMediation.h"
#include "services/IronSourceController.h"

using namespace engine;
using dressuptest::DressupTest;

namespace {

// Plays purchases and rentals through the real thumbnails and shop panels, with fake ads, recorded
// analytics and saved prefs as witnesses. A tap on a thumbnail wears the item and, if it is still
// to pay, makes it the pending item of the dress or make-up panel; the panel's buttons then buy or
// rent it. Each outcome is read from several places at once: currency, saved keys, mission counts,
// events and the state of the panel. Prefs carry over between matches, so table tests that reopen
// the match clear them first.
class ItemShopTest : public DressupTest {
 protected:
  ItemShopTest() {
    Configs::IsFinishTut = true;
    coreui::RegisterCoreUi();
    UseAnalytics(true);
    // The text holds XXX where the price goes. A panel that is open shows "Buy for " and the
    // price, and after closing it is back to the bare text, so both states can be told apart.
    CoreHooks::localizedString = [](std::string_view table, std::string_view key) -> std::optional<std::string> {
      if (table == "LocalVariable" && key == "txt_item_cost") return std::string("Buy for XXX");
      return std::nullopt;
    };
    HeaderHooks::showShop = [this](int type) { shopOpened.push_back(type); };
  }
  // The hook set in the constructor points at this fixture, so it must be gone before the fixture
  // is.
  ~ItemShopTest() override { HeaderHooks::Reset(); }

  // Task 11 (the Bride), with the mission service counting purchases and rentals.
  bool Open() {
    TopicController::nextTaskId = "11";
    if (!StartMatch(1)) return false;
    // The service is made once and kept across scene changes, so opening the match again doesn't
    // double the counts. It also has to be there when a reward arrives after the match has ended.
    if (!DailyMissionApi::instance) {
      auto* api = GameObject::Create("missions")->AddComponent<DailyMissionApi>();
      DontDestroyOnLoad(api->gameObject());
      for (const char* type : {"BUY_XXX_ITEM_AD", "BUY_XXX_ITEM_SOFT_CURRENCY", "BUY_XXX_ITEM_HARD_CURRENCY"}) {
        auto m = std::make_shared<Mission>();
        m->missionType = type;
        // No test here counts past 3, so a mission never reaches its goal of 10 and the saved
        // number is the plain count.
        m->require = 10;
        api->m_missions.push_back(m);
      }
    }
    return true;
  }
  ShopItemController* shop(bool dress = true) const {
    RyShopController* hub = RyShopController::instance.get();
    return (dress ? hub->shopDressController : hub->shopMakeUpController).get();
  }
  bool PanelOpen(bool dress = true) const { return shop(dress)->panelShop->gameObject()->activeSelf(); }
  RyFashionThumb* Thumb(bool dress, const std::string& id) const {
    // No cell means no thumbnail, and the null lets callers tell a missing thumbnail from one in
    // the wrong state.
    GameObject* go = cell(dress, "thumb_" + id);
    return go ? go->GetComponent<RyFashionThumb>() : nullptr;
  }
  // Shows the tab and taps the item's thumbnail.
  void TapItem(const std::string& tab, const std::string& id, bool dress = true) {
    // The tab is pressed only if the thumbnail isn't there yet; pressing needlessly could disturb
    // the state under test, since a tab change takes an unpaid item off.
    if (cell(dress, "tab_" + tab) && !cell(dress, "thumb_" + id)) {
      ASSERT_TRUE(Press(dress, "tab_" + tab));
    }
    // The two frames give the list time to build its cells before one is pressed.
    Frames(2);
    ASSERT_TRUE(Press(dress, "thumb_" + id)) << id;
    Frames(1);
  }
  int Events(const std::string& name, const std::string& item = "") const {
    int n = 0;
    for (auto& e : analytics->events) {
      if (e.name != name) continue;
      auto* v = e.Find("item");
      // With no item given, every event of that name counts. Otherwise the event needs a text
      // parameter equal to the id; a missing one or one of another type doesn't count.
      if (item.empty() || (v && std::holds_alternative<std::string>(*v) && std::get<std::string>(*v) == item)) ++n;
    }
    return n;
  }
  // A missing key gives -1, so "never counted" differs from a count of 0.
  int64_t Pref(const std::string& key) const { return Prefs::Get().GetInt(key, -1); }
  bool Has(const std::string& key) const { return Prefs::Get().HasKey(key); }
  void Rent() { ASSERT_TRUE(Tap("ShopDress/panelShop/btnRent")); }

  std::vector<int> shopOpened;
};

TEST_F(ItemShopTest, ATap_OpensThePanelOnlyForAnItemStillToPay) {
  // The unlock key is made of the type and the id: type 6 and item 106002 give UnlockItem6106002.
  // The rental key has only the id, and its value is the time the rental began.
  struct Case {
    const char* name;
    const char* tab;
    const char* id;
    std::function<void(ItemShopTest&)> before;
    bool opens;
    const char* button;  // the purchase button shown
  } cases[] = {
      {"a free item", "32", "132001", {}, false, ""},
      {"a bought item", "6", "106002", [](ItemShopTest&) { Prefs::Get().SetInt("UnlockItem6106002", 1); }, false, ""},
      {"a rented item", "6", "106002",
       [](ItemShopTest&) { Prefs::Get().SetInt("RENT_KEY_106002", TGlobal::GetUnixTime()); }, false, ""},
      {"a cash item", "6", "106002", {}, true, "panelShopItemCoin"},
      {"a gem item", "1", "101013", {}, true, "panelShopItemGem"},
      {"any item in the first match", "6", "106002", [](ItemShopTest&) { Configs::IsFinishTut = false; }, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the purchase or rental saved by the row before, since three rows in a line use the
    // same item.
    Prefs::Get().DeleteAll();
    Configs::IsFinishTut = true;
    ASSERT_TRUE(Open());
    // The row's setup comes after the opening and before the tap, so the game has to notice a key
    // or flag that changed during the match.
    if (c.before) c.before(*this);
    TapItem(c.tab, c.id);
    EXPECT_EQ(PanelOpen(), c.opens);
    if (!c.opens) continue;
    // The item on offer must be the tapped one, because the purchase buttons pay for whatever is
    // pending here.
    EXPECT_EQ(shop()->currentItemBuy, item(c.id));
    for (const char* button : {"panelShopItemCoin", "panelShopItemGem"})
      EXPECT_EQ(Ui(std::string("ShopDress/panelShop/") + button)->activeSelf(), std::string(c.button) == button);
    std::string price = std::to_string(item(c.id)->Price());
    EXPECT_EQ(shop()->txt_btn_price_coin->text, price);
    EXPECT_EQ(shop()->shopLableItemPrice->txtLable->text, "Buy for " + price);
    // The same thumbnail again takes the item off and closes the panel.
    ASSERT_TRUE(Press(true, std::string("thumb_") + c.id));
    EXPECT_NE(slot(item(c.id)->type_id)->currentItem, item(c.id));
    EXPECT_TRUE(shop()->isClosing());
  }
}

TEST_F(ItemShopTest, Panels_DressSlidesUpAndBack_MakeUpFadesOverItsDim) {
  ASSERT_TRUE(Open());
  ui::RectTransform* panel = shop()->panelShop.get();
  TapItem("6", "106002");
  loop.RunSeconds(0.4);
  EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 560);
  EXPECT_FLOAT_EQ(UiGameController::instane->btnReview->anchoredPosition.y, UiGameController::kReviewHiddenY);
  shop()->CloseShopItem(false);
  loop.RunSeconds(0.175);
  // Halfway through the 0.35 s the panel is halfway down from 560. It moves about 27 units a
  // frame, so 35 allows for one frame of difference, while an out-quad slide would already be near
  // 140.
  EXPECT_NEAR(panel->anchoredPosition.y, 280, 35) << "linear on the way down";
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  loop.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 0);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_EQ(shop()->shopLableItemPrice->txtLable->text, "Buy for XXX");
  EXPECT_FLOAT_EQ(UiGameController::instane->btnReview->anchoredPosition.y, UiGameController::kReviewShownY);

  // Make-up: a lipstick with a price.
  item("116001")->price = "30";
  match()->ChangeGameState();
  loop.RunSeconds(0.8);
  ShopItemController* makeUp = shop(false);
  TapItem("16", "116001", false);
  EXPECT_TRUE(PanelOpen(false));
  // Opening the make-up panel also moves the back-to-dress button, and its slide must already be
  // running one frame after the tap.
  EXPECT_FLOAT_EQ(UiGameController::instane->SlideOf(UiGameController::instane->btnBackDressUp.get()).Duration(), 0.3f);
  loop.RunSeconds(0.255);
  // The content is at full strength while the dim is still on its way. On closing it is the other
  // way round: the dim is gone first and the content still shows.
  EXPECT_FLOAT_EQ(makeUp->shopMakeUpcontent->alpha, 1);
  EXPECT_LT(makeUp->maskMakeUpShop->color.a, 0.75f) << "the dim takes 0.3 s";
  loop.RunSeconds(0.05);
  EXPECT_FLOAT_EQ(makeUp->maskMakeUpShop->color.a, 0.75f);
  // A tap on the dim only closes the panel; the lipstick stays on.
  ASSERT_TRUE(Tap("ShopMakeUp/panelShop/maskMakeUpShop"));
  loop.RunSeconds(0.22);
  EXPECT_NEAR(makeUp->maskMakeUpShop->color.a, 0, 0.03);
  EXPECT_GT(makeUp->shopMakeUpcontent->alpha, 0);
  loop.RunSeconds(0.06);
  EXPECT_FALSE(PanelOpen(false));
  // Closing by the dim only drops the offer, whereas a second tap on the thumbnail takes the item
  // off.
  EXPECT_EQ(slot("16")->currentItem, item("116001"));
  EXPECT_FLOAT_EQ(UiGameController::instane->btnReview->anchoredPosition.y, UiGameController::kReviewHiddenY)
      << "the preview button stays out in make-up";
}

TEST_F(ItemShopTest, Purchase_PaysOnceInOrder_AndMoneyShortOpensTheShopWithThePanelKept) {
  ASSERT_TRUE(Open());
  // Sounds and the purchase event go into one list, so their order among each other can be
  // checked.
  std::vector<std::string> order;
  CoreHooks::playSound = [&](const std::string& name) { order.push_back(name); };
  // The entry tells whether the panel was already closing when the event came. The plain name
  // expected below means listeners hear of the purchase before the close begins.
  EventDispatcher::Instance->RegisterListener(EventID::OnItemBuy, this, [&](const std::any&) {
    order.push_back(shop()->isClosing() ? "OnItemBuy (closing)" : "OnItemBuy");
  });
  TapItem("6", "106002");
  // Drops the sounds of the thumbnail tap, so the list holds only what the purchase causes.
  order.clear();
  ASSERT_TRUE(Tap("ShopDress/panelShop/panelShopItemCoin"));
  ASSERT_TRUE(Tap("ShopDress/panelShop/panelShopItemCoin"));  // while the panel closes
  EXPECT_EQ(Configs::Cash, 980);
  EXPECT_TRUE(item("106002")->isUnlock());
  EXPECT_EQ(order, (std::vector<std::string>{"item_buy_complete", "OnItemBuy"}));
  EXPECT_TRUE(shop()->isClosing());
  EXPECT_EQ(Events("buy_item_cash", "106002"), 1);
  EXPECT_EQ(Pref("BUY_XXX_ITEM_SOFT_CURRENCY"), 1);
  EXPECT_EQ(slot("6")->currentItem, item("106002")) << "the item stays on, now owned";
  EXPECT_TRUE(Thumb(true, "106002")->isEquip);
  loop.RunSeconds(0.4);
  // Its pending item is kept after the close; a buy for it now pays nothing.
  shop()->BuyItem();
  EXPECT_EQ(Configs::Cash, 980);

  // Gems: 10 from 30, counted as a gem purchase.
  TapItem("1", "101013");
  ASSERT_TRUE(Tap("ShopDress/panelShop/panelShopItemGem"));
  EXPECT_EQ(Configs::Gem, 20);
  EXPECT_EQ(Events("buy_item_gem", "101013"), 1);
  EXPECT_EQ(Pref("BUY_XXX_ITEM_HARD_CURRENCY"), 1);

  // Too little cash: the shop opens on cash and the offer stays.
  loop.RunSeconds(0.4);
  Configs::Cash = 5;
  TapItem("32", "132003");
  ASSERT_TRUE(Tap("ShopDress/panelShop/panelShopItemCoin"));
  // A single entry of 1 means the shop was asked for once, on its cash page. Nothing is charged,
  // and the pending item stays so the player can buy it after topping up.
  EXPECT_EQ(shopOpened, std::vector<int>{1});
  EXPECT_EQ(Configs::Cash, 5);
  EXPECT_FALSE(item("132003")->isUnlock());
  EXPECT_TRUE(PanelOpen());
  EXPECT_FALSE(shop()->isClosing());
  EXPECT_EQ(shop()->currentItemBuy, item("132003"));
  // The listener uses a local list of this test, so it has to be removed before the test returns.
  EventDispatcher::Instance->RemoveListener(EventID::OnItemBuy, this);
}

TEST_F(ItemShopTest, Rental_ByVideo_WhateverTheOrderOfRewardAndClose) {
  // The reward alone decides. It may come before or after the close, a close without it gives
  // nothing, and without a video there are no events at all.
  struct Case {
    const char* name;
    std::vector<const char*> events;
    bool filled;
    bool rents;
  } cases[] = {
      {"reward then close", {"rewarded", "closed"}, true, true},
      {"close then reward", {"closed", "rewarded"}, true, true},
      {"close only", {"closed"}, true, false},
      {"no video", {}, false, false},
  };
  UseAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::Get().DeleteAll();
    Configs::IsFinishTut = true;
    ASSERT_TRUE(Open());
    mediation->rewarded->ready = c.filled;
    // The fake keeps its list of shown videos over all rows, so each row compares with the count
    // from before its own tap.
    size_t shown = mediation->rewarded->shownPlacements.size();
    TapItem("6", "106002");
    // Events and sounds are cleared after the thumbnail tap, leaving only those of the rental to
    // be counted.
    analytics->events.clear();
    sounds.clear();
    RecordSounds();
    Rent();
    ASSERT_EQ(mediation->rewarded->shownPlacements.size(), shown + (c.filled ? 1 : 0));
    if (c.filled) {
      EXPECT_EQ(mediation->rewarded->shownPlacements.back(), "hire_item");
      mediation->rewarded->FireDisplayed();
    }
    for (const char* e : c.events) {
      if (std::string(e) == "rewarded") mediation->rewarded->FireRewarded();
      else mediation->rewarded->FireClosed();
    }
    EXPECT_EQ(Has("RENT_KEY_106002"), c.rents);
    EXPECT_EQ(item("106002")->isRent, c.rents);
    // The prefs were cleared for this row, so a rental brings the count to 1 and a row without one
    // leaves the key missing, read as -1.
    EXPECT_EQ(Pref("BUY_XXX_ITEM_AD"), c.rents ? 1 : -1);
    EXPECT_EQ(Events("normal_buy_item_ad", "106002"), c.rents ? 1 : 0);
    EXPECT_EQ(shop()->isClosing(), c.rents) << "without a reward the panel stays";
    EXPECT_EQ(Played("button_tap"), c.rents);
    if (c.rents) {
      // The saved value is the start of the rental, not its end; the 12 hours are reckoned from
      // it.
      EXPECT_EQ(Pref("RENT_KEY_106002"), TGlobal::GetUnixTime());
      loop.RunFrames(2);
      EXPECT_EQ(Thumb(true, "106002")->txtTimeRent->text, "11:59") << "12 h less two frames";
      EXPECT_FLOAT_EQ(Thumb(true, "106002")->rentItemUi->alpha, 1);
    }
  }
}

TEST_F(ItemShopTest, ALateReward_RentsTheItemOfTheTap_NotTheOneOfferedNow_NorOneBoughtMeanwhile) {
  UseAds();
  ASSERT_TRUE(Open());
  // The video is closed, the player moves on to another tab and another item, then it pays.
  TapItem("6", "106002");
  // The request has to remember the item at this tap, because the pending item of the panel
  // changes before the reward comes.
  Rent();
  mediation->rewarded->FireDisplayed();
  mediation->rewarded->FireClosed();
  // Going to another tab also replaces the pending item: 106002 was on offer when the video
  // started, 132003 is now.
  TapItem("32", "132003");
  ASSERT_EQ(shop()->currentItemBuy, item("132003"));
  mediation->rewarded->FireRewarded();
  EXPECT_TRUE(Has("RENT_KEY_106002"));
  EXPECT_TRUE(item("106002")->isRent);
  EXPECT_FALSE(Has("RENT_KEY_132003"));
  EXPECT_TRUE(PanelOpen());
  EXPECT_FALSE(shop()->isClosing()) << "the panel offers another item: it is left alone";
  EXPECT_EQ(Pref("BUY_XXX_ITEM_AD"), 1);
  EXPECT_EQ(Events("normal_buy_item_ad", "106002"), 1);

  // Bought while the video was out: the late reward counts, but rents nothing.
  mediation->rewarded->ready = true;
  Rent();
  mediation->rewarded->FireDisplayed();
  mediation->rewarded->FireClosed();
  // The purchase falls between the close of the video and its reward, so ownership has to be
  // looked at again when the reward arrives.
  ASSERT_TRUE(Tap("ShopDress/panelShop/panelShopItemCoin"));
  ASSERT_TRUE(item("132003")->isUnlock());
  mediation->rewarded->FireRewarded();
  EXPECT_FALSE(Has("RENT_KEY_132003"));
  // The count goes from 1 to 2 although no rental was saved: the watched video still counts for
  // the mission.
  EXPECT_EQ(Pref("BUY_XXX_ITEM_AD"), 2);

  // Rent while the panel closes: nothing is asked of the mediation.
  mediation->rewarded->ready = true;
  Rent();
  // The two videos are those of the earlier rentals. One is ready, so it is the closing panel that
  // keeps a third from being shown.
  EXPECT_EQ(mediation->rewarded->shownPlacements.size(), 2u);

  // A reward that comes after the match has gone still rents its item, by id.
  loop.RunSeconds(0.4);
  TapItem("1", "101013");
  // The video made ready above wasn't used by the tap that was turned away, so it serves this one.
  Rent();
  mediation->rewarded->FireDisplayed();
  mediation->rewarded->FireClosed();
  match()->BackToHome();
  // Waits until the match's controller is gone, at most 600 frames. The reward then finds no panel
  // or match, and the saved key and the mission count must work without them.
  ASSERT_TRUE(loop.RunUntil([] { return !TopicController::instances; }, 600));
  mediation->rewarded->FireRewarded();
  EXPECT_TRUE(Has("RENT_KEY_101013"));
  EXPECT_EQ(Pref("BUY_XXX_ITEM_AD"), 3);
}

TEST_F(ItemShopTest, RentalCountdown_ShowsMinutesLeft_AndRunningOutEndsOnlyTheRental) {
  int64_t now = TGlobal::GetUnixTime();
  // A rental lasts 43200 s. Minutes are rounded down, so a fresh one reads 11:59, yet a single
  // second left still reads 00:01 and not 00:00. A start 3600 s in the future leaves 46800 s, just
  // under 13 hours once time passes, hence 12:59.
  struct Case {
    const char* name;
    const char* id;
    int64_t rentedAgo;
    bool bought;
    bool stillRented;
    const char* shown;  // countdown text while rented
  } cases[] = {
      {"a second left", "106002", 43199, false, true, "00:01"},
      {"run out", "132003", 43200, false, false, ""},
      {"run out, also bought", "101013", 50000, true, false, ""},
      {"the clock was set back", "106001", -3600, false, true, "12:59"},
  };
  // Saved before the match, as an earlier session left them.
  for (const Case& c : cases) {
    Prefs::Get().SetInt(std::string("RENT_KEY_") + c.id, now - c.rentedAgo);
    // The 1 in the key is the item's type, which fits because the only bought item of the table,
    // 101013, is of type 1.
    if (c.bought) Prefs::Get().SetInt(std::string("UnlockItem1") + c.id, 1);
  }
  ASSERT_TRUE(Open());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char* tab = item(c.id)->type_id == "32" ? "32" : item(c.id)->type_id == "1" ? "1" : "6";
    ASSERT_TRUE(Press(true, std::string("tab_") + tab));
    Frames(2);
    RyFashionThumb* thumb = Thumb(true, c.id);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(item(c.id)->isRent, c.stillRented);
    // A rental that has run out also loses its saved key, while the purchase of the same item has
    // a key of its own and stays.
    EXPECT_EQ(Has(std::string("RENT_KEY_") + c.id), c.stillRented);
    EXPECT_EQ(item(c.id)->isUnlock(), c.bought) << "running out never takes a purchase away";
    if (c.stillRented) {
      EXPECT_EQ(thumb->txtTimeRent->text, c.shown);
    }
    // The normal price shows only if the item is neither rented nor bought; the countdown or the
    // ownership takes its place otherwise.
    EXPECT_EQ(thumb->normalItemPrice->shown(), !c.stillRented && !c.bought);
  }

  // Running out while worn: the item stays on and the panel asks for its price.
  ASSERT_TRUE(Press(true, "tab_32"));
  Frames(2);
  // Leaves 10 s of the rental. The key is changed while another tab is open, so that coming back
  // to tab 6 shows the item with the new time.
  Prefs::Get().SetInt("RENT_KEY_106002", now - 43190);
  ASSERT_TRUE(Press(true, "tab_6"));
  Frames(2);
  ASSERT_TRUE(Press(true, "thumb_106002"));
  Frames(1);
  EXPECT_FALSE(PanelOpen()) << "rented: worn without paying";
  // 11 s is one more than the rental has left, so it runs out while the item is worn and its tab
  // is open.
  loop.RunSeconds(11);
  EXPECT_FALSE(Has("RENT_KEY_106002"));
  EXPECT_EQ(slot("6")->currentItem, item("106002"));
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(shop()->currentItemBuy, item("106002"));
  // A tab change then takes the unpaid item off.
  ASSERT_TRUE(Press(true, "tab_32"));
  Frames(2);
  EXPECT_NE(slot("6")->currentItem, item("106002"));
}

TEST_F(ItemShopTest, GoingToMakeUp_TakesTheOfferedItemOff_AndResetsEveryThumbnail) {
  ASSERT_TRUE(Open());
  TapItem("6", "106002");
  ASSERT_TRUE(PanelOpen());
  RyFashionThumb* thumb = Thumb(true, "106002");
  ASSERT_TRUE(thumb->isEquip);
  match()->ChangeGameState();
  // No frame runs after the change of phase, so taking the item off, resetting its thumbnail and
  // starting the close must all happen within that call.
  EXPECT_NE(slot("6")->currentItem, item("106002"));
  EXPECT_FALSE(thumb->isEquip);
  EXPECT_TRUE(shop()->isClosing());
  // The pending item is cleared here, unlike after a purchase, where it is kept. A buy in this
  // state would have no item to pay for.
  EXPECT_EQ(shop()->currentItemBuy, nullptr);
}

}  // namespace
