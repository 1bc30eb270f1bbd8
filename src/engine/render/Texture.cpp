/*
 * Holds pictures as tightly packed RGBA rows on the CPU and as SDL textures made per renderer, and
 * converts both ways to PNG and JPEG. Decoding leads to FromSurface, which enters the texture in a
 * shared live set and byte counters. Drawing goes through BackendTexture, which uploads again when
 * version_ has moved on and may then drop the CPU copy if the renderer keeps its textures.
 * surface() reads a dropped copy back on demand. Before a renderer is destroyed,
 * ForgetBackendEverywhere has to run while that renderer still works.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/net/IoWork.h"
#include "engine/render/RenderInternal.h"

namespace engine::render {

namespace {
std::mutex gLiveMutex;
// Never destroyed: caches holding textures are torn down at exit in any order.
std::set<Texture*>& Live() {
  static auto* live = new std::set<Texture*>;
  return *live;
}
// Grows by bytes() for a live texture whether or not its CPU copy is present; gCpuBytes follows
// the surfaces held right now, so the gap between the two shows what was dropped.
std::atomic<int64_t> gLiveBytes{0};
std::atomic<int64_t> gCpuBytes{0};

// Main thread, like the backends themselves.
std::set<SDL_Renderer*>& Keeping() {
  static auto* keeping = new std::set<SDL_Renderer*>;
  return *keeping;
}

// Only a backend that can draw into a texture can give a picture back to the CPU.
bool CanReadBack(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

void InitImage() {
  // Decoding runs on worker threads as well as on the caller's, so the setup is guarded; a second
  // thread waits here until the first has finished it.
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Takes ownership of s: the result is either s itself or a replacement with s already freed, and
// null on failure. The caller must carry on with the returned pointer.
SDL_Surface* ToRgba(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_RGBA32 && s->pitch == s->w * 4) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (c && c->pitch != c->w * 4) {
    // Tight rows keep pixels() simple for callers.
    SDL_Surface* t = SDL_CreateRGBSurfaceWithFormat(0, c->w, c->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (t) {
      // Without this the blit would mix translucent pixels into the empty target and darken their
      // colours instead of copying them.
      SDL_SetSurfaceBlendMode(c, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(c, nullptr, t, nullptr);
    }
    SDL_FreeSurface(c);
    c = t;
  }
  return c;
}

// Write-only SDL_RWops appending to a string, for encoding to memory.
struct StringSink {
  // Borrowed: the string and this struct both have to outlive the SDL_RWops that points at them.
  std::string* out;
};
size_t SinkWrite(SDL_RWops* ctx, const void* ptr, size_t size, size_t num) {
  auto* sink = static_cast<StringSink*>(ctx->hidden.unknown.data1);
  sink->out->append(static_cast<const char*>(ptr), size * num);
  // SDL expects the number of items written, not the number of bytes.
  return num;
}
Sint64 SinkSize(SDL_RWops* ctx) { return static_cast<Sint64>(static_cast<StringSink*>(ctx->hidden.unknown.data1)->out->size()); }
Sint64 SinkSeek(SDL_RWops* ctx, Sint64 offset, int whence) {
  // The write position is the end of the string. With 120 bytes written, a seek to absolute 120
  // answers 120, while a seek to 0 answers -1.
  auto size = SinkSize(ctx);
  // Encoders only ask where they are; appending is all we support.
  if (whence == RW_SEEK_END && offset == 0) return size;
  if (whence == RW_SEEK_CUR && offset == 0) return size;
  if (whence == RW_SEEK_SET && offset == size) return size;
  return -1;
}
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int SinkClose(SDL_RWops* ctx) {
  // Frees the SDL_RWops alone; the string belongs to the function that is encoding.
  SDL_FreeRW(ctx);
  return 0;
}
SDL_RWops* MakeSink(StringSink* sink) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->size = SinkSize;
  rw->seek = SinkSeek;
  rw->read = SinkRead;
  rw->write = SinkWrite;
  rw->close = SinkClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = sink;
  return rw;
}
}  // namespace

Rgba8 Rgba8::From(Color c) {
  // Rounds to the nearest step instead of cutting off: 0.5 gives 127.5 and so 128.
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Uses up the surface in every case, also when it returns null, so the caller must not free it
// afterwards.
TexturePtr Texture::FromSurface(SDL_Surface* surface, std::string name, bool readable) {
  surface = ToRgba(surface);
  if (!surface) return nullptr;
  auto t = TexturePtr(new Texture());
  t->SetSurface(surface);
  t->width_ = surface->w;
  t->height_ = surface->h;
  t->name_ = std::move(name);
  t->readable_ = readable;
  {
    std::lock_guard lock(gLiveMutex);
    Live().insert(t.get());
  }
  gLiveBytes += static_cast<int64_t>(t->bytes());
  return t;
}

TexturePtr Texture::Create(int width, int height, std::string name) {
  if (width <= 0 || height <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // Clears by pitch rather than by width, so row padding is covered too. Four zero bytes per pixel
  // make the new picture fully transparent.
  std::memset(s->pixels, 0, static_cast<size_t>(s->pitch) * height);
  return FromSurface(s, std::move(name));
}

TexturePtr Texture::FromPixels(int width, int height, const uint8_t* rgba, std::string name) {
  auto t = Create(width, height, std::move(name));
  // The source must hold width * height * 4 bytes without row padding: a 2 by 2 picture reads 16.
  // With a null source the texture stays transparent.
  if (t && rgba) std::memcpy(t->mutablePixels(), rgba, t->bytes());
  return t;
}

Texture::~Texture() {
  // Entries of a renderer that is already gone must have been removed by ForgetBackend, because
  // SDL frees a renderer's textures along with it.
  for (auto& b : backends_) SDL_DestroyTexture(b.texture);
  SetSurface(nullptr);
  {
    std::lock_guard lock(gLiveMutex);
    Live().erase(this);
  }
  // Runs after the surface is released, so bytes() has to give the same figure without one as it
  // gave in FromSurface, or the total would drift.
  gLiveBytes -= static_cast<int64_t>(bytes());
}

// Changes of surface_ go through here so that gCpuBytes stays in step. It takes ownership of s and
// frees the old surface first, so s must not be the one already held.
void Texture::SetSurface(SDL_Surface* s) const {
  if (surface_) {
    gCpuBytes -= static_cast<int64_t>(surface_->h) * surface_->pitch;
    SDL_FreeSurface(surface_);
  }
  surface_ = s;
  if (surface_) gCpuBytes += static_cast<int64_t>(surface_->h) * surface_->pitch;
}

// Does not return null: it gives the held surface, one read back, or a blank, and throws if even
// the blank cannot be allocated. The read back draws on the renderer, so it belongs on the main
// thread.
SDL_Surface* Texture::surface() const {
  if (surface_) return surface_;
  if (!RestoreCpuCopy()) {
    // Cannot happen while the backend that holds the picture lives; a blank beats a crash.
    Log::Error("Texture " + name_ + ": the picture could not be read back; it shows blank");
    SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!blank) throw std::bad_alloc();
    std::memset(blank->pixels, 0, static_cast<size_t>(blank->pitch) * height_);
    SetSurface(blank);
    // Stops BackendTexture from dropping the copy again, which would cost another read back at the
    // next access.
    keepCpuCopy_ = true;
  }
  return surface_;
}

bool Texture::RestoreCpuCopy() const {
  for (const auto& b : backends_) {
    // A backend that has not seen the latest edit would bring back an older picture, so its
    // version has to match.
    if (b.version != version_ || !detail::KeepsTextures(b.renderer)) continue;
    SDL_Renderer* r = b.renderer;
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    // The render target and the blend mode are put back on success and on failure, so a read back
    // in the middle of a frame does not redirect the drawing that follows.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(b.texture, &mode);
    // Blending would mix the picture with whatever the new target happens to contain.
    SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
    // A plain 1:1 copy into a target of its own, read back: the exact pixels.
    bool ok = target && s && SDL_SetRenderTarget(r, target) == 0 && SDL_RenderCopy(r, b.texture, nullptr, nullptr) == 0 &&
              SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
    SDL_SetRenderTarget(r, previous);
    SDL_SetTextureBlendMode(b.texture, mode);
    if (target) SDL_DestroyTexture(target);
    if (ok) {
      SetSurface(s);
      keepCpuCopy_ = true;
      return true;
    }
    if (s) SDL_FreeSurface(s);
    Log::Error("Texture " + name_ + ": reading it back failed: " + SDL_GetError());
  }
  return false;
}

const uint8_t* Texture::pixels() const { return static_cast<const uint8_t*>(surface()->pixels); }
uint8_t* Texture::mutablePixels() {
  auto* p = static_cast<uint8_t*>(surface()->pixels);
  // Raised after surface() has run: RestoreCpuCopy accepts backends at the current version, so
  // raising it first would rule out the one that holds the picture. Fetch the pointer again for
  // later edits, since writes through an old one do not raise the version.
  ++version_;
  return p;
}

Rgba8 Texture::GetPixel(int x, int y) const {
  // A texture not marked readable answers transparent black even while its pixels are in memory,
  // so the result does not depend on whether the copy was dropped.
  if (!readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // In a picture 10 wide, x 3 and y 2 is pixel 23, at byte 92.
  const uint8_t* p = pixels() + (static_cast<size_t>(y) * width_ + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Takes the nearest texel without filtering and clamps at the edges: with width 4, u 1.0 floors to
// 4 and becomes 3, and u -0.1 becomes 0. Here v 0 is the first row, unlike Sprite::PixelAtUv,
// where v counts upwards.
Rgba8 Texture::Sample(float u, float v) const {
  int x = static_cast<int>(std::floor(u * width_));
  int y = static_cast<int>(std::floor(v * height_));
  return GetPixel(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1));
}

// Several calls between two draws cost one upload, because BackendTexture compares versions and
// does not count edits.
void Texture::SetPixel(int x, int y, Rgba8 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = mutablePixels() + (static_cast<size_t>(y) * width_ + x) * 4;
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

// The answer is remembered per version, and the scan stops at the first alpha byte that is not
// 255.
bool Texture::opaque() const {
  if (opaqueVersion_ != version_) {
    opaqueVersion_ = version_;
    opaque_ = true;
    const uint8_t* p = pixels();
    for (size_t i = 3; i < bytes() && opaque_; i += 4) opaque_ = p[i] == 255;
  }
  return opaque_;
}

// Expects tex to be ARGB8888 and of this texture's size. It works on a converted copy, so the
// colours changed below do not reach the CPU pixels.
void Texture::Upload(SDL_Texture* tex) const {
  SDL_Surface* s = surface();
  std::vector<uint8_t> argb(bytes());
  SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                    width_ * 4);
  // A filtering backend blends a clear texel's colour into the shape beside it: clear texels
  // next to a shape take its colour (still clear), so its edge does not darken.
  auto* px = reinterpret_cast<uint32_t*>(argb.data());
  const int w = width_, h = height_;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t& p = px[size_t(y) * w + x];
      // ARGB8888 is a packed 32-bit value, so the top byte is alpha on either byte order.
      if (p >> 24) continue;
      for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        uint32_t n = px[size_t(ny) * w + nx];
        if (n >> 24) {
          // Alpha stays 0, so this texel is not taken for part of a shape by the next ones and the
          // colour spreads one texel at most. A neighbour 0xFF3366CC leaves 0x003366CC here.
          p = n & 0x00ffffffu;
          break;
        }
      }
    }
  SDL_UpdateTexture(tex, nullptr, argb.data(), width_ * 4);
}

SDL_Texture* Texture::BackendTexture(SDL_Renderer* renderer) {
  for (auto& b : backends_) {
    if (b.renderer != renderer) continue;
    if (b.version != version_) {
      Upload(b.texture);
      b.version = version_;
    }
    // The window holds it now: a picture nobody reads needs no second copy.
    if (surface_ && !readable_ && !keepCpuCopy_ && detail::KeepsTextures(renderer) && CanReadBack(renderer)) {
      opaque();  // worked out while the pixels are here
      // Surface and pixel pointers fetched earlier are invalid from here on.
      SetSurface(nullptr);
    }
    return b.texture;
  }
  // ARGB8888 on every backend: the software renderer's fast blending paths want it.
  SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
  if (!tex) {
    Log::Error("Texture " + name_ + ": cannot make a backend texture: " + SDL_GetError());
    return nullptr;
  }
  Upload(tex);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // Pictures drawn larger than they are (a zoomed camera, a close-up) are filtered, not blocky.
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  backends_.push_back({renderer, tex, version_});
  // The entry now exists, so this second call takes the loop above, where the CPU copy may be
  // dropped, and goes no deeper.
  return BackendTexture(renderer);
}

void Texture::ForgetBackend(SDL_Renderer* renderer) {
  // The picture may live only there: take it back first.
  bool held = std::any_of(backends_.begin(), backends_.end(), [&](const BackendEntry& b) { return b.renderer == renderer; });
  // Has to come before the erase, because RestoreCpuCopy looks for the picture in backends_.
  if (!surface_ && held && detail::KeepsTextures(renderer)) surface();
  std::erase_if(backends_, [&](BackendEntry& b) {
    if (b.renderer != renderer) return false;
    SDL_DestroyTexture(b.texture);
    return true;
  });
}

// Clear the mark after ForgetBackendEverywhere, not before: both ForgetBackend and RestoreCpuCopy
// skip the read back for a renderer that is no longer marked.
void detail::SetKeepsTextures(SDL_Renderer* renderer, bool keeps) {
  if (keeps) Keeping().insert(renderer);
  else Keeping().erase(renderer);
}

bool detail::KeepsTextures(SDL_Renderer* renderer) { return Keeping().count(renderer) > 0; }

void detail::ForgetBackendEverywhere(SDL_Renderer* renderer) {
  std::vector<Texture*> all;
  {
    std::lock_guard lock(gLiveMutex);
    // These are plain pointers, used after the lock is released, so no texture may be destroyed
    // during the walk.
    all.assign(Live().begin(), Live().end());
  }
  for (Texture* t : all) t->ForgetBackend(renderer);
}

TextureStats GetTextureStats() {
  std::lock_guard lock(gLiveMutex);
  return {static_cast<int>(Live().size()), gLiveBytes.load(), gCpuBytes.load()};
}

// Touches no renderer, which lets DecodeTextureAsync run it on a worker. The caller owns the
// surface returned; null means failure.
SDL_Surface* DecodeSurface(std::string_view bytes, std::string_view name) {
  InitImage();
  if (bytes.empty()) {
    Log::Error("Image " + std::string(name) + ": no bytes");
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // By content: PNG and JPEG only; anything else is refused rather than guessed at.
  bool png = IMG_isPNG(rw), jpg = !png && IMG_isJPG(rw);
  SDL_Surface* s = nullptr;
  // The 0 leaves rw open, so the single close below serves both refused and loaded data.
  if (png || jpg) s = IMG_Load_RW(rw, 0);
  SDL_RWclose(rw);
  if (!s) {
    Log::Error("Image " + std::string(name) + ": not a readable PNG or JPEG (" + std::to_string(bytes.size()) +
               " bytes)" + ((png || jpg) ? std::string(": ") + IMG_GetError() : std::string()));
    return nullptr;
  }
  return ToRgba(s);
}

TexturePtr DecodeTexture(std::string_view bytes, std::string name, bool readable) {
  SDL_Surface* s = DecodeSurface(bytes, name);
  return s ? Texture::FromSurface(s, std::move(name), readable) : nullptr;
}

namespace {
// Owns the worker's surface until a texture takes it, so a result nobody collects
// (the loop ended first) is still freed.
struct Decoded {
  std::shared_ptr<SDL_Surface> surface;
  // Swaps the shared deleter for one that does nothing, so the surface outlives the reset and the
  // caller becomes its owner.
  SDL_Surface* Take() {
    if (!surface) return nullptr;
    SDL_Surface* raw = surface.get();
    *std::get_deleter<void (*)(SDL_Surface*)>(surface) = [](SDL_Surface*) {};
    surface.reset();
    return raw;
  }
};
}  // namespace

Task<TexturePtr> DecodeTextureAsync(std::string bytes, std::string name, bool readable, CancellationToken token) {
  InitImage();
  // std::function needs a callable that can be copied; sharing the string keeps such copies from
  // duplicating the file's bytes.
  auto shared = std::make_shared<std::string>(std::move(bytes));
  std::function<Decoded(const std::atomic<bool>&)> work = [shared, name](const std::atomic<bool>&) {
    SDL_Surface* raw = DecodeSurface(*shared, name);
    // The cast fixes the deleter's type to the exact one that Take asks std::get_deleter for; with
    // another type it would get null.
    return Decoded{raw ? std::shared_ptr<SDL_Surface>(raw, static_cast<void (*)(SDL_Surface*)>(SDL_FreeSurface)) : nullptr};
  };
  auto op = io::OffMainThread<Decoded>(std::move(work), token, Decoded{}, IoKind::Disk);
  Decoded d = co_await std::move(op);
  SDL_Surface* surface = d.Take();
  co_return surface ? Texture::FromSurface(surface, std::move(name), readable) : nullptr;
}

namespace {
// Goes through surface(), so a texture that is not readable can still be saved, at the price of a
// read back.
SDL_Surface* ViewSurface(const Texture& t) { return t.surface(); }
}  // namespace

bool SavePng(const Texture& t, const std::string& path) {
  InitImage();
  if (IMG_SavePNG(ViewSurface(t), path.c_str()) != 0) {
    Log::Error("SavePng " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

bool SaveJpg(const Texture& t, const std::string& path, int quality) {
  InitImage();
  if (IMG_SaveJPG(ViewSurface(t), path.c_str(), quality) != 0) {
    Log::Error("SaveJpg " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

std::optional<std::string> EncodePng(const Texture& t) {
  InitImage();
  std::string out;
  StringSink sink{&out};
  SDL_RWops* rw = MakeSink(&sink);
  // The 1 hands the closing of rw to SDL_image, which ends in SinkClose; out stays valid because
  // the string is ours.
  if (!rw || IMG_SavePNG_RW(ViewSurface(t), rw, 1) != 0) {
    Log::Error("EncodePng " + t.name() + ": " + IMG_GetError());
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> EncodeJpg(const Texture& t, int quality) {
  InitImage();
  std::string out;
  StringSink sink{&out};
  SDL_RWops* rw = MakeSink(&sink);
  if (!rw || IMG_SaveJPG_RW(ViewSurface(t), rw, 1, quality) != 0) {
    Log::Error("EncodeJpg " + t.name() + ": " + IMG_GetError());
    return std::nullopt;
  }
  return out;
}

// ---- sprites -----------------------------------------------------------------------
std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit, std::string name) {
  auto s = std::make_shared<Sprite>();
  // Must come before the move below, which empties texture.
  if (name.empty() && texture) name = texture->name();
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  // Zero, negative and NaN values fall back to the default.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : kPixelsPerUnit;
  s->name = std::move(name);
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Vec2 pivot, float pixelsPerUnit, std::string name) {
  Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0.f, texture ? static_cast<float>(texture->height()) : 0.f};
  return Create(std::move(texture), r, pivot, pixelsPerUnit, std::move(name));
}

Rect Sprite::bounds() const {
  Vec2 s = size();
  // Places the pivot at the origin: size 2 by 1 with pivot 0.5, 0.5 gives x -1, y -0.5.
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Rgba8 Sprite::PixelAtUv(Vec2 uv) const {
  if (!texture || uv.x < 0 || uv.y < 0 || uv.x > 1 || uv.y > 1) return {0, 0, 0, 0};
  int x = static_cast<int>(rect.x + std::min(uv.x * rect.w, rect.w - 1));
  // Flips v, because rows count downwards. In a rect 32 high at y 0, v 1 gives row 0, and v 0
  // gives 32, held to row 31 so it does not reach the picture below in a shared texture.
  int y = static_cast<int>(rect.y + std::min((1 - uv.y) * rect.h, rect.h - 1));
  return texture->GetPixel(x, y);
}

}  // namespace engine::render
