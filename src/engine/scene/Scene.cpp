/*
 * Runs the tree of game objects: owns it through scenes, places it with nested transforms and
 * delivers the component callbacks in order. Parents and scenes own objects by unique_ptr, and the
 * other pointers are borrowed. A component gets Awake and OnEnable when its object is active,
 * Start before its first Update, then OnDisable and OnDestroy when it goes. Destroy merely queues;
 * FlushDestroys runs the callbacks and frees the memory, so it must not be called while a walk
 * over components is under way. Scene and prefab builders live in registries shared by all
 * managers.
 */
#include "engine/scene/Scene.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/util/Memory.h"

namespace engine {
namespace {
// Built on first use, so a scene can be registered from another file's static initialiser,
// whatever order those run in.
std::map<std::string, SceneManager::SceneBuilder>& SceneRegistry() {
  static std::map<std::string, SceneManager::SceneBuilder> r;
  return r;
}
std::map<std::string, SceneManager::PrefabBuilder>& PrefabRegistry() {
  static std::map<std::string, SceneManager::PrefabBuilder> r;
  return r;
}

SceneManager& CurrentScenes() {
  Loop* loop = Loop::Current();
  if (!loop) throw std::logic_error("no running loop");
  return loop->scenes();
}

template <class F>
void Guarded(const char* what, Component* c, F&& f) {
  // One failing callback is logged and the walk goes on to the next component. RoutineStopped is
  // swallowed silently, while exceptions not derived from std::exception pass through. The
  // component must still exist after the callback, since the log asks for its path.
  try {
    f();
  } catch (const RoutineStopped&) {
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of " + (c->gameObject() ? c->gameObject()->Path() : "?") + " threw: " + e.what());
  }
}

std::string TypeName(const std::type_info& t) {
  int status = 0;
  char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : t.name();
  // The demangled name is allocated with malloc; freeing null after a failure does nothing.
  std::free(name);
  return out;
}
}  // namespace

SceneManager& Scenes() { return CurrentScenes(); }
GameObject* Instantiate(const GameObject& original, GameObject* parent) {
  return CurrentScenes().Instantiate(original, parent);
}
// The null check comes first, so destroying nothing works even without a running loop, where
// CurrentScenes would throw.
void Destroy(GameObject* go) { if (go) CurrentScenes().Destroy(go); }
void Destroy(Component* c) { if (c) CurrentScenes().Destroy(c); }
void DontDestroyOnLoad(GameObject* go) { if (go) CurrentScenes().DontDestroyOnLoad(go); }

// ---- Transform ----------------------------------------------------------------------
Transform* Transform::parent() const {
  return owner_->parent() ? &owner_->parent()->transform() : nullptr;
}

// Goes from local to world by applying scale, then rotation, then position at each level up to the
// root. With scale 2, rotation 90 and position 5, 0 the point 1, 0 becomes 2, 0, then 0, 2, then
// 5, 2.
Vec2 Transform::TransformPoint(Vec2 p) const {
  const Transform* t = this;
  while (t) {
    p = {p.x * t->localScale_.x, p.y * t->localScale_.y};
    if (t->localRotation_ != 0) {
      float r = t->localRotation_ * kDeg2Rad, c = std::cos(r), s = std::sin(r);
      p = {p.x * c - p.y * s, p.x * s + p.y * c};
    }
    p += t->localPosition_;
    t = t->parent();
  }
  return p;
}

// Undoes the steps of TransformPoint in reverse, outermost ancestor first: 5, 2 from the example
// there goes to 0, 2, then 2, 0, then 1, 0.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
  Vec2 p = parent() ? parent()->InverseTransformPoint(world) : world;
  p -= localPosition_;
  if (localRotation_ != 0) {
    float r = -localRotation_ * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    p = {p.x * c - p.y * s, p.x * s + p.y * c};
  }
  // A scale of 0 has no inverse, so that axis answers 0 instead of infinity or NaN.
  return {localScale_.x != 0 ? p.x / localScale_.x : 0, localScale_.y != 0 ? p.y / localScale_.y : 0};
}

