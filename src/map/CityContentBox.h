// The city popup: opened above a tapped city with its level number, name, icon, a passed mark, a
// note on the current city and a Play button whose label tells a first play, a try again or a
// play again. It is screen-space UI that follows its marker every layout pass, so it stays over
// the city while the camera moves and taps reach it like any button. Play hands the city to the
// battle intro. CityContentBoxController owns the popups of the scene, hands out a free one, and
// closes them when the player taps the empty map. A popup's object is active only while it
// shows, so exactly the showing popup's `btnPlay` takes presses. Main thread.
#pragma once
#include <string>
#include <vector>

#include "core/DynamicLoading.h"
#include "core/RYData.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"
#include "core/Look.h"
#include "map/MapTypes.h"

class CityPoint;

class CityContentBox : public DynamicLoading, public engine::ui::ILayoutPass {
 public:
  static constexpr float kOpenSeconds = 0.45f;
  static constexpr float kCloseSeconds = 0.35f;
  static constexpr int kCloseGuardMs = 200;

  engine::Ref<engine::ui::RectTransform> tfMain;
  engine::Ref<engine::ui::Text> txtLevelInfo;
  engine::Ref<engine::ui::Text> txtCityName;
  engine::Ref<engine::ui::Image> imgCityIcon;
  engine::Ref<engine::GameObject> passed;
  engine::Ref<engine::GameObject> txtNote;
  engine::Ref<engine::ui::Text> txtPlay;
  engine::Ref<engine::GameObject> btnPlay;
  int orderNumber = 0;
  std::vector<std::string> topics;
  Level* _level = nullptr;
  bool isShowing = false;
  engine::Ref<CityPoint> m_cityPoint;
  bool isClose = false;

  engine::Task<void> InitDataAndShow(CityPoint* cityPoint);
  void Close();
  void Play();
  // The marker goes back to the pool: closes at once, without sound or unfocus.
  void CloseNow();
  // The Play label by the city's state (first play, try again, play again).
  void RefreshPlayLabel();
  // Design pixels between the marker and the bottom of the popup's body.
  static constexpr float kAboveMarker = 150;

  void OnUiLayout() override;

 protected:
  void Awake() override;
  // Placed in Update too, for frames without a layout pass (no drawing, no taps).
  void Update() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> ShowRun(engine::Ref<CityContentBox> self, engine::Ref<CityPoint> marker, int serial);
  void Follow();
  int serial_ = 0;
  look::LanguageSubscription language_;
};

class CityContentBoxController : public engine::Component {
 public:
  static inline engine::Ref<CityContentBoxController> instance;
  // World units a press may move before its release and still count as a tap on the map.
  static constexpr float kTapSlop = 0.2f;

  std::vector<engine::Ref<CityContentBox>> contentBoxs;
  engine::Ref<CityContentBox> currentContentBox;
  bool isClick = false;
  engine::Vec2 clickPos;

  CityContentBox* GetContentBox();
  CityContentBox* GetCurrentContentBox();
  void HideOtherContentBox(CityContentBox* keep);
  void HideCurrentContentBox();
  void HideAllContentBox();
  bool IsActiveContenBox() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  PressTravel press_;
  int pressPointer_ = -2;
};
