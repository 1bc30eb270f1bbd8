/*
 * Loads the locale list and its text tables in the background, then answers lookups by table, key
 * and language from one shared State. Initialize starts a single load; Load gathers everything in
 * locals and publishes it at the end, so a lookup sees either nothing or the finished set.
 * SetLoaded fills the same State directly, and Reset empties it so that a load can start again.
 */
#include "startup/LocalizationSettings.h"

#include <cstdlib>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {
using Table = std::map<std::string, std::map<std::string, std::string>>;  // key -> language -> text
struct State {
  // Blocks a second load, and tells a load that is still waiting whether Reset has cleared the
  // state.
  bool started = false;
  bool done = false;
  std::vector<Locale> locales;
  std::map<std::string, Table> tables;
  // -1 means no choice yet; GetString then uses "en".
  int selected = -1;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void LocalizationSettings::Initialize() {
  if (S().started) return;
  S().started = true;
  Forget(Load(), "localization tables");
}

Task<void> LocalizationSettings::Load() {
  std::string listAddress = std::string(kFolder) + "locales.json";
  auto readList = Assets::LoadText(listAddress);
  std::optional<std::string> listText = co_await std::move(readList);
  std::optional<LocaleList> list = listText ? json::FromText<LocaleList>(*listText, listAddress) : std::nullopt;
  if (!list) {
    Log::Error("Localization: cannot read " + listAddress + "; interface texts stay empty");
    co_return;  // never done: the boot's wait ends by its time-out
  }
  // Read side by side: one after the other would cost a frame each.
  std::vector<std::optional<std::string>> texts(list->tables.size());
  std::vector<Task<void>> reads;
  // The lambda captures nothing: its arguments are copied into the coroutine frame, while captures
  // would die with the temporary closure. Each read writes through a pointer into texts, which
  // must therefore keep its size until WhenAll ends.
  for (size_t i = 0; i < list->tables.size(); ++i)
    reads.push_back([](std::string address, std::optional<std::string>* out) -> Task<void> {
      auto read = Assets::LoadText(address);
      *out = co_await std::move(read);
    }(std::string(kFolder) + list->tables[i] + ".json", &texts[i]));
  auto all = WhenAll(std::move(reads));
  co_await std::move(all);
  std::map<std::string, Table> tables;
  for (size_t i = 0; i < list->tables.size(); ++i) {
    std::string address = std::string(kFolder) + list->tables[i] + ".json";
    std::optional<Table> table = texts[i] ? json::FromText<Table>(*texts[i], address) : std::nullopt;
    if (!table) {
      // One bad table does not stop the rest, and loading still counts as done.
      Log::Warning("Localization: the table " + address + " cannot be read; its texts stay empty");
      continue;
    }
    tables[list->tables[i]] = std::move(*table);
  }
  State& s = S();
  if (!s.started) co_return;  // reset meanwhile
  s.locales = std::move(list->locales);
  s.tables = std::move(tables);
  s.done = true;
}

bool LocalizationSettings::IsInitialized() { return S().done; }
const std::vector<Locale>& LocalizationSettings::AvailableLocales() { return S().locales; }
int LocalizationSettings::SelectedLocale() { return S().selected; }

void LocalizationSettings::SelectLocale(int index) {
  // An index out of range keeps the former choice. Before loading the list is empty, so every
  // index is refused.
  if (index >= 0 && index < static_cast<int>(S().locales.size())) S().selected = index;
}

std::optional<std::string> LocalizationSettings::GetString(std::string_view table, std::string_view key) {
  const State& s = S();
  if (!s.done) return std::nullopt;
  auto t = s.tables.find(std::string(table));
  if (t == s.tables.end()) return std::nullopt;
  auto k = t->second.find(std::string(key));
  if (k == t->second.end()) return std::nullopt;
  std::string code = s.selected >= 0 ? s.locales[static_cast<size_t>(s.selected)].code : "en";
  auto text = k->second.find(code);
  // A text missing in the chosen language falls back to English; if that is missing too, the
  // caller gets nullopt.
  if (text == k->second.end()) text = k->second.find("en");
  if (text == k->second.end()) return std::nullopt;
  return text->second;
}

void LocalizationSettings::Reset() { S() = State{}; }

void LocalizationSettings::SetLoaded(std::vector<Locale> locales, std::map<std::string, Table> tables) {
  State& s = S();
  s.started = true;
  s.done = true;
  s.locales = std::move(locales);
  s.tables = std::move(tables);
  // An old index might not fit the new list.
  s.selected = -1;
}

std::string SystemLanguageCode() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // The first variable that is set and not empty decides, even when it yields no language.
    if (!v || !*v) continue;
    std::string value = v;
    if (value == "C" || value == "POSIX" || value.rfind("C.", 0) == 0) return "";
    size_t end = value.find_first_of("_.@");
    // "pt_BR.UTF-8" gives "pt"; a plain "en" has no separator and is returned whole.
    return value.substr(0, end);
  }
  return "";
}
