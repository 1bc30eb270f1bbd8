/*
 * Builds the settings popup, opens and closes it, and keeps its three switches in the saved
 * preferences. Build assembles the objects while the root is inactive and activates it last, so
 * Awake and Prepare find their fields set. Open, reached through the header hook, makes the popup
 * when `instance` is empty and starts ShowSettingRun. A tap on a switch goes from the engine's
 * toggle through SwichClick to the bound action, and Action saves the new state, applies it and
 * flips the switch. Callbacks that may run late hold a Ref and test it, because the popup can be
 * destroyed with its scene in the meantime.
 */
#include "startup/SettingController.h"

#include <exception>

#include "core/CoreHooks.h"
#include "core/HeaderUIManager.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/SoundController.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"
#include "services/CMPController.h"
#include "services/IronSourceController.h"
#include "services/QWCustomerCare.h"
#include "services/QWNativeCode.h"
#include "startup/DebugTool.h"
#include "startup/LanguageLoader.h"
#include "startup/LoadingScenes.h"
#include "startup/SettingUi.h"

using namespace engine;
using namespace engine::ui;

namespace {
void Play(const std::string& sfx) {
  look::PlaySfx(sfx);
}

// The image is the tween's target, and KillPanelTweens stops a fade by naming that same image.
// Only the alpha changes, so the colour given in Build stays.
Tween Fade(Image* image, float alpha, float seconds) {
  return Tween::To<float>(Ref<Object>(image), [image] { return image->color.a; },
                          [image](float a) { image->color.a = a; }, alpha, seconds);
}

// Scales from the current size, so a reversal halfway continues from where the panel is.
Tween ScaleTo(RectTransform* rt, float to, float seconds, Ease ease) {
  return Tweens::Scale(rt->gameObject()->transform(), to, seconds).SetEase(ease);
}
}  // namespace

// ---- SwitchButton -----------------------------------------------------------------------

void SwitchButton::Awake() {
  // The listener holds a Ref and not `this`, so a call after the component is gone does nothing.
  Ref<SwitchButton> self(this);
  if (Toggle* t = toggle())
    t->onValueChanged.AddListener([self](bool) {
      if (self) self->SwichClick();
    });
}

Toggle* SwitchButton::toggle() const { return GetComponent<Toggle>(); }

// The toggle has already turned when this runs, while isOn still holds the old state. The bound
// action reads that old state and then calls Switch. With no action, Show slides the toggle back
// to isOn.
void SwitchButton::SwichClick() {
  if (switchAction) {
    switchAction();
    return;
  }
  // Nothing bound: the tap leaves the state as it was.
  Show(true);
}

// Used for the state read from the preferences: it neither slides nor runs switchAction, so
// nothing is saved or logged.
void SwitchButton::Setup(bool on) {
  isOn = on;
  Show(false);
}

void SwitchButton::Switch() {
  isOn = !isOn;
  Show(true);
}

// Brings the toggle in line with isOn. Example: a tap on a switch that is on turns the toggle off,
// Switch sets isOn to false, both agree and the slide goes on undisturbed. With no action bound
// isOn stays true, the two differ, and the toggle is sent back.
void SwitchButton::Show(bool animate) {
  Toggle* t = toggle();
  // A tap has already turned the toggle; it is sliding there.
  if (!t || (animate && t->isOn() == isOn && t->isSliding())) return;
  // Set without notifying: a notification would enter SwichClick again and run the action a second
  // time for one tap.
  t->SetIsOnWithoutNotify(isOn, animate);
}

// ---- SettingController ----------------------------------------------------------------

void SettingController::Awake() {
  // A second copy leaves before Prepare, so it never takes over the hook or subscribes its texts.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  // The hook captures nothing and looks `instance` up at call time, so it follows whichever popup
  // is current.
  UILanguageController::setLanguageName = [](const std::string& name) {
    if (instance) instance->SetLanguageName(name);
  };
  Prepare();
}

// Runs for a rejected second copy too. That copy must not clear `instance` or the language hook,
// which belong to the living popup, hence the test between the two parts.
void SettingController::OnDestroy() {
  texts_.Unsubscribe();
  if (instance.get() != this) return;
  instance.reset();
  UILanguageController::setLanguageName = {};
}

