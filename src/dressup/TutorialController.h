// The first-play tutorial overlay: the "TutorialCanvas" UI asset creates it and it keeps itself
// alive from the map into the first match. The game's screens call its hooks while the tutorial
// is unfinished; it answers by moving a pointing hand and six spotlight masks (a dark layer with
// a transparent hole over the one control to use next) and by unlocking that control. It ends at
// the submit tap: both flags are saved and the overlay releases itself.
// Idle (masks inactive, blocker off) it takes no tap. Every flow holds the overlay weakly and
// ends quietly when it is destroyed (the developer panel's level jump, the daily bonus). A
// mask's hole follows its control while it shows, so it stays on it whatever the screen's size.
// Main thread.
#pragma once
#include <functional>
#include <vector>

#include "core/Look.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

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

class TutorialController : public engine::Component, public engine::ui::ILayoutPass {
 public:
  static inline engine::Ref<TutorialController> instance;
  static constexpr const char* kAddress = "Assets/Resources_moved/UI/TutorialCanvas.prefab";
  static constexpr const char* kHandPicture = "Assets/Resources_moved/Sprites/Tutorial/hand.png";
  static constexpr const char* kRoundMaskPicture = "Assets/Resources_moved/Sprites/Tutorial/mask_round.png";
  static constexpr const char* kPlayMaskPicture = "Assets/Resources_moved/Sprites/Tutorial/mask_play.png";
  static constexpr const char* kStartMaskPicture = "Assets/Resources_moved/Sprites/Tutorial/mask_start.png";
  static constexpr const char* kSubmitMaskPicture = "Assets/Resources_moved/Sprites/Tutorial/mask_submit.png";
  // A mask's rect: big enough that its dark part covers any screen wherever its hole sits.
  static constexpr float kMaskSize = 3200;
  static constexpr float kHiddenMaskScale = 50;
  static constexpr float kHiddenHandY = -1200;
  static constexpr float kHitAlpha = 0.2f;
  static constexpr int kMapDelayMs = 1200;
  static constexpr int kCloseTaskDelayMs = 500;
  // Where the overlay draws: over the header and the popups on the tutorial's path, under the
  // notices, the settings and the profile ("UI" 150 and up).
  static constexpr const char* kMapLayer = look::kUiLayer;
  static constexpr const char* kGameLayer = look::kVfxLayer;
  static constexpr const char* kHandLayer = look::kVfxLayer;
  static constexpr int kSortingOrder = 100;
  // Registers the UI asset unless one is registered already.
  static void RegisterPrefab();
  // The overlay for an entry point; without one (dropped by the developer panel's level jump or
  // the daily bonus) the call is logged as skipped and null comes back.
  static TutorialController* For(const char* entry);

  // Scene data of the UI asset.
  engine::Ref<engine::ui::RectTransform> view;
  engine::Ref<engine::GameObject> msk_invisible;
  engine::Ref<engine::ui::RectTransform> msk_Play;
  engine::Ref<engine::ui::RectTransform> msk_Start;
  engine::Ref<engine::ui::RectTransform> msk_dress;
  engine::Ref<engine::ui::RectTransform> msk_makeup;
  engine::Ref<engine::ui::RectTransform> msk_review;
  engine::Ref<engine::ui::RectTransform> msk_submit;
  engine::Ref<engine::ui::RectTransform> hand;
  float tweenDuration = 0.35f;
  // The dress tab (type "1") and the shoes tab (type "4"), registered by the tabs themselves.
  engine::Ref<LabelDetails> dressLabel;
  engine::Ref<LabelDetails> shoesLabel;
  ItemClickState itemClickState = ItemClickState::None;
  // The overlay's scaler, taken from its own object on start.
  engine::Ref<engine::ui::Canvas> canvas;

