// The demo pack as the game reads it: every content file through the game's records,
// every picture, sound and font the content names present and decodable.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/Configs.h"
#include "core/FactorTypesController.h"
#include "core/RYData.h"
#include "dressup/GameCameraController.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/json/Json.h"
#include "engine/render/Render.h"
#include "map/MapScene.h"
#include "map/MapTiles.h"

namespace fs = std::filesystem;
using namespace engine;
namespace json = engine::json;

namespace {

const std::string kRoot = BOUQUET_BUILD_DIR;
const std::string kContent = "Assets/cms_ry58/";

std::string Read(const std::string& address) {
  auto bytes = Assets::ReadBytesNow(address);
  return bytes ? *bytes : std::string();
}

template <class T>
T LoadRecord(const std::string& address, bool wrapped) {
  std::string text = Read(address);
  EXPECT_FALSE(text.empty()) << address;
  auto parsed = wrapped ? engine::json::FromWrappedText<T>(text, address) : engine::json::FromText<T>(text, address);
  EXPECT_TRUE(parsed.has_value()) << address;
  return parsed ? *parsed : T{};
}

class Pack : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Assets::SetRoot(kRoot);
    data = LoadRecord<RYData>(kContent + "tasks.json", true);
    models = LoadRecord<RyFashionModels>(kContent + "models.json", true);
    levels = LoadRecord<Levels>(kContent + "levels.json", true);
    groups = LoadRecord<GroupTasks>(kContent + "groups_task.json", true);
    unlockTypes = LoadRecord<LevelUnlockGroup>(kContent + "group_level_unlock_type.json", true);
    unlockTopics = LoadRecord<LevelUnlockTopicGroup>(kContent + "group_level_unlock_topic.json", true);
    languages = LoadRecord<Language>(kContent + "languages.json", true);
    factors = LoadRecord<Factors>(kContent + "topics.json", true);
    for (auto& f : factors.values) topics[f.id] = LoadRecord<RyTopic>(kContent + "topic_" + f.id + ".json", false);
  }
  static inline RYData data;
  static inline RyFashionModels models;
  static inline Levels levels;
  static inline GroupTasks groups;
  static inline LevelUnlockGroup unlockTypes;
  static inline LevelUnlockTopicGroup unlockTopics;
  static inline Language languages;
  static inline Factors factors;
  static inline std::map<std::string, RyTopic> topics;

  static std::vector<const RyFashionItem*> AllItems() {
    std::vector<const RyFashionItem*> out;
    for (auto& [id, t] : topics)
      for (auto& rt : t.types)
        for (auto& it : rt.items) out.push_back(&it);
    for (auto& m : models.values)
      for (auto& it : m.default_items) out.push_back(&it);
    return out;
  }
};

TEST_F(Pack, EveryJsonFileParses) {
  size_t files = 0;
  for (auto& e : fs::recursive_directory_iterator(kRoot + "/Assets")) {
    if (e.path().extension() != ".json") continue;
    ++files;
    std::ifstream in(e.path());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(engine::json::Parse(text).ok()) << e.path();
  }
  EXPECT_GT(files, 10u);
}

TEST_F(Pack, ContentHasAWholeGame) {
  EXPECT_EQ(levels.values.size(), 200u);
  EXPECT_GE(factors.values.size(), 12u);
  EXPECT_EQ(models.values.size(), 4u);
  std::set<std::string> codes;
  for (auto& l : languages.values) codes.insert(l.symbol);
  EXPECT_EQ(codes, (std::set<std::string>{"en", "vi", "zh", "pt", "fr", "es"}));
  ASSERT_FALSE(levels.values.empty());
  EXPECT_NE(std::find(levels.values[0].topics.begin(), levels.values[0].topics.end(), "5"), levels.values[0].topics.end());
}

TEST_F(Pack, EveryLevelIsCoveredByOneBattleGroup) {
  for (int level = 0; level < int(levels.values.size()); ++level) {
    int covering = 0;
    for (auto& g : groups.values) covering += (level >= g.from && level <= g.to);
    EXPECT_GE(covering, 1) << "level " << level;
  }
}

