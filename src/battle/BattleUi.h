// The battle intro as scene content of the map (the panel, its twelve topic cards and the
// change-topic popup), and a stand-in "Game" scene for builds without the match. Main thread.
#pragma once

namespace engine { class GameObject; }

namespace battleui {

// Canvas order of the intro on "Default" (over the HUD and the bottom bar, under the header);
// the cards' bursts draw on look::kUiLayer, the change-topic popup there at look::kPopupOrder.
constexpr int kIntroOrder = 80, kBurstOrder = 85;
constexpr int kCardColumns = 4;

// The intro panel under parent, switched off (Play switches it on).
engine::GameObject* BuildBattleIntro(engine::GameObject* parent);
// Registers a stand-in "Game" scene when no "Game" is registered: it says the match is not
// there yet and goes back to the map.
void RegisterBattleUi();

}  // namespace battleui
