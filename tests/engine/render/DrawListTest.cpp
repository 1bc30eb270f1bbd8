#include <gtest/gtest.h>

#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTestKit.h"

using namespace engine;
using namespace engine::render;
using rtk::AddSprite;
using rtk::Solid;

namespace {

struct Layers : ::testing::Test {
  void SetUp() override {
    SortingLayers::Reset();
    SortingLayers::Register("Middle");
    SortingLayers::Register("Front");
  }
  void TearDown() override { SortingLayers::Reset(); }
};

std::vector<std::string> Order(const DrawList& list) {
  std::vector<std::string> out;
  for (auto& c : list.commands()) out.push_back(c.tag);
  return out;
}

TEST_F(Layers, DrawOrderFollowsLayerThenGroupThenOrderThenHierarchy) {
  Loop loop;
  auto tex = Solid(4, 4, {255, 255, 255, 255});
  struct Case {
    const char* name;
    const char* layer;
    int order;
    const char* parent;  // "" = root
  };
  // A group at Default 0 keeps its Front child inside it; ties fall to hierarchy.
  const Case cases[] = {
      {"c", "Front", -5, ""},   {"a", "Default", -3, ""}, {"b", "Default", 10, ""},
      {"d", "Default", 10, ""}, {"m", "Middle", -100, ""},
  };
  std::map<std::string, GameObject*> made;
  for (auto& c : cases) made[c.name] = AddSprite(c.name, tex, {}, c.layer, c.order)->gameObject();
  auto* g = GameObject::Create("g");
  g->AddComponent<SortingGroup>();
  AddSprite("g1", tex, {}, "Front", 100, g);
  AddSprite("g2", tex, {}, "Default", 0, g);
  AddSprite("e", tex, {}, "Default", 0);
  AddSprite("hidden", tex, {}, "Front", 500)->gameObject()->SetActive(false);
  AddSprite("off", tex, {}, "Front", 500)->SetEnabled(false);
  // Canvases come after the world of their own layer, whatever the orders, and before the
  // layers above.
  int emitter = AddEmitter([&](DrawList& list) {
    list.AddRect(SortKey::Canvas(SortingLayers::IndexOf("Front"), -100, true, 1), {0, 0, 10, 10}, {0, 0, 0, 255}).tag = "uiFront";
    list.AddRect(SortKey::Screen(0, 0), {0, 0, 10, 10}, {0, 0, 0, 255}).tag = "ui";
  });

  DrawList list;
  BuildDrawList(list);
  RemoveEmitter(emitter);
  EXPECT_EQ(Order(list), (std::vector<std::string>{"a", "g2", "g1", "e", "b", "d", "ui", "m", "c", "uiFront"}));
}

TEST_F(Layers, NestedGroupsSortInsideTheirParentGroup) {
  Loop loop;
  auto tex = Solid(4, 4, {255, 255, 255, 255});
  auto* outer = GameObject::Create("outer");
  outer->AddComponent<SortingGroup>()->sortingOrder = 5;
  auto* inner = GameObject::Create("inner", outer);
  auto* ig = inner->AddComponent<SortingGroup>();
  ig->sortingOrder = -1;
  AddSprite("inner.x", tex, {}, "Front", 0, inner);
  AddSprite("outer.y", tex, {}, "Default", 0, outer);
  AddSprite("top", tex, {}, "Default", 6);
  AddSprite("low", tex, {}, "Default", 4);

  DrawList list;
  BuildDrawList(list);
  EXPECT_EQ(Order(list), (std::vector<std::string>{"low", "inner.x", "outer.y", "top"}));
}

TEST(SortKeyPack, BuiltInLayersOrdersClampAndTiersBreakTies) {
  SortingLayers::Reset();
  EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Default", "UI", "Vfx"}));
  EXPECT_EQ(SortingLayers::Register("Front"), 3);
  EXPECT_EQ(SortingLayers::Register("Front"), 3);
  EXPECT_EQ(SortingLayers::IndexOf("Nope"), 0);
  EXPECT_FALSE(SortKey::World(0, 40000, 0) < SortKey::World(0, 32767, 0));
  EXPECT_TRUE(SortKey::World(0, -40000, 9) < SortKey::World(0, -32767, 0));
  // Layer, then world < canvases, then order, then camera < overlay, then the index.
  EXPECT_TRUE(SortKey::Screen(32767, 9) < SortKey::World(1, -32768, 0));
  EXPECT_TRUE(SortKey::World(1, 32767, 999) < SortKey::Canvas(1, -32768, false, 0));
  EXPECT_TRUE(SortKey::Canvas(1, 4, true, 9) < SortKey::Canvas(1, 5, false, 0));
  EXPECT_TRUE(SortKey::Canvas(1, 5, false, 7) < SortKey::Canvas(1, 5, true, 0));
  EXPECT_TRUE(SortKey::Canvas(1, 5, true, 0) < SortKey::Canvas(1, 5, true, 1));
  EXPECT_EQ(SortKey::Canvas(1, 5, true, 0).pass, Pass::Screen);
  EXPECT_EQ(SortKey::Canvas(1, 5, false, 0).pass, Pass::World);
  SortingLayers::Reset();
  EXPECT_EQ(SortingLayers::Names().size(), 3u);
}

// ---- sprite geometry ---------------------------------------------------------------
TEST(SpriteGeometry, CornersFollowPivotScaleAndFlip) {
  Loop loop;
  auto tex = Solid(200, 100, {255, 255, 255, 255});
  struct Case {
    Vec2 pivot;
    Vec2 pos;
    Vec2 scale;
    bool flipX;
    Rect expected;   // world rect
    bool uLeftIsOne;  // the leftmost corner samples the texture's right edge
  };
  const Case cases[] = {
      {{0, 0}, {1, 1}, {1, 1}, false, {1, 1, 2, 1}, false},
      {{0.5f, 0.5f}, {1, 1}, {1, 1}, false, {0, 0.5f, 2, 1}, false},
      {{1, 1}, {0, 0}, {2, 2}, false, {-4, -2, 4, 2}, false},
      {{0, 0}, {1, 1}, {1, 1}, true, {-1, 1, 2, 1}, true},
  };
  for (auto& c : cases) {
    auto* r = AddSprite("s", tex, c.pos, "Default", 0, nullptr, c.pivot);
    r->transform().SetLocalScale(c.scale);
    r->flipX = c.flipX;
    DrawList list;
    BuildDrawList(list);
    ASSERT_EQ(list.size(), 1u);
    const DrawCmd& cmd = list.commands()[0];
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f, uAtLeft = -1;
    for (uint32_t i = 0; i < cmd.vertexCount; ++i) {
      const Vertex& v = list.vertices()[cmd.firstVertex + i];
      if (v.pos.x < minX) minX = v.pos.x, uAtLeft = v.uv.x;
      minY = std::min(minY, v.pos.y), maxX = std::max(maxX, v.pos.x), maxY = std::max(maxY, v.pos.y);
    }
    EXPECT_FLOAT_EQ(minX, c.expected.x);
    EXPECT_FLOAT_EQ(minY, c.expected.y);
    EXPECT_FLOAT_EQ(maxX - minX, c.expected.w);
    EXPECT_FLOAT_EQ(maxY - minY, c.expected.h);
    EXPECT_FLOAT_EQ(uAtLeft, c.uLeftIsOne ? 1.f : 0.f);
    EXPECT_EQ(r->bounds(), c.expected);
    Destroy(r->gameObject());
    loop.RunFrame();
  }
}

TEST(SpriteGeometry, SubRectSpritesSampleOnlyTheirRectAndTakeTheirColour) {
  Loop loop;
  auto tex = Solid(200, 100, {255, 255, 255, 255});
  auto* go = GameObject::Create("part");
  auto* r = go->AddComponent<SpriteRenderer>();
  r->sprite = Sprite::Create(tex, Rect{50, 25, 100, 50}, {0.5f, 0.5f});
  r->color = {1, 0, 0, 0.5f};
  DrawList list;
  BuildDrawList(list);
  ASSERT_EQ(list.size(), 1u);
  float minU = 1, maxU = 0, minV = 1, maxV = 0;
  for (uint32_t i = 0; i < 4; ++i) {
    const Vertex& v = list.vertices()[i];
    minU = std::min(minU, v.uv.x), maxU = std::max(maxU, v.uv.x);
    minV = std::min(minV, v.uv.y), maxV = std::max(maxV, v.uv.y);
    EXPECT_EQ(v.color, (Rgba8{255, 0, 0, 128}));
  }
  EXPECT_FLOAT_EQ(minU, 0.25f);
  EXPECT_FLOAT_EQ(maxU, 0.75f);
  EXPECT_FLOAT_EQ(minV, 0.25f);
  EXPECT_FLOAT_EQ(maxV, 0.75f);
  EXPECT_EQ(r->sprite->size(), (Vec2{1, 0.5f}));
}

// ---- camera ------------------------------------------------------------------------
TEST(CameraMapping, WorldAndScreenMapBothWaysThroughTheLetterbox) {
  Loop loop;
  struct Case {
    int windowW, windowH;
    Vec2 camPos;
    float size;
    Vec2 world;
    Vec2 screen;
  };
  // 1000x1000 window: a 562x1000 game area starting at x = 219.
  const Case cases[] = {
      {750, 1334, {0, 0}, 6.67f, {0, 0}, {375, 667}},
      {750, 1334, {1, 2}, 6.67f, {2, 2}, {475, 667}},
      {750, 1334, {0, 0}, 3.335f, {0, 1}, {375, 467}},
      {1000, 1000, {0, 0}, 5, {0, 5}, {219 + 281, 0}},
      {1000, 1000, {0, 0}, 5, {-5 * 562.f / 1000, -5}, {219, 1000}},
  };
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  for (auto& c : cases) {
    SetDisplay(Display::Letterboxed(c.windowW, c.windowH));
    cam->transform().SetPosition(c.camPos);
    cam->orthographicSize = c.size;
    Vec2 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 0.01f);
    EXPECT_NEAR(s.y, c.screen.y, 0.01f);
    Vec2 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-3f);
    EXPECT_NEAR(w.y, c.world.y, 1e-3f);
    Rect v = cam->VisibleRect();
    EXPECT_NEAR(v.h, 2 * c.size, 1e-4f);
    EXPECT_NEAR(v.w, 2 * c.size * cam->aspect(), 1e-4f);
    EXPECT_NEAR(v.Center().x, c.camPos.x, 1e-4f);
    EXPECT_NEAR(v.Center().y, c.camPos.y, 1e-4f);
  }
  SetDisplay(Display::Letterboxed(kDesignWidth, kDesignHeight));
}

