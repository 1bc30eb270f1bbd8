// Linking clothing types to their parents and dropping tasks that are not offered.
#include "BootTestKit.h"

using namespace boottest;

namespace {
// Builds content records in memory and passes them straight to InitGameData, with no files and no
// boot. The function edits the data it is given and fills the controller's lookup by id, so the
// tests look at both.
RYData Types(std::vector<std::pair<std::string, std::string>> idAndParent) {
  RYData d;
  for (auto& [id, parent] : idAndParent) {
    RyType t;
    t.id = id;
    t.parent_id = parent;
    d.values.types.push_back(t);
  }
  return d;
}
}  // namespace

// A type stands in its own list at its place in the file, not always first: with 2 and 3 listed
// before their parent 1, the list of 1 is 2, 3, 1. An unknown parent is ignored, and the type
// keeps just itself.
TEST_F(BootTest, InitGameData_ChildrenIdHoldsItselfAndDirectChildrenInFileOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> types;
    std::map<std::string, std::vector<std::string>> children;
  };
  const Case cases[] = {
      {"parent first", {{"1", "0"}, {"2", "1"}, {"3", "1"}}, {{"1", {"1", "2", "3"}}, {"2", {"2"}}, {"3", {"3"}}}},
      {"parent after two children", {{"2", "1"}, {"3", "1"}, {"1", "0"}}, {{"1", {"2", "3", "1"}}}},
      {"child between", {{"2", "1"}, {"1", "0"}, {"3", "1"}}, {{"1", {"2", "1", "3"}}}},
      {"unknown parent", {{"5", "9"}, {"1", "0"}}, {{"5", {"5"}}, {"1", {"1"}}}},
      {"grandchildren are not linked", {{"1", "0"}, {"2", "1"}, {"3", "2"}}, {{"1", {"1", "2"}}, {"2", {"2", "3"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadingController lc;
    RYData data = Types(c.types);
    lc.InitGameData(data);
    // Only the ids named in a case are checked.
    for (auto& [id, expected] : c.children) {
      ASSERT_EQ(lc.ryTypes.count(id), 1u);
      EXPECT_EQ(lc.ryTypes.at(id)->children_id, expected) << "type " << id;
    }
  }
}

// The text must be exactly "1": a leading space, "true" or an empty text drops the task. The
// remaining tasks keep their order.
TEST_F(BootTest, InitGameData_KeepsOnlyTasksOfferedLocally) {
  LoadingController lc;
  RYData data;
  struct Row {
    const char* id;
    const char* inLocal;
  };
  for (Row r : {Row{"a", "1"}, Row{"b", "0"}, Row{"c", ""}, Row{"d", "1"}, Row{"e", " 1"}, Row{"f", "true"}}) {
    RyTask t;
    t.id = r.id;
    t.in_local = r.inLocal;
    data.values.tasks.push_back(t);
  }
  lc.InitGameData(data);
  std::vector<std::string> kept;
  for (auto& t : data.values.tasks) kept.push_back(t.id);
  EXPECT_EQ(kept, (std::vector<std::string>{"a", "d"}));
}

TEST_F(BootTest, InitGameData_RepeatedIdsThrow) {
  for (bool styles : {false, true}) {
    LoadingController lc;
    // In the styles round the type ids differ, so only the repeated style can cause the throw.
    RYData data = Types({{"1", "0"}, {styles ? "2" : "1", "0"}});
    // The second fields differ, which shows that the id alone makes a repeat.
    if (styles) data.values.styles = {RyStyle{"s", "a"}, RyStyle{"s", "b"}};
    EXPECT_THROW(lc.InitGameData(data), std::runtime_error) << (styles ? "styles" : "types");
  }
}
