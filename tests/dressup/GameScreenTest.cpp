// The game screen: where each element slides and how fast, the three layouts, canvases that
// stop drawing only once their panel is away, the tutorial's locks, and the popups around the
// dressing (the task popup, the two reminders, the photo permission).
#include <gtest/gtest.h>

#include "core/CoreUi.h"
#include "core/HeaderUIManager.h"
#include "dressup/DressupPopups.h"
#include "dressup/DressupTestKit.h"
#include "dressup/GameCameraController.h"
#include "dressup/PuInfo.h"
#include "dressup/UiGameController.h"
#include "engine/input/Input.h"
#include "sdk/device/Device.h"

using namespace engine;
using dressuptest::DressupTest;

namespace {

using UI = UiGameController;

// Drives the real game screen by button taps and direct calls, advances the loop by fixed times,
// and compares positions, canvases and popups with what is due at that moment. Times are chosen
// just before or after the end of a tween, so both its length and its order against others are
// tested. Tests share the open match through static controllers, and table tests that need a fresh
// screen open the match again for each row.
class GameScreenTest : public DressupTest {
 protected:
  GameScreenTest() {
    Configs::IsFinishTut = true;
    coreui::RegisterCoreUi();
  }
  // Task 11's match (the Bride) at that level.
  bool Open(int level = 0) {
    // The chosen task is cleared once a match has taken it, so it is set again for each opening
    // and before the match starts.
    TopicController::nextTaskId = "11";
    return StartMatch(1, level);
  }
  // Puts items on; a free one is marked free, as its thumbnail does when it shows it.
  void WearFree(const std::vector<const char*>& ids) {
    for (const char* id : ids) {
      // Prices are strings, and only "0" counts as free here. An item with a price, such as
      // 101013, is still put on but stays unpaid, which the missing-clothes test relies on.
      if (item(id)->price == "0") item(id)->isFree = true;
      model()->InitRYFashionItem(item(id));
    }
    Settle();
  }
  UiGameController* ui() const { return UiGameController::instane.get(); }
  // Axis 0 reads x and any other value reads y, so one table can hold both sideways and upright
  // slides.
  static float Axis(const ui::RectTransform* rt, int axis) {
    return axis == 0 ? rt->anchoredPosition.x : rt->anchoredPosition.y;
  }
  ui::Canvas* DressCanvas() const { return ui()->panelDressUppParentCanvas.get(); }
  ui::Canvas* MakeUpCanvas() const { return ui()->panelMakeUpParentCanvas.get(); }
  ui::RectTransform* Dress() const { return ui()->panelDressUp.get(); }
  ui::RectTransform* MakeUp() const { return ui()->panelMakeUp.get(); }
};

TEST_F(GameScreenTest, Slides_GoToTheirPlaces_InTheirTimes) {
  ASSERT_TRUE(Open());
  UI* s = ui();
  // Rows run in order on one open screen, so each starts where the row before it left the
  // elements. Moving a row changes the starting position of those after it.
  struct Case {
    const char* name;
    std::function<void()> act;
    ui::RectTransform* rt;
    int axis;
    float to, seconds;
    bool linear;
  } cases[] = {
      {"make-up: dress panel out", [s] { Forget(s->ShowMakeUpScreen()); }, Dress(), 0, 400, 0.35f, true},
      {"make-up: make-up panel in", [s] { Forget(s->ShowMakeUpScreen()); }, MakeUp(), 1, 0, 0.35f, true},
      {"dress: make-up panel out", [s] { Forget(s->ShowDresScreen()); }, MakeUp(), 1, -400, 0.35f, true},
      {"dress: dress panel in", [s] { Forget(s->ShowDresScreen()); }, Dress(), 0, 0, 0.35f, true},
      {"back-to-dress in", [s] { s->ShowBackDressUpButton(); }, s->btnBackDressUp.get(), 0, 0, 0.3f, true},
      {"back-to-dress out", [s] { s->HideBackDressUpButton(); }, s->btnBackDressUp.get(), 0, -400, 0.3f, true},
      {"preview button out", [s] { s->HidePreviewButton(); }, s->btnReview.get(), 1, -103.5f, 0.2f, true},
      {"info button out", [s] { s->HidePreviewButton(); }, s->btnInfoTask.get(), 0, -150, 0.2f, true},
      {"preview button in", [s] { s->ShowPreviewButton(); }, s->btnReview.get(), 1, 103.5f, 0.2f, true},
      {"info button in", [s] { s->ShowPreviewButton(); }, s->btnInfoTask.get(), 0, -15, 0.2f, true},
      {"preview: dress panel out", [s] { s->ShowPrivewScreen(); }, Dress(), 0, 400, 0.3f, true},
      {"preview: back-from-preview in", [s] { s->ShowPrivewScreen(); }, s->btnBackPreview.get(), 0, 0, 0.3f, false},
      {"preview: submit in", [s] { s->ShowPrivewScreen(); }, s->btnSubmit.get(), 1, 102.6f, 0.3f, false},
      {"back: dress panel in", [s] { s->BackPreviewScreen(); }, Dress(), 0, 0, 0.3f, true},
      {"back: back-from-preview out", [s] { s->BackPreviewScreen(); }, s->btnBackPreview.get(), 0, -200, 0.3f, false},
      {"back: submit out", [s] { s->BackPreviewScreen(); }, s->btnSubmit.get(), 1, -200, 0.3f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act();
    // The slide is fetched right after the action, before a frame runs, so the starting position
    // read below is still the untouched one.
    Tween t = s->SlideOf(c.rt);
    ASSERT_TRUE(t.Valid());
    EXPECT_FLOAT_EQ(t.Duration(), c.seconds);
    float from = Axis(c.rt, c.axis);
    loop.RunSeconds(c.seconds / 2);
    // Two rows often call the same action, and the first may already have brought this element to
    // its goal. With almost no distance left, the division below would mean nothing, so only
    // duration and end position are checked.
    if (std::abs(c.to - from) >= 1) {
      // Linear: as far as the time; the library's default easing (out-quad) is ahead of it.
      float x = t.Elapsed() / t.Duration();
      // Halfway through, a linear slide has covered 0.5 of its way and an out-quad one 1 - 0.5 *
      // 0.5 = 0.75. The tolerance of 0.02 therefore tells the two apart.
      float progress = (Axis(c.rt, c.axis) - from) / (c.to - from);
      EXPECT_NEAR(progress, c.linear ? x : 1 - (1 - x) * (1 - x), 0.02f);
    }
    // The extra 0.05 s carries the loop past the end of the slide: a 0.35 s slide is given 0.4 s
    // in all.
    loop.RunSeconds(c.seconds / 2 + 0.05);
    EXPECT_FLOAT_EQ(Axis(c.rt, c.axis), c.to);
  }
}

TEST_F(GameScreenTest, ThreeLayouts_AndBackFromThePreviewRestoresTheDressLayout) {
  ASSERT_TRUE(Open());
  UI* s = ui();
  HeaderUIManager* header = HeaderUIManager::instance.get();
  struct Layout {
    float dress, makeUp, review, info, backDress, backPreview, submit;
    bool exit, headerUp;
  };
  auto now = [&] {
    // The values fill the struct by position, so their order must follow the order of its fields.
    return Layout{Dress()->anchoredPosition.x, MakeUp()->anchoredPosition.y, s->btnReview->anchoredPosition.y,
                  s->btnInfoTask->anchoredPosition.x, s->btnBackDressUp->anchoredPosition.x,
                  s->btnBackPreview->anchoredPosition.x, s->btnSubmit->anchoredPosition.y,
                  s->btnExit->gameObject()->activeSelf(), header->isHide};
  };
  auto expect = [&](const Layout& want, const char* name) {
    SCOPED_TRACE(name);
    Layout got = now();
    EXPECT_FLOAT_EQ(got.dress, want.dress);
    EXPECT_FLOAT_EQ(got.makeUp, want.makeUp);
    EXPECT_FLOAT_EQ(got.review, want.review);
    EXPECT_FLOAT_EQ(got.info, want.info);
    EXPECT_FLOAT_EQ(got.backDress, want.backDress);
    EXPECT_FLOAT_EQ(got.backPreview, want.backPreview);
    EXPECT_FLOAT_EQ(got.submit, want.submit);
    EXPECT_EQ(got.exit, want.exit);
    EXPECT_EQ(got.headerUp, want.headerUp);
  };
  // In these three rows a panel at 0 is in view and one at 400 or -400 is away. The preview
  // differs from make-up in that both panels are away, the exit button is off and the header is
  // up.
  const Layout dress{0, -400, 103.5f, -15, -400, -200, -200, true, false};
  const Layout makeUp{400, 0, -103.5f, -150, 0, -200, -200, true, false};
  const Layout preview{400, -400, -103.5f, -150, -400, 0, 102.6f, false, true};
  expect(dress, "after the opening");
  EXPECT_TRUE(DressCanvas()->enabled());
  EXPECT_FALSE(MakeUpCanvas()->enabled());

  ASSERT_TRUE(Tap("Buttons/btnReview"));
  // Half a second is longer than the 0.3 s slides of the preview, so the layout is compared at
  // rest.
  loop.RunSeconds(0.5);
  expect(preview, "preview");
  EXPECT_EQ(Configs::GameState, GameState::Dress) << "the preview is no phase of its own";
  EXPECT_FALSE(DressCanvas()->enabled()) << "the away panel stops drawing";
  EXPECT_FLOAT_EQ(GameCameraController::instance->mainCamera->orthographicSize, GameCameraController::kPreviewSize);
  ASSERT_TRUE(Tap("Buttons/btnBackPreview"));
  loop.RunSeconds(0.5);
  expect(dress, "back from the preview");
  EXPECT_TRUE(DressCanvas()->enabled());
  EXPECT_FLOAT_EQ(GameCameraController::instance->mainCamera->orthographicSize, GameCameraController::kDressSize);

  ASSERT_TRUE(Tap("DressBar/Panel/btnGotoMakeup"));
  // The preview and info buttons are out while the panels still move.
  loop.RunSeconds(0.22);
  // 0.22 s lies between the 0.2 s of the buttons and the 0.35 s of the panels, so one has arrived
  // and the other is still on its way.
  EXPECT_FLOAT_EQ(s->btnReview->anchoredPosition.y, -103.5f);
  EXPECT_LT(Dress()->anchoredPosition.x, 400);
  loop.RunSeconds(0.7);
  expect(makeUp, "make-up");
  EXPECT_FALSE(DressCanvas()->enabled());

  ASSERT_TRUE(Tap("Buttons/btnBackDressUp"));
  loop.RunFrames(3);
  // The canvas must be on from the start of the slide in, or the panel would move into view
  // without being drawn.
  EXPECT_TRUE(DressCanvas()->enabled());
  // The make-up bar is drawn until its slide out has ended.
  loop.RunSeconds(0.3);
  EXPECT_TRUE(MakeUpCanvas()->enabled());
  loop.RunSeconds(0.3);
  EXPECT_FALSE(MakeUpCanvas()->enabled());
  expect(dress, "back to dressing");
}

TEST_F(GameScreenTest, Submission_RemovesTheDressingUi_AndPutsTheButtonsAndHeaderAway) {
  ASSERT_TRUE(Open());
  // A dress and shoes are worn and marked free, so the look is neither incomplete nor unpaid when
  // it is submitted.
  WearFree({"101012", "104010", "140001"});
  ASSERT_TRUE(Tap("Buttons/btnReview"));
  loop.RunSeconds(0.5);
  ASSERT_TRUE(Tap("Buttons/btnSubmit"));
  loop.RunSeconds(0.4);
  // Lookup by path also finds inactive objects, as the popup tests show, so an empty result means
  // the object is gone and not just hidden.
  for (const char* gone : {"DressBar", "MakeUpBar", "ShopDress", "ShopMakeUp", "Popups/PanelTaskInfo"})
    EXPECT_FALSE(Ui(gone)) << gone;
  EXPECT_FLOAT_EQ(ui()->btnSubmit->anchoredPosition.y, -200);
  EXPECT_FLOAT_EQ(ui()->btnBackPreview->anchoredPosition.x, -200);
  EXPECT_TRUE(HeaderUIManager::instance->isHide);
}

TEST_F(GameScreenTest, FirstMatch_LocksFourButtons_AndTheScreenTakesOneFingerAtATime) {
  // Multi-touch is switched on first, so finding it off after the opening proves that the screen
  // did it.
  input::Input::SetMultiTouchEnabled(true);
  // The fixture's constructor marks the tutorial as finished. This must be undone before the match
  // opens, since the locks are checked right after the opening.
  Configs::IsFinishTut = false;
  ASSERT_TRUE(Open());
  EXPECT_FALSE(input::Input::MultiTouchEnabled());
  for (const char* name : {"Buttons/btnBackDressUp", "DressBar/Panel/btnGotoMakeup", "Buttons/btnReview", "Buttons/btnInfoTask"})
    EXPECT_FALSE(Ui(name)->GetComponent<ui::Button>()->interactable) << name;
  EXPECT_TRUE(Ui("Buttons/btnSubmit")->GetComponent<ui::Button>()->interactable);
  // The scene's BlockButton keeps the way out locked for the first match.
  EXPECT_FALSE(Ui("Buttons/btnExit")->GetComponent<ui::Button>()->interactable);
  // The setting is static and outlives the test, so it is put back on for the tests that follow.
  input::Input::SetMultiTouchEnabled(true);
}

// ---- popups ------------------------------------------------------------------------------
TEST_F(GameScreenTest, TaskPopup_ALongTitleShrinksToItsLine_AShortOneKeepsItsSize) {
  ASSERT_TRUE(Open());
  PuInfo* info = PuInfo::instances.get();
  ui::Text* title = info->txtTitle.get();
  // The task's own title, "Garden bride", is short enough to keep the scene's font size, so the
  // size read here is the unshrunk one.
  const int sceneSize = title->fontSize;
  float width = title->GetComponent<ui::RectTransform>()->rect().w;
  // The long name comes first on purpose: the short one then has to undo the shrinking. In the
  // other order a size that never grows back would go unnoticed.
  for (const char* name : {"Mother of the Bride: Rehearsal Dinner", "Garden bride"}) {
    // The name is changed in the task object the popup holds, and showing the popup again lays the
    // title out anew.
    info->ryTask->name.en = name;
    info->ShowTaskInfo();
    EXPECT_LE(title->preferredSize().x, width) << name;
    if (std::string(name) == "Garden bride") {
      EXPECT_EQ(title->fontSize, sceneSize) << "a short name after a long one is back at the scene's size";
    } else {
      EXPECT_LT(title->fontSize, sceneSize) << name;
    }
  }
}

TEST_F(GameScreenTest, TaskPopup_ShowsTheLevelAndTask_OpensTogether_AndIgnoresASecondClose) {
  struct Case {
    int level;
    const char* text;
  } cases[] = {{0, "Lv.1"}, {3, "Lv.4"}};
  // The hook is set before the match opens because the level texts are checked straight after the
  // opening. Any other key answers with no text.
  CoreHooks::localizedString = [](std::string_view table, std::string_view key) -> std::optional<std::string> {
    if (table == "Common" && key == "txt_lv_x") return "Lv.{level}";
    return std::nullopt;
  };
  // Levels count from 0 and are shown from 1: level 0 reads "Lv.1" and level 3 reads "Lv.4".
  for (const Case& c : cases) {
    ASSERT_TRUE(Open(c.level));
    // The popup is fetched again after each opening, since a pointer from the earlier match can't
    // be relied on.
    PuInfo* info = PuInfo::instances.get();
    EXPECT_EQ(info->txtUiLevel->text, c.text);
    EXPECT_EQ(info->txtLevel->text, c.text);
  }
  PuInfo* info = PuInfo::instances.get();
  EXPECT_EQ(info->txtTitle->text, "Garden bride");
  EXPECT_EQ(info->txtDescription->text, "Dress her for the garden.");
  ASSERT_TRUE(info->imgCover->sprite);
  EXPECT_EQ(info->imgCover->GetComponent<ui::RectTransform>()->sizeDelta, (Vec2{56, 32})) << "at the cover's own size";

  // Recording starts after both openings, so the count below covers only the two close taps.
  RecordSounds();
  Transform& body = info->main->gameObject()->child(0)->transform();
  auto* closeButton = info->btnClose->GetComponent<ui::Button>();
  closeButton->onClick.Invoke();
  // No frame runs between the two calls, so the second meets a close that has only begun. It must
  // neither play the tap sound again nor restart the tween.
  closeButton->onClick.Invoke();  // during the close
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), Configs::str_sfx_button_tap), 1);
  loop.RunSeconds(0.36);
  EXPECT_NEAR(body.localScale().x, 0, 0.001) << "0.35 s to shrink away";
  EXPECT_TRUE(info->main->gameObject()->activeSelf()) << "then the backdrop fades";
  // The fade starts only after the shrinking: 0.36 s plus 0.22 s covers both, and only then is the
  // popup switched off.
  loop.RunSeconds(0.22);
  EXPECT_FALSE(info->main->gameObject()->activeSelf());
  // The flag that swallowed the second close has to be cleared by now, ready for the next opening.
  EXPECT_FALSE(info->isClick);

  // The task-info button opens it again: backdrop and body start together.
  ASSERT_TRUE(Tap("Buttons/btnInfoTask"));
  EXPECT_TRUE(Played("popup_info"));
  EXPECT_TRUE(Played("popup_open"));
  loop.RunSeconds(0.21);
  // After 0.21 s the backdrop has its full 0.75 while the body hasn't settled. Had the body waited
  // for the backdrop, it couldn't be at rest by the 0.46 s checked next.
  EXPECT_NEAR(info->mask->color.a, 0.75f, 0.001);
  EXPECT_NE(body.localScale().x, 1) << "the body is still springing";
  loop.RunSeconds(0.25);
  EXPECT_FLOAT_EQ(body.localScale().x, 1);
}

