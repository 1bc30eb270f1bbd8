// The currency header: balances stored at once and counted on screen, the shop and settings it
// opens through their hooks, the bar sliding out and back, the flying currency, and a
// screenshot of the header over a test background.
#include <gtest/gtest.h>

#include "core/CoreScreenKit.h"
#include "core/CoreUi.h"
#include "core/Currency.h"
#include "core/CurrencyVFXController.h"
#include "core/HeaderUIManager.h"
#include "engine/input/Input.h"

namespace {
using engine::GameObject;

// The scenes it registers differ in name alone, so a test that opens another one checks how the
// header reacts to the name. The label helpers read whatever header instance is current, so they
// need an open header.
class HeaderUIManagerTest : public CoreScreenTest {
 protected:
  HeaderUIManagerTest() {
    CoreHooks::playSound = [this](const std::string& s) { sounds.push_back(s); };
    // Other suites clear the registries, so each test registers what it opens.
    coreui::RegisterCoreUi();
    for (const char* name : {"Map", "Game", "Voting", "Other"})
      engine::SceneManager::RegisterScene(name, [](engine::Scene&) {
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        engine::Scenes().Instantiate(coreui::kHeaderAddress, canvas);
      });
  }
  HeaderUIManager* Open(const std::string& scene = "Map") {
    loop.scenes().LoadScene(scene);
    // The load is given a frame before instance is read, so callers get the header of the new
    // scene.
    loop.RunFrame();
    return HeaderUIManager::instance.get();
  }
  std::string CashText() { return HeaderUIManager::instance->txtCash->text; }
  std::string GemText() { return HeaderUIManager::instance->txtGem->text; }
  int Shown(const std::string& text) { return std::stoi(text); }

