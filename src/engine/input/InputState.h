// The input stage's per-loop state; internal to src/engine/input.
#pragma once
#include <SDL.h>

#include <deque>
#include <map>
#include <set>
#include <vector>

#include "engine/input/Input.h"

namespace engine::input::detail {

struct WorldPress {
  Ref<Collider2D> collider;
  Vec2 start;
  bool dragged = false;
};

struct TriggerPair {
  Ref<Collider2D> a, b;
  const Collider2D* ka = nullptr;  // identity of the pair, even after a side is gone
  const Collider2D* kb = nullptr;
};

struct InputStateData {
  std::deque<RawEvent> queue;
  std::deque<std::vector<RawEvent>> steps;  // injected, one per input stage
  std::vector<CompletionSource<void>> idleWaiters;
  std::vector<PointerInfo> pointers;
  std::map<int, WorldPress> worldPress;
  std::map<SDL_FingerID, int> fingerIds;
  std::set<std::string> keysDown;
  bool multiTouch = true;
  std::set<int> ignoredPointers;  // went down while another was held, multi-touch off
  float wheel = 0;
  ui::Event<> onBack;
  PanZoomGesture gestures;
  Ref<render::Camera> worldCamera;
  // Colliders in the order they were enabled.
  std::vector<Ref<Collider2D>> colliders;
  std::vector<TriggerPair> overlaps;
};

InputStateData& State();

}  // namespace engine::input::detail