TEST_F(GameScreenTest, MissingClothesPopup_ClosesAtTheTap_AndPresses_TheFirstMissingTab) {
  // The tab is the first gap found: shoes (4) for a dress alone, the bottom (3) for a top alone,
  // and tab 2 when nothing is worn. An unpaid dress leads back to its own tab, 1.
  struct Case {
    const char* name;
    std::vector<const char*> wear;
    const char* tab;  // pressed, "" none
  } cases[] = {
      {"an unpaid dress", {"101013"}, "1"},
      {"a dress without shoes", {"101012"}, "4"},
      {"a top without a bottom", {"102001"}, "3"},
      {"separates without shoes", {"102001", "103004"}, "4"},
      {"nothing", {}, "2"},
      {"separates and shoes", {"102001", "103004", "104010"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Open());
    WearFree(c.wear);
    // Remembered before the preview and the popup, so the check can tell a pressed tab from one
    // that was open all along.
    RyType* before = match()->currentDressType;
    ASSERT_TRUE(Tap("Buttons/btnReview"));
    loop.RunSeconds(0.5);
    // The popup is switched on directly, which tests its button without going through a
    // submission.
    Ui("Popups/PUNoDressup")->SetActive(true);
    ASSERT_TRUE(Tap("Popups/PUNoDressup/card/btnBackToDressup"));
    EXPECT_FALSE(Ui("Popups/PUNoDressup")->activeSelf());
    // One frame is about 0.017 s, short of the 0.03 s delay. The 0.1 s that follows is well past
    // it.
    loop.RunFrames(1);
    EXPECT_EQ(match()->currentDressType, before) << "not before 0.03 s";
    loop.RunSeconds(0.1);
    // A complete look has no tab to press, so the tab that was open must still be open.
    if (*c.tab) EXPECT_EQ(match()->currentDressType->id, c.tab);
    else EXPECT_EQ(match()->currentDressType, before);
  }
}

TEST_F(GameScreenTest, NoMakeUpPopup_SubmitsWithoutATest_OrGoesToMakeUp) {
  ASSERT_TRUE(Open());
  ASSERT_TRUE(Tap("Buttons/btnReview"));
  loop.RunSeconds(0.5);
  // The same popup object serves both halves of the test: first the way to make-up, then the
  // submission from there.
  GameObject* popup = Ui("Popups/PUNoMakeup");
  popup->SetActive(true);
  loop.RunSeconds(0.5);
  ASSERT_TRUE(Tap("Popups/PUNoMakeup/card/btnMakeup"));
  loop.RunSeconds(0.7);
  EXPECT_FALSE(popup->activeSelf());
  EXPECT_EQ(Configs::GameState, GameState::MakeUp);
  EXPECT_TRUE(MakeUpCanvas()->enabled());

  popup->SetActive(true);
  loop.RunSeconds(0.5);
  ASSERT_TRUE(Tap("Popups/PUNoMakeup/card/btnQuickSubmit"));
  // The submission is bracketed: not yet logged at 0.36 s, logged by 0.46 s, and the popup is off
  // by 0.66 s.
  loop.RunSeconds(0.36);
  EXPECT_FALSE(Logged("Submit look: task 11"));
  loop.RunSeconds(0.1);
  EXPECT_TRUE(Logged("Submit look: task 11")) << "nothing worn, and no outfit test in the way";
  loop.RunSeconds(0.2);
  EXPECT_FALSE(popup->activeSelf());
}

TEST_F(GameScreenTest, PermissionPopup_OpensTheAppSettings_AndAFailureIsLoggedWithThePopupKept) {
  auto device = std::make_shared<sdk::FakeDevice>();
  // The fake replaces the device service before the tap, so the request for the settings page
  // lands in its call list.
  sdk::Services::Get().device = device;
  ASSERT_TRUE(Open());
  GameObject* popup = Ui("Popups/PUPermission");
  // An empty string is the command's answer for success; the popup is opened by its field name
  // here, not by its path.
  ASSERT_EQ(dressup::OpenGamePopupCommand({"pUPermission"}), "");
  ASSERT_TRUE(popup->activeSelf());
  ASSERT_TRUE(Tap("Popups/PUPermission/card/btnGotoSetting"));
  loop.RunFrames(1);
  // The whole list is compared, so a second call from the same tap would fail as well.
  EXPECT_EQ(device->calls, std::vector<std::string>{"OpenAppDetailsSettings"});

  device->settingsPageFails = true;
  ASSERT_TRUE(Tap("Popups/PUPermission/card/btnGotoSetting"));
  loop.RunSeconds(0.6);
  EXPECT_TRUE(Logged("the app's settings page could not be opened: no activity handles the settings page"));
  // The popup stays after a failure, so the player can try again or close it by its own button.
  EXPECT_TRUE(popup->activeSelf());
  ASSERT_TRUE(Tap("Popups/PUPermission/card/btnClose"));
  EXPECT_FALSE(popup->activeSelf());
}

TEST_F(GameScreenTest, TaskInfoPanel_ListensOnlyWhileShown) {
  ASSERT_TRUE(Open());
  GameObject* panel = Ui("Popups/PanelTaskInfo");
  // The panel is switched on and off with no frame between, so it has to start and stop listening
  // within those calls.
  panel->SetActive(true);
  auto* info = panel->GetComponent<PanelTaskInfo>();
  EXPECT_TRUE(info->listening());
  panel->SetActive(false);
  EXPECT_FALSE(info->listening());
}

}  // namespace
