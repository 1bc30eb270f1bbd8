// Script commands that check the game from outside: saved values, the log, visible texts,
// and a dump of every object for finding paths and asserting layouts.
#pragma once

namespace bouquet {

// Registers `expect-pref KEY VALUE|present|absent [TIMEOUT]`, `expect-log TEXT [TIMEOUT]`,
// `expect-text TEXT [TIMEOUT]` and `dump-ui FILE` for --script.
void RegisterCheckCommands();

}  // namespace bouquet
