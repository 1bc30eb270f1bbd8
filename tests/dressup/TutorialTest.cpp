// The first-play tutorial overlay on a small stand-in screen: stub buttons where the task popup,
// the game screen and the two tabs keep theirs. The whole path from the task popup's close to the
// submission, hooks out of their step, the map and start steps' timings, the spotlight's hole and
// the blocker, BlockButton, and an overlay destroyed in the middle of a step.
#include <gtest/gtest.h>

#include <cmath>

#include "core/CoreScreenKit.h"
#include "dressup/LabelDetails.h"
#include "dressup/PuInfo.h"
#include "dressup/TutorialController.h"
#include "dressup/UiGameController.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Drives the tutorial overlay through its hooks and reads the result from its masks, hand, blocker
// and canvas, and from the stub buttons it unlocks. The constructor builds the stub screen first,
// then the overlay, and runs two frames before handing it the tab labels. Each hook starts a row
// of timed steps that nobody awaits, so a test calls the hook, runs the loop for long enough and
// then looks. What is checked before the loop runs again is what the hook did at once. The step in
// itemClickState decides which hook is answered, and several tests set it by hand to start in the
// middle.
class TutorialTest : public CoreScreenTest {
 protected:
  TutorialTest() {
    TutorialController::RegisterPrefab();
    havePack = UsePack();
    // Tests that need one more button find this root again by its name, "Stub".
    GameObject* root = GameObject::Create("Stub");
    engine::ui::kit::MakeCanvas(root, 10);
    // A full-screen picture under everything: a tap that gets through the overlay lands here.
    backdrop = engine::ui::kit::AddImage(engine::ui::kit::FullBox(root, "backdrop"), Color::Rgba8(240, 230, 235));
    backdrop->raycastTarget = true;
    close = StubButton(root, "btnClose", {278, 350});
    dressTab = StubButton(root, "tab_1", {90, 320});
    shoesTab = StubButton(root, "tab_4", {90, 200});
    gotoMakeup = StubButton(root, "btnGotoMakeup", {83, -500});
    backDress = StubButton(root, "btnBackDressUp", {-300, 0});
    review = StubButton(root, "btnReview", {-285, -540});
    submit = StubButton(root, "btnSubmit", {60, -540});
    info = StubButton(root, "btnInfoTask", {-320, 300});

    // The overlay's steps work on controls held by PuInfo and UiGameController, so both components
    // exist here with only their buttons filled in.
    auto* popup = close->gameObject()->AddComponent<PuInfo>();
    popup->btnClose = close;
    auto* screen = root->AddComponent<UiGameController>();
    screen->btnGotoMakeup = gotoMakeup;
    screen->btnBackDressUp = backDress;
    screen->btnReview = review;
    screen->btnSubmit = submit;
    screen->btnInfoTask = info;
    dressLabel = Label(dressTab);
    shoesLabel = Label(shoesTab);

    // The Ref turns empty when the object is destroyed, which lets a test see that the overlay has
    // gone; a raw pointer would dangle.
    overlay = Ref<GameObject>(Scenes().Instantiate(TutorialController::kAddress));
    loop.RunFrames(2);
    if (havePack) WaitForPictures();
    // The labels can be handed over only now, because tut() is null until the overlay exists.
    tut()->dressLabel = dressLabel;
    tut()->shoesLabel = shoesLabel;
  }

  RectTransform* StubButton(GameObject* root, const std::string& name, Vec2 at) {
    RectTransform* rt = engine::ui::kit::CenterBox(root, name, at, {120, 110});
    engine::ui::kit::AddImage(rt, Color::Rgba8(224, 96, 126))->raycastTarget = true;
    rt->gameObject()->AddComponent<Button>();
    return rt;
  }
  LabelDetails* Label(RectTransform* rt) {
    auto* label = rt->gameObject()->AddComponent<LabelDetails>();
    label->button = rt->GetComponent<Button>();
    label->button->interactable = false;  // every tab starts locked in the tutorial
    return label;
  }

