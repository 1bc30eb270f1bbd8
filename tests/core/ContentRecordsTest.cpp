/*
 * Parses small JSON literals into the content records and checks the fields that come out.
 * FromText reads an object straight into its record, while FromWrappedText serves texts that are
 * arrays, and the tasks object, and its result is reached through a values member. One test goes
 * through the tasks text field by field, one runs a table with a sample for each listed file name,
 * and the last feeds text that must be refused.
 */
#include "core/RYData.h"

#include "core/CoreTestKit.h"
#include "core/FactorTypesController.h"

using engine::json::FromText;
using engine::json::FromWrappedText;

namespace {

class ContentRecordsTest : public CoreTest {};

// tasks.json holds an object; it is read wrapped like the arrays.
constexpr const char* kTasks = R"({
  "tasks": [
    {"id": "51", "name": {"en": "First Fitting", "vi": "Thử váy"}, "require_topic": "5", "in_local": "1",
     "require_styles": [{"id": "7", "factor": "1.5"}], "filter_types": ["1", "4", "41"],
     "main_model": {"model_id": "1", "x": "0", "y": "-20", "zoom": "1", "z_index": "3",
                    "items": [{"id": "900", "type_id": "41", "price": 0}]},
     "partner_models": [], "weight": 5, "unknown": {"a": 1}},
    {"id": "52", "in_local": "0"}
  ],
  "types": [{"id": "1", "name": "Dress", "category": "dress_up", "parent_id": "0", "order_layer": "30",
             "isScale": true}],
  "styles": [{"id": "7", "name": "Classic"}],
  "categories": [{"id": "1", "name": "All"}],
  "version": "3"
})";

TEST_F(ContentRecordsTest, Tasks_ReadEveryFieldAndKeepTextNumbersAsText) {
  auto data = FromWrappedText<RYData>(kTasks, "tasks.json");
  // The first task also carries a nested member named unknown that is not read back here; its
  // presence must not make the whole read fail.
  ASSERT_TRUE(data);
  const RyTasks& v = data->values;
  // This has to stop the test on a wrong size, because tasks[0] and tasks[1] are indexed below
  // without another check.
  ASSERT_EQ(v.tasks.size(), 2u);
  const RyTask& t = v.tasks[0];
  EXPECT_EQ(t.name.vi, "Thử váy");
  EXPECT_EQ(t.name.fr, "");  // missing fields read as empty
  EXPECT_EQ(t.require_styles[0].factor, "1.5");
  EXPECT_EQ(t.filter_types, (std::vector<std::string>{"1", "4", "41"}));
  EXPECT_EQ(t.main_model.y, "-20");
  EXPECT_EQ(t.main_model.items[0].price, "0");  // a number where text is expected
  EXPECT_EQ(t.weight, "5");
  EXPECT_EQ(v.tasks[1].in_local, "0");
  // The second task gives just id and in_local, so an absent nested object must still be usable,
  // with an empty item list.
  EXPECT_TRUE(v.tasks[1].main_model.items.empty());
  EXPECT_TRUE(v.types[0].isScale);
  EXPECT_TRUE(v.types[0].children_id.empty());
  EXPECT_EQ(v.styles[0].name, "Classic");
  EXPECT_EQ(v.version, "3");
}

TEST_F(ContentRecordsTest, EachFileReadsIntoItsRecord) {
  // The file name is the label shown when a case fails; check parses the text itself, since each
  // file has its own record type.
  struct Case {
    const char* file;
    std::string text;
    std::function<bool(const std::string&)> check;
  };
  const Case cases[] = {
      {"models.json", R"([{"id": "1", "name": "Bride", "pos_x": "0", "default_items": [{"id": "1", "type_id": "41"}]}])",
       [](const std::string& s) {
         // Testing r first makes a refused text return false instead of dereferencing an empty
         // result.
         auto r = FromWrappedText<RyFashionModels>(s, "models.json");
         return r && r->values[0].default_items[0].type_id == "41";
       }},
      {"levels.json", R"([{"name": "Paris", "pos_x": "2", "pos_y": "-2", "topics": ["5", "2"]}])",
       [](const std::string& s) {
         auto r = FromWrappedText<Levels>(s, "levels.json");
         // The sample has no status, so this pins the value a missing enum reads as.
         return r && r->values[0].topics.size() == 2 && r->values[0].status == CityStatus::PASSED;
       }},
      {"groups_task.json", R"([{"id": 1, "from": 0, "to": 2, "winProbility": 86, "reward": "220", "currency": 1}])",
       [](const std::string& s) {
         auto r = FromWrappedText<GroupTasks>(s, "groups_task.json");
         // Numeric fields accept both forms: 86 is bare and "220" is quoted, yet both compare as
         // numbers. The absent winWeight reads as 0.
         return r && r->values[0].winProbility == 86 && r->values[0].reward == 220 && r->values[0].winWeight == 0;
       }},
      {"group_level_unlock_topic.json", R"([{"id": 2, "name": "b", "level": 5}])",
       [](const std::string& s) {
         auto r = FromWrappedText<LevelUnlockTopicGroup>(s, "group_level_unlock_topic.json");
         return r && r->values[0].level == 5;
       }},
      {"group_level_unlock_type.json", R"([{"id": 1, "name": "a", "level": 0}])",
       [](const std::string& s) { return bool(FromWrappedText<LevelUnlockGroup>(s, "group_level_unlock_type.json")); }},
      {"languages.json", R"([{"id": 0, "name": "Tiếng Việt", "symbol": "vi"}])",
       [](const std::string& s) {
         auto r = FromWrappedText<Language>(s, "languages.json");
         return r && r->values[0].symbol == "vi";
       }},
      {"topic_5.json", R"({"version": "1", "model": "1", "types": [{"type": "32", "items": [{"id": "132001",
        "price": "15", "price_unit": "2", "styles": [{"id": "7", "score": "4"}], "models": ["1", "2"]}]}]})",
       [](const std::string& s) {
         auto r = FromText<RyTopic>(s, "topic_5.json");
         // The top level is an object, hence FromText. The score stays the text "4", while Price()
         // turns the text "15" into the number 15.
         return r && r->types[0].items[0].styles[0].score == "4" && r->types[0].items[0].Price() == 15;
       }},
      {"topics.json", R"([{"id": "5", "vip": "1", "countries": ["ALL"], "factor_types": [{"id": "1", "factor": "2"}]}])",
       [](const std::string& s) {
         auto r = FromWrappedText<Factors>(s, "topics.json");
         // Quoted numbers follow the type of the field: vip becomes the number 1, factor stays the
         // text "2".
         return r && r->values[0].vip == 1 && r->values[0].factor_types[0].factor == "2";
       }},
      {"names.json", R"({"boys": ["Tom"], "girls": ["Ann"], "last": ["Lee"]})",
       [](const std::string& s) {
         auto r = FromText<Names>(s, "names.json");
         return r && r->last == std::vector<std::string>{"Lee"};
       }},
  };
  for (auto& c : cases) EXPECT_TRUE(c.check(c.text)) << c.file;
}

TEST_F(ContentRecordsTest, TextThatIsNotJsonIsRefused) {
  // The text breaks off in the middle of a member, so it cannot be parsed at all.
  EXPECT_FALSE(FromWrappedText<Levels>("[{\"name\": ", "levels.json"));
  // This one is valid JSON, but an array cannot fill a record that expects an object.
  EXPECT_FALSE(FromText<RyTopic>("[1, 2]", "topic_1.json"));
  EXPECT_TRUE(Logged("levels.json"));
}

}  // namespace
