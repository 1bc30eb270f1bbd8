// The real hosts around the frame loop: a resizable SDL window that keeps the design
// aspect with letterboxing, and a headless host that draws with the software renderer
// only when a picture is asked for. Both install the render stage on the loop. With a
// render resolution set, the game sees a screen of that size: the window draws frames at
// it and stretches them over the window, and headless pictures come out at it.
#pragma once
#include <memory>
#include <string>

#include "app/Scenes.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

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
  void SetRenderResolution(int width, int height) override;
  void SetSafeAreaTop(int windowPixels) override;

 private:
  void UpdateDisplay();
  int width_, height_;
  int renderWidth_ = 0, renderHeight_ = 0;
  int safeTop_ = 0;
};

class WindowHost : public Host {
 public:
  // Throws std::runtime_error when no window can be opened.
  WindowHost(const AppOptions& options, engine::Loop& loop);
  ~WindowHost() override;
  bool BeginFrame() override;
  void EndFrame() override;
  bool Screenshot(const std::string& path) override;
  void SetRenderResolution(int width, int height) override;
  void SetSafeAreaTop(int windowPixels) override;

 private:
  void UpdateDisplay();
  // Draws the frame into the low-resolution target when there is one, else into the window.
  void DrawFrame();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<engine::render::Backend> backend_;
  uint64_t nextFrameTicks_ = 0;
  int renderWidth_ = 0, renderHeight_ = 0;
  SDL_Texture* target_ = nullptr;
  int safeTop_ = 0;
};

}  // namespace bouquet
