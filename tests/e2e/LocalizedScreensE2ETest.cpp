// Every screen in each of the six languages with the longest name the profile takes: each
// text on them fits its box (dump-ui's fits) and none shows a table's English where the
// language has its own text. One contact sheet per language goes to
// <build>/screenshots/l10n_<language>.png.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/Run.h"
#include "e2e/TimeServer.h"

namespace {
namespace fs = std::filesystem;

// The position matters as well as the code: the test parameter is an index into this list, and the
// same number picks the language_<n> button in Screens. A new language also needs a wider range at
// the end of the file.
const char* const kLanguages[] = {"en", "vi", "zh", "pt", "fr", "es"};  // the language list's order
// The name is seeded as the player's, and the profile screen then types it with three more
// letters, 15 characters in all, to go past the limit.
const std::string kLongestName = "Wolfgang Moo";  // 12 characters, the profile's limit

// Today's missions, with titles as long as the content's longest.
const std::string kMissions = R"({"listMissionByDay":[{"day":1,"rewardValue":"5","rewardType":"HARD","missions":[
  {"missionType":"WIN_XXX_MATCHES","require":3,"rewardValue":60,"rewardType":"SOFT","numberOfAds":1,
   "title":{"en":"Win 3 matches against other players","vi":"Thắng 3 trận đấu trước những người chơi khác",
            "zh":"在对战中战胜其他玩家三次","pt":"Vença 3 partidas contra outras jogadoras",
            "fr":"Remporte 3 matchs contre d'autres joueuses","es":"Gana 3 partidas contra otras jugadoras"}},
  {"missionType":"COLLECT_XXX_POINTS","require":100,"rewardValue":3,"rewardType":"HARD","numberOfAds":2,
   "title":{"en":"Collect 100 points","vi":"Thu thập 100 điểm","zh":"收集100分","pt":"Junte 100 pontos",
            "fr":"Récolte 100 points","es":"Reúne 100 puntos"}}]}]})";

// A JSON text as a JSON string value.
std::string Quoted(const std::string& text) {
  // The library adds the outer quotes and escapes quotes and line breaks inside. It throws on text
  // that is not valid UTF-8.
  return nlohmann::json(text).dump();
}

// The English texts of the packed tables that this language says otherwise.
std::set<std::string> EnglishOnlyInEnglish(const std::string& language) {
  std::set<std::string> out;
  // The tables must already be unpacked in the build folder; the iterator throws if the folder is
  // missing.
  fs::path tables = fs::path(BOUQUET_BUILD_DIR) / "Assets/Resources_moved/Localization";
  for (const auto& file : fs::directory_iterator(tables)) {
    // With exceptions turned off, a file that is not JSON gives a discarded value, which is not an
    // object, so the next line skips it.
    auto j = nlohmann::json::parse(e2e::ReadFile(file.path().string()), nullptr, false);
    if (!j.is_object()) continue;
    for (const auto& [key, row] : j.items()) {
      if (!row.is_object() || !row.contains("en") || !row.contains(language)) continue;
      if (!row["en"].is_string() || !row[language].is_string()) continue;
      std::string en = row["en"], own = row[language];
      // An empty translation, one equal to the English, and English of a single byte prove nothing
      // about the language shown, so they are left out. The set holds texts, not keys: if one row
      // translates a word and another keeps it in English, the word is still in the set.
      if (!own.empty() && own != en && en.size() > 1) out.insert(en);
    }
  }
  return out;
}

struct Screen {
  std::string name;
  std::vector<std::string> steps;  // script lines before its picture and dump
};

// The screens form one continuous walk. Each entry starts where the one before it ended, and often
// begins by closing that screen, so an entry cannot be moved or removed without mending the steps
// of the next.
std::vector<Screen> Screens(int languageIndex) {
  // This always gives a language other than the current one: index 1 takes 2, and every other
  // index takes 1.
  std::string other = std::to_string(languageIndex == 1 ? 2 : 1);
  std::string own = std::to_string(languageIndex);
  return {
      {"01_city", {"expect-scene Map 60", "wait 5"}},
      {"02_map", {"press btnClose", "wait 1"}},
      {"03_settings", {"press btnSettings", "wait 1"}},
      {"04_languages", {"press btnLanguage", "wait 1"}},
      {"05_languages_other", {"press language_" + other, "wait 1"}},
      {"06_languages_back", {"press language_" + own, "wait 1"}},
      {"07_profile", {"press btnClose", "wait 1", "press btnCloseSetting", "wait 1", "press btnProfile", "wait 1.5"}},
      {"08_profile_typed",
       {"press btnEditName", "wait 0.5", "type " + kLongestName + "ore", "key return", "wait 0.5"}},
      {"09_shop", {"press btnClose", "wait 1", "press btnShopCash", "wait 1.5"}},
      {"10_missions", {"press btnCloseShop", "wait 1", "press btnDailyMission", "wait 3"}},
      {"11_spin", {"press btnClose", "wait 1", "press btnDailySpin", "wait 2"}},
      {"12_intro",
       {"press btnBack", "wait 1", "click Map/MapAssistant/CityPoint_0", "wait 1.5", "press btnPlay", "wait 8"}},
      {"13_task", {"start-match 5 0", "expect-scene Game 20", "wait 4"}},
      {"14_dressing",
       {"press btnClose", "wait 0.5", "press tab_1", "press thumb_101008", "wait 0.5", "press btnRent", "wait 3",
        "press tab_4", "press thumb_104003", "wait 0.5"}},
      {"15_makeup", {"press btnGotoMakeup", "wait 0.5", "press tab_16", "press thumb_116003", "wait 0.5"}},
      {"16_battle", {"press btnBackDressUp", "wait 0.5", "press btnReview", "wait 0.5", "press btnSubmit",
                     "expect-log \"of user = \" 90", "wait 1"}},
      {"17_result", {"wait 7"}},
      {"18_voting", {"load-scene Voting", "wait 5"}},
  };
}

