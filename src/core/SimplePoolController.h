// A pool of scene objects made from one template: handed-back objects are reused first.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Scene.h"

class SimplePoolController : public engine::Component {
 public:
  // Builds a new copy under the given parent.
  std::function<engine::GameObject*(engine::GameObject* parent)> obtancePrefab;
  std::vector<engine::Ref<engine::GameObject>> listSpawnObject;

  // The oldest handed-back object still alive, or a new copy under the pool's object.
  engine::GameObject* CreateObjectPrefab();
  // For reuse; the caller hides or resets it.
  void RemoveObtance(engine::GameObject* object);

 protected:
  std::unique_ptr<engine::Component> Clone() const override { return CloneOf(*this); }
  void RemapReferences(const engine::CopyMap& map) override {
    for (auto& o : listSpawnObject) o = map(o);
  }
};
