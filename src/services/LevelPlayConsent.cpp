/*
 * Hands a fixed table of key and value texts to the mediation service, one call per pair, and does
 * nothing when there is no such service.
 */
#include "services/LevelPlayConsent.h"

#include "sdk/Services.h"
#include "sdk/ads/Mediation.h"

const std::vector<std::pair<std::string, std::string>>& LevelPlayConsent::MetaData() {
  // Built on the first call and kept for the run, so the returned reference stays valid.
  static const std::vector<std::pair<std::string, std::string>> pairs = {
      {"BidMachine_COPPA", "false"}, {"Chartboost_Coppa", "false"},  {"DT_IsChild", "false"},
      {"DT_COPPA", "false"},         {"AdMob_TFCD", "false"},        {"AdMob_TFUA", "false"},
      {"InMobi_AgeRestricted", "false"}, {"is_child_directed", "false"}, {"Vungle_coppa", "false"},
      {"Mintegral_COPPA", "false"},  {"Moloco_COPPA", "false"},      {"Pangle_COPPA", "0"},
      {"UnityAds_coppa", "false"},   {"Yandex_COPPA", "false"},
  };
  return pairs;
}

void LevelPlayConsent::SetLevelPlayConsent() {
  auto& mediation = sdk::Services::Get().mediation;
  if (!mediation) return;
  for (auto& [key, value] : MetaData()) mediation->SetMetaData(key, value);
}
