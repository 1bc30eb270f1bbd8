// The developer panel of test builds. Its presence turns on the `Pray` log, the settings popup's
// developer button and an offset on the server time (CoreHooks::developerPanelExists). Its
// window shifts that time by a number of seconds (to reach the next mission day), jumps to a
// level of the map, adds currency, wipes the saved data, and holds two switches that other
// screens read through AbsoluteWin() and TestFly(). Builds configured with
// -DBOUQUET_DEVELOPER_PANEL=ON put it in the first scene; it survives scene loads. One per run
// (`instance`; a second copy destroys its own object). Messages are toasts of 3 s, in
// Vietnamese without accents. Main thread.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"
#include "startup/APILoadingController.h"
#include "startup/SettingUi.h"

class DebugTool : public engine::Component {
 public:
  static inline engine::Ref<DebugTool> instance;
  static constexpr const char* kAddress = "Assets/Resources_moved/UI/DebugTool.prefab";
  static constexpr const char* kTestNextDayKey = APILoadingController::kTestNextDayKey;
  static constexpr float kToastSeconds = 3;
  static constexpr int kCurrencyAmount = 5000;
  static constexpr float kCurrencySeconds = 0.75f;
  // Over every popup (the settings popup opens it).
  static constexpr const char* kSortingLayer = "UI";
  static constexpr int kSortingOrder = 1200;

  // Set by main() in a build configured with BOUQUET_DEVELOPER_PANEL: the first scene then holds
  // the panel.
  static inline bool inBuild = false;

  engine::Ref<engine::ui::InputField> ipfLevel, ipfTimeAdd;
  engine::Ref<engine::ui::Toggle> absoluteWin, toggleTestFly;
  engine::Ref<engine::ui::Text> txtTb;

  // ---- read by other screens while the panel exists --------------------------------------
  // The final battle: the player's outcome is exactly this (nullopt: there is no panel).
  static std::optional<bool> AbsoluteWin();
  // The city popup's Play: true while the panel exists with its test-fly switch on; Play then
  // sets Configs::IsNextLevel and loads "Map" at once, without a match.
  static bool TestFly();

  // Seconds the server time is moved by: "TestNextDayInt", 0 when absent or beyond an int
  // (logged). The device-clock fallback never gets it.
  static int testNextDay();
  static void SetTestNextDay(int seconds);

  // ---- the panel's buttons -----------------------------------------------------------------
  void ShowUI();
  void Hide();
  // Adds the whole number of seconds typed in ipfTimeAdd (negative ones move back) and closes
  // an open daily mission screen, to be built again on the new day; a text that is no whole
  // number, or a total beyond an int, changes nothing.
  void NextDayTestClick();
  // On the map: drops the tutorial overlay, then jumps to level ipfLevel (1 to the number of
  // levels) by reloading "Map".
  void GotoLevel();
  // 1 cash, any other type gems: +5000, counted up over 0.75 s.
  void AddCurrency(int type);
  // Deletes every saved key, then ends the application.
  void ResetAllData();
  void ShowTB(const std::string& txt);

  // The panel's object (hidden window) under parent, or as a kept root with its own canvas.
  static engine::GameObject* Build(engine::GameObject* parent);
  static void RegisterPrefab();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::GameObject* window() const;
  static engine::Task<void> HideToastLater(engine::Ref<DebugTool> self);
  settingui::LocalTexts texts_;
};
