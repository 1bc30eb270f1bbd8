/*
 * Reports device facts on a desktop, where a value given by a flag wins over what the system says.
 * FromFlags parses the flags into settings; a bad value is logged and leaves its default in place.
 * Memory and reachability are read from the system on each call that has no setting. The wake lock
 * and the settings page change nothing in the system: one is logged, the other recorded in a file.
 */
#include "sdk/device/Device.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <fstream>
#include <sstream>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"

namespace sdk {
namespace Log = engine::Log;

DesktopDevice::Settings DesktopDevice::Settings::FromFlags(const std::map<std::string, std::string>& flags) {
  Settings s;
  auto whole = [&](const char* name, std::optional<int>& out) {
    auto it = flags.find(name);
    if (it == flags.end()) return;
    auto v = engine::json::ParseInt(it->second);
    // The range is checked before the cast to int, so 0 and 1073741824 are both refused.
    if (v && *v > 0 && *v < (1 << 30)) out = int(*v);
    else Log::Warning(std::string("--") + name + " takes a positive whole number, got " + it->second);
  };
  whole("device-memory", s.memoryMB);
  whole("device-shader-level", s.shaderLevel);
  if (auto it = flags.find("device-network"); it != flags.end()) {
    if (it->second == "none") s.reachability = Reachability::NotReachable;
    else if (it->second == "carrier") s.reachability = Reachability::ViaCarrierData;
    else if (it->second == "lan") s.reachability = Reachability::ViaLocalArea;
    else Log::Warning("--device-network takes none, carrier or lan, got " + it->second);
  }
  if (auto it = flags.find("device-packages"); it != flags.end()) {
    std::vector<std::string> p;
    std::istringstream in(it->second);
    // Empty parts are dropped: "a,,b" gives a and b.
    for (std::string name; std::getline(in, name, ',');)
      if (!name.empty()) p.push_back(name);
    s.packages = p;
  }
  if (auto it = flags.find("device-safe-area"); it != flags.end()) {
    auto v = engine::json::ParseInt(it->second);
    // Zero is valid here, unlike for memory and shader level, as it means no covered rows.
    if (v && *v >= 0 && *v < 100000) s.safeAreaTop = int(*v);
    else Log::Warning("--device-safe-area takes the top inset in screen pixels (0 or more), got " + it->second);
  }
  if (auto it = flags.find("device-screen"); it != flags.end()) {
    size_t x = it->second.find('x');
    // "750x1334" is split at the first x into 750 and 1334. Without an x both stay empty and the
    // warning below is logged.
    auto w = x == std::string::npos ? std::nullopt : engine::json::ParseInt(it->second.substr(0, x));
    auto h = x == std::string::npos ? std::nullopt : engine::json::ParseInt(it->second.substr(x + 1));
    // The inset is not set here, because Screen() fills it from safeAreaTop, so the two flags work
    // independently.
    if (w && h && *w > 0 && *h > 0 && *w < 100000 && *h < 100000) s.screen = ScreenInfo{int(*w), int(*h), 0};
    else Log::Warning("--device-screen takes WIDTHxHEIGHT, got " + it->second);
  }
  return s;
}

DesktopDevice::DesktopDevice(DesktopContext ctx, Settings settings) : ctx_(std::move(ctx)), settings_(std::move(settings)) {}

std::optional<int> DesktopDevice::ParseMemInfoMB(const std::string& text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    if (line.rfind("MemTotal:", 0) != 0) continue;
    // 9 is the length of "MemTotal:"; the stream skips the padding before the number.
    std::istringstream fields(line.substr(9));
    long long kb = -1;
    std::string unit;
    if (!(fields >> kb) || kb < 0) return std::nullopt;
    fields >> unit;
    // A missing unit is taken as kB, any other unit is refused rather than misread.
    if (!unit.empty() && unit != "kB") return std::nullopt;
    // Whole megabytes, rounded down: 16384000 kB gives 16000.
    return int(kb / 1024);
  }
  return std::nullopt;
}

int DesktopDevice::SystemMemoryMB() const {
  if (settings_.memoryMB) return *settings_.memoryMB;
  // A file that cannot be opened gives empty text, which has no MemTotal and so leads to the
  // fallback below.
  std::ifstream in(settings_.memInfoPath);
  std::stringstream ss;
  ss << in.rdbuf();
  if (auto mb = ParseMemInfoMB(ss.str())) return *mb;
  // Unknown memory counts as an ordinary device rather than a low one.
  Log::Warning("Device: no MemTotal in " + settings_.memInfoPath + "; 4096 MB assumed");
  return 4096;
}

Reachability DesktopDevice::NetworkReachability() const {
  if (settings_.reachability) return *settings_.reachability;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return Reachability::NotReachable;
  bool up = false;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    // getifaddrs may list an interface without an address. Loopback is skipped because it is
    // normally up even on a machine with no network.
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
    // UP means the interface is enabled, RUNNING that it is operational; both are needed, so an
    // enabled port without a link does not count.
    if ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING)) up = true;
  }
  ::freeifaddrs(list);
  // Carrier data is never detected here; it can only come from the flag.
  return up ? Reachability::ViaLocalArea : Reachability::NotReachable;
}

bool DesktopDevice::AcquireWakeLock(const std::string& tag) {
  // A desktop process keeps running with the screen off; the lock is only noted.
  Log::Info("Device: wake lock '" + tag + "' held");
  // A flag, not a count: after several acquires one release ends the hold.
  wakeLock_ = true;
  return true;
}

// The entry says "opened" is false because no page appears. A failed write throws, which is how
// callers learn that the request went nowhere.
void DesktopDevice::OpenAppDetailsSettings() {
  // A desktop has no per-app settings page: the request is recorded for the player and tests.
  if (!AppendJsonLine(ctx_.dataDir, kOpenedFile,
                      {{"timestamp", engine::Clock::UnixNow()}, {"kind", "app_settings"},
                       {"target", std::string("package:") + kAppId}, {"opened", false}}))
    throw std::runtime_error("the settings request could not be recorded");
  Log::Info(std::string("Device: app settings page asked for (package:") + kAppId + ")");
}

void DesktopDevice::ReleaseWakeLock() {
  // Releasing a lock that is not held does nothing and logs nothing.
  if (wakeLock_) Log::Info("Device: wake lock released");
  wakeLock_ = false;
}

}  // namespace sdk
