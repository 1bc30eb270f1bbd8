/*
 * Grows a pile of likes on each starred city from saved times, and runs the camera scans that
 * collect them. Start makes the piles, recomputes them and waits for a quiet moment to run the
 * automatic scan. During a scan the scanner's trigger hits a pile's box, the pile sends a heart,
 * and the heart's landing adds its likes to Configs::totalReact, which FinishScan hands to one of
 * the two panels. The flag scanning_ keeps scans from overlapping, while Configs::hasAutoScan
 * decides whether collecting a pile also empties it and restarts its growth.
 */
#include "live/ReactController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/Configs.h"
#include "core/CurrencyVFXController.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/TGlobal.h"
#include "dressup/DressupCommon.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/task/Task.h"
#include "live/LikePanels.h"
#include "live/LiveUi.h"
#include "map/CameraController.h"
#include "map/MapAssistant.h"
#include "map/MapHooks.h"

using namespace engine;
using namespace engine::ui;

namespace {

Prefs& Store() { return Prefs::Get(); }

// Seconds the camera has to stay still, unlocked, before the automatic scan may move it (the
// focus of the map's opening pauses between its moves).
constexpr double kCameraIdleSeconds = 1.0;

// A window point as the anchored position of a centred child of area.
Vec2 AreaPoint(const RectTransform& area, Vec2 window) {
  // ScreenToLocal measures from the area's pivot and a centred child from its middle, so the
  // middle is taken off. With a rect from 0 to 1080, a local x of 600 becomes 60.
  Vec2 local;
  area.ScreenToLocal(window, &local);
  Rect r = area.rect();
  return local - Vec2{r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace

// ---- ReactDetails -----------------------------------------------------------------------------

void ReactDetails::Fly(Vec2 to, std::function<void()> arrived) {
  auto* rt = GetComponent<RectTransform>();
  // Without a RectTransform the arrival is reported at once, so a caller waiting for it, such as
  // HeartRun, is not left hanging.
  if (!rt) {
    if (arrived) arrived();
    return;
  }
  Vec2 from = rt->anchoredPosition;
  const float t = kFlySeconds, half = kFlySeconds / 2;
  // The middle key sits where a straight curve would be, pushed sideways and up or down.
  float midX = (from.x + to.x) / 2 + Random::Range(-200.f, 200.f);
  float midY = (from.y + to.y) / 2 + Random::Range(-200.f, 200.f);
  x_ = AnimationCurve({{0.f, from.x}, {half, midX}, {t, to.x}});
  y_ = AnimationCurve({{0.f, from.y}, {half, midY}, {t, to.y}});
  start_ = GetTime().time;
  arrived_ = std::move(arrived);
  flying_ = true;
  if (GameObject* trail = vfx.get()) trail->SetActive(true);
}

void ReactDetails::FixedUpdate() {
  if (!flying_) return;
  auto* rt = GetComponent<RectTransform>();
  // The position comes from the time since take-off and not from a step count, so uneven steps do
  // not change how long the flight takes.
  float elapsed = static_cast<float>(GetTime().time - start_);
  if (rt) rt->anchoredPosition = {x_.Evaluate(elapsed), y_.Evaluate(elapsed)};
  if (elapsed < kFlySeconds) return;
  flying_ = false;
  // The callback is moved out and cleared before it runs, so it runs once per flight. It may lead
  // to this heart being destroyed or sent off again, so no member is touched after it.
  auto done = std::move(arrived_);
  arrived_ = {};
  if (done) done();
}

// ---- ReactBox / HeartBounce -------------------------------------------------------------------

void ReactBox::OnTriggerEnter2D(input::Collider2D* other) {
  if (!other || !other->CompareTag("Scanner")) return;
  // A pile already collected fails collectable() until the next CheckTime, so touching the scanner
  // again does not count it twice.
  if (ReactPack* p = pack.get(); p && p->collectable()) p->CollectReactClick(true);
}

void HeartBounce::OnEnable() {
  // Any earlier tween goes first and the scale returns to 1, so repeated enabling neither stacks
  // loops nor starts from a half-grown heart. The loop has no end of its own; OnDisable stops it.
  Tweens::Kill(gameObject());
  transform().SetLocalScale({1, 1});
  Tweens::Scale(transform(), 1.18f, 0.45f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
}

void HeartBounce::OnDisable() {
  Tweens::Kill(gameObject());
  transform().SetLocalScale({1, 1});
}

// ---- ReactPack --------------------------------------------------------------------------------

bool ReactPack::collectable() const {
  // The box must be showing, the pile not collected since its last CheckTime, and the star not
  // negative. A star of 0 passes here, but CheckTime skips such a pile and so never shows its box.
  GameObject* box = reactBox.get();
  return box && box->activeInHierarchy() && !touched_ && star >= 0;
}

void ReactPack::ShowPile(bool on) {
  if (GameObject* box = reactBox.get()) box->SetActive(on);
}

const std::string& ReactPack::TimeKey() {
  // The two key strings are kept between calls and built again only when id has changed.
  if (keysOf_ != id || timeKey_.empty()) {
    keysOf_ = id;
    timeKey_ = kTimeKey + id;
    maxKey_ = kMaxKey + id;
  }
  return timeKey_;
}

const std::string& ReactPack::MaxKey() {
  // Called for its side effect: it brings maxKey_ up to date with id.
  TimeKey();
  return maxKey_;
}

void ReactPack::CheckTime() {
  ReactController* rc = ReactController::instance.get();
  CheckTime({rc ? rc->TotalReactAllCity() : 0, ReactController::FinishReactTut(), TGlobal::GetUnixTime()});
}

// Works out the likes in the pile now: the share of a saved cap that the time since the last
// collection has earned. It leaves the pile as it was if the city has no star, if the likes on the
// map are already worth more than maxCashReward, or if no start time is saved. Otherwise the pile
// becomes collectable again and is shown or hidden by its count.
void ReactPack::CheckTime(const Recompute& at) {
  if (star < 1) return;
  if (ReactController::ReactToCash(at.totalReact) > Configs::maxCashReward) return;
  constexpr int64_t kAbsent = INT64_MIN;
  const std::string& maxKey = MaxKey();
  Prefs& store = Store();
  // A pile starts growing only once it has been collected after a run's automatic scan. (A
  // value of another kind reads as absent; the store logs it.)
  int64_t since = store.GetInt(TimeKey(), kAbsent);
  if (since == kAbsent) return;
  int64_t cap = store.GetInt(maxKey, kAbsent);
  // The cap is drawn once and saved, so later recomputes fill towards the same number.
  // CollectReactClick deletes it, which gives the next growth a fresh draw.
  if (cap != kAbsent) {
    maxReact = SavedInt::Read(maxKey, 0);
  } else {
    maxReact = ReactController::MaxReactInOneLevel(star, false);
    store.SetInt(maxKey, maxReact);
  }
  saveReactTime = since;
  currentTime = static_cast<float>(at.now - saveReactTime);
  // After a long absence the cap is drawn from maxCashRewardForLongTime, replaces the saved one,
  // and the pile is full at once.
  if (currentTime >= static_cast<float>(Configs::maxLongTimeToReWard)) {
    maxReact = ReactController::MaxReactInOneLevel(star, true);
    store.SetInt(maxKey, maxReact);
    currentReact = maxReact;
  } else {
    // A few random seconds keep the piles from growing in step. With a cap of 300, a
    // maxTimeToReward of 600 and t at 120, v is 60 likes. Taking the larger of v and the last
    // value keeps a smaller random draw from shrinking the pile.
    float t = currentTime + static_cast<float>(Random::Range(0, 30));
    if (Configs::maxTimeToReward <= 0) {
      // No time to fill in: the pile is full.
      saveCurrentTime = std::max(saveCurrentTime, static_cast<float>(maxReact));
    } else {
      float v = t / static_cast<float>(Configs::maxTimeToReward) * static_cast<float>(maxReact);
      saveCurrentTime = std::max(saveCurrentTime, v);
    }
    // The cast below drops fractions, so a share under one like would leave the pile hidden; past
    // 75 seconds it shows as 1. The stored value keeps its fraction.
    float shown = (saveCurrentTime > 0 && saveCurrentTime < 1 && t > 75) ? 1.f : saveCurrentTime;
    currentReact = std::min(static_cast<int>(shown), maxReact);
  }
  // Until the likes tutorial is done, the count is drawn again to be worth 10 to 20 cash. At 30
  // likes per cash that is 300 to 599 likes, and 599 gives 19, which ReactToCash raises to 20.
  if (!at.likesTutorialDone)
    currentReact = ReactController::Draw(ReactController::CashToReact(10), ReactController::CashToReact(20) - 1);

  touched_ = false;
  if (render::TextRenderer* t = txtHeart.get()) t->text = std::to_string(currentReact);
  if (currentReact <= 0) {
    ShowPile(false);
    bounceAt_ = -1;
    return;
  }
  ShowPile(true);
  if (GameObject* icon = tf_heartIcon.get()) icon->SetActive(true);
  // The bounce is due two seconds from now; -1 means none is due.
  bounceAt_ = GetTime().time + 2.0;
}

void ReactPack::Update() {
  // Tried once per CheckTime: if the map's likes are not worth enough at that moment, the heart
  // stays still until a later CheckTime sets a new time.
  if (bounceAt_ < 0 || GetTime().time < bounceAt_) return;
  bounceAt_ = -1;
  ReactController* rc = ReactController::instance.get();
  if (!rc || !rc->IsEnoughCashToReceived()) return;
  if (GameObject* icon = tf_heartIcon.get()) icon->SetActive(true);
  if (HeartBounce* b = anHeartBounce.get()) b->SetEnabled(true);
}

// Takes the pile's likes. Once the run's automatic scan is over, this also saves now as the start
// of new growth and empties the count. Before that, it plays the same show but leaves start time
// and count alone, so the pile still holds its likes for the welcome-back claim.
void ReactPack::CollectReactClick(bool isShowAnim) {
  if (star < 0) return;
  Prefs& store = Store();
  const std::string& timeKey = TimeKey();
  int64_t now = TGlobal::GetUnixTime();
  if (Configs::hasAutoScan) {
    store.SetInt(timeKey, now);
    currentTime = 0;
  }
  saveReactTime = store.HasKey(timeKey) ? store.GetInt(timeKey) : now;
  store.DeleteKey(MaxKey());
  touched_ = true;
  bounceAt_ = -1;
  if (HeartBounce* b = anHeartBounce.get()) b->SetEnabled(false);
  // Copied before the count is cleared below, since the count-down and the heart both need the
  // collected number.
  int likes = currentReact;
  if (isActiveAndEnabled()) StartRoutine(CountDown(likes), "pile count-down");
  if (isShowAnim)
    if (ReactController* rc = ReactController::instance.get()) rc->FlyHeart(*this, likes);
  if (Configs::hasAutoScan) currentReact = 0;
  saveReactTime = 0;
  saveCurrentTime = 0;
}

Task<void> ReactPack::CountDown(int from) {
  // The random wait keeps neighbouring piles from counting down in step.
  co_await DelaySeconds(Random::Range(0.2f, 1.f));
  Ref<render::TextRenderer> text = txtHeart;
  auto show = [text](const std::string& s) {
    if (text) text->text = s;
  };
  // The target comes first and the start second, so this runs from the collected number down to 0;
  // the box is hidden only after that.
  co_await TGlobal::RunNumberCount(show, 0, from, 1.f);
  ShowPile(false);
}

// ---- ReactController: numbers ------------------------------------------------------------------

int ReactController::ReactToCash(int likes) {
  // Whole cash only, with an odd result raised to the next even number. At 30 likes per cash, 29
  // likes give 0, 59 give 1 and so 2, and 100 give 3 and so 4. A rate of 0 gives 0 instead of a
  // division by zero.
  if (Configs::OneCashToHeart == 0) return 0;
  int n = likes / Configs::OneCashToHeart;
  return n % 2 == 0 ? n : SavedInt::Add(n, 1);
}

// Not an exact inverse of ReactToCash: at 30 likes per cash, 3 cash make 90 likes, which turn back
// into 4.
int ReactController::CashToReact(int cash) { return cash * Configs::OneCashToHeart; }

bool ReactController::FinishReactTut() { return Store().HasKey(Configs::FINISH_TUT_REACTION); }

int ReactController::Draw(int lo, int hi) {
  // Both ends can be drawn, hence the + 1. An empty range gives lo, and a negative result becomes
  // 0.
  int v = hi < lo ? lo : Random::Range(lo, hi + 1);
  return std::max(v, 0);
}

// Draws a pile's cap from a share of the map's reward. With 100 cash at 30 likes and level 4, cap
// is 3000, d is 3, m is 1000 and a is 66: one star draws 670 to 735, two 802 to 867, three 934 to
// 999. Levels 1 and 2 both divide by 1. When m is under 15, a is 0, the ranges are empty and Draw
// returns m.
int ReactController::MaxReactInOneLevel(int star, bool isLongTime) {
  int cap = (isLongTime ? Configs::maxCashRewardForLongTime : Configs::maxCashReward) * Configs::OneCashToHeart;
  int level = Configs::SaveLevel;
  if (level <= 0) return 0;
  int d = level - 1 >= 2 ? level - 1 : 1;
  int m = cap / d, a = m / 15;
  switch (star) {
    case 1: return Draw(m - 5 * a, m - 4 * a - 1);
    case 2: return Draw(m - 3 * a, m - 2 * a - 1);
    case 3: return Draw(m - a, m - 1);
    default: return 0;
  }
}

int ReactController::TotalReactAllCity() const {
  int total = 0;
  for (const auto& p : packs)
    if (p && p->currentReact > 0) total = SavedInt::Add(total, p->currentReact);
  return total;
}

bool ReactController::IsEnoughCashToReceived() const {
  return Configs::cashAmountToReward <= static_cast<float>(ReactToCash(TotalReactAllCity()));
}

float ReactController::GetCurrentTimeGlobal() const {
  // Gives the time of the first pile in list order that has one, not the longest.
  for (const auto& p : packs)
    if (p && p->currentTime > 0) return p->currentTime;
  return 0;
}

// ---- ReactController: the scene ----------------------------------------------------------------

void ReactController::Awake() {
  // The first controller stays and a second one removes itself. Start tests again, in case the
  // second still gets there before it is destroyed.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void ReactController::OnDestroy() {
  // Only the registered controller clears the pointer, so the end of a duplicate does not
  // unregister the live one.
  if (instance.get() == this) instance.reset();
}

void ReactController::Start() {
  if (instance.get() != this) return;
  // The piles have to exist before the recompute, which is what shows them. The art may arrive
  // later, since each load applies it to the piles then present.
  MakePiles();
  LoadPileArt();
  RecomputeAll();
  CheckCashToShowBox(2);
  StartRoutine(AutoScanWhenFree(), "automatic likes scan");
}

void ReactController::MakePiles() {
  MapAssistant* map = MapAssistant::instance.get();
  if (!map || !starOf) return;
  // The map builds its city records in its own first frame; make sure they are there.
  if (map->cityPacks.empty()) map->InitCityPack();
  packs.clear();
  for (int index : map->citys) {
    if (index < 0 || index >= static_cast<int>(map->cityPacks.size())) continue;
    Vec2 at = map->cityPacks[index].position.xy() + pileOffset;
    // The city's index becomes the pile's id and so part of its saved keys: a change in the order
    // of cityPacks would give a city another city's saved growth. The piles hang under the map and
    // not under this controller.
    packs.emplace_back(ReactPack::Build(map->gameObject(), std::to_string(index), starOf(index), at));
  }
}

void ReactController::LoadPileArt() {
  Ref<ReactController> self(this);
  // One loader serves both pictures through a pointer to the member to fill. Each arrival sets
  // both sprites on every pile, and the one still loading stays empty until its own turn. The Ref
  // covers a load that ends after the controller is gone.
  auto load = [self](const char* path, render::SpritePtr ReactController::*slot) {
    kit::LoadSpriteInto(self, std::string(look::kSprites) + path, [self, slot](render::SpritePtr s) {
      if (!self) return;
      self.get()->*slot = std::move(s);
      for (auto& p : self->packs)
        if (p) self->ApplyPileArt(*p);
    });
  };
  load("Panels/tooltip.png", &ReactController::bubbleArt_);
  load("Icons/heart_pink.png", &ReactController::heartArt_);
}

void ReactController::ApplyPileArt(ReactPack& pack) const {
  GameObject* box = pack.reactBox.get();
  if (GameObject* bubble = box ? box->Find("bubble") : nullptr)
    if (auto* r = bubble->GetComponent<render::SpriteRenderer>()) r->sprite = bubbleArt_;
  if (GameObject* heart = pack.tf_heartIcon ? pack.tf_heartIcon->Find("heart") : nullptr)
    if (auto* r = heart->GetComponent<render::SpriteRenderer>()) r->sprite = heartArt_;
}

void ReactController::SetPileColliders(bool on) {
  for (auto& p : packs)
    if (GameObject* box = p ? p->reactBox.get() : nullptr)
      if (auto* c = box->GetComponent<input::BoxCollider2D>()) c->SetEnabled(on);
}

void ReactController::KeepPileScale() {
  render::Camera* cam = render::Camera::main();
  // Runs each frame but touches the piles only when the zoom has changed. The scale is 0.65 at an
  // orthographic size of 4 and 1.3 at 8.
  if (!cam || cam->orthographicSize == pileZoom_) return;
  pileZoom_ = cam->orthographicSize;
  // Piles keep their size on screen as the camera zooms.
  float s = 0.65f * pileZoom_ / 4.f;
  for (auto& p : packs)
    if (p) p->transform().SetLocalScale({s, s});
}

void ReactController::RecomputeAll() {
  // Puts the saved caps of all piles into one batch.
  Prefs::Batch batch;
  // Each pile sees the sum as the piles before it left it.
  ReactPack::Recompute at{TotalReactAllCity(), FinishReactTut(), TGlobal::GetUnixTime()};
  for (auto& p : packs) {
    if (!p) continue;
    int before = std::max(p->currentReact, 0);
    p->CheckTime(at);
    // Only the change is added, which spares a new sum for each pile: with 500 on the map, a pile
    // going from 100 to 160 makes 560.
    at.totalReact = SavedInt::Add(at.totalReact, int64_t{std::max(p->currentReact, 0)} - before);
  }
  batch.Commit();
}

void ReactController::Update() {
  KeepPileScale();
  if (input::Input::GetKeyDown("v")) Log::Info("Total react " + std::to_string(TotalReactAllCity()));
}

Task<void> ReactController::AutoScanWhenFree() {
  double idleSince = -1;
  // Ends at once if the automatic scan already ran in this run, for example when the map is opened
  // again.
  while (!Configs::hasAutoScan && !autoScanStarted_) {
    co_await NextFrame();
    MapAssistant* map = MapAssistant::instance.get();
    CameraController* cam = CameraController::instance.get();
    bool waiting = MapHooks::dailyBonusWaiting && MapHooks::dailyBonusWaiting();
    bool free = map && map->openingDone && cam && !cam->IsLocked() && !cam->IsMoving() &&
                Configs::planeState != PlaneState::Flying && Configs::IsFinishTut && !waiting && !scanning_;
    if (!free) {
      // One busy frame starts the idle second over.
      idleSince = -1;
      continue;
    }
    double now = GetTime().time;
    if (idleSince < 0) idleSince = now;
    if (now - idleSince < kCameraIdleSeconds) continue;
    // Set before the call, so there is one attempt per controller, even if StartScanReact returns
    // early.
    autoScanStarted_ = true;
    StartScanReact(false);
  }
}

// The parameter tells which scan this is: true collects for the reward panel, false is the run's
// automatic scan. It is not the flag of the same name in Configs. Every early return comes before
// scanning_ is set, so a scan that cannot start does not block the next one.
void ReactController::StartScanReact(bool hasAutoScan) {
  if (scanning_) return;
  MapAssistant* map = MapAssistant::instance.get();
  CameraController* cam = CameraController::instance.get();
  if (!map || !cam) return;
  // The piles are brought up to date first, so the scan collects what has grown until now.
  RecomputeAll();
  int end = map->GetHighestDistanceToStartPoint();
  if (end < 0) {
    Log::Info("Likes: no city with a star to scan to; no scan");
    return;
  }
  if (hasAutoScan) LogEvent::collect_like_click_map();
  if (WelcomeBackPanel* w = welcomeBackPanel.get(); w && w->showing()) w->Hide();
  HideBtnCollectReact();
  if (MapHooks::hideOtherContentBox) MapHooks::hideOtherContentBox(nullptr);
  scanning_ = true;
  SetPileColliders(true);
  Configs::totalReact = 0;
  counted_ = 0;
  if (Text* t = txtReact.get()) t->text = "0";
  if (RectTransform* panel = reactPanel.get()) {
    // An unfinished HideReactPanel tween would switch the panel off when it ends, so it is stopped
    // before the panel is shown.
    Tweens::Kill(panel);
    panel->gameObject()->SetActive(true);
    kit::MoveAnchored(panel, 1, 0, 0.35f).SetDelay(0.2f);
  }
  Ref<ReactController> self(this);
  cam->StartScanMode(map->cityPacks[end].position.x, [self, hasAutoScan] {
    if (!self) return;
    // Set only when the camera is done. Piles hit during the automatic scan still see false, so
    // they keep their counts and start times until the claim.
    if (!hasAutoScan) Configs::hasAutoScan = true;
    self->StartRoutine(self->FinishScan(hasAutoScan), "likes scan end");
  });
}

Task<void> ReactController::FinishScan(bool collectScan) {
  SetPileColliders(false);
  if (Text* t = txtReact.get()) t->text = std::to_string(Configs::totalReact.Get());
  // The last hearts land meanwhile.
  co_await DelaySeconds(1.25);
  HideReactPanel();
  // Read after the wait, because a heart adds its likes only on landing.
  int total = Configs::totalReact;
  if (collectScan) {
    if (ReactRewardedPanel* panel = reactRewardPanel.get()) panel->Show(total, ReactToCash(total));
    // The panel has its amount by now, so the total is cleared. After the automatic scan it is
    // left standing.
    Configs::totalReact = 0;
  } else if (WelcomeBackPanel* panel = welcomeBackPanel.get()) {
    panel->Show(total);
  }
  // Kept set through the wait, so a new scan cannot zero the total before the panel has received
  // it.
  scanning_ = false;
  SetCollectInteractable(true);
}

void ReactController::FlyHeart(ReactPack& pack, int likes) {
  if (isActiveAndEnabled()) StartRoutine(HeartRun(Ref<ReactPack>(&pack), likes), "heart");
}

// Flies one heart from the pile to the counter and adds the likes when it lands. After each timed
// wait it checks that heart and area still exist before using the raw pointers taken earlier.
Task<void> ReactController::HeartRun(Ref<ReactPack> pack, int likes) {
  RectTransform* area = reactAreaPanel.get();
  GameObject* icon = pack ? pack->tf_heartIcon.get() : nullptr;
  // With nowhere to fly, the likes are counted straight away and not lost.
  if (!area || !icon) {
    AddToCounter(likes);
    co_return;
  }
  area->gameObject()->SetActive(true);
  // The heart starts where the pile's icon shows on screen.
  RectTransform* rt = kit::CenterBox(area->gameObject(), "heart", {0, 0}, {64, 64});
  rt->anchoredPosition = AreaPoint(*area, kit::WorldToWindow(icon->transform().position()));
  // The flying heart takes the icon's place; CheckTime shows the icon again when the pile has
  // likes.
  icon->SetActive(false);
  GameObject* heartGo = rt->gameObject();
  Ref<GameObject> heartRef(heartGo);
  RectTransform* trail = kit::CenterBox(heartGo, "vfx", {0, 0}, {110, 110});
  look::Picture(trail, "Particles/glow_pink");
  trail->gameObject()->SetActive(false);
  RectTransform* heart = kit::CenterBox(heartGo, "icon", {0, 0}, {64, 64});
  look::Picture(heart, "Icons/heart_pink");
  auto* details = heartGo->AddComponent<ReactDetails>();
  details->value = likes;
  details->vfx = trail->gameObject();
  Transform* ht = &heart->gameObject()->transform();
  ht->SetLocalScale({0, 0});
  Tweens::Scale(*ht, 0.38f, 0.15f).SetEase(Ease::InBack);
  co_await DelaySeconds(0.2);
  if (!heartRef || !reactAreaPanel) co_return;
  // It grows as it sets off, from the end of the next frame.
  Tweens::Scale(heart->gameObject()->transform(), 1.f, 0.2f).SetEase(Ease::OutBack);
  co_await NextFrame();
  if (!heartRef || !reactAreaPanel) co_return;
  Vec2 to{0, 0};
  // Child 0 is the counter mark that Build made first; hearts are added behind it, so the index
  // holds.
  if (area->gameObject()->childCount() > 0)
    if (auto* mark = area->gameObject()->child(0)->GetComponent<RectTransform>())
      to = AreaPoint(*area, mark->ScreenCenter());
  to.y -= 10;
  CompletionSource<> arrived;
  // Fly calls back from the heart's FixedUpdate, which resumes this routine; the heart is
  // destroyed only at the end, after the burst and the count.
  details->Fly(to, [arrived]() mutable { arrived.SetResult(); });
  co_await arrived.Wait();
  if (GameObject* burst = heartExplosive.get()) {
    burst->SetActive(true);
    if (auto* b = burst->GetComponent<UiBurst>()) b->Play();
  }
  AddToCounter(likes);
  if (heartRef) Destroy(heartRef.get());
}

// The total grows at once and the text follows over half a second, from the number before to the
// new one. Without a text the likes still count.
void ReactController::AddToCounter(int likes) {
  int from = counted_;
  Configs::totalReact += likes;
  counted_ = Configs::totalReact;
  Ref<Text> text = txtReact;
  if (!text) return;
  Forget(TGlobal::RunNumberCount(text.get(), counted_, from, 0.5f), "likes counter");
}

void ReactController::CheckCashToShowBox(int seconds) {
  if (isActiveAndEnabled()) StartRoutine(CheckCashRun(seconds), "collect button");
}

Task<void> ReactController::CheckCashRun(int seconds) {
  co_await Delay(static_cast<int64_t>(seconds) * 1000);
  if (!Configs::IsFinishTut) co_return;
  // Before the likes tutorial is done, the button shows but is faded and cannot be pressed.
  if (!FinishReactTut()) {
    ShowBtnCollectReact();
    SetCollectInteractable(false);
    co_return;
  }
  WelcomeBackPanel* w = welcomeBackPanel.get();
  // While the welcome-back panel is open or the automatic scan is still to come, the button is
  // left as it is.
  if ((w && w->showing()) || !Configs::hasAutoScan) co_return;
  if (ReactToCash(TotalReactAllCity()) >= Configs::cashAmountToReward) {
    ShowBtnCollectReact();
    // During a scan the button may appear but stays disabled; FinishScan enables it.
    SetCollectInteractable(!scanning_);
  } else {
    HideBtnCollectReact();
  }
}

void ReactController::ShowAndAddReactPanel() {
  RectTransform* panel = reactPanel.get();
  if (!panel || panel->gameObject()->activeSelf()) return;
  panel->gameObject()->SetActive(true);
  kit::MoveAnchored(panel, 1, 0, 0.35f);
}

void ReactController::HideReactPanel() {
  RectTransform* panel = reactPanel.get();
  if (!panel) return;
  // The tween may outlast the panel, so its end holds a Ref and not the raw pointer.
  Ref<GameObject> go(panel->gameObject());
  Tweens::Kill(panel);
  kit::MoveAnchored(panel, 1, kPanelHiddenY, 0.25f).OnComplete([go] { kit::Show(go, false); });
}

void ReactController::SetCollectInteractable(bool on) {
  kit::SetInteractable(btnCollectReaction, on);
  if (GameObject* b = btnCollectReaction.get())
    if (auto* group = b->GetComponent<CanvasGroup>()) group->alpha = on ? 1.f : 0.6f;
}

void ReactController::ShowBtnCollectReact() {
  GameObject* b = btnCollectReaction.get();
  if (!b) return;
  // Stops a running hide, whose end would switch the button off again.
  Tweens::Kill(b);
  b->SetActive(true);
  Tweens::Scale(b->transform(), 1.f, 0.2f);
}

void ReactController::HideBtnCollectReact() {
  GameObject* b = btnCollectReaction.get();
  if (!b || !b->activeSelf()) return;
  Ref<GameObject> go(b);
  Tweens::Kill(b);
  Tweens::Scale(b->transform(), 0.f, 0.2f).OnComplete([go] { kit::Show(go, false); });
}

void ReactController::FinishReward() {
  WelcomeBackPanel* w = welcomeBackPanel.get();
  // An open welcome-back panel comes first: the reward panel is then left alone.
  if (w && w->showing()) return;
  if (ReactRewardedPanel* p = reactRewardPanel.get(); p && p->showing()) p->Hide();
}

void ReactController::ShowX2RewardedPanel(int cash) {
  if (ReactRewardedPanel* p = reactRewardPanel.get()) p->ShowX2Box(cash);
}
