/*
 * Keeps a single manager component alive across scene loads and makes or destroys UI instances
 * through the scene system; the two instance calls use no member state.
 */
#include "core/AddressablesManager.h"

#include "engine/log/Log.h"

using namespace engine;

void AddressablesManager::Awake() {
  if (!instance) {
    instance = this;
    DontDestroyOnLoad(gameObject());
  } else {
    // A later copy leaves its object alone and removes only itself.
    Destroy(this);
  }
}

void AddressablesManager::OnDestroy() { StopAllRoutines(); }

Task<GameObject*> AddressablesManager::InstantiateGameObject(std::string path) {
  GameObject* go = Scenes().Instantiate(path, nullptr);
  // A failed instantiation skips the reset and passes on null, so callers must test the result.
  if (go) {
    go->transform().SetLocalPosition({0, 0});
    go->transform().SetLocalRotation(0);
  }
  co_return go;
}

void AddressablesManager::ReleaseInstance(Ref<GameObject> instance) {
  if (instance) Scenes().ReleaseInstance(instance.get());
}
