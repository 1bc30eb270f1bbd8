/*
 * Builds the Map scene from code: the camera with its scanner, the tiles, four vehicles, the route
 * line, the map controller with its marker pool, and the HUD last. RegisterMapScene hands the
 * builders to SceneManager, which runs them by name. Objects are made before their pictures exist:
 * vehicles get theirs through onArtLoaded, while a marker reads the shared MarkerArt when the pool
 * builds it. Vehicles, lines and markers start switched off or at scale 0 and are brought up by
 * the components that drive them.
 */
#include "map/MapScene.h"

#include <cmath>

#include "core/SimplePoolController.h"
#include "engine/input/Input.h"
#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "map/CameraController.h"
#include "map/CityPoint.h"
#include "map/MapAssistant.h"
#include "map/MapTiles.h"
#include "map/MapTypes.h"
#include "map/Routes.h"
#include "map/TransportAssistant.h"
#include "map/MapHooks.h"

using namespace engine;
using namespace engine::render;

namespace mapscene {
namespace {

// Draw orders inside a marker (each marker sorts as one group).
enum Order { kShadow = 1, kDot = 2, kHalo = 3, kIcon = 4, kFlag = 5, kBadge = 6, kArrow = 7, kLabel = 8 };
// Text of size 30 at this density is about 0.11 units high, so labels need a large scale: the
// flag's label at 7 comes to about 0.78 units before the marker's own scale.
constexpr float kLabelPixelsPerUnit = 270;
const Color kLabelColor = Color::Rgba8(138, 47, 74);
const Color kOcean = Color::Rgba8(169, 219, 236);

// The arrow over the current city nods up and down.
class ArrowBob : public Component {
 protected:
  void Update() override {
    t_ += static_cast<float>(GetTime().deltaTime);
    // The absolute value keeps the arrow between 0 and 1.6 above its rest point, with one nod
    // about every second. This overwrites the local position, so the arrow's real offset must sit
    // on its parent.
    transform().SetLocalPosition({0, 1.6f * std::abs(std::sin(t_ * 3.2f))});
  }

 private:
  float t_ = 0;
};

// The current city's halo breathes.
class HaloPulse : public Component {
 public:
  float base = 8;

 protected:
  void Update() override {
    t_ += static_cast<float>(GetTime().deltaTime);
    // Swings 6 percent either way: a base of 12 runs from 11.28 to 12.72. The scale is replaced
    // each frame, so base has to carry the wanted size.
    float s = base * (1 + 0.06f * std::sin(t_ * 2.6f));
    transform().SetLocalScale({s, s});
  }

 private:
  float t_ = 0;
};

// The stars of the cities' like piles, repeated along the map.
constexpr int kPileStars[] = {2, 1, 3, 1, 2, 2, 3, 1, 1, 3};

// Position and scale are relative to the parent. The sprite may be null when its picture is set
// later, as for vehicle bodies and city icons.
SpriteRenderer* AddSprite(GameObject* parent, const std::string& name, SpritePtr sprite, int order, Vec2 pos,
                          float scale) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(pos);
  go->transform().SetLocalScale({scale, scale});
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

// Sparkles all around a point, fading as they drift: rate and lifetime, speed and size ranges.
ParticleEmitter* AddSparkles(GameObject* parent, const std::string& name, Vec2 at, SpritePtr sprite, Vec2 rateLife,
                             Vec2 speed, Vec2 size, int order) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(at);
  auto* p = go->AddComponent<ParticleEmitter>();
  p->sprite = std::move(sprite);
  p->Apply({.rate = rateLife.x, .lifetime = rateLife.y, .speedMin = speed.x, .speedMax = speed.y, .sizeStart = size.x,
            .sizeEnd = size.y, .colorEnd = Color{1, 1, 1, 0}, .spreadDegrees = 180});
  p->sortingOrder = order;
  return p;
}

// The halo and the text share one draw order, and the halo is tied to its text through of. A scale
// of 0 makes a label that stays unseen until something scales it.
TextRenderer* AddLabel(GameObject* parent, const std::string& name, Vec2 pos, float scale) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(pos);
  go->transform().SetLocalScale({scale, scale});
  auto* halo = go->AddComponent<TextHalo>();
  halo->sortingOrder = kLabel;
  auto* t = go->AddComponent<TextRenderer>();
  t->style.size = 30;
  t->style.bold = true;
  t->style.color = kLabelColor;
  t->style.align = HAlign::Center;
  t->pixelsPerUnit = kLabelPixelsPerUnit;
  t->sortingOrder = kLabel;
  halo->of = t;
  return t;
}

