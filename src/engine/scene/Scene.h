// Objects, components and scenes. A GameObject owns its components and children; a Scene
// owns its root objects. Destroy takes effect at the end of the frame; Ref<T> reads empty
// once its object is destroyed, so static `instance` fields never dangle.
// Lifecycle: Awake (when first active) -> OnEnable -> Start (before the first Update) ->
// Update ... -> OnDisable -> OnDestroy. Main thread only.
// Instantiate(object) copies a subtree: each component type copies itself through its
// Clone() (a type that does not say how is refused, by name, before anything is made);
// references inside the subtree point to the copies, references outside stay.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/task/Task.h"

namespace engine {

class GameObject;
class Scene;
class SceneManager;
class Loop;
class CopyMap;

namespace detail {
struct Alive {
  bool alive = true;
};
}  // namespace detail

// Anything that can be destroyed and weakly referenced.
class Object {
 public:
  Object() : alive_(std::make_shared<detail::Alive>()) {}
  virtual ~Object() { alive_->alive = false; }
  Object& operator=(const Object&) = delete;
  bool IsAlive() const { return alive_->alive; }
  const std::shared_ptr<detail::Alive>& aliveToken() const { return alive_; }

 protected:
  // A copy is a new object: its own identity, never the original's.
  Object(const Object&) : alive_(std::make_shared<detail::Alive>()) {}
  void MarkDead() { alive_->alive = false; }
  friend class SceneManager;
  friend class GameObject;

 private:
  std::shared_ptr<detail::Alive> alive_;
};

// A weak reference to an Object: empty once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) alive_ = p->aliveToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

  T* get() const { return alive_ && alive_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { alive_.reset(); ptr_ = nullptr; }

 private:
  std::shared_ptr<detail::Alive> alive_;
  T* ptr_ = nullptr;
};

// Position, rotation about z (degrees, counter-clockwise) and scale, relative to the parent.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  Vec2 localPosition() const { return localPosition_; }
  float localRotation() const { return localRotation_; }
  Vec2 localScale() const { return localScale_; }
  float localZ() const { return localZ_; }
  void SetLocalPosition(Vec2 p) { localPosition_ = p; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  void SetLocalScale(Vec2 s) { localScale_ = s; }
  void SetLocalZ(float z) { localZ_ = z; }

  // World values, through every parent.
  Vec2 position() const;
  float rotation() const;
  Vec2 lossyScale() const;
  void SetPosition(Vec2 world);
  void SetRotation(float degrees);
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  GameObject* gameObject() const { return owner_; }
  Transform* parent() const;

 private:
  GameObject* owner_;
  Vec2 localPosition_{0, 0};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  float localZ_ = 0;
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // A frame-stepped routine owned by this component: stopped when it is disabled or
  // destroyed. Refused (logged, empty handle) while the component is inactive.
  RoutineHandle StartRoutine(Task<void> routine, std::string what = "routine");
  void StopAllRoutines();

  template <class T> T* GetComponent() const;

 protected:
  // Copying (Instantiate). Clone returns a new, unattached copy of this component of
  // exactly its type, or null when the type cannot be copied (the default, so a component
  // that never said how is refused, not skipped). The usual body is
  // `return CloneOf(*this);`, the copy constructor; a member that cannot be copied then
  // fails to compile. The copy constructor resets lifecycle state (Awake, Start, OnEnable
  // run again on the copy) and keeps `enabled`.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Called on every copy once the whole subtree exists, before any Awake: point fields
  // that refer into the copied subtree at their copies (`target = map(target);`).
  virtual void RemapReferences(const CopyMap& map) { (void)map; }
  template <class T>
  static std::unique_ptr<T> CloneOf(const T& self) { return std::make_unique<T>(self); }
  Component(const Component& o) : Object(o), enabled_(o.enabled_) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class SceneManager;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyPending_ = false;
  std::vector<RoutineHandle> routines_;
};

class GameObject : public Object {
 public:
  GameObject(const GameObject&) = delete;
  // A new root object of the active scene, or a child of parent.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  // Keeps the world position when worldPositionStays (the default), like a drag in an editor.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t i) const { return children_[i].get(); }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // A descendant by path "a/b/c" of child names.
  GameObject* Find(std::string_view path) const;
  // "Root/child/grandchild".
  std::string Path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  // Remembered per type until the components change: UI walks and the draw list ask every
  // object for the same few types every frame, and a dynamic_cast per ask was most of it.
  template <class T>
  T* GetComponent() const {
    const void* key = TypeKey<T>();
    for (const auto& found : lookups_)
      if (found.type == key) return static_cast<T*>(found.component);
    T* result = nullptr;
    for (auto& c : components_)
      if (!c->destroyPending_)
        if ((result = dynamic_cast<T*>(c.get()))) break;
    lookups_.push_back({key, result});
    return result;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  bool destroyPending() const { return destroyPending_; }

 private:
  friend class SceneManager;
  friend class Component;
  friend class Scene;
  GameObject(std::string name, Scene* scene);
  void AttachComponent(std::unique_ptr<Component> c);
  void PropagateActivation(bool nowActive);
  void SetSceneRecursive(Scene* s);

  std::string name_;
  std::string tag_;
  Transform transform_{this};
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  struct Lookup {
    const void* type;
    void* component;  // the T* itself, null when there is none
  };
  mutable std::vector<Lookup> lookups_;
  void ForgetLookups() { lookups_.clear(); }
  template <class T>
  static const void* TypeKey() {
    static const char key = 0;
    return &key;
  }
};

template <class T>
T* Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : nullptr; }

// Originals -> copies while a subtree is copied. Anything outside the subtree maps to
// itself, so `field = map(field);` is right for every reference.
class CopyMap {
 public:
  template <class T>
    requires std::is_base_of_v<Object, std::remove_cv_t<T>>
  T* operator()(T* original) const {
    Object* copy = Find(original);
    return copy ? static_cast<T*>(copy) : original;
  }
  template <class T>
  Ref<T> operator()(const Ref<T>& original) const { return Ref<T>((*this)(original.get())); }
  Transform* operator()(Transform* original) const;
  // The copy of original, or null when it was not copied.
  Object* Find(const Object* original) const;
  bool Contains(const Object* original) const { return Find(original) != nullptr; }

