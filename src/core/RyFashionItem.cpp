#include "core/RyFashionItem.h"

#include <cmath>
#include <stdexcept>

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/Currency.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;

bool RyFashionItem::isUnlock() const { return Prefs::Get().HasKey(UnlockKey()); }

void RyFashionItem::SetUnlock(bool value) const {
  if (value) Prefs::Get().SetInt(UnlockKey(), 1);
  else Prefs::Get().DeleteKey(UnlockKey());
  Prefs::Get().Save();
}

bool RyFashionItem::isCash() const { return price == "0" || price_unit == "1"; }

int RyFashionItem::Price() const {
  auto parsed = engine::json::ParseFloat(price);
  if (!parsed) throw std::invalid_argument("item " + id + ": price \"" + price + "\" is not a number");
  float base;
  if (!isCash()) base = Configs::item_hard_price_ratio * *parsed;
  else if (price == "0") base = Configs::item_soft_price_ratio * Configs::change_free_item_price;
  else base = Configs::item_soft_price_ratio * *parsed;
  float fifths = base / 5.0f;
  // Halves go to the even neighbour (the default rounding mode).
  double rounded = std::nearbyint(static_cast<double>(fifths));
  return static_cast<int>(rounded * 5.0);
}

bool RyFashionItem::CheckRent() {
  isRent = Prefs::Get().HasKey(RentKey());
  return isRent;
}

void RyFashionItem::SetRent(bool value) {
  if (value) {
    isRent = true;
    Prefs::Get().SetInt(RentKey(), 1);
  } else {
    Prefs::Get().DeleteKey(RentKey());
    isRent = false;
  }
}

void RyFashionItem::RentItem() {
  isRent = true;
  // One key, so one write; inside a caller's Prefs::Batch (the rental's mission progress) it joins that.
  Prefs::Get().SetInt(RentKey(), TGlobal::GetUnixTime());
}

void RyFashionItem::BuyItem(std::function<void(bool)> IsComplete) const {
  int currency;
  if (price_unit == "1") currency = Currency::kCash;
  else if (price_unit == "2") currency = Currency::kGem;
  else {
    engine::Log::Error("BuyItem: item " + id + " has the price unit \"" + price_unit + "\", neither cash nor gems");
    if (IsComplete) IsComplete(false);
    return;
  }
  bool bought = false;
  if (Currency::Balance(currency) >= Price()) {
    // The charge and the unlock are kept together or not at all.
    Prefs::Batch batch;
    int before = Currency::Balance(currency);
    Currency::AddAndRunCurrency(-Price(), currency, 0.75f);
    int charged = Currency::Balance(currency);
    SetUnlock(true);
    bought = batch.Commit();
    // Not saved: the balance is back, so the header must show it again.
    if (!bought && CoreHooks::showCurrency) CoreHooks::showCurrency(currency, charged, before, 0.0f);
  }
  if (IsComplete) IsComplete(bought);
}
