// The "Game" scene: the world (camera, background, the player's model, equip effects, the
// final battle's director), the game screen (both catalogue bars, the phase, preview,
// submit, exit and task-info buttons, both item-shop panels, the popups), the currency
// header and the match controller. Also the bodies of the script commands that drive it:
// `start-match TOPIC LEVEL` (the battle intro's start, from the map), `open-game TASK_ID`
// (a test entry: that task, straight away), `open-game-popup NAME` and `expect-worn`.
// Main thread.
#pragma once
#include <string>
#include <vector>

#include "engine/task/Task.h"

namespace battle {
// Registers the "Game" scene.
void RegisterGameScene();
}  // namespace battle

// The match's own commands.
namespace dressup {

// Bodies of the script commands: an empty text when the line passed, else what failed.
// `start-match`: on "Map" only; stores the topic, level and topic name as the battle intro
// does, closes the cloud and loads "Game" behind it (it does not wait for the match).
engine::Task<std::string> StartMatchCommand(std::vector<std::string> args);
// `open-game`: loads "Game" on that task at once and waits until the task popup is shown.
engine::Task<std::string> OpenGameCommand(std::vector<std::string> args);
// `open-game-popup pUNoDressup|pUNoMakeup|pUPermission|puCaptureSuccess`: opens that popup of
// the game screen the way its caller does (for the ones whose callers are still to come).
std::string OpenGamePopupCommand(const std::vector<std::string>& args);
// `expect-worn TYPE ITEM|none [SCORE]`: what the first slot of TYPE wears, and its score; it
// waits up to kExpectWornTimeout of game time, since an item is scored when its picture lands.
inline constexpr double kExpectWornTimeout = 5.0;
engine::Task<std::string> ExpectWornCommand(std::vector<std::string> args);

}  // namespace dressup
