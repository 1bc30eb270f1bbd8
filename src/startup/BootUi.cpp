/*
 * Builds UI objects for the boot's screens and fills images with pictures that load in the
 * background. Box creates an object and lays out its rect transform, and CenterBox goes through
 * it; AddImage and AddText put a component on a rect transform the caller already has.
 * SetSpriteFrom hides the image, and SetSpriteRun waits for LoadSprite before showing it.
 */
#include "startup/BootUi.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

using namespace engine;
using namespace engine::ui;

namespace bootui {

RectTransform* Box(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                   Vec2 position, Vec2 size) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rt = RectOf(go);
  rt->Set(anchorMin, anchorMax, pivot, position, size);
  return rt;
}

RectTransform* FullBox(GameObject* parent, const std::string& name) {
  GameObject* go = GameObject::Create(name, parent);
  RectTransform* rt = RectOf(go);
  rt->Stretch();
  return rt;
}

RectTransform* CenterBox(GameObject* parent, const std::string& name, Vec2 position, Vec2 size) {
  // Anchors and pivot all sit at the middle, so position {0, 0} with size {300, 120} reaches 150
  // to each side of the parent's centre and 60 up and down.
  return Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

Canvas* MakeCanvas(GameObject* go, int sortingOrder) {
  RectOf(go);
  auto* canvas = go->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  return canvas;
}

Image* AddImage(RectTransform* rt, Color color) {
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->color = color;
  // Pictures let taps through by default; a cover that must block them has to set this to true
  // afterwards.
  img->raycastTarget = false;
  return img;
}

Text* AddText(RectTransform* rt, const std::string& text, int fontSize, Color color, bool bold) {
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->bold = bold;
  return t;
}

// The address is taken by value because the coroutine still needs it after its waits, when a
// caller's string could be gone.
Task<render::SpritePtr> LoadSprite(std::string address, Vec2 pivot) {
  auto load = Assets::LoadBytes(address);
  std::optional<std::string> bytes = co_await std::move(load);
  if (!bytes) {
    Log::Warning("Picture " + address + " is missing");
    co_return nullptr;
  }
  auto decode = render::DecodeTextureAsync(std::move(*bytes), address, false);
  render::TexturePtr texture = co_await std::move(decode);
  if (!texture) {
    Log::Warning("Picture " + address + " is not a PNG or JPEG image");
    co_return nullptr;
  }
  co_return render::Sprite::Create(texture, pivot, render::kPixelsPerUnit, address);
}

namespace {
Task<void> SetSpriteRun(Ref<Image> image, std::string address) {
  auto load = LoadSprite(address);
  render::SpritePtr sprite = co_await std::move(load);
  // Checked after the wait, since the image may have been destroyed while the picture was loading.
  if (!image || !sprite) co_return;
  image->sprite = sprite;
  image->SetEnabled(true);
}
}  // namespace

void SetSpriteFrom(Image* image, std::string address) {
  // Hidden until the picture is there: an image without one draws a plain rectangle.
  image->SetEnabled(false);
  Forget(SetSpriteRun(Ref<Image>(image), std::move(address)), "picture " + address);
}

}  // namespace bootui
