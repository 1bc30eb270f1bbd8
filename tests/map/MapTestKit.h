// A clean map for every map test: a fresh loop, an empty store in memory, settings at their
// defaults, a 750 x 1334 screen with input, an empty asset folder (the map runs without its
// pictures), a content holder with the cities a test asks for, and recording map hooks: a
// popup that opens is a small object linked to its marker, as the city popup will be.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "dressup/TutorialController.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"
#include "engine/util/Random.h"
#include "map/CameraController.h"
#include "live/LiveUi.h"
#include "map/CityPoint.h"
#include "map/MapAssistant.h"
#include "map/MapHooks.h"
#include "map/MapScene.h"
#include "map/Routes.h"
#include "map/TransportAssistant.h"
#include "sdk/Services.h"
#include "sdk/analytics/RecordingAnalytics.h"
#include "startup/LoadingController.h"

namespace maptest {
namespace fs = std::filesystem;
using engine::Vec2;

// Stands for the city popup: the marker links to it while it shows.
class FakePopup : public engine::Component {};

class MapTest : public ::testing::Test {
 protected:
  static constexpr int64_t kNoon = 1710072000;

  MapTest() {
    CleanState();
    engine::Clock::Set(kNoon);
    engine::Random::Seed(7);
    engine::Log::SetStderr(false);
    listener_ = engine::Log::AddListener([this](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    engine::ui::SetScreen(engine::ui::ScreenInfo::Letterboxed(750, 1334));
    engine::input::Input::Install();
    engine::Audio::UseSilentBackend();
    static int counter = 0;
    root_ = fs::temp_directory_path() / ("bouquet_map_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(root_);
    savedRoot_ = engine::Assets::Root();
    engine::Assets::SetRoot(root_.string());
    mapscene::RegisterMapScene();
    live::RegisterLiveUi();
    TutorialController::RegisterPrefab();
    analytics = std::make_shared<sdk::RecordingAnalytics>();
    social = std::make_shared<sdk::RecordingSocialEvents>();
    sdk::Services::Get().analytics = analytics;
    sdk::Services::Get().social = social;
    CoreHooks::playSound = [this](const std::string& name) { sounds.push_back(name); };
    MapHooks::showContentBox = [this](CityPoint* marker) {
      popups.push_back(marker->city_Id);
      engine::GameObject* go = engine::GameObject::Create("popup" + std::to_string(popups.size()));
      marker->cityContent = go->AddComponent<FakePopup>();
    };
    MapHooks::closeContentBox = [this](CityPoint* marker) { closed.push_back(marker->city_Id); };
  }
  ~MapTest() override {
    engine::Scenes().DestroyEverything();
    engine::Log::RemoveListener(listener_);
    engine::Log::SetStderr(true);
    engine::Clock::UseSystem();
    engine::Assets::SetRoot(savedRoot_);
    CleanState();
    fs::remove_all(root_);
  }

  static void CleanState() {
    engine::Prefs::Close();
    Configs::ResetToDefaults();
    CoreHooks::Reset();
    MapHooks::Reset();
    sdk::Services::Reset();
    CityPoint::targetCamera.RemoveAllListeners();
  }

  // Cities in a row along x, `step` units apart, starting at (2, -2).
  static std::vector<Vec2> Row(int count, float step = 4) {
    std::vector<Vec2> out;
    for (int i = 0; i < count; ++i) out.push_back({2 + step * i, -2});
    return out;
  }

  // The content holder with these cities; made once per test, kept across scene loads.
  void UseCities(const std::vector<Vec2>& positions) {
    engine::GameObject* holder = engine::GameObject::Create("LoadingController");
    auto* lc = holder->AddComponent<LoadingController>();
    engine::DontDestroyOnLoad(holder);
    for (size_t i = 0; i < positions.size(); ++i) {
      Level lv;
      lv.name = "City" + std::to_string(i);
      lv.avatar = "city/city_" + std::to_string(i) + ".png";
      lv.pos_x = engine::json::FormatNumber(positions[i].x);
      lv.pos_y = engine::json::FormatNumber(positions[i].y);
      lc->levels.values.push_back(lv);
    }
  }
  LoadingController* content() const { return LoadingController::instances.get(); }

  // Loads "Map" and runs its opening up to the focus (the first frames).
  void OpenMap(int frames = 8) {
    engine::Scenes().LoadScene("Map");
    loop.RunFrames(frames);
  }
  MapAssistant* map() const { return MapAssistant::instance.get(); }
  CameraController* camera() const { return CameraController::instance.get(); }
  engine::render::Camera* cam() const { return camera() ? camera()->mainCamera : nullptr; }
  Vec2 camAt() const { return cam()->transform().position(); }
  CityPoint* Marker(int index) const {
    return map() && index >= 0 && index < static_cast<int>(map()->cityPacks.size())
               ? map()->cityPacks[index].cityPoint.get()
               : nullptr;
  }
  // Design-frame pixels of a world point, for injected taps.
  Vec2 DesignOf(Vec2 world) const {
    return engine::ui::GetScreen().WindowToDesign(cam()->WorldToScreenPoint(world));
  }
  // Runs frames until pred holds (at most `seconds` of frame time); true when it did.
  bool RunUntil(const std::function<bool()>& pred, double seconds = 10) {
    return loop.RunUntil(pred, static_cast<int64_t>(seconds * 60) + 1);
  }
  double Now() const { return engine::GetTime().time; }
  bool Logged(std::string_view part) const {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }
  int CountLogged(std::string_view part) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  bool Played(const std::string& name) const { return std::find(sounds.begin(), sounds.end(), name) != sounds.end(); }
  engine::Prefs& prefs() { return engine::Prefs::Get(); }

  engine::Loop loop;
  std::vector<std::string> lines;
  std::vector<std::string> sounds;
  std::vector<int> popups;
  std::vector<int> closed;
  std::shared_ptr<sdk::RecordingAnalytics> analytics;
  std::shared_ptr<sdk::RecordingSocialEvents> social;
  fs::path root_;

 private:
  std::string savedRoot_;
  int listener_ = -1;
};

}  // namespace maptest