// localPosition_ is measured in the parent's space, so the parent converts it; this object's own
// scale and rotation play no part.
Vec2 Transform::position() const { return parent() ? parent()->TransformPoint(localPosition_) : localPosition_; }
float Transform::rotation() const { return localRotation_ + (parent() ? parent()->rotation() : 0); }
// Multiplies the scales per axis and leaves rotation out, so below a rotated parent with uneven
// scale it is an approximation.
Vec2 Transform::lossyScale() const {
  Vec2 s = localScale_;
  if (auto* p = parent()) {
    Vec2 ps = p->lossyScale();
    s = {s.x * ps.x, s.y * ps.y};
  }
  return s;
}
void Transform::SetPosition(Vec2 world) {
  localPosition_ = parent() ? parent()->InverseTransformPoint(world) : world;
}
void Transform::SetRotation(float degrees) { localRotation_ = degrees - (parent() ? parent()->rotation() : 0); }

// ---- Component ------------------------------------------------------------------------
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && gameObject_ && gameObject_->activeInHierarchy();
}

// enabled_ is what was asked for; enabledCalled_ records that OnEnable has run without its
// OnDisable yet. Keeping them apart is what pairs the two callbacks.
void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive or not yet awoken component just the wish is stored; PropagateActivation or
  // AttachComponent acts on it later.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
  if (enabled && !enabledCalled_) {
    // Set before the callback, so a component that disables itself inside OnEnable still gets its
    // OnDisable.
    enabledCalled_ = true;
    Guarded("OnEnable", this, [&] { OnEnable(); });
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    StopAllRoutines();
    Guarded("OnDisable", this, [&] { OnDisable(); });
  }
}

// Ties the routine to this component: disabling, deactivating or destroying it stops the routine.
// A refused start returns an empty handle.
RoutineHandle Component::StartRoutine(Task<void> routine, std::string what) {
  if (!isActiveAndEnabled()) {
    Log::Warning("Routine '" + what + "' not started: " + (gameObject_ ? gameObject_->Path() : "?") + " is inactive");
    return {};
  }
  // Drops finished routines at each start, so the list does not grow for a component that keeps
  // starting short ones.
  std::erase_if(routines_, [](const RoutineHandle& r) { return !r.IsRunning(); });
  auto handle = StartRoot(std::move(routine), std::move(what));
  // A routine may run to its end inside StartRoot, and then there is nothing left to stop.
  if (handle.IsRunning()) routines_.push_back(handle);
  return handle;
}

void Component::StopAllRoutines() {
  // Emptied before stopping, because a routine's cleanup may come back here and change routines_
  // during the loop.
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& r : routines) r.Stop();
}

// ---- GameObject -------------------------------------------------------------------------
GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return CurrentScenes().CreateObject(std::move(name), parent);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->activeSelf_) return false;
  return true;
}

// On an inactive object nothing is called yet; Awake and OnEnable then follow from
// PropagateActivation when it first becomes active.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  ForgetLookups();
  if (activeInHierarchy()) {
    // Set before the call, so an Awake that switches its object off and on does not run a second
    // time.
    raw->awoken_ = true;
    Guarded("Awake", raw, [&] { raw->Awake(); });
    // Checked again because Awake may have disabled the component, or toggled it so that OnEnable
    // has already run.
    if (raw->enabled_ && !raw->destroyPending_ && !raw->enabledCalled_) {
      raw->enabledCalled_ = true;
      Guarded("OnEnable", raw, [&] { raw->OnEnable(); });
    }
  }
}

void GameObject::PropagateActivation(bool nowActive) {
  if (!activeSelf_) return;  // this subtree keeps its own inactive state
  // Index loops: callbacks may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyPending_) continue;
    if (nowActive) {
      if (!c->awoken_) {
        c->awoken_ = true;
        Guarded("Awake", c, [&] { c->Awake(); });
      }
      // An Awake just now, here or on an earlier component, may have switched the object off, and
      // OnEnable must not follow then.
      if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy()) {
        c->enabledCalled_ = true;
        Guarded("OnEnable", c, [&] { c->OnEnable(); });
      }
    } else if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      // Routines end before OnDisable, so that callback does not have to expect them running.
      c->StopAllRoutines();
      Guarded("OnDisable", c, [&] { c->OnDisable(); });
    }
  }
  // Children come after their parent's components, both when switching on and when switching off.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActivation(nowActive);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  if (!active) {
    // The walk comes before the flag is cleared, because PropagateActivation returns at once when
    // activeSelf_ is false. During OnDisable the object therefore still reports itself active.
    if (parentActive) PropagateActivation(false);
    activeSelf_ = false;
  } else {
    // Here the flag goes first, for the same check and for activeInHierarchy in the walk. Below an
    // inactive ancestor just the flag changes, and the callbacks wait until that ancestor is
    // switched on.
    activeSelf_ = true;
    if (parentActive) PropagateActivation(true);
  }
}