TEST(WindowSizes, WindowsAndViewportsKeepTheDesignAspect) {
  struct Case {
    int usableW, usableH;
    int wantW, wantH;
  };
  const Case windows[] = {
      {1920, 1032, 580, 1032},  // a 1080p desktop less its panels
      {3840, 2100, 750, 1334},  // never larger than the design frame
      {400, 2000, 400, 711},    // width-bound
  };
  for (auto& c : windows) {
    auto w = FitDesignWindow(c.usableW, c.usableH);
    EXPECT_EQ(w.width, c.wantW) << c.usableW << "x" << c.usableH;
    EXPECT_EQ(w.height, c.wantH) << c.usableW << "x" << c.usableH;
  }
  struct Box {
    int w, h;
    Rect viewport;
  };
  const Box boxes[] = {
      {750, 1334, {0, 0, 750, 1334}},
      {1000, 800, {275, 0, 450, 800}},   // bars left and right
      {750, 2000, {0, 333, 750, 1334}},  // bars above and below
  };
  for (auto& b : boxes) EXPECT_EQ(Display::Letterboxed(b.w, b.h).viewport, b.viewport) << b.w << "x" << b.h;
}

TEST(CameraMapping, MainPrefersTheTaggedEnabledCamera) {
  Loop loop;
  EXPECT_EQ(Camera::main(), nullptr);
  auto* first = GameObject::Create("first")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);
  auto* tagged = GameObject::Create("tagged");
  tagged->SetTag("MainCamera");
  auto* mainCam = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), mainCam);
  mainCam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  Destroy(first->gameObject());
  loop.RunFrame();
  EXPECT_EQ(Camera::main(), nullptr);
}

