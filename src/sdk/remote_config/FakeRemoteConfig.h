// Scripted remote configuration for tests: records each call; each step's callback waits
// until the test completes it (Complete*), so order and timing are the test's choice.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sdk/remote_config/RemoteConfig.h"

namespace sdk {

class FakeRemoteConfig : public RemoteConfig {
 public:
  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetDefaults(std::map<std::string, DefaultValue> defaults, std::function<void(bool)> done) override;
  void Fetch(int64_t cacheSeconds, std::function<void(bool)> done) override;
  FetchStatus LastFetchStatus() const override { return fetchStatus; }
  void Activate(std::function<void(bool)> done) override;
  ConfigValue GetValue(const std::string& key) const override;

  std::vector<std::string> calls;
  std::map<std::string, std::string> defaults;  // as registered
  std::map<std::string, std::string> remote;    // what the service holds (test sets)
  std::map<std::string, std::string> active;    // after Activate
  FetchStatus fetchStatus = FetchStatus::Pending;
  std::vector<std::string> readKeys;            // every GetValue, in order

  // Completions; each returns false when nothing was waiting.
  bool CompleteDependencies(DependencyStatus status);
  bool CompleteDefaults(bool ok = true);
  bool CompleteFetch(bool ok);  // ok: remote becomes the fetched set and LastFetchStatus Success
  bool CompleteActivate();

 private:
  std::function<void(DependencyStatus)> dependencies_;
  std::function<void(bool)> defaultsDone_, fetchDone_, activateDone_;
  std::map<std::string, std::string> fetched_;
};

}  // namespace sdk