void GameObject::SetSceneRecursive(Scene* s) {
  scene_ = s;
  for (auto& c : children_) c->SetSceneRecursive(s);
}

// Moves ownership of the whole subtree to the new parent, or to the roots of its present scene
// when newParent is null. With worldPositionStays false the local values are kept, so the object
// may jump on screen.
void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (GameObject* g = newParent; g; g = g->parent_)
    if (g == this) {
      Log::Error("SetParent: " + Path() + " cannot become a child of its own descendant");
      return;
    }
  // Read before the links change; afterwards these would be computed through the new parent.
  Vec2 worldPos = transform_.position();
  float worldRot = transform_.rotation();
  Vec2 worldScale = transform_.lossyScale();
  bool wasActive = activeInHierarchy();

  std::unique_ptr<GameObject> self;
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    if (it != list.end()) {
      self = std::move(*it);
      list.erase(it);
    }
  };
  if (parent_) take(parent_->children_);
  else if (scene_) take(scene_->roots_);
  // Not found in the list of its supposed owner, so nothing has been changed yet.
  if (!self) return;

  parent_ = newParent;
  if (newParent) {
    SetSceneRecursive(newParent->scene_);
    newParent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    transform_.SetPosition(worldPos);
    transform_.SetRotation(worldRot);
    // The new local scale is the world scale divided by the parent's: 6 below a parent of 2
    // becomes 3. A parent scale of 0 gives 0.
    Vec2 ps = newParent ? newParent->transform_.lossyScale() : Vec2{1, 1};
    transform_.SetLocalScale({ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0});
  }
  bool nowActive = activeInHierarchy();
  // Differs when the old and new ancestors disagree about being active. An object that is switched
  // off itself was inactive and stays so, and gets no callbacks.
  if (wasActive != nowActive) {
    // Re-run the activation walk as if this object had just been toggled.
    activeSelf_ = true;
    PropagateActivation(nowActive);
  }
}

int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return int(i);
  return -1;
}

// The index counts places after the object has been taken out: moving A to 2 in A B C D gives B C
// A D. Values out of range are clamped to the ends.
void GameObject::SetSiblingIndex(int index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  int cur = siblingIndex();
  if (cur < 0) return;
  auto self = std::move(list[cur]);
  list.erase(list.begin() + cur);
  index = std::clamp(index, 0, int(list.size()));
  list.insert(list.begin() + index, std::move(self));
}
// A number beyond any real list, which SetSiblingIndex clamps to the end.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows names separated by slashes through direct children. It takes the first match at each
// level and does not go back, so with two children of the same name the second one's subtree is
// not searched. An empty path gives the object itself.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (!c->destroyPending_ && c->name_ == head) { next = c.get(); break; }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

std::string GameObject::Path() const {
  return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// ---- Scene ----------------------------------------------------------------------------
GameObject* Scene::FindRoot(std::string_view name) const {
  for (auto& r : roots_)
    if (!r->destroyPending_ && r->name_ == name) return r.get();
  return nullptr;
}

// ---- SceneManager ---------------------------------------------------------------------
SceneManager::SceneManager(Loop& loop) : loop_(loop), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  // An active scene exists from the start, so objects can be created before a LoadScene.
  // persistent_ stays outside scenes_, which is why LoadScene leaves its objects alone.
  scenes_.push_back(std::make_unique<Scene>("Untitled"));
  active_ = scenes_.back().get();
}

SceneManager::~SceneManager() { DestroyEverything(); }

