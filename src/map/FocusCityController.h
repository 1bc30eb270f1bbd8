// The map's focus button: it brings the camera back to the current city and opens its popup,
// unless that popup is open already (the button shows as focused then) or a win waits for its
// flight. Out of levels it opens the last city's popup. Hidden while the first-play tutorial
// runs. One per scene (`instance`; a second copy destroys its own object). Main thread.
#pragma once
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

class CityPoint;

class FocusCityController : public engine::Component {
 public:
  static inline engine::Ref<FocusCityController> instance;
  engine::Ref<engine::GameObject> iconOn, iconOff;
  bool isFocused = false;

  engine::Task<void> FocusClick();
  // The city's tap flow: the camera moves above it and its popup opens.
  engine::Task<void> FocusToCity(CityPoint* city);
  void SetFocused();
  void SetUnfocus();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
