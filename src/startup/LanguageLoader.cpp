/*
 * Keeps three things in step: the language code held in Configs, the enum that picks a column of a
 * content text, and the locale selected for the string tables. The boot awaits Initlocalizayion,
 * which chooses a code on the first launch and then applies it; a click in the language list
 * stores a new code and goes through ApplyLanguage. Both paths end in SetLanguageStatus, which
 * updates the enum and then tells the listeners. Other code reaches the loader through the hooks
 * set in Awake. The list takes its rows from the loading controller, whose language table must be
 * loaded before the popup starts.
 */
#include "startup/LanguageLoader.h"

#include <algorithm>
#include <cctype>

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/LogEvent.h"
#include "core/Look.h"
#include "core/MyLocalVariable.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "startup/LoadingController.h"
#include "startup/LocalizationSettings.h"

using namespace engine;
using namespace engine::ui;

namespace {
// A Chinese player name needs the fallback font whatever the interface language is, so the font
// rules below test it beside the language code.
bool NameIsChinese() { return TGlobal::IsChinese(UserInfo::UserName.Get()); }
}  // namespace

void LanguageLoader::Awake() {
  // A second loader removes itself before it touches the hooks, so those of the first stay in
  // force. OnDestroy tests the same thing, or the duplicate's end would clear them.
  if (instace && instace.get() != this) {
    Destroy(gameObject());
    return;
  }
  instace = this;
  DontDestroyOnLoad(gameObject());
  LocalizationSettings::Initialize();
  CoreHooks::localizedString = [](std::string_view table, std::string_view key) {
    return LocalizationSettings::GetString(table, key);
  };
  // Without a loader the hook answers in English.
  CoreHooks::languageText = [](const RyLanguage& l) {
    LanguageLoader* loader = instace.get();
    return loader ? loader->GetLocalizeString(l) : l.en;
  };
  // Hands back the function that ends the subscription. It is empty when there is no loader, so
  // the caller has to test it before calling. The Ref inside turns a call after the loader's end
  // into a no-op.
  CoreHooks::languageEvent = [](std::function<void()> onChange) -> std::function<void()> {
    LanguageLoader* loader = instace.get();
    if (!loader) return {};
    int listener = loader->languageChanged.AddListener(std::move(onChange));
    return [holder = Ref<LanguageLoader>(loader), listener] {
      if (LanguageLoader* l = holder.get()) l->languageChanged.RemoveListener(listener);
    };
  };
}

void LanguageLoader::Start() {
  if (instace.get() != this) return;
  if (NameIsChinese() || Configs::CurrentLanguage == "zh") InitChinaFont();
  else RemoveChinaFont();
}

void LanguageLoader::OnDestroy() {
  if (instace.get() == this) {
    CoreHooks::localizedString = {};
    CoreHooks::languageText = {};
    CoreHooks::languageEvent = {};
  }
}

Task<void> LanguageLoader::Initlocalizayion() {
  Ref<LanguageLoader> self(this);
  // 10000 ms puts the deadline 10 s from now; the loop looks at it once a frame.
  double deadline = GetTime().time + localizationTimeoutMs / 1000.0;
  while (!LocalizationSettings::IsInitialized()) {
    if (GetTime().time >= deadline) {
      Log::Warning("Localization: the tables are not ready after " + std::to_string(localizationTimeoutMs) +
                   " ms; going on without them");
      break;
    }
    co_await NextFrame();
    // The loader may have been destroyed during the wait, and the steps below use its members.
    if (!self) co_return;
  }
  // The first-launch choice has to be stored before LoadLang reads the code. After a time-out both
  // still run, so the enum, the events and InitLanguage do not depend on the tables.
  CheckSystemLanguage();
  LoadLang();
}

void LanguageLoader::CheckSystemLanguage() {
  Prefs& prefs = Prefs::Get();
  // The key's presence is the mark, not its value 0. On later launches the stored code is left
  // alone, and LoadLang derives currentLanguage from it.
  if (prefs.HasKey(kFirstTimeKey)) return;
  prefs.SetInt(kFirstTimeKey, 0);
  if (SystemLanguageCode() == "vi") {
    Configs::CurrentLanguage = "vi";
    currentLanguage = Language::VI;
  } else {
    Configs::CurrentLanguage = "en";
    currentLanguage = Language::EN;
  }
}

