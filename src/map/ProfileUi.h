// The profile's UI assets and their place in the map: the "Profile" popup with its avatar
// chooser, the social page, and the header badge. PlaceInMap puts into the open map scene what
// the profile and the more-games popup stand on when the scene lacks it (the event bus, the
// avatar sprites, the header, the HUD's more-games button), then the badge, "Profile",
// "MoreGame" and the customer care; each only once, so a map that builds some of them itself
// keeps its own. Main thread.
#pragma once
#include "engine/scene/Scene.h"

class UserProfileAssistant;

namespace profileui {

constexpr const char* kProfileAddress = "Assets/Resources_moved/UI/Profile.prefab";
constexpr const char* kAvatarFolder = "Assets/Resources_moved/Sprites/Avatars/";
constexpr int kAvatarCount = 30;

// Registers "Profile" and the social page with the scene manager.
void RegisterProfileUi();
// The "Profile" object: the popup (pu), its dimmer and the chooser (chooser).
engine::GameObject* BuildProfile(engine::GameObject* parent);
// One avatar cell of the chooser.
engine::GameObject* MakeAvatarCell(engine::GameObject* content);
// Completes the open "Map" scene (see above).
void PlaceInMap();
// A sprite registry with avatar_1 .. avatar_30, read now; kept for the run.
engine::GameObject* MakeAvatarRegistry();

}  // namespace profileui
