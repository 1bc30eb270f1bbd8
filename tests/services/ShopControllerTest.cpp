// The shop screen: the header opens the inactive shop, the offers show the catalogue, the
// scroll goes to the asked-for currency, the free box counts its cool-down down across
// restarts, the tooltip, the popup's text and a pack bought through the screen.
#include <gtest/gtest.h>

#include "core/TGlobal.h"
#include "engine/input/Input.h"
#include "services/IronSourceController.h"
#include "services/ShopElementDetails.h"
#include "services/ShopPopup.h"
#include "services/ShopTestKit.h"
#include "services/UIController.h"
#include "services/WatchAdsBox.h"

namespace {
using engine::GameObject;
namespace InputInjector = engine::input::InputInjector;

// Drives the whole shop screen against a fake store, fake video ads and a clock set by hand, and
// checks what a player would see along with the saved keys and events. The helpers find objects by
// their path under shopRoot, so a test must open the shop or set shopRoot before using them.
// Videos must run before WatchFree, because it creates the ad controller that answers the fake's
// callbacks. Restart drops the shop and reopens the store, and the next OpenShop builds the screen
// again from what was saved.
class ShopScreenTest : public ShopTest {
 protected:
  // A started mediation SDK with a video loaded (or not).
  void Videos(bool ready) {
    // The SDK is started only on the first call; later calls just switch the fake's ready flag.
    // The loaded signal follows the init signal, as it would from a real SDK.
    if (!IronSourceController::instances) {
      auto* c = IronSourceController::EnsureCreated();
      engine::Forget(c->InitIronSource());
      mediation->FireInitSuccess();
      mediation->rewarded->FireLoaded();
    }
    mediation->rewarded->ready = ready;
  }
  // A tap at the middle of the object, through the real hit test.
  void Tap(const std::string& path) {
    if (!HavePictures()) return Press(path);  // without pictures nothing takes a tap
    GameObject* go = Find(path);
    ASSERT_TRUE(go && go->activeInHierarchy()) << path;
    // Layout is brought up to date first, as the tap point is worked out from the object's place
    // on the screen.
    engine::ui::EventSystem::Layout();
    InputInjector::TapWindow(go->GetComponent<engine::ui::RectTransform>()->ScreenCenter());
    loop.RunFrames(3);
  }
  // Watches the free offer's video to its reward.
  void WatchFree(int index) {
    // Plays one full view in the order shown, rewarded, closed. The index is the offer's place in
    // the box, counted from 1, not the id of its record.
    mediation->rewarded->ready = true;
    Tap("contentPanel/adsBox/free_" + std::to_string(index) + "/btnWatch");
    mediation->rewarded->FireDisplayed();
    mediation->rewarded->FireRewarded();
    mediation->rewarded->FireClosed();
    loop.RunFrames(2);
  }
  // A missing label, a hidden one and one inside a closed shop all read as "<hidden>".
  std::string Countdown(int index) {
    auto* t = TextAt("contentPanel/adsBox/free_" + std::to_string(index) + "/txtCountdown");
    return t && t->gameObject()->activeInHierarchy() ? t->text : "<hidden>";
  }
  // The shop object as a new run finds it: built again, the saved store reopened.
  void Restart() {
    engine::Destroy(shopRoot);
    // OpenShop builds a new shop only when this is null; the old pointer would lead to a destroyed
    // object. The ad controller and the clock are not restarted.
    shopRoot = nullptr;
    loop.RunFrames(1);
    RestartStore();
  }
};

TEST_F(ShopScreenTest, HeaderOpensTheInactiveShopAndClosesIt) {
  GameObject* headerRoot = HeaderUIManager::Build(nullptr);
  shopRoot = ShopController::Build(nullptr);
  loop.RunFrames(1);
  EXPECT_FALSE(shopRoot->activeSelf());
  // Build leaves the object inactive, so the controller has not yet set its instance. The header
  // has to open the shop without relying on it.
  EXPECT_FALSE(ShopController::instance) << "asleep until the first open";
  auto* header = headerRoot->GetComponentInChildren<HeaderUIManager>();
  header->ShowShop(2);
  loop.RunFrames(2);
  EXPECT_TRUE(shopRoot->activeSelf());
  ASSERT_TRUE(ShopController::instance);
  EXPECT_EQ(CountEvents("shop_visit"), 1);
  EXPECT_EQ(Text(LastEvent("ad_reward_prompt"), "placement"), "shop_free_cash");
  EXPECT_EQ(TextAt("contentPanel/gemBox/pack_1/txtValue")->text, "20") << "filled at its first start";
  EXPECT_FALSE(Find("shopBar")->activeSelf()) << "the header's close button closes it";
  header->CloseShop();
  EXPECT_FALSE(shopRoot->activeSelf());
  header->ShowShop(1);
  loop.RunFrames(1);
  EXPECT_TRUE(shopRoot->activeSelf()) << "the second open finds the controller awake";
  EXPECT_EQ(CountEvents("shop_visit"), 2);
}

TEST_F(ShopScreenTest, UIControllerWithoutAShop_MakesTheShopAndShowsItWithItsOwnButtons) {
  // Only makes the prefab known. No shop exists until ShowShop asks for one, which the assert
  // below confirms.
  ShopController::RegisterPrefab();
  std::vector<std::string> settings;
  HeaderHooks::showSetting = [&settings] { settings.push_back("setting"); };
  auto* ui = GameObject::Create("UIController")->AddComponent<UIController>();
  ASSERT_FALSE(ShopController::Exists());
  ui->ShowShop(1);
  loop.RunFrames(3);
  ShopController* shop = ShopController::instance.get();
  ASSERT_TRUE(shop) << "the Shop asset was made";
  // The helpers search from shopRoot, and this shop was not built by OpenShop.
  shopRoot = shop->gameObject();
  EXPECT_TRUE(shopRoot->activeInHierarchy());
  EXPECT_EQ(CountEvents("shop_visit"), 1) << "and shown";
  ASSERT_TRUE(shop->shopBar);
  EXPECT_TRUE(shop->shopBar->activeSelf()) << "no header closes it";
  Press("shopBar/btnShopSetting");
  EXPECT_EQ(settings, std::vector<std::string>{"setting"});
  ui->ShowShop(2);  // already shown: nothing more is made
  loop.RunFrames(2);
  EXPECT_EQ(CountEvents("shop_visit"), 1);
  Press("shopBar/btnShopClose");
  EXPECT_FALSE(shopRoot->activeSelf());
}

TEST_F(ShopScreenTest, FreeOfferCross_TakesTheOfferAway) {
  OpenShop();
  Press("contentPanel/adsBox/free_2/btnCloseOffer");
  loop.RunFrames(1);
  // Find also returns inactive objects, so an empty result means the offer is gone from the tree
  // and not just hidden.
  EXPECT_FALSE(Find("contentPanel/adsBox/free_2"));
  EXPECT_TRUE(Find("contentPanel/adsBox/free_1"));
}

TEST_F(ShopScreenTest, ShowShop_ScrollsToTheAskedCurrencyWithAnOvershoot) {
  struct Case {
    int type;
    float from, to;
  };
  // Position 1 is the cash end and 0 the gem end. OpenShop has already settled on the target, so
  // the second ShowShop must first jump to the opposite end: type 1 starts at 0 and runs to 1.
  for (Case k : {Case{1, 0, 1}, Case{2, 1, 0}}) {
    SCOPED_TRACE(k.type);
    ShopController* shop = OpenShop(k.type);
    shop->ShowShop(k.type);
    EXPECT_NEAR(shop->scroll->verticalNormalizedPosition(), k.from, 1e-3);
    float beyond = 0;
    for (int i = 0; i < 30; ++i) {  // 0.5 s
      loop.RunFrame();
      float v = shop->scroll->verticalNormalizedPosition();
      // Measures how far the scroll goes past its target on either side: 1.05 on the way to 1 and
      // -0.05 on the way to 0 both give 0.05.
      beyond = std::max(beyond, k.to == 1 ? v - 1 : -v);
    }
    EXPECT_GT(beyond, 0.01f) << "out-back passes the end before settling";
    loop.RunFrames(5);
    EXPECT_NEAR(shop->scroll->verticalNormalizedPosition(), k.to, 1e-3);
  }
}

TEST_F(ShopScreenTest, Offers_ShowTheCatalogueAndOneFreeRecordHidesTheSecond) {
  OpenShop();
  EXPECT_EQ(TextAt("contentPanel/coinBox/pack_1/btnBuy/txtPrice")->text, "$0.99");
  // Prices are not padded to two decimals: 1.5 gives "$1.5" and 2 gives "$2".
  EXPECT_EQ(TextAt("contentPanel/coinBox/pack_2/btnBuy/txtPrice")->text, "$1.5");
  EXPECT_EQ(TextAt("contentPanel/gemBox/pack_2/btnBuy/txtPrice")->text, "$2");
  EXPECT_EQ(TextAt("contentPanel/coinBox/pack_1/txtValue")->text, "1000");
  EXPECT_FALSE(Active("contentPanel/coinBox/pack_1/badge")) << "no description, no badge";
  EXPECT_EQ(TextAt("contentPanel/coinBox/pack_2/badge/txtDescription")->text, "+10% MORE");
  EXPECT_EQ(TextAt("contentPanel/adsBox/free_1/txtValue")->text, "150");
  EXPECT_EQ(TextAt("contentPanel/adsBox/free_2/txtValue")->text, "3");
  EXPECT_TRUE(Active("contentPanel/adsBox/free_1/iconCoin") && !Active("contentPanel/adsBox/free_1/iconGem"));
  EXPECT_TRUE(Active("contentPanel/adsBox/free_2/iconGem") && !Active("contentPanel/adsBox/free_2/iconCoin"));
  EXPECT_TRUE(Active("contentPanel/adsBox/free_2"));
  // Elements beyond the records keep what the asset gave them.
  EXPECT_EQ(TextAt("contentPanel/gemBox/pack_3/txtValue")->text, "");

  // The new catalogue has to be read by a newly built shop, so that nothing shown comes from the
  // first one.
  Restart();
  UseCatalogue(R"({"free_data": [{"id": 7, "value": 40, "currency_type": "HARD", "cooldown_time": 60}]})");
  OpenShop();
  // The record has id 7 yet fills free_1: records go to elements by position, not by id. With no
  // second record, free_2 is hidden.
  EXPECT_TRUE(Active("contentPanel/adsBox/free_1"));
  EXPECT_EQ(TextAt("contentPanel/adsBox/free_1/txtValue")->text, "40");
  EXPECT_FALSE(Active("contentPanel/adsBox/free_2"));
}

TEST_F(ShopScreenTest, Description_FollowsTheLanguageAlsoWhileTheShopIsClosed) {
  auto* loader = GameObject::Create("Language")->AddComponent<LanguageLoader>();
  ShopController* shop = OpenShop();
  auto text = [&] { return TextAt("contentPanel/coinBox/pack_2/badge/txtDescription")->text; };
  EXPECT_EQ(text(), "+10% MORE");
  Configs::CurrentLanguage = "fr";
  loader->ApplyLanguage();
  // The catalogue holds only "+10% MORE". The amount is kept, and the word follows the txt_more
  // entry of the current language.
  EXPECT_EQ(text(), "+10% EN PLUS");
  EXPECT_EQ(TextAt("contentPanel/adsBox/free_1/btnNoAds/txtFree")->text, "Gratuit");
  shop->CloseShop();
  // The language changes while the shop is inactive, so the reopened shop must not show the French
  // text it was closed with.
  Configs::CurrentLanguage = "en";
  loader->ApplyLanguage();
  OpenShop();
  EXPECT_EQ(text(), "+10% MORE");
}

TEST(WatchAdsBoxFormat, MinutesUnderAnHourThenTotalHours) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // The hour field appears at exactly 3600 s. Hours are not split into days: 90000 / 3600 = 25, so
  // the text is "25:00:00".
  for (Case k : {Case{300, "05:00"}, Case{1, "00:01"}, Case{200, "03:20"}, Case{3599, "59:59"},
                 Case{3600, "01:00:00"}, Case{3900, "01:05:00"}, Case{90000, "25:00:00"}})
    EXPECT_EQ(WatchAdsBox::FormatCountdown(k.seconds), k.text) << k.seconds;
}

