// The settings popup: its lasting switches, the open and close animations, the language list
// inside it, the match's item panel in "Game", feedback, the developer button, and the store
// page for the rate-us dialogue.
#include "SettingsTestKit.h"
#include "core/CoreUi.h"

#include "services/ReviewAssistant.h"

using namespace engine;
using namespace engine::ui;

namespace {
const Color kDark = Color::Rgba8(0x4D, 0x37, 0x25);

// Loose comparison for a value sampled in the middle of frame-stepped animation, where exact
// equality can't be expected.
bool Near(float a, float b) { return std::abs(a - b) < 0.02f; }

// A tap on a switch as the event system delivers it.
void Tap(SwitchButton* sw) {
  // Going through the Toggle runs the same listeners as a real click; calling the switch directly
  // would leave that wiring untested.
  PointerEventData e;
  sw->GetComponent<Toggle>()->OnPointerClick(e);
}
}  // namespace

// A setting is off when its key exists, whatever the value, and on when the key is absent. The
// three switches are tapped off and on again in one popup, so each case hands the next an unmuted
// start.
TEST_F(SettingsTest, Switches_OffStoresTheKeyMutesAndSendsOneEvent_OnDeletesItSilently) {
  struct Case {
    const char* type;
    const char* key;
    const char* event;
    // Each flag covers two sources: effects with the loop source, and music with the extra music
    // source.
    bool mutesEffects, mutesMusic;
  };
  const Case cases[] = {
      {"VIBRATION", "TURN_OFF_VIBRATION", "setting_vibration_off", false, false},
      {"SOUND", "TURN_OFF_SOUND", "setting_sound_off", true, false},
      {"MUSIC", "TURN_OFF_MUSIC", "setting_music_off", false, true},
  };
  SettingController* popup = OpenSettings();
  ASSERT_NE(popup, nullptr);
  AudioSystem& audio = Audio::System();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    SwitchButton* sw = c.type == std::string("VIBRATION") ? popup->btnVibration.get()
                       : c.type == std::string("SOUND")   ? popup->btnSound.get()
                                                          : popup->btnMusic.get();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->Key(), c.key);
    EXPECT_TRUE(sw->isOn);
    RectTransform* knob = sw->switchBtn.get();
    // The knob rests at x = 32 for on and x = -32 for off.
    EXPECT_FLOAT_EQ(knob->anchoredPosition.x, 32);
    EXPECT_EQ(sw->txtOn->color, kDark);
    EXPECT_EQ(sw->txtOff->color, Color::White());

    Tap(sw);
    // Checks the stored type as well as the value: the key holds the integer 0, not a text or a
    // flag.
    auto stored = prefs().GetAsText(c.key);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->kind, "int");
    EXPECT_EQ(stored->text, "0");
    EXPECT_EQ(Events(c.event), 1);
    EXPECT_EQ(audio.effects().mute(), c.mutesEffects);
    EXPECT_EQ(audio.loop().mute(), c.mutesEffects);
    EXPECT_EQ(audio.music().mute(), c.mutesMusic);
    EXPECT_EQ(audio.musicExtra().mute(), c.mutesMusic);
    EXPECT_FALSE(sw->isOn);
    // The label colours change at once; the knob slides for 0.15 s.
    EXPECT_EQ(sw->txtOff->color, kDark);
    EXPECT_EQ(sw->txtOn->color, Color::White());
    // At 0.1 s the slide is still under way; the further 0.06 s brings it to 0.16 s, just past its
    // 0.15 s length.
    loop.RunSeconds(0.1);
    EXPECT_GT(knob->anchoredPosition.x, -32);
    loop.RunSeconds(0.06);
    EXPECT_FLOAT_EQ(knob->anchoredPosition.x, -32);

    Tap(sw);
    EXPECT_FALSE(prefs().HasKey(c.key));
    // The count covers the whole test, so still 1 after the second tap means that turning on sent
    // nothing.
    EXPECT_EQ(Events(c.event), 1);
    EXPECT_FALSE(audio.effects().mute());
    EXPECT_FALSE(audio.music().mute());
    EXPECT_TRUE(sw->isOn);
    loop.RunSeconds(0.16);
    EXPECT_FLOAT_EQ(knob->anchoredPosition.x, 32);
    EXPECT_EQ(sw->txtOn->color, kDark);
  }
}