// Once, as the popup wakes: a switch tapped in the popup's first frame already has its action.
void SettingController::Prepare() {
  if (Text* v = txtVersion.get()) {
    v->text = std::string("Ver ") + LoadingScenes::kAppVersion + "_" + QWNativeCode::GetValue();
    look::FitText(v, v->fontSize, 14, look::FitMode::Line);
  }
  // Decided once, as the popup wakes: a developer panel that appears later does not bring the
  // button up in this popup.
  if (GameObject* debug = btnDebug.get()) debug->SetActive(bool(DebugTool::instance));
  Ref<SettingController> self(this);
  if (SwitchButton* b = btnVibration.get()) b->switchAction = [self] { if (self) self->VibrationAction(); };
  if (SwitchButton* b = btnSound.get()) b->switchAction = [self] { if (self) self->SoundAction(); };
  if (SwitchButton* b = btnMusic.get()) b->switchAction = [self] { if (self) self->MusicAction(); };
  // Only the presence of the key counts, not its value: with "TURN_OFF_MUSIC" saved as 0 the music
  // switch starts off. Key() needs `type`, which Build sets before the root is activated.
  for (SwitchButton* b : {btnVibration.get(), btnSound.get(), btnMusic.get()})
    if (b) b->Setup(!Prefs::Get().HasKey(b->Key()));
  // Subscribing also writes the texts at once, so the popup starts in the current language.
  texts_.Subscribe();
}

// Must run before the first Open, which makes the popup by this address.
void SettingController::RegisterPrefab() {
  SceneManager::RegisterPrefab(kAddress, [](GameObject* parent) { return Build(parent); });
  HeaderHooks::showSetting = &SettingController::Open;
}

// Instantiating runs Build, whose last step wakes the component, and Awake fills `instance`. The
// second test therefore sees the new popup, or finds that none could be made.
void SettingController::Open() {
  if (!instance) Scenes().Instantiate(kAddress);
  if (instance) instance->ShowSetting();
  else Log::Error("Settings: the popup could not be made in this scene");
}

void SettingController::ShowSetting() { Forget(ShowSettingRun(Ref<SettingController>(this)), "ShowSetting"); }

// Static, with the Ref taken by value: the coroutine keeps its own handle and can tell after a
// wait that the popup has gone.
Task<void> SettingController::ShowSettingRun(Ref<SettingController> self) {
  Scene* scene = Scenes().activeScene();
  if (scene && scene->name() == "Game") {
    // After the submission the panels are gone: the popup opens all the same.
    bool closed = false;
    // An exception from the hook is logged and swallowed, so trouble in the match's panel cannot
    // keep the settings from opening. An empty hook and a hook that returns false both end in the
    // same log line.
    try {
      closed = closeShopPanel && closeShopPanel(Configs::GameState);
    } catch (const std::exception& e) {
      Log::Error(std::string("Settings: closing the item panel failed: ") + e.what());
    }
    if (!closed) Log::Info("Settings: no item panel to close");
  }
  if (!self) co_return;
  self->SetLanguageName(LanguageLoader::GetLanguageName());
  // A close still running would switch the backdrop off under the opened popup.
  self->KillPanelTweens();
  // The close sequence clears this at its end; it is cleared here as well because a leftover true
  // would make CloseSetting ignore the next tap.
  self->isCloseSetting = false;
  Image* bg = self->background.get();
  RectTransform* main = self->puMainSetting.get();
  if (!bg || !main) co_return;
  bg->gameObject()->SetActive(true);
  if (auto* canvas = self->GetComponent<Canvas>()) canvas->renderMode = RenderMode::ScreenSpaceCamera;
  // Not awaited: the fade (0.2 s) runs beside the panel's scaling (0.45 s), and only the longer
  // one is waited for.
  Fade(bg, kBackgroundAlpha, kFadeSeconds);
  Play(Configs::str_sfx_popup_open);
  Tween open = ScaleTo(main, 1.f, kOpenSeconds, Ease::OutBack);
  co_await open;
  // The scene may have been left during those 0.45 s, taking the popup with it.
  if (!self) co_return;
  if (QWCustomerCare* care = QWCustomerCare::instance.get()) care->InitZendesk();
}

