/*
 * Plays the service by hand: a request logs its name and parks its callback in a slot, and the
 * matching Complete call empties that slot and runs the callback. Values move from remote to
 * fetched_ on a successful CompleteFetch and from there to active on CompleteActivate. A read
 * therefore sees new remote values only after both.
 */
#include "sdk/remote_config/FakeRemoteConfig.h"

namespace sdk {

namespace {
// Empties the slot before the call, so the callback may park a new one there without losing it.
// The explicit nullptr is needed because a moved-from std::function has an unspecified state.
template <class F, class... A>
bool Take(F& slot, A&&... args) {
  if (!slot) return false;
  auto f = std::move(slot);
  slot = nullptr;
  f(std::forward<A>(args)...);
  return true;
}
}  // namespace

void FakeRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  calls.push_back("CheckAndFixDependencies");
  dependencies_ = std::move(done);
}
void FakeRemoteConfig::SetDefaults(std::map<std::string, DefaultValue> d, std::function<void(bool)> done) {
  calls.push_back("SetDefaults " + std::to_string(d.size()));
  defaults.clear();
  for (auto& [k, v] : d) defaults[k] = DefaultText(v);
  defaultsDone_ = std::move(done);
}
void FakeRemoteConfig::Fetch(int64_t cacheSeconds, std::function<void(bool)> done) {
  calls.push_back("Fetch " + std::to_string(cacheSeconds));
  fetchStatus = FetchStatus::Pending;
  fetchDone_ = std::move(done);
}
void FakeRemoteConfig::Activate(std::function<void(bool)> done) {
  calls.push_back("Activate");
  activateDone_ = std::move(done);
}
ConfigValue FakeRemoteConfig::GetValue(const std::string& key) const {
  const_cast<FakeRemoteConfig*>(this)->readKeys.push_back(key);
  if (auto it = active.find(key); it != active.end()) return {ValueSource::Remote, it->second};
  if (auto it = defaults.find(key); it != defaults.end()) return {ValueSource::Default, it->second};
  return {ValueSource::Static, ""};
}
bool FakeRemoteConfig::CompleteDependencies(DependencyStatus status) { return Take(dependencies_, status); }
bool FakeRemoteConfig::CompleteDefaults(bool ok) { return Take(defaultsDone_, ok); }
bool FakeRemoteConfig::CompleteFetch(bool ok) {
  fetchStatus = ok ? FetchStatus::Success : FetchStatus::Failure;
  if (ok) fetched_ = remote;
  return Take(fetchDone_, ok);
}
bool FakeRemoteConfig::CompleteActivate() {
  // Compared before the copy, since afterwards the two maps are equal.
  bool changed = fetched_ != active;
  active = fetched_;
  return Take(activateDone_, changed);
}

}  // namespace sdk
