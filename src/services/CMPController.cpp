/*
 * Updates the consent state, asks for the form if ads cannot be requested yet, and reports through
 * one completion. GatherConsent chains these steps as callbacks, and its ways out go through
 * finish. The two small components use the same service: one starts a gathering, the other opens
 * the privacy options form from a button.
 */
#include "services/CMPController.h"

#include <memory>

#include "engine/log/Log.h"
#include "engine/ui/Ui.h"
#include "sdk/Services.h"
#include "sdk/consent/Consent.h"

using namespace engine;

void CMPController::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

sdk::ConsentRequest CMPController::Request() {
  sdk::ConsentRequest r;
  r.tagForUnderAgeOfConsent = false;
  r.debugGeography = sdk::ConsentRequest::DebugGeography::EEA;
  r.testDeviceHashedIds = {kTestDeviceHashedId};
  return r;
}

void CMPController::GatherConsent(Completion onComplete) {
  auto consent = sdk::Services::Get().consent;
  // Shared so that a service calling back twice still completes once.
  auto done = std::make_shared<Completion>(std::move(onComplete));
  auto finish = [done](const std::string& message) {
    if (!*done) return;
    // Emptied before the call, so a completion that leads back here finds nothing left to run.
    auto f = std::move(*done);
    *done = nullptr;
    f(message);
  };
  if (!consent) {
    Log::Warning("Consent: no consent service");
    finish("no consent service");
    return;
  }
  // Weak, so a callback the service stores does not keep that service alive.
  std::weak_ptr<sdk::Consent> weak = consent;
  consent->Update(Request(), [weak, finish](std::optional<sdk::ConsentError> error) {
    if (error) {
      finish(error->message);
      return;
    }
    auto c = weak.lock();
    if (!c) {
      finish("the consent service went away");
      return;
    }
    if (c->CanRequestAds()) {
      finish("");
      return;
    }
    c->LoadAndShowConsentFormIfRequired([finish](std::optional<sdk::ConsentError> formError) {
      finish(formError ? formError->message : std::string());
    });
  });
}

// A null completion makes finish return at once, so errors are dropped while the form can still
// appear.
void DemoCMP::Start() {
  if (CMPController::instance) CMPController::instance->GatherConsent(nullptr);
}

// Decides once, at start; a requirement that changes later does not bring a hidden button back.
void ChangeCMPButton::Start() {
  auto consent = sdk::Services::Get().consent;
  if (!consent || consent->PrivacyOptionsRequirementStatus() != sdk::PrivacyOptionsRequirement::Required) {
    gameObject()->SetActive(false);
    return;
  }
  auto* button = GetComponent<ui::Button>();
  if (!button) return;
  button->onClick.AddListener([] {
    Log::Info("Showing privacy options form.");
    // Looked up again at the tap, as the service may have gone since Start.
    auto c = sdk::Services::Get().consent;
    if (!c) return;
    c->ShowPrivacyOptionsForm([](std::optional<sdk::ConsentError> error) {
      if (error) Log::Error("Error showing privacy options form with error: " + error->message);
    });
  });
}
