// The records of the content files (Assets/cms_ry58/ and the voting names). Fields keep the
// files' names and order; a field missing from a file stays empty, unknown keys are ignored,
// and numbers written as text stay text until a reader parses them. Files holding a bare
// array are read wrapped as {"values": ...} into the holder records below.
// Records are filled once and shared by reference for the whole run; never copy them.
#pragma once
#include <string>
#include <vector>

#include "core/RyFashionItem.h"
#include "engine/json/Json.h"

enum class ModelType { Bride = 0, Bridesmaid = 1, Groom = 2, Mom = 3 };
enum class CityStatus { PASSED = 0, CURRENT = 1, WATTING = 2 };

// One text per language.
struct RyLanguage {
  std::string zh, pt, fr, es, vi, en;
};
BQ_JSON_FIELDS(RyLanguage, zh, pt, fr, es, vi, en)

struct RyRequireStyle {
  std::string id;
  std::string factor;  // text number
};
BQ_JSON_FIELDS(RyRequireStyle, id, factor)

struct RyModel {
  std::string model_id;
  std::string x, y, zoom, z_index;  // text numbers
  std::vector<RyFashionItem> items;
};
BQ_JSON_FIELDS(RyModel, model_id, x, y, zoom, z_index, items)

struct RyTask {
  std::string id;
  RyLanguage name;
  RyLanguage description;
  std::string cover;
  std::string background;
  std::string weight;
  std::string min_score;
  std::string require_topic;
  std::string group_level_id;
  std::string category_id;
  std::vector<RyRequireStyle> require_styles;
  std::vector<std::string> filter_types;
  std::string in_local;  // "1": offered; anything else drops the task at load
  std::string price_unit;
  RyModel main_model;
  std::vector<RyModel> partner_models;
};
BQ_JSON_FIELDS(RyTask, id, name, description, cover, background, weight, min_score, require_topic, group_level_id,
               category_id, require_styles, filter_types, in_local, price_unit, main_model, partner_models)

struct RyType {
  std::string id;
  std::string name;
  std::string category;  // "dress_up", "make_up" or "style"
  std::string icon;
  std::string icon_selected;
  std::string parent_id;  // "0" for a top-level type
  std::string order_layer;
  std::string order_num;
  std::string lv_unlock_id;
  std::string pos_x;
  std::string pos_y;
  bool isScale = false;
  bool isHasItem = false;
  // Filled at load: the type's own id and those of its direct children.
  std::vector<std::string> children_id;
};
BQ_JSON_FIELDS(RyType, id, name, category, icon, icon_selected, parent_id, order_layer, order_num, lv_unlock_id,
               pos_x, pos_y, isScale, isHasItem)

struct RyStyle {
  std::string id, name;
};
BQ_JSON_FIELDS(RyStyle, id, name)

struct RyCategorie {
  std::string id, name;
};
BQ_JSON_FIELDS(RyCategorie, id, name)

struct RyTasks {
  std::vector<RyTask> tasks;
  std::vector<RyType> types;
  std::vector<RyStyle> styles;
  std::vector<RyCategorie> categories;
  std::string version;
};
BQ_JSON_FIELDS(RyTasks, tasks, types, styles, categories, version)

// tasks.json, wrapped.
struct RYData {
  RyTasks values;
};
BQ_JSON_FIELDS(RYData, values)

// One topic file, "topic_" + id + ".json" (not wrapped).
struct RyTopicRequireType {
  std::string type;
  std::vector<RyFashionItem> items;
};
BQ_JSON_FIELDS(RyTopicRequireType, type, items)

struct RyTopic {
  std::string version;
  std::string model;
  std::vector<RyTopicRequireType> types;
};
BQ_JSON_FIELDS(RyTopic, version, model, types)

struct RyFashionModel {
  std::string id, name, image, thumb, pos_x, pos_y;
  std::vector<RyFashionItem> default_items;
  std::string sort_order;
};
BQ_JSON_FIELDS(RyFashionModel, id, name, image, thumb, pos_x, pos_y, default_items, sort_order)

// models.json, wrapped.
struct RyFashionModels {
  std::vector<RyFashionModel> values;
};
BQ_JSON_FIELDS(RyFashionModels, values)

struct Level {
  std::string name;
  std::string avatar;
  std::string pos_x, pos_y;
  std::string weight;
  std::vector<std::string> topics;
  // Set by the map.
  CityStatus status = CityStatus::PASSED;
  int orderNumber = 0;
};
BQ_JSON_FIELDS(Level, name, avatar, pos_x, pos_y, weight, topics)

// levels.json, wrapped.
struct Levels {
  std::vector<Level> values;
};
BQ_JSON_FIELDS(Levels, values)

struct GroupTask {
  int id = 0;
  int from = 0;
  int to = 0;
  int winProbility = 0;
  int winWeight = 0;
  int randomFactor = 0;
  int reward = 0;
  int currency = 0;  // 1 cash, any other value gems
};
BQ_JSON_FIELDS(GroupTask, id, from, to, winProbility, winWeight, randomFactor, reward, currency)

// groups_task.json, wrapped.
struct GroupTasks {
  std::vector<GroupTask> values;
};
BQ_JSON_FIELDS(GroupTasks, values)

struct LevelUnLockType {
  int id = 0;
  std::string name;
  int level = 0;
};
BQ_JSON_FIELDS(LevelUnLockType, id, name, level)

struct LevelUnlockGroup {
  std::vector<LevelUnLockType> values;
};
BQ_JSON_FIELDS(LevelUnlockGroup, values)

struct LevelUnLockTopic {
  int id = 0;
  std::string name;
  int level = 0;  // the level from which the topic is open
};
BQ_JSON_FIELDS(LevelUnLockTopic, id, name, level)

struct LevelUnlockTopicGroup {
  std::vector<LevelUnLockTopic> values;
};
BQ_JSON_FIELDS(LevelUnlockTopicGroup, values)

struct LanguageData {
  int id = 0;
  std::string name;    // shown in the language list
  std::string symbol;  // the code stored in Configs::CurrentLanguage
};
BQ_JSON_FIELDS(LanguageData, id, name, symbol)

// languages.json, wrapped.
struct Language {
  std::vector<LanguageData> values;
};
BQ_JSON_FIELDS(Language, values)

// Assets/Resources_moved/Voting/names.json: names for generated players.
struct Names {
  std::vector<std::string> boys, girls, last;
};
BQ_JSON_FIELDS(Names, boys, girls, last)
