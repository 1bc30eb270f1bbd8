// The shop catalogue: free offers, cash packs, gem packs and the daily bonus amounts, one JSON
// object (the packed Shop/shop.json, or the remote "shop_data_json"). A catalogue is used
// whole or not at all: ReadShop refuses one whose groups or packs could pay wrongly.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

struct FreeData {
  int id = 0;
  int value = 0;
  std::string currency_type;  // "SOFT" is cash, any other text gems
  int cooldown_time = 0;      // seconds
};
BQ_JSON_FIELDS(FreeData, id, value, currency_type, cooldown_time)

struct SoftData {
  int id = 0;
  int value = 0;
  float price = 0;  // US dollars, as shown
  std::string description;
  std::string product_id;
};
BQ_JSON_FIELDS(SoftData, id, value, price, description, product_id)

// A gem pack: the fields of a cash pack (read by SoftData's reader), another kind of offer.
struct HardData : SoftData {};

struct PremiumPackage {
  int daily_soft_reward = 0;
  int daily_hard_reward = 0;
};
BQ_JSON_FIELDS(PremiumPackage, daily_soft_reward, daily_hard_reward)

struct Shop {
  std::vector<FreeData> free_data;
  std::vector<SoftData> soft_data;
  std::vector<HardData> hard_data;
  std::vector<PremiumPackage> premium_package;
};
BQ_JSON_FIELDS(Shop, free_data, soft_data, hard_data, premium_package)

// The catalogue in v; nullopt, with the reason in why, when v is not an object, a group is not
// a list of objects, a pack has no product_id text, or a pack or free offer is worth 0 or
// less. Absent groups read as empty.
std::optional<Shop> ReadShop(const engine::json::Value& v, std::string* why);

// "$" + the price in its shortest decimal form: 0.99 -> "$0.99", 2 -> "$2".
std::string PriceText(float price);
// The price alone, as the attribution event carries it ("0.99").
std::string PriceNumber(float price);
