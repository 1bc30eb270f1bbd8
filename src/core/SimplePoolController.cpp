/*
 * Hands objects out in the order they came back and calls obtancePrefab only when none is left.
 */
#include "core/SimplePoolController.h"

#include "engine/log/Log.h"

using namespace engine;

GameObject* SimplePoolController::CreateObjectPrefab() {
  while (!listSpawnObject.empty()) {
    Ref<GameObject> first = listSpawnObject.front();
    listSpawnObject.erase(listSpawnObject.begin());
    // An object destroyed while it waited is dropped here, and the loop tries the next.
    if (first) return first.get();
  }
  if (!obtancePrefab) {
    Log::Error("SimplePoolController " + gameObject()->name() + ": no template to copy");
    return nullptr;
  }
  return obtancePrefab(gameObject());
}

void SimplePoolController::RemoveObtance(GameObject* object) {
  if (object) listSpawnObject.push_back(Ref<GameObject>(object));
}
