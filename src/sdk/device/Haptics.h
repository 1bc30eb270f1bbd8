// The device's haptics: short vibration presets ("selection" is one light tick). A phone
// plays them; the desktop stand-in and the fake only note each call.
#pragma once
#include <string>
#include <vector>

namespace sdk {

class Haptics {
 public:
  virtual ~Haptics() = default;
  virtual void Play(const std::string& preset) = 0;
};

// Desktop: a desktop has no vibration motor; each preset is written to the log.
class DesktopHaptics : public Haptics {
 public:
  void Play(const std::string& preset) override;
};

// Fake: the presets played, in order.
class FakeHaptics : public Haptics {
 public:
  void Play(const std::string& preset) override { played.push_back(preset); }
  std::vector<std::string> played;
};

}  // namespace sdk
