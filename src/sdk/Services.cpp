/*
 * Keeps the process-wide set of service pointers, built on first use.
 */
#include "sdk/Services.h"

namespace sdk {

Services& Services::Get() {
  static Services services;
  return services;
}

void Services::Reset() { Get() = Services{}; }

}  // namespace sdk
