// Scripted consent for tests: records calls; the test sets canRequestAds and the privacy
// requirement, and completes each pending answer with or without an error.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "sdk/consent/Consent.h"

namespace sdk {

// Holds each callback until the test completes it, so the test decides when and in what order
// answers arrive. There is one slot per kind of request: a second Update before CompleteUpdate
// replaces the first callback, which then never runs. Completing an answer leaves canRequestAds
// and privacyRequirement alone, so set them beforehand if the callback reads them.
class FakeConsent : public Consent {
 public:
  void Update(const ConsentRequest& request, ConsentDone done) override {
    calls.push_back("Update");
    lastRequest = request;
    update_ = std::move(done);
  }
  bool CanRequestAds() const override { return canRequestAds; }
  void LoadAndShowConsentFormIfRequired(ConsentDone done) override {
    calls.push_back("LoadAndShowConsentFormIfRequired");
    form_ = std::move(done);
  }
  PrivacyOptionsRequirement PrivacyOptionsRequirementStatus() const override { return privacyRequirement; }
  void ShowPrivacyOptionsForm(ConsentDone done) override {
    calls.push_back("ShowPrivacyOptionsForm");
    privacy_ = std::move(done);
  }

  bool CompleteUpdate(std::optional<ConsentError> error = std::nullopt) { return Take(update_, error); }
  bool CompleteForm(std::optional<ConsentError> error = std::nullopt) { return Take(form_, error); }
  bool CompletePrivacyForm(std::optional<ConsentError> error = std::nullopt) { return Take(privacy_, error); }

  std::vector<std::string> calls;
  ConsentRequest lastRequest;
  bool canRequestAds = false;
  PrivacyOptionsRequirement privacyRequirement = PrivacyOptionsRequirement::NotRequired;

 private:
  static bool Take(ConsentDone& slot, std::optional<ConsentError> error) {
    // False tells the test that no callback was waiting, as on a second completion of the same
    // request.
    if (!slot) return false;
    auto f = std::move(slot);
    // Emptied before the call, so a callback that repeats the request keeps its new entry in the
    // slot.
    slot = nullptr;
    f(error);
    return true;
  }
  ConsentDone update_, form_, privacy_;
};

}  // namespace sdk
