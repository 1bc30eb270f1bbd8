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
};
std::unique_ptr<Host> CreateHost(const AppOptions& options, engine::Loop& loop);

// Registers scenes, UI assets, options and script commands; called before parsing.
void RegisterAppParts();
// Sets up services and opens the first scene.
void StartGame(const AppOptions& options, engine::Loop& loop);
void StopGame(engine::Loop& loop);

}  // namespace bouquet
