/*
 * Turns the level list into map records, gives pooled markers to the records in view, and plays
 * the saved win as a flight. Start fills cityPacks before the Opening routine, because the later
 * steps look cities up there by index. Opening loads the pictures, places the current and next
 * city, parks the vehicle and hands over to IEwaitInitCity, which chooses between flight, notice
 * and focus. The routines share currentCity, nextCityTarget and currentTransport. These references
 * can empty while a routine waits, so the flight checks them again after its waits and throws when
 * one is gone; Flight catches that.
 */
#include "map/MapAssistant.h"

#include <algorithm>
#include <stdexcept>

#include "core/Configs.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/SimplePoolController.h"
#include "core/SoundController.h"
#include "dressup/TutorialController.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "map/CameraController.h"
#include "map/CityPoint.h"
#include "map/MapHooks.h"
#include "map/Routes.h"
#include "map/TransportAssistant.h"
#include "services/IronSourceController.h"
#include "startup/LoadingController.h"

using namespace engine;
using namespace engine::render;

namespace {
// Unreadable text becomes 0 instead of dropping the city: cityPacks and levels_ share one index,
// so a skipped entry would shift every later city.
float ReadCoordinate(const std::string& text, int index, const char* field) {
  if (std::optional<float> v = json::ParseFloat(text)) return *v;
  Log::Warning("levels.json: city " + std::to_string(index) + " has " + field + " \"" + text +
               "\", not a number; read as 0");
  return 0;
}
}  // namespace

// The level is the value being saved on arrival, not the number of cities. Reaching 5 is reported,
// while 4 and 6 are not.
bool MapAssistant::IsPassLevelMilestone(int level) {
  static constexpr int kLevels[] = {1, 2, 3, 5, 10, 20, 30, 40, 50};
  return std::find(std::begin(kLevels), std::end(kLevels), level) != std::end(kLevels);
}

void MapAssistant::Awake() {
  // A second controller removes its own object and returns before it takes the instance or looks
  // for a pool.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  if (!cityPointPool) cityPointPool = GetComponent<SimplePoolController>();
}

void MapAssistant::OnDestroy() {
  // The comparison matters when a duplicate is destroyed: its OnDestroy must not clear the
  // reference to the controller that stays.
  if (instance.get() == this) instance.reset();
}

void MapAssistant::Start() {
  // A flight cut off by leaving the scene must not keep the next visit's taps refused.
  Configs::planeState = PlaneState::Idle;
  // Must come before Opening starts, which reads levelCmsAvailable and cityPacks for the current
  // city.
  InitCityPack();
  StartRoutine(Opening(), "map opening");
}

// ---- cities -----------------------------------------------------------------------------------

void MapAssistant::InitCityPack() {
  cityPacks.clear();
  // Points into LoadingController's own list, not a copy. InitACityRealTine writes orderNumber
  // through it, so the list has to outlive the markers' setup.
  levels_ = LoadingController::instances ? &LoadingController::instances->levels.values : nullptr;
  int count = levels_ ? static_cast<int>(levels_->size()) : 0;
  // The smaller number wins: 150 listed cities give 150 records, and 250 give kCityCount, 200.
  levelCmsAvailable = std::min(kCityCount, count);
  if (count < kCityCount)
    Log::Warning("levels.json lists " + std::to_string(count) + " cities; the map shows " +
                 std::to_string(levelCmsAvailable) + " of " + std::to_string(kCityCount));
  for (int i = 0; i < levelCmsAvailable; ++i) {
    const Level& lv = (*levels_)[i];
    cityPacks.push_back({{}, Vec3(ReadCoordinate(lv.pos_x, i, "pos_x"), ReadCoordinate(lv.pos_y, i, "pos_y"), -0.5f)});
  }
  int saved = Configs::SaveLevel;
  // Only warns and leaves the stored value alone. With 200 cities a saved 200 is reported, and
  // city 199 is shown as the furthest.
  if (levelCmsAvailable > 0 && (saved < 0 || saved >= levelCmsAvailable))
    Log::Warning("save_lock_city " + std::to_string(saved) + " lies outside the map's cities 0.." +
                 std::to_string(levelCmsAvailable - 1) + ": city " + std::to_string(SaveLevelIndex()) +
                 " is shown as the furthest");
}

