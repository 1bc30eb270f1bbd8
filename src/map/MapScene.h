// The "Map" scene and the map's UI assets: the camera with its gestures and scanner, the tiles,
// the controller with its marker pool, the four vehicles with their trails, the route, and the
// current-city effect ("Assets/Resources_moved/Vfx/VFX_current_city.prefab"); the HUD goes in
// through MapHooks::buildHud.
#pragma once

namespace engine { class GameObject; }
struct MarkerArt;

namespace mapscene {

// Registers "Map" (replacing the boot's empty placeholder) and the map's UI assets.
void RegisterMapScene();

// Sizes of the map's scene (world units, camera sizes).
constexpr float kMarkerScale = 0.2f;  // a marker's own units to world units
constexpr float kMinZoom = 3, kMaxZoom = 15, kStartZoom = 4;

// A city marker as the pool makes it (under parent), with the shared pictures.
engine::GameObject* BuildCityPoint(engine::GameObject* parent, const MarkerArt& art);

}  // namespace mapscene
