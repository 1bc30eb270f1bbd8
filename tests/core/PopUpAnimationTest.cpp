// Popup open and close timings, the sound only with a background, and a popup switched off in
// the middle of its close that opens and closes cleanly again.
#include <gtest/gtest.h>

#include "core/CoreScreenKit.h"
#include "core/PopUpAnimation.h"

namespace {
using engine::GameObject;

class PopUpAnimationTest : public CoreScreenTest {
 protected:
  // Records each sound asked for, in order, in place of playing it.
  PopUpAnimationTest() { CoreHooks::playSound = [this](const std::string& s) { sounds.push_back(s); }; }
  // A popup with a body and, when asked, a dimming background; off until opened.
  PopUpAnimation* Make(bool withBackground) {
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* popup = GameObject::Create("Popup", canvas);
    engine::ui::RectOf(popup)->Stretch();
    // Off before the component is added, so the opening does not begin until a test switches the
    // popup on, with background and body already assigned.
    popup->SetActive(false);
    auto* anim = popup->AddComponent<PopUpAnimation>();
    if (withBackground) {
      auto* bg = engine::ui::kit::AddImage(engine::ui::kit::FullBox(popup, "background"), engine::Color::Clear());
      anim->background = bg;
    }
    anim->puMain = engine::ui::kit::CenterBox(popup, "main", {0, 0}, {500, 600})->gameObject();
    // The closed state: the opening grows the body from scale 0 to 1.
    anim->puMain->transform().SetLocalScale({0, 0});
    return anim;
  }
  float BodyScale(PopUpAnimation* p) { return p->puMain->transform().localScale().x; }
  std::vector<std::string> sounds;
};

TEST_F(PopUpAnimationTest, Open_TakesItsTimeWithSoundOnlyBehindABackground) {
  struct Case { bool background; double seconds; std::vector<std::string> sounds; };
  for (const Case& c : {Case{false, 0.25, {}}, Case{true, 0.45, {"popup_open"}}}) {
    SCOPED_TRACE(c.background ? "with background" : "bare");
    sounds.clear();
    PopUpAnimation* p = Make(c.background);
    p->gameObject()->SetActive(true);
    EXPECT_EQ(sounds, c.sounds);
    // The two runs bracket the end of the animation: 0.03 s before it the body is still moving,
    // and 0.02 s after it has come to rest.
    loop.RunSeconds(c.seconds - 0.03);
    EXPECT_TRUE(engine::Tweens::IsTweening(p->puMain.get())) << "still springing in";
    loop.RunSeconds(0.05);
    EXPECT_FALSE(engine::Tweens::IsTweening(p->puMain.get()));
    EXPECT_FLOAT_EQ(BodyScale(p), 1);
    if (c.background) {
      EXPECT_FLOAT_EQ(p->background->color.a, 0.75f);
    }
  }
}

TEST_F(PopUpAnimationTest, Close_SwitchesThePopupOffAfterTheShrinkAndTheFade) {
  for (bool background : {false, true}) {
    SCOPED_TRACE(background ? "with background" : "bare");
    PopUpAnimation* p = Make(background);
    p->gameObject()->SetActive(true);
    loop.RunSeconds(0.5);
    sounds.clear();
    p->ClosePopUp();
    p->ClosePopUp();  // a second close during the first is ignored
    // One tap sound for two calls shows that the second close did nothing.
    EXPECT_EQ(sounds, std::vector<std::string>{"button_tap"});
    // With or without a background the popup is still on after 0.52 s and off by 0.57 s.
    loop.RunSeconds(0.52);
    EXPECT_TRUE(p->gameObject()->activeSelf());
    loop.RunSeconds(0.05);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_FALSE(p->isCLick);
    if (background) {
      EXPECT_FALSE(p->background->gameObject()->activeSelf());
    }
  }
}

TEST_F(PopUpAnimationTest, SwitchedOffWhileClosing_OpensAndClosesAgainCleanly) {
  PopUpAnimation* p = Make(true);
  p->gameObject()->SetActive(true);
  loop.RunSeconds(0.5);
  p->ClosePopUp();
  loop.RunSeconds(0.2);
  // Only 0.2 s into a close that takes over half a second, so its animations are still under way.
  p->gameObject()->SetActive(false);  // its owner closes it without the animation
  // No frame has run since the switch-off, so the reset to the closed look happens at once and not
  // through an animation.
  EXPECT_FLOAT_EQ(BodyScale(p), 0);
  EXPECT_EQ(p->background->color, engine::Color::Clear());

  p->gameObject()->SetActive(true);
  // Long enough for the opening's 0.45 s and also past the moment when the interrupted close would
  // have switched the popup off.
  loop.RunSeconds(0.6);
  EXPECT_TRUE(p->gameObject()->activeSelf()) << "the old close does not finish on the reopened popup";
  EXPECT_FLOAT_EQ(BodyScale(p), 1);
  EXPECT_FLOAT_EQ(p->background->color.a, 0.75f);

  // The interrupted close must not leave the popup believing it is still closing, or this call
  // would be ignored like a repeated one.
  p->ClosePopUp();
  loop.RunSeconds(0.6);
  EXPECT_FALSE(p->gameObject()->activeSelf()) << "the reopened popup closes";
}

}  // namespace