 private:
  friend class SceneManager;
  std::unordered_map<const Object*, Object*> copies_;
};

class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  size_t rootCount() const { return roots_.size(); }
  GameObject* root(size_t i) const { return roots_[i].get(); }
  GameObject* FindRoot(std::string_view name) const;
  bool isLoaded() const { return loaded_; }

 private:
  friend class SceneManager;
  friend class GameObject;
  std::string name_;
  bool loaded_ = true;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

// Scenes and UI assets ("prefabs") are C++ builder functions registered by name/address.
class SceneManager {
 public:
  using SceneBuilder = std::function<void(Scene&)>;
  // Builds the asset's object (a root of the active scene unless parent is given).
  using PrefabBuilder = std::function<GameObject*(GameObject* parent)>;

  explicit SceneManager(Loop& loop);
  ~SceneManager();

  // Registries are process-wide so main() and tests register once.
  static void RegisterScene(const std::string& name, SceneBuilder builder);
  static bool HasScene(const std::string& name);
  static void RegisterPrefab(const std::string& address, PrefabBuilder builder);
  static bool HasPrefab(const std::string& address);
  static void ClearRegistries();

  // Replaces every open scene (objects moved by DontDestroyOnLoad stay) with a fresh copy
  // of the named scene. Completes no earlier than the next frame. Unknown names throw.
  Task<void> LoadSceneAsync(std::string name);
  // The same, right now (boot and tests).
  void LoadScene(const std::string& name);
  Scene* activeScene() const { return active_; }
  Scene* persistentScene() const { return persistent_.get(); }
  std::vector<Scene*> scenes() const;
  // Called after a scene was built, with its name.
  int AddSceneLoadedListener(std::function<void(const std::string&)> fn);
  void RemoveSceneLoadedListener(int id);

  // UI assets: null (and a log line) for an unknown address.
  GameObject* Instantiate(const std::string& address, GameObject* parent = nullptr);
  // A copy of original with its children and components. Under parent it keeps the
  // original's local position, rotation and scale; without one it is a root of the active
  // scene at the original's world position. Names, tags, layers and active flags are kept;
  // the copy's Awake and OnEnable run now where it is active, Start before its first
  // Update. The original's tweens and routines stay with it. Throws std::logic_error
  // naming the component type that cannot be copied (or when original is destroyed);
  // nothing is made then. `map`, when given, receives the originals -> copies.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr, CopyMap* map = nullptr);
  void ReleaseInstance(GameObject* instance);

  void Destroy(GameObject* go);
  void Destroy(Component* c);
  void DontDestroyOnLoad(GameObject* go);

  // A root by name in any open scene, or a path "Scene/Root/child" or "Root/child".
  GameObject* Find(std::string_view path) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Scene* s : scenes())
      for (auto& r : s->roots_)
        if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  size_t ObjectCount() const;

  // Loop stages.
  void RunUpdate();
  void RunFixedUpdate();
  void FlushDestroys();
  void DestroyEverything();

  GameObject* CreateObject(std::string name, GameObject* parent);

 private:
  void UnloadScene(Scene& s);
  std::unique_ptr<GameObject> CopyTree(const GameObject& src, CopyMap& map, std::vector<Component*>& copies);
  void DestroyNow(GameObject* go);            // callbacks now; memory to the graveyard
  void DestroyComponentNow(Component* c);
  void CallDestroyCallbacks(GameObject* go);
  void Collect(std::vector<Component*>& out) const;

  Loop& loop_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistent_;
  Scene* active_ = nullptr;
  std::vector<Ref<GameObject>> pendingObjects_;
  std::vector<Ref<Component>> pendingComponents_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  bool sceneReplaced_ = false;  // a scene was unloaded this frame
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::map<int, std::function<void(const std::string&)>> loadedListeners_;
  int nextListener_ = 1;
  std::vector<Component*> scratch_;
};

// Shorthands on the current loop's scene manager.
SceneManager& Scenes();
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
// Copies the component's whole object and returns the copy's matching component.
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T& original, GameObject* parent = nullptr) {
  CopyMap map;
  Scenes().Instantiate(*original.gameObject(), parent, &map);
  return map(const_cast<T*>(&original));
}
void Destroy(GameObject* go);
void Destroy(Component* c);
void DontDestroyOnLoad(GameObject* go);

}  // namespace engine
