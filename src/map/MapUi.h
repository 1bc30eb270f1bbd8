// The map's HUD as scene content: the city popups, the HUD's buttons and effects, the bottom
// bar, the level page, the battle intro and the currency header, built into every "Map" scene
// through MapHooks::buildHud; the out-of-levels panel ("LevelComingSoon") as a UI asset; the
// avatar registry (made once per run, only while none exists). RegisterMapUi also fills the
// map's and the header's hooks with the HUD's handlers. Main thread.
#pragma once

namespace engine { class GameObject; }

namespace mapui {

// Canvas orders of the HUD's layers on "Default" (the currency header is 100).
constexpr int kHudOrder = 20, kPopupOrder = 30, kLevelPageOrder = 50, kBottomBarOrder = 60;
constexpr int kPopupCount = 3;

// Registers the HUD with the map scene and the out-of-levels panel; fills the hooks. Call once
// per process (again after MapHooks::Reset).
void RegisterMapUi();
// The HUD objects on the active scene (what the map scene's builder calls).
void BuildHud();
// The bottom bar's missions red dot: hidden while the missions popup shows, checked again after.
void HideMissionRedot();
void CheckMissionRedot();
// The avatars in a new ResourceSpite, unless a registry exists (each lives for the whole run).
void EnsureAvatarRegistry();

// The pieces, each under parent (tests build them alone).
engine::GameObject* BuildCityContentBoxes(engine::GameObject* parent);
engine::GameObject* BuildBottomBar(engine::GameObject* parent);
engine::GameObject* BuildLevelPage(engine::GameObject* parent);
// One row of the level page, under the list's content.
engine::GameObject* BuildLevelRow(engine::GameObject* content);

}  // namespace mapui