void SceneManager::RegisterScene(const std::string& name, SceneBuilder b) { SceneRegistry()[name] = std::move(b); }
bool SceneManager::HasScene(const std::string& name) { return SceneRegistry().count(name) > 0; }
void SceneManager::RegisterPrefab(const std::string& a, PrefabBuilder b) { PrefabRegistry()[a] = std::move(b); }
bool SceneManager::HasPrefab(const std::string& a) { return PrefabRegistry().count(a) > 0; }
void SceneManager::ClearRegistries() {
  SceneRegistry().clear();
  PrefabRegistry().clear();
}

// The persistent scene comes last, so Find prefers objects of the ordinary scenes.
std::vector<Scene*> SceneManager::scenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  out.push_back(persistent_.get());
  return out;
}

// The new object belongs to its parent, or to the active scene without one; the pointer returned
// is borrowed. No callbacks are due, as it has no components yet.
GameObject* SceneManager::CreateObject(std::string name, GameObject* parent) {
  if (parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), parent->scene_));
    go->parent_ = parent;
    GameObject* raw = go.get();
    parent->children_.push_back(std::move(go));
    return raw;
  }
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), active_));
  GameObject* raw = go.get();
  active_->roots_.push_back(std::move(go));
  return raw;
}

void SceneManager::Collect(std::vector<Component*>& out) const {
  // Depth-first in hierarchy order over active objects.
  std::vector<GameObject*> stack;
  auto pushRoots = [&](const Scene& s) {
    // Pushed in reverse so that the stack hands out the first root first; children are pushed the
    // same way. For siblings A and B the order is A, A's descendants, then B.
    for (size_t i = s.roots_.size(); i-- > 0;) stack.push_back(s.roots_[i].get());
  };
  auto walk = [&] {
    while (!stack.empty()) {
      GameObject* g = stack.back();
      stack.pop_back();
      // Skipping an object here leaves out its whole subtree, since its children are not pushed.
      if (!g->activeSelf_ || g->destroyPending_) continue;
      for (auto& c : g->components_)
        if (c->enabled_ && c->awoken_ && !c->destroyPending_) out.push_back(c.get());
      for (size_t i = g->children_.size(); i-- > 0;) stack.push_back(g->children_[i].get());
    }
  };
  for (auto& s : scenes_) {
    pushRoots(*s);
    walk();
  }
  pushRoots(*persistent_);
  walk();
}

void SceneManager::RunUpdate() {
  scratch_.clear();
  Collect(scratch_);
  // The list leaves the member while callbacks run, so a nested collect cannot change what is
  // being walked. Its storage goes back at the end for the next frame.
  auto list = std::move(scratch_);
  scratch_ = {};
  std::vector<Ref<Component>> refs;
  for (Component* c : list) {
    // New components get Start before the first Update of this pass. Those created during the pass
    // are not in the list and wait for the next one.
    if (!c->started_) {
      c->started_ = true;
      Guarded("Start", c, [&] { c->Start(); });
    }
  }
  for (Component* c : list) {
    // A Start or Update earlier in this frame may have disabled or destroyed it.
    if (c->IsAlive() && c->isActiveAndEnabled()) Guarded("Update", c, [&] { c->Update(); });
  }
  scratch_ = std::move(list);
}

// Components that have not had Start yet are passed over, so FixedUpdate waits for their first
// RunUpdate. The pointers stay valid if a callback loads a scene, because removed objects move to
// the graveyard first.
void SceneManager::RunFixedUpdate() {
  std::vector<Component*> list;
  Collect(list);
  for (Component* c : list)
    if (c->IsAlive() && c->started_ && c->isActiveAndEnabled()) Guarded("FixedUpdate", c, [&] { c->FixedUpdate(); });
}

void SceneManager::Destroy(GameObject* go) {
  if (!go || go->destroyPending_) return;
  // Just queued: the object keeps getting its callbacks until FlushDestroys. Queuing it twice does
  // no harm, since DestroyNow ignores what is already dead.
  pendingObjects_.push_back(go);
}

void SceneManager::Destroy(Component* c) {
  if (!c || c->destroyPending_) return;
  pendingComponents_.push_back(c);
}