TEST_F(Pack, EveryLevelsTopicsExistAndEveryTopicHasATaskForItsModel) {
  std::set<std::string> topicIds;
  for (auto& f : factors.values) topicIds.insert(f.id);
  for (size_t i = 0; i < levels.values.size(); ++i)
    for (auto& t : levels.values[i].topics) EXPECT_TRUE(topicIds.count(t)) << "level " << i << " topic " << t;
  for (auto& [id, topic] : topics) {
    bool hasTask = false;
    for (auto& task : data.values.tasks)
      hasTask |= task.require_topic == id && task.in_local == "1" && task.main_model.model_id == topic.model;
    EXPECT_TRUE(hasTask) << "topic " << id << " model " << topic.model;
  }
}

TEST_F(Pack, EveryLocalizedTextHasSixLanguages) {
  auto check = [](const RyLanguage& l, const std::string& where) {
    for (auto* text : {&l.en, &l.vi, &l.zh, &l.pt, &l.fr, &l.es}) EXPECT_FALSE(text->empty()) << where;
  };
  for (auto& t : data.values.tasks) {
    check(t.name, "task " + t.id + " name");
    check(t.description, "task " + t.id + " description");
  }
  for (auto& f : factors.values) check(f.locale, "topic " + f.id);
}

TEST_F(Pack, EnoughTasksForTheMap_EveryTopicWithThree) {
  std::map<std::string, int> perTopic;
  int playable = 0;
  for (auto& t : data.values.tasks)
    if (t.in_local == "1") {
      ++playable;
      ++perTopic[t.require_topic];
    }
  EXPECT_GE(playable, 100);
  for (auto& f : factors.values) EXPECT_GE(perTopic[f.id], 3) << "topic " << f.id;
}

// A player meets a task by its name and plays it in its topic's wardrobe: no two tasks share a
// name in any language, and no two tasks of one topic ask for the same model, tabs and styles.
TEST_F(Pack, NoTwoTasksLookAlike) {
  std::map<std::string, std::string> names, looks, pictures;
  for (auto& t : data.values.tasks) {
    if (t.in_local != "1") continue;
    const RyLanguage& n = t.name;
    for (auto* text : {&n.en, &n.vi, &n.zh, &n.pt, &n.fr, &n.es}) {
      // Two languages of one task may well agree ("Brunch de despedida").
      auto [pos, fresh] = names.emplace(*text, t.id);
      EXPECT_TRUE(fresh || pos->second == t.id) << "tasks " << pos->second << " and " << t.id << " are both \"" << *text << "\"";
    }
    std::string look = t.require_topic + "|" + t.main_model.model_id + "|";
    for (auto& ft : t.filter_types) look += ft + ",";
    for (auto& rs : t.require_styles) look += "|" + rs.id;
    auto [pos, fresh] = looks.emplace(look, t.id);
    EXPECT_TRUE(fresh) << "tasks " << pos->second << " and " << t.id << " ask for " << look;
    for (auto* picture : {&t.cover, &t.background}) {
      auto [at, own] = pictures.emplace(*picture, t.id);
      EXPECT_TRUE(own) << "tasks " << at->second << " and " << t.id << " share " << *picture;
    }
  }
}

TEST_F(Pack, TaskTextsAreTranslatedAndNeverNameTheRoleTwice) {
  for (auto& t : data.values.tasks) {
    for (const RyLanguage* l : {&t.name, &t.description}) {
      // Vietnamese and Chinese never read like the English text; a copy would.
      EXPECT_NE(l->vi, l->en) << "task " << t.id;
      EXPECT_NE(l->zh, l->en) << "task " << t.id;
    }
    size_t colon = t.name.en.find(": ");
    if (colon != std::string::npos) {
      std::string topic = t.name.en.substr(0, colon), rest = t.name.en.substr(colon + 2);
      EXPECT_EQ(topic.find(rest), std::string::npos) << "task " << t.id << " is \"" << t.name.en << "\"";
    }
  }
  struct Case {
    const char* id;
    const char* en;
    const char* fr;
  };
  for (const Case& c : {Case{"41", "Dapper Groom", "Marié chic"}, Case{"61", "Mother of the Bride", "Mère de la mariée"},
                        Case{"151", "Groom by the Sea", "Marié en bord de mer"}, Case{"11", "Church Wedding: Bride", "Mariage à l'église : Mariée"}}) {
    auto task = std::find_if(data.values.tasks.begin(), data.values.tasks.end(), [&](auto& t) { return t.id == c.id; });
    ASSERT_NE(task, data.values.tasks.end()) << c.id;
    EXPECT_EQ(task->name.en, c.en);
    EXPECT_EQ(task->name.fr, c.fr);
  }
}

