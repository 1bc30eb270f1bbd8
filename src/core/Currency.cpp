#include "core/Currency.h"

#include "core/Configs.h"
#include "core/CoreHooks.h"

namespace Currency {

int Balance(int type) { return type == kCash ? Configs::Cash.Get() : Configs::Gem.Get(); }

void AddAndRunCurrency(int value, int type, float duration) {
  const PrefInt& balance = type == kCash ? Configs::Cash : Configs::Gem;
  int old = balance.Get();
  int now = old + value;
  balance.Set(now);
  if (CoreHooks::showCurrency) CoreHooks::showCurrency(type == kCash ? kCash : kGem, old, now, duration);
}

void AddAndRunCurrency(int value, std::string_view type, float duration) {
  AddAndRunCurrency(value, type == "SOFT" ? kCash : kGem, duration);
}

}  // namespace Currency