// Three targets, because the tweens are filed under different objects: the close sequence under
// this component, the panel's scaling under its game object, and the fade under the image.
void SettingController::KillPanelTweens() {
  Tweens::Kill(this);
  if (RectTransform* main = puMainSetting.get()) Tweens::Kill(main->gameObject());
  if (Image* bg = background.get()) Tweens::Kill(bg);
}

// The flag stays set from the tap to the end of the closing animation, so a second tap starts
// neither another ad nor another sequence.
void SettingController::CloseSetting() {
  if (isCloseSetting) return;
  isCloseSetting = true;
  Play(Configs::str_sfx_button_tap);
  Ref<SettingController> self(this);
  // May run long after the tap, once the ad service calls it, so the popup and its parts are
  // looked up afresh.
  auto done = [self] {
    if (!self) return;
    RectTransform* main = self->puMainSetting.get();
    Image* bg = self->background.get();
    // The steps run one after the other: the panel shrinks for 0.35 s, then the backdrop fades for
    // 0.2 s, so the callback comes about 0.55 s after the start. Created under this component so
    // that KillPanelTweens can stop it.
    Sequence seq = Sequence::Create(Ref<Object>(self.get()));
    if (main) seq.Append(ScaleTo(main, 0.f, kCloseSeconds, Ease::InBack));
    if (bg) seq.Append(Fade(bg, 0.f, kFadeSeconds));
    seq.AppendCallback([self] {
      if (!self) return;
      self->isCloseSetting = false;
      // The backdrop takes taps even at alpha 0, so it has to be switched off for the scene below
      // to be reachable again.
      if (Image* b = self->background.get()) b->gameObject()->SetActive(false);
    });
  };
  if (IronSourceController* ads = IronSourceController::instances.get()) ads->ShowAdsFull("Setting_Back", done);
  else done();
}

// The main panel shrinks while the list grows. The list is activated before its tween, as Build
// leaves it inactive at scale 0.
void SettingController::ShowLanguagePopup() {
  Play(Configs::str_sfx_popup_open);
  if (RectTransform* main = puMainSetting.get()) ScaleTo(main, 0.f, kMainOutSeconds, Ease::InBack);
  if (RectTransform* list = puSelectLanguage.get()) {
    list->gameObject()->SetActive(true);
    ScaleTo(list, 1.f, kLanguageSeconds, Ease::OutBack);
  }
}

// The list is switched off and the flag cleared only when it has shrunk; until then more taps on
// its close button are ignored. The main panel starts back after 0.1 s and needs 0.35 s, so it is
// in place at 0.45 s, just after the list has gone at 0.35 s.
void SettingController::HideLanguagePopup() {
  if (isCloseLanguage) return;
  isCloseLanguage = true;
  Play(Configs::str_sfx_button_tap);
  Ref<SettingController> self(this);
  if (RectTransform* list = puSelectLanguage.get()) {
    ScaleTo(list, 0.f, kLanguageSeconds, Ease::InBack).OnComplete([self] {
      if (!self) return;
      if (RectTransform* l = self->puSelectLanguage.get()) l->gameObject()->SetActive(false);
      self->isCloseLanguage = false;
    });
  } else {
    // Without a list no tween completes, so the flag has to be cleared here or the next call would
    // return at once.
    isCloseLanguage = false;
  }
  if (RectTransform* main = puMainSetting.get()) ScaleTo(main, 1.f, kLanguageSeconds, Ease::OutBack).SetDelay(kMainBackDelay);
}

void SettingController::SendFeedBack() {
  LogEvent::setting_send_feedback();
  if (QWCustomerCare* care = QWCustomerCare::instance.get()) care->OpenFeedBack();
  else Log::Error("Something Errot");
}

void SettingController::OpenDebug() {
  if (DebugTool* tool = DebugTool::instance.get()) tool->ShowUI();
}

