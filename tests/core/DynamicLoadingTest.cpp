/*
 * Exercises the loading code against real files in a temporary asset root: texts, sprites,
 * prefabs, the topic list and the object pool. Loads are coroutine tasks, so the fixture wraps
 * each in Collect, which stores its value or error text, and the loop is run until that is done.
 * Start leaves a load pending so that a test can cancel it or destroy its owner midway, while
 * Await runs it to the end. Many tests compare texture counts before and after, to prove that
 * textures are shared while used and freed afterwards.
 */
#include "core/DynamicLoading.h"

#include <filesystem>
#include <array>
#include <fstream>
#include <variant>

#include "core/AddressablesManager.h"
#include "core/FactorTypesController.h"
#include "core/CoreTestKit.h"
#include "core/RYData.h"
#include "core/ResourceSpite.h"
#include "core/SimplePoolController.h"

using namespace engine;
using engine::render::SpritePtr;
namespace fs = std::filesystem;

namespace {

class DynamicLoadingTest : public CoreTest {
 protected:
  // The folder name holds the process id and the test name, so tests running in parallel processes
  // do not write into each other's files.
  DynamicLoadingTest() {
    root = fs::temp_directory_path() / ("bouquet_core_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "Assets/cms_ry58");
    oldRoot = Assets::Root();
    Assets::SetRoot(root.string());
    // The text begins with a UTF-8 byte order mark, which LoadJsonAsync is expected to strip.
    Write("Assets/cms_ry58/tasks.json", "\xEF\xBB\xBF{\"values\": {}}");
    // This file can be read but not decoded, which is a different failure from a missing file.
    Write("Assets/cms_ry58/broken.png", "not an image at all");
    // Width and height differ, so swapping them would show in the sprite's rect.
    for (const char* name : {"a.png", "b.png", "c.png"}) Write(std::string("Assets/cms_ry58/") + name, Png(3, 2));
    Write("Assets/Resources_moved/icon.png", Png(4, 4));
  }
  ~DynamicLoadingTest() override {
    Assets::SetRoot(oldRoot);
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing, as an exception leaving a
    // destructor would end the whole test run.
    fs::remove_all(root, ec);
  }
  static std::string Png(int w, int h) { return *render::EncodePng(*render::Texture::Create(w, h, "fixture")); }
  void Write(const std::string& address, const std::string& bytes) {
    // Creates the parent folders first, because opening an ofstream does not create them.
    fs::create_directories((root / address).parent_path());
    std::ofstream(root / address, std::ios::binary) << bytes;
  }

  // Runs a task to its end on the loop; the result, or the error's text.
  template <class T>
  struct Result {
    // An optional cannot hold void, so a task without a result stores a monostate. An engaged
    // value means that the task ended normally, even when the value is a null sprite.
    std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>> value;
    std::string error;
    bool done = false;
  };
  // Task and result are taken by value, so the coroutine frame owns both for as long as it runs. A
  // reference would dangle once Start returns.
  template <class T>
  static Task<void> Collect(Task<T> task, std::shared_ptr<Result<T>> out) {
    try {
      if constexpr (std::is_void_v<T>) {
        co_await std::move(task);
        out->value.emplace();
      } else {
        out->value = co_await std::move(task);
      }
    } catch (const std::exception& e) {
      out->error = e.what();
    }
    // Set last, on success and on failure alike, because waiting code reads value and error as
    // soon as it sees this flag.
    out->done = true;
  }
  template <class T>
  std::shared_ptr<Result<T>> Start(Task<T> task) {
    auto out = std::make_shared<Result<T>>();
    // Nobody awaits the collecting task, so errors must end up in the Result. A load that answers
    // without waiting has done set already when Start returns, which the cancellation tests check.
    Forget(Collect(std::move(task), out));
    return out;
  }
  template <class T>
  Result<T> Await(Task<T> task) {
    auto out = Start(std::move(task));
    // Reaching the limit of 2000 fails the expectation but still returns, with done false and no
    // value.
    EXPECT_TRUE(loop.RunUntil([&] { return out->done; }, 2000));
    return *out;
  }

  struct Screen : DynamicLoading {};
  Screen* NewScreen() { return GameObject::Create("screen")->AddComponent<Screen>(); }

  fs::path root;
  std::string oldRoot;
};

TEST_F(DynamicLoadingTest, LoadJsonAsync_GivesTheTextOrFaults) {
  auto text = Await(DynamicLoading::LoadJsonAsync("Assets/cms_ry58/tasks.json"));
  EXPECT_EQ(text.value, std::optional<std::string>("{\"values\": {}}"));
  auto missing = Await(DynamicLoading::LoadJsonAsync("Assets/cms_ry58/nothing.json"));
  EXPECT_FALSE(missing.value);
  // The error text must name the address, so that a missing file can be found from the message.
  EXPECT_NE(missing.error.find("Assets/cms_ry58/nothing.json"), std::string::npos);
  // An address that climbs out of the asset root yields no text.
  auto outside = Await(DynamicLoading::LoadJsonAsync("../etc/passwd"));
  EXPECT_FALSE(outside.value);
}

TEST_F(DynamicLoadingTest, LoadSpriteAsync_MakesACentredSpriteAndCallsBackFirst) {
  Screen* screen = NewScreen();
  std::vector<std::string> seen;
  auto r = Await(screen->LoadSpriteAsync("a.png", [&](SpritePtr s) {
    seen.push_back(s ? s->name : "null");
    EXPECT_TRUE(screen->tempObjects.empty()) << "the callback comes before the texture is kept";
  }));
  // Two checks in one: the task gave a result, and that result is not a null sprite.
  ASSERT_TRUE(r.value && *r.value);
  SpritePtr sprite = *r.value;
  // The sprite carries the short name it was asked for, while its texture is named by the full
  // address.
  EXPECT_EQ(seen, std::vector<std::string>{"a.png"});
  EXPECT_EQ(sprite->rect, (Rect{0, 0, 3, 2}));
  EXPECT_EQ(sprite->pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(sprite->pixelsPerUnit, 100);
  ASSERT_EQ(screen->tempObjects.size(), 1u);
  EXPECT_EQ(screen->tempObjects[0], sprite->texture);
}

TEST_F(DynamicLoadingTest, LoadSpriteAsync_FailuresGiveNoSpriteAndNoCallback) {
  Screen* screen = NewScreen();
  for (const char* name : {"missing.png", "broken.png", "../../x.png"}) {
    SCOPED_TRACE(name);
    int calls = 0;
    auto r = Await(screen->LoadSpriteAsync(name, [&](SpritePtr) { ++calls; }));
    // Unlike LoadJsonAsync, a failed sprite load does not throw: it ends normally with a null
    // sprite, so callers must test the pointer.
    EXPECT_TRUE(r.error.empty()) << r.error;
    ASSERT_TRUE(r.value);
    EXPECT_EQ(*r.value, nullptr);
    EXPECT_EQ(calls, 0);
  }
  EXPECT_TRUE(screen->tempObjects.empty());
}

TEST_F(DynamicLoadingTest, LoadSpriteAsync_KeepsTheTwoNewestWhenAskedTo) {
  struct Case {
    bool destroyOld;
    std::vector<std::string> kept;
  };
  // Shared textures are named by their address.
  const std::string dir = DynamicLoading::kContentFolder;
  // With destroyOld set, the arrival of c.png pushes out a.png, the oldest entry. Without it the
  // list grows to all three, oldest first.
  const Case cases[] = {{true, {dir + "b.png", dir + "c.png"}}, {false, {dir + "a.png", dir + "b.png", dir + "c.png"}}};
  for (auto& c : cases) {
    Screen* screen = NewScreen();
    // Waiting for each load in turn fixes the order of arrival, on which the expected lists
    // depend.
    for (const char* name : {"a.png", "b.png", "c.png"}) Await(screen->LoadSpriteAsync(name, {}, c.destroyOld));
    std::vector<std::string> kept;
    for (auto& t : screen->tempObjects) kept.push_back(t->name());
    EXPECT_EQ(kept, c.kept);
    screen->ClearAllCacheTexture();
    EXPECT_TRUE(screen->tempObjects.empty());
  }
}

TEST_F(DynamicLoadingTest, Destruction_CancelsEveryPendingLoadAndDropsLateTextures) {
  const int before = render::GetTextureStats().count;
  Screen* screen = NewScreen();
  int callbacks = 0;
  auto first = Start(screen->LoadSpriteAsync("a.png", [&](SpritePtr) { ++callbacks; }));
  auto second = Start(screen->LoadSpriteAsync("b.png", [&](SpritePtr) { ++callbacks; }));
  // No frame has run since the loads began, so both are still pending when their owner goes.
  Destroy(screen->gameObject());
  ASSERT_TRUE(loop.RunUntil([&] { return first->done && second->done; }, 2000));
  ASSERT_TRUE(first->value && second->value);
  EXPECT_EQ(*first->value, nullptr) << "the older load is cancelled too";
  EXPECT_EQ(*second->value, nullptr);
  EXPECT_EQ(callbacks, 0);
  // Gives late results time to arrive and be dropped before textures are counted.
  loop.RunFrames(2);
  EXPECT_EQ(render::GetTextureStats().count, before);
}

TEST_F(DynamicLoadingTest, OnePictureOnThreeScreens_IsDecodedOnceAndFreedWithTheLastScreen) {
  // The counters are shared by the whole process, so the test compares differences and not
  // absolute values.
  const auto before = render::GetTextureStats();
  const int64_t decodes = render::GetTextureCacheStats().decodes;
  std::vector<Screen*> screens;
  std::vector<std::shared_ptr<Result<SpritePtr>>> loads;
  // Two at once (one shared decode), one after (the held texture).
  for (int i = 0; i < 2; ++i) screens.push_back(NewScreen());
  // Both loads start before the loop runs, so the second finds the first still under way and must
  // join it.
  for (Screen* s : screens) loads.push_back(Start(s->LoadSpriteAsync("a.png")));
  ASSERT_TRUE(loop.RunUntil([&] { return loads[0]->done && loads[1]->done; }, 2000));
  screens.push_back(NewScreen());
  loads.push_back(Start(screens[2]->LoadSpriteAsync("a.png")));
  ASSERT_TRUE(loop.RunUntil([&] { return loads[2]->done; }, 2000));
  EXPECT_EQ(render::GetTextureCacheStats().decodes, decodes + 1);
  EXPECT_EQ(render::GetTextureStats().count, before.count + 1);
  // Compares pointers: the screens hold the very same texture, not equal copies.
  for (Screen* s : screens) EXPECT_EQ(s->tempObjects.at(0), screens[0]->tempObjects.at(0));
  loads.clear();  // the sprites the loads returned hold the texture too

  // Two ways of letting go, destroying the screen and clearing its list, must each give up just
  // that screen's share.
  Destroy(screens[0]->gameObject());
  screens[1]->ClearAllCacheTexture();
  loop.RunFrames(2);
  EXPECT_EQ(render::GetTextureStats().count, before.count + 1) << "the third screen still shows it";
  Destroy(screens[2]->gameObject());
  loop.RunFrames(2);
  EXPECT_EQ(render::GetTextureStats().count, before.count);
  EXPECT_EQ(render::GetTextureStats().bytes, before.bytes);
}

TEST_F(DynamicLoadingTest, LoadSpriteAsync_TheCallersTokenCancelsLoadsOnSeveralComponents) {
  // One source for a clothing slot's front and back pictures, loaded by two components.
  const int before = render::GetTextureStats().count;
  Screen* front = NewScreen();
  Screen* back = NewScreen();
  // The tokens come from one source, so a single Cancel reaches loads owned by different
  // components.
  CancellationSource slot;
  int callbacks = 0;
  auto a = Start(front->LoadSpriteAsync("a.png", [&](SpritePtr) { ++callbacks; }, true, slot.Token()));
  auto b = Start(back->LoadSpriteAsync("b.png", [&](SpritePtr) { ++callbacks; }, true, slot.Token()));
  slot.Cancel();
  // No frame runs between Cancel and this check, so the tasks must finish inside the Cancel call
  // itself.
  ASSERT_TRUE(a->done && b->done) << "a cancelled load answers at once";
  EXPECT_EQ(a->value.value_or(nullptr), nullptr);
  EXPECT_EQ(b->value.value_or(nullptr), nullptr);
  loop.RunFrames(5);
  EXPECT_EQ(callbacks, 0);
  EXPECT_TRUE(front->tempObjects.empty() && back->tempObjects.empty());
  EXPECT_EQ(render::GetTextureStats().count, before);
  // Nothing may stay queued on the loop after a cancelled load, or its count of pending reads
  // would never return to zero.
  EXPECT_EQ(loop.PendingIo(), 0);
  EXPECT_FALSE(Logged("no picture at")) << "a cancelled load is not a failure";
}

TEST_F(DynamicLoadingTest, LoadSpriteAsync_ARecycledIconCancelsItsOlderLoad) {
  Screen* icon = NewScreen();
  std::vector<std::string> shown;
  CancellationSource older;
  auto first = Start(icon->LoadSpriteAsync("a.png", [&](SpritePtr s) { shown.push_back(s->name); }, true, older.Token()));
  // Both loads run on the same component, which stays alive, so just the older token can stop the
  // first one. Without that, a slow a.png could arrive last and replace b.png.
  older.Cancel();
  CancellationSource newer;
  auto second = Start(icon->LoadSpriteAsync("b.png", [&](SpritePtr s) { shown.push_back(s->name); }, true, newer.Token()));
  ASSERT_TRUE(loop.RunUntil([&] { return first->done && second->done; }, 2000));
  EXPECT_EQ(first->value.value_or(nullptr), nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"b.png"});
  ASSERT_EQ(icon->tempObjects.size(), 1u);
  EXPECT_EQ(icon->tempObjects[0]->name(), std::string(DynamicLoading::kContentFolder) + "b.png");
}

TEST_F(DynamicLoadingTest, LoadSpriteAsync_ReadablePixelsAreAnOptIn) {
  Write("Assets/cms_ry58/mask.png", *render::EncodePng(*render::Texture::FromPixels(1, 1, std::array<uint8_t, 4>{9, 8, 7, 255}.data())));
  Screen* screen = NewScreen();
  auto plain = Await(screen->LoadSpriteAsync("mask.png"));
  // The arguments keep the earlier texture, pass an empty token and ask for readable pixels.
  auto readable = Await(screen->LoadSpriteAsync("mask.png", {}, false, {}, true));
  ASSERT_TRUE(plain.value && *plain.value && readable.value && *readable.value);
  EXPECT_EQ((*readable.value)->texture->GetPixel(0, 0), (render::Rgba8{9, 8, 7, 255}));
  // Without the opt-in GetPixel answers transparent black instead of failing, so a caller that
  // needs pixels must ask for them at load time. The two results differ for one address, so the
  // plain texture is not reused for the readable load.
  EXPECT_EQ((*plain.value)->texture->GetPixel(0, 0), (render::Rgba8{0, 0, 0, 0}));
  EXPECT_EQ(screen->tempObjects.size(), 2u);
}

TEST_F(DynamicLoadingTest, LoadLocalSpriteAsync_ReadsAFullAddress) {
  Screen* screen = NewScreen();
  auto ok = Await(screen->LoadLocalSpriteAsync("Assets/Resources_moved/icon.png"));
  ASSERT_TRUE(ok.value && *ok.value);
  EXPECT_EQ((*ok.value)->rect.w, 4);
  // A local sprite's texture is not put in tempObjects, so ClearAllCacheTexture does not let go of
  // it; the returned sprite holds it.
  EXPECT_TRUE(screen->tempObjects.empty());
  auto missing = Await(screen->LoadLocalSpriteAsync("Assets/Resources_moved/none.png"));
  EXPECT_EQ(missing.value.value_or(nullptr), nullptr);
}

TEST_F(DynamicLoadingTest, GetPosition_ConvertsContentPixelsToWorldUnits) {
  struct Case {
    const char *x, *y;
    bool scaled;
    Vec2 expected;
    const char* rewrittenX;
  };
  // The point 375, 667 maps to zero, 100 pixels make one unit and y is flipped: 567 gives (667 -
  // 567) / 100 = 1. Scaled types are divided by 4 first, so 1900 becomes 475 and gives 1. A
  // coordinate that cannot be read counts as -1000, giving -13.75 or 16.67. A bad x leaves y at
  // -1000 too, whereas a bad y keeps the x already read.
  const Case cases[] = {
      {"375", "667", false, {0, 0}, "375"},
      {"475,5", "567", false, {1.005f, 1}, "475.5"},
      {"1900", "2668", true, {1, 0}, "1900"},
      {"abc", "567", false, {-13.75f, 16.67f}, "abc"},
      {"475", "", false, {1, 16.67f}, "475"},
  };
  for (auto& c : cases) {
    RyFashionItem item;
    item.id = "it";
    item.pos_x = c.x;
    item.pos_y = c.y;
    RyType type;
    type.isScale = c.scaled;
    Vec2 p = DynamicLoading::GetPosition(item, type);
    EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.x << "," << c.y;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.x << "," << c.y;
    // GetPosition changes the item it is given: a decimal comma is written back as a point, so
    // "475,5" becomes "475.5".
    EXPECT_EQ(item.pos_x, c.rewrittenX);
  }
  EXPECT_TRUE(Logged("Position Wrong,Items :it"));
}

TEST_F(DynamicLoadingTest, GetResourceSprite_FallsBackToTheFirstAvatar) {
  EXPECT_EQ(DynamicLoading::GetResourceSprite("avatar_1"), nullptr);  // no registry yet
  GameObject* go = GameObject::Create("sprites");
  // The object stays inactive until the list is filled, so the registry wakes with all four
  // sprites in place.
  go->SetActive(false);
  auto* registry = go->AddComponent<ResourceSpite>();
  auto texture = render::Texture::Create(2, 2);
  for (const char* name : {"avatar_1", "avatar_2", "avatar_2", "avatar_3"})
    registry->spites.push_back(render::Sprite::Create(texture, Vec2{0.5f, 0.5f}, 100, name));
  go->SetActive(true);
  loop.RunFrame();
  EXPECT_TRUE(Logged("two sprites are named \"avatar_2\""));
  EXPECT_EQ(DynamicLoading::GetResourceSprite("avatar_2")->name, "avatar_2");
  // Empties the log so that the next match can only come from the failed lookup.
  lines.clear();
  EXPECT_EQ(DynamicLoading::GetResourceSprite("avatar_99")->name, "avatar_1");
  EXPECT_TRUE(Logged("avatar_99"));
  // A repeated name stops the filling there, as scene data with a mistake would.
  EXPECT_EQ(DynamicLoading::GetResourceSprite("avatar_3")->name, "avatar_1");
}

TEST_F(DynamicLoadingTest, LoadResourceUI_InstantiatesByNameOrFaults) {
  SceneManager::RegisterPrefab("Assets/Resources_moved/UI/Probe.prefab", [](GameObject* parent) {
    GameObject* go = GameObject::Create("Probe", parent);
    // A position other than zero lets the check below show that loading moves the new object to
    // the origin.
    go->transform().SetLocalPosition({3, 3});
    return go;
  });
  // The short name is expanded to the address registered above, with the UI folder in front and
  // .prefab behind.
  auto ok = Await(DynamicLoading::LoadResourceUI("Probe"));
  EXPECT_TRUE(ok.error.empty()) << ok.error;
  GameObject* probe = Scenes().Find("Probe");
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->transform().localPosition(), (Vec2{0, 0}));
  EXPECT_EQ(probe->parent(), nullptr);
  auto missing = Await(DynamicLoading::LoadResourceUI("NoSuchPanel"));
  EXPECT_NE(missing.error.find("NoSuchPanel"), std::string::npos);
}

TEST_F(DynamicLoadingTest, Addressables_LoadReleaseAndOneManager) {
  auto text = Await(AddressablesManager::Load<TextAsset>("Assets/cms_ry58/tasks.json"));
  ASSERT_TRUE(text.value && *text.value);
  EXPECT_EQ((*text.value)->address, "Assets/cms_ry58/tasks.json");
  EXPECT_EQ(Await(AddressablesManager::Load<TextAsset>("Assets/cms_ry58/none.json")).value.value_or(nullptr), nullptr);

  CancellationSource cancelled;
  // Cancelled before the load begins, so the call must answer without queuing any read.
  cancelled.Cancel();
  auto now = Start(AddressablesManager::Load<TextAsset>("Assets/cms_ry58/tasks.json", cancelled.Token()));
  EXPECT_TRUE(now->done) << "a cancelled token answers at once";
  EXPECT_EQ(now->value.value_or(nullptr), nullptr);
  EXPECT_EQ(loop.PendingIo(), 0);

  SceneManager::RegisterPrefab("Assets/Resources_moved/UI/Box.prefab",
                               [](GameObject* parent) { return GameObject::Create("Box", parent); });
  auto made = Await(AddressablesManager::InstantiateGameObject("Assets/Resources_moved/UI/Box.prefab"));
  ASSERT_TRUE(made.value && *made.value);
  // A Ref notices when its object is destroyed, so the second release below is handed an empty
  // reference and must do nothing.
  Ref<GameObject> box = *made.value;
  AddressablesManager::ReleaseInstance(box);
  loop.RunFrame();
  EXPECT_FALSE(box);
  AddressablesManager::ReleaseInstance(box);  // already gone: nothing happens
  // Releasing a null asset must be harmless as well.
  AddressablesManager::ReleaseAsset(std::shared_ptr<TextAsset>());

  auto* first = GameObject::Create("m1")->AddComponent<AddressablesManager>();
  Ref<GameObject> secondObject = GameObject::Create("m2");
  secondObject->AddComponent<AddressablesManager>();
  loop.RunFrame();
  EXPECT_EQ(AddressablesManager::instance.get(), first);
  EXPECT_TRUE(secondObject) << "the second manager removes only itself";
  EXPECT_EQ(secondObject->GetComponent<AddressablesManager>(), nullptr);
}

TEST_F(DynamicLoadingTest, LoadFactor_ReadsTheTopicListOrFaults) {
  auto* topics = GameObject::Create("topics")->AddComponent<FactorTypesController>();
  // The fixture writes no topics.json, so this first load throws and must leave factors unset.
  auto missing = Await(topics->LoadFactor());
  EXPECT_FALSE(missing.error.empty());
  EXPECT_FALSE(topics->factors);

  // The second topic has just an id, yet it still counts as an entry in the list.
  Write("Assets/cms_ry58/topics.json", R"([{"id": "5", "countries": ["ALL"]}, {"id": "6"}])");
  auto ok = Await(topics->LoadFactor());
  EXPECT_TRUE(ok.error.empty()) << ok.error;
  EXPECT_EQ(topics->listFactorTypes.size(), 2u);
  EXPECT_EQ(FactorTypesController::instances.get(), topics);
}

TEST_F(DynamicLoadingTest, Pool_ReusesTheFirstHandedBackObject) {
  auto* pool = GameObject::Create("pool")->AddComponent<SimplePoolController>();
  int made = 0;
  // The running number in the name shows whether an object was newly made or reused.
  pool->obtancePrefab = [&](GameObject* parent) { return GameObject::Create("item" + std::to_string(made++), parent); };
  GameObject* a = pool->CreateObjectPrefab();
  GameObject* b = pool->CreateObjectPrefab();
  EXPECT_EQ(a->parent(), pool->gameObject());
  pool->RemoveObtance(a);
  pool->RemoveObtance(b);
  // Objects come back in the order they were returned, a before b.
  EXPECT_EQ(pool->CreateObjectPrefab(), a);
  EXPECT_EQ(pool->CreateObjectPrefab(), b);
  // Both pooled objects are in use again, so the pool has to make a third.
  EXPECT_EQ(pool->CreateObjectPrefab()->name(), "item2");
  pool->RemoveObtance(a);
  // The object is destroyed while it waits in the pool, so the pool must pass over the dead entry
  // and make item3.
  Destroy(a);
  loop.RunFrame();
  EXPECT_EQ(pool->CreateObjectPrefab()->name(), "item3") << "a destroyed object is not handed out";
}

}  // namespace
