// The desktop stand-ins of every outside service, installed into sdk::Services at start-up,
// and the command-line flags that choose how they behave.
#include "app/Services.h"

#include "sdk/Desktop.h"
#include "sdk/Services.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/DesktopMediation.h"
#include "sdk/analytics/DesktopAnalytics.h"
#include "sdk/attribution/DesktopAttribution.h"
#include "sdk/billing/DesktopBilling.h"
#include "sdk/billing/PurchaseConfirmDialog.h"
#include "sdk/bridge/NativeBridge.h"
#include "sdk/consent/DesktopConsent.h"
#include "sdk/device/Device.h"
#include "sdk/device/Haptics.h"
#include "sdk/gallery/Gallery.h"
#include "sdk/games/Games.h"
#include "sdk/links/Links.h"
#include "sdk/notifications/Notifications.h"
#include "sdk/remote_config/DesktopRemoteConfig.h"
#include "sdk/support/Support.h"

namespace bouquet {

// Runs during static initialisation through kOptionsRegistered below, before main, so whatever
// RegisterOption relies on must already be usable then.
void RegisterDesktopServiceOptions() {
  // These names are the keys under which the values are looked up in options.extra, here through
  // Extra or by the Read and FromFlags functions that get the whole map. Renaming a flag means
  // changing its lookup too.
  const OptionSpec specs[] = {
      {"remote-config", "remote values: a JSON file or an http(s) URL of one object"},
      {"ads-fill", "rewarded videos: fill, no-fill or display-failure"},
      {"ads-capped", "rewarded placements that are capped (comma list)"},
      {"ads-init", "ad mediation start: ok or fail"},
      {"ads-video-seconds", "length of the desktop rewarded video"},
      {"store-answer", "headless store answer: buy, cancel or decline"},
      {"consent", "consent: not-required, required or error"},
      {"games-signin", "games-service sign-in: success, canceled or error"},
      {"gallery", "photo gallery: granted, denied or save-fails"},
      {"share-answer", "share sheet: answers now or never"},
      {"device-memory", "device memory in MB (default: /proc/meminfo)"},
      {"device-shader-level", "device graphics level (default 50)"},
      {"device-network", "network reachability: none, carrier or lan"},
      {"device-packages", "installed app packages (comma list)"},
      {"device-screen", "screen size WxH the device reports"},
      {"device-safe-area", "top safe-area inset in screen pixels (a notch; default 0)"},
  };
  for (const auto& s : specs) RegisterOption(s);
}

namespace {
// The flags exist as soon as this part of the app is linked in.
const bool kOptionsRegistered = (RegisterDesktopServiceOptions(), true);

// A flag that was not given comes back as an empty string, so the readers that take this value
// must accept one; find is used because the map is const here.
std::string Extra(const AppOptions& o, const char* name) {
  auto it = o.extra.find(name);
  return it == o.extra.end() ? std::string() : it->second;
}
}  // namespace

void InstallDesktopServices(const AppOptions& options) {
  (void)kOptionsRegistered;
  sdk::DesktopContext ctx{options.dataDir, options.headless};
  // Cleans the data directory before the services that work in it are created.
  sdk::RemoveStaleTempFiles(options.dataDir);
  // A reference, so the assignments below change the shared object and not a copy.
  auto& s = sdk::Services::Get();
  sdk::InstallDesktopAnalytics(options.dataDir);
  s.remoteConfig = std::make_shared<sdk::DesktopRemoteConfig>(ctx, Extra(options, "remote-config"));
  s.attribution = std::make_shared<sdk::DesktopAttribution>(ctx);
  s.adRevenueAttribution = std::make_shared<sdk::DesktopAdRevenueAttribution>(ctx);

  // Held as the concrete type first, because the presenter is set on DesktopMediation; it is
  // published in s only once that is done.
  auto mediation = std::make_shared<sdk::DesktopMediation>(ctx, sdk::DesktopAdSettings::Read(options.dataDir, options.extra));
  mediation->SetPresenter(std::make_shared<sdk::AdOverlay>());
  s.mediation = mediation;
  s.adQuality = std::make_shared<sdk::DesktopAdQuality>(ctx);
  s.consent = std::make_shared<sdk::DesktopConsent>(ctx, sdk::DesktopConsent::ReadMode(options.dataDir, Extra(options, "consent")));

  // The same order as for the mediation: settings from the data directory and the flags, then the
  // dialog, then the assignment to s.
  auto billing = std::make_shared<sdk::DesktopBilling>(ctx, sdk::DesktopBilling::Settings::Read(options.dataDir, options.extra));
  billing->SetDialog(std::make_shared<sdk::PurchaseConfirmDialog>());
  s.billing = billing;
  s.receiptValidator = std::make_shared<sdk::DesktopReceiptValidator>(ctx);

  s.games = std::make_shared<sdk::DesktopGames>(sdk::DesktopGames::ReadAnswer(Extra(options, "games-signin")));
  s.support = std::make_shared<sdk::DesktopSupport>(ctx);
  s.notifications = std::make_shared<sdk::DesktopNotifications>(ctx);
  s.gallery = std::make_shared<sdk::DesktopGallery>(std::string(), sdk::DesktopGallery::ReadMode(Extra(options, "gallery")));
  s.shareSheet = std::make_shared<sdk::DesktopShareSheet>(ctx, sdk::DesktopShareSheet::ReadAnswer(Extra(options, "share-answer")));
  s.links = std::make_shared<sdk::DesktopLinks>(ctx);
  s.webViews = std::make_shared<sdk::DesktopWebViews>(ctx);
  s.bridge = std::make_shared<sdk::DesktopBridge>();
  auto device = std::make_shared<sdk::DesktopDevice>(ctx, sdk::DesktopDevice::Settings::FromFlags(options.extra));
  // Width and height fall back separately: a width of 900 with no height gives 900 x 1334. The
  // screen is set before the device is published.
  device->SetScreen({options.width > 0 ? options.width : 750, options.height > 0 ? options.height : 1334, 0});
  s.device = device;
  s.haptics = std::make_shared<sdk::DesktopHaptics>();
}

}  // namespace bouquet
