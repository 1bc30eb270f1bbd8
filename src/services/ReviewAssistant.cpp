#include "services/ReviewAssistant.h"

#include "core/Configs.h"
#include "engine/log/Log.h"
#include "sdk/Services.h"
#include "sdk/links/Links.h"
#include "services/RateUsPopup.h"

using namespace engine;

void ReviewAssistant::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void ReviewAssistant::ShowReview() {
  if (auto links = sdk::Services::Get().links) links->OpenUrl(Configs::localLinkStore());
  else Log::Warning("Review: no link service; the store page is not opened");
  if (RateUsPopup::instance) RateUsPopup::instance->CloseAll();
}
