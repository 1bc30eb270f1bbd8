// The map with its real HUD for the popup, HUD, level page, bottom bar and battle intro tests:
// the map kit's clean state (no pictures) plus the HUD registered, analytics open, texts that
// read as their keys (a few with their placeholder), a small topic list with unlock levels,
// cities that offer those topics, a recorded "Game" scene, and helpers to open a city's popup
// and to tap the screen.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/RivalInfo.h"
#include "battle/UIBattleModel.h"
#include "core/CoreUi.h"
#include "core/FactorTypesController.h"
#include "core/HeaderUIManager.h"
#include "engine/input/Input.h"
#include "live/DailyMissionController.h"
#include "map/CityContentBox.h"
#include "map/FocusCityController.h"
#include "map/LevelMapController.h"
#include "map/MapTestKit.h"
#include "map/MapUIAssistant.h"
#include "map/MapUi.h"
#include "map/UIBottomBar.h"

namespace citytest {
using engine::Vec2;

// Topic id, unlock group (group g opens at level g - 1; 9 at level 50), vip.
struct TopicRow {
  const char* id;
  int group;
  int vip = 0;
};
inline const std::vector<TopicRow> kTopics = {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 1},
                                              {"6", 9}, {"7", 9}, {"8", 9, 1}};

inline int gGameLoads = 0;

class CityTest : public maptest::MapTest {
 protected:
  CityTest() {
    Reset();
    coreui::RegisterCoreUi();
    mapui::RegisterMapUi();
    live::RegisterLiveUi();
    CoreHooks::analyticsStarted = [] { return true; };
    CoreHooks::localizedString = [](std::string_view table, std::string_view key) -> std::optional<std::string> {
      std::string k(key);
      if (k == "txt_level_require_x") return "Win level XXX to open";
      if (k == "txt_reach_xxx_unlock_topic") return "Win level XXX";
      if (k == "txt_level_x") return "Level {level}";
      if (k == "txt_level_x_caps") return "LEVEL {level}";
      if (k == "txt_level_x_city") return "LEVEL {level} - XXX";
      if (k == "txt_lv_x") return "Lv.{level}";
      if (k == "txt_watch_video_change_topic") return "Watch to play XXX?";
      return std::string(table) + "/" + k;
    };
    CoreHooks::levelUnlockTopics = [this] { return &unlock_; };
    for (int g = 1; g <= 9; ++g) unlock_.values.push_back({g, "Level " + std::to_string(g), g == 9 ? 50 : g - 1});
    gGameLoads = 0;
    engine::SceneManager::RegisterScene("Game", [](engine::Scene&) { ++gGameLoads; });
    UseTopics();
  }
  ~CityTest() override {
    engine::Scenes().DestroyEverything();
    Reset();
  }
  static void Reset() {
    HeaderHooks::Reset();
    DailyMissionController::hideMissionRedot = {};
    DailyMissionController::checkMissionRedot = {};
    UIBottomBar::onUiButtonClick.RemoveAllListeners();
    RivalInfo::Reset();
  }

