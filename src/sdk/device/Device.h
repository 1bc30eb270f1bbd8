// Device facts the game reads: memory, graphics level, screen, network reachability,
// installed app packages, the app's persistent folder, the partial wake lock, and the
// system settings page of the app.
#pragma once
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "sdk/Desktop.h"

namespace sdk {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalArea };

struct ScreenInfo {
  int width = 750;
  int height = 1334;
  float dpi = 0;
  // The screen's top rows that the notch or status bar covers (the safe area starts below).
  int safeAreaTop = 0;
};

class Device {
 public:
  virtual ~Device() = default;
  virtual int SystemMemoryMB() const = 0;
  virtual int GraphicsShaderLevel() const = 0;
  virtual ScreenInfo Screen() const = 0;
  virtual Reachability NetworkReachability() const = 0;
  virtual std::vector<std::string> InstalledPackages() const = 0;
  virtual std::string PersistentDataPath() const = 0;
  // A partial wake lock (processor on, screen free to turn off). False when none was obtained.
  virtual bool AcquireWakeLock(const std::string& tag) = 0;
  virtual void ReleaseWakeLock() = 0;
  // Opens the app's own page in the system settings (where the player grants permissions).
  // Throws std::runtime_error when the page cannot be opened.
  virtual void OpenAppDetailsSettings() = 0;
};

// Desktop: memory from /proc/meminfo, the screen from the window (SetScreen), reachability
// from the network interfaces, no installed packages; each overridable by settings
// (flags device-memory MB, device-shader-level N, device-network none|carrier|lan,
// device-packages a,b,c; device-screen WxH; device-safe-area TOP, in screen pixels, none by
// default). The settings page is only recorded, as a line of opened.jsonl (kind
// "app_settings", target "package:" + the app id).
class DesktopDevice : public Device {
 public:
  struct Settings {
    std::optional<int> memoryMB;
    std::optional<int> shaderLevel;
    std::optional<Reachability> reachability;
    std::optional<std::vector<std::string>> packages;
    std::optional<ScreenInfo> screen;
    int safeAreaTop = 0;
    std::string memInfoPath = "/proc/meminfo";
    static Settings FromFlags(const std::map<std::string, std::string>& flags);
  };
  DesktopDevice(DesktopContext ctx, Settings settings);

  // The host tells the device the window's size.
  void SetScreen(ScreenInfo screen) { screen_ = screen; }

  int SystemMemoryMB() const override;
  int GraphicsShaderLevel() const override { return settings_.shaderLevel.value_or(50); }
  ScreenInfo Screen() const override {
    ScreenInfo s = settings_.screen.value_or(screen_);
    s.safeAreaTop = settings_.safeAreaTop;
    return s;
  }
  Reachability NetworkReachability() const override;
  std::vector<std::string> InstalledPackages() const override { return settings_.packages.value_or(std::vector<std::string>{}); }
  std::string PersistentDataPath() const override { return ctx_.dataDir; }
  bool AcquireWakeLock(const std::string& tag) override;
  void ReleaseWakeLock() override;
  void OpenAppDetailsSettings() override;
  static constexpr const char* kAppId = "com.bouquet.weddingdressup";

  // MemTotal of a /proc/meminfo text in MB (kB / 1024); nullopt when absent or malformed.
  static std::optional<int> ParseMemInfoMB(const std::string& text);

 private:
  DesktopContext ctx_;
  Settings settings_;
  ScreenInfo screen_;
  bool wakeLock_ = false;
};

// Fake: every fact is a field the test sets; wake-lock calls are counted.
class FakeDevice : public Device {
 public:
  int SystemMemoryMB() const override { return memoryMB; }
  int GraphicsShaderLevel() const override { return shaderLevel; }
  ScreenInfo Screen() const override { return screen; }
  Reachability NetworkReachability() const override { return reachability; }
  std::vector<std::string> InstalledPackages() const override { return packages; }
  std::string PersistentDataPath() const override { return persistentDataPath; }
  bool AcquireWakeLock(const std::string& tag) override {
    calls.push_back("AcquireWakeLock " + tag);
    return wakeLockAvailable;
  }
  void ReleaseWakeLock() override { calls.push_back("ReleaseWakeLock"); }
  void OpenAppDetailsSettings() override {
    calls.push_back("OpenAppDetailsSettings");
    if (settingsPageFails) throw std::runtime_error("no activity handles the settings page");
  }

  int memoryMB = 4096;
  int shaderLevel = 50;
  ScreenInfo screen;
  Reachability reachability = Reachability::ViaLocalArea;
  std::vector<std::string> packages;
  std::string persistentDataPath = "/tmp";
  bool wakeLockAvailable = true;
  bool settingsPageFails = false;  // OpenAppDetailsSettings throws
  std::vector<std::string> calls;
};

}  // namespace sdk