int MapAssistant::SaveLevelIndex() const {
  // Also keeps the clamp below valid: with no cities its upper bound would be -1, below the lower
  // bound 0.
  if (levelCmsAvailable <= 0) return -1;
  return std::clamp(static_cast<int>(Configs::SaveLevel), 0, levelCmsAvailable - 1);
}

bool MapAssistant::IsOutLevel() const {
  // True only when the furthest city is the last one and its win is still pending: with 200
  // cities, index 199 gives 200 - 199 == 1.
  return levelCmsAvailable > 0 && levelCmsAvailable - SaveLevelIndex() == 1 && Configs::IsNextLevel;
}

bool MapAssistant::PointInCameraView(Vec3 p) const {
  Camera* cam = CameraController::instance ? CameraController::instance->mainCamera : Camera::main();
  // Tests the city's point, not the size of its marker, so a marker whose centre has just left the
  // view counts as out. Without a camera nothing is in view.
  return cam && cam->VisibleRect().Contains(p.xy());
}

CityPoint* MapAssistant::TakeMarker() {
  GameObject* go = cityPointPool ? cityPointPool->CreateObjectPrefab() : nullptr;
  CityPoint* m = go ? go->GetComponent<CityPoint>() : nullptr;
  if (!m) Log::Error("MapAssistant: the marker pool gave no marker");
  return m;
}

// Dresses a marker for its city by comparing the index with the clamped saved level: below it
// passed, equal current, above it waiting. With a saved level of 4, city 3 is passed, 4 is current
// and 5 waits. The equal case also sets currentCity, which is how Opening gets it. When the last
// city is already won, that city stays currentCity but looks passed. The index must be valid in
// levels_.
void MapAssistant::InitACityRealTine(CityPoint* marker, int index) {
  Level& lv = (*levels_)[index];
  lv.orderNumber = index;
  marker->InitCityData(lv);
  marker->distanceToCameraStartPoint = DistanceToCameraStartPoint(index);
  int save = SaveLevelIndex();
  if (index < save) {
    marker->SetPassedCity();
  } else if (index == save) {
    currentCity = marker;
    if (IsOutLevel()) marker->SetPassedCity();
    else Forget(marker->SetCurrentCity(), "SetCurrentCity");
  } else {
    marker->SetWaitingCity();
  }
}

// Expects a checked index whose record has no marker yet; InitCityPoint ensures both. The marker
// is switched on last, when its place and state are set.
CityPoint* MapAssistant::InitSpecialCity(int index) {
  CityPoint* m = TakeMarker();
  if (!m) return nullptr;
  CityPack& pack = cityPacks[index];
  pack.cityPoint = m;
  m->transform().SetPosition(pack.position.xy());
  m->transform().SetLocalZ(pack.position.z);
  InitACityRealTine(m, index);
  m->gameObject()->SetActive(true);
  return m;
}

CityPoint* MapAssistant::InitCityPoint(int index) {
  if (index < 0 || index >= static_cast<int>(cityPacks.size())) return nullptr;
  // A city keeps the marker it has, so asking twice does not take a second one from the pool.
  if (CityPoint* m = cityPacks[index].cityPoint.get()) return m;
  return InitSpecialCity(index);
}

int MapAssistant::ActiveMarkerCount() const {
  int n = 0;
  for (const CityPack& p : cityPacks) n += p.cityPoint ? 1 : 0;
  return n;
}

void MapAssistant::Update() {
  if (!streaming_) return;
  // Markers are exchanged only while the player drags. Camera moves made by the code leave the set
  // as it is until the next drag.
  if (auto* cc = CameraController::instance.get(); cc && cc->isDragging) StreamMarkers();
}

