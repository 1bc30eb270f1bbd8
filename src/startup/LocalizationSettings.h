// The interface texts: the packed localization tables (Assets/Resources_moved/Localization/)
// and the list of locales, one per language, whose display names end in the language code.
// Initialize reads them on workers; until it is done every lookup fails. The selected locale
// chooses the language of GetString. Main thread.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/task/Task.h"

struct Locale {
  std::string code;
  std::string name;  // display name; its last blank-separated word holds the code
};
BQ_JSON_FIELDS(Locale, code, name)

struct LocaleList {
  std::vector<Locale> locales;
  std::vector<std::string> tables;
};
BQ_JSON_FIELDS(LocaleList, locales, tables)

class LocalizationSettings {
 public:
  static constexpr const char* kFolder = "Assets/Resources_moved/Localization/";

  // Starts reading the locales and tables once; later calls do nothing.
  static void Initialize();
  static bool IsInitialized();
  static const std::vector<Locale>& AvailableLocales();
  // -1 when none is selected.
  static int SelectedLocale();
  static void SelectLocale(int index);
  // The text of key in table for the selected locale; nullopt when either is missing.
  static std::optional<std::string> GetString(std::string_view table, std::string_view key);
  // Back to nothing loaded (tests).
  static void Reset();
  // The state as read: for tests that fill it by hand.
  static void SetLoaded(std::vector<Locale> locales,
                        std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> tables);

 private:
  static engine::Task<void> Load();
};

// The device's language code from LC_ALL, LC_MESSAGES or LANG ("vi_VN.UTF-8" gives "vi");
// empty when none is set or the locale is "C"/"POSIX".
std::string SystemLanguageCode();