// Cards the battle intro deals: at most 12, 9 or more in most cities, the tutorial's first
// fitting in the first city only, and two cities alike only when both deal every open topic.
TEST_F(Pack, CitiesDealUpToTwelveTopics_TheFirstFittingOnlyInTheFirstCity) {
  std::map<std::string, const Factor*> byId;
  for (auto& f : factors.values) byId[f.id] = &f;
  auto unlockLevel = [&](const Factor& f) {
    for (auto& row : unlockTopics.values)
      if (std::to_string(row.id) == f.group_level_id) return row.level;
    return 1;
  };
  std::vector<size_t> counts;
  std::map<std::set<std::string>, std::pair<size_t, bool>> dealt;
  for (size_t i = 0; i < levels.values.size(); ++i) {
    const auto& ids = levels.values[i].topics;
    std::set<std::string> set(ids.begin(), ids.end());
    counts.push_back(ids.size());
    EXPECT_LE(ids.size(), 12u) << "city " << i;
    EXPECT_EQ(set.size(), ids.size()) << "city " << i << " deals a topic twice";
    EXPECT_EQ(set.count("5") == 1, i == 0) << "city " << i;
    bool everyOpen = true;
    for (auto& f : factors.values)
      if (f.id != "5" && f.vip != 1 && unlockLevel(f) <= int(i)) everyOpen &= set.count(f.id) == 1;
    auto [pos, fresh] = dealt.emplace(set, std::pair{i, everyOpen});
    if (!fresh) {
      EXPECT_TRUE(everyOpen && pos->second.second) << "cities " << pos->second.first << " and " << i << " deal the same topics";
    }
  }
  std::sort(counts.begin(), counts.end());
  ASSERT_FALSE(counts.empty());
  EXPECT_GE((counts[(counts.size() - 1) / 2] + counts[counts.size() / 2]) / 2.0, 9.0);
  // Early cities show the topics next to unlock as locked cards.
  for (size_t i : {1u, 5u, 15u}) {
    int locked = 0;
    for (auto& id : levels.values[i].topics) locked += byId.count(id) && byId[id]->vip != 1 && unlockLevel(*byId[id]) > int(i);
    EXPECT_GE(locked, 1) << "city " << i;
  }
}

// Each city's icon is its landmark from the table in the pack's sources.
TEST_F(Pack, CityIconsComeFromTheLandmarkTable) {
  std::ifstream in(std::string(BOUQUET_SOURCE_DIR) + "/assets/content/cities.json");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  auto table = engine::json::Parse(text);
  ASSERT_TRUE(table.ok());
  const auto& icons = table.value["icons"];
  std::map<std::string, std::string> kindOf;
  for (auto& l : levels.values) {
    ASSERT_TRUE(icons.contains(l.name)) << l.name;
    std::string kind = icons[l.name].get<std::string>();
    EXPECT_EQ(l.avatar.rfind("city/city_" + kind + "_", 0), 0u) << l.name << " shows " << l.avatar;
    kindOf[l.name] = kind;
  }
  for (auto [city, kind] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Paris", "tower"}, {"Strasbourg", "church"}, {"Venice", "boat"}, {"Cairo", "pyramid"},
           {"Amsterdam", "windmill"}, {"New York", "skyline"}, {"Istanbul", "minaret"}, {"Edinburgh", "castle"},
           {"Napa", "grapes"}, {"Yangon", "stupa"}, {"Athens", "temple"}, {"San Francisco", "bridge"}})
    EXPECT_EQ(kindOf[city], kind) << city;
}

