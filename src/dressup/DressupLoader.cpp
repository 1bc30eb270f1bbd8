/*
 * Loads one picture through the override if one is set, otherwise through the holder, and tests
 * the token before and after the load, so a cancel during the wait gives null even when a sprite
 * did arrive.
 */
#include "dressup/DressupLoader.h"

using namespace engine;

namespace dressup {

Task<render::SpritePtr> LoadContentSprite(DynamicLoading& holder, std::string fileName, CancellationToken token,
                                          bool isDestroyOldTexute, bool readable) {
  if (fileName.empty() || token.IsCancellationRequested()) co_return nullptr;
  Task<render::SpritePtr> load =
      SpriteLoaderOverride() ? SpriteLoaderOverride()(holder, std::move(fileName), token, isDestroyOldTexute, readable)
                             : holder.LoadSpriteAsync(std::move(fileName), {}, isDestroyOldTexute, token, readable);
  render::SpritePtr sprite = co_await std::move(load);
  // A newer request on the same holder owns the picture now.
  if (token.IsCancellationRequested()) co_return nullptr;
  co_return sprite;
}

}  // namespace dressup
