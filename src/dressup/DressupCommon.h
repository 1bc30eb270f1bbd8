// What the dress-up components share: the scene test and a task started now.
#pragma once
#include <functional>
#include <string>

#include "core/Look.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/ui/Ui.h"

namespace dressup {

// True while the active scene is "Game" (models elsewhere, as in the voting scene, score nothing).
bool InGameScene();
// Starts task now (as a fire-and-forget start would) and gives a task that waits for its end.
engine::Task<void> StartNow(engine::Task<void> task, std::string what = "task");

}  // namespace dressup
