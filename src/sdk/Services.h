// The one holder through which game code reaches outside services. main() installs the
// desktop stand-ins; tests install fakes. A service left empty is "not available".
#pragma once
#include <memory>

namespace sdk {

class Analytics;
class RemoteConfig;
class Attribution;
class AdRevenueAttribution;
class SocialEvents;
class Mediation;
class AdQuality;
class Consent;
class Billing;
class ReceiptValidator;
class Games;
class Support;
class Notifications;
class Gallery;
class ShareSheet;
class Links;
class WebViews;
class NativeBridge;
class Device;
class Haptics;

struct Services {
  std::shared_ptr<Analytics> analytics;
  std::shared_ptr<RemoteConfig> remoteConfig;
  std::shared_ptr<Attribution> attribution;                    // install attribution, events, ad revenue
  std::shared_ptr<AdRevenueAttribution> adRevenueAttribution;  // the second attribution service: ad revenue only
  std::shared_ptr<SocialEvents> social;  // the social network's app events
  std::shared_ptr<Mediation> mediation;
  std::shared_ptr<AdQuality> adQuality;
  std::shared_ptr<Consent> consent;
  std::shared_ptr<Billing> billing;
  std::shared_ptr<ReceiptValidator> receiptValidator;  // checks the store's receipts
  std::shared_ptr<Games> games;
  std::shared_ptr<Support> support;
  std::shared_ptr<Notifications> notifications;
  std::shared_ptr<Gallery> gallery;
  std::shared_ptr<ShareSheet> shareSheet;
  std::shared_ptr<Links> links;
  std::shared_ptr<WebViews> webViews;
  std::shared_ptr<NativeBridge> bridge;
  std::shared_ptr<Device> device;
  std::shared_ptr<Haptics> haptics;

  static Services& Get();
  // Drops every service (tests call it between cases).
  static void Reset();
};

}  // namespace sdk
