// Desktop remote configuration: the service's values are one JSON object of keys read from a
// file or an http(s) URL (--remote-config). Text values are taken as they are, numbers and
// booleans in their shortest text, objects and lists as their JSON text. No source behaves as
// being offline: the fetch fails. A source larger than kMaxSourceBytes, or one that does not end
// within the fetch time-out, is refused with one log line and the fetch fails the same way.
// Activated values are kept in remote_config.json in the data folder, like the service's own cache.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sdk/Desktop.h"
#include "sdk/remote_config/RemoteConfig.h"

namespace sdk {

class DesktopRemoteConfig : public RemoteConfig, public std::enable_shared_from_this<DesktopRemoteConfig> {
 public:
  static constexpr const char* kActiveFile = "remote_config.json";
  static constexpr size_t kMaxSourceBytes = size_t{1} << 20;
  // source: a file path, an http(s) URL, or empty. fetchTimeoutMs bounds a fetch (HTTP, or a
  // pipe that stays silent).
  DesktopRemoteConfig(DesktopContext ctx, std::string source, int fetchTimeoutMs = 5000);

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetDefaults(std::map<std::string, DefaultValue> defaults, std::function<void(bool ok)> done) override;
  void Fetch(int64_t cacheSeconds, std::function<void(bool ok)> done) override;
  FetchStatus LastFetchStatus() const override { return lastFetch_; }
  void Activate(std::function<void(bool changed)> done) override;
  ConfigValue GetValue(const std::string& key) const override;

  // The service's answer as key -> text; nullopt (logged) when it is not a JSON object.
  static std::optional<std::map<std::string, std::string>> ParseValues(const std::string& text, const std::string& source);

 private:
  void FetchDone(std::optional<std::map<std::string, std::string>> values, std::function<void(bool)> done);
  static void LogRefused(const std::string& source);

  DesktopContext ctx_;
  std::string source_;
  int timeoutMs_;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> active_;
  std::optional<std::map<std::string, std::string>> fetched_;
  FetchStatus lastFetch_ = FetchStatus::Pending;
  int64_t lastFetchTime_ = -1;
};

}  // namespace sdk
