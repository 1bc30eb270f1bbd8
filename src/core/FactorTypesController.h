// The topic list (topics.json): every topic's picture, unlock level, regions and per-type score
// factors, loaded once in the boot. Answers a topic's unlock level and the shuffled, filtered,
// open-first selection of topics a city offers.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/json/Json.h"

struct factor_types {
  std::string id;      // clothing type id
  std::string factor;  // text number: multiplier of that type's item scores in this topic
};
BQ_JSON_FIELDS(factor_types, id, factor)

struct Factor {
  std::string id;
  std::string name;
  bool isUnLock = false;  // set once the topic was found open; stays set for the run
  std::string image;
  int vip = 0;  // 1: always open, shown as VIP
  RyLanguage locale;
  std::string group_level_id;
  std::vector<std::string> countries;  // "ALL" offers it everywhere
  std::vector<::factor_types> factor_types;
};
BQ_JSON_FIELDS(Factor, id, name, image, vip, locale, group_level_id, countries, factor_types)

// topics.json, wrapped.
struct Factors {
  std::vector<Factor> values;
};
BQ_JSON_FIELDS(Factors, values)

// A city's selection: topics of the loaded list, open ones first.
struct FactorSelection {
  std::vector<Factor*> values;
};

class FactorTypesController : public DynamicLoading {
 public:
  static constexpr const char* kAddress = "Assets/cms_ry58/topics.json";
  static inline engine::Ref<FactorTypesController> instances;

  std::optional<Factors> factors;
  std::unordered_map<std::string, Factor*> listFactorTypes;

  // Reads the topic list; faults on a missing or invalid file or two topics with one id.
  engine::Task<void> LoadFactor();
  // Fills the list from text (the second half of LoadFactor); throws on invalid text or a
  // repeated id, leaving the list as it was.
  void ParseFactors(std::string_view text);

  // The level of the topic's unlock row (its id as decimal text = group_level_id); 1 when none.
  static int GetLevelUnlock(const Factor& factor);
  // Up to 12 of the city's topic ids drawn at random, the known topics among them (opened when
  // SaveLevel reaches their level or they are VIP), kept when offered in Configs::CurrentRegion
  // or "ALL", shuffled, open ones first. lvUnlockedCount gets the number of open topics (the
  // leading ones) and the positions of the VIP topics. Faults when the list is not loaded.
  engine::Task<FactorSelection> GetShuffleFactor(std::vector<std::string> topics,
                                                 std::function<void(int, std::vector<int>)> lvUnlockedCount = {});

 protected:
  void Awake() override;

 private:
  static engine::Task<void> LoadFactorRun(engine::Ref<FactorTypesController> self);
};
