/*
 * Carries out the button actions of the dress-up popups and keeps the task panel's registration
 * and language subscription. The clothes and make-up popups close themselves and pass the next
 * step to the screen or match controller, skipping one that does not exist. The permission popup
 * opens the app's settings page from a routine. The task panel listens only while enabled and
 * gives up its static reference when destroyed.
 */
#include "dressup/DressupPopups.h"

#include <exception>

#include "core/Configs.h"
#include "core/Look.h"
#include "dressup/TopicController.h"
#include "dressup/UiGameController.h"
#include "engine/log/Log.h"
#include "sdk/Services.h"
#include "sdk/device/Device.h"

using namespace engine;

// ---- missing clothes -------------------------------------------------------------------------
void PUNoDressup::BackToDressup() {
  UiGameController* ui = UiGameController::instane.get();
  if (ui) ui->BackPreviewScreen();
  gameObject()->SetActive(false);
  // The popup is off now, so its own routine could not run: the screen focuses the tab.
  if (ui) ui->FocusMissingCategory();
}

// ---- no make-up ------------------------------------------------------------------------------
void PUNoMakeup::Submit() {
  if (TopicController* match = TopicController::instances.get()) match->Submit(true);
  ClosePopUp();
}

void PUNoMakeup::MakeupClick() {
  ClosePopUp();
  if (UiGameController* ui = UiGameController::instane.get()) ui->BackPreviewScreen();
  if (TopicController* match = TopicController::instances.get()) match->ChangeGameState();
}

// ---- photo permission ------------------------------------------------------------------------
void PUPermission::GotoSetting() {
  // A popup that is switched off cannot run the routine, so the tap is dropped here.
  if (!isActiveAndEnabled()) return;
  StartRoutine(GotoSettingRun(), "open app settings");
}

Task<void> PUPermission::GotoSettingRun() {
  // A missing service is thrown as an error so that it ends in the same log line as a failed call.
  // Neither leaves the routine: the settling wait below runs in both cases.
  try {
    auto& device = sdk::Services::Get().device;
    if (!device) throw std::runtime_error("no device service");
    device->OpenAppDetailsSettings();
  } catch (const std::exception& e) {
    Log::Error(std::string("Permission popup: the app's settings page could not be opened: ") + e.what());
  }
  co_await DelaySeconds(kSettleSeconds);
}

void PUPermission::Close() {
  look::PlaySfx(Configs::str_sfx_button_tap);
  gameObject()->SetActive(false);
}

// ---- task info -------------------------------------------------------------------------------
void PanelTaskInfo::Awake() {
  if (!instance) instance = this;
}

void PanelTaskInfo::OnEnable() {
  // Its content is fixed: the subscription only mirrors the other text panels'.
  language_.Start([] {});
  listening_ = true;
}

void PanelTaskInfo::OnDisable() {
  language_.Stop();
  listening_ = false;
}

void PanelTaskInfo::OnDestroy() {
  language_.Stop();
  ClearAllCacheTexture();
  // Only the registered panel clears the reference; destroying a later copy leaves the first one
  // reachable.
  if (instance.get() == this) instance.reset();
  // The base class's own teardown comes last, after this class has finished with the inherited
  // texture cache.
  DynamicLoading::OnDestroy();
}
