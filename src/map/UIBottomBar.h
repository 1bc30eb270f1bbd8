// The map's bottom bar: one of its buttons is selected at a time (Home on the map), and it
// carries the more-games button, which opens the more-games popup from level 2 on and until
// then shows a tooltip with the level it needs. MissionButton is the bar's daily-missions
// button with its red dot for a mission reached and not claimed. Main thread.
#pragma once
#include <functional>

#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

class UIBottomBarButton;
class MissionButton;

class UIBottomBar : public engine::Component {
 public:
  static inline engine::Ref<UIBottomBar> instance;
  // Raised by a button that becomes the selected one; every bar button listens from its
  // creation to its destruction.
  static inline engine::ui::Event<UIBottomBarButton*> onUiButtonClick;
  static constexpr float kToolTipSeconds = 0.25f;
  static constexpr int kLevelToShowMoreGame = 2;  // SaveLevel above 1

  // The more-games button: child 2 is its label, child 3 the tooltip (child 0 of which is its text).
  engine::Ref<engine::GameObject> btnMoreGame;
  engine::Color activeMoreGameColor{1, 1, 1, 1};
  engine::Color unActiveMoreGameColor{0.54901963f, 0.54509807f, 0.5254902f, 1};
  bool canShowMoreGame = false;
  engine::Ref<UIBottomBarButton> btnHome;
  engine::Ref<MissionButton> missionButton;
  bool isShowToolTip = false;

  // Selects Home (the header's close button, a closed popup of the bar).
  void GoToMap();
  void ShowMoreGame();

  engine::ui::Text* moreGameLabel() const;
  engine::ui::RectTransform* moreGameToolTip() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Tween toolTipTween_;
  bool toolTipShown_ = false;  // the latest tween shows it
};

class UIBottomBarButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> btnSelected, btnNormal;
  bool isClick = false;

  // Selects this button (sound, notification); nothing when it is the selected one already.
  void ClickButton();
  void CheckButtonStatus(UIBottomBarButton* clicked);
  void SetSelected();
  void SetNormal();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
};

class MissionButton : public engine::Component {
 public:
  static constexpr int kCheckDelayMs = 1000;
  engine::Ref<engine::GameObject> redot;

  void CheckHaveMissionFinished();
  void ShowRedot();
  void HideRedot();

 protected:
  void Start() override;
};
