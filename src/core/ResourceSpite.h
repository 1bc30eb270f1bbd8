// The shared sprite registry (avatars and the like), kept across scene loads: sprites set on
// the scene object are registered by name when it starts.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/render/Render.h"
#include "engine/scene/Scene.h"

class ResourceSpite : public engine::Component {
 public:
  static inline engine::Ref<ResourceSpite> instances;
  std::vector<engine::render::SpritePtr> spites;
  std::map<std::string, engine::render::SpritePtr> SpriteList;

 protected:
  void Awake() override;
  // Registers spites in order; a second sprite of one name stops the filling there (logged).
  void Start() override;
};