  std::vector<std::string> sounds;
};

TEST_F(HeaderUIManagerTest, Spending_StoresAtOnceAndCountsDownSilently) {
  // Set before the scene opens, so that the label starts at 100 without a count.
  Configs::Cash = 100;
  ASSERT_TRUE(Open());
  EXPECT_EQ(CashText(), "100");
  HeaderUIManager::AddAndRunCurrency(-40, 1, 0.75f);
  EXPECT_EQ(Configs::Cash, 60) << "stored before anything is shown";
  // 0.4 s falls inside the 0.75 s count, so the label is strictly between 60 and 100; another 0.4
  // s makes 0.8 and ends it.
  loop.RunSeconds(0.4);
  EXPECT_GT(Shown(CashText()), 60);
  EXPECT_LT(Shown(CashText()), 100);
  loop.RunSeconds(0.4);
  EXPECT_EQ(CashText(), "60");
  EXPECT_TRUE(sounds.empty()) << "counting down plays no sound";
}

TEST_F(HeaderUIManagerTest, Earning_CountsUpWithTheScoreSound) {
  Configs::Gem = 30;
  Open();
  HeaderUIManager::AddAndRunCurrency(20, "HARD", 0.5f);
  EXPECT_EQ(Configs::Gem, 50);
  EXPECT_EQ(sounds, std::vector<std::string>{"score_running"});
  loop.RunSeconds(0.6);
  EXPECT_EQ(GemText(), "50");
}

TEST_F(HeaderUIManagerTest, CurrencyCodes_OneOrSoftIsCashEverythingElseGems) {
  Open();
  struct Case { std::function<void()> add; int cash, gem; };
  // The comparison minds case: "SOFT" adds to cash, but "soft" falls through to gems, as 2, 7 and
  // "HARD" do.
  const Case cases[] = {
      {[] { HeaderUIManager::AddAndRunCurrency(5, 1, 0); }, 5, 0},
      {[] { HeaderUIManager::AddAndRunCurrency(5, 2, 0); }, 0, 5},
      {[] { HeaderUIManager::AddAndRunCurrency(5, 7, 0); }, 0, 5},
      {[] { HeaderUIManager::AddAndRunCurrency(5, "SOFT", 0); }, 5, 0},
      {[] { HeaderUIManager::AddAndRunCurrency(5, "HARD", 0); }, 0, 5},
      {[] { HeaderUIManager::AddAndRunCurrency(5, "soft", 0); }, 0, 5},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    Configs::Cash = 100;
    Configs::Gem = 100;
    HeaderUIManager::instance->UpdateCurrencyUI();
    cases[i].add();
    EXPECT_EQ(Configs::Cash, 100 + cases[i].cash);
    EXPECT_EQ(Configs::Gem, 100 + cases[i].gem);
    // A zero duration shows the new balance in the same frame.
    EXPECT_EQ(CashText(), std::to_string(100 + cases[i].cash));
    EXPECT_EQ(GemText(), std::to_string(100 + cases[i].gem));
  }
}

TEST_F(HeaderUIManagerTest, CountsNearTheEndsOfTheRange_ShowOnlyNumbersBetweenOldAndNew) {
  Open();
  // The balance stops at the ends of int: INT32_MAX - 100 plus 300 stores INT32_MAX, a real change
  // of 100, and INT32_MIN + 5 minus 50 stores INT32_MIN, a change of -5. The last row is not cut:
  // INT32_MIN + INT32_MAX is -1.
  struct Case {
    int start;
    int add;
    int64_t end;
    bool stored;  // StoreCurrency + RunCurrency instead of AddAndRunCurrency
  } cases[] = {
      {INT32_MAX - 100, 300, INT32_MAX, false},
      {INT32_MAX - 100, 300, INT32_MAX, true},
      {INT32_MIN + 5, -50, INT32_MIN, false},
      {INT32_MIN, INT32_MAX, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
    Configs::Cash = c.start;
    HeaderUIManager::instance->UpdateCurrencyUI();
    if (c.stored) {
      int paid = Currency::StoreCurrency(c.add, Currency::kCash);
      // StoreCurrency returns what was really added, 100 of the 300 asked for, and that is the
      // amount handed on to the count.
      EXPECT_EQ(paid, c.end - c.start);
      Currency::RunCurrency(paid, Currency::kCash, 0.5f);
    } else {
      HeaderUIManager::AddAndRunCurrency(c.add, 1, 0.5f);
    }
    EXPECT_EQ(Configs::Cash, c.end);
    int64_t lo = std::min<int64_t>(c.start, c.end), hi = std::max<int64_t>(c.start, c.end);
    // The label is checked in each of the 40 frames, which together must outlast the 0.5 s count,
    // because the final value is expected right after.
    for (int frame = 0; frame < 40; ++frame) {
      // Read as 64 bits so that a label beyond int is compared with the limits instead of making
      // the conversion throw.
      int64_t shown = std::stoll(CashText());
      EXPECT_GE(shown, lo);
      EXPECT_LE(shown, hi);
      loop.RunFrame();
    }
    EXPECT_EQ(CashText(), std::to_string(c.end));
  }
}

TEST_F(HeaderUIManagerTest, ASecondChangeDuringACount_EndsOnTheTrueBalance) {
  Configs::Cash = 100;
  Open();
  HeaderUIManager::AddAndRunCurrency(-40, 1, 0.75f);
  loop.RunSeconds(0.2);
  // The stored balance is 60 by now, so 500 gives 560, and the zero duration shows it at once. The
  // first count still has 0.55 s to go and has to be dropped, or it would write 60 over the label.
  HeaderUIManager::AddAndRunCurrency(500, 1, 0);
  EXPECT_EQ(CashText(), "560");
  loop.RunSeconds(1);
  EXPECT_EQ(CashText(), "560") << "the older, longer count does not end on 60";
  EXPECT_EQ(Configs::Cash, 560);
}

TEST_F(HeaderUIManagerTest, WithoutAHeader_TheBalanceStillChanges) {
  Configs::Cash = 10;
  // No scene has been opened, so the call has to store the balance without a header to show it on.
  HeaderUIManager::AddAndRunCurrency(15, 1, 0.75f);
  EXPECT_EQ(Configs::Cash, 25);
}

TEST_F(HeaderUIManagerTest, HideAndShowBar_TheLatestCallWins) {
  // Times are seconds from the start of the case, and y is the bar's final offset: 300 when slid
  // out, 0 when in place.
  struct Case { const char* name; std::vector<std::pair<double, bool>> calls; float y; bool hidden; };
  const Case cases[] = {
      {"hide", {{0, true}}, 300, true},
      {"hide then show within the slide", {{0, true}, {0.1, false}}, 0, false},
      {"hide, show, hide", {{0, true}, {0.05, false}, {0.1, true}}, 300, true},
      {"show while shown", {{0, false}}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeaderUIManager* header = Open();
    double at = 0;
    for (auto [when, hide] : c.calls) {
      // Turns absolute times into waits: for 0, 0.05 and 0.1 the loop runs 0, 0.05 and 0.05 s, so
      // later calls cut into a slide under way.
      loop.RunSeconds(when - at);
      at = when;
      hide ? header->HideBar() : header->ShowBar();
    }
    loop.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(header->rectTransform->anchoredPosition.y, c.y);
    EXPECT_EQ(header->isHide, c.hidden);
  }
}

TEST_F(HeaderUIManagerTest, ShowShop_OpensOnceAndHidesTheBackButton) {
  UseAnalytics(true);
  HeaderUIManager* header = Open("Game");
  header->btnBackToMap->SetActive(true);
  bool exists = false, shown = false, popupOpen = true;
  std::vector<std::string> calls;
  // The hooks hold references to this test's locals, so they are usable until it returns; exists
  // and shown play the part of the shop's state.
  HeaderHooks::shopExists = [&] { return exists; };
  HeaderHooks::shopShown = [&] { return shown; };
  HeaderHooks::activateShop = [&] { calls.push_back("activate"); exists = shown = true; };
  HeaderHooks::showShop = [&](int type) { calls.push_back("show " + std::to_string(type)); };
  HeaderHooks::profilePopupOpen = [&] { return popupOpen; };
  HeaderHooks::closeProfilePopup = [&] { calls.push_back("close profile"); popupOpen = false; };

  header->ShowShop(2);
  // activateShop has already set shown, yet "show 2" is expected, so ShowShop must not mistake the
  // shop it has just activated for one that was open.
  EXPECT_EQ(calls, (std::vector<std::string>{"close profile", "activate", "show 2"}));
  EXPECT_TRUE(header->btnCloseShop->activeSelf());
  EXPECT_FALSE(header->btnBackToMap->activeSelf());

  calls.clear();
  popupOpen = true;
  header->btnCloseShop->SetActive(false);
  header->ShowShop(1);
  EXPECT_EQ(calls, std::vector<std::string>{"close profile"}) << "an open shop is not opened again";
  EXPECT_TRUE(header->btnCloseShop->activeSelf());
}

TEST_F(HeaderUIManagerTest, ShowShop_AFailingShopIsLoggedAndTheHeaderStaysUsable) {
  HeaderUIManager* header = Open();
  HeaderHooks::showShop = [](int) { throw std::runtime_error("shop data missing"); };
  header->ShowShop(1);
  EXPECT_TRUE(Logged("shop data missing"));
  HeaderUIManager::AddAndRunCurrency(1, 1, 0);
  EXPECT_EQ(CashText(), std::to_string(Configs::Cash.Get()));
}

TEST_F(HeaderUIManagerTest, CloseShop_ShowsTheBackButtonInMatchesAndTheBadgeOnTheMap) {
  struct Case { const char* scene; bool back, badge; };
  for (Case c : {Case{"Game", true, false}, Case{"Voting", true, false}, Case{"Map", false, true},
                 Case{"Other", false, false}}) {
    SCOPED_TRACE(c.scene);
    HeaderUIManager* header = Open(c.scene);
    // These objects start opposite to what closing may set, so a visible back button or badge and
    // a hidden close button must come from CloseShop.
    header->btnBackToMap->SetActive(false);
    header->userProfileManager->SetActive(false);
    header->btnCloseShop->SetActive(true);
    std::vector<std::string> calls;
    HeaderHooks::bottomBarGoToMap = [&] { calls.push_back("home"); };
    HeaderHooks::closeLevelPage = [&] { calls.push_back("level page"); };
    HeaderHooks::closeShop = [&] { calls.push_back("close"); };
    header->CloseShop();
    EXPECT_EQ(calls, (std::vector<std::string>{"home", "level page", "close"}));
    EXPECT_FALSE(header->btnCloseShop->activeSelf());
    EXPECT_EQ(header->btnBackToMap->activeSelf(), c.back);
    EXPECT_EQ(header->userProfileManager->activeSelf(), c.badge);
  }
}

TEST_F(HeaderUIManagerTest, HeaderButtons_OpenTheShopAndTheSettings) {
  Open();
  WaitForPictures();  // a button takes taps once its picture is there, however slow the machine
  std::vector<std::string> calls;
  HeaderHooks::showShop = [&](int type) { calls.push_back("shop " + std::to_string(type)); };
  HeaderHooks::showSetting = [&] { calls.push_back("settings"); };
  // Design-frame centres of the cash plus, the gem plus and the settings button.
  engine::input::InputInjector::Tap(351, 66);
  engine::input::InputInjector::Tap(607, 66);
  engine::input::InputInjector::Tap(690, 66);
  // The taps are handled while the loop runs, and the result must keep their order: the cash plus
  // asks for shop type 1, the gem plus for type 2.
  loop.RunFrames(8);
  EXPECT_EQ(calls, (std::vector<std::string>{"shop 1", "shop 2", "settings"}));
}

TEST_F(HeaderUIManagerTest, ASecondHeader_DestroysItself) {
  HeaderUIManager* first = Open();
  engine::Scenes().Instantiate(coreui::kHeaderAddress);
  loop.RunFrame();
  EXPECT_EQ(HeaderUIManager::instance.get(), first);
}

TEST_F(HeaderUIManagerTest, CurrencyFly_LandsOnTheHeaderAndBurstsThere) {
  Open();
  auto* vfxRoot = engine::Scenes().Instantiate(coreui::kCurrencyVfxAddress);
  auto* vfx = vfxRoot->GetComponent<CurrencyVFXController>();
  loop.RunFrame();
  int landed = 0;
  // CurrencyFly takes a window position, so the design-frame point is converted first.
  engine::Vec2 start = engine::ui::GetScreen().DesignToWindow({375, 900});
  vfx->CurrencyFly("SOFT", start, [&] { ++landed; });
  EXPECT_TRUE(vfx->vfxCash->activeSelf());
  EXPECT_EQ(sounds, std::vector<std::string>{"bullet_fly"});
  // Nothing has landed after 0.3 s and exactly one landing is in by 0.7 s, so the flight has to
  // end between the two.
  loop.RunSeconds(0.3);
  EXPECT_EQ(landed, 0);
  loop.RunSeconds(0.4);
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(vfx->vfxCash->activeSelf());
  EXPECT_TRUE(HeaderUIManager::instance->vfxCashEx->isPlaying()) << "the cash burst, not the gem one";
  EXPECT_FALSE(HeaderUIManager::instance->vfxGemEx->isPlaying());
}

TEST_F(HeaderUIManagerTest, Screenshot_HeaderOverATestBackgroundAfterCounting) {
  if (!UsePack()) GTEST_SKIP() << "this build has no asset pack";
  Configs::Cash = 1250;
  Configs::Gem = 30;
  auto* bgRoot = GameObject::Create("TestBackground");
  bgRoot->AddComponent<engine::ui::Canvas>()->sortingOrder = -10;
  auto* bg = engine::ui::kit::AddImage(engine::ui::kit::FullBox(bgRoot, "picture"));
  engine::ui::kit::SetSpriteFrom(bg, "Assets/cms_ry58/bg/bg_11.png");
  // The header is made here instead of through Open, after the balances are set, so it lies over
  // the test picture and begins at 1250 and 30.
  auto* header = engine::Scenes().Instantiate(coreui::kHeaderAddress)->GetComponentInChildren<HeaderUIManager>();
  ASSERT_TRUE(header);
  header->btnBackToMap->SetActive(true);
  WaitForPictures();
  HeaderUIManager::AddAndRunCurrency(750, 1, 0.75f);
  HeaderUIManager::AddAndRunCurrency(15, "HARD", 0.75f);
  // Both counts take 0.75 s and run side by side, so 1 s is enough: 1250 + 750 = 2000 and 30 + 15
  // = 45.
  loop.RunSeconds(1);
  ASSERT_EQ(CashText(), "2000");
  ASSERT_EQ(GemText(), "45");
  std::string file = Screenshot("header_after_count.png");
  ASSERT_FALSE(file.empty());
}

}  // namespace