void MapAssistant::StreamMarkers() {
  for (int i = 0; i < static_cast<int>(cityPacks.size()); ++i) {
    CityPack& pack = cityPacks[i];
    bool inView = PointInCameraView(pack.position);
    CityPoint* m = pack.cityPoint.get();
    if (inView && !m) {
      m = TakeMarker();
      // Ends the whole pass, as the remaining cities would ask the same pool. The next dragged
      // frame starts again from city 0.
      if (!m) return;
      pack.cityPoint = m;
      m->transform().SetPosition(pack.position.xy());
      m->transform().SetLocalZ(pack.position.z);
      InitACityRealTine(m, i);
      m->KeepScaleSize();
      m->gameObject()->SetActive(true);
    } else if (!inView && m && m != currentCity.get() && m != nextCityTarget.get()) {
      // The current city and the flight's target are spared above even when out of view: the
      // vehicle may be parked under the current marker's icon group, and the flight reads both
      // positions. Clearing the record at the end lets a later pass give the city a marker again.
      m->OnReturnedToPool();
      cityPointPool->RemoveObtance(m->gameObject());
      m->gameObject()->SetActive(false);
      pack.cityPoint.reset();
    }
  }
}

float MapAssistant::DistanceToCameraStartPoint(int index) const {
  if (index < 0 || index >= static_cast<int>(cityPacks.size())) return 0;
  return Vec2::Distance(cityPacks[index].position.xy(), CameraController::kScanStart);
}

int MapAssistant::GetHighestDistanceToStartPoint() const {
  int best = -1;
  float bestDistance = 0;
  for (int index : citys) {
    // Stops at the first city without a star instead of skipping it, so later piles do not count.
    // With distances 3, 7, 7 and then a starless city, the result is the second city, since a tie
    // keeps the earlier one.
    if (index < 0 || index >= static_cast<int>(cityPacks.size()) || CityPoint::HigestStarOf(index) < 1) break;
    float d = DistanceToCameraStartPoint(index);
    if (best < 0 || d > bestDistance) {
      best = index;
      bestDistance = d;
    }
  }
  return best;
}

// ---- the opening ------------------------------------------------------------------------------

Task<void> MapAssistant::LoadArt() {
  static const char* kMarkers[] = {"flag", "arrow", "dot", "lock", "plane_sign", "shadow", "stamp", "route_dot", "halo"};
  static const char* kVehicles[] = {"airplane", "car", "helicopter_full", "ship"};
  std::vector<Task<SpritePtr>> loads;
  for (const char* name : kMarkers) loads.push_back(engine::ui::kit::LoadSprite(std::string(MarkerArt::kFolder) + name + ".png"));
  for (const char* name : kVehicles)
    loads.push_back(engine::ui::kit::LoadSprite(std::string(look::kSprites) + "Vehicles/" + name + ".png"));
  loads.push_back(engine::ui::kit::LoadSprite(std::string(look::kSprites) + "Particles/sparkle_gold.png"));
  // Results come back in the order the loads were added, which is what lets the slots below be
  // filled by position.
  std::vector<SpritePtr> got = co_await WhenAll(std::move(loads));
  MarkerArt& a = *art;
  // Must list the slots in the order of the loads: nine marker pictures, four vehicles, then the
  // sparkle. The vehicle slots follow transId, because the scene picks a vehicle's picture by that
  // number.
  SpritePtr* slots[] = {&a.flag, &a.arrow, &a.dot, &a.lock, &a.planeSign, &a.shadow, &a.stamp, &a.routeDot, &a.halo,
                        &a.vehicles[0], &a.vehicles[1], &a.vehicles[2], &a.vehicles[3], &a.sparkle};
  for (size_t i = 0; i < std::size(slots) && i < got.size(); ++i) *slots[i] = got[i];
  // The flag stands on its foot, a little larger than the picture's own pixels.
  if (a.flag) a.flag = Sprite::Create(a.flag->texture, {0.5f, 0.04f}, 46, a.flag->name);
  // Called after the flag is rebuilt, so the receiver sees the final set.
  if (onArtLoaded) onArtLoaded(a);
}

void MapAssistant::MoveCameraTo(Vec3 p) {
  Camera* cam = CameraController::instance ? CameraController::instance->mainCamera : Camera::main();
  if (!cam) return;
  cam->transform().SetPosition(p.xy());
  cam->transform().SetLocalZ(p.z);
}

