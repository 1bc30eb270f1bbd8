/*
 * Changes the cash and gem balances held in Configs and passes old and new values to the header
 * hook. Text types are mapped to the numeric ones first, so the int overloads do the work.
 */
#include "core/Currency.h"

#include "core/Configs.h"
#include "core/CoreHooks.h"

namespace Currency {

int Balance(int type) { return type == kCash ? Configs::Cash.Get() : Configs::Gem.Get(); }

void AddAndRunCurrency(int value, int type, float duration) {
  const PrefInt& balance = type == kCash ? Configs::Cash : Configs::Gem;
  int old = balance.Get();
  int now = SavedInt::Add(old, value);
  balance.Set(now);
  if (CoreHooks::showCurrency) CoreHooks::showCurrency(type == kCash ? kCash : kGem, old, now, duration);
}

void AddAndRunCurrency(int value, std::string_view type, float duration) {
  AddAndRunCurrency(value, type == "SOFT" ? kCash : kGem, duration);
}

int StoreCurrency(int value, int type) {
  const PrefInt& balance = type == kCash ? Configs::Cash : Configs::Gem;
  int old = balance.Get();
  int now = SavedInt::Add(old, value);
  balance.Set(now);
  // With the balance 10 below the int maximum, adding 50 returns 10. The result lies between 0 and
  // value, so the subtraction cannot overflow.
  return now - old;
}

int StoreCurrency(int value, std::string_view type) { return StoreCurrency(value, type == "SOFT" ? kCash : kGem); }

void RunCurrency(int value, int type, float duration) {
  int currency = type == kCash ? kCash : kGem;
  // Ends on the balance as stored now, whatever else changed it since the store.
  int now = Balance(currency);
  // Widened before negating, because the lowest int has no positive counterpart. With 150 stored
  // and a value of 50, the header counts from 100 to 150.
  if (CoreHooks::showCurrency) CoreHooks::showCurrency(currency, SavedInt::Add(now, -int64_t{value}), now, duration);
}

void RunCurrency(int value, std::string_view type, float duration) {
  RunCurrency(value, type == "SOFT" ? kCash : kGem, duration);
}

}  // namespace Currency