struct Row {
  std::string path, text;
  // A dump row that does not say whether its text fits counts as fitting.
  bool fits = true;
};

// The active texts of a dump.
std::vector<Row> Texts(const std::string& dumpFile) {
  std::vector<Row> out;
  std::istringstream in(e2e::ReadFile(dumpFile));
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line, nullptr, false);
    // Hidden objects and objects without a text are passed over, and a row without an active flag
    // counts as hidden.
    if (!j.is_object() || !j.value("active", false) || !j.contains("text") || !j["text"].is_string()) continue;
    out.push_back({j.value("path", ""), j["text"], j.value("fits", true)});
  }
  return out;
}

class LocalizedScreensE2E : public testing::TestWithParam<int> {};

// Each language is a test of its own, so a failure in one does not keep the others from running.
TEST_P(LocalizedScreensE2E, EveryScreen_TextsFitAndNoneStaysEnglish) {
  e2e::TimeServer server(1767261600);
  std::string sheets = std::string(BOUQUET_BUILD_DIR) + "/screenshots";
  fs::create_directories(sheets);
  {
    const int li = GetParam();
    const std::string language = kLanguages[li];
    std::string dir = e2e::FreshDir("l10n_" + language);
    // The saved time is an hour before the server's on the same UTC day, so today's missions stay
    // in place. The bonus is marked as claimed far ahead, so its panel does not cover the map.
    e2e::SeedPrefs(dir + "/data", {{"FINISH_TUTORIAL", 1},
                                   {"IsRewardPremium", "9999999999"},
                                   {"firstTime", 0},
                                   {"LastUnixString", "1767258000"},
                                   {"DAY_OF_MISSION", 1},
                                   {"IsStartNewMission", 1},
                                   {"CURRENT_LANGUAGE", language},
                                   {"USER_NAME", kLongestName}});
    std::vector<Screen> screens = Screens(li);
    std::string script;
    for (const Screen& s : screens) {
      for (const std::string& step : s.steps) script += step + "\n";
      // The picture and the dump are taken one after the other with no step between them, so a
      // text reported from the dump can be looked up in the picture of the same name.
      script += "screenshot " + dir + "/" + s.name + ".png\ndump-ui " + dir + "/" + s.name + ".jsonl\n";
    }
    e2e::WriteFile(dir + "/script.txt", script);
    e2e::WriteFile(dir + "/remote.json", "{\"daily_mission_data\": " + Quoted(kMissions) + "}");
    // The fixed seed makes the dealt task and the battle come out the same in each run, which
    // keeps the later screens comparable between languages.
    auto r = e2e::RunBouquet({"--headless", "--data-dir", dir + "/data", "--script", dir + "/script.txt", "--seed", "3",
                              "--time-url", server.Url("/api/ip"), "--time-backup-url", server.Url("/api/ip"),
                              "--geo-url", server.Url("/json"), "--remote-config", dir + "/remote.json"},
                             300);
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // English has nothing to compare with, so its run checks only that the texts fit.
    std::set<std::string> english = language == "en" ? std::set<std::string>{} : EnglishOnlyInEnglish(language);
    std::string pictures;
    for (const Screen& s : screens) {
      // The language list shows another language for a moment, on purpose.
      bool ownLanguage = s.name != "05_languages_other";
      for (const Row& row : Texts(dir + "/" + s.name + ".jsonl")) {
        // These checks do not stop the test, so one run lists all the misfits and untranslated
        // texts of a language together.
        EXPECT_TRUE(row.fits) << s.name << ": " << row.path << " \"" << row.text << "\"";
        // Only a whole text equal to a table's English is caught. English inside a longer text, or
        // with a number filled in, does not match.
        if (ownLanguage) EXPECT_FALSE(english.count(row.text)) << s.name << ": " << row.path << " \"" << row.text << "\"";
      }
      // The leading space separates the files on the command line. The paths are not quoted, so
      // the build and run folders must not have spaces in their names.
      pictures += " " + dir + "/" + s.name + ".png";
    }
    std::string sheet = sheets + "/l10n_" + language + ".png";
    // This needs ImageMagick's montage on the path. The 18 screens at nine to a row give two rows,
    // in the order of the walk. The tool's own messages are thrown away, so a failure prints the
    // command to run by hand.
    std::string montage = "montage" + pictures + " -tile 9x -geometry 250x445+3+3 " + sheet + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(montage.c_str()), 0) << montage;
    EXPECT_TRUE(fs::exists(sheet));
  }
}

// The upper end is not included, so the range gives 0 to 5, one for each entry of kLanguages. The
// function ends each test's name with the language code, which lets a filter pick a single
// language.
INSTANTIATE_TEST_SUITE_P(Languages, LocalizedScreensE2E, testing::Range(0, 6),
                         [](const testing::TestParamInfo<int>& info) { return std::string(kLanguages[info.param]); });

}  // namespace