TEST_F(ShopScreenTest, FreeBox_PaysOnceThenCountsDownAcrossARestart) {
  Videos(true);
  OpenShop(1);
  const int64_t t = TGlobal::GetUnixTime();
  int cash = Cash();
  WatchFree(1);
  EXPECT_EQ(Cash(), cash + 150);
  // The key ends in the record's id and holds the time of the claim, not the time the cool-down
  // ends.
  EXPECT_EQ(engine::Prefs::Get().GetInt("ADS_KEY_1"), t);
  EXPECT_EQ(Countdown(1), "05:00");
  EXPECT_FALSE(Active("contentPanel/adsBox/free_1/btnWatch"));
  EXPECT_TRUE(Active("contentPanel/adsBox/free_1/btnNoAds"));
  EXPECT_TRUE(Active("contentPanel/puShop"));
  EXPECT_FALSE(Active("contentPanel/puShop/txtTitle")) << "a free gift has no purchase title";
  EXPECT_EQ(TextAt("contentPanel/puShop/txtReceived")->text, "You received 150 Cash!");
  EXPECT_EQ(CountEvents("shop_get_free_cash"), 1);
  EXPECT_EQ(CountEvents("ad_reward_completed"), 2) << "the controller's and the box's own";

  // Cooling down, a press does nothing.
  Press("contentPanel/adsBox/free_1/btnWatch");
  EXPECT_EQ(Cash(), cash + 150);

  // 100 of the 300 seconds have passed, which leaves 200, or 03:20. The new shop can know this
  // only from the saved claim time.
  engine::Clock::Set(kNoon + 100);
  Restart();
  OpenShop(1);
  EXPECT_EQ(Countdown(1), "03:20");
  engine::Clock::Set(kNoon + 299);
  loop.RunFrames(1);
  EXPECT_EQ(Countdown(1), "00:01");
  // The limit itself counts as over: at 299 s one second is left, at 300 s the label hides, the
  // key is deleted and the watch button returns.
  engine::Clock::Set(kNoon + 300);
  loop.RunFrames(1);
  EXPECT_EQ(Countdown(1), "<hidden>");
  EXPECT_FALSE(engine::Prefs::Get().HasKey("ADS_KEY_1"));
  EXPECT_TRUE(Logged("Save time " + std::to_string(t)));
  EXPECT_TRUE(Active("contentPanel/adsBox/free_1/btnWatch"));

  // A claim whose cool-down passed while the game was closed is available at once.
  WatchFree(1);
  // The second claim was made at kNoon + 300, so this is 301 s later, one past its cool-down.
  engine::Clock::Set(kNoon + 300 + 301);
  Restart();
  OpenShop(1);
  EXPECT_EQ(Countdown(1), "<hidden>");
  EXPECT_FALSE(engine::Prefs::Get().HasKey("ADS_KEY_1"));
  // Two claims of 150 make 300; reopening the shop after the cool-down pays nothing more.
  EXPECT_EQ(Cash(), cash + 300);
}

