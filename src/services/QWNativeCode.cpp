/*
 * Asks the native bridge for the user-agent text, turning a missing bridge or a std::exception
 * into an empty string; the exception is also logged as a warning.
 */
#include "services/QWNativeCode.h"

#include "engine/log/Log.h"
#include "sdk/Services.h"
#include "sdk/bridge/NativeBridge.h"

std::string QWNativeCode::GetValue() { return getUserAgent(); }

std::string QWNativeCode::getUserAgent() {
  auto bridge = sdk::Services::Get().bridge;
  if (!bridge) return "";
  try {
    return bridge->CallText(sdk::NativeBridge::kBridgeClass, "getUserAgent");
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Native bridge: ") + e.what());
    return "";
  }
}