// Cuts the last word out of the name, ignoring trailing spaces. For "Vietnamese (vi)", end is 14
// and start is 10, so last is the 4 characters "(vi)", which contain "vi". A name of one word is
// taken whole, and a blank one is skipped.
int LanguageLoader::FindLocale(const std::string& code) {
  const auto& locales = LocalizationSettings::AvailableLocales();
  for (size_t i = 0; i < locales.size(); ++i) {
    const std::string& name = locales[i].name;
    size_t end = name.find_last_not_of(' ');
    if (end == std::string::npos) continue;
    size_t start = name.find_last_of(' ', end);
    std::string last = name.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
    // The match is case-sensitive, and an empty code matches the first name that is not blank.
    if (last.find(code) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

void LanguageLoader::LoadLang() {
  std::string sym = Configs::CurrentLanguage;
  // With no locales there is nothing to select, not even index 0. An unknown code selects the
  // first locale here, while ApplyLanguage turns to the second.
  if (!LocalizationSettings::AvailableLocales().empty()) {
    int index = FindLocale(sym);
    LocalizationSettings::SelectLocale(index >= 0 ? index : 0);
  }
  SetLanguageStatus(sym);
  // Set last, when the locale and the enum are in place and the listeners have been called.
  Configs::InitLanguage = true;
}

void LanguageLoader::ApplyLanguage() {
  std::string sym = Configs::CurrentLanguage;
  int index = FindLocale(sym);
  if (index < 0) {
    // A code without a locale falls back to the second one; with fewer, the locale stays.
    if (LocalizationSettings::AvailableLocales().size() >= 2) index = 1;
    else Log::Warning("Localization: no locale for \"" + sym + "\"; the interface language stays");
  }
  if (index >= 0) LocalizationSettings::SelectLocale(index);
  // Runs even when the locale stays, so content texts can change language while the table texts do
  // not.
  SetLanguageStatus(sym);
}

void LanguageLoader::SetLanguageStatus(const std::string& sym) {
  std::string upper = sym;
  // toupper is undefined for negative values, hence the unsigned char parameter.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  static const std::pair<const char*, Language> kNames[] = {{"EN", Language::EN}, {"VI", Language::VI},
                                                            {"ZH", Language::ZH}, {"PT", Language::PT},
                                                            {"FR", Language::FR}, {"ES", Language::ES}};
  // A code outside the table leaves currentLanguage as it was; both events below fire all the
  // same.
  for (auto& [name, value] : kNames)
    if (upper == name) currentLanguage = value;
  // The enum must be set before the events, because a listener that asks for a content text gets
  // the column the enum names at that moment.
  LocalizedString::Changed().Invoke();
  languageChanged.Invoke();
}

// An empty text in ZH, PT, FR or ES is replaced by the English one. An empty Vietnamese text is
// returned as it is.
std::string LanguageLoader::GetLocalizeString(const RyLanguage& l) const {
  auto orEn = [&l](const std::string& s) { return s.empty() ? l.en : s; };
  switch (currentLanguage) {
    case Language::EN: return l.en;
    case Language::VI: return l.vi;
    case Language::ZH: return orEn(l.zh);
    case Language::PT: return orEn(l.pt);
    case Language::FR: return orEn(l.fr);
    case Language::ES: return orEn(l.es);
  }
  return l.en;
}

// Compares the stored code exactly with each row's symbol and returns the first match. "English"
// also stands in while there is no loading controller or no matching row.
std::string LanguageLoader::GetLanguageName() {
  std::string current = Configs::CurrentLanguage;
  if (LoadingController::instances)
    for (const auto& row : LoadingController::instances->language.values)
      if (row.symbol == current) return row.name;
  return "English";
}

void LanguageLoader::InitChinaFont() {
  // Start and the popup both ask for the font, so a repeated request must not load it twice.
  if (render::Fonts::IsFallbackLoaded()) return;
  Log::Info("Init China Font");
  render::Fonts::LoadFallback();
}

void LanguageLoader::RemoveChinaFont() {
  if (!render::Fonts::IsFallbackLoaded()) return;
  Log::Info("Removec China Font");
  render::Fonts::ReleaseFallback();
}

// ---- the language list ----------------------------------------------------------------------

void UILanguageElement::SetLanguage() {
  if (check) check->SetActive(true);
  if (unCheck) unCheck->SetActive(false);
  // The code goes into Configs first because ApplyLanguage takes no argument and reads it from
  // there.
  Configs::CurrentLanguage = symbol;
  if (LanguageLoader::instace) LanguageLoader::instace->ApplyLanguage();
  if (UILanguageController::setLanguageName) UILanguageController::setLanguageName(languageName);
}

void UILanguageElement::Uncheck() {
  if (unCheck) unCheck->SetActive(true);
  if (check) check->SetActive(false);
}

void UILanguageElement::ElementClick() {
  LogEvent::setting_language(symbol);
  SetLanguage();
  // Comes after SetLanguage and passes this row as the exception, so its fresh tick survives while
  // the others lose theirs.
  if (UILanguageController::instance) UILanguageController::instance->HideAllElements(this);
}

void UILanguageController::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void UILanguageController::OnEnable() {
  texts.Subscribe();
  // The list needs the font for its Chinese row even when the player uses another language;
  // OnDisable releases it again unless the chosen language or the player's name still needs it.
  LanguageLoader::InitChinaFont();
  look::PlaySfx(Configs::str_sfx_popup_open);
}

void UILanguageController::OnDisable() {
  texts.Unsubscribe();
  if (Configs::CurrentLanguage != "zh" && !NameIsChinese()) LanguageLoader::RemoveChinaFont();
}

void UILanguageController::Start() {
  if (!LoadingController::instances || !elementBox) return;
  const auto& rows = LoadingController::instances->language.values;
  for (size_t i = 0; i < rows.size(); ++i) {
    UILanguageElement* e = CreateRow(static_cast<int>(i));
    e->id = rows[i].id;
    e->symbol = rows[i].symbol;
    e->languageName = rows[i].name;
    if (e->nameLanguageText) e->nameLanguageText->text = rows[i].name;
    // The fields are filled before this point because SetLanguage stores symbol and passes on
    // languageName. The current language's row is ticked through SetLanguage, so building the list
    // also applies that language again and fires its events.
    if (e->symbol == Configs::CurrentLanguage.Get()) e->SetLanguage();
    else e->Uncheck();
  }
}

void UILanguageController::HideAllElements(UILanguageElement* except) {
  if (!elementBox) return;
  for (size_t i = 0; i < elementBox->childCount(); ++i)
    if (auto* e = elementBox->child(i)->GetComponent<UILanguageElement>(); e && e != except) e->Uncheck();
}

// Hides the popup without destroying it; the rows stay for the next opening, and OnDisable deals
// with the font.
void UILanguageController::Close() { gameObject()->SetActive(false); }

UILanguageElement* UILanguageController::CreateRow(int index) {
  // Rows are 108 apart from top to top, so row 2 sits at -216. Six rows end at 5 * 108 + 96 = 636,
  // within the 700 of elementBox; a seventh would end at 744.
  constexpr float kRowHeight = 96;
  RectTransform* row = kit::Box(elementBox.get(), "language_" + std::to_string(index), {0.5f, 1}, {0.5f, 1},
                                   {0.5f, 1}, {0, -index * (kRowHeight + 12)}, {520, kRowHeight});
  Image* back = kit::AddImage(row, Color::Rgba8(255, 255, 255));
  back->raycastTarget = true;
  kit::SetSpriteFrom(back, "Assets/Resources_moved/Sprites/Panels/slot.png");
  auto* e = row->gameObject()->AddComponent<UILanguageElement>();
  auto* button = row->gameObject()->AddComponent<Button>();
  // The click handler holds a Ref and tests it, so it does not call into a row that is gone.
  Ref<UILanguageElement> ref(e);
  button->onClick.AddListener([ref] {
    if (ref) ref->ElementClick();
  });
  RectTransform* label = kit::Box(row->gameObject(), "nameLanguageText", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-30, 0},
                                     {-140, 0});
  e->nameLanguageText = kit::AddText(label, "", 34, Color::Rgba8(150, 60, 100), true, true);
  // Both pictures share one place; SetLanguage and Uncheck show one and hide the other.
  RectTransform* on = kit::Box(row->gameObject(), "check", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {64, 64});
  kit::SetSpriteFrom(kit::AddImage(on), "Assets/Resources_moved/Sprites/Buttons/checkbox_on.png");
  RectTransform* off = kit::Box(row->gameObject(), "unCheck", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {64, 64});
  kit::SetSpriteFrom(kit::AddImage(off), "Assets/Resources_moved/Sprites/Buttons/checkbox_off.png");
  e->check = on->gameObject();
  e->unCheck = off->gameObject();
  return e;
}

void UILanguageController::RegisterPrefab() {
  SceneManager::RegisterPrefab(kAddress, [](GameObject* parent) -> GameObject* {
    GameObject* root = GameObject::Create("LanguagePopup", parent);
    // Opened without a parent, the popup needs a canvas of its own; under a parent it fills the
    // parent's rect.
    if (!parent) kit::MakeCanvas(root, 600);
    else RectOf(root)->Stretch();
    Image* dim = kit::AddImage(kit::FullBox(root, "dim"), Color::Rgba8(40, 10, 30, 150));
    // Takes the clicks beside the panel, which would otherwise reach the screen behind.
    dim->raycastTarget = true;
    RectTransform* panel = kit::CenterBox(root, "panel", {0, 0}, {640, 900});
    kit::SetSpriteFrom(kit::AddImage(panel), "Assets/Resources_moved/Sprites/Panels/panel_large.png");
    // In the panel's title band.
    RectTransform* title = kit::Box(panel->gameObject(), "title", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -6}, {460, 80});
    Text* titleText = kit::AddText(title, "", 44, Color::White(), true, true);
    RectTransform* box = kit::Box(panel->gameObject(), "elementBox", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -150},
                                     {520, 700});
    auto* controller = root->AddComponent<UILanguageController>();
    controller->elementBox = box->gameObject();
    controller->texts.Add(titleText, "txt_language", "Language");
    // The title was created empty, so it is written here for the first time.
    controller->texts.Refresh();
    RectTransform* close = kit::Box(panel->gameObject(), "btnClose", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-30, -30}, {96, 96});
    Image* closeImage = kit::AddImage(close);
    closeImage->raycastTarget = true;
    kit::SetSpriteFrom(closeImage, "Assets/Resources_moved/Sprites/Buttons/btn_close.png");
    Ref<UILanguageController> ref(controller);
    close->gameObject()->AddComponent<Button>()->onClick.AddListener([ref] {
      if (ref) ref->Close();
    });
    look::AddPressScale(close->gameObject());
    return root;
  });
}
