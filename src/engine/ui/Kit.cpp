/*
 * Builds UI objects in code and starts the picture loads and tweens that run on them. The box
 * helpers create a GameObject and return its RectTransform, which the image, text and tap helpers
 * then fit with components. A picture goes from SetSpriteFrom through WhenShown, which may hold it
 * back until its object is shown, to SetSpriteRun, which awaits LoadSprite and then reveals the
 * image. Loads keep a Ref to their target and test it after the await, as the target can be gone
 * by then. gPending is the shared count of running SetSpriteRun calls.
 */
#include "engine/log/Log.h"
#include "engine/ui/Ui.h"

namespace engine::ui::kit {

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
  // Off by default so decoration does not take taps; TapArea and Dim switch it on for their own
  // images.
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

Button* TapArea(RectTransform* rt, Transition transition) {
  // At alpha 0 Image::Emit adds no mesh, yet HitLocal still accepts points in the rect, which
  // makes an invisible touch area.
  AddImage(rt, Color{1, 1, 1, 0})->raycastTarget = true;
  auto* button = rt->gameObject()->AddComponent<Button>();
  button->transition = transition;
  return button;
}

Image* Dim(GameObject* parent, const std::string& name, Color color) {
  Image* dim = AddImage(FullBox(parent, name), color);
  // Spans the whole parent and takes hits there, besides tinting it.
  dim->raycastTarget = true;
  return dim;
}

Canvas* MakeCanvas(GameObject* go, int sortingOrder) {
  RectOf(go);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

Canvas* NestedCanvas(GameObject* go, const char* layer, int order) {
  auto* c = go->AddComponent<Canvas>();
  c->overrideSorting = true;
  c->sortingLayer = layer;
  c->sortingOrder = order;
  return c;
}

// Only a root without a parent gets its own canvas. Under a parent it is stretched over it
// instead, and order and layer go unused.
GameObject* CanvasRoot(const std::string& name, GameObject* parent, int order, const char* layer, bool inactive) {
  GameObject* root = GameObject::Create(name, parent);
  if (!parent) MakeCanvas(root, order)->sortingLayer = layer;
  else RectOf(root)->Stretch();
  if (inactive) root->SetActive(false);
  return root;
}

// Follows the same split as CanvasRoot, but for an object that already exists and with a canvas
// drawn in camera space.
void PopupCanvas(GameObject* root, GameObject* parent, int order, const char* layer) {
  if (parent) {
    RectOf(root)->Stretch();
    return;
  }
  Canvas* canvas = MakeCanvas(root, order);
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->sortingLayer = layer;
}

// The address and token are taken by value because a coroutine can outlive the caller's arguments.
// The result is null on failure and on cancellation, and only a failure is logged.
Task<render::SpritePtr> LoadSprite(std::string address, Vec2 pivot, CancellationToken token) {
  auto load = render::LoadTexture(address, false, token);
  render::TexturePtr texture = co_await std::move(load);
  if (!texture) {
    if (!token.IsCancellationRequested()) Log::Warning("Picture " + address + " is missing or not a PNG or JPEG image");
    co_return nullptr;
  }
  co_return render::Sprite::Create(texture, pivot, render::kPixelsPerUnit, address);
}

namespace {
int gPending = 0;

Task<void> SetSpriteRun(Ref<Image> image, std::string address) {
  ++gPending;
  // The destructor lowers the count on each way out, including the early co_return, so
  // PendingPictures falls back to 0 when the runs end.
  struct Done {
    ~Done() { --gPending; }
  } done;
  auto load = LoadSprite(address);
  render::SpritePtr sprite = co_await std::move(load);
  // If the load failed, the image keeps the disabled state SetSpriteFrom gave it.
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
    // Moved out and cleared before the call, so later enables do not load again and a new start
    // set during the call is not wiped.
    auto run = std::move(start);
    start = nullptr;
    // Looks up the image on its own object, so a clone fills its own image and not the one it was
    // copied from.
    if (Image* image = GetComponent<Image>()) run(image);
  }
};

Task<void> LoadInto(Ref<Object> owner, std::string address, std::function<void(render::SpritePtr)> set) {
  auto load = LoadSprite(address);
  render::SpritePtr sprite = co_await std::move(load);
  // The callback is skipped when the owner has gone or the load failed, so callers hear nothing in
  // either case.
  if (owner && sprite && set) set(sprite);
}
}  // namespace

void WhenShown(Image* image, std::function<void(Image*)> start) {
  GameObject* go = image->gameObject();
  // A visible object starts at once; a hidden one waits for PictureOnShow::OnEnable.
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

// Leaves out pictures still waiting for their object to be shown, and loads made through
// LoadSpriteInto.
int PendingPictures() { return gPending; }

void LoadSpriteInto(Ref<Object> owner, std::string address, std::function<void(render::SpritePtr)> set) {
  Forget(LoadInto(std::move(owner), std::move(address), std::move(set)), "picture");
}

Image* AddPictureAt(RectTransform* rt, const std::string& address, bool preserveAspect) {
  Image* img = AddImage(rt);
  img->preserveAspect = preserveAspect;
  SetSpriteFrom(img, address);
  return img;
}

Vec2 WorldToWindow(Vec2 world) {
  if (auto* cam = render::Camera::main()) return cam->WorldToScreenPoint(world);
  // Without a camera the world origin sits at the centre of the design frame. y is subtracted
  // because world y points up and design y down. WindowToWorld undoes exactly this, so the two
  // must change together.
  Vec2 design{world.x * render::kPixelsPerUnit + kDesignWidth / 2, kDesignHeight / 2 - world.y * render::kPixelsPerUnit};
  return GetScreen().DesignToWindow(design);
}

Vec2 WindowToWorld(Vec2 window) {
  if (auto* cam = render::Camera::main()) return cam->ScreenToWorldPoint(window);
  Vec2 design = GetScreen().WindowToDesign(window);
  return {(design.x - kDesignWidth / 2) / render::kPixelsPerUnit, (kDesignHeight / 2 - design.y) / render::kPixelsPerUnit};
}

Tween FadeGraphic(Graphic* graphic, float to, float seconds) {
  // Reads and writes only the alpha, so red, green and blue can be changed by other code while the
  // fade runs.
  return Tween::To<float>(Ref<Object>(graphic), [graphic] { return graphic->color.a; },
                          [graphic](float a) { graphic->color.a = a; }, to, seconds);
}

Tween FadeGroup(CanvasGroup* group, float to, float seconds) { return Tween::Field(group, &CanvasGroup::alpha, to, seconds); }

Tween FadeGroup(GameObject* go, float to, float seconds) {
  auto* group = go ? go->GetComponent<CanvasGroup>() : nullptr;
  // A missing object or one without a CanvasGroup yields an empty Tween and no fade.
  if (!group) return {};
  return FadeGroup(group, to, seconds);
}

Tween MoveAnchored(RectTransform* rt, Vec2 to, float seconds) {
  return Tween::To<Vec2>(Ref<Object>(rt), [rt] { return rt->anchoredPosition; },
                         [rt](Vec2 p) { rt->anchoredPosition = p; }, to, seconds);
}

// Axis 0 is x and any other value is y. The other coordinate is not written, so an x tween and a y
// tween can run side by side.
Tween MoveAnchored(RectTransform* rt, int axis, float to, float seconds) {
  return Tween::To<float>(Ref<Object>(rt), [rt, axis] { return axis == 0 ? rt->anchoredPosition.x : rt->anchoredPosition.y; },
                          [rt, axis](float v) { (axis == 0 ? rt->anchoredPosition.x : rt->anchoredPosition.y) = v; }, to,
                          seconds);
}

Tween FadeSprite(render::SpriteRenderer* renderer, float to, float seconds) {
  return Tween::To<float>(Ref<Object>(renderer), [renderer] { return renderer->color.a; },
                          [renderer](float a) { renderer->color.a = a; }, to, seconds);
}

Tween TintSprite(render::SpriteRenderer* renderer, Color to, float seconds) {
  return Tween::Field(renderer, &render::SpriteRenderer::color, to, seconds);
}

Tween OrthoSize(render::Camera* camera, float size, float seconds) {
  return Tween::Field(camera, &render::Camera::orthographicSize, size, seconds);
}

void Show(const Ref<GameObject>& go, bool on) {
  // An empty Ref is simply ignored, so callers need not check whether the object still exists.
  if (GameObject* g = go.get()) g->SetActive(on);
}

void SetInteractable(const Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get())
    if (auto* b = g->GetComponent<Button>()) b->interactable = on;
}

}  // namespace engine::ui::kit
