// The UI's per-loop state (canvases, pointers, focus); internal to src/engine/ui.
#pragma once
#include <map>
#include <vector>

#include "engine/ui/Ui.h"

namespace engine::ui::detail {

struct PointerState {
  PointerEventData data;
  Ref<GameObject> press, drag, enter, rawPress;
  bool down = false;
  bool onUi = false;  // the press landed on the UI
};

struct UiStateData {
  std::vector<Ref<Canvas>> canvases;
  std::map<int, PointerState> pointers;
  Ref<InputField> focused;
  float dragThreshold = 10;
  bool stageInstalled = false;
};

// The state of the current loop; a new loop starts with a fresh one.
UiStateData& State();

}  // namespace engine::ui::detail
