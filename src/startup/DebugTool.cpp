/*
 * Builds the developer panel in code and runs its buttons. Build makes the object tree, keeps the
 * input fields, switches and toast label in the component's Refs, and binds each button to a
 * method. Typed text passes a parser here before it can change the stored time offset or the saved
 * level. The first panel to wake claims `instance`, and the static getters go through it, with a
 * "no panel" answer when it is empty. The order of the root's children matters: the toast is child
 * 0 and the window child 1, which is how window() finds it.
 */
#include "startup/DebugTool.h"

#include <cctype>
#include <climits>

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/HeaderUIManager.h"
#include "core/Look.h"
#include "core/UIElementDragger.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Ui.h"
#include "services/ServiceHooks.h"
#include "startup/LoadingController.h"
#include "startup/StartupHooks.h"

using namespace engine;
using namespace engine::ui;

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A whole number as a player would type it: blanks around it, an optional sign, digits, and
// nothing that does not fit an int.
std::optional<int> ParseWholeNumber(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  // One sign at most is taken off, so "+-5" fails at the digit test and a lone "-" is left empty
  // and refused.
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  int64_t value = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after each digit, so the 64-bit value cannot overflow however long the text is. The
    // bound is one past INT_MAX because the sign is applied later: "-2147483648" has to get
    // through here, while "2147483648" is refused by the final range test.
    if (value > int64_t(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < INT_MIN || value > INT_MAX) return std::nullopt;
  return static_cast<int>(value);
}

// Digits only (a level number); nullopt for anything else, and for more digits than any level.
std::optional<int> ParseDigits(std::string_view s) {
  // Nine digits give 999999999 at most, which fits an int, so the loop needs no overflow test. An
  // empty text is refused here, or it would come out as level 0.
  if (s.empty() || s.size() > 9) return std::nullopt;
  int value = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}
}  // namespace

void DebugTool::Awake() {
  // A second copy leaves before it touches `instance` or the hook, so the first panel stays in
  // charge.
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  // Only a panel that is itself a root is marked to outlive scene loads; one built under a parent
  // is left to that parent.
  if (!gameObject()->parent()) DontDestroyOnLoad(gameObject());
  // The hook looks at `instance` on each call and captures no pointer to this panel.
  CoreHooks::developerPanelExists = [] { return bool(instance); };
}

void DebugTool::Start() {
  if (instance.get() == this) texts_.Subscribe();
}

// Every copy drops its text subscription, but only the owner clears `instance` and the hook.
// Without that test, destroying a duplicate would make the living panel look absent.
void DebugTool::OnDestroy() {
  texts_.Unsubscribe();
  if (instance.get() != this) return;
  instance.reset();
  CoreHooks::developerPanelExists = {};
}

// Gives three answers: nullopt without a panel, false when the switch is off or not there, true
// when it is on.
std::optional<bool> DebugTool::AbsoluteWin() {
  DebugTool* tool = instance.get();
  if (!tool) return std::nullopt;
  return tool->absoluteWin && tool->absoluteWin->isOn();
}

bool DebugTool::TestFly() {
  DebugTool* tool = instance.get();
  return tool && tool->toggleTestFly && tool->toggleTestFly->isOn();
}

int DebugTool::testNextDay() {
  int64_t v = Prefs::Get().GetInt(kTestNextDayKey, 0);
  // An oversized value must not simply be narrowed: 4294967297 would turn into 1 second. It is
  // read as 0, and the stored value is not rewritten.
  if (v < INT_MIN || v > INT_MAX) {
    Log::Warning(std::string("Developer panel: ") + kTestNextDayKey + " = " + std::to_string(v) +
                 " is beyond a whole number of seconds; read as 0");
    return 0;
  }
  return static_cast<int>(v);
}

void DebugTool::SetTestNextDay(int seconds) { Prefs::Get().SetInt(kTestNextDayKey, seconds); }