GameObject* BuildCurrentCityVfx(GameObject* parent) {
  // The builder receives only a parent, so the pictures come from the running controller. Without
  // one, the effect is built with empty sprites.
  const MarkerArt* art = MapAssistant::instance ? MapAssistant::instance->art.get() : nullptr;
  GameObject* root = GameObject::Create("VFX_current_city", parent);
  // Sits on the arrow; the halo goes back down around the icon.
  auto* halo = AddSprite(root, "halo", art ? art->halo : nullptr, kHalo, {0, -18}, 12);
  // Repeats the sprite's scale of 12, because HaloPulse would otherwise shrink it to its default
  // of 8. The -18 offset cancels most of the arrow's height: 20 - 18 = 2, where the icon sits.
  halo->gameObject()->AddComponent<HaloPulse>()->base = 12;
  AddSparkles(root, "sparkles", {0, -18}, art ? art->sparkle : nullptr, {5, 1.2f}, {0.15f, 0.35f}, {0.14f, 0.02f},
              kArrow);
  return root;
}

// Makes one vehicle with its body, animator, sparkles and trail, and leaves it switched off.
// PlaceTransport or the flight switches it on.
GameObject* BuildVehicle(GameObject* parent, const std::string& name, int transId) {
  GameObject* go = GameObject::Create(name, parent);
  auto* v = go->AddComponent<TransportController>();
  v->transId = transId;
  // Drawn big: in flight it keeps the scale of the marker group it was parked in.
  auto* body = AddSprite(go, "body", nullptr, 0, {0, 0}, 11);
  // Starts transparent; IEUnlockEffect fades the body in to 1 at take-off.
  body->color.a = 0;
  v->body = body;
  auto* anim = go->AddComponent<VehicleAnimator>();
  anim->body = body->gameObject();
  anim->SetEnabled(false);
  v->animator = anim;
  GameObject* fx = AddSparkles(go, "runEffects", {0, -9}, nullptr, {14, 0.7f}, {0.05f, 0.25f}, {0.16f, 0.03f}, 45)
                       ->gameObject();
  fx->SetActive(false);
  v->runEffects = fx;
  // The trail stays where the vehicle passed, so it is not the vehicle's child.
  GameObject* line = GameObject::Create("line_" + name, parent);
  auto* trail = line->AddComponent<FlightTrail>();
  // As a sibling, the trail has to be told which object to follow.
  trail->follow = go;
  line->SetActive(false);
  v->line = line;
  go->SetActive(false);
  return go;
}

