// The boot's scenes and settings: the first scene ("Init"), "Loading" with the persistent
// controllers and overlays, and "Map" (empty until the map exists: it only opens the clouds),
// plus the command-line settings of the boot's outside services.
#pragma once
#include <map>
#include <string>

namespace startup {

// The first scene's name.
constexpr const char* kFirstScene = "Init";

// Registers the three scenes and the boot's UI assets.
void RegisterBootScenes();
// The options the boot reads: --remote-config, --time-url, --time-backup-url, --geo-url.
struct BootOption {
  const char* name;
  const char* help;
};
const BootOption* BootOptions(size_t* count);
// Applies the option values (name without "--" -> value) to the settings they override.
void ApplyBootOptions(const std::map<std::string, std::string>& extra);

}  // namespace startup