// Relies on Build adding the toast first and the window second. With fewer than two children it
// gives null, which ShowUI and Hide both test for.
GameObject* DebugTool::window() const {
  GameObject* go = gameObject();
  return go->childCount() > 1 ? go->child(1) : nullptr;
}

void DebugTool::ShowUI() {
  // The panel is made before the language is known; it catches up when it is shown.
  texts_.Subscribe();
  if (GameObject* w = window()) w->SetActive(true);
}

void DebugTool::Hide() {
  if (GameObject* w = window()) w->SetActive(false);
}

// The typed number is added to the stored offset and does not replace it: with 86400 stored,
// typing "-3600" stores 82800. An empty field is answered with a toast, the other refusals only
// with a log line.
void DebugTool::NextDayTestClick() {
  std::string text = ipfTimeAdd ? ipfTimeAdd->text() : std::string();
  if (text.empty()) {
    ShowTB("Khong duoc de trong");
    return;
  }
  std::optional<int> seconds = ParseWholeNumber(text);
  if (!seconds) {
    Log::Info("Developer panel: \"" + text + "\" is not a whole number of seconds");
    return;
  }
  // Summed in 64 bits, so that 2147483647 + 1 is seen as too large and does not overflow an int.
  int64_t total = int64_t(testNextDay()) + *seconds;
  if (total < INT_MIN || total > INT_MAX) {
    Log::Info("Developer panel: " + std::to_string(total) + " seconds in all is beyond a whole number; nothing added");
    return;
  }
  // Comes after all the checks, so refused input leaves an open mission screen alone.
  StartupHooks::CloseDailyMissions();
  SetTestNextDay(static_cast<int>(total));
  // Shows the new total, not the amount just typed.
  ShowTB("Ok!Tong so giay da them la " + std::to_string(total) + " giay");
}

void DebugTool::GotoLevel() {
  std::string text = ipfLevel ? ipfLevel->text() : std::string();
  Scene* scene = Scenes().activeScene();
  if (text.empty() || !scene || scene->name() != "Map") return;
  if (ServiceHooks::DropTutorialOverlay()) Log::Info("Developer panel: the first-play tutorial overlay is dropped");
  std::optional<int> level = ParseDigits(text);
  // Without a LoadingController the count is 0, so every number is refused.
  int count = LoadingController::instances ? static_cast<int>(LoadingController::instances->levels.values.size()) : 0;
  if (!level || *level < 1 || *level > count) {
    Log::Info("Developer panel: no level \"" + text + "\" (1 to " + std::to_string(count) + ")");
    return;
  }
  // Levels are typed from 1 but saved from 0: typing 5 stores 4. This is set before the load
  // starts, so the reloaded map can find it.
  Configs::SaveLevel = *level - 1;
  Hide();
  Forget(Configs::LoadScene("Map"), "GotoLevel");
}

void DebugTool::AddCurrency(int type) { HeaderUIManager::AddAndRunCurrency(kCurrencyAmount, type, kCurrencySeconds); }

// The time offset lives in the same Prefs, so it goes too and testNextDay() falls back to 0. When
// no loop is current the keys are still deleted, but nothing ends the application.
void DebugTool::ResetAllData() {
  Log::Info("Developer panel: every saved key is deleted; the game ends");
  Prefs::Get().DeleteAll();
  if (Loop* loop = Loop::Current()) loop->Quit(0);
}

void DebugTool::ShowTB(const std::string& txt) {
  Text* label = txtTb.get();
  if (!label) return;
  label->text = txt;
  look::FitText(label, 28, 18, look::FitMode::Line);
  // Build puts the label inside the toast's box, so the parent is what must be shown; a label
  // without a parent is shown by itself.
  GameObject* toast = label->gameObject()->parent() ? label->gameObject()->parent() : label->gameObject();
  toast->SetActive(true);
  StartRoutine(HideToastLater(Ref<DebugTool>(this)), "toast");
}

