// Content records whose values are wrong though the file parses: each is dropped with one line
// naming the file, the record and the field; the sound ones stay, in order.
#include "core/ContentCheck.h"

#include <functional>

#include "core/CoreTestKit.h"

using engine::json::FromText;
using engine::json::FromWrappedText;

namespace {

class ContentCheckTest : public CoreTest {};

// A topic item on sale; `extra` replaces or adds fields.
std::string Item(const std::string& id, const std::string& extra = "") {
  // The extra fields are appended after the standard ones, so replacing relies on the parser
  // taking the later of two equal keys. Item("2") with an extra price of -10 contains price twice,
  // and -10 is the one checked.
  return R"({"id":")" + id + R"(","type_id":"1","price":"10","price_unit":"1","pos_x":"375","pos_y":"400",)" +
         R"("styles":[{"id":"7","score":"3"}])" + (extra.empty() ? "" : "," + extra) + "}";
}

// Checks one file's text; returns the ids kept, in order.
using Check = std::function<std::vector<std::string>(const std::string&)>;

// Parses the text first and then runs the check on the parsed topic, which it changes in place.
// What is left afterwards is the result.
std::vector<std::string> TopicIds(const std::string& text) {
  auto topic = FromText<RyTopic>(text, "topic_5.json");
  EXPECT_TRUE(topic);
  // The clothing types the check may resolve against. An item naming "99" is outside this list and
  // is dropped.
  std::vector<std::string> types = {"1", "2"};
  content::CheckTopic(*topic, "topic_5.json", &types);
  std::vector<std::string> ids;
  for (auto& t : topic->types)
    for (auto& it : t.items) ids.push_back(it.id);
  return ids;
}
// Types, tasks and look items go into one list with a prefix, so a case can show that a task went
// while its type stayed, or that a look item went while its task stayed.
std::vector<std::string> TaskIds(const std::string& text) {
  auto data = FromWrappedText<RYData>(text, "tasks.json");
  EXPECT_TRUE(data);
  content::CheckTasks(data->values, "tasks.json");
  std::vector<std::string> ids;
  for (auto& t : data->values.types) ids.push_back("type " + t.id);
  for (auto& t : data->values.tasks) {
    ids.push_back("task " + t.id);
    for (auto& it : t.main_model.items) ids.push_back("item " + it.id);
  }
  return ids;
}
// Models and their default items are listed together, which shows that a bad default item costs
// the model only that item.
std::vector<std::string> ModelIds(const std::string& text) {
  auto models = FromWrappedText<RyFashionModels>(text, "models.json");
  EXPECT_TRUE(models);
  content::CheckModels(*models, "models.json");
  std::vector<std::string> ids;
  for (auto& m : models->values) {
    ids.push_back("model " + m.id);
    for (auto& it : m.default_items) ids.push_back("item " + it.id);
  }
  return ids;
}
// A wrapped file of plain rows: the ids of the rows the check keeps.
template <class Holder, class Run, class Id>
std::vector<std::string> RowIds(const std::string& text, const char* file, Run run, Id id) {
  // Holder is the wrapped file with its rows in values. The check removes rows from it in place,
  // and id turns a surviving row into text, because some files number their rows and others use
  // strings.
  auto holder = FromWrappedText<Holder>(text, file);
  EXPECT_TRUE(holder);
  run(*holder, file);
  std::vector<std::string> ids;
  for (auto& row : holder->values) ids.push_back(id(row));
  return ids;
}
std::vector<std::string> GroupIds(const std::string& text) {
  return RowIds<GroupTasks>(text, "groups_task.json", content::CheckGroupTasks,
                            [](const GroupTask& g) { return std::to_string(g.id); });
}
std::vector<std::string> UnlockIds(const std::string& text) {
  // This check takes the rows themselves and not their holder, so a small lambda fits it to the
  // shape RowIds calls.
  return RowIds<LevelUnlockTopicGroup>(
      text, "group_level_unlock_topic.json",
      [](LevelUnlockTopicGroup& g, const char* file) { content::CheckUnlockRows(g.values, file); },
      [](const LevelUnLockTopic& r) { return std::to_string(r.id); });
}
std::vector<std::string> LanguageIds(const std::string& text) {
  return RowIds<Language>(text, "languages.json", content::CheckLanguages, [](const LanguageData& l) { return l.symbol; });
}
std::vector<std::string> FactorIds(const std::string& text) {
  return RowIds<Factors>(text, "topics.json", content::CheckFactors, [](const Factor& f) { return f.id; });
}

// Names have no ids, so the kept names stand in for them, joined in the fixed order boys, girls,
// last.
std::vector<std::string> NameIds(const std::string& text) {
  auto names = FromText<Names>(text, "names.json");
  EXPECT_TRUE(names);
  content::CheckNames(*names, "names.json");
  std::vector<std::string> all = names->boys;
  all.insert(all.end(), names->girls.begin(), names->girls.end());
  all.insert(all.end(), names->last.begin(), names->last.end());
  return all;
}

TEST_F(ContentCheckTest, RecordsWithWrongValuesAreSkippedWithALineNamingFileRecordAndField) {
  struct Case {
    const char* what;
    Check check;
    std::string text;
    std::vector<std::string> kept;
    std::string line;  // the one line for the skipped record
  };
  // What is dropped is the smallest record around the bad field. A bad style score costs the item,
  // and a bad filter type or model zoom costs the task, but a bad item inside main_model costs
  // only that item. Paths count from 0, so the second item of the first type is types[0].items[1].
  // The quoted value is the file's own text, so 1e300 is reported as written.
  const Case cases[] = {
      {"a negative price", TopicIds, R"({"types":[{"type":"1","items":[)" + Item("1") + "," + Item("2", R"("price":"-10")") + "]}]}",
       {"1"}, "topic_5.json: types[0].items[1] (id \"2\"): price -10 is outside 0 to 1000000; record skipped"},
      {"a null price", TopicIds, R"({"types":[{"type":"1","items":[)" + Item("1", R"("price":null)") + "," + Item("2") + "]}]}",
       {"2"}, "topic_5.json: types[0].items[0] (id \"1\"): price is missing"},
      {"a huge price", TopicIds, R"({"types":[{"type":"1","items":[)" + Item("1", R"("price":"1e300")") + "]}]}", {},
       "types[0].items[0] (id \"1\"): price 1e300 is outside"},
      {"a price that is no number", TopicIds, R"({"types":[{"type":"1","items":[)" + Item("1", R"("price":"ten")") + "]}]}", {},
       "price \"ten\" is not a number"},
      {"an unknown price unit", TopicIds, R"({"types":[{"type":"1","items":[)" + Item("1", R"("price_unit":"3")") + "]}]}", {},
       "price_unit \"3\" is neither"},
      {"a type that resolves to nothing", TopicIds,
       R"({"types":[{"type":"1","items":[)" + Item("1", R"("type_id":"99")") + "," + Item("2") + "]}]}", {"2"},
       "types[0].items[0] (id \"1\"): type_id \"99\" names no clothing type"},
      {"a score that is no number", TopicIds,
       R"({"types":[{"type":"2","items":[)" + Item("1", R"("styles":[{"id":"7","score":"x"}])") + "]}]}", {},
       "types[0].items[0] (id \"1\"): styles[0].score \"x\" is not a number"},
      {"a task filtering a type that is not there", TaskIds,
       R"({"types":[{"id":"1","parent_id":"0"}],"tasks":[{"id":"a","filter_types":["1"]},{"id":"b","filter_types":["1","8"]}]})",
       {"type 1", "task a"}, "tasks.json: tasks[1] (id \"b\"): filter_types \"8\" names no clothing type; record skipped"},
      {"a negative style factor", TaskIds,
       R"({"tasks":[{"id":"a","require_styles":[{"id":"7","factor":"-2"}]}]})", {}, "tasks[0] (id \"a\"): require_styles[0].factor -2"},
      {"a model zoom of 0", TaskIds, R"({"tasks":[{"id":"a","main_model":{"zoom":"0"}}]})", {}, "main_model.zoom 0 is outside"},
      {"a task's look item without a type", TaskIds,
       R"({"types":[{"id":"41"}],"tasks":[{"id":"a","main_model":{"items":[{"id":"9","type_id":"41"},{"id":"8"}]}}]})",
       {"type 41", "task a", "item 9"}, "tasks[0].main_model.items[1] (id \"8\"): type_id is missing"},
      {"a type with a sorting order that is no number", TaskIds, R"({"types":[{"id":"1","order_layer":"top"},{"id":"2"}]})",
       {"type 2"}, "tasks.json: types[0] (id \"1\"): order_layer \"top\" is not a number"},
      {"a model without an id", ModelIds, R"([{"id":""},{"id":"m","default_items":[{"id":"5","type_id":"1","pos_x":"x"}]}])",
       {"model m"}, "models.json: [0]: id is missing"},
      {"a default item at no position", ModelIds, R"([{"id":"m","default_items":[{"id":"5","type_id":"1","pos_x":"x"}]}])",
       {"model m"}, "models.json: [0].default_items[0] (id \"5\"): pos_x \"x\" is not a number"},
      {"a level range that runs backwards", GroupIds, R"([{"id":1,"from":0,"to":9},{"id":2,"from":10,"to":5}])", {"1"},
       "groups_task.json: [1] (id \"2\"): from 10 to 5 is no range of levels; record skipped"},
      {"a win chance above 100", GroupIds, R"([{"id":1,"from":0,"to":9,"winProbility":250}])", {}, "winProbility 250 is outside 0 to 100"},
      {"a negative reward", GroupIds, R"([{"id":1,"from":0,"to":9,"reward":-50}])", {}, "reward -50 is outside"},
      {"a negative unlock level", UnlockIds, R"([{"id":1,"level":-1},{"id":2,"level":3}])", {"2"},
       "group_level_unlock_topic.json: [0] (id \"1\"): level -1 is outside 0 to 10000"},
      {"a language without a code", LanguageIds, R"([{"id":0,"symbol":"en"},{"id":1,"symbol":null}])", {"en"},
       "languages.json: [1] (id \"1\"): symbol is missing"},
      {"a blank name", NameIds, R"({"boys":["Tom","  "],"girls":["Ann"],"last":[""]})", {"Tom", "Ann"},
       "names.json: boys[1]: the name is blank; record skipped"},
      {"a topic factor that is no number", FactorIds, R"([{"id":"1","factor_types":[{"id":"1","factor":"[]"}]},{"id":"2"}])", {"2"},
       "topics.json: [0] (id \"1\"): factor_types[0].factor \"[]\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lines from earlier cases would otherwise be counted for this one.
    lines.clear();
    // Vectors are compared element by element, so a survivor that changes its place fails the case
    // just as a missing one does.
    EXPECT_EQ(c.check(c.text), c.kept);
    int said = 0;
    // Each expected line is matched as a part of a logged line, so a case may give only the path
    // and the reason. The count must be exactly 1: silence and a repeated report both fail. Lines
    // about other records are ignored, as with the blank names, where the empty last name is
    // dropped too but only boys[1] is looked for.
    for (const auto& l : lines) said += l.find(c.line) != std::string::npos;
    EXPECT_EQ(said, 1) << c.line;
  }
}

TEST_F(ContentCheckTest, SoundRecordsPassWithoutALine) {
  // The values sit on the edges of what is allowed: a price of 0 is still within 0 to 1000000, and
  // price unit 2 is as valid as 1.
  EXPECT_EQ(TopicIds(R"({"types":[{"type":"1","items":[)" + Item("1") + "," + Item("2", R"("price":"0","price_unit":"2")") + "]}]}"),
            (std::vector<std::string>{"1", "2"}));
  // A style factor may be a fraction such as 1.5, and a model may stand at x 0; only its zoom may
  // not be 0.
  EXPECT_EQ(TaskIds(R"({"types":[{"id":"1","order_layer":"30"}],"tasks":[{"id":"a","filter_types":["1"],
      "require_styles":[{"id":"7","factor":"1.5"}],"main_model":{"model_id":"1","x":"0","zoom":"1"}}]})"),
            (std::vector<std::string>{"type 1", "task a"}));
  // A range from 0 to 0 is a single level and not a backwards range, a win chance of exactly 100
  // is within bounds, and a reward of 0 is accepted.
  EXPECT_EQ(GroupIds(R"([{"id":1,"from":0,"to":0,"winProbility":100,"reward":0}])"), std::vector<std::string>{"1"});
  // The log is not cleared between the checks above, so one assertion covers them together. The
  // message with lines.front() is evaluated only when the assertion fails, and then the list has
  // at least one line.
  EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