// Disables the object's components first, then calls OnDestroy on them, then descends into the
// children. An OnDestroy can thus rely on its sibling components having been disabled, and on the
// children still being there.
void SceneManager::CallDestroyCallbacks(GameObject* go) {
  bool wasActive = go->activeInHierarchy();
  go->destroyPending_ = true;
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    c->StopAllRoutines();
    if (wasActive && c->enabledCalled_) {
      c->enabledCalled_ = false;
      Guarded("OnDisable", c, [&] { c->OnDisable(); });
    }
    c->destroyPending_ = true;
  }
  go->ForgetLookups();
  for (size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    // A component that was never active had no Awake, so it gets no OnDestroy either.
    if (c->awoken_) Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
    c->MarkDead();
  }
  for (size_t i = 0; i < go->children_.size(); ++i) CallDestroyCallbacks(go->children_[i].get());
  go->MarkDead();
}

void SceneManager::DestroyNow(GameObject* go) {
  if (!go->IsAlive()) return;
  CallDestroyCallbacks(go);
  // Looked up after the callbacks, which may have moved the object or changed the list.
  auto& list = go->parent_ ? go->parent_->children_ : go->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == go; });
  if (it != list.end()) {
    // Kept until the flush, because a walk in progress or the callback that called us may still
    // hold the pointer.
    graveyard_.push_back(std::move(*it));
    list.erase(it);
  }
}

// The same steps as for an object, for one component: stop routines, OnDisable, OnDestroy, mark
// dead, then on to the graveyard while the object lives on.
void SceneManager::DestroyComponentNow(Component* c) {
  if (!c->IsAlive()) return;
  GameObject* go = c->gameObject_;
  c->StopAllRoutines();
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    Guarded("OnDisable", c, [&] { c->OnDisable(); });
  }
  c->destroyPending_ = true;
  go->ForgetLookups();
  if (c->awoken_) Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
  c->MarkDead();
  auto it = std::find_if(go->components_.begin(), go->components_.end(), [&](auto& p) { return p.get() == c; });
  if (it != go->components_.end()) {
    componentGraveyard_.push_back(std::move(*it));
    go->components_.erase(it);
  }
}

void SceneManager::FlushDestroys() {
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // Taken out before the loop, because the callbacks add to the pending list and would disturb
    // the iteration; what they add is handled in the next round.
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& r : comps)
      if (Component* c = r.get()) DestroyComponentNow(c);
    auto objs = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (auto& r : objs)
      if (GameObject* g = r.get()) DestroyNow(g);
  }
  // Memory is released once no callbacks are left to run, so objects destroyed in the same flush
  // can still be reached from each other's OnDestroy.
  graveyard_.clear();
  componentGraveyard_.clear();
  // A whole scene's pictures were just freed: give the pages back rather than keep them.
  if (sceneReplaced_) {
    sceneReplaced_ = false;
    memory::ReturnFreed();
  }
}

void SceneManager::UnloadScene(Scene& s) {
  // The roots are looked at afresh after each removal, so objects that an OnDestroy adds to this
  // scene are destroyed as well.
  s.loaded_ = false;
  while (!s.roots_.empty()) DestroyNow(s.roots_.back().get());
}

void SceneManager::DestroyEverything() {
  for (auto& s : scenes_) UnloadScene(*s);
  // The persistent scene goes last, so callbacks in the ordinary scenes can still reach its
  // objects.
  UnloadScene(*persistent_);
  pendingObjects_.clear();
  pendingComponents_.clear();
  graveyard_.clear();
  componentGraveyard_.clear();
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  while (go->parent_) go = go->parent_;  // like the engines we know: the whole root moves
  // Already there; moving it again would just change its place among the roots.
  if (go->scene_ == persistent_.get()) return;
  auto& list = go->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == go; });
  if (it == list.end()) return;
  auto self = std::move(*it);
  list.erase(it);
  // Changes just the owner and the scene pointers: no callbacks run, and the active state and
  // position stay as they were.
  self->SetSceneRecursive(persistent_.get());
  persistent_->roots_.push_back(std::move(self));
}

