#include "dressup/TopicController.h"

#include <cmath>

#include "dressup/RyFashionModelController.h"

using namespace engine;

void TopicController::Awake() {
  if (instances && instances.get() != this) {
    Destroy(gameObject());
    return;
  }
  instances = this;
}

int TopicController::GetModelScore(const RyFashionModelController& model) {
  double total = 0;
  for (const auto& slot : model.ryFashionTypes) {
    if (!slot) continue;
    const RyFashionItem* item = slot->currentItem;
    if (item && !item->type_id.empty() && item != slot->defaultItem) total += item->score;
  }
  return static_cast<int>(std::round(total));
}