void BuildMapScene(Scene&) {
  // The camera first: the markers' scaling and streaming read what it did this frame.
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->orthographicSize = kStartZoom;
  cam->backgroundColor = kOcean;
  auto* panZoom = camObj->AddComponent<input::CameraPanZoom>();
  panZoom->minSize = kMinZoom;
  panZoom->maxSize = kMaxZoom;
  auto* controller = camObj->AddComponent<CameraController>();
  controller->mainCamera = cam;
  controller->panZoom = panZoom;
  GameObject* scanner = GameObject::Create("scanner", camObj);
  scanner->SetTag("Scanner");
  scanner->transform().SetLocalZ(50);  // never in front of a marker for taps
  auto* box = scanner->AddComponent<input::BoxCollider2D>();
  // A thin, tall strip that works as a trigger. The beam drawn below is longer, from -40 to 40,
  // and uses local points so that it moves with the scanner.
  box->size = {0.4f, 60};
  box->isTrigger = true;
  auto* beam = scanner->AddComponent<LineRenderer>();
  beam->useWorldSpace = false;
  beam->points = {{0, -40}, {0, 40}};
  beam->width = 0.25f;
  beam->color = Color{1, 0.95f, 0.7f, 0.55f};
  beam->sortingOrder = 60;
  scanner->SetActive(false);
  controller->scanner = scanner;

  GameObject* tilesObj = GameObject::Create("MapTiles");
  auto* tiles = tilesObj->AddComponent<MapTiles>();
  // The tiles may report their bounds after the camera is gone, so the callback keeps a reference
  // it can test.
  Ref<CameraController> cc(controller);
  tiles->onReady = [cc](Rect bounds) {
    if (cc) cc->bounds = bounds;
  };

  GameObject* vehicles = GameObject::Create("TransportAssistant");
  auto* ta = vehicles->AddComponent<TransportAssistant>();
  const char* names[] = {"airplane", "car", "helicopter", "ship"};
  // The loop index becomes both the place in transports and the transId. The names must keep the
  // order in which LoadArt fills the vehicle pictures, or a vehicle would show another one's
  // picture.
  for (int i = 0; i < 4; ++i) ta->transports.push_back(BuildVehicle(vehicles, names[i], i)->GetComponent<TransportController>());

  GameObject* routesObj = GameObject::Create("Routes");
  auto* routes = routesObj->AddComponent<Routes>();
  GameObject* lineObj = GameObject::Create("PlaneLine", routesObj);
  auto* planeLine = lineObj->AddComponent<PlaneLine>();
  auto* lr = lineObj->AddComponent<LineRenderer>();
  lr->width = 0.08f;
  lr->color = Color{1, 1, 1, 0.8f};
  lr->sortingOrder = 30;
  planeLine->line = lr;
  GameObject* route0 = GameObject::Create("route0", lineObj);
  planeLine->routes.push_back(route0);
  for (int i = 0; i < 3; ++i) routes->controlPoints[i] = GameObject::Create("p" + std::to_string(i), route0);
  routes->planeLine = planeLine;

  GameObject* mapObj = GameObject::Create("MapAssistant");
  auto* pool = mapObj->AddComponent<SimplePoolController>();
  auto* map = mapObj->AddComponent<MapAssistant>();
  map->cityPointPool = pool;
  // The pool's builder holds its own share of the art, so the pictures live as long as it may need
  // them. It reads them at each build, which is why markers should be made only after LoadArt.
  std::shared_ptr<MarkerArt> art = map->art;
  pool->obtancePrefab = [art](GameObject* parent) { return BuildCityPoint(parent, *art); };
  Ref<TransportAssistant> taRef(ta);
  map->onArtLoaded = [taRef](const MarkerArt& a) {
    if (!taRef) return;
    for (auto& v : taRef->transports) {
      if (!v) continue;
      // The range check guards the four picture slots against a transId outside 0 to 3.
      if (v->body && v->transId >= 0 && v->transId < 4) v->body->sprite = a.vehicles[v->transId];
      if (auto* fx = v->runEffects ? v->runEffects->GetComponent<ParticleEmitter>() : nullptr) fx->sprite = a.sparkle;
      if (auto* trail = v->line ? v->line->GetComponent<FlightTrail>() : nullptr) trail->dot = a.routeDot;
    }
  };

  // Every city keeps a pile of likes.
  for (int i = 0; i < MapAssistant::kCityCount; ++i) map->citys.push_back(i);
  // The ten values repeat by index: city 12 takes entry 2 and has 3 stars. None of the values is
  // 0, so no city in this pattern is without a star.
  if (MapHooks::buildLikes)
    MapHooks::buildLikes([](int index) { return kPileStars[static_cast<size_t>(index) % std::size(kPileStars)]; });

  // The HUD comes last: it reaches the map's objects made above.
  if (MapHooks::buildHud) MapHooks::buildHud();
}

}  // namespace