TEST_F(Pack, UnlockKeysOfItemsNeverCollide) {
  // The key joins type id and item id with no separator, so ("1","23") and ("12","3") would meet.
  std::map<std::string, std::pair<std::string, std::string>> seen;
  for (const RyFashionItem* it : AllItems()) {
    std::string key = "UnlockItem" + it->type_id + it->id;
    auto [pos, inserted] = seen.emplace(key, std::pair{it->type_id, it->id});
    if (!inserted) {
      EXPECT_EQ(pos->second, (std::pair{it->type_id, it->id})) << key;
    }
  }
}

TEST_F(Pack, EveryPictureTheContentNamesDecodes) {
  std::set<std::string> pictures;
  auto add = [&](const std::string& name) {
    if (!name.empty()) pictures.insert(kContent + name);
  };
  for (const RyFashionItem* it : AllItems()) {
    add(it->image);
    add(it->thumb_top);
    add(it->thumb_bottom);
  }
  for (auto& m : models.values) {
    add(m.image);
    add(m.thumb);
  }
  for (auto& t : data.values.tasks) {
    add(t.background);
    add(t.cover);
  }
  for (auto& ty : data.values.types) {
    add(ty.icon);
    add(ty.icon_selected);
  }
  for (auto& l : levels.values) add(l.avatar);
  for (auto& f : factors.values) add(f.image);
  ASSERT_GT(pictures.size(), 100u);
  for (auto& address : pictures) {
    std::string bytes = Read(address);
    ASSERT_FALSE(bytes.empty()) << address;
    SDL_Surface* s = render::DecodeSurface(bytes, address);
    EXPECT_NE(s, nullptr) << address;
    if (s) SDL_FreeSurface(s);
  }
}

// The pack pictures the "Game" scene's model, bars and harness load by address.
TEST_F(Pack, TheDressUpScreensPicturesDecode) {
  for (const char* name :
       {"Panels/bar_dress", "Panels/bar_makeup", "Panels/tab_side", "Panels/tab_side_active", "Panels/tab",
        "Panels/tab_active", "Panels/slot", "Panels/slot_selected", "Panels/price_label", "Panels/price_label_buy",
        "Panels/pixel_white", "Icons/tick", "Icons/tick_empty", "Icons/cash", "Icons/gem", "Icons/timer",
        "Game/model_shadow", "Particles/sparkle_gold", "Particles/sparkle_white", "Particles/confetti_2",
        "Buttons/btn_makeup", "Buttons/btn_dress", "Buttons/btn_preview", "Buttons/btn_round_gold"}) {
    std::string address = std::string("Assets/Resources_moved/Sprites/") + name + ".png";
    std::string bytes = Read(address);
    ASSERT_FALSE(bytes.empty()) << address;
    SDL_Surface* s = render::DecodeSurface(bytes, address);
    EXPECT_NE(s, nullptr) << address;
    if (s) SDL_FreeSurface(s);
  }
}

TEST_F(Pack, EverySoundEffectAndMusicDecodes) {
  std::vector<std::string> names;
#define BQ_X(name) names.push_back(Configs::str_sfx_##name);
  BQ_CONFIGS_SOUNDS(BQ_X)
#undef BQ_X
  names.push_back(Configs::str_sfx_transition_start + "1");
  names.push_back(Configs::str_sfx_transition_start + "2");
  for (auto& n : names) {
    std::string address = "Assets/Resources_moved/Audio/SFX/" + n + ".mp3";
    if (!Assets::Exists(address)) address = "Assets/Resources_moved/Audio/BGM/" + n + ".mp3";
    std::string bytes = Read(address);
    ASSERT_FALSE(bytes.empty()) << n;
    auto length = AudioProbe::Length(bytes);
    ASSERT_TRUE(length.has_value()) << n;
    EXPECT_GT(*length, 0.05) << n;
  }
}

