/*
 * Backs the saved-progress properties with the key-value store and holds the code that loads
 * scenes, parses level lists and restores defaults. A saved int is read through SavedInt::Read,
 * which narrows the stored 64-bit value to the property's range, while writes go to the store
 * unchanged. The parsed unlock levels come from ParseLevelList, at static initialisation and again
 * on a reset.
 */
#include "core/Configs.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

#include "core/LogEvent.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "core/CoreHooks.h"

using engine::Prefs;

// Presence alone counts, so a key stored as 0 would still read true; that is why Set(false)
// deletes the key.
bool PrefFlag::Get() const { return Prefs::Get().HasKey(key_); }
void PrefFlag::Set(bool value) const {
  if (value) Prefs::Get().SetInt(key_, 1);
  else Prefs::Get().DeleteKey(key_);
}

namespace SavedInt {
// Clamps in 64 bits before narrowing: 3000000000 with the default range gives 2147483647 instead
// of wrapping negative.
int Clamp(int64_t value, int lo, int hi) { return static_cast<int>(std::clamp<int64_t>(value, lo, hi)); }

// The store is not corrected: a saved level of 250 reads as 199 each time until something writes a
// new value.
int Read(std::string_view key, int64_t fallback, int lo, int hi) {
  int64_t stored = Prefs::Get().GetInt(key, fallback);
  int value = Clamp(stored, lo, hi);
  if (value != stored) {
    // Read every frame by some screens: one line per key and value is enough.
    static std::mutex mutex;
    static std::set<std::pair<std::string, int64_t>> logged;
    std::lock_guard lock(mutex);
    if (logged.emplace(std::string(key), stored).second)
      engine::Log::Warning("Saved " + std::string(key) + " is " + std::to_string(stored) + ", outside " +
                           std::to_string(lo) + ".." + std::to_string(hi) + "; read as " + std::to_string(value));
  }
  return value;
}
}  // namespace SavedInt

int PrefInt::Get() const {
  // The pointer is followed on each read, so Cash follows a changed default_cash until an amount
  // is saved.
  int fallback = defaultFrom_ ? *defaultFrom_ : default_;
  return SavedInt::Read(key_, fallback, lo_, hi_);
}
void PrefInt::Set(int value) const { Prefs::Get().SetInt(key_, value); }

bool PrefIntBool::Get() const { return Prefs::Get().GetInt(key_, 0) == 1; }
void PrefIntBool::Set(bool value) const { Prefs::Get().SetInt(key_, value ? 1 : 0); }

std::string PrefString::Get() const { return Prefs::Get().GetString(key_, default_); }
void PrefString::Set(std::string_view value) const { Prefs::Get().SetString(key_, value); }

std::string Configs::localLinkStore() {
#if defined(__ANDROID__)
  return "https://play.google.com/store/apps/details?id=com.bouquet.weddingdressup";
#else
  return "https://bouquet.example.com/play";
#endif
}

bool Configs::IsPointerOverUIObject() {
  // The mouse on a desktop, the first touch on a phone.
  return engine::input::Input::IsPointerOverUI(-1) || engine::input::Input::IsPointerOverUI(0);
}

engine::Task<void> Configs::LoadScene(std::string name) {
  if (LogEvent::instance) LogEvent::start_change_cene(name);
  engine::Log::Info("LoadScene : " + name);
  auto load = engine::Scenes().LoadSceneAsync(name);
  co_await std::move(load);
  // Reached only when the load succeeds; a faulted one leaves at the co_await above.
  if (LogEvent::instance) LogEvent::complete_change_cene(name);
  engine::Log::Info("LoadScene_Complete: " + name);
}

std::optional<std::vector<int>> Configs::ParseLevelList(std::string_view text) {
  std::vector<int> out;
  size_t start = 0;
  // The <= gives the text after the last comma its turn, even when it is empty; start then becomes
  // size + 1 and the loop ends.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string_view::npos) comma = text.size();
    std::string_view entry = text.substr(start, comma - start);
    auto n = engine::json::ParseInt(entry);
    if (!n || *n < INT32_MIN || *n > INT32_MAX) {
      engine::Log::Warning("Configs: the level list \"" + std::string(text) + "\" has an entry that is not a whole number: \"" +
                           std::string(entry) + "\"");
      return std::nullopt;
    }
    out.push_back(static_cast<int>(*n));
    start = comma + 1;
  }
  return out;
}

std::vector<int> Configs::DefaultLevels() {
  // Parses the compiled-in constant, not the remote setting of similar name. The constant must
  // stay parseable, since the result is dereferenced directly.
  return *ParseLevelList(kDefaultLevelsUnlockAvatar);
}

void Configs::ResetToDefaults() {
// Uses the lists that declare the fields, so a setting added to a list is reset here too; fields
// declared outside them need their own line below.
#define BQ_X(T, name, value) name = value;
  BQ_CONFIGS_SETTINGS(BQ_X)
  BQ_CONFIGS_RUNTIME(BQ_X)
  BQ_CONFIGS_BUILD(BQ_X)
#undef BQ_X
#define BQ_X(name) str_sfx_##name = #name;
  BQ_CONFIGS_SOUNDS(BQ_X)
#undef BQ_X
  str_sfx_transition_start = "transition_start_";
  STAR_KEY_OF_LEVEL = "star_key_of_level";
  FINISH_TUT_REACTION = "finish_tut_reaction";
  LevelsUnlockAvatars = DefaultLevels();
  productName = "Bouquet";
}