GameObject* BuildCityPoint(GameObject* parent, const MarkerArt& art) {
  GameObject* root = GameObject::Create("CityPoint", parent);
  // Switched off before its parts are added; MapAssistant switches the marker on once it has a
  // city and a place.
  root->SetActive(false);
  root->transform().SetLocalScale({kMarkerScale, kMarkerScale});
  root->AddComponent<SortingGroup>();
  auto* point = root->AddComponent<CityPoint>();
  auto* tap = root->AddComponent<input::CircleCollider2D>();
  tap->radius = 2.2f;
  tap->offset = {0, 0.3f};
  point->collider2D = tap;

  // The icon group: scaled with the zoom (0 until the marker's first scaling frame).
  GameObject* icons = GameObject::Create("icons", root);
  icons->transform().SetLocalScale({0, 0});
  auto* iconSprite = AddSprite(icons, "cityIcon", nullptr, kIcon, {0, 2}, 18.75f);
  // A child of the icon, so its numbers multiply with the icon's scale: 0.88 of 18.75 is 16.5 in
  // the icon group, and the shadow lies about 10.9 below the icon's centre.
  AddSprite(iconSprite->gameObject(), "shadow", art.shadow, kShadow, {0, -0.58f}, 0.88f);
  auto* icon = iconSprite->gameObject()->AddComponent<CityIcon>();
  icon->sprite = iconSprite;
  point->cityIcon = icon;
  point->planeInCityIcon = AddSprite(icons, "planeInCityIcon", art.planeSign, kBadge, {9.2f, -6}, 8);
  // Has the same spot and draw order as the plane sign, so the two are meant to be shown in turn.
  point->lockImg = AddSprite(icons, "lockImg", art.lock, kBadge, {9.2f, -6}, 9)->gameObject();
  GameObject* arrow = GameObject::Create("icnArrow", icons);
  arrow->transform().SetLocalPosition({0, 20});
  // The bobbing goes on the inner sprite: ArrowBob rewrites its own object's position, and the
  // height of 20 on icnArrow must stay.
  AddSprite(arrow, "arrow", art.arrow, kArrow, {0, 0}, 9)->gameObject()->AddComponent<ArrowBob>();
  point->icnArrow = arrow;

  GameObject* waiting = GameObject::Create("watingPoint", root);
  GameObject* dot = GameObject::Create("dot", waiting);
  // At scale 0 like the icon group; Wire below hands both objects to the marker.
  dot->transform().SetLocalScale({0, 0});
  AddSprite(dot, "sprite", art.dot, kDot, {0, 0}, 6.8f);
  point->watingPoint = waiting;

  GameObject* flagObj = GameObject::Create("redFlag", root);
  auto* flag = flagObj->AddComponent<Redflag>();
  flag->flag = AddSprite(flagObj, "flag", art.flag, kFlag, {0, 0}, 1);
  flag->txtCityName = AddLabel(flagObj, "txtCityName", {0, -0.75f}, 7);
  point->redFlag = flag;

  // A second name label beside the flag's, on the root and at scale 0, so it does not show at
  // first.
  point->txtCityName = AddLabel(root, "txtCityName", {0, -2.2f}, 0);
  point->Wire(icons, dot);
  return root;
}

// Has to run before the Map scene or the current-city effect is asked for by name.
void RegisterMapScene() {
  SceneManager::RegisterScene("Map", BuildMapScene);
  SceneManager::RegisterPrefab(CityPoint::kVfxCurrentCity, BuildCurrentCityVfx);
}

}  // namespace mapscene
