/*
 * Runs one city marker: its look for each state, its scaling with the zoom, the stamp of a passed
 * city and the tap that opens the popup. Markers are pooled: InitCityData ties one to a Level, and
 * a call such as SetPassedCity or SetWaitingCity then gives it its look. setup_ goes up at each
 * tie and each return to the pool, so callbacks and coroutines begun for an earlier city can tell
 * that they are outdated. A tap goes from OnMouseDown and OnMouseUp to PositionClick, which moves
 * the camera, waits, and has MapHooks open the popup.
 */
#include "map/CityPoint.h"

#include <algorithm>
#include <cmath>

#include "core/AddressablesManager.h"
#include "core/Configs.h"
#include "core/LogEvent.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "core/Look.h"
#include "map/CameraController.h"
#include "map/MapAssistant.h"
#include "map/MapHooks.h"

using namespace engine;
using namespace engine::render;

namespace {
// Local heights of the name label: it sits closer under the small waiting dot than under the city
// icon.
constexpr float kNameYWaiting = -0.74f;
constexpr float kNameYCity = -2.2f;

// Accepts null, because a marker's parts are optional.
void Show(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

void SetAlpha(SpriteRenderer* r, float a) {
  if (r) r->color.a = a;
}

// Needs a renderer, unlike SetAlpha: callers test for null first.
Tween FadeAlpha(SpriteRenderer* r, float to, float duration) {
  return Tween::To<float>(
      Ref<Object>(r), [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, to, duration);
}

// The window point of the pointer that went down or up this frame.
Vec2 PointerWindow(bool down) {
  for (const auto& p : input::Input::Pointers())
    if (down ? p.pressedThisFrame : p.releasedThisFrame) return p.position;
  return input::Input::mousePosition();
}

bool ScreenTouched() {
  for (const auto& p : input::Input::Pointers())
    if (p.pressed) return true;
  return false;
}
}  // namespace

// ---- CityIcon ------------------------------------------------------------------------------

void CityIcon::SetIcon(const std::string& avatar) {
  // Must come before request_ is copied: Cancel raises the number, and the new load has to carry
  // the raised one.
  Cancel();
  int request = request_;
  // Emptied at once, so a reused marker does not show the previous city's picture while the new
  // one loads.
  if (sprite) sprite->sprite = nullptr;
  if (avatar.empty()) return;
  load_.emplace();
  Ref<CityIcon> self(this);
  Forget(
      [](Ref<CityIcon> self, std::string avatar, int request, CancellationToken token) -> Task<void> {
        auto load = self->LoadSpriteAsync(avatar, {}, true, token);
        SpritePtr loaded = co_await std::move(load);
        // The number is tested as well as the token being passed: a load that finished just before
        // the cancel must not put its picture on another city.
        if (!self || self->request_ != request || !self->sprite) co_return;
        self->sprite->sprite = loaded;
      }(self, avatar, request, load_->Token()),
      "CityIcon " + avatar);
}

void CityIcon::Cancel() {
  ++request_;
  if (load_) load_->Cancel();
  load_.reset();
}

// ---- Redflag -------------------------------------------------------------------------------

void Redflag::Update() {
  auto* cam = CameraController::instance.get();
  if (!cam || !cam->panZoom || !txtCityName) return;
  // Compares the zoom being aimed for, not the current one, so a pinch or scripted zoom starts one
  // tween per new target instead of being judged by its way there.
  float zoom = cam->panZoom->targetZoom;
  if (zoom == saveCurrentZoom) return;
  GameObject* label = txtCityName->gameObject();
  Tweens::Kill(label);
  // A target of 14 shrinks the label to 3.5; 8 brings it back to 7.
  float to = zoom > 12 ? 3.5f : 7.f;
  Tweens::Scale(label->transform(), Vec2{to, to}, 0.35f).SetEase(Ease::Linear);
  saveCurrentZoom = zoom;
}

// ---- TextHalo ------------------------------------------------------------------------------

void TextHalo::Emit(DrawList& list, const RenderContext& ctx) {
  if (!of || of->text.empty()) return;
  TextStyle style = of->style;
  float alpha = style.color.a;
  // The text is drawn in white and the label's alpha goes into the quads' colour instead, so the
  // halo fades together with its label.
  style.color = Color{1, 1, 1, 1};
  RasterTextPtr r = TextRaster::Get(of->text, style);
  if (!r || !r->texture) return;
  float ppu = of->pixelsPerUnit > 0 ? of->pixelsPerUnit : kPixelsPerUnit;
  Vec2 block{r->width / ppu, r->height / ppu};
  // A label without a full box size is laid out in a box as large as its text.
  Vec2 box = (of->boxSize.x > 0 && of->boxSize.y > 0) ? of->boxSize : block;
  Vec2 tl = RasterText::Place(block, box, style.align, of->verticalAlign);
  // The top left corner of the text, measured from the centre of the box with y pointing up, while
  // tl.y counts down from the top. A box of 4 x 2 with tl (1, 0.5) gives x0 = -1 and y1 = 0.5.
  float x0 = -box.x / 2 + tl.x, y1 = box.y / 2 - tl.y;
  float W = static_cast<float>(r->texture->width()), H = static_cast<float>(r->texture->height());
  // The text may fill only part of its texture, so the coordinates end at the text's own size. v
  // grows downward. The corners run bottom left, top left, top right, bottom right and must match
  // the order in local below.
  Vec2 uv[4] = {{0, r->height / H}, {0, 0}, {r->width / W, 0}, {r->width / W, r->height / H}};
  Rgba8 c{255, 255, 255, static_cast<uint8_t>(std::clamp(alpha, 0.f, 1.f) * 255)};
  const Transform& t = of->transform();
  float d = width / ppu;
  // Eight copies around the text form the outline. 0.7 is about the sine of 45 degrees, so the
  // diagonal copies lie about as far out as the straight ones.
  static const Vec2 kDirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
  for (Vec2 dir : kDirs) {
    float ox = x0 + dir.x * d, oy = y1 + dir.y * d;
    Vec2 local[4] = {{ox, oy - block.y}, {ox, oy}, {ox + block.x, oy}, {ox + block.x, oy - block.y}};
    Vec2 world[4];
    // Uses the label's transform, so the halo follows its position and scale.
    for (int i = 0; i < 4; ++i) world[i] = t.TransformPoint(local[i]);
    list.AddQuad(ctx.key, r->texture, world, uv, c).tag = gameObject()->name();
  }
}

// ---- CityPoint: set-up and looks -------------------------------------------------------------

void CityPoint::Awake() {}

Camera* CityPoint::camera() const {
  if (auto* cc = CameraController::instance.get(); cc && cc->mainCamera) return cc->mainCamera;
  return Camera::main();
}

// Fades are registered on the renderer and moves and scales on the object, so both are listed for
// a part that uses both. A new animation on a marker needs its target here, or it would run on
// into the marker's next city.
void CityPoint::KillTweens() {
  std::vector<Object*> targets{gameObject()};
  if (iconGroup_) targets.push_back(iconGroup_);
  if (dotScale_) targets.push_back(dotScale_);
  if (lockImg) {
    targets.push_back(lockImg);
    if (auto* r = lockImg->GetComponent<SpriteRenderer>()) targets.push_back(r);
  }
  if (planeInCityIcon) targets.push_back(planeInCityIcon), targets.push_back(planeInCityIcon->gameObject());
  if (txtCityName) targets.push_back(txtCityName->gameObject());
  if (redFlag) {
    targets.push_back(redFlag->gameObject());
    if (redFlag->flag) targets.push_back(redFlag->flag), targets.push_back(redFlag->flag->gameObject());
    if (redFlag->txtCityName) targets.push_back(redFlag->txtCityName->gameObject());
  }
  for (Object* o : targets) Tweens::Kill(o);
}

void CityPoint::InitCityData(Level& lv) {
  // Raised before anything else, so that work left from the previous city is outdated before the
  // new data goes in.
  ++setup_;
  KillTweens();
  StopAllRoutines();
  if (cityIcon) cityIcon->Cancel();
  level = &lv;
  city_Id = lv.orderNumber;
  // Orders count from 0: order 4 is labelled "5. " and the name.
  std::string name = std::to_string(lv.orderNumber + 1) + ". " + lv.name;
  if (txtCityName) txtCityName->text = name;
  // Other states get the flag's text later, from the stamp or from a tap.
  if (lv.status == CityStatus::PASSED && redFlag && redFlag->txtCityName) redFlag->txtCityName->text = name;
  gameObject()->SetName("CityPoint_" + std::to_string(lv.orderNumber));
}

void CityPoint::SetNameY(float y) {
  if (!txtCityName) return;
  Transform& t = txtCityName->transform();
  t.SetLocalPosition({t.localPosition().x, y});
  t.SetLocalZ(0);
}

void CityPoint::SetPassedCity() {
  if (level) level->status = CityStatus::PASSED;
  Show(icnArrow, false);
  if (cityIcon) Show(cityIcon->gameObject(), false);
  // The lock fades, then goes with the waiting dot.
  if (lockImg) {
    auto* r = lockImg->GetComponent<SpriteRenderer>();
    // The fade lasts a second, in which the marker may be given to another city; hiding the lock
    // then would spoil that city's look.
    int setup = setup_;
    Ref<CityPoint> self(this);
    auto hide = [self, setup] {
      if (!self || self->setup_ != setup) return;
      Show(self->lockImg, false);
      Show(self->watingPoint, false);
    };
    if (r) FadeAlpha(r, 0, 1.f).OnComplete(hide);
    else hide();
  }
  if (redFlag) {
    Show(redFlag->gameObject(), true);
    if (redFlag->flag) {
      GameObject* f = redFlag->flag->gameObject();
      Show(f, true);
      // While the stamp is moving the flag, its pose is left alone. Otherwise the flag is put at
      // rest, because a stamp cut short can leave it raised, enlarged or transparent.
      if (!Tweens::IsTweening(f) && !Tweens::IsTweening(redFlag->flag)) {
        f->transform().SetLocalPosition({0, 0});
        f->transform().SetLocalScale({1, 1});
        SetAlpha(redFlag->flag, 1);
      }
    }
    // During the stamp the label stays hidden; CompleteCityRoutine shows it at the end.
    if (redFlag->txtCityName && !Tweens::IsTweening(redFlag->flag ? redFlag->flag->gameObject() : nullptr))
      Show(redFlag->txtCityName->gameObject(), true);
  }
  if (planeInCityIcon) Show(planeInCityIcon->gameObject(), false);
  // The flag's label carries the name of a passed city.
  if (txtCityName) Show(txtCityName->gameObject(), false);
  if (collider2D) collider2D->SetEnabled(true);
}

void CityPoint::SetWaitingCity() {
  if (level) level->status = CityStatus::WATTING;
  Show(icnArrow, false);
  if (cityIcon) Show(cityIcon->gameObject(), false);
  Show(lockImg, false);
  Show(watingPoint, true);
  if (redFlag) Show(redFlag->gameObject(), false);
  if (planeInCityIcon) Show(planeInCityIcon->gameObject(), false);
  if (txtCityName) Show(txtCityName->gameObject(), true);
  SetNameY(kNameYWaiting);
  // A waiting city takes no taps.
  if (collider2D) collider2D->SetEnabled(false);
}

Task<void> CityPoint::SetCurrentCity() { return SetCurrentCityRun(Ref<CityPoint>(this)); }

Task<void> CityPoint::SetCurrentCityRun(Ref<CityPoint> self) {
  if (!self) co_return;
  // Taken before the wait for the effect, to notice afterwards whether the marker was set up
  // again. The look itself is set at once, without waiting.
  int setup = self->setup_;
  self->SetupCityIcon();
  if (self->level) self->level->status = CityStatus::CURRENT;
  if (self->cityIcon) Show(self->cityIcon->gameObject(), true);
  Show(self->lockImg, false);
  Show(self->watingPoint, false);
  if (self->redFlag) Show(self->redFlag->gameObject(), false);
  if (self->planeInCityIcon) {
    Show(self->planeInCityIcon->gameObject(), true);
    SetAlpha(self->planeInCityIcon, 1);
  }
  if (self->txtCityName) Show(self->txtCityName->gameObject(), true);
  self->SetNameY(kNameYCity);
  // Loaded once and then kept with the marker for later uses.
  if (!self->vfxCurrent) {
    auto make = AddressablesManager::InstantiateGameObject(kVfxCurrentCity);
    GameObject* vfx = co_await std::move(make);
    if (!self) {
      // The marker was destroyed during the load, so nobody else owns the new instance and it has
      // to be released here.
      AddressablesManager::ReleaseInstance(Ref<GameObject>(vfx));
      co_return;
    }
    if (vfx) {
      // Under the arrow the effect shows and hides together with it, so it can be attached even if
      // the marker now stands for another city.
      vfx->SetParent(self->icnArrow ? self->icnArrow : self->gameObject(), false);
      vfx->transform().SetLocalPosition({0, 0});
      vfx->transform().SetLocalScale({1, 1});
      self->vfxCurrent = vfx;
    }
  }
  // Set up for another city meanwhile: that city's look stands.
  if (self->setup_ != setup) co_return;
  if (self->collider2D) self->collider2D->SetEnabled(true);
  Show(self->icnArrow, true);
}

// Changes only the look: the status and the collider stay as the previous call left them.
void CityPoint::SetNextTargetCity() {
  if (cityIcon) Show(cityIcon->gameObject(), true);
  if (lockImg) {
    Show(lockImg, true);
    // SetPassedCity fades the lock to 0, so a reused marker needs its alpha back.
    SetAlpha(lockImg->GetComponent<SpriteRenderer>(), 1);
  }
  Show(watingPoint, false);
  if (planeInCityIcon) Show(planeInCityIcon->gameObject(), false);
  if (txtCityName) Show(txtCityName->gameObject(), true);
  SetNameY(kNameYCity);
}

void CityPoint::SetupCityIcon() {
  if (cityIcon && level) cityIcon->SetIcon(level->avatar);
}

void CityPoint::PlaneInCity(bool value) {
  if (value) Forget(SetCurrentCity(), "SetCurrentCity");
}

// Reaches a world depth of -1 or 0 by taking off the depths of the parents: with parents at 2 and
// 0.5, up gives a local z of -3.5.
void CityPoint::SetZOrderCity(bool up) {
  float z = up ? -1.f : 0.f;
  float parentZ = 0;
  for (GameObject* p = gameObject()->parent(); p; p = p->parent()) parentZ += p->transform().localZ();
  transform().SetLocalZ(z - parentZ);
}

int CityPoint::HigestStarOf(int cityId) {
  return static_cast<int>(engine::Prefs::Get().GetInt(Configs::STAR_KEY_OF_LEVEL + std::to_string(cityId), 0));
}

void CityPoint::OnReturnedToPool() {
  // A tap flow or load still running for this city sees the change and no longer touches the
  // marker's new look.
  ++setup_;
  KillTweens();
  StopAllRoutines();
  if (cityIcon) cityIcon->Cancel();
  if (cityContent) {
    // A popup must not stay tied to a marker that is about to stand for another city.
    if (MapHooks::closeContentBox) MapHooks::closeContentBox(this);
    cityContent.reset();
  }
}

// ---- the passed stamp ----------------------------------------------------------------------

void CityPoint::SetCompleteCity() { StartRoutine(CompleteCityRoutine(), "SetCompleteCity"); }

Task<void> CityPoint::CompleteCityRoutine() {
  Show(icnArrow, false);
  look::PlaySfx(Configs::str_sfx_stamp);
  co_await DelaySeconds(0.3);
  if (planeInCityIcon) {
    Tween fade = FadeAlpha(planeInCityIcon, 0, 0.25f);
    co_await fade;
  }
  if (!redFlag || !redFlag->flag) co_return;
  GameObject* flag = redFlag->flag->gameObject();
  if (redFlag->txtCityName) Show(redFlag->txtCityName->gameObject(), false);
  Show(redFlag->gameObject(), true);
  // The flag starts 3 units up, at four times its size and transparent. Scale, fade and drop then
  // run together; only the drop is awaited, as it is the longest at 0.3 s.
  flag->transform().SetLocalPosition({0, 3});
  redFlag->flag->color = Color{1, 1, 1, 0};
  flag->transform().SetLocalScale({4, 4});
  Show(flag, true);
  Tweens::Scale(flag->transform(), Vec2{1, 1}, 0.2f).SetEase(Ease::OutBack);
  FadeAlpha(redFlag->flag, 1, 0.1f);
  Tween drop = Tweens::LocalMoveY(flag->transform(), 0, 0.3f).SetEase(Ease::OutBack);
  if (planeInCityIcon) Show(planeInCityIcon->gameObject(), false);
  co_await drop;
  if (MapHooks::showFinishCityVFX) MapHooks::showFinishCityVFX(flag->transform().position());
  // InitCityData fills the flag's text only for a city already passed, so a city that has just
  // been won gets it here.
  if (redFlag->txtCityName && txtCityName) redFlag->txtCityName->text = txtCityName->text;
  co_await DelaySeconds(3);
  if (redFlag->txtCityName) Show(redFlag->txtCityName->gameObject(), true);
}

// ---- zoom scaling --------------------------------------------------------------------------

void CityPoint::IconZoom(float size, float upper, float lower) {
  float span = upper - lower;
  // The zoom's place between its limits in percent: size 11 between 2 and 20 gives 50. Equal
  // limits give 0 instead of a division by zero. Above 100 it is not cut, since the clamps below
  // bound the results.
  float pct = span != 0 ? (size - lower) / span * 100 : 0;
  if (pct < 0) pct = 0;
  finalPT = std::clamp(pct * (maxZoom - minZoom) / 100, minZoom, maxZoom);
  finalPTtxt = std::clamp(pct * (txtMaxSize - lower) / 100, txtMinSize, txtMaxSize);
  // Each frame covers a share of the way left, about a sixth at 60 frames a second. The cap at 1
  // keeps a frame longer than 0.1 s from overshooting.
  float k = Clamp01(static_cast<float>(GetTime().deltaTime) * 10);
  auto ease = [k](GameObject* go, float to) {
    if (!go) return;
    Vec2 s = go->transform().localScale();
    go->transform().SetLocalScale({Lerp(s.x, to, k), Lerp(s.y, to, k)});
  };
  ease(iconGroup_, finalPT);
  if (watingPoint && watingPoint->activeSelf()) ease(dotScale_, finalPT);
  if (txtCityName && txtCityName->gameObject()->activeSelf()) ease(txtCityName->gameObject(), finalPTtxt);
}

// Applies the targets of the last IconZoom at once, without easing.
void CityPoint::KeepScaleSize() {
  if (iconGroup_) iconGroup_->transform().SetLocalScale({finalPT, finalPT});
  if (watingPoint && watingPoint->activeSelf() && dotScale_) dotScale_->transform().SetLocalScale({finalPT, finalPT});
  if (txtCityName && txtCityName->gameObject()->activeSelf())
    txtCityName->transform().SetLocalScale({finalPTtxt, finalPTtxt});
}

void CityPoint::Update() {
  Camera* cam = camera();
  if (!cam) return;
  float size = cam->orthographicSize;
  // dem holds the seconds of scaling left. A zoom change or a held touch sets it back to 1, so the
  // easing can settle for a second afterwards, and then the marker stops doing this work.
  if (size != oldZoom || ScreenTouched()) dem = 1;
  oldZoom = size;
  if (dem <= 0) return;
  // Limits used while there is no camera controller.
  float upper = 20, lower = 2;
  if (auto* cc = CameraController::instance.get(); cc && cc->panZoom) {
    upper = cc->panZoom->maxSize;
    lower = cc->panZoom->minSize;
  }
  IconZoom(size, upper, lower);
  dem -= static_cast<float>(GetTime().deltaTime);
}

// ---- taps ----------------------------------------------------------------------------------

void CityPoint::OnMouseDown() {
  Vec2 at = PointerWindow(true);
  posClick = input::Input::ScreenToWorld(at);
  press_.Press(at);
}

void CityPoint::OnMouseUp() {
  if (press_.UnitsTo(PointerWindow(false)) > kDragUnits) {
    // Forgets the press after a drag, so that a later release alone cannot count as a tap.
    posClick = kNoPress;
    return;
  }
  // A release over UI belongs to that UI and not to the city beneath it.
  if (Configs::IsPointerOverUIObject()) return;
  if (posClick == kNoPress) return;
  Forget(PositionClick(), "PositionClick");
}

Task<void> CityPoint::PositionClick() { return PositionClickRun(Ref<CityPoint>(this)); }

Task<void> CityPoint::PositionClickRun(Ref<CityPoint> self) {
  // Counts the tap flows running across all markers. The destructor takes the count down on each
  // way out, including the early returns.
  struct Running {
    Running() { ++tapFlows_; }
    ~Running() { --tapFlows_; }
  } running;
  if (!self) co_return;
  // No popup opens for a waiting city, or while the vehicle is in flight.
  if (self->status() == CityStatus::WATTING || Configs::planeState == PlaneState::Flying) co_return;
  if (self->status() == CityStatus::PASSED && self->redFlag && self->redFlag->txtCityName && self->txtCityName)
    self->redFlag->txtCityName->text = self->txtCityName->text;
  Vec2 at = self->transform().position();
  Camera* cam = self->camera();
  Vec2 camAt = cam ? cam->transform().position() : Vec2{};
  // A camera already within 1 unit has little way to go, so the popup comes sooner: 0.7 units away
  // waits 250 ms, 3 units 400 ms. Both are shorter than the camera's 0.6 s move.
  int delay = Vec2::Distance(camAt, at) < 1 ? 250 : 400;
  targetCamera.Invoke(Vec2{at.x, at.y + 1.6f}, 0.6f, nullptr);
  if (MapHooks::hideOtherContentBox) MapHooks::hideOtherContentBox(self.get());
  // Copied before the waits, as the marker itself may stand for another city afterwards.
  int city = self->city_Id, setup = self->setup_;
  co_await Delay(delay);
  co_await NextFrame();
  // The marker may have left the view meanwhile and now show another city: open this city's.
  if (self && self->setup_ != setup) self = MapAssistant::instance ? MapAssistant::instance->InitCityPoint(city) : nullptr;
  if (!self) co_return;
  auto show = ShowContentBoxRun(self);
  co_await std::move(show);
  // The popup's opening is itself a wait, so the marker is tested again before the focus is
  // reported, which happens only for the current city.
  if (!self) co_return;
  if (MapAssistant::instance && MapAssistant::instance->currentCity == self.get() && MapHooks::setFocused)
    MapHooks::setFocused();
}

Task<void> CityPoint::ShowContentBox() { return ShowContentBoxRun(Ref<CityPoint>(this)); }

Task<void> CityPoint::ShowContentBoxRun(Ref<CityPoint> self) {
  if (!self || self->cityContent) co_return;
  co_await NextFrame();
  // Another tap may have opened it meanwhile: one popup per city.
  if (!self || self->cityContent) co_return;
  if (MapHooks::showContentBox) MapHooks::showContentBox(self.get());
  LogEvent::ui_button_click("city_click");
}

void CityPoint::OnDestroy() {
  // The current-city effect is a child: it goes with the marker.
  StopAllRoutines();
  DynamicLoading::OnDestroy();
}