  // Null once the overlay has gone, so a test that may have ended it checks
  // TutorialController::instance before using this.
  TutorialController* tut() const { return TutorialController::instance.get(); }
  static bool Interactable(RectTransform* rt) { return rt->GetComponent<Button>()->interactable; }
  static bool On(const Ref<RectTransform>& mask) { return mask && mask->gameObject()->activeSelf(); }
  // For a mask, 1 means closed on its control and kHiddenMaskScale means opened wide. For the
  // hand, a negative value means mirrored.
  static float Scale(const Ref<RectTransform>& rt) { return rt->transform().localScale().x; }
  bool Blocker() const { return tut()->msk_invisible->activeSelf(); }
  float Factor() const { return tut()->canvas->matchWidthOrHeight; }
  // What a tap at a window point reaches: the overlay's object, a stub button, or the backdrop.
  GameObject* TapAt(Vec2 window) const {
    UiHit hit = EventSystem::Raycast(window);
    return hit.object;
  }
  // Gives a window point, so it can go straight into TapAt.
  Vec2 Center(RectTransform* rt) const { return rt->ScreenCenter(); }
  // The task popup's step, where the match leaves the tutorial.
  void ToTaskPopup() {
    Forget(tut()->RunGameTut());
    loop.RunSeconds(0.5);
  }

  bool havePack = false;
  Image* backdrop = nullptr;
  RectTransform *close, *dressTab, *shoesTab, *gotoMakeup, *backDress, *review, *submit, *info;
  LabelDetails *dressLabel, *shoesLabel;
  Ref<GameObject> overlay;
};

TEST_F(TutorialTest, IdleOverlay_TakesNoTap) {
  ASSERT_TRUE(tut());
  EXPECT_FALSE(Blocker());
  for (auto* m : {&tut()->msk_Play, &tut()->msk_Start, &tut()->msk_dress, &tut()->msk_makeup, &tut()->msk_review,
                  &tut()->msk_submit})
    EXPECT_FALSE(On(*m));
  // Samples the edges, the middle and two controls. A tap may reach a stub, the backdrop or
  // nothing at all, as long as it is not part of the overlay.
  for (Vec2 at : {Vec2{5, 5}, Vec2{375, 667}, Vec2{700, 1300}, Center(close), Center(submit)})
    EXPECT_FALSE(TapAt(at) && TapAt(at)->GetComponentInParent<TutorialController>()) << at.x << "," << at.y;
}