void SceneManager::LoadScene(const std::string& name) {
  auto it = SceneRegistry().find(name);
  // Thrown before the unloading starts, so an unknown name leaves the running scene untouched.
  if (it == SceneRegistry().end()) throw std::runtime_error("unknown scene: " + name);
  for (auto& s : scenes_) UnloadScene(*s);
  // The old scenes' objects stay in the graveyard until the end of the frame.
  for (auto& s : scenes_)
    for (auto& r : s->roots_) graveyard_.push_back(std::move(r));
  scenes_.clear();
  // Tells the next FlushDestroys to return memory once the graveyard has been emptied.
  sceneReplaced_ = true;
  scenes_.push_back(std::make_unique<Scene>(name));
  // Set before the builder runs, so objects it creates without a parent land in the new scene.
  active_ = scenes_.back().get();
  auto builder = it->second;  // a builder may register scenes
  builder(*active_);
  // A copy, so a listener may add or remove listeners. One removed during the round is still
  // called this time.
  auto listeners = loadedListeners_;
  for (auto& [id, fn] : listeners) fn(name);
}

Task<void> SceneManager::LoadSceneAsync(std::string name) {
  // The load starts now and runs on its own, whoever awaits it (or stops awaiting).
  CompletionSource<void> done;
  if (!HasScene(name)) {
    // An unknown name arrives as a failed task, not as an exception at the call.
    done.SetException(std::make_exception_ptr(std::runtime_error("unknown scene: " + name)));
    return done.AsTask();
  }
  // The lambda captures nothing and takes its data as parameters, which live in the coroutine's
  // frame; captures would be gone once this statement ends.
  Forget(
      [](std::string n, CompletionSource<void> d) -> Task<void> {
        // Waiting a frame lets the caller finish before its own scene may be unloaded.
        co_await NextFrame();
        try {
          Scenes().LoadScene(n);
          d.SetResult();
        } catch (...) {
          // What a builder or listener throws reaches whoever awaits the load.
          d.SetException(std::current_exception());
        }
      }(name, done),
      "scene load " + name);
  return done.AsTask();
}

int SceneManager::AddSceneLoadedListener(std::function<void(const std::string&)> fn) {
  int id = nextListener_++;
  loadedListeners_[id] = std::move(fn);
  return id;
}
void SceneManager::RemoveSceneLoadedListener(int id) { loadedListeners_.erase(id); }

// Unlike LoadScene, an unknown address is logged and answered with null, so callers have to check
// the result.
GameObject* SceneManager::Instantiate(const std::string& address, GameObject* parent) {
  auto it = PrefabRegistry().find(address);
  if (it == PrefabRegistry().end()) {
    Log::Error("Instantiate: no UI asset at address " + address);
    return nullptr;
  }
  // A copy, so the builder may register its own address again while it runs.
  auto builder = it->second;
  return builder(parent);
}

void SceneManager::ReleaseInstance(GameObject* instance) { Destroy(instance); }

// ---- copying ------------------------------------------------------------------------
Object* CopyMap::Find(const Object* original) const {
  if (!original) return nullptr;
  auto it = copies_.find(original);
  // Null means the original was not part of the copied tree, for instance a reference to an object
  // elsewhere in the scene.
  return it == copies_.end() ? nullptr : it->second;
}

Transform* CopyMap::operator()(Transform* original) const {
  if (!original) return nullptr;
  // Transforms have no entries of their own in the map, so they are found through their
  // GameObject.
  GameObject* copy = (*this)(original->gameObject());
  return &copy->transform();
}