TEST_F(ShopScreenTest, FreeBox_LongCoolDownShowsHours) {
  Videos(true);
  UseCatalogue(R"({"free_data": [{"id": 3, "value": 5, "currency_type": "HARD", "cooldown_time": 90000}]})");
  OpenShop();
  int gems = Gems();
  WatchFree(1);
  EXPECT_EQ(Gems(), gems + 5);
  // The clock stands still during the claim, so the full 90000 s are still left.
  EXPECT_EQ(Countdown(1), "25:00:00");
  EXPECT_EQ(TextAt("contentPanel/puShop/txtReceived")->text, "You received 5 Gems!");
}

TEST_F(ShopScreenTest, NoVideo_DisabledButtonWhoseTooltipTogglesAndClosesOnAnyPress) {
  Videos(false);
  OpenShop(1);
  EXPECT_FALSE(Active("contentPanel/adsBox/free_1/btnWatch"));
  ASSERT_TRUE(Active("contentPanel/adsBox/free_1/btnNoAds"));
  auto* box = Find("contentPanel/adsBox/free_1")->GetComponent<WatchAdsBox>();
  auto scale = [&] { return box->tooltips->transform().localScale().x; };
  EXPECT_FLOAT_EQ(scale(), 0);
  box->NoAdsClick();
  // 0.15 s of 0.25 s is a scale of about 0.6, and the wide bounds leave room for a frame more or
  // less. The next 0.15 s goes past the end, so the scale is then exactly 1.
  loop.RunSeconds(0.15);
  EXPECT_GT(scale(), 0.3f);
  EXPECT_LT(scale(), 0.9f) << "linear over 0.25 s";
  loop.RunSeconds(0.15);
  EXPECT_FLOAT_EQ(scale(), 1);
  EXPECT_TRUE(box->isShowToolTips);
  box->NoAdsClick();
  loop.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(scale(), 0);
  EXPECT_FALSE(box->isShowToolTips);
  box->NoAdsClick();
  loop.RunSeconds(0.3);
  // The tooltip is open again here. This goes through the input system and not NoAdsClick, so it
  // proves that a press elsewhere closes it.
  InputInjector::Tap(375, 1200);  // anywhere
  loop.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(scale(), 0);
  EXPECT_FALSE(box->isShowToolTips);

  // The watch events go out even without a video.
  Press("contentPanel/adsBox/free_1/btnWatch");
  EXPECT_EQ(CountEvents("shop_get_free_cash"), 1);
  EXPECT_EQ(CountEvents("ad_reward_impression"), 2) << "the controller's and the box's own";
  EXPECT_FALSE(engine::Prefs::Get().HasKey("ADS_KEY_1"));
}

