// The settings popup: lasting music, sound and vibration switches (a key "TURN_OFF_" + type is
// present, as 0, while its switch is off), the language list, the feedback form, the version
// and, while the developer panel exists, its button. It is a UI asset of the scene that opens
// it: the header's settings button (HeaderHooks::showSetting) makes one in the active scene the
// first time and opens it; it lives and dies with that scene. One per scene (`instance`; a
// second copy destroys its own object). Main thread.
#pragma once
#include <functional>
#include <string>

#include "core/Configs.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"
#include "startup/SettingUi.h"

// One on/off switch of the popup, over the engine's toggle on the same object: the knob sits
// at x 32 when on and -32 when off (0.15 s slide), the label of the current state is dark
// (#4D3725), the other white. A tap runs switchAction, which decides and then calls Switch().
class SwitchButton : public engine::Component {
 public:
  bool isOn = true;
  std::string type;  // "VIBRATION", "SOUND" or "MUSIC"
  engine::Ref<engine::ui::Text> txtOn, txtOff;
  engine::Ref<engine::ui::RectTransform> switchBtn;  // the knob
  std::function<void()> switchAction;

  // The saved key of this switch: present means off.
  std::string Key() const { return "TURN_OFF_" + type; }
  void SwichClick();
  // Shows a state at once.
  void Setup(bool on);
  // Flips the state with the slide.
  void Switch();

 protected:
  void Awake() override;

 private:
  engine::ui::Toggle* toggle() const;
  void Show(bool animate);
};

class SettingController : public engine::Component {
 public:
  static inline engine::Ref<SettingController> instance;
  static constexpr const char* kAddress = "Assets/Resources_moved/UI/SettingPopup.prefab";
  // Over the header, the popups and the first-play tutorial's masks; under the developer panel.
  static constexpr const char* kSortingLayer = "UI";
  static constexpr int kSortingOrder = 400;
  static constexpr float kBackgroundAlpha = 0.75f;
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kOpenSeconds = 0.45f;
  static constexpr float kCloseSeconds = 0.35f;
  static constexpr float kMainOutSeconds = 0.3f;
  static constexpr float kLanguageSeconds = 0.35f;
  static constexpr float kMainBackDelay = 0.1f;

  // In "Game": closes the match's item panel of that phase (the make-up panel unless Dress) and
  // returns true; false when the scene has no such panel (it is destroyed at submission). Filled
  // by the match's shop hub while it exists; empty: there is nothing to close.
  static inline std::function<bool(GameState phase)> closeShopPanel;

  engine::Ref<engine::ui::Image> background;
  engine::Ref<SwitchButton> btnVibration, btnSound, btnMusic;
  engine::Ref<engine::ui::RectTransform> btnLanguage;  // its first child holds the label
  engine::Ref<engine::GameObject> btnDebug;
  engine::Ref<engine::ui::RectTransform> puMainSetting;
  engine::Ref<engine::ui::RectTransform> puSelectLanguage;
  engine::Ref<engine::ui::Text> txtVersion;
  bool isCloseLanguage = false;
  bool isCloseSetting = false;

  // Fire and forget: the flow ends once the panel is in.
  void ShowSetting();
  void CloseSetting();
  void ShowLanguagePopup();
  void HideLanguagePopup();
  void SendFeedBack();
  void OpenDebug();
  void SetLanguageName(const std::string& name);
  // Ends the application; bound to no button.
  void UnlockAllLevel();

  void VibrationAction();
  void SoundAction();
  void MusicAction();

  // Registers the UI asset and makes the header's settings button open it.
  static void RegisterPrefab();
  // Opens this scene's popup, making it first when the scene has none.
  static void Open();
  static engine::GameObject* Build(engine::GameObject* parent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Prepare();
  static engine::Task<void> ShowSettingRun(engine::Ref<SettingController> self);
  void Action(SwitchButton* button, void (*apply)(bool off), void (*event)());
  void KillPanelTweens();

  settingui::LocalTexts texts_;
};