// Copies a subtree without attaching it or calling Awake or OnEnable. It notes each original with
// its copy in map and lists the copied components for RemapReferences. If it throws, the
// unique_ptrs free what was made so far.
std::unique_ptr<GameObject> SceneManager::CopyTree(const GameObject& src, CopyMap& map, std::vector<Component*>& copies) {
  auto go = std::unique_ptr<GameObject>(new GameObject(src.name_, nullptr));
  go->tag_ = src.tag_;
  go->layer = src.layer;
  go->activeSelf_ = src.activeSelf_;
  const Transform& t = src.transform_;
  go->transform_.SetLocalPosition(t.localPosition());
  go->transform_.SetLocalRotation(t.localRotation());
  go->transform_.SetLocalScale(t.localScale());
  go->transform_.SetLocalZ(t.localZ());
  map.copies_[&src] = go.get();
  for (auto& c : src.components_) {
    if (c->destroyPending_) continue;  // gone at the end of this frame anyway
    std::unique_ptr<Component> copy = c->Clone();
    const Component& original = *c;
    if (!copy)
      throw std::logic_error("Instantiate: " + src.Path() + " cannot be copied: " + TypeName(typeid(original)) +
                             " does not say how it copies (override Clone)");
    const Component& made = *copy;
    // Compares exact types: a class that inherits Clone from its base would get back a base
    // object, without the derived part.
    if (typeid(made) != typeid(original))
      throw std::logic_error("Instantiate: " + src.Path() + " cannot be copied: " + TypeName(typeid(original)) +
                             " does not override Clone, and " + TypeName(typeid(made)) + "'s would copy only part of it");
    copy->gameObject_ = go.get();
    map.copies_[c.get()] = copy.get();
    copies.push_back(copy.get());
    go->components_.push_back(std::move(copy));
    go->ForgetLookups();
  }
  for (auto& ch : src.children_) {
    if (ch->destroyPending_) continue;
    auto child = CopyTree(*ch, map, copies);
    child->parent_ = go.get();
    go->children_.push_back(std::move(child));
  }
  return go;
}

GameObject* SceneManager::Instantiate(const GameObject& original, GameObject* parent, CopyMap* mapOut) {
  if (!original.IsAlive()) throw std::logic_error("Instantiate: " + original.Path() + " is destroyed");
  CopyMap map;
  std::vector<Component*> copies;
  // Everything is made, unattached, before any of it goes live: a refused component
  // leaves nothing behind.
  std::unique_ptr<GameObject> root = CopyTree(original, map, copies);
  // Waits for the whole tree, because a component may refer to an object that is copied after it.
  for (Component* c : copies) c->RemapReferences(map);
  GameObject* raw = root.get();
  if (parent) {
    raw->parent_ = parent;
    // Below a parent the local values are kept as copied, so the copy sits relative to the new
    // parent as the original did to its own.
    raw->SetSceneRecursive(parent->scene_);
    parent->children_.push_back(std::move(root));
  } else {
    raw->SetSceneRecursive(active_);
    // Without a parent local and world values are the same, so taking the original's world values
    // puts the copy where the original appears.
    raw->transform_.SetLocalPosition(original.transform_.position());
    raw->transform_.SetLocalRotation(original.transform_.rotation());
    raw->transform_.SetLocalScale(original.transform_.lossyScale());
    active_->roots_.push_back(std::move(root));
  }
  // Comes after the references and links are set, so Awake and OnEnable see the finished tree.
  // Below an inactive parent they wait for its activation.
  if (raw->activeInHierarchy()) raw->PropagateActivation(true);
  if (mapOut) *mapOut = std::move(map);
  return raw;
}

// Tries the first name as a scene, then as a root object. For Menu/Title, a root Title in scene
// Menu wins over a child Title of a root called Menu. A single name is looked up just among the
// roots.
GameObject* SceneManager::Find(std::string_view path) const {
  auto split = [](std::string_view p) {
    size_t slash = p.find('/');
    return std::pair{p.substr(0, slash), slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1)};
  };
  auto [head, rest] = split(path);
  auto fromRoot = [&](Scene& s, std::string_view rootName, std::string_view sub) -> GameObject* {
    GameObject* r = s.FindRoot(rootName);
    if (!r) return nullptr;
    return sub.empty() ? r : r->Find(sub);
  };
  for (Scene* s : scenes()) {
    if (s->name() == head && !rest.empty()) {
      auto [h2, r2] = split(rest);
      if (auto* g = fromRoot(*s, h2, r2)) return g;
    }
  }
  for (Scene* s : scenes())
    if (auto* g = fromRoot(*s, head, rest)) return g;
  return nullptr;
}

// Includes inactive objects and those still queued for destruction; objects in the graveyard have
// left the lists and are not counted.
size_t SceneManager::ObjectCount() const {
  size_t n = 0;
  std::vector<GameObject*> stack;
  for (Scene* s : scenes())
    for (auto& r : s->roots_) stack.push_back(r.get());
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    ++n;
    for (auto& c : g->children_) stack.push_back(c.get());
  }
  return n;
}

}  // namespace engine