TEST_F(ShopScreenTest, BuyingAPack_ShowsWhatTheStoreDelivered) {
  OpenShop(2);
  int gems = Gems();
  Tap("contentPanel/gemBox/pack_1/btnBuy");
  EXPECT_EQ(billing->calls.back(), "InitiatePurchase gem_1");
  EXPECT_EQ(hooks.back(), "showWaiting");
  // The purchase stays open until the store delivers it; only then are the 20 gems of gem_1 added
  // and the waiting overlay hidden.
  Deliver("gem_1", "tx-1");
  loop.RunFrames(2);
  EXPECT_EQ(Gems(), gems + 20);
  EXPECT_EQ(hooks.back(), "hideWaiting");
  EXPECT_TRUE(Active("contentPanel/puShop/txtTitle"));
  EXPECT_EQ(TextAt("contentPanel/puShop/txtReceived")->text, "You received 20 Gems!");
  EXPECT_TRUE(Active("contentPanel/puShop/imgDiamond") && !Active("contentPanel/puShop/imgCoin"));
  loop.RunSeconds(0.5);  // the popup has sprung open
  Tap("contentPanel/puShop/btnClose");
  loop.RunSeconds(0.7);
  EXPECT_FALSE(Active("contentPanel/puShop"));

  ShopPopup* popup = ShopController::instance->puShop.get();
  // ShowSucess is called directly here, without a purchase to open the popup, so the object is
  // activated by hand. Type 1 is named Cash in the text.
  popup->gameObject()->SetActive(true);
  popup->ShowSucess(500, 1, false);
  EXPECT_EQ(popup->txtReceived->text, "You received 500 Cash!");
}

}  // namespace
