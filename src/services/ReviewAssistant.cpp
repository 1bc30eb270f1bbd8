/*
 * Builds the store address from the page prefix and the package id, and closes the dialogue
 * through ServiceHooks, without calling RateUsPopup directly. The close follows both branches of
 * ShowReview, so a missing link service still ends the dialogue.
 */
#include "services/ReviewAssistant.h"

#include <string>

#include "engine/log/Log.h"
#include "sdk/Services.h"
#include "sdk/links/Links.h"
#include "services/ServiceHooks.h"

using namespace engine;

namespace {
// The store's app-details page, whatever the platform the game runs on.
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";
constexpr const char* kPackageId = "com.bouquet.weddingdressup";
}  // namespace

void ReviewAssistant::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void ReviewAssistant::ShowReview() {
  if (auto links = sdk::Services::Get().links) links->OpenUrl(std::string(kStorePage) + kPackageId);
  else Log::Warning("Review: no link service; the store page is not opened");
  ServiceHooks::CloseRateUs();
}
