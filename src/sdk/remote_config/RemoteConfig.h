// Remote configuration: values set on a service, fetched, activated and read by key, over
// defaults registered by the game. Every callback arrives on the main thread through the
// frame loop. Activated values survive restarts (a failed fetch reads the last activation).
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace sdk {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };
enum class ValueSource { Remote, Default, Static };  // Static: neither fetched nor default
enum class FetchStatus { Success, Failure, Pending };

// One value as the service hands it out: text, with number and boolean readings.
struct ConfigValue {
  ValueSource source = ValueSource::Static;
  std::string text;
  // The text as a decimal number ("." decimal point); 0 when it is not one.
  double Number() const;
  // "true", "1", "yes", "y", "on" (any case) read true; everything else false.
  bool Boolean() const;
};

class RemoteConfig {
 public:
  using DefaultValue = std::variant<std::string, int64_t, double, bool>;
  virtual ~RemoteConfig() = default;
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  // Replaces the registered defaults; done(ok) when stored.
  virtual void SetDefaults(std::map<std::string, DefaultValue> defaults, std::function<void(bool ok)> done) = 0;
  // Asks the service for its values unless the last fetch is younger than cacheSeconds (0: always ask).
  virtual void Fetch(int64_t cacheSeconds, std::function<void(bool ok)> done) = 0;
  virtual FetchStatus LastFetchStatus() const = 0;
  // Makes the last fetched values the active ones; done(changed).
  virtual void Activate(std::function<void(bool changed)> done) = 0;
  virtual ConfigValue GetValue(const std::string& key) const = 0;
};

// Text form of a default, as the service stores it ("1000", "0.5", "true").
std::string DefaultText(const RemoteConfig::DefaultValue& value);

}  // namespace sdk
