/*
 * Keeps one chain of callbacks per event: registering appends, removing cuts out one entry, and
 * posting calls through a copy.
 */
#include "core/EventDispatcher.h"

void EventDispatcher::Awake() {
  if (!Instance) Instance = this;
  else engine::Destroy(gameObject());
}

void EventDispatcher::OnDestroy() {
  // A duplicate that Awake turned away must not clear the live bus.
  if (Instance == this) Instance.reset();
}

void EventDispatcher::RegisterListener(EventID eventID, const void* owner, Callback callback) {
  _listeners[eventID].push_back({owner, std::make_shared<Callback>(std::move(callback))});
}

void EventDispatcher::RemoveListener(EventID eventID, const void* owner) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end()) return;
  auto& chain = it->second;
  for (auto r = chain.rbegin(); r != chain.rend(); ++r) {
    if (r->owner == owner) {
      // base() of a reverse iterator points one past its element, so the next one's base is the
      // element itself.
      chain.erase(std::next(r).base());
      return;
    }
  }
}

void EventDispatcher::PostEvent(EventID eventID, const std::any& param) {
  auto it = _listeners.find(eventID);
  if (it == _listeners.end()) return;
  if (it->second.empty()) {
    _listeners.erase(it);
    return;
  }
  // The chain as it is now: listeners may register or remove themselves while called.
  std::vector<std::shared_ptr<Callback>> chain;
  chain.reserve(it->second.size());
  // Sharing the callback keeps it alive while it runs, even if it removes its own registration.
  for (auto& l : it->second) chain.push_back(l.callback);
  for (auto& callback : chain)
    if (*callback) (*callback)(param);
}
