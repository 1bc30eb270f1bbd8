/*
 * Connects the game's frame loop to a place to draw, either an SDL window or plain memory. Size,
 * render resolution and notch changes pass through a host's UpdateDisplay, which builds the
 * display with GameDisplay and publishes it to the renderer. In a window, BeginFrame feeds SDL
 * events to the game, and EndFrame draws the frame list, presents it and sleeps to hold the target
 * rate. Whether target_ is set decides if drawing, pointer positions and screenshots use the
 * render resolution or the window's. Screenshots draw the current frame list again and end in
 * SavePicture.
 */
#include "app/Host.h"

#include <cctype>

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/Render.h"

namespace bouquet {
using namespace engine;
namespace R = engine::render;

bool Host::Screenshot(const std::string& path) {
  Log::Error("Screenshot " + path + ": this host draws nothing");
  return false;
}

std::unique_ptr<Host> CreateHost(const AppOptions& options, Loop& loop) {
  if (options.headless) {
    // Each missing side falls back by itself: a width of 300 with no height gives 300 by the
    // design height. A window instead replaces both sides when either is missing.
    int w = options.width > 0 ? options.width : R::kDesignWidth;
    int h = options.height > 0 ? options.height : R::kDesignHeight;
    return std::make_unique<HeadlessHost>(w, h, loop);
  }
  return std::make_unique<WindowHost>(options, loop);
}

namespace {
// Takes a null texture as "drawing failed". The lower-case copy serves only to test the ending, so
// "A.JPG" is saved as JPEG under its own name, and an ending other than .jpg or .jpeg gets PNG
// data.
bool SavePicture(const R::TexturePtr& t, const std::string& path) {
  if (!t) {
    Log::Error("Screenshot " + path + ": the frame could not be drawn");
    return false;
  }
  std::string lower = path;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  bool jpg = lower.ends_with(".jpg") || lower.ends_with(".jpeg");
  bool ok = jpg ? R::SaveJpg(*t, path) : R::SavePng(*t, path);
  if (ok) Log::Info("Screenshot written: " + path);
  return ok;
}

// The screen the game sees: the render size (the window's when none is set), with the notch
// inset scaled from window pixels to it.
R::Display GameDisplay(int windowWidth, int windowHeight, int renderWidth, int renderHeight, int safeTop) {
  bool scaled = renderWidth > 0 && renderHeight > 0;
  int w = scaled ? renderWidth : windowWidth, h = scaled ? renderHeight : windowHeight;
  R::Display d = R::Display::Letterboxed(w, h);
  // An inset of 40 in a window 1000 high becomes 20 at a render height of 500. A window height of
  // 0 gives no inset rather than a division by zero.
  d.safeTop = windowHeight > 0 ? static_cast<float>(safeTop) * static_cast<float>(h) / static_cast<float>(windowHeight) : 0;
  return d;
}

void LogRenderResolution(int width, int height, int windowWidth, int windowHeight) {
  Log::Info("Rendering at " + std::to_string(width) + "x" + std::to_string(height) + ", scaled to the window of " +
            std::to_string(windowWidth) + "x" + std::to_string(windowHeight));
}
}  // namespace

void ShowStartupError(const std::string& message) {
  // No parent window is passed, since start-up may have failed before there was one.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Bouquet cannot start", message.c_str(), nullptr);
}

// ---- headless ----------------------------------------------------------------------
HeadlessHost::HeadlessHost(int width, int height, Loop& loop) : width_(width), height_(height) {
  UpdateDisplay();
  R::InstallRenderStage(loop);
}

void HeadlessHost::UpdateDisplay() { R::SetDisplay(GameDisplay(width_, height_, renderWidth_, renderHeight_, safeTop_)); }

void HeadlessHost::SetRenderResolution(int width, int height) {
  // A size that is not positive is ignored, so a resolution set earlier stays in force.
  if (width <= 0 || height <= 0) return;
  renderWidth_ = width;
  renderHeight_ = height;
  LogRenderResolution(width, height, width_, height_);
  UpdateDisplay();
}

void HeadlessHost::SetSafeAreaTop(int windowPixels) {
  safeTop_ = std::max(0, windowPixels);
  UpdateDisplay();
}

// Nothing is drawn for a headless frame until this call renders the current frame list into a
// texture.
bool HeadlessHost::Screenshot(const std::string& path) { return SavePicture(R::RenderFrameToTexture(R::FrameList()), path); }

// ---- window ------------------------------------------------------------------------
WindowHost::WindowHost(const AppOptions& options, Loop& loop) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
  int w = options.width, h = options.height;
  if (w <= 0 || h <= 0) {
    SDL_Rect usable{0, 0, R::kDesignWidth, R::kDesignHeight};
    // When the desktop's bounds cannot be read, the design size stands in for them.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, R::kDesignWidth, R::kDesignHeight};
    // Leave room for the title bar the window manager adds.
    R::WindowSize fit = R::FitDesignWindow(usable.w, usable.h - 48);
    w = fit.width, h = fit.height;
  }
  window_ = SDL_CreateWindow("Bouquet", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
  if (!window_) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  SDL_SetWindowMinimumSize(window_, 150, 150);
  Uint32 flags = SDL_RENDERER_ACCELERATED | (R::VSync() ? SDL_RENDERER_PRESENTVSYNC : 0);
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (!renderer_) {
    Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) {
    // A constructor that throws never reaches its destructor, so the window is released here by
    // hand.
    SDL_DestroyWindow(window_);
    throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0)
    Log::Info(std::string("Window ") + std::to_string(w) + "x" + std::to_string(h) + ", renderer " + info.name);
  backend_ = std::make_unique<R::Backend>(renderer_);
  UpdateDisplay();
  R::InstallRenderStage(loop);
}

WindowHost::~WindowHost() {
  // The order matters: SDL frees a renderer's textures along with it, so the target goes first,
  // then the backend that was built on the renderer, then the renderer and last its window.
  if (target_) SDL_DestroyTexture(target_);
  backend_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowHost::UpdateDisplay() {
  int ww = 0, wh = 0, bw = 0, bh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GetRendererOutputSize(renderer_, &bw, &bh);
  // Zeros for the render size make GameDisplay fall back to the window size.
  R::Display d = target_ ? GameDisplay(ww, wh, renderWidth_, renderHeight_, safeTop_) : GameDisplay(ww, wh, 0, 0, safeTop_);
  d.backbufferWidth = target_ ? renderWidth_ : bw;
  d.backbufferHeight = target_ ? renderHeight_ : bh;
  float ddpi = 0;
  // The display keeps its own dpi value unless SDL reports a positive one.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) d.dpi = ddpi;
  R::SetDisplay(d);
  // Draw in window pixels whatever the backbuffer's density.
  if (ww > 0 && bw != ww) SDL_RenderSetScale(renderer_, float(bw) / ww, float(bh) / wh);
}

// Empties the whole event queue, even after a quit request, and returns false if one was among the
// events.
bool WindowHost::BeginFrame() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    // The display is updated before the event is passed on, so its receivers already work with the
    // new size.
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
      UpdateDisplay();
    if (target_) {
      // The game's screen is the render target: pointer positions are scaled to it.
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      auto scale = [&](Sint32& x, Sint32& y) {
        // Multiplies before dividing to keep integer precision: x = 300 in a window 800 wide with
        // a render width of 400 becomes 150. The event is changed in place, ahead of its dispatch.
        if (ww > 0 && wh > 0) x = x * renderWidth_ / ww, y = y * renderHeight_ / wh;
      };
      if (e.type == SDL_MOUSEMOTION) scale(e.motion.x, e.motion.y);
      else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) scale(e.button.x, e.button.y);
    }
    R::DispatchEvent(e);
  }
  return open;
}

