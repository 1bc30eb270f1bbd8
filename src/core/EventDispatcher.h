// The scene's synchronous event bus: posting an event runs every listener of it, in the order
// they registered, before the post returns. A post delivers the chain as it stood when the post
// began; listeners added or removed meanwhile count from the next post. A listener that throws
// stops that delivery and the error reaches the poster. Main thread.
#pragma once
#include <any>
#include <functional>
#include <map>
#include <vector>

#include "engine/scene/Scene.h"

enum class EventID {
  None = 0,
  OnThumbDressClick = 1,   // RyFashionThumb*, or nothing when the item shop closes
  OnDressLableClick = 2,   // LabelDetails*
  OnItemBuy = 3,           // RyFashionItem*
  OnItemRent = 4,          // RyFashionItem*
  ChangeAvatar = 5,        // AvatarLabelItem*
  OnMakeUpLableClick = 6,  // LabelDetails*
  OnThumbMakeUpClick = 7,  // RyFashionThumb*, or nothing
};

class EventDispatcher : public engine::Component {
 public:
  // The payload: a pointer to the sender's object (std::any_cast<T*>), or empty.
  using Callback = std::function<void(const std::any& param)>;

  // The live bus of the scene; empty once it is destroyed.
  static inline engine::Ref<EventDispatcher> Instance;

  // A listener is known by its owner (usually the listening component): registering twice
  // runs it twice; RemoveListener removes the owner's last registration for that event.
  void RegisterListener(EventID eventID, const void* owner, Callback callback);
  void RemoveListener(EventID eventID, const void* owner);
  void PostEvent(EventID eventID, const std::any& param = {});

  // Whether the event has an entry (an empty chain keeps its entry until the next post).
  bool HasEntry(EventID eventID) const { return _listeners.count(eventID) != 0; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Listener {
    const void* owner;
    std::shared_ptr<Callback> callback;
  };
  std::map<EventID, std::vector<Listener>> _listeners;
};