Task<void> MapAssistant::Opening() {
  auto art = LoadArt();
  co_await std::move(art);
  // Requested here but awaited at the very end, so the cities do not wait for the music.
  auto music = SoundController::LoadBGMAudio(bgAudio);
  // Set only after the pictures are loaded; a drag before that would build markers from empty art.
  streaming_ = true;
  try {
    int save = SaveLevelIndex();
    if (save >= 0) {
      // Sets currentCity as a side effect, through InitACityRealTine.
      InitCityPoint(save);
      co_await NextFrame();
      if (currentCity) {
        float z = 0;
        // The marker's position gives only x and y, so depth is summed over the marker and all its
        // parents. A marker at -0.5 under a parent at 2 gives 1.5.
        for (GameObject* g = currentCity->gameObject(); g; g = g->parent()) z += g->transform().localZ();
        MoveCameraTo(Vec3(currentCity->transform().position(), z));
      }
      // At the last city there is no next record and nextCityTarget stays empty: with 200 records
      // and save 199, 200 < 200 is false.
      if (save + 1 < static_cast<int>(cityPacks.size())) nextCityTarget = InitCityPoint(save + 1);
      co_await NextFrame();
      PlaceTransport();
    }
  } catch (const std::exception& e) {
    // A failure here is logged and the opening goes on, because IEwaitInitCity still has to run to
    // open the cloud.
    Log::Error(std::string("Map opening: ") + e.what());
  }
  co_await NextFrame();
  StartRoutine(IEwaitInitCity(), "IEwaitInitCity");
  co_await NextFrame();
  bgClip_ = co_await std::move(music);
  if (SoundController::instance && bgClip_) SoundController::instance->PlayBGAudio(bgClip_, true);
}

Task<void> MapAssistant::OpenCloud() {
  while (MapHooks::profileChooserReady && !MapHooks::profileChooserReady()) co_await NextFrame();
  if (LoadingController::instances) LoadingController::instances->HideSplash(nullptr, 1.5f);
}

Task<void> MapAssistant::IEwaitInitCity() {
  // Runs beside the arrival steps, so waiting for the avatar chooser does not hold them up, and an
  // exception below does not keep the cloud closed.
  StartRoutine(OpenCloud(), "map cloud");
  try {
    // The flag is set before the request, so later visits to the map do not ask for the banner
    // again while it holds.
    if (!Configs::IsRequestBanner) {
      Configs::IsRequestBanner = true;
      if (LoadingController::instances) LoadingController::instances->ResquestBanner();
    }
    if (IronSourceController::instances) IronSourceController::instances->RequestInterstitial();
    co_await NextFrame();
    bool won = Configs::IsNextLevel;
    bool out = IsOutLevel();
    // A flight needs a pending win, a further city and both markers. If a marker is missing, the
    // win stays pending and the last branch focuses the current city.
    if (won && !out && currentCity && nextCityTarget) {
      nextCityTarget->SetupCityIcon();
      co_await NextFrame();
      StartFlight(nextCityTarget.get());
      // Forgets that the coming-soon panel was shown, so it can appear again when the player next
      // runs out of cities.
      if (Prefs::Get().HasKey(kShowOutLevel)) Prefs::Get().DeleteKey(kShowOutLevel);
    } else if (won && out) {
      // The first visit after the last win finds no key, shows the panel and stores 1. Later
      // visits find the key and call the other hook.
      if (Prefs::Get().HasKey(kShowOutLevel)) {
        if (MapHooks::showLevelCommingSoon) MapHooks::showLevelCommingSoon();
      } else {
        if (MapHooks::showPanelLevelComingSoon) MapHooks::showPanelLevelComingSoon();
        Prefs::Get().SetInt(kShowOutLevel, 1);
      }
      co_await NextFrame();
      if (CameraController::instance) CameraController::instance->FocusCurrentCity();
    } else {
      co_await NextFrame();
      if (CameraController::instance) CameraController::instance->FocusCurrentCity();
    }
    if (!Configs::IsFinishTut) {
      if (Configs::SaveLevel >= 2) {
        Configs::IsFinishTut = true;
      } else if (!(MapHooks::dailyBonusPanelExists && MapHooks::dailyBonusPanelExists())) {
        if (TutorialController* tut = TutorialController::For("RunMapTutorial")) Forget(tut->RunMapTutorial(), "RunMapTutorial");
      }
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("Map arrival: ") + e.what());
  }
  // Set after a failure too; otherwise OpeningSettled could not become true.
  openingDone = true;
}

