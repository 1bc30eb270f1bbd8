/*
 * Turns JSON into a Shop in three steps: the shape of the groups, the field reader, then the
 * amounts and product ids. The order matters, because the last step looks up keys in records
 * already known to be objects. The first refusal ends the read.
 */
#include "services/Shop.h"

#include <charconv>

using engine::json::Value;

std::optional<Shop> ReadShop(const Value& v, std::string* why) {
  auto refuse = [why](std::string reason) -> std::optional<Shop> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (!v.is_object()) return refuse("it is not a JSON object");
  for (const char* group : {"free_data", "soft_data", "hard_data", "premium_package"}) {
    auto it = v.find(group);
    // A null group is passed over like an absent one.
    if (it == v.end() || it->is_null()) continue;
    if (!it->is_array()) return refuse(std::string(group) + " is not a list");
    for (size_t i = 0; i < it->size(); ++i)
      if (!(*it)[i].is_object()) return refuse(std::string(group) + "[" + std::to_string(i) + "] is not an object");
  }
  Shop shop;
  {
    engine::json::ReadScope scope("shop catalogue");
    engine::json::ReadValue(v, shop);
  }
  // A pack must say what it sells, and nothing may pay nothing or take money back.
  auto checkPacks = [&](const char* group, const auto& packs) -> std::optional<std::string> {
    auto raw = v.find(group);
    if (raw == v.end() || !raw->is_array()) return std::nullopt;
    for (size_t i = 0; i < packs.size() && i < raw->size(); ++i) {
      std::string where = std::string(group) + "[" + std::to_string(i) + "]";
      // The raw record is asked, because a missing product_id would leave SoftData's default empty
      // string and could not be told from an empty text.
      const Value& record = (*raw)[i];
      auto id = record.find("product_id");
      if (id == record.end() || !id->is_string()) return where + " has no product_id text";
      if (packs[i].value <= 0) return where + " is worth " + std::to_string(packs[i].value);
    }
    return std::nullopt;
  };
  if (auto bad = checkPacks("soft_data", shop.soft_data)) return refuse(*bad);
  if (auto bad = checkPacks("hard_data", shop.hard_data)) return refuse(*bad);
  for (size_t i = 0; i < shop.free_data.size(); ++i)
    if (shop.free_data[i].value <= 0)
      return refuse("free_data[" + std::to_string(i) + "] is worth " + std::to_string(shop.free_data[i].value));
  return shop;
}

std::string PriceNumber(float price) {
  char buf[32];
  // Without a format to_chars writes the shortest text that reads back as the same float. It adds
  // no terminator, so the string ends at r.ptr.
  auto r = std::to_chars(buf, buf + sizeof buf, price);
  return std::string(buf, r.ptr);
}

std::string PriceText(float price) { return "$" + PriceNumber(price); }
