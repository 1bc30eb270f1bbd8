/*
 * Checks the scene graph: lifecycle callbacks, activation, parenting, lookup, scene loading,
 * prefabs and copying. Recorder components append their callbacks to a shared event list, and a
 * test takes that list after a step to compare exactly what ran and in which order. Some effects
 * are immediate, such as activation, while destroying and scene changes wait for the loop, so
 * running a frame at the right place is part of the tests. The copying tests use Linker, whose
 * references show whether a copy points at its own parts or at the original's.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"

using namespace engine;

namespace {

// Set only between SetUp and TearDown; at other times it is null and callbacks are dropped.
std::vector<std::string>* gEvents = nullptr;

struct Recorder : Component {
  std::string id;
  explicit Recorder(std::string i) : id(std::move(i)) {}
  void Note(const char* what) {
    if (gEvents) gEvents->push_back(id + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { gEvents = &events; }
  void TearDown() override { gEvents = nullptr; }
  // Empties the list as it returns it, so an expectation covers only what happened since the last
  // Take.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  std::vector<std::string> events;
  Loop loop;
};

using V = std::vector<std::string>;

TEST_F(SceneTest, LifecycleOrder) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  // Awake and OnEnable run inside AddComponent when the object is active; Start waits for the next
  // frame.
  EXPECT_EQ(Take(), (V{"a:Awake", "a:OnEnable"}));
  loop.RunFrame();
  EXPECT_EQ(Take(), (V{"a:Start", "a:Update"}));
  go->SetActive(false);
  go->SetActive(true);
  // Switching is immediate, and a second activation repeats neither Awake nor Start.
  EXPECT_EQ(Take(), (V{"a:OnDisable", "a:OnEnable"}));
  Destroy(go);
  EXPECT_TRUE(Take().empty());  // deferred to the end of the frame
  loop.RunFrame();
  // A destroyed object still gets its Update in the current frame, then OnDisable before
  // OnDestroy.
  EXPECT_EQ(Take(), (V{"a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectWaitsForActivationBeforeAwake) {
  auto* parent = GameObject::Create("p");
  parent->SetActive(false);
  auto* child = GameObject::Create("c", parent);
  // The child itself is switched on, but its parent is not, so even Awake is held back.
  child->AddComponent<Recorder>("c");
  loop.RunFrame();
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (V{"c:Awake", "c:OnEnable"}));
  loop.RunFrame();
  EXPECT_EQ(Take(), (V{"c:Start", "c:Update"}));
}

TEST_F(SceneTest, SetActivePropagatesButKeepsAChildsOwnState) {
  auto* p = GameObject::Create("p");
  auto* a = GameObject::Create("a", p);
  auto* b = GameObject::Create("b", p);
  a->AddComponent<Recorder>("a");
  b->AddComponent<Recorder>("b");
  b->SetActive(false);
  // Discards the set-up events, among them the OnDisable of b.
  Take();
  p->SetActive(false);
  // b was off already, so it hears nothing now, nor when the parent comes back.
  EXPECT_EQ(Take(), (V{"a:OnDisable"}));
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_TRUE(a->activeSelf());
  p->SetActive(true);
  EXPECT_EQ(Take(), (V{"a:OnEnable"}));
  EXPECT_FALSE(b->activeInHierarchy());
}

TEST_F(SceneTest, RefReadsEmptyOnceDestroyedAtTheEndOfTheFrame) {
  auto* go = GameObject::Create("x");
  auto* r = go->AddComponent<Recorder>("x");
  Ref<Recorder> ref = r;
  Ref<GameObject> goRef = go;
  Destroy(go);
  EXPECT_TRUE(ref);  // still there for the rest of the frame
  loop.RunFrame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  EXPECT_TRUE(ref == nullptr);
}

TEST_F(SceneTest, ReparentingKeepsTheWorldTransform) {
  auto* a = GameObject::Create("a");
  a->transform().SetLocalPosition({10, 0});
  a->transform().SetLocalRotation(90);
  a->transform().SetLocalScale({2, 2});
  auto* b = GameObject::Create("b");
  b->transform().SetLocalPosition({3, 4});
  // By default the world position is kept and the local one worked out. From a, b is at (3 - 10, 4
  // - 0) = (-7, 4); turning back by 90 degrees gives (4, 7), and dividing by the scale of 2 gives
  // (2, 3.5).
  b->SetParent(a);
  Vec2 p = b->transform().position();
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.y, 4, 1e-4);
  // Local: undo a's translation, rotation and scale.
  EXPECT_NEAR(b->transform().localPosition().x, 2, 1e-4);
  EXPECT_NEAR(b->transform().localPosition().y, 3.5, 1e-4);
  // World scale stays 1, although the new parent has a scale of 2.
  EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-4);
  // With false the local values are kept instead, so the local x of 2 becomes the world x.
  b->SetParent(nullptr, false);
  EXPECT_NEAR(b->transform().position().x, 2, 1e-4);
}

TEST_F(SceneTest, ReparentingUnderAnInactiveParentDisables) {
  auto* off = GameObject::Create("off");
  off->SetActive(false);
  auto* c = GameObject::Create("c");
  c->AddComponent<Recorder>("c");
  Take();
  c->SetParent(off);
  EXPECT_EQ(Take(), (V{"c:OnDisable"}));
}

TEST_F(SceneTest, FindByPathAcrossScenes) {
  auto* hud = GameObject::Create("HUD");
  GameObject::Create("btnPlay", GameObject::Create("Bar", hud));
  EXPECT_NE(Scenes().Find("HUD/Bar/btnPlay"), nullptr);
  // A path may also begin with the name of the scene; Path() below gives the form without it.
  EXPECT_NE(Scenes().Find("Untitled/HUD/Bar/btnPlay"), nullptr);
  EXPECT_EQ(Scenes().Find("HUD/Bar/none"), nullptr);
  EXPECT_EQ(Scenes().Find("HUD/Bar/btnPlay")->Path(), "HUD/Bar/btnPlay");
}

TEST_F(SceneTest, LoadSceneAsyncReplacesScenesNextFrameAndKeepsPersistentObjects) {
  SceneManager::RegisterScene("Two", [](Scene&) { GameObject::Create("two")->AddComponent<Recorder>("two"); });
  auto* keep = GameObject::Create("keep");
  keep->AddComponent<Recorder>("keep");
  DontDestroyOnLoad(keep);
  GameObject::Create("old")->AddComponent<Recorder>("old");
  // Lets the set-up settle, so that the events taken later come from the scene change alone.
  loop.RunFrame();
  Take();
  bool done = false;
  Forget([](bool* d) -> Task<void> {
    co_await Scenes().LoadSceneAsync("Two");
    *d = true;
  }(&done));
  // The load is only requested here: code in the middle of a frame still sees the old scene until
  // the next frame runs.
  EXPECT_FALSE(done);
  EXPECT_EQ(Scenes().activeScene()->name(), "Untitled");
  loop.RunFrame();
  EXPECT_TRUE(done);
  EXPECT_EQ(Scenes().activeScene()->name(), "Two");
  auto ev = Take();
  EXPECT_NE(std::find(ev.begin(), ev.end(), "old:OnDestroy"), ev.end());
  EXPECT_EQ(std::find(ev.begin(), ev.end(), "keep:OnDestroy"), ev.end());
  // The lookup still reaches the persistent object although another scene is now active.
  EXPECT_NE(Scenes().Find("keep"), nullptr);
  EXPECT_NE(Scenes().Find("two"), nullptr);
  EXPECT_EQ(Scenes().Find("old"), nullptr);
}

TEST_F(SceneTest, LoadingAnUnknownSceneFailsTheAwaiter) {
  std::string error;
  Forget([](std::string* e) -> Task<void> {
    try {
      co_await Scenes().LoadSceneAsync("Nowhere");
    } catch (const std::exception& ex) {
      *e = ex.what();
    }
  }(&error));
  // No frame has run, so the failure must reach the awaiting coroutine at once, with the scene's
  // name in its message.
  EXPECT_NE(error.find("Nowhere"), std::string::npos);
}

TEST_F(SceneTest, PrefabsInstantiateByAddressAndReleaseDestroys) {
  // The builder creates the object under the parent it is given and returns the root, which is
  // what Instantiate hands back.
  SceneManager::RegisterPrefab("Assets/Test/Box.prefab", [](GameObject* parent) {
    auto* go = GameObject::Create("Box", parent);
    go->AddComponent<Recorder>("box");
    return go;
  });
  auto* box = Scenes().Instantiate("Assets/Test/Box.prefab");
  ASSERT_NE(box, nullptr);
  // An unknown prefab gives null, whereas an unknown scene throws.
  EXPECT_EQ(Scenes().Instantiate("Assets/Test/Missing.prefab"), nullptr);
  Ref<GameObject> ref = box;
  Scenes().ReleaseInstance(box);
  loop.RunFrame();
  EXPECT_FALSE(ref);
}

TEST_F(SceneTest, AnExceptionInUpdateIsLoggedAndOthersStillRun) {
  struct Bad : Component {
    void Update() override { throw std::runtime_error("bad update"); }
  };
  GameObject::Create("bad")->AddComponent<Bad>();
  GameObject::Create("good")->AddComponent<Recorder>("good");
  Log::SetStderr(false);
  loop.RunFrame();
  Log::SetStderr(true);
  auto ev = Take();
  EXPECT_NE(std::find(ev.begin(), ev.end(), "good:Update"), ev.end());
}

TEST_F(SceneTest, DestroyingFromOnDestroyIsFlushedInTheSameFrame) {
  struct Chain : Component {
    Ref<GameObject> next;
    // Runs while a is already being destroyed, so b is queued in the middle of the flush and has
    // to go within that same frame.
    void OnDestroy() override { if (next) Destroy(next.get()); }
  };
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  a->AddComponent<Chain>()->next = b;
  Ref<GameObject> rb = b;
  Destroy(a);
  loop.RunFrame();
  EXPECT_FALSE(rb);
}

// ---- copying --------------------------------------------------------------------------
// A game component that opts in to copying, with references of every kind.
struct Linker : Recorder {
  int value = 0;
  Component* peer = nullptr;
  GameObject* object = nullptr;
  Transform* anchor = nullptr;
  Ref<GameObject> weak;
  std::vector<Linker*> slots;
  explicit Linker(std::string i) : Recorder(std::move(i)) {}
  void Update() override {}  // quiet: originals and copies share ids
  // Copies the members as they are, so right after cloning the pointers still lead to the
  // original's objects.
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
  // The map returns the copy for an object inside the copied subtree and the same pointer for one
  // outside it. A reference left out here would go on pointing at the original.
  void RemapReferences(const CopyMap& map) override {
    peer = map(peer);
    object = map(object);
    anchor = map(anchor);
    weak = map(weak);
    for (auto& s : slots) s = map(s);
  }
};

// Never said how it copies.
struct Plain : Component {};
// Inherits Linker's Clone, which would make a Linker.
struct DerivedLinker : Linker {
  DerivedLinker() : Linker("derived") {}
};

TEST_F(SceneTest, Instantiate_CopiesTheSubtreeAndPointsInsideReferencesAtTheCopies) {
  GameObject* outside = GameObject::Create("outside");
  auto* outsideLinker = outside->AddComponent<Linker>("outside");
  GameObject* model = GameObject::Create("model");
  model->SetTag("Player");
  model->layer = 3;
  model->transform().SetLocalPosition({1, 2});
  model->transform().SetLocalRotation(30);
  model->transform().SetLocalScale({2, 2});
  GameObject* hair = GameObject::Create("hair", model);
  GameObject* shoes = GameObject::Create("shoes", model);
  shoes->SetActive(false);
  shoes->transform().SetLocalPosition({0, -4});
  auto* root = model->AddComponent<Linker>("model");
  auto* h = hair->AddComponent<Linker>("hair");
  auto* sh = shoes->AddComponent<Linker>("shoes");
  root->value = 7;
  // The references run in several directions: the root points down, hair points up to the root and
  // outside, and shoes point sideways to hair. Together they need the whole subtree to be copied
  // before remapping, because a target may be copied later than the component that refers to it.
  root->peer = h;
  root->object = shoes;
  root->anchor = &hair->transform();
  root->weak = outside;
  root->slots = {h, sh, outsideLinker};
  h->peer = outsideLinker;
  h->object = model;
  sh->weak = hair;
  Take();

  GameObject* parent = GameObject::Create("battle");
  // The offset makes a difference: a copy that kept its world place would have local x 1 - 100 =
  // -99 instead of 1.
  parent->transform().SetLocalPosition({100, 0});
  GameObject* copy = Instantiate(*model, parent);

  ASSERT_NE(copy, model);
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(copy->name(), "model");
  EXPECT_EQ(copy->tag(), "Player");
  EXPECT_EQ(copy->layer, 3);
  EXPECT_EQ(copy->transform().localPosition(), (Vec2{1, 2}));  // local under the new parent
  EXPECT_FLOAT_EQ(copy->transform().localRotation(), 30);
  EXPECT_EQ(copy->transform().localScale(), (Vec2{2, 2}));
  ASSERT_EQ(copy->childCount(), 2u);
  GameObject* hair2 = copy->Find("hair");
  GameObject* shoes2 = copy->Find("shoes");
  ASSERT_TRUE(hair2 && shoes2);
  EXPECT_TRUE(hair2->activeSelf());
  EXPECT_FALSE(shoes2->activeSelf());
  EXPECT_EQ(shoes2->transform().localPosition(), (Vec2{0, -4}));

  auto* root2 = copy->GetComponent<Linker>();
  auto* h2 = hair2->GetComponent<Linker>();
  auto* sh2 = shoes2->GetComponent<Linker>();
  ASSERT_TRUE(root2 && h2 && sh2);
  EXPECT_EQ(root2->value, 7);
  EXPECT_EQ(root2->peer, h2);
  EXPECT_EQ(root2->object, shoes2);
  EXPECT_EQ(root2->anchor, &hair2->transform());
  EXPECT_EQ(root2->weak.get(), outside);  // outside the subtree: unchanged
  // The two inside entries are replaced and the outside one is kept, in the same order.
  EXPECT_EQ(root2->slots, (std::vector<Linker*>{h2, sh2, outsideLinker}));
  EXPECT_EQ(h2->peer, outsideLinker);
  // The original pointed at the root of its subtree, so the copy points at the root of the new
  // one.
  EXPECT_EQ(h2->object, copy);
  EXPECT_EQ(sh2->weak.get(), hair2);
  // The original is untouched.
  EXPECT_EQ(root->peer, h);
  EXPECT_EQ(sh->weak.get(), hair);

  // A copy is its own object: destroying it leaves the original.
  Ref<Linker> copied = root2;
  Destroy(copy);
  loop.RunFrame();
  EXPECT_FALSE(copied);
  EXPECT_TRUE(model->IsAlive());
  EXPECT_EQ(root->slots[0], h);
}

TEST_F(SceneTest, Instantiate_LifecycleRunsOnTheCopyWhereItIsActive) {
  GameObject* model = GameObject::Create("model");
  GameObject* shoes = GameObject::Create("shoes", model);
  shoes->SetActive(false);
  model->AddComponent<Linker>("model");
  model->AddComponent<Linker>("off")->SetEnabled(false);
  shoes->AddComponent<Linker>("shoes");
  // The originals get their Start here, so a Start seen later belongs to a copy.
  loop.RunFrame();
  Take();

  GameObject* copy = Instantiate(*model);
  // The disabled component wakes with its active object but gets no OnEnable, so its disabled
  // state was copied before the callbacks ran. Shoes are inactive and stay silent.
  EXPECT_EQ(Take(), (V{"model:Awake", "model:OnEnable", "off:Awake"}));
  EXPECT_FALSE(copy->GetComponents<Linker>()[1]->enabled());
  loop.RunFrame();
  // Only the enabled component starts. Linker's Update records nothing, so no Update appears.
  EXPECT_EQ(Take(), (V{"model:Start"}));
  copy->Find("shoes")->SetActive(true);
  EXPECT_EQ(Take(), (V{"shoes:Awake", "shoes:OnEnable"}));

  // An inactive original makes an inactive copy that wakes when activated.
  model->SetActive(false);
  Take();
  GameObject* sleeping = Instantiate(*model);
  EXPECT_FALSE(sleeping->activeSelf());
  EXPECT_TRUE(Take().empty());
  sleeping->SetActive(true);
  // Shoes are missing again, because only the first copy's shoes were switched on, not the
  // model's.
  EXPECT_EQ(Take(), (V{"model:Awake", "model:OnEnable", "off:Awake"}));
}

TEST_F(SceneTest, Instantiate_WithoutAParentTheCopyIsARootAtTheOriginalsWorldPlace) {
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetLocalPosition({10, 5});
  parent->transform().SetLocalScale({2, 2});
  GameObject* child = GameObject::Create("child", parent);
  child->transform().SetLocalPosition({1, 1});
  auto* linker = child->AddComponent<Linker>("child");

  Linker* copied = Instantiate(*linker);  // the component form: the copy's component
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(copied, linker);
  GameObject* copy = copied->gameObject();
  EXPECT_EQ(copy->parent(), nullptr);
  // A copy made without a parent goes into the active scene.
  EXPECT_EQ(copy->scene(), Scenes().activeScene());
  // The parent's scale of 2 applies to the child's offset: 10 + 2 * 1 = 12 and 5 + 2 * 1 = 7. The
  // copy has no parent, so it must hold this place and the scale itself.
  EXPECT_EQ(copy->transform().position(), (Vec2{12, 7}));
  EXPECT_EQ(copy->transform().lossyScale(), (Vec2{2, 2}));
}

TEST_F(SceneTest, Instantiate_AComponentThatCannotCopyIsRefusedByNameAndNothingIsMade) {
  struct Case {
    const char* what;
    std::function<void(GameObject*)> add;
    const char* mustName;
  };
  const Case cases[] = {
      {"no Clone at all", [](GameObject* g) { g->AddComponent<Plain>(); }, "Plain"},
      {"a base's Clone", [](GameObject* g) { g->AddComponent<DerivedLinker>(); }, "DerivedLinker"},
  };
  for (const Case& c : cases) {
    GameObject* model = GameObject::Create("model");
    model->AddComponent<Linker>("model");
    // The component that cannot be copied sits in a child, below a root that can, so the refusal
    // has to cover the whole subtree.
    c.add(GameObject::Create("part", model));
    Take();
    // Taken afresh in each pass, since the models of earlier cases are still in the scene.
    size_t before = Scenes().ObjectCount();
    try {
      Instantiate(*model);
      // Reached only if Instantiate did not throw.
      ADD_FAILURE() << c.what << ": copied";
    } catch (const std::logic_error& e) {
      std::string msg = e.what();
      EXPECT_NE(msg.find(c.mustName), std::string::npos) << c.what << ": " << msg;
      // The message must also give the path of the object, so the component can be found in a
      // large model.
      EXPECT_NE(msg.find("model/part"), std::string::npos) << c.what << ": " << msg;
    }
    EXPECT_EQ(Scenes().ObjectCount(), before) << c.what;
    // The root's Linker would have recorded an Awake if part of the copy had been brought to life
    // before the refusal.
    EXPECT_TRUE(Take().empty()) << c.what << ": no Awake ran";
  }
}

}  // namespace
