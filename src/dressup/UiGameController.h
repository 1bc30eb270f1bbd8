// The "Game" screen's layout: the dress and make-up panels with their bars, the phase,
// preview, submit, exit and task-info buttons, and the popups and panels that the match and
// the final battle open. It moves them between their shown and hidden places and decides
// nothing itself but the tutorial's button locks. A new slide of an element replaces the one
// still running on it, so the latest call says where the element ends. A panel that has slid
// away also has its canvas switched off. One per scene. Main thread.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

class PUNoDressup;
class PUNoMakeup;
class PUPermission;
class PanelFinalBattleResult;
class PanelWaitOpponent;
class RyFashionModelController;

class UiGameController : public engine::Component {
 public:
  static inline engine::Ref<UiGameController> instane;

  // Shown and hidden places, anchored (canvas units), and slide times in seconds.
  static constexpr float kDressShownX = 0, kDressHiddenX = 400;
  static constexpr float kDressSlideSeconds = 0.3f, kPhaseSlideSeconds = 0.35f;
  static constexpr float kMakeUpShownY = 0, kMakeUpHiddenY = -400;
  static constexpr float kBackDressShownX = 0, kBackDressHiddenX = -400, kBackDressSeconds = 0.3f;
  static constexpr float kReviewShownY = 103.5f, kReviewHiddenY = -103.5f;
  static constexpr float kInfoShownX = -15, kInfoHiddenX = -150, kButtonSeconds = 0.2f;
  static constexpr float kBackPreviewShownX = 0, kBackPreviewHiddenX = -200;
  static constexpr float kSubmitShownY = 102.6f, kSubmitHiddenY = -200, kPreviewButtonsSeconds = 0.3f;

  // Scene data.
  engine::Ref<engine::ui::RectTransform> panelDressUp;
  engine::Ref<engine::ui::Canvas> panelDressUppParentCanvas;
  engine::Ref<engine::ui::RectTransform> panelMakeUp;
  engine::Ref<engine::ui::Canvas> panelMakeUpParentCanvas;
  engine::Ref<engine::ui::RectTransform> btnBackDressUp;
  engine::Ref<engine::ui::RectTransform> btnGotoMakeup;
  engine::Ref<engine::ui::RectTransform> btnReview;
  engine::Ref<engine::ui::RectTransform> btnBackPreview;
  engine::Ref<engine::ui::RectTransform> btnExit;
  engine::Ref<engine::ui::RectTransform> btnSubmit;
  engine::Ref<engine::ui::RectTransform> btnInfoTask;
  engine::Ref<PUNoDressup> pUNoDressup;
  engine::Ref<PUNoMakeup> pUNoMakeup;
  engine::Ref<engine::GameObject> puCaptureSuccess;
  engine::Ref<PUPermission> pUPermission;
  // The final battle's panels: none until the battle brings them.
  engine::Ref<PanelFinalBattleResult> panelFinalBattleResult;
  engine::Ref<PanelWaitOpponent> panelWaitOpponent;
  engine::Ref<engine::GameObject> panelTaskInfo;

  // The preview button in, then the dress panel slides in; ends with the slide.
  engine::Task<void> StartGame();
  engine::Task<void> ShowMakeUpScreen(std::function<void()> done = {});
  engine::Task<void> ShowDresScreen(std::function<void()> done = {});
  // The preview and task-info buttons in or out.
  void ShowPreviewButton();
  void HidePreviewButton();
  void ShowBackDressUpButton();
  void HideBackDressUpButton();
  void ShowPrivewScreen();
  void BackPreviewScreen();
  // Submit and back-from-preview buttons out, the header up.
  void HideAll();
  // Destroys the dressing UI: both shop panels, the task-info panel and both bars.
  void ShowSubmitScene();

  // 0.03 s later, presses the dress tab of the first category the look still lacks (the
  // missing-clothes popup's button; the popup itself closes at the tap).
  void FocusMissingCategory();
  // That category: "1" or "4" with a shown dress, else "2", "3" or "4"; empty when none.
  static std::string MissingCategory(const RyFashionModelController& model);

  // The slide running on an element (tests): empty when none.
  engine::Tween SlideOf(const engine::ui::RectTransform* rt) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Moves the anchored x (axis 0) or y (axis 1) of rt, replacing its running slide; linear
  // or the tweening library's default easing.
  engine::Tween Slide(engine::ui::RectTransform* rt, int axis, float to, float seconds, bool linear);
  void SetCanvas(const engine::Ref<engine::ui::Canvas>& canvas, bool on);
  static engine::Task<void> StartGameRun(engine::Ref<UiGameController> self);
  static engine::Task<void> MakeUpRun(engine::Ref<UiGameController> self, std::function<void()> done);
  static engine::Task<void> DressRun(engine::Ref<UiGameController> self, std::function<void()> done);
  static engine::Task<void> FocusRun(engine::Ref<UiGameController> self);

  std::unordered_map<const engine::ui::RectTransform*, engine::Tween> slides_;
};
