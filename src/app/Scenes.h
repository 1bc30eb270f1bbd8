// What the app runs: the host (window or headless) and the game's scenes and services.
#pragma once
#include <memory>
#include <string>

#include "app/App.h"

namespace engine { class Loop; }

namespace bouquet {

// The window or its headless stand-in around the frame loop.
class Host {
 public:
  Host() { Current() = this; }
  virtual ~Host() {
    if (Current() == this) Current() = nullptr;
  }
  // The host of the running app (script commands take screenshots through it); null when none.
  static Host*& Current() {
    static Host* current = nullptr;
    return current;
  }
  // False when the player closed the window.
  virtual bool BeginFrame() { return true; }
  virtual void EndFrame() {}
  virtual bool Screenshot(const std::string& path);
  // Frames are drawn at this size and scaled to the window (a low device's lower resolution).
  virtual void SetRenderResolution(int width, int height) {
    (void)width;
    (void)height;
  }
  // The rows at the top of the screen that a notch covers, in window pixels.
  virtual void SetSafeAreaTop(int windowPixels) { (void)windowPixels; }
};
std::unique_ptr<Host> CreateHost(const AppOptions& options, engine::Loop& loop);

// Registers scenes, UI assets, options and script commands; called before parsing.
void RegisterAppParts();
// Sets up services and opens the first scene.
void StartGame(const AppOptions& options, engine::Loop& loop);
void StopGame(engine::Loop& loop);

}  // namespace bouquet
