// The rate-us dialogue ("RateUsCanvas"), shown at most once per install after an early win:
// do-you-like → (no) a feedback panel or (yes) the five-star request → thanks. The five stars
// open the game's store page and close the dialogue. Panels pass on with a 0.25 s fade and an
// out-back pop; a tap on a panel that is already fading away is ignored, so a double tap sends
// its event once. Closing fades the whole dialogue out in 0.2 s and destroys it.
// One at a time: a second copy destroys its own object. Main thread.
#pragma once
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

class RateUsPopup : public engine::Component {
 public:
  static inline engine::Ref<RateUsPopup> instance;
  static constexpr const char* kName = "RateUsCanvas";
  static constexpr const char* kAddress = "Assets/Resources_moved/UI/RateUsCanvas.prefab";
  static constexpr const char* kOpenReviewKey = "OpenReviewKey";
  static constexpr float kBgSeconds = 0.2f;
  static constexpr float kPanelSeconds = 0.25f;

  engine::Ref<engine::ui::CanvasGroup> bg;  // the dimmed backdrop; the panels sit on it
  engine::Ref<engine::GameObject> puAssistant, puNotGood, puRateUs, puThanks;

  void NotGoodClick();
  void GoodClick();
  void ShowThanksPU();
  void ShowReviewAPI();
  void ClosePUThanks() { CloseAll(); }
  void CloseAll();

  // The result panel's trigger after a match: on a win above saved level 2, once per install,
  // marks the key and then opens the dialogue (not awaited). True when it opened it.
  static bool ShowAfterMatch(bool won);

  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Fades `from` out, then pops `to` in; done runs when `to` is shown.
  void PassOn(engine::GameObject* from, engine::GameObject* to, std::function<void()> done = {});
  void Pop(engine::GameObject* panel);
  bool passing_ = false;
  bool closing_ = false;
};
