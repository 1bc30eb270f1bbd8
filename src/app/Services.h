// The desktop stand-ins of the outside services (src/sdk/) and their command-line flags.
#pragma once
#include "app/App.h"

namespace bouquet {

// The --remote-config, --ads-*, --store-answer, --consent, --games-signin and --device-*
// flags. Registered when this file is linked; calling it again changes nothing.
void RegisterDesktopServiceOptions();
// Fills sdk::Services with the desktop stand-ins, their files in options.dataDir.
void InstallDesktopServices(const AppOptions& options);

}  // namespace bouquet
