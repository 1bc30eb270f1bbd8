#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"

using namespace engine;

namespace {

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
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  std::vector<std::string> events;
  Loop loop;
};

using V = std::vector<std::string>;

TEST_F(SceneTest, LifecycleOrder) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  EXPECT_EQ(Take(), (V{"a:Awake", "a:OnEnable"}));
  loop.RunFrame();
  EXPECT_EQ(Take(), (V{"a:Start", "a:Update"}));
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (V{"a:OnDisable", "a:OnEnable"}));
  Destroy(go);
  EXPECT_TRUE(Take().empty());  // deferred to the end of the frame
  loop.RunFrame();
  EXPECT_EQ(Take(), (V{"a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectWaitsForActivationBeforeAwake) {
  auto* parent = GameObject::Create("p");
  parent->SetActive(false);
  auto* child = GameObject::Create("c", parent);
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
  Take();
  p->SetActive(false);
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
  b->SetParent(a);
  Vec2 p = b->transform().position();
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.y, 4, 1e-4);
  // Local: undo a's translation, rotation and scale.
  EXPECT_NEAR(b->transform().localPosition().x, 2, 1e-4);
  EXPECT_NEAR(b->transform().localPosition().y, 3.5, 1e-4);
  EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-4);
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
  loop.RunFrame();
  Take();
  bool done = false;
  Forget([](bool* d) -> Task<void> {
    co_await Scenes().LoadSceneAsync("Two");
    *d = true;
  }(&done));
  EXPECT_FALSE(done);
  EXPECT_EQ(Scenes().activeScene()->name(), "Untitled");
  loop.RunFrame();
  EXPECT_TRUE(done);
  EXPECT_EQ(Scenes().activeScene()->name(), "Two");
  auto ev = Take();
  EXPECT_NE(std::find(ev.begin(), ev.end(), "old:OnDestroy"), ev.end());
  EXPECT_EQ(std::find(ev.begin(), ev.end(), "keep:OnDestroy"), ev.end());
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
  EXPECT_NE(error.find("Nowhere"), std::string::npos);
}

TEST_F(SceneTest, PrefabsInstantiateByAddressAndReleaseDestroys) {
  SceneManager::RegisterPrefab("Assets/Test/Box.prefab", [](GameObject* parent) {
    auto* go = GameObject::Create("Box", parent);
    go->AddComponent<Recorder>("box");
    return go;
  });
  auto* box = Scenes().Instantiate("Assets/Test/Box.prefab");
  ASSERT_NE(box, nullptr);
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

}  // namespace
