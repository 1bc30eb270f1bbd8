// How the dress-up screens load their content pictures: through one function, so that a test
// can answer loads late or out of order. A load belongs to its caller's token: once the token
// is cancelled the load gives null, whatever arrives later. Main thread.
#pragma once
#include <functional>
#include <string>

#include "core/DynamicLoading.h"
#include "engine/task/Task.h"

namespace dressup {

using LoadSpriteFn = std::function<engine::Task<engine::render::SpritePtr>(
    DynamicLoading& holder, std::string fileName, engine::CancellationToken token, bool isDestroyOldTexute,
    bool readable)>;

// Empty: the holder's own DynamicLoading::LoadSpriteAsync from the content folder.
inline LoadSpriteFn& SpriteLoaderOverride() {
  static LoadSpriteFn fn;
  return fn;
}

// The picture fileName for holder, or null when the name is empty, the file is missing, the
// holder went away or token was cancelled before the picture arrived (a cancelled load is
// stopped and holds nothing). readable keeps the pixels for the CPU (a hair's mask).
engine::Task<engine::render::SpritePtr> LoadContentSprite(DynamicLoading& holder, std::string fileName,
                                                          engine::CancellationToken token, bool isDestroyOldTexute,
                                                          bool readable = false);

}  // namespace dressup
