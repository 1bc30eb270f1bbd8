// The consent SDK: updates what it knows about the player's consent, says whether ads may be
// requested, loads and shows the consent form when one is required, and offers the privacy
// options form. Every answer arrives on the main thread through the frame loop.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

struct ConsentRequest {
  enum class DebugGeography { Disabled, EEA, NotEEA };
  bool tagForUnderAgeOfConsent = false;
  DebugGeography debugGeography = DebugGeography::Disabled;
  std::vector<std::string> testDeviceHashedIds;
};

struct ConsentError {
  std::string message;
};
using ConsentDone = std::function<void(std::optional<ConsentError>)>;

enum class PrivacyOptionsRequirement { Unknown, NotRequired, Required };

class Consent {
 public:
  virtual ~Consent() = default;
  virtual void Update(const ConsentRequest& request, ConsentDone done) = 0;
  virtual bool CanRequestAds() const = 0;
  // Shows the form only when one is required; done after it was dismissed (or was not needed).
  virtual void LoadAndShowConsentFormIfRequired(ConsentDone done) = 0;
  virtual PrivacyOptionsRequirement PrivacyOptionsRequirementStatus() const = 0;
  virtual void ShowPrivacyOptionsForm(ConsentDone done) = 0;
};

}  // namespace sdk