  // The topic list of kTopics, kept across scene loads.
  void UseTopics() {
    engine::GameObject* go = engine::GameObject::Create("FactorTypesController");
    topics = go->AddComponent<FactorTypesController>();
    engine::DontDestroyOnLoad(go);
    std::string text = "[";
    for (size_t i = 0; i < kTopics.size(); ++i) {
      const TopicRow& t = kTopics[i];
      text += std::string(i ? "," : "") + R"({"id":")" + t.id + R"(","name":"Topic )" + t.id + R"(","image":"topic/t)" +
              t.id + R"(.png","vip":)" + std::to_string(t.vip) + R"(,"locale":{"en":"Topic )" + t.id +
              R"(","fr":"Sujet )" + t.id + R"("},"group_level_id":")" + std::to_string(t.group) +
              R"(","countries":["ALL"],"factor_types":[]})";
    }
    topics->ParseFactors(text + "]");
  }

  // count cities in a row 4 units apart, each offering `offer` (all topics by default).
  void UseLevels(int count, std::vector<std::string> offer = {"1", "2", "3", "4", "5", "6", "7", "8"}) {
    UseCities(Row(count));
    // The content holder answers the unlock levels from its own table once it starts.
    content()->levelUnLockTopic = unlock_;
    for (size_t i = 0; i < content()->levels.values.size(); ++i) {
      Level& lv = content()->levels.values[i];
      lv.name = i == 0 ? "Paris" : "City" + std::to_string(i);
      lv.topics = offer;
    }
  }
  // Opens the map at this saved level (tutorial done, no daily bonus) and waits for the focus's popup.
  void OpenAt(int saveLevel, int count = 20) {
    if (!content()) UseLevels(count);
    if (!FactorTypesController::instances) UseTopics();
    Configs::SaveLevel = saveLevel;
    Configs::IsFinishTut = true;
    OpenMap();
    RunUntil([&] { return Shown() != nullptr; }, 4);
    loop.RunSeconds(0.6);
  }
  MapUIAssistant* hud() const { return MapUIAssistant::instance.get(); }
  CityContentBoxController* boxes() const { return CityContentBoxController::instance.get(); }
  UIBattleModel* intro() const { return UIBattleModel::instance.get(); }
  UIBottomBar* bar() const { return UIBottomBar::instance.get(); }
  // The popup that shows, or null.
  CityContentBox* Shown() const {
    if (!boxes()) return nullptr;
    for (auto& b : boxes()->contentBoxs)
      if (b && b->isShowing) return b.get();
    return nullptr;
  }
  // Opens city index's popup through its tap flow and lets it grow in.
  CityContentBox* OpenPopup(int index) {
    engine::Forget(map()->InitCityPoint(index)->PositionClick());
    loop.RunSeconds(1.2);
    CityContentBox* box = Shown();
    return box && box->m_cityPoint && box->m_cityPoint->city_Id == index ? box : nullptr;
  }
  // Presses Play on the popup and lets the intro deal its cards.
  void Play() {
    ASSERT_TRUE(Shown());
    Shown()->Play();
    loop.RunFrames(3);
  }
  // Runs the intro until its roulette has settled.
  bool Settle(double seconds = 8) {
    return RunUntil([&] { return intro() && intro()->finishRoll; }, seconds);
  }
  // Taps the centre of a UI object or a world point (design frame).
  void TapUi(engine::GameObject* go) {
    Vec2 c = engine::ui::RectOf(go)->ScreenCenter();
    Vec2 d = engine::ui::GetScreen().WindowToDesign(c);
    engine::input::InputInjector::Tap(d.x, d.y);
    loop.RunFrames(3);
  }
  void TapDesign(Vec2 d) {
    engine::input::InputInjector::Tap(d.x, d.y);
    loop.RunFrames(3);
  }
  std::vector<std::string> Clicks() const {
    std::vector<std::string> out;
    for (auto& e : analytics->events)
      if (e.name == "ui_button_click")
        if (auto* v = e.Find("ui_button_click")) out.push_back(std::get<std::string>(*v));
    return out;
  }
  int Events(std::string_view name) const {
    int n = 0;
    for (auto& e : analytics->events) n += e.name == name;
    return n;
  }
  // The "level" value of the last event of that name (-1 when none).
  double LevelOf(std::string_view name) const {
    for (auto it = analytics->events.rbegin(); it != analytics->events.rend(); ++it)
      if (it->name == name)
        if (auto* v = it->Find("level")) return std::holds_alternative<double>(*v) ? std::get<double>(*v) : double(std::get<int64_t>(*v));
    return -1;
  }
  int Sounds(const std::string& name) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), name)); }
  bool Active(engine::GameObject* go) const { return go && go->activeInHierarchy(); }
  template <class T>
  bool Active(const engine::Ref<T>& r) const {
    if constexpr (std::is_base_of_v<engine::GameObject, T>) return r && r->activeInHierarchy();
    else return r && r->gameObject()->activeInHierarchy();
  }

  // Group g's topics open from this level on.
  void SetUnlockLevel(int group, int level) {
    for (auto& row : unlock_.values)
      if (row.id == group) row.level = level;
    if (content()) content()->levelUnLockTopic = unlock_;
  }

  FactorTypesController* topics = nullptr;

 private:
  LevelUnlockTopicGroup unlock_;
};

}  // namespace citytest
