/*
 * Builds a strip anchored to the bottom edge and, when SetAdsAreaSize is called, gives it the
 * height held in Configs. The first copy to wake becomes the instance; a later one destroys its
 * own object.
 */
#include "services/UIBanerSize.h"

#include "core/Configs.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/ui/Ui.h"

void UIBanerSize::Awake() {
  if (instance && instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
}

void UIBanerSize::SetAdsAreaSize() {
  engine::Log::Info("xxx Device Info UI Banner height " + engine::json::FormatNumber(Configs::bannerHeight()) +
                    " Configs.adaptiveBannerHeight " + engine::json::FormatNumber(adaptiveBannerHeight));
  // Axis 1 is the vertical one. The width is left to the anchors, which run from 0 to 1 across the
  // parent.
  if (banner) banner->SetSizeWithCurrentAnchors(1, Configs::bannerHeight());
}

engine::GameObject* UIBanerSize::Build(engine::GameObject* parent) {
  using namespace engine;
  GameObject* root = GameObject::Create("UIBanerSize", parent);
  if (parent) ui::RectOf(root)->Stretch();
  else engine::ui::kit::MakeCanvas(root, 0);
  // Full width on the bottom edge; its height is the banner's.
  ui::RectTransform* strip = engine::ui::kit::Box(root, "banner", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 0});
  auto* size = root->AddComponent<UIBanerSize>();
  size->banner = strip;
  return root;
}
