// The first-play tutorial overlay: the "TutorialCanvas" UI asset creates it and it keeps itself
// alive into the map and the match. The game's screens call its hooks while the tutorial is
// unfinished; the hooks are inert until the tutorial's steps exist (they change nothing).
#pragma once
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

class LabelDetails;

// The step the tutorial waits for.
enum class ItemClickState {
  None = 0,
  Hair = 1,
  LabelDress = 2,
  Dress = 3,
  labelShoe = 4,
  Shoe = 5,
  Makeup = 6,
  SelectItemMakeup = 7,
  Back = 8,
  Review = 9,
  Submit = 10,
};

class TutorialController : public engine::Component {
 public:
  static inline engine::Ref<TutorialController> instance;
  static constexpr const char* kAddress = "Assets/Resources_moved/UI/TutorialCanvas.prefab";
  // Registers the UI asset unless one is registered already.
  static void RegisterPrefab();

  // The dress tab (type "1") and the shoes tab (type "4"), registered by the tabs themselves.
  engine::Ref<LabelDetails> dressLabel;
  engine::Ref<LabelDetails> shoesLabel;
  ItemClickState itemClickState = ItemClickState::None;

  // The match's opening, 450 ms after the task popup opened.
  engine::Task<void> RunGameTut();
  // The task popup's close.
  engine::Task<void> CloseInfoTaskClick();
  // Every item thumbnail tap, before the thumbnail's own action.
  engine::Task<void> GameItemClick();
  // A tab change, a phase change, the preview and the submission.
  engine::Task<void> GameLabelClick();

  // The map's step, started when the map opens with the tutorial unfinished; only logged
  // until the tutorial's steps exist.
  engine::Task<void> RunMapTutorial();
  // The city popup's Play, the battle intro's settled roulette and its start button; they
  // change nothing until the tutorial's steps exist.
  void PlayClick();
  void ShowMaskStart();
  void StartClick();

 protected:
  void Awake() override;
};