// The keys are written before the popup opens, because the switches take their state from the
// prefs as they start. The value 0 still means off: the key's presence decides.
TEST_F(SettingsTest, Switches_StartOnTheStoredStateWithoutSliding) {
  prefs().SetInt("TURN_OFF_MUSIC", 0);
  prefs().SetInt("TURN_OFF_VIBRATION", 0);
  SettingController* popup = OpenSettings();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->btnMusic->isOn);
  EXPECT_FALSE(popup->btnVibration->isOn);
  EXPECT_TRUE(popup->btnSound->isOn);
  // Only a frame has run since opening, too short for a 0.15 s slide, so the knob must have been
  // placed at -32 directly.
  EXPECT_FLOAT_EQ(popup->btnMusic->switchBtn->anchoredPosition.x, -32);
  EXPECT_FLOAT_EQ(popup->btnSound->switchBtn->anchoredPosition.x, 32);
  EXPECT_EQ(popup->btnMusic->txtOff->color, kDark);
  // Turning a stored "off" back on sends nothing.
  Tap(popup->btnMusic.get());
  EXPECT_FALSE(prefs().HasKey("TURN_OFF_MUSIC"));
  EXPECT_EQ(Events("setting_music_off"), 0);
}

TEST_F(SettingsTest, ShowSetting_FadesTheBackdropAndSpringsThePanel_ThenPreparesSupport) {
  SettingController* popup = OpenSettings();
  ASSERT_NE(popup, nullptr);
  // The popup has to belong to the active scene, so that it goes away with it.
  EXPECT_EQ(popup->gameObject()->scene()->name(), kBareScene);
  EXPECT_TRUE(popup->background->gameObject()->activeSelf());
  EXPECT_EQ(popup->GetComponent<Canvas>()->renderMode, RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(Sounds(Configs::str_sfx_popup_open), 1);
  loop.RunSeconds(0.2);
  EXPECT_TRUE(Near(popup->background->color.a, 0.75f)) << popup->background->color.a;
  // Out-back: past full size before it settles.
  float most = 0;
  // The condition doubles as a sampler: it runs on each turn of the loop and keeps the largest
  // scale seen, since the overshoot is gone by the time the panel settles.
  loop.RunUntil([&] {
    most = std::max(most, ScaleOf(popup->puMainSetting));
    return GetTime().time > 0.44;
  });
  EXPECT_GT(most, 1.01f);
  // Support is left alone while the panel is still springing; the call is expected only after the
  // animation has ended.
  EXPECT_TRUE(support->calls.empty());
  loop.RunSeconds(0.05);
  EXPECT_FLOAT_EQ(ScaleOf(popup->puMainSetting), 1);
  loop.RunFrames(2);
  EXPECT_EQ(support->calls, std::vector<std::string>{"Activate"});
}

TEST_F(SettingsTest, CloseSetting_TwoTapsCloseOnce) {
  SettingController* popup = OpenSettings();
  loop.RunSeconds(0.5);
  // Drops the opening sound, so the counts below concern closing alone.
  sounds.clear();
  popup->CloseSetting();
  loop.RunSeconds(0.1);
  // Arrives while the first close is still animating and must be ignored: a second tap sound would
  // show that it ran again.
  popup->CloseSetting();
  EXPECT_EQ(Sounds(Configs::str_sfx_button_tap), 1);
  // 0.36 s after the first close the panel has shrunk to nothing but the backdrop is still there;
  // it goes within the next 0.21 s. The two end one after the other.
  loop.RunSeconds(0.26);
  EXPECT_FLOAT_EQ(ScaleOf(popup->puMainSetting), 0);
  EXPECT_TRUE(popup->background->gameObject()->activeSelf());
  loop.RunSeconds(0.21);
  EXPECT_FALSE(popup->background->gameObject()->activeSelf());
  // The flag that blocks a second close has to drop at the end, or the reopened popup could not be
  // closed.
  EXPECT_FALSE(popup->isCloseSetting);
  // Shut, it opens again.
  popup->ShowSetting();
  loop.RunSeconds(0.5);
  EXPECT_FLOAT_EQ(ScaleOf(popup->puMainSetting), 1);
  EXPECT_TRUE(popup->background->gameObject()->activeSelf());
}

TEST_F(SettingsTest, ShowSetting_InGameClosesThePhasesItemPanel_AndOpensWhenThereIsNone) {
  struct Case {
    const char* scene;
    GameState phase;
    int hook;  // 0 none, 1 closes a panel, 2 the panel is gone, 3 throws
    bool called;
  };
  // The hook is asked only in "Game", and with the current phase. Its answer does not matter to
  // the popup: a false return, an exception or no hook at all still lets the settings open.
  const Case cases[] = {
      {"Game", GameState::Dress, 1, true},  {"Game", GameState::MakeUp, 1, true},
      {"Game", GameState::MakeUp, 2, true},  // after the submission
      {"Game", GameState::Dress, 3, true},   {"Game", GameState::Dress, 0, false},
      {kBareScene, GameState::MakeUp, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " hook " + std::to_string(c.hook));
    Open(c.scene);
    Configs::GameState = c.phase;
    std::vector<GameState> asked;
    // Cleared for each case, or the hook 0 row would still call the previous row's function.
    SettingController::closeShopPanel = {};
    if (c.hook)
      SettingController::closeShopPanel = [&asked, hook = c.hook](GameState phase) {
        asked.push_back(phase);
        if (hook == 3) throw std::runtime_error("no panel");
        return hook == 1;
      };
    SettingController* popup = OpenSettings();
    ASSERT_NE(popup, nullptr);
    // Comparing whole lists also catches a second call or a wrong phase.
    EXPECT_EQ(asked, c.called ? std::vector<GameState>{c.phase} : std::vector<GameState>{});
    loop.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(ScaleOf(popup->puMainSetting), 1);
  }
  // Only the throwing case produces this line: the exception is caught and logged with its text.
  EXPECT_TRUE(Logged("closing the item panel failed: no panel"));
}

TEST_F(SettingsTest, LanguageButton_ShowsTheStoredLanguagesName_OrEnglish) {
  Configs::CurrentLanguage = "vi";
  SettingController* popup = OpenSettings();
  Text* label = popup->btnLanguage->gameObject()->child(0)->GetComponent<Text>();
  EXPECT_EQ(label->text, "Tiếng Việt");
  popup->CloseSetting();
  loop.RunSeconds(1);
  // No row of the content list has the code "xx", so the name falls back to English. The popup is
  // closed and shown again because the label is worked out on showing.
  Configs::CurrentLanguage = "xx";
  popup->ShowSetting();
  loop.RunFrames(1);
  EXPECT_EQ(label->text, "English");
  // A row of the list names its language on the button.
  UILanguageController::setLanguageName("Français");
  EXPECT_EQ(label->text, "Français");
}

// The two panels trade places: the settings panel shrinks before the list reaches full size, and
// closing the list runs the exchange backwards. The second press on close falls inside the running
// animation and must add neither a sound nor another return of the panel.
TEST_F(SettingsTest, LanguageList_ReplacesThePanel_AndItsCloseBringsThePanelBackOnce) {
  SettingController* popup = OpenSettings();
  loop.RunSeconds(0.5);
  sounds.clear();
  popup->ShowLanguagePopup();
  loop.RunFrames(1);
  // Once by the settings, once by the list itself.
  EXPECT_EQ(Sounds(Configs::str_sfx_popup_open), 2);
  GameObject* list = popup->puSelectLanguage->gameObject();
  EXPECT_TRUE(list->activeSelf());
  ASSERT_TRUE(UILanguageController::instance);
  EXPECT_FALSE(list->Find("LanguagePopup/dim")->activeSelf());
  loop.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(ScaleOf(popup->puMainSetting), 0);
  loop.RunSeconds(0.06);
  EXPECT_FLOAT_EQ(ScaleOf(popup->puSelectLanguage), 1);

  Button* close = list->Find("LanguagePopup/panel/btnClose")->GetComponent<Button>();
  close->onClick.Invoke();
  loop.RunSeconds(0.1);
  close->onClick.Invoke();
  EXPECT_EQ(Sounds(Configs::str_sfx_button_tap), 1);
  // 0.36 s after the first press the list is inactive and its guard flag is down; the settings
  // panel needs the following 0.2 s to grow back to full size.
  loop.RunSeconds(0.26);
  EXPECT_FALSE(list->activeSelf());
  EXPECT_FALSE(popup->isCloseLanguage);
  loop.RunSeconds(0.2);
  EXPECT_FLOAT_EQ(ScaleOf(popup->puMainSetting), 1);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
}

TEST_F(SettingsTest, DeveloperButton_ShowsOnlyWhileThePanelExists_AndOpensIt) {
  SettingController* popup = OpenSettings();
  EXPECT_FALSE(popup->btnDebug->activeSelf());
  // The popup is removed, and a frame is run to complete the destruction, so that the next opening
  // builds a fresh one that sees the developer panel.
  Destroy(popup->gameObject());
  loop.RunFrames(1);

  GameObject* panel = DebugTool::Build(nullptr);
  popup = OpenSettings();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->btnDebug->activeSelf());
  EXPECT_FALSE(panel->child(1)->activeSelf());
  popup->btnDebug->GetComponent<Button>()->onClick.Invoke();
  EXPECT_TRUE(panel->child(1)->activeSelf());
}

