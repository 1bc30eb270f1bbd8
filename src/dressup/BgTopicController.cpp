/*
 * Shows the background picture and fades a black layer above it. InitBg loads the picture through
 * the shared content loader, and the two mask methods fade the layer and can be awaited. Build
 * wires up both renderers, which the methods test before use. The object may go away during a load
 * or fade, so the code after those waits relies on a Ref where it touches the object again.
 */
#include "dressup/BgTopicController.h"

#include "core/Look.h"
#include "dressup/DressupLoader.h"
#include "engine/tween/Tween.h"

using namespace engine;
using namespace engine::render;

void BgTopicController::Awake() {
  if (!instances) instances = this;
}

Task<void> BgTopicController::InitBg(std::string filePath, std::function<void()> loadBgDone) {
  // Hands a Ref to a static coroutine, so the code that resumes after the load can tell whether
  // the controller still exists.
  return InitBgRun(Ref<BgTopicController>(this), std::move(filePath), std::move(loadBgDone));
}

Task<void> BgTopicController::InitBgRun(Ref<BgTopicController> self, std::string filePath,
                                        std::function<void()> loadBgDone) {
  if (!self) co_return;
  SpritePtr sprite = co_await dressup::LoadContentSprite(*self, std::move(filePath), CancellationToken{}, true);
  if (!self) co_return;
  if (SpriteRenderer* r = self->bgSpriteRender.get()) r->sprite = sprite;
  // Runs after a failed load too, when the sprite is null, so a caller waiting for it is not held
  // up by a missing picture. It is skipped if the controller has gone.
  if (loadBgDone) loadBgDone();
}

Task<void> BgTopicController::ShowBlackMask() {
  SpriteRenderer* mask = blackMask.get();
  if (!mask) co_return;
  mask->gameObject()->SetActive(true);
  Tween fade = engine::ui::kit::FadeSprite(mask, kBlackMaskAlpha, 0.35f);
  co_await fade;
}

Task<void> BgTopicController::HideBlackMask() {
  SpriteRenderer* mask = blackMask.get();
  if (!mask) co_return;
  // Taken before the wait: the renderer may be destroyed during the 0.35 s fade, and the raw
  // pointer could not show that.
  Ref<SpriteRenderer> ref(mask);
  Tween fade = engine::ui::kit::FadeSprite(mask, 0.f, 0.35f);
  co_await fade;
  if (ref) ref->gameObject()->SetActive(false);
}

void BgTopicController::RemoveBackGround() {
  ClearAllCacheTexture();
  Destroy(gameObject());
}

GameObject* BgTopicController::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("Background", parent);
  auto* bg = root->AddComponent<BgTopicController>();
  auto* picture = root->AddComponent<SpriteRenderer>();
  picture->sortingOrder = -1000;
  bg->bgSpriteRender = picture;
  GameObject* dim = GameObject::Create("blackMask", root);
  auto* dimmer = dim->AddComponent<SpriteRenderer>();
  dimmer->color = Color{0, 0, 0, 0};
  dimmer->sortingOrder = -900;  // over the background, under the models
  // An 8 x 8 white picture stretched over every view the camera takes.
  dim->transform().SetLocalScale({300, 300});
  bg->blackMask = dimmer;
  engine::ui::kit::LoadSpriteInto(dimmer, std::string(look::kSprites) + "Panels/pixel_white.png",
                                  [dimmer](SpritePtr s) { dimmer->sprite = std::move(s); });
  // Off and with alpha 0 until ShowBlackMask switches it on, so the first fade starts from clear.
  dim->SetActive(false);
  return root;
}
