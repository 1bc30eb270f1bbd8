/*
 * Checks how a shop item is priced, bought, unlocked and rented. The price text is scaled by the
 * ratio of its currency and rounded; buying compares it with the balance, stores the charge, tells
 * the header hook, stores the unlock and then answers the callback. Charge and unlock form one
 * transaction, so a crash or a failed write keeps neither. Balances, unlocks and rents live in the
 * shared preferences, which is why separate item objects with the same key see each other's state.
 */
#include "core/RyFashionItem.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/CoreTestKit.h"
#include "core/Currency.h"
#include "engine/net/IoTestSupport.h"

namespace {

class RyFashionItemTest : public CoreTest {};

// Items made with the default id and type share one unlock key. The kill test relies on this when
// it asks a fresh Item for the key that the child process wrote.
RyFashionItem Item(std::string price, std::string unit, std::string id = "7", std::string type = "4") {
  RyFashionItem item;
  item.id = std::move(id);
  item.type_id = std::move(type);
  item.price = std::move(price);
  item.price_unit = std::move(unit);
  return item;
}

TEST_F(RyFashionItemTest, Price_IsTheNearestMultipleOfFiveWithHalvesToEven) {
  struct Case {
    const char* price;
    const char* unit;
    float soft, hard, freeBase;
    int expected;
  };
  // Halves go to the even multiple: 12.5 / 5 = 2.5 becomes 2, giving 10, while 37.5 / 5 = 7.5
  // becomes 8, giving 40. A price of 0 is replaced by the free item base before the ratio: 30 * 2
  // = 60.
  const Case cases[] = {
      {"12", "1", 1, 1, 0, 10},     {"12.5", "1", 1, 1, 0, 10}, {"13", "1", 1, 1, 0, 15},
      {"37.5", "1", 1, 1, 0, 40},   {"7.5", "1", 1, 1, 0, 10},  {"2.5", "1", 1, 1, 0, 0},
      {"22.5", "1", 1, 1, 0, 20},   {"100", "1", 1.5, 9, 0, 150}, {"100", "2", 9, 0.5, 0, 50},
      {"0", "1", 1, 1, 0, 0},       {"0", "1", 2, 9, 30, 60},
      // A free item counts as cash whatever its unit, so the cash ratio applies.
      {"0", "2", 2, 9, 30, 60},
  };
  for (auto& c : cases) {
    Configs::item_soft_price_ratio = c.soft;
    Configs::item_hard_price_ratio = c.hard;
    Configs::change_free_item_price = c.freeBase;
    RyFashionItem item = Item(c.price, c.unit);
    EXPECT_EQ(item.Price(), c.expected) << c.price << " unit " << c.unit;
  }
}

TEST_F(RyFashionItemTest, Price_OfMalformedContentThrowsNamingTheItem) {
  // The standard number parsers would accept the leading 12 and stop at the letter, so the price
  // has to be checked to its end.
  RyFashionItem item = Item("12a", "1", "dress_9");
  try {
    (void)item.Price();
    FAIL() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("dress_9"), std::string::npos);
  }
}