// Being activated is not enough: until support reports itself initialized, a tap only logs. The
// log text is matched literally, spelling included.
TEST_F(SettingsTest, SendFeedBack_OpensTheFormOnlyOnceSupportIsReady) {
  SettingController* popup = OpenSettings();
  loop.RunSeconds(0.5);
  ASSERT_TRUE(support->active);
  popup->SendFeedBack();
  EXPECT_TRUE(Logged("Something Errot"));
  EXPECT_EQ(support->calls, std::vector<std::string>{"Activate"});
  support->initialized = true;
  popup->SendFeedBack();
  // One Activate from opening the popup, then the pair from the second tap. Old data is cleared
  // before the form opens.
  ASSERT_EQ(support->calls.size(), 3u);
  EXPECT_EQ(support->calls[1], "ClearData");
  // A prefix test, since the recorded call may carry its arguments after the name.
  EXPECT_EQ(support->calls[2].rfind("OpenCreateRequest", 0), 0u);
  // The event counts taps, so the refused first one is included.
  EXPECT_EQ(Events("setting_send_feedback"), 2);
}

TEST_F(SettingsTest, HeaderSettingsButton_OpensTheScenesOnePopup) {
  GameObject* header = Scenes().Instantiate(coreui::kHeaderAddress);
  ASSERT_NE(header, nullptr);
  HeaderUIManager::instance->OpenSetting();
  loop.RunFrames(1);
  ASSERT_TRUE(SettingController::instance);
  EXPECT_EQ(Events("ui_button_click"), 1);
  EXPECT_EQ(Events("complete_funtion"), 1);
  GameObject* first = SettingController::instance->gameObject();
  // The popup already exists, so this press must show the same object and not create another.
  HeaderUIManager::instance->OpenSetting();
  loop.RunFrames(1);
  EXPECT_EQ(SettingController::instance->gameObject(), first);
  // A second copy of the asset goes at once.
  Ref<GameObject> copy(Scenes().Instantiate(SettingController::kAddress));
  // Gives the surplus copy time to remove itself; the Ref then tests false, and the first popup
  // stays the registered instance.
  loop.RunFrames(1);
  EXPECT_FALSE(copy);
  EXPECT_EQ(SettingController::instance->gameObject(), first);
}

TEST_F(SettingsTest, ShowReview_OpensTheStorePageThenClosesTheRateUsPopup) {
  std::vector<std::string> order;
  // Records how many links were open at the moment of closing. "close 1" therefore proves that the
  // store page came first; the opposite order would give "close 0".
  ServiceHooks::closeRateUs = [&] { order.push_back("close " + std::to_string(links->opened.size())); };
  auto* review = GameObject::Create("review")->AddComponent<ReviewAssistant>();
  review->ShowReview();
  EXPECT_EQ(links->opened,
            std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.bouquet.weddingdressup"});
  EXPECT_EQ(order, std::vector<std::string>{"close 1"});
}
