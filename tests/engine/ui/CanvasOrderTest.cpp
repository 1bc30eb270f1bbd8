// Canvases on sorting layers: what is drawn on top takes the tap, whatever mix of overlay
// and camera canvases, layers, orders and nested canvases a screen uses.
#include <gtest/gtest.h>

#include "engine/ui/UiTestKit.h"

using namespace uitest;

namespace {

struct CanvasSpec {
  const char* name;
  bool overlay;
  const char* layer;
  int order;
  const char* nestedIn = nullptr;  // a nested canvas with overrideSorting under this one
  bool panel = true;               // covers the middle of the screen
};

struct Case {
  const char* what;
  std::vector<CanvasSpec> canvases;
  const char* top;
};

const Color kPalette[] = {Color::Rgba8(230, 60, 60), Color::Rgba8(60, 170, 80), Color::Rgba8(60, 90, 220),
                          Color::Rgba8(230, 190, 40), Color::Rgba8(160, 60, 200)};

// The last-drawn command with one of the canvases' panel tags.
std::string TopDrawn(const render::DrawList& list, const std::vector<CanvasSpec>& specs) {
  std::string top;
  for (auto& c : list.commands())
    for (auto& s : specs)
      if (c.tag == s.name) top = c.tag;
  return top;
}

TEST(CanvasOrder, DrawOrderAndHitOrderAgree) {
  const Case cases[] = {
      {"equal keys: an overlay over a camera canvas", {{"cam", false, "Default", 0}, {"over", true, "Default", 0}}, "over"},
      {"equal keys made the other way round", {{"over", true, "Default", 0}, {"cam", false, "Default", 0}}, "over"},
      {"a camera canvas on Vfx over an overlay popup on UI",
       {{"cam", false, "Vfx", 0}, {"popup", true, "UI", 100}},
       "cam"},
      {"an overlay on UI 10 over a camera canvas on UI 5", {{"over", true, "UI", 10}, {"cam", false, "UI", 5}}, "over"},
      {"layer beats order", {{"high", true, "Default", 30000}, {"low", true, "UI", -30000}}, "low"},
      {"tutorial mask between header and popup: popup on top",
       {{"popup", true, "UI", 200}, {"mask", false, "UI", 100}, {"header", true, "UI", 50}},
       "popup"},
      {"tutorial mask between header and popup: mask over header",
       {{"mask", false, "UI", 100}, {"header", true, "UI", 50}},
       "mask"},
      {"same key: the canvas enabled last", {{"first", true, "UI", 5}, {"second", true, "UI", 5}}, "second"},
      {"a nested canvas lifts itself to Vfx",
       {{"root", true, "Default", 0}, {"popup", true, "UI", 1000}, {"badge", true, "Vfx", -5, "root"}},
       "badge"},
      {"a nested canvas can also sink below others",
       {{"root", true, "UI", 0, nullptr, false}, {"under", false, "Default", 0}, {"sunk", true, "Default", -1, "root"}},
       "under"},
      {"a nested canvas in a camera root", {{"camRoot", false, "Default", 0}, {"over", true, "Default", 50},
                                             {"lifted", true, "UI", 0, "camRoot"}}, "lifted"},
      {"orders beyond 16 bits clamp alike in both", {{"cam", false, "UI", 40000}, {"over", true, "UI", 32767}}, "over"},
      {"an unknown layer sorts as Default", {{"nope", true, "Nope", 5}, {"cam", false, "Default", 4}}, "nope"},
  };
  for (const Case& c : cases) {
    UiStage s;
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<render::Camera>();
    std::map<std::string, GameObject*> roots;
    int colour = 0;
    for (const CanvasSpec& spec : c.canvases) {
      GameObject* go = spec.nestedIn ? Box(roots.at(spec.nestedIn), std::string(spec.name) + "Canvas", 0, 0, 750, 1334)->gameObject()
                                     : GameObject::Create(std::string(spec.name) + "Canvas");
      auto* canvas = go->AddComponent<Canvas>();
      canvas->renderMode = spec.overlay ? RenderMode::ScreenSpaceOverlay : RenderMode::ScreenSpaceCamera;
      canvas->sortingLayer = spec.layer;
      canvas->sortingOrder = spec.order;
      canvas->overrideSorting = spec.nestedIn != nullptr;
      roots[spec.name] = go;
      // Each canvas covers the middle of the screen with a panel of its own colour.
      Color own = kPalette[colour++ % 5];
      if (spec.panel) Panel(go, spec.name, 275, 567, 200, 200, own);
    }
    s.loop.RunFrame();
    render::DrawList list;
    render::BuildDrawList(list);
    Vec2 centre = GetScreen().DesignToWindow({375, 667});
    UiHit hit = EventSystem::Raycast(centre);
    ASSERT_NE(hit.object, nullptr) << c.what;
    EXPECT_EQ(TopDrawn(list, c.canvases), c.top) << c.what;
    EXPECT_EQ(hit.object->name(), c.top) << c.what;
    // And the picture agrees: the backend draws world and screen commands in list order.
    auto frame = render::RenderFrameToTexture(list);
    ASSERT_TRUE(frame);
    size_t topIndex = 0;
    for (size_t i = 0; i < c.canvases.size(); ++i)
      if (std::string(c.canvases[i].name) == c.top) topIndex = i;
    render::Rgba8 px = frame->GetPixel(int(centre.x), int(centre.y));
    render::Rgba8 want = render::Rgba8::From(kPalette[topIndex % 5]);
    EXPECT_NEAR(px.r, want.r, 4) << c.what;
    EXPECT_NEAR(px.g, want.g, 4) << c.what;
    EXPECT_NEAR(px.b, want.b, 4) << c.what;
  }
}

// Against the world the layer decides, and a canvas covers the world of its own layer:
// a sprite on "UI" covers an overlay on "Default" but not a camera canvas on "UI" or an
// overlay on "Vfx"; a "Default" sprite of any order stays under a "Default" canvas.
TEST(CanvasOrder, WorldSpritesInterleaveWithCanvasesByLayer) {
  UiStage s;
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<render::Camera>();
  auto* low = GameObject::Create("lowCanvas")->AddComponent<Canvas>();
  Panel(low->gameObject(), "low", 0, 0, 750, 1334);
  auto* high = GameObject::Create("highCanvas")->AddComponent<Canvas>();
  high->sortingLayer = "Vfx";
  Panel(high->gameObject(), "high", 0, 0, 10, 10);
  auto* cam = GameObject::Create("camCanvas")->AddComponent<Canvas>();
  cam->renderMode = RenderMode::ScreenSpaceCamera;
  cam->sortingLayer = "UI";
  cam->sortingOrder = 1;
  Panel(cam->gameObject(), "cam", 0, 0, 10, 10);
  auto* model = GameObject::Create("model")->AddComponent<render::SpriteRenderer>();
  model->sprite = render::Sprite::Create(render::Texture::Create(4, 4, "model"));
  model->sortingLayer = "UI";
  model->sortingOrder = 500;
  auto* floor = GameObject::Create("floor")->AddComponent<render::SpriteRenderer>();
  floor->sprite = model->sprite;
  floor->sortingOrder = 30000;
  render::DrawList list;
  render::BuildDrawList(list);
  EXPECT_LT(list.IndexOf("floor"), list.IndexOf("low"));
  EXPECT_LT(list.IndexOf("low"), list.IndexOf("model"));
  EXPECT_LT(list.IndexOf("model"), list.IndexOf("cam"));
  EXPECT_LT(list.IndexOf("cam"), list.IndexOf("high"));
  EXPECT_EQ(list.Find("cam")->key.pass, render::Pass::World);
  EXPECT_EQ(list.Find("high")->key.pass, render::Pass::Screen);
}

}  // namespace