  // ---- entry points, called only while the tutorial is unfinished
  // The map's step, when the map opens (or after the daily bonus claim).
  engine::Task<void> RunMapTutorial();
  // The city popup's Play.
  void PlayClick();
  // The battle intro's roulette has stopped: the spotlight on its start button.
  void ShowMaskStart();
  // The battle intro's start button.
  void StartClick();
  // The match's opening, 450 ms after the task popup opened.
  engine::Task<void> RunGameTut();
  // The task popup's close.
  engine::Task<void> CloseInfoTaskClick();
  // Every item thumbnail tap, before the thumbnail's own action.
  engine::Task<void> GameItemClick();
  // A tab change, a phase change, the preview and the submission.
  engine::Task<void> GameLabelClick();

  // ---- the hand and the masks
  // Moves the hand under parent (when given, keeping its place on screen), turns it (mirrored:
  // flipped about the vertical axis) and tweens its local position to (x, y).
  engine::Task<void> ShowHand(float x, float y, bool mirrored, engine::ui::RectTransform* parent = nullptr);
  // The same, tweening the anchored position.
  engine::Task<void> ShowHandAnchored(float x, float y, bool mirrored, engine::ui::RectTransform* parent = nullptr);
  // The hand leaves off the bottom of the screen.
  void HideHand();
  // The mask comes on and closes to scale 1; at the end its hole passes taps, the blocker goes
  // off and finish runs. A mask switched off meanwhile (its control was already used) stops it.
  engine::Task<void> ShowMask(engine::ui::RectTransform* mask, std::function<void()> finish = {});
  // The mask opens to scale 50 (its hole then covers the screen); it stays active.
  engine::Task<void> HideMask(engine::ui::RectTransform* mask, std::function<void()> finish = {});
  void SetBlocker(bool on);
  void SetMatchFactor(float match);

  // The control whose place a mask takes while it shows (null: the mask stays where it is).
  using Target = std::function<engine::ui::RectTransform*()>;
  void SetTarget(engine::ui::RectTransform* mask, Target target);

  void OnUiLayout() override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Task<void> RunMapTutorialFlow(engine::Ref<TutorialController> self);
  static engine::Task<void> RunGameTutFlow(engine::Ref<TutorialController> self);
  static engine::Task<void> CloseInfoTaskFlow(engine::Ref<TutorialController> self);
  static engine::Task<void> ItemFlow(engine::Ref<TutorialController> self, ItemClickState step);
  static engine::Task<void> LabelFlow(engine::Ref<TutorialController> self, ItemClickState step);
  static engine::Task<void> HandFlow(engine::Ref<TutorialController> self, engine::Vec2 to, bool anchored,
                                     bool mirrored, engine::Ref<engine::ui::RectTransform> parent);
  static engine::Task<void> ShowMaskFlow(engine::Ref<TutorialController> self, engine::Ref<engine::ui::RectTransform> mask,
                                         std::function<void()> finish);
  static engine::Task<void> HideMaskFlow(engine::Ref<TutorialController> self, engine::Ref<engine::ui::RectTransform> mask,
                                         std::function<void()> finish);
  // The hand moves to its destination with a fresh parent (the hand and a parent both alive).
  void ParentHand(engine::ui::RectTransform* parent);
  void Finish();
  void SetStep(ItemClickState step);
  // Lays the overlay out for a scene: detached to the root, drawn through the main camera on
  // this layer.
  void Detach(const char* layer);

  struct Follow {
    engine::Ref<engine::ui::RectTransform> mask;
    Target target;
  };
  std::vector<Follow> follows_;
  // The map's step was answered before its mask came on.
  bool playPressed_ = false;
};

// Locks a scene's chosen buttons for the length of the tutorial; gone once it is finished. It
// never unlocks them: after the first match they are built again, unlocked.
class BlockButton : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::Button>> listBtnLock;

 protected:
  void Start() override;
};

namespace dressup {
// The match's UI assets that the boot loads ("TutorialCanvas").
void RegisterDressupPrefabs();
}  // namespace dressup
