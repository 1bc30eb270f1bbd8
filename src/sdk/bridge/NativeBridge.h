// The game's own native plugin: text methods called by class and method name. A class or
// method the plugin lacks, or a call that fails, throws BridgeError; callers end their
// operation there.
#pragma once
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sdk {

struct BridgeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class NativeBridge {
 public:
  static constexpr const char* kBridgeClass = "com.qw.androidplugin.Bridge";
  virtual ~NativeBridge() = default;
  // Creates an object of the class (no arguments) and calls its text method with the current
  // activity. An empty result means the method gave nothing.
  virtual std::string CallText(const std::string& className, const std::string& method) = 0;
};

// Desktop: the bridge class answers "getUserAgent" with a desktop user agent.
class DesktopBridge : public NativeBridge {
 public:
  std::string CallText(const std::string& className, const std::string& method) override;
};

// Fake: answers from a table of "class#method" -> text; a missing entry throws.
class FakeBridge : public NativeBridge {
 public:
  std::string CallText(const std::string& className, const std::string& method) override {
    calls.push_back(className + "#" + method);
    auto it = answers.find(className + "#" + method);
    if (it == answers.end()) throw BridgeError("no native method " + className + "#" + method);
    return it->second;
  }
  std::map<std::string, std::string> answers;
  std::vector<std::string> calls;
};

}  // namespace sdk
