// One item of clothing or make-up, as the content files give it, with its price, purchase,
// rental and ownership. Records are filled by the JSON reader and shared by reference (the
// run-time fields belong to the one record), so keep pointers to them, not copies.
// Numbers in content are decimal texts. Main thread.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

struct RyFashionItemScore {
  std::string id;     // style id
  std::string score;  // text number
};
BQ_JSON_FIELDS(RyFashionItemScore, id, score)

struct RyFashionItem {
  std::string id;
  std::string type_id;
  std::string image;
  std::string thumb_top;
  std::string thumb_bottom;
  std::string price;       // text number; "0" for a free item
  std::string price_unit;  // "1" cash, "2" gems
  std::string pos_x;
  std::string pos_y;
  std::vector<RyFashionItemScore> styles;
  std::string level_unlock;
  std::string in_local;
  std::vector<std::string> models;

  // Run-time state, never read from the file.
  bool isFree = false;
  float score = 0;
  bool isRent = false;

  // Bought: the key "UnlockItem" + type_id + id exists (no separator, as saved games have it).
  bool isUnlock() const;
  // Stores or deletes the bought key and saves the store at once.
  void SetUnlock(bool value) const;
  // A price of "0" counts as cash whatever the unit; otherwise unit "1".
  bool isCash() const;
  // A multiple of 5 from the price and the price ratios of Configs. Throws
  // std::invalid_argument for a price that is not a number.
  int Price() const;
  bool IsRent() const { return isRent; }
  bool CheckRent();
  void SetRent(bool value);
  // Rented by video now: the rent key holds the local unix second of the rental.
  void RentItem();
  // Pays Price in the unit's currency when the balance suffices and marks the item bought, in one
  // Prefs batch: both are saved or neither (false, and a header shows the old balance again).
  // IsComplete (if given) always gets the result, also for an unknown unit (false).
  void BuyItem(std::function<void(bool)> IsComplete = {}) const;

  std::string UnlockKey() const { return "UnlockItem" + type_id + id; }
  std::string RentKey() const { return "RENT_KEY_" + id; }
  // Free, rented or bought: wearable without paying.
  bool IsWearable() const { return isFree || isRent || isUnlock(); }
};
BQ_JSON_FIELDS(RyFashionItem, id, type_id, image, thumb_top, thumb_bottom, price, price_unit, pos_x, pos_y,
               styles, level_unlock, in_local, models)
