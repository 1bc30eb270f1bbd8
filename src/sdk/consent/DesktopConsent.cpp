/*
 * Plays the consent flow without a real form. The mode fixes the situation, updated_ tells whether
 * Update has succeeded in this run, and given_ holds the consent kept in the state file. Until
 * Update succeeds, ads are refused, both form calls answer with an error and the privacy
 * requirement is Unknown. Results go back through Answer, which posts them to the main thread.
 */
#include "sdk/consent/DesktopConsent.h"

#include "engine/log/Log.h"

namespace sdk {
namespace Log = engine::Log;

DesktopConsent::DesktopConsent(DesktopContext ctx, Mode mode) : ctx_(std::move(ctx)), mode_(mode) {
  nlohmann::json state = ReadSettingsFile(ctx_.dataDir, kStateFile);
  given_ = state.value("given", false);
}

DesktopConsent::Mode DesktopConsent::ReadMode(const std::string& dataDir, const std::string& flag) {
  std::string m = flag;
  // The flag wins over the file. A "mode" that is not a string is passed over and ends as
  // not-required.
  if (m.empty()) {
    nlohmann::json state = ReadSettingsFile(dataDir, kStateFile);
    if (state.contains("mode") && state["mode"].is_string()) m = state["mode"].get<std::string>();
  }
  if (m.empty() || m == "not-required") return Mode::NotRequired;
  if (m == "required") return Mode::Required;
  if (m == "error") return Mode::Error;
  Log::Warning("consent: unknown mode '" + m + "' (not-required, required, error); not-required is used");
  return Mode::NotRequired;
}

void DesktopConsent::Answer(ConsentDone done, std::optional<ConsentError> error) {
  // Callback and error are captured by value, because the call that made them has returned by the
  // time the task runs.
  PostToMain([done = std::move(done), error] {
    if (done) done(error);
  });
}

void DesktopConsent::Update(const ConsentRequest&, ConsentDone done) {
  if (mode_ == Mode::Error) {
    // updated_ stays false here, so ads remain refused even when the file says consent was given.
    Answer(std::move(done), ConsentError{"Error making request: network unavailable (desktop setting)"});
    return;
  }
  updated_ = true;
  Answer(std::move(done), std::nullopt);
}

bool DesktopConsent::CanRequestAds() const {
  // Consent from an earlier run does not count until Update has succeeded in this one.
  return updated_ && (mode_ == Mode::NotRequired || given_);
}

void DesktopConsent::LoadAndShowConsentFormIfRequired(ConsentDone done) {
  if (!updated_) {
    Answer(std::move(done), ConsentError{"Consent information was not updated"});
    return;
  }
  if (mode_ == Mode::Required && !given_) {
    given_ = true;
    Log::Info("Desktop consent: the consent form was shown and answered (consent given)");
    // The file is read again and only "given" is changed, so a "mode" set there survives the
    // write.
    nlohmann::json state = ReadSettingsFile(ctx_.dataDir, kStateFile);
    state["given"] = true;
    WriteJsonFile(ctx_.dataDir + "/" + kStateFile, state);
    AppendEvent(ctx_.dataDir, "consent", "consent_form_shown");
  }
  // Also reached when no form was needed, which counts as success.
  Answer(std::move(done), std::nullopt);
}

PrivacyOptionsRequirement DesktopConsent::PrivacyOptionsRequirementStatus() const {
  if (!updated_) return PrivacyOptionsRequirement::Unknown;
  return mode_ == Mode::Required ? PrivacyOptionsRequirement::Required : PrivacyOptionsRequirement::NotRequired;
}

void DesktopConsent::ShowPrivacyOptionsForm(ConsentDone done) {
  if (PrivacyOptionsRequirementStatus() != PrivacyOptionsRequirement::Required) {
    Answer(std::move(done), ConsentError{"Privacy options form is not required"});
    return;
  }
  Log::Info("Desktop consent: the privacy options form was shown");
  AppendEvent(ctx_.dataDir, "consent", "privacy_options_shown");
  Answer(std::move(done), std::nullopt);
}

}  // namespace sdk
