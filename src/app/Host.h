// The real hosts around the frame loop: a resizable SDL window that keeps the design
// aspect with letterboxing, and a headless host that draws with the software renderer
// only when a picture is asked for. Both install the render stage on the loop.
#pragma once
#include <memory>
#include <string>

#include "app/Scenes.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine::render {
class Backend;
}

namespace bouquet {

// A message box for a window run that cannot start; nothing when no display is there.
void ShowStartupError(const std::string& message);

class HeadlessHost : public Host {
 public:
  HeadlessHost(int width, int height, engine::Loop& loop);
  bool Screenshot(const std::string& path) override;
};

class WindowHost : public Host {
 public:
  // Throws std::runtime_error when no window can be opened.
  WindowHost(const AppOptions& options, engine::Loop& loop);
  ~WindowHost() override;
  bool BeginFrame() override;
  void EndFrame() override;
  bool Screenshot(const std::string& path) override;

 private:
  void UpdateDisplay();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<engine::render::Backend> backend_;
  uint64_t nextFrameTicks_ = 0;
};

}  // namespace bouquet
