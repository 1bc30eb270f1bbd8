/*
 * Screens loaded game content record by record, so that one bad entry costs that entry and not its
 * whole list. Each Check function hands DropBad a list with two callbacks: one returns a problem
 * text, where an empty string means the record is fine, and the other returns the id for the log.
 * Nested lists go through before the records that hold them, and type ids are gathered before
 * anything is matched against them.
 */
#include "core/ContentCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/json/Json.h"
#include "engine/log/Log.h"

namespace content {
namespace {
constexpr double kMaxPrice = 1'000'000;  // times the largest remote price ratio, still an int
constexpr double kMaxScore = 1'000'000;
constexpr double kMaxPosition = 100'000;
constexpr double kMaxLevel = 10'000;

// An empty text counts as blank too, since no other character is found in it.
bool Blank(std::string_view s) { return s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// "field problem", or empty when the text number is fine.
std::string Field(std::string_view name, std::string_view text, double lowest, double highest, bool required = false) {
  std::string why = NumberProblem(text, lowest, highest, required);
  return why.empty() ? why : std::string(name) + " " + why;
}

// Both ends are allowed, as in NumberProblem, but here the value is already an int.
std::string Whole(std::string_view name, int value, int lowest, int highest) {
  if (value >= lowest && value <= highest) return {};
  return std::string(name) + " " + std::to_string(value) + " is outside " + std::to_string(lowest) + " to " +
         std::to_string(highest);
}

// The caller's braces build every text before the call, so all the checks run and only the
// earliest problem in the list is reported.
std::string First(std::initializer_list<std::string> problems) {
  for (const std::string& p : problems)
    if (!p.empty()) return p;
  return {};
}

// Items on sale (a topic's) need a price; the looks of models and tasks are never sold.
std::string ItemProblem(const RyFashionItem& it, const std::vector<std::string>* typeIds, bool sold) {
  if (Blank(it.id)) return "id is missing";
  if (Blank(it.type_id)) return "type_id is missing";
  // A null typeIds skips this test, for callers that have no list of types to match against.
  if (typeIds && std::find(typeIds->begin(), typeIds->end(), it.type_id) == typeIds->end())
    return "type_id \"" + it.type_id + "\" names no clothing type";
  // The unit is compared as exact text, so "01" or "1 " is refused. Unsold items may hold anything
  // here.
  if (sold && it.price_unit != "1" && it.price_unit != "2")
    return "price_unit \"" + it.price_unit + "\" is neither \"1\" nor \"2\"";
  // Passing sold as the required flag makes a blank price a problem only for items on sale; blank
  // positions pass for both kinds.
  std::string why = First({Field("price", it.price, 0, kMaxPrice, sold), Field("pos_x", it.pos_x, -kMaxPosition, kMaxPosition),
                           Field("pos_y", it.pos_y, -kMaxPosition, kMaxPosition)});
  if (!why.empty()) return why;
  // One bad score rejects the whole item; the index in the text, such as "styles[2].score", points
  // to the entry.
  for (size_t i = 0; i < it.styles.size(); ++i)
    if (std::string s = Field("score", it.styles[i].score, -kMaxScore, kMaxScore); !s.empty())
      return "styles[" + std::to_string(i) + "]." + s;
  return {};
}

void CheckItemsOf(std::vector<RyFashionItem>& items, std::string_view file, std::string_view list,
                  const std::vector<std::string>* typeIds, bool sold = false) {
  DropBad(items, file, list, [typeIds, sold](const RyFashionItem& it) { return ItemProblem(it, typeIds, sold); },
          [](const RyFashionItem& it) { return it.id; });
}

std::string ModelProblem(const RyModel& m) {
  return First({Field("x", m.x, -kMaxPosition, kMaxPosition), Field("y", m.y, -kMaxPosition, kMaxPosition),
                Field("zoom", m.zoom, 0.01, 100), Field("z_index", m.z_index, -kMaxPosition, kMaxPosition)});
}
}  // namespace

std::string NumberText(double value) {
  // Whole bounds print without decimals, so 1000000 reads "1000000" in a message. The 1e15 limit
  // also keeps the cast within the range of long long.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  return engine::json::FormatNumber(value);
}

// Both bounds are allowed values. A price of "-5" gives "-5 is outside 0 to 1000000", to which
// Field adds the field name in front.
std::string NumberProblem(std::string_view text, double lowest, double highest, bool required) {
  // Blank is settled before parsing, so an optional field left empty is not reported as a bad
  // number.
  if (Blank(text)) return required ? "is missing" : std::string();
  auto v = engine::json::ParseDouble(text);
  if (!v) return "\"" + std::string(text) + "\" is not a number";
  if (*v < lowest || *v > highest)
    return std::string(text) + " is outside " + NumberText(lowest) + " to " + NumberText(highest);
  return {};
}

// Index 3 of "types" with id "7" gives the file name, then: types[3] (id "7"): the problem; record
// skipped. An empty list name leaves just the index in brackets, for files whose top level is the
// list.
void LogSkipped(std::string_view file, std::string_view list, size_t index, std::string_view id, std::string_view problem) {
  std::string line = std::string(file) + ": " + std::string(list) + "[" + std::to_string(index) + "]";
  if (!id.empty()) line += " (id \"" + std::string(id) + "\")";
  engine::Log::Warning(line + ": " + std::string(problem) + "; record skipped");
}

// Only the items are tested, as goods on sale; the type entries around them are left as they are,
// even if their item lists end up empty.
void CheckTopic(RyTopic& topic, std::string_view file, const std::vector<std::string>* typeIds) {
  for (size_t i = 0; i < topic.types.size(); ++i)
    CheckItemsOf(topic.types[i].items, file, "types[" + std::to_string(i) + "].items", typeIds, true);
}

void CheckTasks(RyTasks& tasks, std::string_view file) {
  DropBad(tasks.types, file, "types",
          [](const RyType& t) {
            if (Blank(t.id)) return std::string("id is missing");
            return First({Field("order_layer", t.order_layer, -kMaxPosition, kMaxPosition),
                          Field("order_num", t.order_num, -kMaxPosition, kMaxPosition),
                          Field("pos_x", t.pos_x, -kMaxPosition, kMaxPosition), Field("pos_y", t.pos_y, -kMaxPosition, kMaxPosition)});
          },
          [](const RyType& t) { return t.id; });
  // Gathered after the types have been through DropBad, so items and filters below are matched
  // against the types it left. Moving this up would let them refer to a rejected type.
  std::vector<std::string> typeIds;
  for (const RyType& t : tasks.types) typeIds.push_back(t.id);
  DropBad(tasks.styles, file, "styles", [](const RyStyle& s) { return Blank(s.id) ? std::string("id is missing") : std::string(); },
          [](const RyStyle& s) { return s.id; });
  // Items go first so that a bad one costs only itself and not its task. It also keeps the task
  // index in these log lines equal to the position in the loaded list, as no task has been dropped
  // yet.
  for (size_t i = 0; i < tasks.tasks.size(); ++i) {
    RyTask& t = tasks.tasks[i];
    std::string where = "tasks[" + std::to_string(i) + "].";
    CheckItemsOf(t.main_model.items, file, where + "main_model.items", &typeIds);
    for (size_t p = 0; p < t.partner_models.size(); ++p)
      CheckItemsOf(t.partner_models[p].items, file, where + "partner_models[" + std::to_string(p) + "].items", &typeIds);
  }
  DropBad(tasks.tasks, file, "tasks",
          [&typeIds](const RyTask& t) {
            if (Blank(t.id)) return std::string("id is missing");
            // A single unknown filter type rejects the whole task; an empty filter list passes.
            for (const std::string& ft : t.filter_types)
              if (std::find(typeIds.begin(), typeIds.end(), ft) == typeIds.end())
                return "filter_types \"" + ft + "\" names no clothing type";
            // A blank factor passes, because Field is called without the required flag; a negative
            // one does not.
            for (size_t s = 0; s < t.require_styles.size(); ++s)
              if (std::string why = Field("factor", t.require_styles[s].factor, 0, kMaxScore); !why.empty())
                return "require_styles[" + std::to_string(s) + "]." + why;
            if (std::string why = ModelProblem(t.main_model); !why.empty()) return "main_model." + why;
            // Unlike a bad item, a partner with a bad position or zoom rejects the whole task.
            for (size_t p = 0; p < t.partner_models.size(); ++p)
              if (std::string why = ModelProblem(t.partner_models[p]); !why.empty())
                return "partner_models[" + std::to_string(p) + "]." + why;
            return std::string();
          },
          [](const RyTask& t) { return t.id; });
}

void CheckModels(RyFashionModels& models, std::string_view file) {
  // The null stands for no type list, so an item's type_id must be present here but is not matched
  // against known types.
  for (size_t i = 0; i < models.values.size(); ++i)
    CheckItemsOf(models.values[i].default_items, file, "[" + std::to_string(i) + "].default_items", nullptr);
  DropBad(models.values, file, "",
          [](const RyFashionModel& m) {
            if (Blank(m.id)) return std::string("id is missing");
            return First({Field("pos_x", m.pos_x, -kMaxPosition, kMaxPosition), Field("pos_y", m.pos_y, -kMaxPosition, kMaxPosition)});
          },
          [](const RyFashionModel& m) { return m.id; });
}

void CheckGroupTasks(GroupTasks& groups, std::string_view file) {
  DropBad(groups.values, file, "",
          [](const GroupTask& g) {
            // Both ends belong to the range, so from 5 to 5 is one level and passes, while from 5
            // to 4 is refused.
            if (g.from < 0 || g.to < g.from)
              return "from " + std::to_string(g.from) + " to " + std::to_string(g.to) + " is no range of levels";
            // The first three are held to 0 to 100 each; nothing is checked about how they add up,
            // within a group or between groups.
            return First({Whole("winProbility", g.winProbility, 0, 100), Whole("winWeight", g.winWeight, 0, 100),
                          Whole("randomFactor", g.randomFactor, 0, 100), Whole("reward", g.reward, 0, 1'000'000)});
          },
          [](const GroupTask& g) { return std::to_string(g.id); });
}

void CheckUnlockRows(std::vector<LevelUnLockTopic>& rows, std::string_view file) {
  DropBad(rows, file, "", [](const LevelUnLockTopic& r) { return Whole("level", r.level, 0, kMaxLevel); },
          [](const LevelUnLockTopic& r) { return std::to_string(r.id); });
}

// Same rule as for the topic rows above; the overload is picked by the row type.
void CheckUnlockRows(std::vector<LevelUnLockType>& rows, std::string_view file) {
  DropBad(rows, file, "", [](const LevelUnLockType& r) { return Whole("level", r.level, 0, kMaxLevel); },
          [](const LevelUnLockType& r) { return std::to_string(r.id); });
}

// Only a blank symbol is refused; two records with the same symbol both pass.
void CheckLanguages(Language& language, std::string_view file) {
  DropBad(language.values, file, "",
          [](const LanguageData& l) { return Blank(l.symbol) ? std::string("symbol is missing") : std::string(); },
          [](const LanguageData& l) { return std::to_string(l.id); });
}

void CheckFactors(Factors& factors, std::string_view file) {
  DropBad(factors.values, file, "",
          [](const Factor& f) {
            if (Blank(f.id)) return std::string("id is missing");
            // One bad factor entry rejects the whole record, not just that entry.
            for (size_t i = 0; i < f.factor_types.size(); ++i)
              if (std::string why = Field("factor", f.factor_types[i].factor, 0, kMaxScore); !why.empty())
                return "factor_types[" + std::to_string(i) + "]." + why;
            return std::string();
          },
          [](const Factor& f) { return f.id; });
}

void CheckNames(Names& names, std::string_view file) {
  // The pairs hold pointers so that DropBad works on the lists inside names and not on copies. A
  // name has no id, so the second callback returns an empty text, which LogSkipped leaves out of
  // its line.
  for (auto [list, name] : {std::pair{&names.boys, "boys"}, std::pair{&names.girls, "girls"}, std::pair{&names.last, "last"}})
    DropBad(*list, file, name, [](const std::string& n) { return Blank(n) ? std::string("the name is blank") : std::string(); },
            [](const std::string&) { return std::string(); });
}

}  // namespace content
