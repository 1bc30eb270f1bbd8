// The game's own tables, read from the source tree, in each of the six languages: level numbers
// placed where each language places them, currency names for the amount, and the words of the
// unlock tooltips and the winner's label.
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "core/Configs.h"
#include "core/CoreTestKit.h"
#include "core/TGlobal.h"

namespace {

class LocalizedWordsTest : public CoreTest {
 protected:
  LocalizedWordsTest() {
    CoreHooks::localizedString = [this](std::string_view table, std::string_view key) -> std::optional<std::string> {
      const nlohmann::json& t = Table(std::string(table));
      auto entry = t.find(std::string(key));
      if (entry == t.end() || !entry->contains(lang)) return std::nullopt;
      return (*entry)[lang].get<std::string>();
    };
  }
  void Use(const std::string& code) {
    lang = code;
    Configs::CurrentLanguage = code;
  }
  std::string Text(std::string_view table, std::string_view key, std::string_view var = {}) {
    return TGlobal::GetLocalizedString(table, key, var);
  }

  std::string lang = "en";

 private:
  const nlohmann::json& Table(const std::string& name) {
    auto it = tables_.find(name);
    if (it == tables_.end()) {
      std::ifstream in(std::string(BOUQUET_SOURCE_DIR) + "/assets/texts/" + name + ".json");
      nlohmann::json j = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
      it = tables_.emplace(name, j.is_object() ? j : nlohmann::json::object()).first;
    }
    return it->second;
  }
  std::map<std::string, nlohmann::json> tables_;
};

TEST_F(LocalizedWordsTest, LevelTexts_PlaceTheNumberAsEachLanguageDoes) {
  struct Case {
    const char* lang;
    const char* ribbon;  // the city popup's ribbon
    const char* banner;  // the battle intro's banner
    const char* page;    // a locked row of the level page
    const char* badge;   // the header's badge and the task popup
  };
  const Case cases[] = {
      {"en", "Level 12", "LEVEL 12 - Paris", "LEVEL 12", "Lv.12"},
      {"vi", "Cấp 12", "CẤP 12 - Paris", "CẤP 12", "Cấp 12"},
      {"zh", "第12关", "第12关 - Paris", "第12关", "12级"},
      {"pt", "Nível 12", "NÍVEL 12 - Paris", "NÍVEL 12", "Nv.12"},
      {"fr", "Niveau 12", "NIVEAU 12 - Paris", "NIVEAU 12", "Niv.12"},
      {"es", "Nivel 12", "NIVEL 12 - Paris", "NIVEL 12", "Nv.12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    Use(c.lang);
    EXPECT_EQ(TGlobal::LevelText("txt_level_x", 12), c.ribbon);
    EXPECT_EQ(TGlobal::LevelText("txt_level_x_city", 12, "Paris"), c.banner);
    EXPECT_EQ(TGlobal::LevelText("txt_level_x_caps", 12), c.page);
    EXPECT_EQ(TGlobal::LevelText("txt_lv_x", 12), c.badge);
    EXPECT_EQ(TGlobal::LevelText("txt_lv_x", 7), std::string(c.badge).replace(std::string(c.badge).find("12"), 2, "7"));
  }
}

TEST_F(LocalizedWordsTest, CurrencyName_SingularAndPluralInEachLanguage) {
  struct Case {
    const char* lang;
    int type;  // 1 cash, else gems
    int amount;
    const char* name;
  };
  const Case cases[] = {
      {"en", 1, 1, "Cash"},      {"en", 1, 150, "Cash"},     {"en", 2, 1, "Gem"},       {"en", 2, 0, "Gems"},
      {"en", 2, 80, "Gems"},     {"vi", 1, 1, "Tiền"},       {"vi", 2, 80, "Kim cương"}, {"zh", 1, 150, "金币"},
      {"zh", 2, 1, "宝石"},      {"pt", 1, 1, "Moeda"},      {"pt", 1, 0, "Moeda"},     {"pt", 1, 150, "Moedas"},
      {"pt", 2, 80, "Gemas"},    {"fr", 2, 0, "Gemme"},      {"fr", 2, 1, "Gemme"},     {"fr", 2, 2, "Gemmes"},
      {"fr", 1, 150, "Pièces"},  {"es", 1, 1, "Moneda"},     {"es", 1, 0, "Monedas"},   {"es", 2, 80, "Gemas"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.amount));
    Use(c.lang);
    EXPECT_EQ(TGlobal::CurrencyName(c.type, c.amount), c.name);
  }
}

// The unlock rules open a thing once level N is won (the HUD then counts N + 1); the tooltips
// name N as the level to win.
TEST_F(LocalizedWordsTest, UnlockTooltips_NameTheLevelToWin) {
  struct Case {
    const char* lang;
    const char* moreGames;
    const char* topic;
  };
  const Case cases[] = {
      {"en", "Win level 2 to open", "Win level 2 to unlock this topic"},
      {"vi", "Thắng cấp 2 để mở", "Thắng cấp 2 để mở chủ đề này"},
      {"zh", "赢下第2关即可开启", "赢下第2关解锁此主题"},
      {"pt", "Vença o nível 2 para abrir", "Vença o nível 2 para liberar este tema"},
      {"fr", "Gagne le niveau 2 pour ouvrir", "Gagne le niveau 2 pour débloquer ce thème"},
      {"es", "Gana el nivel 2 para abrir", "Gana el nivel 2 para desbloquear este tema"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    Use(c.lang);
    EXPECT_EQ(Text("Game", "txt_level_require_x", "2"), c.moreGames);
    EXPECT_EQ(Text("Battle", "txt_reach_xxx_unlock_topic", "2"), c.topic);
  }
}

TEST_F(LocalizedWordsTest, ResultLabel_NamesTheWinnerAndRateUsAsksForNoTyping) {
  const std::pair<const char*, const char*> winners[] = {{"en", "Winner"},   {"vi", "Người thắng"}, {"zh", "胜者"},
                                                         {"pt", "Vencedor"}, {"fr", "Vainqueur"},   {"es", "Ganador"}};
  for (auto [code, winner] : winners) {
    SCOPED_TRACE(code);
    Use(code);
    EXPECT_EQ(Text("Game", "txt_winner"), winner);
    // The dislike panel has only a send button: its words send an answer, never ask for one.
    for (const char* key : {"txt_feedback_title", "txt_customer_care", "txt_feedback_hint", "txt_thanks_body"})
      EXPECT_FALSE(Text("RateUs", key).empty()) << key;
  }
  Use("en");
  EXPECT_EQ(Text("RateUs", "txt_customer_care").find("Tell us how"), std::string::npos);
}

}  // namespace
