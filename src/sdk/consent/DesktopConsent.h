// Desktop consent: the setting --consent (or "mode" in consent.json) chooses the player's
// situation: "not-required" (the default: ads may be requested at once), "required" (a form
// is needed until answered; the answer is kept in consent.json) or "error" (the update fails,
// as without network). The desktop form is answered at once with "consent given" and logged.
#pragma once
#include <memory>
#include <string>

#include "sdk/Desktop.h"
#include "sdk/consent/Consent.h"

namespace sdk {

class DesktopConsent : public Consent, public std::enable_shared_from_this<DesktopConsent> {
 public:
  enum class Mode { NotRequired, Required, Error };
  static constexpr const char* kStateFile = "consent.json";
  DesktopConsent(DesktopContext ctx, Mode mode);
  // The mode from the flag value ("" uses consent.json, else not-required); unknown values are logged.
  static Mode ReadMode(const std::string& dataDir, const std::string& flag);

  void Update(const ConsentRequest& request, ConsentDone done) override;
  bool CanRequestAds() const override;
  void LoadAndShowConsentFormIfRequired(ConsentDone done) override;
  PrivacyOptionsRequirement PrivacyOptionsRequirementStatus() const override;
  void ShowPrivacyOptionsForm(ConsentDone done) override;

 private:
  void Answer(ConsentDone done, std::optional<ConsentError> error);
  DesktopContext ctx_;
  Mode mode_;
  bool updated_ = false;
  bool given_ = false;
};

}  // namespace sdk
