// Reading the content files into their records: the demo pack as built (when present under
// the build folder's Assets/cms_ry58/), and a pack ten times its size made from it (or, with
// no demo pack, from a small made-up one). Texts are in memory; only the reading is timed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/FactorTypesController.h"
#include "core/RYData.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace fs = std::filesystem;
using engine::json::FromText;
using engine::json::FromWrappedText;
using engine::json::Value;

namespace {

// Times how long the content texts take to become records, at the pack's own size and at ten times
// it. A Pack carries the texts, from disk or made up, to ReadAll, which picks the record type by
// file name; Run repeats that pass and reports the counters. The packs sit in function statics, so
// disk reads and the growth stay outside the timed loop. File names are part of the data: under
// another name a text is read as a different record or skipped.
struct Pack {
  std::map<std::string, std::string> files;  // file name -> text
  size_t bytes() const {
    size_t n = 0;
    for (auto& [name, text] : files) n += text.size();
    return n;
  }
};

// BOUQUET_CONTENT_DIR, when set, replaces the build folder's pack for both benchmarks, since the
// tenfold pack grows from the same one.
fs::path ContentDir() {
  if (const char* dir = std::getenv("BOUQUET_CONTENT_DIR")) return dir;
  return fs::path(BOUQUET_BUILD_DIR) / "Assets" / "cms_ry58";
}

Pack ReadDemoPack() {
  Pack pack;
  std::error_code ec;
  // With the error code a folder that can't be opened gives an empty loop instead of an exception;
  // the callers test for the empty pack that results. Subfolders are not entered.
  for (auto& entry : fs::directory_iterator(ContentDir(), ec)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    pack.files[entry.path().filename().string()] = text.str();
  }
  return pack;
}

// A small pack in the content files' shapes, for when no demo pack was built.
Pack MadeUpPack() {
  // Numbers are strings here, as the shapes need. For id 1023 and type 3 the price is 1023 % 90 =
  // "33", and the price unit is "2" because 1023 divides by 3.
  auto item = [](int id, int type) {
    return Value{{"id", std::to_string(id)}, {"type_id", std::to_string(type)}, {"image", "item/x.png"},
                 {"thumb_top", ""}, {"thumb_bottom", "thumb/x.png"}, {"price", std::to_string(id % 90)},
                 {"price_unit", id % 3 ? "1" : "2"}, {"pos_x", "352"}, {"pos_y", "412.5"},
                 {"styles", Value::array({Value{{"id", "1"}, {"score", "4"}}, Value{{"id", "2"}, {"score", "2"}}})},
                 {"level_unlock", "0"}, {"in_local", "1"}, {"models", Value::array({"1", "2"})}};
  };
  auto lang = [](const std::string& t) {
    return Value{{"en", t}, {"vi", t}, {"zh", t}, {"pt", t}, {"fr", t}, {"es", t}};
  };
  Pack pack;
  Value tasks = Value::array(), types = Value::array();
  for (int t = 0; t < 40; ++t)
    types.push_back({{"id", std::to_string(t + 1)}, {"name", "type"}, {"category", "dress_up"}, {"parent_id", "0"},
                     {"order_layer", "10"}, {"order_num", "1"}, {"pos_x", "0"}, {"pos_y", "0"}});
  // The modulo keeps each required topic within the 18 made below: task 17 asks for topic 18 and
  // task 18 for topic 1 again.
  for (int k = 0; k < 35; ++k)
    tasks.push_back({{"id", std::to_string(k)}, {"name", lang("Task")}, {"description", lang("Dress the bride")},
                     {"require_topic", std::to_string(k % 18 + 1)}, {"in_local", "1"},
                     {"require_styles", Value::array({Value{{"id", "1"}, {"factor", "1.5"}}})},
                     {"filter_types", Value::array({"1", "4", "16"})},
                     {"main_model", {{"model_id", "1"}, {"x", "0"}, {"y", "0"}, {"zoom", "1"}, {"items", Value::array()}}}});
  pack.files["tasks.json"] = Value{{"tasks", tasks}, {"types", types}, {"styles", Value::array()}, {"version", "1"}}.dump();
  // 18 topics of 15 kinds with 4 items give 1080 items. Ids stay unique while a kind has at most
  // 10 items and a topic at most 100 kinds: topic 1, kind index 2, item 3 is 1023.
  for (int topic = 1; topic <= 18; ++topic) {
    Value kinds = Value::array();
    for (int t = 0; t < 15; ++t) {
      Value items = Value::array();
      for (int i = 0; i < 4; ++i) items.push_back(item(topic * 1000 + t * 10 + i, t + 1));
      kinds.push_back({{"type", std::to_string(t + 1)}, {"items", items}});
    }
    pack.files["topic_" + std::to_string(topic) + ".json"] = Value{{"version", "1"}, {"model", "1"}, {"types", kinds}}.dump();
  }
  Value levels = Value::array();
  for (int c = 0; c < 200; ++c)
    levels.push_back({{"name", "City"}, {"avatar", "city/c.png"}, {"pos_x", "2.5"}, {"pos_y", "-2"}, {"weight", "1"},
                      {"topics", Value::array({"1", "2", "3", "4", "5"})}});
  pack.files["levels.json"] = levels.dump();
  Value topics = Value::array();
  for (int topic = 1; topic <= 18; ++topic)
    topics.push_back({{"id", std::to_string(topic)}, {"name", "Topic"}, {"vip", 0}, {"locale", lang("Topic")},
                      {"group_level_id", "1"}, {"countries", Value::array({"ALL"})},
                      {"factor_types", Value::array({Value{{"id", "1"}, {"factor", "1.5"}}})}});
  pack.files["topics.json"] = topics.dump();
  return pack;
}

// The same pack with every list of records ten times as long and ten times the topic files.
Pack TenTimes(const Pack& base) {
  Pack out;
  // Appends the whole list ten times over, so ids repeat in the result. The list comes in by
  // value, which lets a caller assign the result back to the slot it came from.
  auto grow = [](Value v) {
    Value copy = Value::array();
    for (int k = 0; k < 10; ++k)
      for (auto& e : v) copy.push_back(e);
    return copy;
  };
  for (auto& [name, text] : base.files) {
    Value v = Value::parse(text);
    // Cuts the five characters of ".json" and numbers the copies: topic_1.json becomes
    // topic_1_0.json to topic_1_9.json. The "topic_" prefix must survive, as ReadAll recognises
    // these files by it.
    if (name.rfind("topic_", 0) == 0) {
      for (int k = 0; k < 10; ++k) out.files[name.substr(0, name.size() - 5) + "_" + std::to_string(k) + ".json"] = text;
    } else if (name == "tasks.json") {
      // This file is an object around its lists, so the lists grow one by one and the version
      // stays single. The check keeps an absent list from being added.
      for (const char* list : {"tasks", "types", "styles"})
        if (v.contains(list)) v[list] = grow(v[list]);
      out.files[name] = v.dump();
    } else if (v.is_array()) {
      out.files[name] = grow(v).dump();
    } else {
      // An object of another shape has no list known here to grow, so it goes over at its old
      // size.
      out.files[name] = text;
    }
  }
  return out;
}

// Every content file into its record, as the boot and a match read them.
size_t ReadAll(const Pack& pack) {
  // Counts what was read, so that a pass has a result to report. A text that gives no record adds
  // nothing; the made-up pack comes to 1373 when all of it reads.
  size_t records = 0;
  for (auto& [name, text] : pack.files) {
    if (name == "tasks.json") {
      if (auto d = FromWrappedText<RYData>(text, name)) records += d->values.tasks.size() + d->values.types.size();
    } else if (name == "models.json") {
      if (auto d = FromWrappedText<RyFashionModels>(text, name)) records += d->values.size();
    } else if (name == "levels.json") {
      if (auto d = FromWrappedText<Levels>(text, name)) records += d->values.size();
    } else if (name == "groups_task.json") {
      if (auto d = FromWrappedText<GroupTasks>(text, name)) records += d->values.size();
    } else if (name == "group_level_unlock_type.json") {
      if (auto d = FromWrappedText<LevelUnlockGroup>(text, name)) records += d->values.size();
    } else if (name == "group_level_unlock_topic.json") {
      if (auto d = FromWrappedText<LevelUnlockTopicGroup>(text, name)) records += d->values.size();
    } else if (name == "languages.json") {
      if (auto d = FromWrappedText<Language>(text, name)) records += d->values.size();
    } else if (name == "topics.json") {
      // "topics.json" does not match the "topic_" prefix tested next, so the list of topics and
      // the single topic files stay apart.
      if (auto d = FromWrappedText<Factors>(text, name)) records += d->values.size();
    } else if (name.rfind("topic_", 0) == 0) {
      if (auto d = FromText<RyTopic>(text, name))
        for (auto& t : d->types) records += t.items.size();
    }
  }
  return records;
}

void Run(benchmark::State& state, const Pack& pack) {
  size_t records = 0;
  for (auto _ : state) {
    // Assigned, not added up: the counter shows the records of one pass, however many iterations
    // run.
    records = ReadAll(pack);
    benchmark::DoNotOptimize(records);
  }
  state.counters["files"] = double(pack.files.size());
  state.counters["MB"] = double(pack.bytes()) / 1e6;
  state.counters["records"] = double(records);
  // The bytes of all passes together, from which the library works out the throughput.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pack.bytes()));
}

const Pack& DemoPack() {
  static Pack pack = ReadDemoPack();
  return pack;
}
const Pack& BasePack() {
  // Falls back to the made-up pack, so the tenfold benchmark can run without a built one.
  static Pack pack = DemoPack().files.empty() ? MadeUpPack() : DemoPack();
  return pack;
}

void BM_ContentDemoPack(benchmark::State& state) {
  if (DemoPack().files.empty()) {
    state.SkipWithError(("no demo pack in " + ContentDir().string()).c_str());
    return;
  }
  Run(state, DemoPack());
}
BENCHMARK(BM_ContentDemoPack)->Unit(benchmark::kMillisecond);

void BM_ContentTenTimes(benchmark::State& state) {
  // The library may call this function several times while it settles the iteration count; the
  // static keeps the growth to the first call.
  static Pack pack = TenTimes(BasePack());
  Run(state, pack);
}
BENCHMARK(BM_ContentTenTimes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetStderr(false);  // a damaged file would log per field; the figures matter here
  benchmark::Initialize(&argc, argv);
  // Initialize has taken its own flags out of argv by now, so whatever is left is unknown and ends
  // the run with 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
