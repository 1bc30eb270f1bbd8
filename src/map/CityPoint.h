// A city marker: one pooled scene object that shows any city of the map with its icon, numbered
// name and one of four looks (current, passed, waiting, next target of the flight). It scales its
// icon and name with the camera's zoom, plays the passed stamp, and turns a tap into the city's
// popup: the camera moves above the city (targetCamera) and MapHooks::showContentBox opens it.
// Redflag is the passed city's flag with its own label; CityIcon loads the city's picture.
// Every set-up for a city (InitCityData) stops the marker's tweens, routines and loads first, so
// nothing of the city it showed before reaches the new one. Main thread.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/input/Input.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"
#include "map/MapTypes.h"

// Loads a city's picture from the content folder; the newest request wins.
class CityIcon : public DynamicLoading {
 public:
  engine::render::SpriteRenderer* sprite = nullptr;
  // Clears the picture, then shows the one at kContentFolder + avatar once it has loaded.
  void SetIcon(const std::string& avatar);
  // Stops a load still on its way (the marker shows another city now).
  void Cancel();

 private:
  int request_ = 0;
  std::optional<engine::CancellationSource> load_;
};

// The flag of a passed city; its label follows the pinch zoom's target (smaller far out).
class Redflag : public engine::Component {
 public:
  engine::render::TextRenderer* txtCityName = nullptr;
  engine::render::SpriteRenderer* flag = nullptr;
  float saveCurrentZoom = -1;

 protected:
  void Update() override;
};

// The name label's white rim: draws its object's text in white a little around it, below it.
class TextHalo : public engine::render::Renderer {
 public:
  engine::render::TextRenderer* of = nullptr;
  float width = 3;  // raster pixels
  void Emit(engine::render::DrawList& list, const engine::render::RenderContext& ctx) override;
};

class CityPoint : public DynamicLoading, public engine::input::IColliderPointerHandler {
 public:
  static constexpr const char* kVfxCurrentCity = "Assets/Resources_moved/Vfx/VFX_current_city.prefab";
  static constexpr engine::Vec2 kNoPress{-10000, -10000};
  // How far (world units at the press's zoom) a finger may travel and still tap the marker.
  static constexpr float kDragUnits = 0.5f;
  // Raised by a tap: the camera zooms to size 4 and moves to the point in the duration, then
  // runs the completion (CameraController listens while enabled).
  static inline engine::ui::Event<engine::Vec2, float, std::function<void()>> targetCamera;

  Level* level = nullptr;
  int city_Id = 0;
  CityIcon* cityIcon = nullptr;
  // The popup open for this city; set and cleared by the popup.
  engine::Ref<engine::Component> cityContent;
  engine::input::CircleCollider2D* collider2D = nullptr;
  engine::render::SpriteRenderer* planeInCityIcon = nullptr;
  Redflag* redFlag = nullptr;
  engine::GameObject* lockImg = nullptr;
  engine::GameObject* watingPoint = nullptr;
  engine::render::TextRenderer* txtCityName = nullptr;
  engine::GameObject* icnArrow = nullptr;
  // The city's pile of likes, placed by the likes feature.
  engine::Ref<engine::GameObject> reactPack;
  float distanceToCameraStartPoint = 0;
  float maxZoom = 0.8f, minZoom = 0.15f;
  float txtMaxSize = 7, txtMinSize = 6;
  float finalPT = 0, finalPTtxt = 0;
  float oldZoom = 0, dem = 0;
  engine::Ref<engine::GameObject> vfxCurrent;
  engine::Vec2 posClick = kNoPress;

  // Shows this level: name "n. Name", city_Id; a passed level's flag takes the name too.
  void InitCityData(Level& level);
  void SetPassedCity();
  void SetWaitingCity();
  engine::Task<void> SetCurrentCity();
  void SetNextTargetCity();
  void SetupCityIcon();
  void PlaneInCity(bool value);
  // The passed stamp (a routine of the marker).
  void SetCompleteCity();
  void SetZOrderCity(bool up);
  void IconZoom(float current_CameraZoom, float maxCamZoom, float minCamZoom);
  void KeepScaleSize();
  // The tap flow: the camera moves above the city and its popup opens. Safe to forget: it
  // stops when the marker goes away.
  engine::Task<void> PositionClick();
  // Tap flows begun and not yet ended, on every marker.
  static int TapFlowsRunning() { return tapFlows_; }
  engine::Task<void> ShowContentBox();
  int higestStar() const { return HigestStarOf(city_Id); }
  // The saved stars of a city ("star_key_of_level" + its index, 0 when absent).
  static int HigestStarOf(int cityId);
  CityStatus status() const { return level ? level->status : CityStatus::WATTING; }
  // The marker leaves the map for the pool: its popup closes silently.
  void OnReturnedToPool();

  // The icon group (first child).
  engine::GameObject* iconGroup() const { return iconGroup_; }

  // The scene's builder wires the pieces (see MapScene.cpp).
  void Wire(engine::GameObject* iconGroup, engine::GameObject* dotScale) {
    iconGroup_ = iconGroup;
    dotScale_ = dotScale;
  }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

 private:
  static engine::Task<void> PositionClickRun(engine::Ref<CityPoint> self);
  static engine::Task<void> ShowContentBoxRun(engine::Ref<CityPoint> self);
  static engine::Task<void> SetCurrentCityRun(engine::Ref<CityPoint> self);
  engine::Task<void> CompleteCityRoutine();
  void KillTweens();
  void SetNameY(float y);
  engine::render::Camera* camera() const;

  engine::GameObject* iconGroup_ = nullptr;
  engine::GameObject* dotScale_ = nullptr;
  // Counts set-ups, so work begun for one city never lands on the next.
  int setup_ = 0;
  PressTravel press_;
  static inline int tapFlows_ = 0;
};
