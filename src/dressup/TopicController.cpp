#include "dressup/TopicController.h"

using namespace engine;

void TopicController::Awake() {
  if (instances && instances.get() != this) {
    Destroy(gameObject());
    return;
  }
  instances = this;
}
