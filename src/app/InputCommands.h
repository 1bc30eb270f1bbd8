// Script commands that drive the game like a player: tap, click, press, drag, key, type, screenshot.
#pragma once

namespace bouquet {

// Registers `tap X Y`, `click PATH`, `press NAME [TIMEOUT]`, `drag X1 Y1 X2 Y2 SECONDS`,
// `key NAME`, `type TEXT` and `screenshot FILE` for --script. Coordinates are design-frame
// pixels (750 x 1334, y down).
void RegisterInputCommands();

}  // namespace bouquet
