// Purchases: what a delivered purchase grants, the receipt check, one grant per transaction,
// the failures, the catalogue's checks and the price texts.
#include <gtest/gtest.h>

#include "services/ShopTestKit.h"

namespace {

class PurchaseTest : public ShopTest {
 protected:
  PurchaseTest() {
    // Set before the manager exists, so that grants reach the attribution fake, where the helpers
    // below look for token c5j1hz.
    Configs::isPushAdjust = true;
    AdjustManager::EnsureCreated();
    loop.RunFrames(1);
  }
  // Searches from the back and so finds the latest purchase event, or null if none was sent. The
  // pointer leads into the recorded list; read it before more events arrive.
  const sdk::AttributionEvent* InAppPurchase() const {
    for (auto it = attribution->events.rbegin(); it != attribution->events.rend(); ++it)
      if (it->token == "c5j1hz") return &*it;
    return nullptr;
  }
  int InAppPurchases() const {
    return int(std::count_if(attribution->events.begin(), attribution->events.end(),
                             [](const sdk::AttributionEvent& e) { return e.token == "c5j1hz"; }));
  }
};

TEST_F(PurchaseTest, Grant_FollowsTheDeliveredProductOnceAndOnlyWithAGoodReceipt) {
  struct Case {
    const char* name;
    // What is clicked and what is delivered are separate columns because the grant must follow the
    // delivered product, even when the handler was set for another pack.
    const char* clicked;    // the pack whose handler is set (nullptr: none, as at a start)
    const char* delivered;  // the product the store delivers
    const char* transaction;
    bool goodReceipt;
    // Complete closes the transaction and Pending leaves it open. A rejected receipt is completed
    // without a grant; only a product the catalogue does not know is kept pending.
    sdk::ProcessResult result;
    int cash, gems;  // the change
    int popups;      // handler calls
    int events;      // shop_buy_* and in_app_purchase each
    const char* line;
  };
  constexpr auto kDone = sdk::ProcessResult::Complete;
  constexpr auto kKept = sdk::ProcessResult::Pending;
  // The rows share one shop and depend on their order: the fifth delivers t1 again and expects
  // nothing, because the first row already granted it.
  const Case cases[] = {
      {"own gem pack", "gem_1", "gem_1", "t1", true, kDone, 0, 20, 1, 1, "Buy Success"},
      {"own cash pack", "cash_2", "cash_2", "t2", true, kDone, 500, 0, 1, 1, "Buy Success"},
      {"another product under a stale handler", "cash_1", "gem_2", "t3", true, kDone, 0, 60, 1, 1, "Buy Success"},
      {"at start, no handler", nullptr, "cash_1", "t4", true, kDone, 1000, 0, 0, 1, "Buy Success"},
      {"the same transaction again", "gem_1", "gem_1", "t1", true, kDone, 0, 0, 0, 0,
       "Shop: purchase t1 of gem_1 was granted before; completing it"},
      {"an unknown product", "gem_1", "gem_9", "t5", true, kKept, 0, 0, 0, 0,
       "Shop: no pack of the catalogue sells gem_9; purchase t5 stays pending"},
      {"a bad receipt", "gem_1", "gem_1", "t6", false, kDone, 0, 0, 0, 0, "Shop: receipt rejected for gem_1"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Balances and event counts carry over from row to row, so each check compares the change
    // since this point.
    int cash = Cash(), gems = Gems();
    int buys = CountEvents("shop_buy_gem_pack") + CountEvents("shop_buy_cash_pack"), inApp = InAppPurchases();
    hooks.clear();
    lines.clear();
    // A row that grants nothing leaves its handler set, so it is cleared here; otherwise the row
    // without a click would not really start without one.
    iap->onBuySuccsesIapPackage = {};
    std::vector<PackGrant> shown;
    if (k.clicked) {
      iap->onBuySuccsesIapPackage = [&](const PackGrant& g) { shown.push_back(g); };
      iap->OnPurchaseClicked(k.clicked);
      EXPECT_EQ(billing->calls.back(), std::string("InitiatePurchase ") + k.clicked);
    }
    EXPECT_EQ(Deliver(k.delivered, k.transaction, k.goodReceipt), k.result);
    EXPECT_EQ(Cash() - cash, k.cash);
    EXPECT_EQ(Gems() - gems, k.gems);
    EXPECT_EQ(int(shown.size()), k.popups);
    if (!shown.empty()) {
      EXPECT_EQ(shown[0].productId, k.delivered);
      // A pack pays in one currency and the other change is 0, so the sum is the pack's value:
      // cash_2 gives 500 + 0 = 500.
      EXPECT_EQ(shown[0].value, k.cash + k.gems);
      EXPECT_FALSE(iap->onBuySuccsesIapPackage) << "the handler drops itself";
    }
    EXPECT_EQ(CountEvents("shop_buy_gem_pack") + CountEvents("shop_buy_cash_pack") - buys, k.events);
    EXPECT_EQ(InAppPurchases() - inApp, k.events);
    EXPECT_EQ(Logged("Buy Success"), k.events == 1);
    EXPECT_TRUE(Logged(k.line));
    EXPECT_GE(CountHook("hideWaiting"), 1) << "the waiting overlay always goes";
    // The record is written for a completed purchase with a good receipt and stays: t1 has it in
    // both of its rows, while t5 (pending) and t6 (bad receipt) never get it.
    EXPECT_EQ(engine::Prefs::Get().HasKey(std::string("IAP_GRANTED_") + k.transaction),
              k.goodReceipt && k.result == sdk::ProcessResult::Complete);
  }
}

TEST_F(PurchaseTest, Grant_SendsTheCataloguePriceAndProduct) {
  iap->OnPurchaseClicked("cash_2");
  Deliver("cash_2", "tx");
  const sdk::AttributionEvent* e = InAppPurchase();
  ASSERT_TRUE(e);
  // The price is the catalogue's number as shortest text, 1.5 and not 1.50, and the comparison
  // also fixes the order of the four parameters.
  EXPECT_EQ(e->callbackParameters, (std::vector<std::pair<std::string, std::string>>{
                                       {"product_id", "cash_2"}, {"price", "1.5"}, {"quantity", "1"}, {"currency", "USD"}}));
  EXPECT_EQ(Text(LastEvent("shop_buy_cash_pack"), "package"), "cash_2");
}

TEST_F(PurchaseTest, Grant_SurvivesARestartBetweenTheGrantAndTheCompletion) {
  // The run granted, then died before the store heard: the store delivers it again.
  EXPECT_EQ(Deliver("gem_1", "tx-kill"), sdk::ProcessResult::Complete);
  int gems = Gems();
  // Balance and transaction record both have to outlive the restart. If just the gems did, the
  // second delivery would pay again; if just the record did, the player would lose the pack.
  RestartStore();
  EXPECT_EQ(Gems(), gems) << "the grant and its record were written together";
  // The repeat still answers Complete, since the gems are already there and nothing is left for
  // the store to wait for.
  EXPECT_EQ(Deliver("gem_1", "tx-kill"), sdk::ProcessResult::Complete);
  EXPECT_EQ(Gems(), gems);
  EXPECT_TRUE(Logged("was granted before; completing it"));
}

TEST_F(PurchaseTest, Failures_HideTheOverlayAndGrantNothing) {
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* line;
  };
  const Case cases[] = {
      {"store not started", [this] {
         // The false leaves the store's start unfinished, so the click meets an uninitialised
         // shop. CompleteInit afterwards finishes it, which lets the next two rows fail for their
         // own reasons.
         UseCatalogue(kCatalogue, false);
         iap->OnPurchaseClicked("gem_1");
         billing->CompleteInit();
       }, "BuyProductID FAIL. Not initialized."},
      {"unknown product", [this] { iap->OnPurchaseClicked("gem_9"); },
       "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase"},
      {"cancelled", [this] {
         iap->OnPurchaseClicked("gem_1");
         // The logged text is Fail followed directly by the name of the reason, hence
         // FailUserCancelled.
         billing->FailPurchase("gem_1", sdk::PurchaseFailureReason::UserCancelled);
       }, "FailUserCancelled"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    hooks.clear();
    int cash = Cash(), gems = Gems();
    k.act();
    EXPECT_TRUE(Logged(k.line));
    ASSERT_FALSE(hooks.empty());
    // Even a click refused before the store is asked shows the overlay first, so each failure path
    // has to end by hiding it.
    EXPECT_EQ(hooks.front(), "showWaiting");
    EXPECT_EQ(hooks.back(), "hideWaiting");
    EXPECT_EQ(Cash(), cash);
    EXPECT_EQ(Gems(), gems);
  }
}

class CatalogueTest : public ShopTest {};

// One bad entry rejects the whole catalogue, and the log line names its group and index. An entry
// of free_data needs no product_id: that row is refused for its value of -5, not for the absent
// id.
TEST_F(CatalogueTest, UnusablePackedCatalogue_LeavesTheShopEmptyWithALogLine) {
  struct Case {
    const char* text;
    const char* why;
  };
  const Case cases[] = {
      {"", "the shop has no offers"},
      {"null", "it is not a JSON object"},
      {"{broken", "cannot be used"},
      {"[1]", "it is not a JSON object"},
      {R"({"soft_data":"x"})", "soft_data is not a list"},
      {R"({"hard_data":[1]})", "hard_data[0] is not an object"},
      {R"({"soft_data":[{"id":1,"value":10,"price":1}]})", "soft_data[0] has no product_id text"},
      {R"({"hard_data":[{"id":1,"value":10,"product_id":7}]})", "hard_data[0] has no product_id text"},
      {R"({"soft_data":[{"id":1,"value":0,"product_id":"a"}]})", "soft_data[0] is worth 0"},
      {R"({"free_data":[{"id":1,"value":-5,"currency_type":"SOFT"}]})", "free_data[0] is worth -5"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    lines.clear();
    UsePackedCatalogue(k.text);
    // Both views must be empty: the groups the shop displays and the product list meant for the
    // store.
    EXPECT_TRUE(iap->shop.soft_data.empty() && iap->shop.hard_data.empty() && iap->shop.free_data.empty());
    EXPECT_TRUE(iap->productDatas.empty());
    if (*k.text) EXPECT_TRUE(Logged(k.why));
  }
}

TEST_F(CatalogueTest, RemoteCatalogue_UsedWhenSoundEvenIfPartialElseThePackedOne) {
  struct Case {
    const char* remote;
    std::vector<std::string> products;
  };
  // Registration order is the soft group first, then the hard one, each in catalogue order.
  const std::vector<std::string> packed = {"cash_1", "cash_2", "gem_1", "gem_2"};
  // Most rows are unusable and fall back to the packed products. The last one has a single group,
  // which is enough to replace the packed catalogue entirely: its empty id is not registered, and
  // its repeated id is registered twice.
  const Case cases[] = {
      {"", packed},
      {"null", packed},
      {"{broken", packed},
      {"[1]", packed},
      {R"({"soft_data":"x"})", packed},
      {R"({"soft_data":[{"id":9,"value":5,"price":1}]})", packed},
      {R"({"hard_data":[{"id":9,"value":5,"price":3,"product_id":"remote_gem"},
                        {"id":10,"value":6,"price":3,"product_id":""},
                        {"id":11,"value":7,"price":3,"product_id":"remote_gem"}]})",
       {"remote_gem", "remote_gem"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.remote);
    // Restores the packed catalogue before each row, so a fallback cannot be mistaken for data
    // left by the row before.
    UsePackedCatalogue(kCatalogue);
    remoteConfig->shopData = k.remote;
    RunInitIap(true);
    EXPECT_EQ(iap->productDatas, k.products);

  }
  // These checks read the state left by the last row, so that row has to stay last. Its three
  // entries remain in hard_data while two products reach the store.
  EXPECT_TRUE(iap->shop.soft_data.empty()) << "absent groups are empty";
  EXPECT_EQ(iap->shop.hard_data.size(), 3u) << "an empty id stays in the catalogue, unregistered";
  EXPECT_EQ(billing->calls.back(), "Initialize remote_gem remote_gem");
}

TEST(ShopPrices, ShortestDecimalWithADollar) {
  struct Case {
    float price;
    const char* text;
  };
  // A float holds 0.99 only approximately, and widened to double it would print as about
  // 0.9900000095. The text must be the shortest that still names the same float, and a whole price
  // loses its decimals: 2 gives $2.
  for (Case k : {Case{0.99f, "$0.99"}, Case{1.5f, "$1.5"}, Case{49.5f, "$49.5"}, Case{2.f, "$2"}, Case{19.99f, "$19.99"}})
    EXPECT_EQ(PriceText(k.price), k.text);
  EXPECT_EQ(PriceNumber(0.99f), "0.99");
}

}  // namespace