// Relies on the label being the button's first child, the order in which WideButton builds it. The
// text is fitted anew from size 36 down to 16, so a short name after a long one gets its full size
// back.
void SettingController::SetLanguageName(const std::string& name) {
  RectTransform* button = btnLanguage.get();
  if (!button || button->gameObject()->childCount() == 0) return;
  if (auto* label = button->gameObject()->child(0)->GetComponent<Text>()) {
    label->text = name;
    look::FitText(label, 36, 16, look::FitMode::Line);
  }
}

void SettingController::UnlockAllLevel() {
  if (Loop* loop = Loop::Current()) loop->Quit(0);
}

// isOn still holds the state before the tap. On to off writes the key, passes true to `apply` and
// logs the event; off to on deletes the key, passes false and logs nothing. Both callbacks are
// plain function pointers, so the lambdas passed in cannot capture.
void SettingController::Action(SwitchButton* button, void (*apply)(bool off), void (*event)()) {
  if (!button) return;
  if (button->isOn) {
    Prefs::Get().SetInt(button->Key(), 0);
    apply(true);
    event();
  } else {
    Prefs::Get().DeleteKey(button->Key());
    apply(false);
  }
  // Comes last, since the branch above depends on the old value of isOn.
  button->Switch();
}

// Nothing to apply at once: the saved key is the whole effect of this switch here.
void SettingController::VibrationAction() {
  Action(btnVibration.get(), [](bool) {}, &LogEvent::setting_vibration_off);
}

// The choice is saved even when no SoundController exists; only the immediate muting is skipped.
void SettingController::SoundAction() {
  Action(btnSound.get(), [](bool off) {
    if (SoundController* s = SoundController::instance.get()) s->SetMuteSFX(off);
  }, &LogEvent::setting_sound_off);
}

void SettingController::MusicAction() {
  Action(btnMusic.get(), [](bool off) {
    if (SoundController* s = SoundController::instance.get()) s->SetMuteBGM(off);
  }, &LogEvent::setting_music_off);
}


// ---- the asset ------------------------------------------------------------------------------

namespace {
// Starts fully transparent; opening fades the alpha to kBackgroundAlpha.
const Color kDim = Color::Rgba8(40, 10, 30, 0);

}  // namespace

