/*
 * Handles the focus button by handing the tap to the current city's marker, whose PositionClick
 * moves the camera and opens the popup. FocusClick is a coroutine that checks its state again
 * after its first wait. SetFocused and SetUnfocus switch isFocused together with the two icons,
 * while FocusClick sets the flag alone.
 */
#include "map/FocusCityController.h"

#include "core/Configs.h"
#include "core/Look.h"
#include "map/CityPoint.h"
#include "map/MapAssistant.h"

using namespace engine;

void FocusCityController::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void FocusCityController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

void FocusCityController::Start() {
  if (!Configs::IsFinishTut) gameObject()->SetActive(false);
}

Task<void> FocusCityController::FocusClick() {
  Ref<FocusCityController> self(this);
  MapAssistant* map = MapAssistant::instance.get();
  if (!map) co_return;
  if (map->IsOutLevel()) {
    if (CityPoint* city = map->currentCity.get()) {
      auto click = city->PositionClick();
      co_await std::move(click);
    }
  }
  // The flow above may have taken many frames: the button can be gone or focused by now, and the
  // map is looked up again because the old pointer may be stale.
  if (!self || self->isFocused || Configs::IsNextLevel) co_return;
  map = MapAssistant::instance.get();
  CityPoint* city = map ? map->currentCity.get() : nullptr;
  if (!city) co_return;
  // Set before the wait, so a second tap during the camera's move does not start another flow from
  // here.
  self->isFocused = true;
  look::PlayTap();
  auto click = city->PositionClick();
  co_await std::move(click);
}

Task<void> FocusCityController::FocusToCity(CityPoint* city) {
  if (!city) return CompletedTask();
  return city->PositionClick();
}

void FocusCityController::SetFocused() {
  isFocused = true;
  if (GameObject* g = iconOn.get()) g->SetActive(true);
  if (GameObject* g = iconOff.get()) g->SetActive(false);
}

void FocusCityController::SetUnfocus() {
  isFocused = false;
  if (GameObject* g = iconOn.get()) g->SetActive(false);
  if (GameObject* g = iconOff.get()) g->SetActive(true);
}