TEST_F(TutorialTest, Path_FromTheTaskPopupToTheSubmission) {
  // Locked by the test itself, so that the Review row can show the overlay unlocking it.
  UiGameController::instane->btnReview->GetComponent<Button>()->interactable = false;
  ToTaskPopup();
  EXPECT_FLOAT_EQ(Factor(), 0.5f);
  EXPECT_EQ(tut()->hand->parentRect(), tut()->view.get()) << "the hand comes home once it points at the close";
  EXPECT_FALSE(Blocker());

  enum Hook { Close, Item, Tab };
  struct Row {
    Hook hook;
    ItemClickState step;
    float factor;
    // A pointer to member, so a row can name a mask while the mask itself is read from the live
    // overlay after the hook has run.
    Ref<RectTransform> TutorialController::*shown;  // the mask closed on its control, or none
    RectTransform* unlocked;
    bool blockerAtStart;
  };
  auto mask = [](Ref<RectTransform> TutorialController::*m) { return m; };
  const Row rows[] = {
      {Close, ItemClickState::Hair, 0.8f, mask(&TutorialController::msk_dress), nullptr, true},
      {Item, ItemClickState::LabelDress, 0.8f, nullptr, dressTab, false},
      {Tab, ItemClickState::Dress, 0.8f, mask(&TutorialController::msk_dress), nullptr, false},
      {Item, ItemClickState::labelShoe, 0.8f, nullptr, shoesTab, false},
      {Tab, ItemClickState::Shoe, 0.8f, mask(&TutorialController::msk_dress), nullptr, false},
      {Item, ItemClickState::Makeup, 0.8f, nullptr, gotoMakeup, false},
      {Tab, ItemClickState::SelectItemMakeup, 1.f, mask(&TutorialController::msk_makeup), nullptr, false},
      {Item, ItemClickState::Back, 1.f, nullptr, backDress, false},
      {Tab, ItemClickState::Review, 0.8f, mask(&TutorialController::msk_review), review, true},
      {Tab, ItemClickState::Submit, 0.8f, mask(&TutorialController::msk_submit), submit, true},
  };
  // The rows depend on their order, since each hook starts from the step the row before it left.
  // For example, the close leads to Hair, an item tap then leads to LabelDress and unlocks the
  // dress tab, and only a tap on that tab leads on to Dress.
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.step));
    // The submit button is never locked on this screen, so there is no locked state to see before
    // its row.
    if (r.unlocked && r.unlocked != submit) {
      EXPECT_FALSE(Interactable(r.unlocked));
    }
    Forget(r.hook == Close ? tut()->CloseInfoTaskClick() : r.hook == Item ? tut()->GameItemClick() : tut()->GameLabelClick());
    // Read before any frame runs, so this is the blocker as the hook itself left it. By the end of
    // the row it must be off again, or the player could tap nothing.
    EXPECT_EQ(Blocker(), r.blockerAtStart);
    loop.RunSeconds(1.2);
    ASSERT_TRUE(tut());
    EXPECT_EQ(tut()->itemClickState, r.step);
    EXPECT_FLOAT_EQ(Factor(), r.factor);
    EXPECT_FALSE(Blocker());
    if (r.shown) {
      EXPECT_TRUE(On(tut()->*r.shown));
      EXPECT_FLOAT_EQ(Scale(tut()->*r.shown), 1);
    }
    if (r.unlocked) {
      EXPECT_TRUE(Interactable(r.unlocked));
    }
  }
  EXPECT_FLOAT_EQ(Scale(tut()->msk_review), TutorialController::kHiddenMaskScale) << "the preview's spotlight opened";
  EXPECT_FALSE(Interactable(info)) << "the task-info button stays locked";

  // The submission: both flags as the call returns, then the overlay goes.
  Forget(tut()->GameLabelClick());
  // The flags are checked before the loop runs: they must not wait for the overlay's closing
  // steps, because the submission that follows reads them.
  EXPECT_TRUE(prefs().HasKey("FINISH_TUTORIAL"));
  EXPECT_TRUE(prefs().HasKey("IS_NEXT_LEVEL"));
  EXPECT_TRUE(Blocker());
  loop.RunSeconds(0.5);
  EXPECT_FALSE(TutorialController::instance);
  EXPECT_FALSE(overlay);
}

TEST_F(TutorialTest, HooksOutOfTheirStep_ChangeNothing) {
  ToTaskPopup();
  struct Case {
    ItemClickState step;
    int hook;  // 0 close, 1 item, 2 tab/phase/preview/submit
  };
  // Each case pairs a step with a hook that step does not answer. Hair, for instance, moves on
  // only with an item tap, so the close and the tab hook are tried there.
  for (Case c : {Case{ItemClickState::None, 1}, Case{ItemClickState::None, 2}, Case{ItemClickState::Hair, 0},
                 Case{ItemClickState::Hair, 2}, Case{ItemClickState::LabelDress, 1}, Case{ItemClickState::Dress, 2},
                 Case{ItemClickState::Makeup, 1}, Case{ItemClickState::SelectItemMakeup, 2},
                 Case{ItemClickState::Back, 1}, Case{ItemClickState::Review, 1}, Case{ItemClickState::Submit, 1}}) {
    // The last digit is the hook and the digits before it are the step.
    SCOPED_TRACE(static_cast<int>(c.step) * 10 + c.hook);
    tut()->itemClickState = c.step;
    Forget(c.hook == 0 ? tut()->CloseInfoTaskClick() : c.hook == 1 ? tut()->GameItemClick() : tut()->GameLabelClick());
    // As long as the wait in the full path, so a change that came late would show too.
    loop.RunSeconds(1.2);
    EXPECT_EQ(tut()->itemClickState, c.step);
    EXPECT_FALSE(Blocker());
    // Of these five only submit starts unlocked, and no ignored hook may alter that.
    for (RectTransform* b : {dressTab, shoesTab, gotoMakeup, backDress, submit}) EXPECT_EQ(Interactable(b), b == submit);
    EXPECT_FALSE(prefs().HasKey("FINISH_TUTORIAL"));
  }
}

