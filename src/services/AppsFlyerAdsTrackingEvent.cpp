/*
 * Turns one ad impression into a revenue record and logs it with the service, or does nothing when
 * that service is absent; the amount goes out unscaled as USD.
 */
#include "services/AppsFlyerAdsTrackingEvent.h"

#include "sdk/Services.h"

void AppsFlyerAdsTrackingEvent::Logevent(const std::string& network, double event_revenue, const std::string& adType,
                                         const std::string& placement, sdk::AdRevenueRecord::Mediation mediation) {
  auto& service = sdk::Services::Get().adRevenueAttribution;
  if (!service) return;
  sdk::AdRevenueRecord r;
  r.monetizationNetwork = network;
  r.mediationNetwork = mediation;
  r.currency = "USD";
  r.revenue = event_revenue;
  r.additionalParameters = {{"placement", placement}, {"ad_type", adType}};
  service->LogAdRevenue(r);
}
