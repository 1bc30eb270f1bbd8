/*
 * Builds UI objects in code (boxes, images, text, buttons, canvases) and registers the builders of
 * the core prefabs by address. A picture goes from SetSpriteFrom, which disables the image,
 * through WhenShown, which waits until the object is active in the hierarchy, to SetSpriteRun,
 * which loads the sprite and enables the image again. Loads in flight share one counter, read
 * through PendingPictures. The coordinate functions at the end mirror each other: they go through
 * the main camera when there is one and through the design size otherwise.
 */
#include "core/CoreUi.h"

#include "core/CurrencyVFXController.h"
#include "core/HeaderUIManager.h"
#include "core/ScaleButtonAnim.h"
#include "core/WhiteCloudScene.h"
#include "engine/log/Log.h"

using namespace engine;
using namespace engine::ui;

namespace coreui {

void RegisterCoreUi() {
  SceneManager::RegisterPrefab(kHeaderAddress, [](GameObject* parent) { return HeaderUIManager::Build(parent); });
  SceneManager::RegisterPrefab(kCurrencyVfxAddress,
                               [](GameObject* parent) { return CurrencyVFXController::Build(parent); });
  SceneManager::RegisterPrefab(kWhiteCloudAddress, [](GameObject* parent) { return WhiteCloudScene::Build(parent); });
}

RectTransform* Box(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                   Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rt = RectOf(go);
  rt->Set(anchorMin, anchorMax, pivot, position, size);
  return rt;
}

RectTransform* FullBox(GameObject* parent, const std::string& name) {
  RectTransform* rt = RectOf(GameObject::Create(name, parent));
  rt->Stretch();
  return rt;
}

RectTransform* CenterBox(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
  return Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

Image* AddImage(RectTransform* rt, Color color) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->color = color;
  // A plain image lets taps through to what lies behind it; AddPictureButton turns this back on
  // for its own image.
  img->raycastTarget = false;
  return img;
}

Text* AddText(RectTransform* rt, const std::string& text, int fontSize, Color color, bool bold, bool wrap) {
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  t->wrap = wrap;
  return t;
}

Canvas* MakeCanvas(GameObject* go, int sortingOrder) {
  RectOf(go);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

Task<render::SpritePtr> LoadSprite(std::string address, Vec2 pivot, CancellationToken token) {
  auto load = render::LoadTexture(address, false, token);
  render::TexturePtr texture = co_await std::move(load);
  if (!texture) {
    // A cancelled load also ends without a texture, so the warning is kept for pictures that
    // really failed. The caller gets null in both cases.
    if (!token.IsCancellationRequested()) Log::Warning("Picture " + address + " is missing or not a PNG or JPEG image");
    co_return nullptr;
  }
  co_return render::Sprite::Create(texture, pivot, render::kPixelsPerUnit, address);
}

Image* AddPicture(RectTransform* rt, const std::string& path) {
  Image* img = AddImage(rt);
  img->preserveAspect = true;
  SetSpriteFrom(img, std::string(kSprites) + path + ".png");
  return img;
}

Button* AddPictureButton(RectTransform* rt, const std::string& path) {
  Image* img = AddPicture(rt, path);
  img->raycastTarget = true;
  auto* button = rt->gameObject()->AddComponent<Button>();
  // Must come after the Button is added: AddPressScale looks for a Selectable on the object to
  // switch off its own transition.
  AddPressScale(rt->gameObject());
  return button;
}

void AddPressScale(GameObject* go) {
  // A second call on the same object changes nothing, so callers need not check whether the
  // animation is already there.
  if (!go || go->GetComponent<ScaleButtonAnim>()) return;
  if (auto* selectable = go->GetComponent<Selectable>()) selectable->transition = Transition::None;
  go->AddComponent<ScaleButtonAnim>();
}

void AddCallToActionPulse(GameObject* go) {
  if (go && !go->GetComponent<ScaleLoopButton>()) go->AddComponent<ScaleLoopButton>();
}

namespace {
// Counts loads that have started. A picture still waiting in PictureOnShow for its object to be
// shown is not included.
int gPending = 0;

Task<void> SetSpriteRun(Ref<Image> image, std::string address) {
  ++gPending;
  // The destructor lowers the count on every way out of the coroutine, including the early return
  // and an exception.
  struct Done {
    ~Done() { --gPending; }
  } done;
  auto load = LoadSprite(address);
  render::SpritePtr sprite = co_await std::move(load);
  // The image may have been destroyed during the load. Without a sprite it stays disabled, so a
  // failed picture shows nothing instead of a plain rectangle.
  if (!image || !sprite) co_return;
  image->sprite = sprite;
  image->SetEnabled(true);
}

// Holds a picture's load until its object is first shown. Copies hold it too: they show the
// picture of their own image.
class PictureOnShow : public Component {
 public:
  std::function<void(Image*)> start;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
  void OnEnable() override {
    if (!start) return;
    // Moved out and cleared before it runs, so hiding and showing the object again does not start
    // the load a second time.
    auto run = std::move(start);
    start = nullptr;
    if (Image* image = GetComponent<Image>()) run(image);
  }
};
}  // namespace

// Runs start at once for an object active in the hierarchy; otherwise parks it in a PictureOnShow
// until OnEnable. An object that is never shown therefore never loads its picture.
void WhenShown(Image* image, std::function<void(Image*)> start) {
  GameObject* go = image->gameObject();
  if (go->activeInHierarchy()) return start(image);
  // A second picture for the same image replaces the first, as a second load would.
  auto* waiting = go->GetComponent<PictureOnShow>();
  if (!waiting) waiting = go->AddComponent<PictureOnShow>();
  waiting->start = std::move(start);
}

void SetSpriteFrom(Image* image, std::string address) {
  // Hidden until the picture is there: an image without one draws a plain rectangle.
  image->SetEnabled(false);
  WhenShown(image, [address = std::move(address)](Image* shown) {
    Forget(SetSpriteRun(Ref<Image>(shown), address), "picture");
  });
}

int PendingPictures() { return gPending; }

Vec2 WorldToWindow(Vec2 world) {
  if (auto* cam = render::Camera::main()) return cam->WorldToScreenPoint(world);
  // World origin is the middle of the design area, and y points up in the world but down in the
  // design. World (0, 0) gives (kDesignWidth / 2, kDesignHeight / 2), and a point one unit higher
  // has a y smaller by kPixelsPerUnit.
  Vec2 design{world.x * render::kPixelsPerUnit + kDesignWidth / 2, kDesignHeight / 2 - world.y * render::kPixelsPerUnit};
  return GetScreen().DesignToWindow(design);
}

Vec2 WindowToWorld(Vec2 window) {
  if (auto* cam = render::Camera::main()) return cam->ScreenToWorldPoint(window);
  Vec2 design = GetScreen().WindowToDesign(window);
  // The exact reverse of the fallback in WorldToWindow; change both together or a round trip no
  // longer returns the same point.
  return {(design.x - kDesignWidth / 2) / render::kPixelsPerUnit, (kDesignHeight / 2 - design.y) / render::kPixelsPerUnit};
}

}  // namespace coreui