TEST_F(TutorialTest, TabTap_InHairLocksTheTab_InReviewNeitherAdvancesNorLocks) {
  ToTaskPopup();
  // The fixture locks every tab, so it is unlocked first; otherwise finding it locked afterwards
  // would prove nothing.
  dressLabel->button->interactable = true;
  tut()->itemClickState = ItemClickState::Hair;
  dressLabel->CategorieClick(true);
  loop.RunSeconds(1);
  EXPECT_EQ(tut()->itemClickState, ItemClickState::Hair);
  EXPECT_FALSE(dressLabel->button->interactable);

  shoesLabel->button->interactable = true;
  tut()->itemClickState = ItemClickState::Review;
  shoesLabel->CategorieClick(true);
  loop.RunSeconds(1);
  EXPECT_EQ(tut()->itemClickState, ItemClickState::Review);
  EXPECT_TRUE(shoesLabel->button->interactable);
}

TEST_F(TutorialTest, TwoItemTapsInOneRow_GiveTheOutcomeOfOne) {
  ToTaskPopup();
  Forget(tut()->CloseInfoTaskClick());
  loop.RunSeconds(1.2);
  Forget(tut()->GameItemClick());
  loop.RunSeconds(0.1);
  // The step is still Hair at this point, so the second tap is answered like the first. The end
  // must be one step further, not two: the dress tab is open and the shoes tab still locked.
  Forget(tut()->GameItemClick());  // the mask is still opening: the row runs again
  loop.RunSeconds(1);
  EXPECT_EQ(tut()->itemClickState, ItemClickState::LabelDress);
  EXPECT_TRUE(dressLabel->button->interactable);
  EXPECT_FALSE(shoesLabel->button->interactable);
  EXPECT_FLOAT_EQ(Scale(tut()->msk_dress), TutorialController::kHiddenMaskScale);
  EXPECT_TRUE(On(tut()->msk_dress)) << "an opened mask stays active";
}

