/*
 * Logs the name of each preset and plays nothing.
 */
#include "sdk/device/Haptics.h"

#include "engine/log/Log.h"

namespace sdk {

void DesktopHaptics::Play(const std::string& preset) { engine::Log::Info("Haptics: " + preset); }

}  // namespace sdk
