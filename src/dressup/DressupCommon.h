// What the dress-up components share: the sound effects by name and the scene test.
#pragma once
#include <functional>
#include <string>

#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

namespace dressup {

// Plays the effect of that name through the run's sound service (CoreHooks::playSound); silent
// without one.
void PlaySfx(const std::string& name);
// True while the active scene is "Game" (models elsewhere, as in the voting scene, score nothing).
bool InGameScene();
// Starts task now (as a fire-and-forget start would) and gives a task that waits for its end.
engine::Task<void> StartNow(engine::Task<void> task, std::string what = "task");
// Loads a picture of the pack (a full address) for a scene object: set gets it unless owner is
// gone by then. A missing picture is logged and leaves the object as it is.
void LoadPackSprite(engine::Ref<engine::Object> owner, std::string address,
                    std::function<void(engine::render::SpritePtr)> set);

}  // namespace dressup
