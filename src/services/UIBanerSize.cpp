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
  if (banner) banner->SetSizeWithCurrentAnchors(1, Configs::bannerHeight());
}