// Static, and holding a Ref in place of `this`, because the panel can be destroyed during the
// wait. The Ref and the label are therefore tested again once the delay is over.
Task<void> DebugTool::HideToastLater(Ref<DebugTool> self) {
  co_await DelaySeconds(kToastSeconds);
  // An earlier toast's timer also hides a later one.
  if (!self || !self->txtTb) co_return;
  GameObject* label = self->txtTb->gameObject();
  (label->parent() ? label->parent() : label)->SetActive(false);
}

// ---- the asset ------------------------------------------------------------------------------

namespace {
InputField* MakeField(GameObject* row, const std::string& name, const std::string& hint) {
  RectTransform* rt = kit::Box(row, name, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {198, 0}, {180, 76});
  Image* bg = look::Picture(rt, "Panels/input_field");
  bg->raycastTarget = true;
  auto* field = rt->gameObject()->AddComponent<InputField>();
  field->transition = Transition::None;
  RectTransform* hintRect = kit::Box(rt->gameObject(), "Placeholder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, 0});
  field->placeholder = kit::AddText(hintRect, hint, 28, Color::Rgba8(190, 160, 172), false, false);
  RectTransform* textRect = kit::Box(rt->gameObject(), "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, 0});
  field->textComponent = kit::AddText(textRect, "", 30, look::kBodyInk, true, false);
  // Enough for any int with its sign: "-2147483648" takes 11 characters.
  field->characterLimit = 12;
  return field;
}

// The new button's text object comes back through `label`, and the caller must give it its
// wording. The one anchor serves as both minimum and maximum, so the size stays fixed whatever the
// parent's size.
Button* SmallButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                    const std::string& picture, const std::string& icon, Text** label) {
  RectTransform* rt = kit::Box(parent, name, anchor, anchor, {0.5f, 0.5f}, pos, size);
  Button* button = look::PictureButton(rt, "Buttons/" + picture);
  float textX = 0;
  if (!icon.empty()) {
    look::Picture(kit::CenterBox(rt->gameObject(), "icon", {-size.x / 2 + 40, 4}, {56, 56}), "Icons/" + icon);
    // Makes room for the icon by moving the label right and narrowing it by the same amount. A
    // button 240 wide has its icon at -80 and a label 240 - 40 - 22 = 178 wide; without an icon
    // the label is 200 wide and centred.
    textX = 22;
  }
  *label = settingui::Label(rt->gameObject(), "label", {textX, 5}, {size.x - 40 - textX, size.y - 30}, 32,
                            Color::White());
  return button;
}
}  // namespace

GameObject* DebugTool::Build(GameObject* parent) {
  GameObject* root = settingui::PopupRoot("DebugTool", parent, kSortingLayer, kSortingOrder);
  auto* tool = root->AddComponent<DebugTool>();
  // The button handlers get this Ref, not the raw pointer.
  Ref<DebugTool> ref(tool);
  settingui::LocalTexts& texts = tool->texts_;

  // Child 0: the toast, above the window.
  RectTransform* toast = kit::Box(root, "toast", {0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {660, 100});
  look::Picture(toast, "Panels/toast");
  // Drawn over the window that follows it.
  Canvas* own = toast->gameObject()->AddComponent<Canvas>();
  own->overrideSorting = true;
  own->sortingLayer = kSortingLayer;
  own->sortingOrder = kSortingOrder + 1;
  RectTransform* tb = kit::Box(toast->gameObject(), "txtTb", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 2}, {-60, -20});
  tool->txtTb = kit::AddText(tb, "", 28, look::kBodyInk, true, false);
  toast->gameObject()->SetActive(false);

  // Child 1: the window.
  RectTransform* window = kit::FullBox(root, "window");
  Image* dim = kit::AddImage(kit::FullBox(window->gameObject(), "dim"), Color::Rgba8(40, 10, 30, 150));
  // Catches presses beside the panel, so they do not reach the screen below.
  dim->raycastTarget = true;
  RectTransform* panelRect = kit::CenterBox(window->gameObject(), "panel", {0, -60}, {680, 1000});
  look::Picture(panelRect, "Panels/panel_large")->raycastTarget = true;
  // Dragged by its frame, so the screen under it can be seen.
  panelRect->gameObject()->AddComponent<UIElementDragger>();
  GameObject* panel = panelRect->gameObject();
  texts.Add(settingui::Label(panel, "title", {0, 448}, {460, 80}, 46, look::kOnBand), "txt_dev_title",
            "Developer panel");
  RectTransform* close = kit::Box(panel, "btnCloseDebug", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {96, 96});
  kit::Bind(look::PictureButton(close, "Buttons/btn_close"), ref, [](DebugTool& t) { t.Hide(); });

  // Reused for every button: each SmallButton call overwrites it, so its text has to be set or
  // registered before the next call.
  Text* label = nullptr;
  // Rows step down by 124: -172, -296, the currency buttons at -420, then -544 and -668. A new row
  // means moving those below it.
  GameObject* levelRow = settingui::Row(panel, "rowLevel", -172, "", "txt_dev_level", "Level", texts, 190);
  tool->ipfLevel = MakeField(levelRow, "ipfLevel", "1-200");
  kit::Bind(SmallButton(levelRow, "btnGotoLevel", {1, 0.5f}, {-104, 0}, {176, 72}, "btn_teal_small", "", &label), ref,
       [](DebugTool& t) { t.GotoLevel(); });
  texts.Add(label, "txt_dev_go", "Go");
  GameObject* timeRow = settingui::Row(panel, "rowTimeAdd", -296, "", "txt_dev_seconds", "Seconds", texts, 190);
  tool->ipfTimeAdd = MakeField(timeRow, "ipfTimeAdd", "86400");
  kit::Bind(SmallButton(timeRow, "btnNextDayTest", {1, 0.5f}, {-104, 0}, {176, 72}, "btn_teal_small", "", &label), ref,
       [](DebugTool& t) { t.NextDayTestClick(); });
  texts.Add(label, "txt_dev_add", "Add");

  kit::Bind(SmallButton(panel, "btnAddCash", {0.5f, 1}, {-140, -420}, {240, 98}, "btn_gold_small", "cash", &label), ref,
       [](DebugTool& t) { t.AddCurrency(1); });
  // Fixed text, not taken from kCurrencyAmount; the two must be changed together.
  label->text = "+5000";
  kit::Bind(SmallButton(panel, "btnAddGem", {0.5f, 1}, {140, -420}, {240, 98}, "btn_pink_small", "gem", &label), ref,
       [](DebugTool& t) { t.AddCurrency(2); });
  label->text = "+5000";

  GameObject* winRow = settingui::Row(panel, "rowAbsoluteWin", -544, "trophy", "txt_dev_always_win", "Always win", texts);
  // The switch itself holds the state: AbsoluteWin() reads it at each call, as TestFly() does with
  // the one below.
  tool->absoluteWin = settingui::Switch(winRow, "absoluteWin", texts);
  GameObject* flyRow = settingui::Row(panel, "rowTestFly", -668, "flag", "txt_dev_test_fly", "Test flight", texts);
  tool->toggleTestFly = settingui::Switch(flyRow, "toggleTestFly", texts);

  kit::Bind(SmallButton(panel, "btnResetData", {0.5f, 1}, {0, -820}, {460, 104}, "btn_rose_wide", "", &label), ref,
       [](DebugTool& t) { t.ResetAllData(); });
  texts.Add(label, "txt_dev_reset", "Reset all data");
  // Only the window starts hidden. The root stays active, so a toast can appear while the window
  // is closed.
  window->gameObject()->SetActive(false);

  root->SetActive(true);
  return root;
}

void DebugTool::RegisterPrefab() {
  // Makes repeated calls harmless. The address leads to Build and not to a stored asset, so each
  // request makes a new panel.
  if (SceneManager::HasPrefab(kAddress)) return;
  SceneManager::RegisterPrefab(kAddress, [](GameObject* parent) { return Build(parent); });
}