void WindowHost::SetRenderResolution(int width, int height) {
  if (width <= 0 || height <= 0) return;
  // The new target is created before the old one is destroyed, so a failure leaves the current
  // target and sizes as they were.
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) {
    Log::Warning(std::string("Cannot draw at a lower resolution (") + SDL_GetError() + "); drawing at the window's");
    return;
  }
  if (target_) SDL_DestroyTexture(target_);
  target_ = target;
  // Smooth when stretched over the window.
  SDL_SetTextureScaleMode(target_, SDL_ScaleModeLinear);
  // These sizes must change together with target_, because UpdateDisplay, the pointer scaling and
  // the screenshot read them as the target's dimensions.
  renderWidth_ = width;
  renderHeight_ = height;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  LogRenderResolution(width, height, ww, wh);
  UpdateDisplay();
}

void WindowHost::SetSafeAreaTop(int windowPixels) {
  safeTop_ = std::max(0, windowPixels);
  UpdateDisplay();
}

void WindowHost::DrawFrame() {
  if (!target_) {
    backend_->Draw(R::FrameList(), R::Camera::main());
    return;
  }
  SDL_SetRenderTarget(renderer_, target_);
  backend_->Draw(R::FrameList(), R::Camera::main());
  // Drawing goes back to the window here, which EndFrame needs before it copies the target over
  // it.
  SDL_SetRenderTarget(renderer_, nullptr);
}