TEST_F(RyFashionItemTest, BuyItem_ChargesTheUnitsCurrencyWhenItSuffices) {
  struct Case {
    const char* name;
    std::string price, unit;
    int cash, gem;
    bool bought;
    int cashAfter, gemAfter;
  };
  // A balance equal to the price is enough, and a refused purchase leaves both balances as they
  // were.
  const Case cases[] = {
      {"cash enough", "100", "1", 100, 30, true, 0, 30},
      {"cash short", "100", "1", 99, 30, false, 99, 30},
      {"gems enough", "20", "2", 1000, 25, true, 1000, 5},
      {"gems short", "40", "2", 1000, 35, false, 1000, 35},
      {"free item in gems", "0", "2", 0, 0, true, 0, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one unlock key, so an unlock left from the case before would make a refused
    // item look bought.
    CleanState();
    Configs::Cash = c.cash;
    Configs::Gem = c.gem;
    RyFashionItem item = Item(c.price, c.unit);
    // A list and not a flag, so a callback that runs twice or not at all also fails.
    std::vector<bool> answers;
    item.BuyItem([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{c.bought});
    EXPECT_EQ(item.isUnlock(), c.bought);
    EXPECT_EQ(Configs::Cash, c.cashAfter);
    EXPECT_EQ(Configs::Gem, c.gemAfter);
  }
}

TEST_F(RyFashionItemTest, BuyItem_WithAnUnknownUnitAnswersFalse) {
  Configs::Cash = 1000;
  RyFashionItem item = Item("10", "3", "bag");
  std::vector<bool> answers;
  item.BuyItem([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(item.isUnlock());
  EXPECT_EQ(Configs::Cash, 1000);
  EXPECT_TRUE(Logged("bag"));
}

TEST_F(RyFashionItemTest, BuyItem_StoresTheBalanceAndLetsAHeaderShowIt) {
  Configs::Cash = 100;
  Item("40", "1").BuyItem();  // no header on screen
  EXPECT_EQ(Configs::Cash, 60);

  std::vector<std::tuple<int, int, int, float>> shown;
  CoreHooks::showCurrency = [&](int type, int from, int to, float seconds) {
    EXPECT_EQ(Configs::Cash, 40) << "stored before it is shown";
    shown.emplace_back(type, from, to, seconds);
  };
  // A different id from the first purchase, so this is an item not yet owned.
  Item("20", "1", "8").BuyItem();
  EXPECT_EQ(shown, (std::vector<std::tuple<int, int, int, float>>{{1, 60, 40, 0.75f}}));
}

// The header hook runs after the charge is stored and before the unlock is: a child killed there
// is killed between what used to be two separate commits.
TEST_F(RyFashionItemTest, BuyItem_KilledBetweenTheChargeAndTheUnlock_KeepsNeither) {
  for (bool killInside : {true, false}) {
    SCOPED_TRACE(killInside ? "killed between the writes" : "killed after BuyItem returned");
    iotest::TempDir dir;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // The child opens its own store in the temporary directory. If that fails it leaves with
      // _exit, which skips the exit handlers inherited from the parent, and the parent sees a
      // normal exit where it expects a signal.
      if (!engine::Prefs::Open(dir.str())) _exit(3);
      Configs::Cash = 100;
      if (killInside) CoreHooks::showCurrency = [](int, int, int, float) { raise(SIGKILL); };
      Item("40", "1").BuyItem();
      // SIGKILL cannot be caught, so nothing is flushed or closed on the way out: only what
      // BuyItem had already committed can be found later.
      raise(SIGKILL);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    auto saved = engine::Prefs::OpenAt(dir.str());
    // The 100 was saved before the purchase began, so an undone purchase leaves 100 and a finished
    // one 100 - 40 = 60.
    EXPECT_EQ(saved->GetInt("save_money_key"), killInside ? 100 : 60);
    EXPECT_EQ(saved->HasKey(Item("40", "1").UnlockKey()), !killInside);
  }
}

TEST_F(RyFashionItemTest, BuyItem_ThatCannotBeSaved_ChargesNothingAndShowsTheOldBalance) {
  iotest::TempDir dir;
  ASSERT_TRUE(engine::Prefs::Open(dir.str()));
  Configs::Cash = 100;
  RyFashionItem item = Item("40", "1");
  // A second connection makes the unlock's write fail inside the purchase's transaction.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(prefs().path().c_str(), &db), SQLITE_OK);
  // The trigger refuses only the unlock's key, so the charge is written first and has to be rolled
  // back. It is stored in the database file and stays in force after this second connection
  // closes.
  std::string trigger = "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = '" + item.UnlockKey() +
                        "' BEGIN SELECT RAISE(ABORT, 'disk says no'); END";
  ASSERT_EQ(sqlite3_exec(db, trigger.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  std::vector<std::tuple<int, int, int, float>> shown;
  CoreHooks::showCurrency = [&](int type, int from, int to, float seconds) { shown.emplace_back(type, from, to, seconds); };
  std::vector<bool> answers;
  item.BuyItem([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_EQ(Configs::Cash, 100);
  EXPECT_FALSE(item.isUnlock());
  // The header has already been told 100 to 60 when the write fails, so a second call with no
  // duration puts the old balance back.
  EXPECT_EQ(shown, (std::vector<std::tuple<int, int, int, float>>{{1, 100, 60, 0.75f}, {1, 60, 100, 0.0f}}));
  EXPECT_TRUE(Logged("disk says no"));
  engine::Prefs::Close();
  // Read again from the file, so the 100 is what was saved and not just what was in memory. The
  // default of -1 would show a missing key.
  EXPECT_EQ(engine::Prefs::OpenAt(dir.str())->GetInt("save_money_key", -1), 100);
}

TEST_F(RyFashionItemTest, Unlock_KeyJoinsTypeAndIdWithoutSeparator) {
  // Type "1" with id "23" and type "12" with id "3" both join to "123".
  RyFashionItem a = Item("1", "1", "23", "1");
  RyFashionItem b = Item("1", "1", "3", "12");
  a.SetUnlock(true);
  EXPECT_TRUE(prefs().HasKey("UnlockItem123"));
  EXPECT_TRUE(b.isUnlock());  // saved games rely on this key; the two share it
  b.SetUnlock(false);
  EXPECT_FALSE(a.isUnlock());
}

TEST_F(RyFashionItemTest, Rent_IsTheRentKeyWithTheLocalSecond) {
  engine::Clock::Set(kNoon, 7 * 3600);
  RyFashionItem item = Item("10", "1", "veil");
  EXPECT_FALSE(item.CheckRent());
  item.RentItem();
  EXPECT_TRUE(item.IsRent());
  // The stored value is the moment of renting in local time, here noon plus the seven hour offset
  // in seconds.
  EXPECT_EQ(prefs().GetInt("RENT_KEY_veil"), kNoon + 7 * 3600);
  EXPECT_TRUE(item.IsWearable());

  RyFashionItem again = Item("10", "1", "veil");
  EXPECT_TRUE(again.CheckRent());
  again.SetRent(false);
  EXPECT_FALSE(again.IsRent());
  // The rent was cleared through the other object, and this one sees it because both use the same
  // stored key.
  EXPECT_FALSE(item.CheckRent());
  item.SetRent(true);
  // SetRent(true) stores a plain 1, not a time as RentItem does.
  EXPECT_EQ(prefs().GetInt("RENT_KEY_veil"), 1);
}

TEST_F(RyFashionItemTest, Currency_TextCodesPickCashOnlyForSoft) {
  Configs::Cash = 0;
  Configs::Gem = 0;
  Currency::AddAndRunCurrency(5, "SOFT", 0);
  Currency::AddAndRunCurrency(7, "HARD", 0);
  Currency::AddAndRunCurrency(1, "soft", 0);
  Currency::AddAndRunCurrency(100, 9, 0);
  EXPECT_EQ(Configs::Cash, 5);
  // The lower case "soft" and the number 9 both fall to gems: 7 + 1 + 100 = 108.
  EXPECT_EQ(Configs::Gem, 108);
}

}  // namespace
