/*
 * Checks how topics are read from JSON, matched with an unlock level and picked for a player.
 * Tests build a list with TopicsJson, add unlock rows with UnlockAt and load the list through
 * ParseFactors before asking for a selection; the one test that skips the load expects a fault.
 * Shuffle gathers the results of a request: the selection, the count of open topics at its front
 * and the positions of VIP topics. Opened topics keep their mark on the loaded list, so earlier
 * requests affect later ones.
 */
#include "core/FactorTypesController.h"

#include <set>

#include "core/CoreTestKit.h"

using namespace engine;

namespace {

// Topic i: id "t<i>", group level "g<i>"; VIP when listed; offered in the given regions.
std::string TopicsJson(int count, std::set<int> vip = {}, std::map<int, std::string> regions = {}) {
  std::string out = "[";
  for (int i = 0; i < count; ++i) {
    // A region entry is pasted in as raw JSON, so the caller supplies the quotes and commas:
    // "VN","US" becomes two countries.
    std::string countries = regions.count(i) ? regions[i] : "\"ALL\"";
    // The group id is 100 plus the index, written as a string: topic 2 gets "102", which matches
    // the row that UnlockAt adds for topic 2.
    out += std::string(i ? "," : "") + "{\"id\":\"t" + std::to_string(i) + "\",\"name\":\"Topic\",\"vip\":" +
           (vip.count(i) ? "1" : "0") + ",\"group_level_id\":\"" + std::to_string(100 + i) +
           "\",\"countries\":[" + countries + "],\"locale\":{\"en\":\"Topic " + std::to_string(i) +
           "\"},\"factor_types\":[{\"id\":\"1\",\"factor\":\"1.5\"}],\"extra\":true}";
  }
  return out + "]";
}

std::vector<std::string> Ids(int from, int to) {
  std::vector<std::string> ids;
  for (int i = from; i < to; ++i) ids.push_back("t" + std::to_string(i));
  return ids;
}

class FactorTypesControllerTest : public CoreTest {
 protected:
  FactorTypesControllerTest() {
    controller = GameObject::Create("topics")->AddComponent<FactorTypesController>();
    // The hook hands out the address of the fixture's table, so rows added later by UnlockAt are
    // seen at the next lookup.
    CoreHooks::levelUnlockTopics = [this] { return &unlocks; };
  }
  // Unlock level of topic i (its group id is 100 + i).
  void UnlockAt(int topic, int level) { unlocks.values.push_back({100 + topic, "row", level}); }

  struct Outcome {
    FactorSelection selection;
    // Stays -1 if the callback does not come, which keeps that apart from a count of 0.
    int open = -1;
    std::vector<int> vip;
  };
  Outcome Shuffle(std::vector<std::string> ids) {
    Outcome out;
    bool done = false;
    // The coroutine writes through pointers to these locals, so it has to finish before Shuffle
    // returns; done proves that it did so without a frame being run.
    Forget(Run(controller, std::move(ids), &out, &done));
    EXPECT_TRUE(done);
    return out;
  }
  static Task<void> Run(FactorTypesController* c, std::vector<std::string> ids, Outcome* out, bool* done) {
    auto task = c->GetShuffleFactor(std::move(ids), [out](int open, std::vector<int> vip) {
      out->open = open;
      out->vip = std::move(vip);
    });
    out->selection = co_await std::move(task);
    *done = true;
  }