TEST_F(Pack, FontsResolve) {
  auto manifest = engine::json::Parse(Read("Assets/Resources_moved/Fonts/fonts.json"));
  ASSERT_TRUE(manifest.ok());
  for (auto& [name, entry] : manifest.value.items()) {
    std::string path = entry.contains("file") ? kRoot + "/" + entry["file"].get<std::string>()
                                              : entry.value("system_file", std::string());
    EXPECT_TRUE(fs::exists(path)) << name << " -> " << path;
  }
  EXPECT_TRUE(manifest.value.contains("Fonts/NotoSansSC"));
}

// Width of a PNG from its header; 0 when it is none.
int PngWidth(const std::string& address) {
  std::string b = Read(address);
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return 0;
  auto at = [&](size_t i) { return static_cast<int>(static_cast<unsigned char>(b[i])); };
  return at(16) << 24 | at(17) << 16 | at(18) << 8 | at(19);
}

// Screen pixels per world unit of a camera of that orthographic size on a 1080 x 2340 phone
// (the game area is letterboxed to the design frame's shape).
float ScreenPixelsPerUnit(float orthoSize) {
  return render::Display::Letterboxed(1080, 2340).viewport.h / (2 * orthoSize);
}

// Texels per screen pixel of every picture at the largest scale it is shown at: the map's
// decorations at the closest zoom; the model's pictures in the make-up close-up (the result
// panel and the dressing view show them smaller). Hair, veil and ornament are as dense as the
// make-up they are seen with; the skin is filtered at its own size.
TEST_F(Pack, PicturesAreDenseEnoughForTheClosestView) {
  float mapClosest = ScreenPixelsPerUnit(mapscene::kMinZoom);
  std::string mapText = Read(MapTiles::kManifest);
  auto map = json::FromText<MapManifest>(mapText, MapTiles::kManifest);
  ASSERT_TRUE(map.has_value());
  ASSERT_FALSE(map->decor.empty());
  std::map<std::string, int> widths;
  for (const MapDecorRecord& d : map->decor) {
    if (!widths.count(d.sprite)) widths[d.sprite] = PngWidth(d.sprite);
    float density = widths[d.sprite] / d.size / mapClosest;
    ASSERT_GE(density, 1.f) << d.sprite << " at " << d.x << "," << d.y << " size " << d.size;
  }
  EXPECT_LE(widths.size(), 16u) << "decorations share a few pictures";

  std::map<std::string, const RyType*> types;
  for (auto& t : data.values.types) types[t.id] = &t;
  float face = ScreenPixelsPerUnit(GameCameraController::kFaceSize);
  // The slot scale of the model: a quarter for make-up and style types and the two jewels.
  auto slotScale = [](const RyType& t) {
    bool small = t.category == "make_up" || t.category == "style" || t.name == "Earrings" || t.name == "Necklace";
    return small ? 0.25f : 1.f;
  };
  // Density at the close-up, and the widest front picture in world units: a picture drawn at
  // the design size in a quarter slot would look a quarter of its size.
  struct Rule {
    const char* type;
    float leastDensity, leastWidest;
  };
  for (Rule rule : {Rule{"32", 0.6f, 1}, Rule{"23", 0.6f, 1}, Rule{"19", 0.6f, 0.5f}, Rule{"16", 0.6f, 0.3f},
                    Rule{"41", 0.15f, 2}}) {
    ASSERT_TRUE(types.count(rule.type)) << rule.type;
    float scale = slotScale(*types[rule.type]);
    // A texel covers 1/100 unit of the slot, which the slot scales.
    EXPECT_GE(100 / scale / face, rule.leastDensity) << "type " << rule.type;
    float widest = 0;
    for (const RyFashionItem* it : AllItems())
      if (it->type_id == rule.type) widest = std::max(widest, PngWidth(kContent + it->image) / 100.f * scale);
    EXPECT_GE(widest, rule.leastWidest) << "type " << rule.type;
  }
}

TEST_F(Pack, StaysUnderItsSizeBudget) {
  uintmax_t bytes = 0;
  for (auto& e : fs::recursive_directory_iterator(kRoot + "/Assets"))
    if (e.is_regular_file()) bytes += e.file_size();
  EXPECT_LT(bytes, 60u * 1024 * 1024);
}

}  // namespace
