// Internal to src/engine/render: shared helpers of the facility's files.
#pragma once
#include "engine/render/Render.h"

namespace engine::render::detail {

// Drops every live texture's backend copy made for renderer.
void ForgetBackendEverywhere(SDL_Renderer* renderer);
// Renderers whose backend keeps the textures drawn with it (see Backend).
void SetKeepsTextures(SDL_Renderer* renderer, bool keeps);
bool KeepsTextures(SDL_Renderer* renderer);
// Makes sure SDL_ttf is open; false when it cannot be.
bool EnsureTtf();
// Clears per-loop render state (camera list) when a new loop starts.
void RegisterCamera(Camera* c, bool on);

}  // namespace engine::render::detail
