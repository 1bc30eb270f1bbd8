// The player's language: chosen on the first launch from the device's language (Vietnamese or
// English), applied at every boot, changed from the language list, and announced through
// languageChanged to the panels that show content texts. It also keeps the Chinese fallback
// font loaded while Chinese may be shown. Survives scene loads. Main thread.
#pragma once
#include <string>

#include "core/RYData.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"
#include "startup/SettingUi.h"

class LanguageLoader : public engine::Component {
 public:
  enum class Language { EN = 0, VI = 1, ZH = 2, PT = 3, FR = 4, ES = 5 };
  static inline engine::Ref<LanguageLoader> instace;
  static constexpr const char* kFirstTimeKey = "firstTime";
  static constexpr const char* kChinaFont = "Fonts/NotoSansSC";
  // The boot waits this long for the tables before it goes on without them.
  static inline int localizationTimeoutMs = 10000;

  Language currentLanguage = Language::EN;
  engine::ui::Event<> languageChanged;

  engine::Task<void> Initlocalizayion();
  void CheckSystemLanguage();
  void LoadLang();
  void ApplyLanguage();
  void SetLanguageStatus(const std::string& sym);
  std::string GetLocalizeString(const RyLanguage& languages) const;
  static std::string GetLanguageName();
  static void InitChinaFont();
  static void RemoveChinaFont();

  // The first locale whose display name's last word contains code; -1 when none does.
  static int FindLocale(const std::string& code);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

// One row of the language list.
class UILanguageElement : public engine::Component {
 public:
  engine::Ref<engine::GameObject> check, unCheck;
  engine::Ref<engine::ui::Text> nameLanguageText;
  int id = 0;
  std::string symbol, languageName;

  void SetLanguage();
  void Uncheck();
  void ElementClick();
};

// The language list popup (opened from the settings popup).
class UILanguageController : public engine::Component {
 public:
  static inline engine::Ref<UILanguageController> instance;
  static constexpr const char* kAddress = "Assets/Resources_moved/UI/LanguagePopup.prefab";
  // The settings popup's label for the chosen language (its own setter, while it exists).
  static inline std::function<void(const std::string&)> setLanguageName;

  engine::Ref<engine::GameObject> elementBox;
  // The popup's title, written again on every change of language while the list is shown.
  settingui::LocalTexts texts;

  void HideAllElements(UILanguageElement* except);
  void Close();
  // Registers the popup's UI asset.
  static void RegisterPrefab();

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  UILanguageElement* CreateRow(int index);
};
