#include "services/UIController.h"

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/HeaderUIManager.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {
void Tap() {
  if (CoreHooks::playSound) CoreHooks::playSound(Configs::str_sfx_button_tap);
}
}  // namespace

void UIController::ShowSetting() {
  Tap();
  if (HeaderHooks::showSetting) HeaderHooks::showSetting();
  else Log::Warning("UIController: no settings popup in this scene");
}

void UIController::ShowShop(int type) {
  Tap();
  bool exists = HeaderHooks::shopExists && HeaderHooks::shopExists();
  if (exists && HeaderHooks::shopShown && HeaderHooks::shopShown()) return;
  if (!HeaderHooks::showShop) {
    Log::Warning("UIController: no shop to show");
    return;
  }
  // The kept shop is switched on when it is not there yet; it is never made a second time.
  if (HeaderHooks::activateShop) HeaderHooks::activateShop();
  HeaderHooks::showShop(type);
}
