/*
 * Fills the level page's rows and places the list. Start sets the row count, and
 * ScrollToCurrentLevel then jumps to the first row and fades the page in after a short delay. Each
 * row draws its text at once and its icon after an asynchronous load, guarded by a cancellation
 * token and a serial number. Rows and list both take the furthest city from FurthestCity, so the
 * locks and the opening position agree. A tap on an open row passes control to that city's marker
 * on the map.
 */
#include "map/LevelMapController.h"

#include <algorithm>

#include "core/Configs.h"
#include "core/LogEvent.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/tween/Tween.h"
#include "map/CityPoint.h"
#include "map/FocusCityController.h"
#include "map/MapAssistant.h"
#include "map/MapUIAssistant.h"
#include "map/UIBottomBar.h"
#include "startup/LoadingController.h"

using namespace engine;
using namespace engine::ui;

namespace {
// The saved level as the map shows it (clamped to its cities); the raw value without a map.
int FurthestCity() {
  if (MapAssistant* map = MapAssistant::instance.get(); map && map->levelCmsAvailable > 0) return map->SaveLevelIndex();
  return std::max(0, static_cast<int>(Configs::SaveLevel));
}

// The map's own count wins; without a map it is the smaller of kCityCount and the loaded levels,
// and 0 when nothing is loaded yet.
int CityCount() {
  if (MapAssistant* map = MapAssistant::instance.get()) return map->levelCmsAvailable;
  LoadingController* lc = LoadingController::instances.get();
  return lc ? std::min(MapAssistant::kCityCount, static_cast<int>(lc->levels.values.size())) : 0;
}

std::string Upper(std::string s) {
  // Letters beyond ASCII keep their case: upper-casing bytes would break UTF-8.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}
}  // namespace

// ---- ItemLevelMap -------------------------------------------------------------------------------

std::string ItemLevelMap::Title(int index, const std::string& name, bool isLocked) {
  if (isLocked) return TGlobal::LevelText("txt_level_x_caps", index + 1);
  return std::to_string(index + 1) + ". " + Upper(name);
}

// The furthest city itself is open: with FurthestCity at 4, row 4 can be tapped and row 5 is
// locked.
bool ItemLevelMap::locked() const { return LevelIndex > FurthestCity(); }

// Rows are reused, so every part is set again on each call, including those that end up hidden. An
// index outside the loaded levels leaves level null, and the row then shows no icon.
Task<void> ItemLevelMap::InitCityLevel(int index) {
  LevelIndex = index;
  // Scripts find a row by its city.
  gameObject()->SetName("level_" + std::to_string(index));
  LoadingController* lc = LoadingController::instances.get();
  level = lc && index >= 0 && index < static_cast<int>(lc->levels.values.size()) ? &lc->levels.values[index] : nullptr;
  bool odd = index % 2 == 1;
  Vec2 at{odd ? kBlockX : -kBlockX, kBlockY};
  if (RectTransform* b = tf_DotLine.get()) b->anchoredPosition = at;
  if (RectTransform* b = _city.get()) b->anchoredPosition = at;
  if (Image* l = dotLineLeft.get()) l->gameObject()->SetActive(odd);
  // Row 0 is even but shows neither line, as no city comes before it.
  if (Image* r = dotLineRight.get()) r->gameObject()->SetActive(!odd && index != 0);
  bool isLocked = locked();
  if (GameObject* lock = iconLock.get()) lock->SetActive(isLocked);
  if (Text* t = txtLevelName.get()) {
    t->gameObject()->SetActive(true);
    t->text = Title(index, level ? level->name : std::string(), isLocked);
  }

  // The old load must stop before the new one takes over the token source; the old picture is
  // hidden so that it never stands beside the new city's name.
  CancelIcon();
  int serial = ++serial_;
  Image* icon = cityIcon.get();
  if (icon) icon->SetEnabled(false);
  if (!level || level->avatar.empty() || !icon) co_return;
  cancellationTokenSource.emplace();
  Ref<ItemLevelMap> self(this);
  auto load = LoadSpriteAsync(level->avatar, {}, true, cancellationTokenSource->Token());
  render::SpritePtr sprite = co_await std::move(load);
  // The row may have been destroyed, disabled or given another city during the load. Any of these
  // makes the serial differ or the Ref empty, and the late sprite is dropped.
  if (!self || self->serial_ != serial || !sprite) co_return;
  if (Image* img = self->cityIcon.get()) {
    img->sprite = sprite;
    img->SetEnabled(true);
  }
}

void ItemLevelMap::CancelIcon() {
  // Raising the serial also turns away a load that had already finished when the cancel came.
  ++serial_;
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
  cancellationTokenSource.reset();
}

void ItemLevelMap::OnDisable() { CancelIcon(); }

void ItemLevelMap::OnDestroy() {
  CancelIcon();
  DynamicLoading::OnDestroy();
}

void ItemLevelMap::LevelClick() {
  if (locked()) return;
  if (UIBottomBar* bar = UIBottomBar::instance.get(); bar && bar->btnHome) bar->btnHome->ClickButton();
  // The marker is requested before the page closes and may be null; the page closes either way,
  // and the camera moves only if there is a marker.
  CityPoint* marker = MapAssistant::instance ? MapAssistant::instance->InitCityPoint(LevelIndex) : nullptr;
  if (MapUIAssistant* hud = MapUIAssistant::instance.get()) hud->CloseLevelPage();
  if (marker) {
    if (FocusCityController* focus = FocusCityController::instance.get()) Forget(focus->FocusToCity(marker), "FocusToCity");
    else Forget(marker->PositionClick(), "PositionClick");
  } else {
    Log::Warning("Level page: city " + std::to_string(LevelIndex) + " has no place on the map");
  }
  LogEvent::level_open_level(LevelIndex + 1);
}

// ---- LevelMapController -------------------------------------------------------------------------

int LevelMapController::FirstRow() { return std::max(FurthestCity() - kLeadRows, 0); }

void LevelMapController::Awake() {
  // Climbs from this object towards the root and stops at the nearest CanvasGroup; one that is
  // already assigned is kept.
  for (GameObject* g = gameObject(); g && !canvasGroup; g = g->parent())
    if (auto* group = g->GetComponent<CanvasGroup>()) canvasGroup = group;
}

void LevelMapController::Start() {
  SetItemCount(CityCount());
  Refresh();
  Forget(ScrollToCurrentLevel(), "ScrollToCurrentLevel");
}

void LevelMapController::OnEnable() {
  // On the first enable IsInit is still false and the rows have no count yet, so Start does that
  // first scroll.
  if (IsInit) Forget(ScrollToCurrentLevel(), "ScrollToCurrentLevel");
}

void LevelMapController::OnDisable() {
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
  cancellationTokenSource.reset();
}

void LevelMapController::OnDestroy() { OnDisable(); }

Task<void> LevelMapController::ScrollToCurrentLevel() {
  // At most one scroll is pending: a new one cancels the wait of the one before, and disabling the
  // page cancels it too.
  if (cancellationTokenSource) cancellationTokenSource->Cancel();
  cancellationTokenSource.emplace();
  return ScrollRun(Ref<LevelMapController>(this), cancellationTokenSource->Token());
}

// Static with a Ref, so that after the wait it can tell whether the page still exists before
// touching a member.
Task<void> LevelMapController::ScrollRun(Ref<LevelMapController> self, CancellationToken token) {
  if (!self) co_return;
  self->JumpTo(FirstRow());
  try {
    co_await Delay(kFadeDelayMs, token);
  } catch (const OperationCanceled&) {
    // A cancelled run ends before the fade and leaves IsInit as it was.
    co_return;
  }
  if (!self) co_return;
  if (CanvasGroup* group = self->canvasGroup.get()) Tween::Field(group, &CanvasGroup::alpha, 1.f, kFadeSeconds);
  self->IsInit = true;
}