// ---- lines and particles -----------------------------------------------------------
TEST(LineRendererMesh, SegmentsHaveTheirWidthAndMitredJoins) {
  Loop loop;
  auto* l = GameObject::Create("line")->AddComponent<LineRenderer>();
  l->points = {{0, 0}, {2, 0}, {2, 2}};
  l->width = 0.2f;
  DrawList list;
  BuildDrawList(list);
  ASSERT_EQ(list.size(), 1u);
  const auto& v = list.vertices();
  ASSERT_EQ(v.size(), 6u);
  EXPECT_NEAR(v[0].pos.y, 0.1f, 1e-5f);
  EXPECT_NEAR(v[1].pos.y, -0.1f, 1e-5f);
  // The corner's outer vertex sits on the mitre: (2.1, -0.1); the inner one at (1.9, 0.1).
  EXPECT_NEAR(v[2].pos.x, 1.9f, 1e-4f);
  EXPECT_NEAR(v[2].pos.y, 0.1f, 1e-4f);
  EXPECT_NEAR(v[3].pos.x, 2.1f, 1e-4f);
  EXPECT_NEAR(v[3].pos.y, -0.1f, 1e-4f);
  EXPECT_EQ(list.indices().size(), 12u);
}

TEST(Particles, SameSeedSameParticlesAndStopClearBurstDoWhatTheySay) {
  Loop loop;
  auto make = [](const char* name) {
    auto* go = GameObject::Create(name);
    auto* p = go->AddComponent<ParticleEmitter>();
    p->seed = 42;
    p->rate = 30;
    p->lifetime = 0.5f;
    return p;
  };
  auto* a = make("a");
  auto* b = make("b");
  EXPECT_TRUE(a->isPlaying());
  loop.RunFrames(20);
  DrawList list;
  BuildDrawList(list);
  const DrawCmd* ca = list.Find("a");
  const DrawCmd* cb = list.Find("b");
  ASSERT_TRUE(ca && cb);
  ASSERT_EQ(ca->vertexCount, cb->vertexCount);
  ASSERT_GT(ca->vertexCount, 0u);
  for (uint32_t i = 0; i < ca->vertexCount; ++i)
    EXPECT_EQ(list.vertices()[ca->firstVertex + i].pos, list.vertices()[cb->firstVertex + i].pos);

  a->Stop();
  size_t live = a->particleCount();
  a->Simulate(0.01f);
  EXPECT_EQ(a->particleCount(), live);  // no new ones, old ones still alive
  a->Simulate(1.0f);
  EXPECT_EQ(a->particleCount(), 0u);
  a->Burst(7);
  EXPECT_EQ(a->particleCount(), 7u);
  a->Clear();
  EXPECT_EQ(a->particleCount(), 0u);

  b->loop = false;
  b->duration = 0.1f;
  b->Stop();
  b->Play();
  b->Simulate(0.2f);
  EXPECT_FALSE(b->isPlaying());
}

}  // namespace