// ---- the vehicle --------------------------------------------------------------------------------

void MapAssistant::PlaceTransport(CityPoint*) {
  TransportAssistant* ta = TransportAssistant::instance.get();
  currentTransport = ta ? ta->InitTransport(0) : nullptr;
  TransportController* v = currentTransport.get();
  if (!v) {
    Log::Error("PlaceTransport: the map has no vehicle");
    return;
  }
  CityPoint* city = currentCity.get();
  if (!city || !city->iconGroup()) {
    Log::Error("PlaceTransport: no current city to park at");
    return;
  }
  v->gameObject()->SetActive(true);
  // The callback may run after the vehicle or the city is gone, so it holds references and checks
  // them instead of using plain pointers.
  Ref<TransportController> vehicle(v);
  Ref<CityPoint> at(city);
  v->TransportDisapear([vehicle, at] {
    if (!vehicle || !at) return;
    Transform& t = vehicle->transform();
    t.SetRotation(TransportController::ParkedAngle(vehicle->transId));
    // The local values are reset after the change of parent. They then put the vehicle at the icon
    // group's origin and let it take the group's scale.
    vehicle->gameObject()->SetParent(at->iconGroup(), true);
    t.SetLocalPosition({0, 0});
    t.SetLocalZ(0);
    t.SetLocalScale({1, 1});
  });
}

// ---- the flight ---------------------------------------------------------------------------------

void MapAssistant::StartFlight(CityPoint* target) { flight_ = StartRoutine(Flight(Ref<CityPoint>(target)), "flight"); }

// There is no gap between flight and popup: PlaneFlyToTarget starts cityClick_ before it returns,
// so that handle is set before flight_ stops running.
bool MapAssistant::OpeningSettled() const {
  CameraController* cc = CameraController::instance.get();
  return openingDone && !flight_.IsRunning() && !cityClick_.IsRunning() && !(cc && cc->IsFocusing()) &&
         CityPoint::TapFlowsRunning() == 0;
}

Task<void> MapAssistant::Flight(Ref<CityPoint> target) {
  try {
    auto framing = MoveToNewCityIE(target);
    co_await std::move(framing);
    auto fly = IEUnlockEffect(target);
    co_await std::move(fly);
  } catch (const std::exception& e) {
    Log::Error(std::string("The flight to the next city failed: ") + e.what() + "; the map stays where it was");
    Configs::planeState = PlaneState::Idle;
    // Undoes the lock from MoveToNewCityIE. On a flight that succeeds, IEDelayCityClick does this
    // instead.
    if (CameraController::instance) CameraController::instance->UnlockCamera();
  }
}

Task<void> MapAssistant::MoveToNewCityIE(Ref<CityPoint> target) {
  CameraController* cc = CameraController::instance.get();
  if (!cc) throw std::runtime_error("no map camera");
  cc->LockCamera();
  Configs::planeState = PlaneState::Flying;
  co_await Delay(1000);
  if (!currentCity || !target) throw std::runtime_error("the city left or the target is gone");
  currentCity->SetCompleteCity();
  Routes* routes = Routes::instances.get();
  if (!routes) throw std::runtime_error("no route");
  // Vehicle 1 gets the taxi line. A missing vehicle takes the plane line here and stops the flight
  // later, in IEUnlockEffect.
  if (currentTransport && currentTransport->transId == 1) routes->ShowTaxiLine(currentCity.get(), target.get());
  else routes->ShowPlaneLine(currentCity.get(), target.get());
  co_await Delay(1250);
  co_await NextFrame();
  if (!currentCity || !target || !CameraController::instance) throw std::runtime_error("the map went away");
  // Turns the camera's callback into something to await: the callback holds a copy that completes
  // the same wait, and the flight goes on once the framing has finished.
  CompletionSource<void> framed;
  CameraController::instance->UnlockCityAnimation(currentCity->transform().position(), target->transform().position(),
                                                  0.5f, [framed]() mutable { framed.SetResult(); });
  co_await framed.Wait();
}