TEST_F(TutorialTest, Timings_MapMaskAt1200ms_TaskCloseAt500ms_TweensAndHandPlaces) {
  Forget(tut()->RunMapTutorial());
  // Looks just before and just after the 1.2 s mark, at 1.18 s and 1.22 s, so a delay that drifts
  // either way fails.
  loop.RunSeconds(1.18);
  EXPECT_FALSE(On(tut()->msk_Play));
  loop.RunSeconds(0.04);
  EXPECT_TRUE(On(tut()->msk_Play));
  EXPECT_TRUE(tut()->canvas->renderMode == RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(tut()->canvas->sortingLayer, "UI");
  EXPECT_EQ(tut()->hand->GetComponent<Canvas>()->sortingLayer, "Vfx");
  // Now at 1.52 s. The tween began at 1.2 s and ends at 1.55 s, so the mask is still wider than 1;
  // 0.06 s later it has closed.
  loop.RunSeconds(0.3);
  EXPECT_GT(Scale(tut()->msk_Play), 1) << "0.35 s tween";
  loop.RunSeconds(0.06);
  EXPECT_FLOAT_EQ(Scale(tut()->msk_Play), 1);
  loop.RunSeconds(0.4);
  Vec2 hand = tut()->hand->anchoredPosition;
  EXPECT_NEAR(hand.x, 76, 0.01);
  EXPECT_NEAR(hand.y, -126.7, 0.01);
  EXPECT_FALSE(Blocker());

  tut()->PlayClick();
  EXPECT_FALSE(On(tut()->msk_Play));
  EXPECT_TRUE(Blocker());
  loop.RunSeconds(0.4);
  // The hand leaves straight down or up: x stays at 76 and only y goes to the hidden place.
  EXPECT_NEAR(tut()->hand->anchoredPosition.x, 76, 0.01);
  EXPECT_NEAR(tut()->hand->anchoredPosition.y, TutorialController::kHiddenHandY, 0.01);

  // The task popup: the hand on its close, turned, at (0, -13) from it.
  Forget(tut()->RunGameTut());
  EXPECT_EQ(tut()->canvas->sortingLayer, "Vfx");
  // The hand is placed as a child of the close button, so its offset counts from there, and goes
  // back to the view once the move is done.
  EXPECT_EQ(tut()->hand->parentRect(), close);
  EXPECT_LT(tut()->hand->transform().localScale().x, 0) << "mirrored";
  loop.RunSeconds(0.4);
  EXPECT_EQ(tut()->hand->parentRect(), tut()->view.get());
  // The hand and the button have different parents by now, so their positions can only be compared
  // as screen points.
  Vec2 tip = tut()->hand->LocalToScreen().Apply({0, 0});
  Vec2 want = close->LocalToScreen().Apply({0, -13});
  EXPECT_NEAR(tip.x, want.x, 0.5);
  EXPECT_NEAR(tip.y, want.y, 0.5);

  Forget(tut()->CloseInfoTaskClick());
  loop.RunSeconds(0.48);
  EXPECT_FALSE(On(tut()->msk_dress));
  loop.RunSeconds(0.04);
  EXPECT_TRUE(On(tut()->msk_dress));

  // The make-up step's hand place.
  tut()->itemClickState = ItemClickState::Makeup;
  // Set to Makeup by hand, the step skips the dress and shoe rows; the tab hook then runs the same
  // row as a tap on the make-up button. The hand must also have lost its mirroring.
  Forget(tut()->GameLabelClick());
  loop.RunSeconds(1);
  EXPECT_NEAR(tut()->hand->anchoredPosition.x, -10, 0.01);
  EXPECT_NEAR(tut()->hand->anchoredPosition.y, -544, 0.01);
  EXPECT_GT(tut()->hand->transform().localScale().x, 0);
}

TEST_F(TutorialTest, PlayTappedBeforeTheMapMask_TheMaskNeverComesOn) {
  Forget(tut()->RunMapTutorial());
  loop.RunSeconds(0.5);
  tut()->PlayClick();
  // Runs to 2.5 s, well past the 1.2 s at which the mask would have come on.
  loop.RunSeconds(2);
  EXPECT_FALSE(On(tut()->msk_Play));
  EXPECT_TRUE(Blocker()) << "until the start step's spotlight";
}

TEST_F(TutorialTest, StartStep_SpotlightOnTheStartButton_TappedEarlyItStaysOff) {
  RectTransform* start = StubButton(Scenes().Find("Stub"), "btnStart", {0, -192});
  tut()->ShowMaskStart();
  loop.RunSeconds(0.6);
  EXPECT_TRUE(On(tut()->msk_Start));
  // The mask's local origin is the middle of its hole, so on screen it has to meet the middle of
  // the start button.
  Vec2 hole = tut()->msk_Start->LocalToScreen().Apply({0, 0});
  EXPECT_NEAR(hole.x, Center(start).x, 0.5);
  EXPECT_NEAR(hole.y, Center(start).y, 0.5);
  EXPECT_EQ(tut()->hand->parentRect(), tut()->msk_Start.get());
  tut()->StartClick();
  EXPECT_FALSE(On(tut()->msk_Start));
  EXPECT_TRUE(Blocker());

  // Tapped while the spotlight is still closing: it stays off and the blocker stays on.
  tut()->ShowMaskStart();
  // At 0.1 s the mask is still closing, so the steps left in that row must not bring it back or
  // release the blocker after the tap.
  loop.RunSeconds(0.1);
  tut()->StartClick();
  loop.RunSeconds(1);
  EXPECT_FALSE(On(tut()->msk_Start));
  EXPECT_TRUE(Blocker());
}

TEST_F(TutorialTest, Spotlight_HolePassesTaps_DarkPartTakesThem_AllPassOnceOpened_NoneWithTheBlocker) {
  if (!havePack) GTEST_SKIP() << "needs the built pack's mask pictures";
  tut()->itemClickState = ItemClickState::Back;
  Forget(tut()->GameLabelClick());
  EXPECT_EQ(TapAt(Center(review)), tut()->msk_invisible.get()) << "the blocker takes everything";
  loop.RunSeconds(1);
  ASSERT_EQ(tut()->itemClickState, ItemClickState::Review);
  EXPECT_EQ(TapAt(Center(review)), review->gameObject()) << "the hole";
  EXPECT_EQ(TapAt(Center(submit)), tut()->msk_review->gameObject()) << "the dark part";
  // No stub stands at this point: the closed mask takes the tap here, and the backdrop gets it
  // once the mask has opened.
  EXPECT_EQ(TapAt({700, 100}), tut()->msk_review->gameObject());
  Forget(tut()->HideMask(tut()->msk_review.get()));
  loop.RunSeconds(0.4);
  for (RectTransform* b : {review, submit, close, dressTab}) EXPECT_EQ(TapAt(Center(b)), b->gameObject());
  EXPECT_EQ(TapAt({700, 100}), backdrop->gameObject());
}

TEST_F(TutorialTest, OverlayDestroyedMidStep_EndsTheRowQuietly) {
  ToTaskPopup();
  Forget(tut()->CloseInfoTaskClick());
  loop.RunSeconds(1.2);
  Forget(tut()->GameItemClick());
  // Stops while the mask is still opening, before the row has unlocked the dress tab. What is left
  // of the row must neither touch the destroyed overlay nor unlock the tab, which belongs to the
  // stub screen and can still be read.
  loop.RunSeconds(0.1);
  Destroy(overlay.get());
  loop.RunSeconds(1);
  EXPECT_FALSE(TutorialController::instance);
  EXPECT_FALSE(dressLabel->button->interactable);
  // The hooks of a dead overlay are not called; a new overlay starts from the beginning.
  overlay = Ref<GameObject>(Scenes().Instantiate(TutorialController::kAddress));
  loop.RunFrames(2);
  EXPECT_EQ(tut()->itemClickState, ItemClickState::None);
}

TEST_F(TutorialTest, BlockButton_LocksItsListWhileUnfinished_GoesOnceFinished) {
  for (bool finished : {false, true}) {
    SCOPED_TRACE(finished);
    Configs::IsFinishTut = finished;
    RectTransform* exit = StubButton(Scenes().Find("Stub"), "btnExit", {-320, 500});
    auto* block = GameObject::Create("BlockButton")->AddComponent<BlockButton>();
    // Taken before the frames run, because once the tutorial is finished the block destroys its
    // own object and the raw pointer can't be used to check that.
    Ref<GameObject> blockObject(block->gameObject());
    // The list is filled before the first frame, so the button is already in it when the block
    // starts its work.
    block->listBtnLock.push_back(exit->GetComponent<Button>());
    loop.RunFrames(3);
    EXPECT_EQ(bool(blockObject), !finished);
    EXPECT_EQ(Interactable(exit), finished);
    loop.RunSeconds(1);
    EXPECT_EQ(Interactable(exit), finished) << "never unlocked by it";
  }
}

}  // namespace
