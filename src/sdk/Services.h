// The one holder through which game code reaches outside services. main() installs the
// desktop stand-ins; tests install fakes. A service left empty is "not available".
#pragma once
#include <memory>

namespace sdk {

class Analytics;

struct Services {
  std::shared_ptr<Analytics> analytics;

  static Services& Get();
  // Drops every service (tests call it between cases).
  static void Reset();
};

}  // namespace sdk
