/*
 * Flies a coin or gem picture from a window point to the header and plays a burst of light on
 * arrival. CurrencyFly converts both ends to world units and lets TGlobal::FlyToTarget move the
 * effect's Transform, while UiWorldFollower turns that world position into an anchored UI position
 * on each update. Build creates one reusable effect object per currency and leaves it inactive
 * until a flight needs it.
 */
#include "core/CurrencyVFXController.h"

#include <cmath>

#include "core/HeaderUIManager.h"
#include "core/Look.h"
#include "core/TGlobal.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Ui.h"

using namespace engine;
using namespace engine::ui;

// ---- UiBurst ------------------------------------------------------------------------------------

void UiBurst::Play() {
  // Ends a burst still running, so its tweens do not fight the new ones. Colour, position and
  // scale are then reset below, because the last burst left them at their end values.
  Stop();
  GameObject* go = gameObject();
  go->SetActive(true);
  playing_ = true;
  Ref<UiBurst> self(this);
  Sequence seq = Sequence::Create(Ref<Object>(this));
  for (size_t i = 0; i < go->childCount(); ++i) {
    GameObject* child = go->child(i);
    auto* rt = child->GetComponent<RectTransform>();
    auto* img = child->GetComponent<Image>();
    // A child without a rect or an image is skipped but still counts in i, so it leaves a gap in
    // the ring.
    if (!rt || !img) continue;
    img->color.a = 1;
    auto fade = Tween::To<float>(Ref<Object>(img), [img] { return img->color.a; }, [img](float a) { img->color.a = a; },
                                 0.f, kSeconds).SetEase(Ease::InQuad);
    if (child->name() == "glow") {
      rt->anchoredPosition = {0, 0};
      child->transform().SetLocalScale({0.3f, 0.3f});
      seq.Insert(0, Tweens::Scale(child->transform(), 1.3f, kSeconds).SetEase(Ease::OutCubic));
    } else {
      // Sparkles fly out in a ring, each at its own angle.
      float angle = static_cast<float>(i) * 60.f * kDeg2Rad + 0.4f;
      rt->anchoredPosition = {0, 0};
      child->transform().SetLocalScale({1, 1});
      Vec2 to{std::cos(angle) * 78.f, std::sin(angle) * 78.f};
      seq.Insert(0, Tween::To<Vec2>(Ref<Object>(rt), [rt] { return rt->anchoredPosition; },
                                    [rt](Vec2 p) { rt->anchoredPosition = p; }, to, kSeconds)
                        .SetEase(Ease::OutCubic));
    }
    // Everything is inserted at time 0 and lasts kSeconds, so fade and movement run side by side
    // and the callback appended below comes after them.
    seq.Insert(0, fade);
  }
  seq.AppendCallback([self] {
    if (self) self->Stop();
  });
}

void UiBurst::Stop() {
  Tweens::Kill(this);
  playing_ = false;
  gameObject()->SetActive(false);
}

// ---- UiWorldFollower ----------------------------------------------------------------------------

void UiWorldFollower::Follow() {
  auto* rt = GetComponent<RectTransform>();
  RectTransform* parent = rt ? rt->parentRect() : nullptr;
  if (!parent) return;
  Vec2 local;
  if (!parent->ScreenToLocal(kit::WorldToWindow(transform().position()), &local)) return;
  Rect r = parent->rect();
  rt->anchoredPosition = local - Vec2{r.x + r.w * rt->anchorMin.x, r.y + r.h * rt->anchorMin.y};
}

// ---- CurrencyVFXController ----------------------------------------------------------------------

void CurrencyVFXController::CurrencyFly(const std::string& type, Vec2 startWindow, std::function<void()> finish) {
  bool cash = type == "SOFT";
  GameObject* effect = cash ? vfxCash.get() : vfxGem.get();
  HeaderUIManager* header = HeaderUIManager::instance.get();
  RectTransform* target = header ? (cash ? header->targetCashVfx.get() : header->targetGemVfx.get()) : nullptr;
  if (!effect || !target) {
    // Nothing to fly into: the caller's own step still follows.
    Log::Warning("CurrencyFly: no effect or no header on screen");
    if (finish) finish();
    return;
  }
  Vec2 start = kit::WindowToWorld(startWindow);
  Vec2 end = kit::WindowToWorld(target->ScreenCenter());
  // Placed before it is activated: OnEnable calls Follow, which puts the picture at the start
  // point at once instead of where the last flight ended.
  effect->transform().SetPosition(start);
  effect->SetActive(true);
  Ref<GameObject> fx(effect);
  Ref<RectTransform> targetRef(target);
  TGlobal::FlyToTarget(
      effect, start, end, kFlySeconds,
      [fx, targetRef, finish] {
        // The header is looked up again because it may have gone during the flight. finish runs
        // either way, so the caller's step is not lost.
        if (HeaderUIManager* h = HeaderUIManager::instance.get()) h->PlayExVFX(targetRef.get());
        if (GameObject* e = fx.get()) {
          Tweens::Kill(e);
          e->SetActive(false);
        }
        if (finish) finish();
      },
      true, true, this);
}

GameObject* CurrencyVFXController::Build(GameObject* parent) {
  GameObject* root = GameObject::Create("CurrencyVFX", parent);
  RectTransform* rootRect = RectOf(root);
  // Without a parent the effects need a canvas of their own, with a sorting order that puts them
  // over the header; under a parent they just fill it.
  if (!parent) root->AddComponent<Canvas>()->sortingOrder = 120;
  else rootRect->Stretch();
  RectTransform* area = kit::FullBox(root, "effects");
  auto* controller = root->AddComponent<CurrencyVFXController>();
  auto make = [&](const std::string& name, const std::string& icon, const std::string& glow) {
    RectTransform* rt = kit::CenterBox(area->gameObject(), name, {0, 0}, {96, 96});
    look::Picture(kit::CenterBox(rt->gameObject(), "glow", {0, 0}, {170, 170}), "Particles/" + glow);
    look::Picture(kit::CenterBox(rt->gameObject(), "icon", {0, 0}, {86, 86}), "Icons/" + icon);
    rt->gameObject()->AddComponent<UiWorldFollower>();
    rt->gameObject()->SetActive(false);
    return rt->gameObject();
  };
  controller->vfxCash = make("vfxCash", "cash", "glow_gold");
  controller->vfxGem = make("vfxGem", "gem", "glow_pink");
  return root;
}