void WindowHost::EndFrame() {
  DrawFrame();
  if (target_) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_Rect whole{0, 0, ww, wh};
    // A clip rectangle still set on the window would cut off part of the stretched picture.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, target_, nullptr, &whole);
  }
  SDL_RenderPresent(renderer_);
  int fps = R::TargetFrameRate();
  if (fps <= 0) return;
  // Pace to the target rate; a frame that ran late starts the schedule afresh.
  uint64_t freq = SDL_GetPerformanceFrequency();
  uint64_t period = freq / static_cast<uint64_t>(fps);
  uint64_t now = SDL_GetPerformanceCounter();
  // With a period of 20 ms, a frame 5 ms behind schedule keeps it and sleeps only 15 ms, making up
  // the delay. One 25 ms behind restarts from now and waits a full period, so a long stall is not
  // followed by a burst of unpaced frames.
  if (nextFrameTicks_ == 0 || now > nextFrameTicks_ + period) nextFrameTicks_ = now;
  nextFrameTicks_ += period;
  if (nextFrameTicks_ > now) {
    // Rounds down to whole milliseconds; a remainder under 1 ms is not slept.
    uint64_t ms = (nextFrameTicks_ - now) * 1000 / freq;
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
  }
}

bool WindowHost::Screenshot(const std::string& path) {
  // The presented backbuffer is gone, so the last frame is drawn again through the
  // window's own renderer and read back before anything is presented.
  if (!target_) {
    backend_->Draw(R::FrameList(), R::Camera::main());
    return SavePicture(backend_->ReadPixels(), path);
  }
  // The frame as drawn, at the render resolution.
  SDL_SetRenderTarget(renderer_, target_);
  backend_->Draw(R::FrameList(), R::Camera::main());
  R::TexturePtr frame = R::Texture::Create(renderWidth_, renderHeight_, "frame");
  // Must run while the target is still set, since SDL reads from the current render target. The
  // row length is four bytes a pixel, matching RGBA32.
  bool read = frame && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, frame->mutablePixels(),
                                            renderWidth_ * 4) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  if (!read) {
    Log::Error(std::string("Reading the frame back failed: ") + SDL_GetError());
    // The null frame makes SavePicture log the failure and return false.
    frame = nullptr;
  } else {
    uint8_t* p = frame->mutablePixels();
    // Alpha is the last of each pixel's four bytes (3, 7, 11 and so on). It is set to opaque so
    // that blending while drawing leaves no see-through spots in a saved PNG.
    for (size_t i = 3; i < frame->bytes(); i += 4) p[i] = 255;
  }
  return SavePicture(frame, path);
}

}  // namespace bouquet