Task<void> MapAssistant::IEUnlockEffect(Ref<CityPoint> target) {
  co_await NextFrame();
  TransportController* v = currentTransport.get();
  if (!v) throw std::runtime_error("the map has no vehicle");
  Routes* routes = Routes::instances.get();
  if (!routes || !routes->planeLine || routes->planeLine->listPosLine.empty())
    throw std::runtime_error("the route has no points");
  // Turned toward the route's first point before it fades in, so the turn is not seen. The fade
  // starts from the body's present alpha.
  v->PlaneRotate(routes->planeLine->listPosLine.front());
  v->gameObject()->SetActive(true);
  if (SpriteRenderer* body = v->body)
    Tween::To<float>(Ref<Object>(body), [body] { return body->color.a; }, [body](float a) { body->color.a = a; }, 1.f,
                     0.35f);
  co_await Delay(250);
  auto fly = PlaneFlyToTarget(target);
  co_await std::move(fly);
}

Task<void> MapAssistant::PlaneFlyToTarget(Ref<CityPoint> target) {
  TransportController* v = currentTransport.get();
  Routes* routes = Routes::instances.get();
  if (!target || !currentCity || !v || !routes || !routes->planeLine) throw std::runtime_error("the flight lost a part");
  target->SetNextTargetCity();
  float d = Vec2::Distance(currentCity->transform().position(), target->transform().position());
  // Exactly 4 units still takes the shorter time: 4 gives 1.8 and 4.1 gives 2.5.
  float duration = d > 4 ? 2.5f : 1.8f;
  // Parked under the marker's icon group, whose scale follows the zoom: it keeps its look.
  v->gameObject()->SetParent(nullptr, true);
  if (std::string start = TransportController::StartSound(v->transId); !start.empty()) look::PlaySfx(start);
  co_await NextFrame();
  auto fly = v->PlaneFly(routes->planeLine->listPosLine, {}, duration);
  co_await std::move(fly);

  // The arrival.
  co_await NextFrame();
  Configs::planeState = PlaneState::Idle;
  if (!target || !currentCity) throw std::runtime_error("a city went away on arrival");
  // Read before CommitArrival, which raises the saved level: from a stored 4 this gives 5, but
  // afterwards it would give 6. A stored -3 counts as 0 and becomes 1.
  int newLevel = SaveLevelIndex() + 1;
  currentCity->SetPassedCity();
  CommitArrival(newLevel);
  // Changed only after the old city is marked passed. From here on, the focus, the popup and
  // PlaceTransport use the new city.
  currentCity = target;
  Forget(target->SetCurrentCity(), "SetCurrentCity");
  co_await NextFrame();
  if (MapHooks::showNewCityOpenEffect && currentCity) MapHooks::showNewCityOpenEffect(currentCity->transform().position());
  co_await NextFrame();
  if (IsPassLevelMilestone(newLevel)) LogEvent::pass_lv(static_cast<float>(newLevel));
  if (MapHooks::updateHeaderLevel) MapHooks::updateHeaderLevel();
  co_await NextFrame();
  if (currentCity) currentCity->PlaneInCity(true);
  if (currentTransport) currentTransport->StopFlyAnimIE();
  look::PlaySfx(Configs::str_sfx_reach_new_city);
  co_await NextFrame();
  if (Routes::instances) Routes::instances->PlaneLineAction(false);
  cityClick_ = StartRoutine(IEDelayCityClick(), "IEDelayCityClick");
  PlaceTransport();
}

void MapAssistant::CommitArrival(int newLevel) {
  // Collects the three writes below until Commit.
  Prefs::Batch batch;
  Configs::IsNextLevel = false;
  Configs::IsOldPlayLevel = false;
  Configs::SaveLevel = newLevel;
  // A store that refuses leaves the win waiting: the next visit flies again.
  if (!batch.Commit()) Log::Error("The arrival at city " + std::to_string(newLevel) + " could not be saved");
}

Task<void> MapAssistant::IEDelayCityClick() {
  if (CameraController::instance) CameraController::instance->UnlockCamera();
  co_await Delay(200);
  co_await NextFrame();
  // Checked after the waits, as the marker may have gone meanwhile.
  if (currentCity) {
    auto click = currentCity->PositionClick();
    co_await std::move(click);
  }
}
