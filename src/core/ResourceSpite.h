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

  // A picture registered by name and decoded the first time it is asked for.
  void AddOnDemand(const std::string& name, std::string address);
  // The sprite of that name (decoded now if it was registered on demand and is not in yet);
  // null when no sprite has that name or its picture cannot be read.
  engine::render::SpritePtr Find(const std::string& name);
  // Every name registered, decoded or not, in name order.
  std::vector<std::string> Names() const;
  // Decodes every picture still on demand on the workers, for a screen about to show many.
  void Prefetch();

 protected:
  void Awake() override;
  // Registers spites in order; a second sprite of one name stops the filling there (logged).
  void Start() override;

 private:
  engine::render::SpritePtr Register(const std::string& name, engine::render::TexturePtr texture);
  std::map<std::string, std::string> onDemand_;  // name -> address
};