  FactorTypesController* controller;
  LevelUnlockTopicGroup unlocks;
};

TEST_F(FactorTypesControllerTest, ParseFactors_IndexesTopicsById) {
  controller->ParseFactors(TopicsJson(3));
  ASSERT_EQ(controller->listFactorTypes.size(), 3u);
  const Factor* t1 = controller->listFactorTypes.at("t1");
  EXPECT_EQ(t1->locale.en, "Topic 1");
  ASSERT_EQ(t1->factor_types.size(), 1u);
  EXPECT_EQ(t1->factor_types[0].factor, "1.5");
  EXPECT_EQ(t1->countries, std::vector<std::string>{"ALL"});
  EXPECT_FALSE(t1->isUnLock);
}

TEST_F(FactorTypesControllerTest, ParseFactors_RefusesBrokenListsAndKeepsNone) {
  for (std::string text : {std::string("[{\"id\":\"a\"},{\"id\":\"a\"}]"), std::string("[{\"id\": "),
                           std::string("")}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(controller->ParseFactors(text), std::runtime_error);
    EXPECT_FALSE(controller->factors);
    EXPECT_TRUE(controller->listFactorTypes.empty());
  }
}

TEST_F(FactorTypesControllerTest, GetLevelUnlock_IsTheMatchingRowOrOne) {
  UnlockAt(0, 5);
  UnlockAt(0, 9);  // the first matching row wins
  // A row with level 0 counts as a match and must not fall back to the default 1, as t1 without a
  // row does.
  UnlockAt(2, 0);
  controller->ParseFactors(TopicsJson(3));
  const auto& list = controller->listFactorTypes;
  EXPECT_EQ(FactorTypesController::GetLevelUnlock(*list.at("t0")), 5);
  EXPECT_EQ(FactorTypesController::GetLevelUnlock(*list.at("t1")), 1);
  EXPECT_EQ(FactorTypesController::GetLevelUnlock(*list.at("t2")), 0);
  CoreHooks::levelUnlockTopics = {};
  EXPECT_EQ(FactorTypesController::GetLevelUnlock(*list.at("t0")), 1);
}

TEST_F(FactorTypesControllerTest, GetShuffleFactor_OpenTopicsLeadAndAreCounted) {
  // t0..t4 open at 0, t5..t9 at 3, t10..t14 need the default 1; t7 is VIP.
  for (int i = 0; i < 5; ++i) UnlockAt(i, 0);
  for (int i = 5; i < 10; ++i) UnlockAt(i, 3);
  controller->ParseFactors(TopicsJson(15, {7}));
  struct Case {
    int saveLevel;
    int cityTopics;
    size_t offered;
  };
  // A selection holds at most 12 topics: 15 in the city give 12, while 5 or 10 are offered whole.
  const Case cases[] = {{0, 15, 12}, {0, 5, 5}, {1, 15, 12}, {3, 15, 12}, {0, 10, 10}};
  for (auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.saveLevel) + ", " + std::to_string(c.cityTopics) + " topics");
    Configs::SaveLevel = c.saveLevel;
    Outcome out = Shuffle(Ids(0, c.cityTopics));
    auto& got = out.selection.values;
    EXPECT_EQ(got.size(), c.offered);
    std::set<const Factor*> distinct(got.begin(), got.end());
    EXPECT_EQ(distinct.size(), got.size());
    int leadingOpen = 0;
    while (leadingOpen < int(got.size()) && got[leadingOpen]->isUnLock) ++leadingOpen;
    EXPECT_EQ(out.open, leadingOpen);
    for (size_t i = leadingOpen; i < got.size(); ++i) EXPECT_FALSE(got[i]->isUnLock) << "open after locked";
    for (const Factor* f : got) {
      bool opens = c.saveLevel >= FactorTypesController::GetLevelUnlock(*f) || f->vip == 1;
      // Checked in one direction, since the cases share one list: a topic opened at level 3 stays
      // open when the last case goes back to level 0.
      if (opens) {
        EXPECT_TRUE(f->isUnLock) << f->id;
      }
    }
    std::vector<int> vip;
    // VIP results are positions in the shuffled selection, not topic numbers: t7 in fourth place
    // gives 3.
    for (size_t i = 0; i < got.size(); ++i)
      if (got[i]->vip == 1) vip.push_back(int(i));
    EXPECT_EQ(out.vip, vip);
  }
}

TEST_F(FactorTypesControllerTest, GetShuffleFactor_OrderVariesButTheCountDoesNot) {
  for (int i = 0; i < 6; ++i) UnlockAt(i, i < 3 ? 0 : 5);
  controller->ParseFactors(TopicsJson(6));
  std::set<std::vector<std::string>> orders;
  for (int i = 0; i < 10; ++i) {
    Outcome out = Shuffle(Ids(0, 6));
    EXPECT_EQ(out.open, 3);
    std::vector<std::string> order;
    for (auto* f : out.selection.values) order.push_back(f->id);
    orders.insert(order);
  }
  // With 3 open topics ahead of 3 locked ones, at most 3! * 3! = 36 orders can occur; two
  // different ones in ten shuffles are enough.
  EXPECT_GT(orders.size(), 1u);
}

TEST_F(FactorTypesControllerTest, GetShuffleFactor_FiltersByRegionAndSkipsUnknownIds) {
  UnlockAt(1, 0);
  controller->ParseFactors(TopicsJson(4, {}, {{1, "\"VN\""}, {2, "\"VN\",\"US\""}, {3, "\"\""}}));
  struct Case {
    std::string region;
    std::set<std::string> offered;
    int open;
  };
  // The region match is exact and minds case: "vn" gets just t0, which is offered under ALL.
  const Case cases[] = {
      {"", {"t0", "t3"}, 0},  // an empty entry matches an empty region
      {"VN", {"t0", "t1", "t2"}, 1},
      {"US", {"t0", "t2"}, 0},  // t1 is open but not offered here, so it is not counted
      {"vn", {"t0"}, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.region);
    Configs::CurrentRegion = c.region;
    std::vector<std::string> ids = Ids(0, 4);
    ids.push_back("missing");
    Outcome out = Shuffle(ids);
    std::set<std::string> got;
    for (auto* f : out.selection.values) got.insert(f->id);
    EXPECT_EQ(got, c.offered);
    EXPECT_EQ(out.open, c.open);
  }
}

TEST_F(FactorTypesControllerTest, GetShuffleFactor_AnOpenedTopicStaysOpen) {
  UnlockAt(0, 2);
  controller->ParseFactors(TopicsJson(1));
  Configs::SaveLevel = 2;
  EXPECT_EQ(Shuffle({"t0"}).open, 1);
  // Level 2 met the row and marked t0 open; going back to 0 does not close it.
  Configs::SaveLevel = 0;
  EXPECT_EQ(Shuffle({"t0"}).open, 1);
}

TEST_F(FactorTypesControllerTest, GetShuffleFactor_FaultsBeforeTheListIsLoaded) {
  bool failed = false;
  // The pointers go in as parameters because a coroutine copies those into its frame, while
  // captures would stay in the temporary lambda.
  Forget([](FactorTypesController* c, bool* failed) -> Task<void> {
    try {
      auto t = c->GetShuffleFactor({"t0"});
      (void)co_await std::move(t);
    } catch (const std::logic_error&) {
      *failed = true;
    }
  }(controller, &failed));
  EXPECT_TRUE(failed);
}

}  // namespace
