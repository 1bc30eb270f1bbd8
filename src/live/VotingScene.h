// The "Voting" scene's layout: the world (camera, the task's background, the model, the
// effects), the voting screen with the road, the finish panel, the tutorial, the flying coins
// and the currency header with its back button. Main thread.
#pragma once

namespace live {

constexpr const char* kVotingScene = "Voting";

// Registers the "Voting" scene.
void RegisterVotingScene();

}  // namespace live