GameObject* SettingController::Build(GameObject* parent) {
  // The fields are set before the component wakes, as a scene's are.
  GameObject* root = settingui::PopupRoot("SettingPopup", parent, kSortingLayer, kSortingOrder);
  auto* c = root->AddComponent<SettingController>();
  Ref<SettingController> ref(c);

  Image* bg = kit::AddImage(kit::FullBox(root, "background"), kDim);
  bg->raycastTarget = true;  // nothing under the popup takes taps
  bg->gameObject()->SetActive(false);
  c->background = bg;

  RectTransform* main = kit::CenterBox(root, "puMainSetting", {0, 10}, {680, 880});
  look::Picture(main, "Panels/panel_settings")->raycastTarget = true;
  // Scale 0 is the closed state, from which ShowSettingRun grows the panel to 1.
  main->gameObject()->transform().SetLocalScale({0, 0});
  c->puMainSetting = main;
  GameObject* panel = main->gameObject();
  Text* title = settingui::Label(panel, "title", {0, 388}, {440, 80}, 46, look::kOnBand);
  c->texts_.Add(title, "txt_settings", "Settings");
  RectTransform* close = kit::Box(panel, "btnCloseSetting", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {96, 96});
  kit::Bind(look::PictureButton(close, "Buttons/btn_close"), ref, &SettingController::CloseSetting);
  // The developer button sits in the other corner, so the panel looks the same without it.
  RectTransform* debug = kit::Box(panel, "btnDebug", {0, 1}, {0, 1}, {0.5f, 0.5f}, {40, -40}, {96, 96});
  kit::Bind(look::PictureButton(debug, "Buttons/btn_developer"), ref, &SettingController::OpenDebug);
  debug->gameObject()->SetActive(false);
  c->btnDebug = debug->gameObject();

  // The member pointer says which field of the controller receives the row's switch, so one loop
  // can fill all three.
  struct RowSpec {
    const char* row;
    const char* button;
    const char* type;
    const char* icon;
    const char* key;
    const char* fallback;
    Ref<SwitchButton> SettingController::*field;
  };
  const RowSpec rows[] = {
      {"rowMusic", "btnMusic", "MUSIC", "music", "txt_music", "Music", &SettingController::btnMusic},
      {"rowSound", "btnSound", "SOUND", "sound", "txt_sound", "Sound", &SettingController::btnSound},
      {"rowVibration", "btnVibration", "VIBRATION", "vibration", "txt_vibration", "Vibration",
       &SettingController::btnVibration},
  };
  // Rows are 124 apart, at -168, -292 and -416. The wide buttons below, at -548 and -672, have
  // fixed positions, so another row would need them moved.
  float y = -168;
  for (const RowSpec& r : rows) {
    GameObject* row = settingui::Row(panel, r.row, y, r.icon, r.key, r.fallback, c->texts_);
    Toggle* toggle = settingui::Switch(row, r.button, c->texts_);
    auto* sw = toggle->gameObject()->AddComponent<SwitchButton>();
    // Part of the saved key, so changing one of these words would lose the players' stored choice.
    sw->type = r.type;
    sw->txtOn = static_cast<Text*>(toggle->onLabel);
    sw->txtOff = static_cast<Text*>(toggle->offLabel);
    sw->switchBtn = toggle->knob;
    c->*(r.field) = sw;
    y -= 124;
  }

  Text* languageLabel = nullptr;
  Button* language = settingui::WideButton(panel, "btnLanguage", -548, "btn_teal_wide", "language", &languageLabel);
  c->btnLanguage = language->GetComponent<RectTransform>();
  // Stands only until the first opening, when SetLanguageName writes the real name. It is kept out
  // of texts_, because a refresh would overwrite that name.
  languageLabel->text = "English";
  kit::Bind(language, ref, &SettingController::ShowLanguagePopup);
  Text* feedbackLabel = nullptr;
  Button* feedback = settingui::WideButton(panel, "btnFeedback", -672, "btn_pink_wide", "feedback", &feedbackLabel);
  c->texts_.Add(feedbackLabel, "txt_feedback", "Feedback");
  kit::Bind(feedback, ref, &SettingController::SendFeedBack);
  // A quiet link under the buttons; it hides itself where no privacy options are required.
  RectTransform* privacy = kit::Box(panel, "btnPrivacyOptions", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -762}, {320, 52});
  // An invisible image gives the text link an area that takes taps.
  Image* privacyArea = kit::AddImage(privacy, Color::Rgba8(255, 255, 255, 0));
  privacyArea->raycastTarget = true;
  privacy->gameObject()->AddComponent<Button>();
  look::AddPressScale(privacy->gameObject());
  Text* privacyLabel = settingui::Label(privacy->gameObject(), "label", {0, 0}, {320, 44}, 28, look::kBodyInk);
  c->texts_.Add(privacyLabel, "txt_privacy", "Privacy");
  privacy->gameObject()->AddComponent<ChangeCMPButton>();

  RectTransform* version = kit::Box(panel, "txtVersion", {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 62}, {540, 40});
  c->txtVersion = kit::AddText(version, "", 22, Color::Rgba8(170, 120, 140), false, false);

  // The language list: the language popup asset inside a panel of its own, closed through this
  // popup, over this popup's backdrop.
  RectTransform* select = kit::FullBox(root, "puSelectLanguage");
  select->gameObject()->transform().SetLocalScale({0, 0});
  select->gameObject()->SetActive(false);
  c->puSelectLanguage = select;
  if (GameObject* list = Scenes().Instantiate(UILanguageController::kAddress, select->gameObject())) {
    if (GameObject* dim = list->Find("dim")) dim->SetActive(false);
    if (GameObject* closeList = list->Find("panel/btnClose"))
      if (auto* b = closeList->GetComponent<Button>()) {
        // The list's own close action is removed first; otherwise it would run together with
        // HideLanguagePopup.
        b->onClick.RemoveAllListeners();
        kit::Bind(b, ref, &SettingController::HideLanguagePopup);
      }
  }

  // Customer care for the feedback button, unless the scene has it already.
  if (!QWCustomerCare::instance) QWCustomerCare::Build(root);
  // Wakes the components, so Awake and Prepare run inside this call. Whatever they read has to be
  // set above.
  root->SetActive(true);
  return root;
}
