// The "Map" scene's controller: the cities of levels.json as records with map positions, a pooled
// marker only for the cities the camera sees, and the map's opening: the current city and the
// next target get their markers, the vehicle parks, and then either the flight to the next city
// runs (after a win at the furthest city), the out-of-levels notice shows (the last city won), or
// the camera focuses the current city, whose popup opens. The flight raises the saved level.
//
// Saved level: every city lookup reads Configs::SaveLevel clamped to the cities on the map
// (SaveLevelIndex); the stored value is left as it is until a flight writes clamped + 1.
// With no cities there is no current city, target, vehicle, flight or focus; the cloud opens
// in every case. Everything runs in routines of this component, so it ends with the scene.
// Main thread.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RYData.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "map/MapTypes.h"

class CityPoint;
class SimplePoolController;
class TransportController;

struct CityPack {
  engine::Ref<CityPoint> cityPoint;  // none while the city is out of view
  Vec3 position;
};

class MapAssistant : public engine::Component {
 public:
  static inline engine::Ref<MapAssistant> instance;
  static constexpr int kCityCount = 200;
  static constexpr const char* kShowOutLevel = "SHOW_OUT_LEVEL";
  // Levels whose reaching is reported as pass_lv.
  static bool IsPassLevelMilestone(int level);

  std::vector<CityPack> cityPacks;
  SimplePoolController* cityPointPool = nullptr;
  int levelCmsAvailable = 0;
  engine::Ref<CityPoint> currentCity;
  engine::Ref<CityPoint> nextCityTarget;
  engine::Ref<TransportController> currentTransport;
  // The indices of the cities with like piles (the likes feature fills it), in scan order. A
  // city's pile stays with the city, whatever marker shows it.
  std::vector<int> citys;
  // The map music's name under Audio/BGM/.
  std::string bgAudio = "map";
  // Pictures shared by markers, vehicles and effects; loaded before the opening, then handed to
  // onArtLoaded (the scene fills the vehicles with them).
  std::shared_ptr<MarkerArt> art = std::make_shared<MarkerArt>();
  std::function<void(const MarkerArt&)> onArtLoaded;

  void InitCityPack();
  // City index's marker, placing one from the pool first when the city has none; null for an
  // index not on the map.
  CityPoint* InitCityPoint(int index);
  bool IsOutLevel() const;
  // Configs::SaveLevel within [0, levelCmsAvailable - 1]; -1 with no cities.
  int SaveLevelIndex() const;
  bool PointInCameraView(Vec3 point) const;
  // Parks the vehicle at the current city (the argument is not used).
  void PlaceTransport(CityPoint* city = nullptr);

  // The flight, in its steps: framing (MoveToNewCityIE), take-off (IEUnlockEffect), the
  // route and the arrival (PlaneFlyToTarget), the popup of the new city (IEDelayCityClick).
  engine::Task<void> MoveToNewCityIE(engine::Ref<CityPoint> target);
  engine::Task<void> IEUnlockEffect(engine::Ref<CityPoint> target);
  engine::Task<void> PlaneFlyToTarget(engine::Ref<CityPoint> target);
  engine::Task<void> IEDelayCityClick();
  // Runs the whole flight to target as a routine. A failure logs, sets the plane Idle and
  // unlocks the camera, so the map stays usable.
  void StartFlight(CityPoint* target);

  // The end point of the likes scan: the index of the first, among the leading cities of citys
  // that have a star, that lies farthest from the scan's start; -1 when the first has none.
  int GetHighestDistanceToStartPoint() const;
  // A city's distance from where the likes scan starts.
  float DistanceToCameraStartPoint(int index) const;

  // The opening and the arrival sequence have run (the focus they start may still be moving).
  bool openingDone = false;
  // Nothing the opening started is still on its way: the flight and its arrival, the focus on
  // the current city, and any city tap flow (so the popup they open has set its level).
  bool OpeningSettled() const;

  // Markers on the map now.
  int ActiveMarkerCount() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Task<void> Opening();
  engine::Task<void> IEwaitInitCity();
  engine::Task<void> OpenCloud();
  engine::Task<void> Flight(engine::Ref<CityPoint> target);
  engine::RoutineHandle flight_, cityClick_;
  engine::Task<void> LoadArt();
  void InitACityRealTine(CityPoint* marker, int index);
  CityPoint* InitSpecialCity(int index);
  CityPoint* TakeMarker();
  void StreamMarkers();
  // Clears the win flags and stores the new level in one write, so a kill keeps both or neither.
  void CommitArrival(int newLevel);
  void MoveCameraTo(Vec3 p);

  std::vector<Level>* levels_ = nullptr;
  bool streaming_ = false;
  engine::ClipPtr bgClip_;
};
