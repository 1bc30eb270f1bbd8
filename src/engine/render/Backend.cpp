#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>

#include "engine/log/Log.h"
#include "engine/render/RenderInternal.h"

namespace engine::render {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord), "Vertex must match SDL_Vertex");

namespace {
SDL_BlendMode ToSdl(Blend b) {
  switch (b) {
    case Blend::Additive: return SDL_BLENDMODE_ADD;
    case Blend::Multiply: return SDL_BLENDMODE_MOD;
    case Blend::None: return SDL_BLENDMODE_NONE;
    default: return SDL_BLENDMODE_BLEND;
  }
}

SDL_Rect ToSdlRect(Rect r) {
  return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)), static_cast<int>(std::lround(r.w)),
          static_cast<int>(std::lround(r.h))};
}

// Stretches the part of src (RGBA32) into the rectangle `to` of out (ARGB8888), bilinear. Colours
// are weighted by their alpha, so the clear pixels around a shape (black at alpha 0) do not
// darken its edge. Samples stay inside the part: a tile or a cut never borrows from its neighbour.
// An opaque picture (a map tile) takes a plain path: no weights by alpha, no division.
void StretchBilinear(SDL_Surface* src, const SDL_Rect& part, SDL_Surface* out, const SDL_Rect& to, bool opaque) {
  SDL_Rect all{0, 0, src->w, src->h}, from = part;
  if (!SDL_IntersectRect(&all, &part, &from) || to.w <= 0 || to.h <= 0) return;
  int x0 = std::max(0, -to.x), x1 = std::min(out->w, to.x + to.w) - to.x;
  int y0 = std::max(0, -to.y), y1 = std::min(out->h, to.y + to.h) - to.y;
  if (x1 <= x0 || y1 <= y0) return;
  // Per axis: the two texels and the weight (of 256) of the second, for each output pixel.
  struct Tap {
    int a, b, w;
  };
  auto taps = [](int n, int start, int count, int out0, int out1) {
    std::vector<Tap> t(static_cast<size_t>(out1 - out0));
    double k = double(count) / n;
    for (int i = out0; i < out1; ++i) {
      double u = (i + 0.5) * k - 0.5;
      u = std::clamp(u, 0.0, double(count - 1));
      int a = static_cast<int>(u);
      int w = static_cast<int>((u - a) * 256 + 0.5);
      int b = std::min(a + 1, count - 1);
      if (w >= 256) a = b, w = 0;
      t[static_cast<size_t>(i - out0)] = {start + a, start + b, w};
    }
    return t;
  };
  std::vector<Tap> xs = taps(to.w, from.x, from.w, x0, x1), ys = taps(to.h, from.y, from.h, y0, y1);
  // Separable, in premultiplied colour (r x a, g x a, b x a, a x 255): each output row blends
  // two source rows once per texel column it needs, then each pixel blends two of those.
  int c0 = xs.front().a, c1 = xs.back().b;
  struct Blend4 {
    uint32_t v[4];
  };
  std::vector<Blend4> rowMix(static_cast<size_t>(c1 - c0 + 1));
  const auto* base = static_cast<const uint8_t*>(src->pixels);
  Tap last{-1, -1, -1};
  for (int y = y0; y < y1; ++y) {
    const Tap& ty = ys[static_cast<size_t>(y - y0)];
    if (ty.a != last.a || ty.b != last.b || ty.w != last.w) {
      last = ty;
      const uint8_t* r0 = base + static_cast<ptrdiff_t>(ty.a) * src->pitch;
      const uint8_t* r1 = base + static_cast<ptrdiff_t>(ty.b) * src->pitch;
      uint32_t wy = static_cast<uint32_t>(ty.w), vy = 256 - wy;
      if (opaque) {
        for (int c = c0; c <= c1; ++c) {
          const uint8_t* p = r0 + c * 4;
          const uint8_t* q = r1 + c * 4;
          Blend4& m = rowMix[static_cast<size_t>(c - c0)];
          for (int i = 0; i < 3; ++i) m.v[i] = p[i] * vy + q[i] * wy;
        }
      } else {
      for (int c = c0; c <= c1; ++c) {
        const uint8_t* p = r0 + c * 4;
        const uint8_t* q = r1 + c * 4;
        uint32_t pa = p[3], qa = q[3];
        Blend4& m = rowMix[static_cast<size_t>(c - c0)];
        m.v[0] = (p[0] * pa) * vy + (q[0] * qa) * wy;
        m.v[1] = (p[1] * pa) * vy + (q[1] * qa) * wy;
        m.v[2] = (p[2] * pa) * vy + (q[2] * qa) * wy;
        m.v[3] = (pa * 255) * vy + (qa * 255) * wy;
      }
      }
    }
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) +
                                            static_cast<ptrdiff_t>(y + to.y) * out->pitch) + to.x;
    if (opaque) {
      for (int x = x0; x < x1; ++x) {
        const Tap& tx = xs[static_cast<size_t>(x - x0)];
        const Blend4& l = rowMix[static_cast<size_t>(tx.a - c0)];
        const Blend4& r = rowMix[static_cast<size_t>(tx.b - c0)];
        uint32_t wx = static_cast<uint32_t>(tx.w), vx = 256 - wx;
        auto channel = [&](int i) { return (l.v[i] * vx + r.v[i] * wx + 32768) >> 16; };
        row[x] = 0xff000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
      }
      continue;
    }
    for (int x = x0; x < x1; ++x) {
      const Tap& tx = xs[static_cast<size_t>(x - x0)];
      const Blend4& l = rowMix[static_cast<size_t>(tx.a - c0)];
      const Blend4& r = rowMix[static_cast<size_t>(tx.b - c0)];
      uint32_t wx = static_cast<uint32_t>(tx.w), vx = 256 - wx;
      // Each sum is below 65025 x 65536, inside 32 bits.
      uint32_t a = l.v[3] * vx + r.v[3] * wx;
      constexpr uint32_t kOpaque = 255u * 255u * 65536u, kOne = 255u * 65536u;
      if (a == kOpaque) {  // most texels of most pictures: no division by a
        auto channel = [&](int i) { return (l.v[i] * vx + r.v[i] * wx + kOne / 2) / kOne; };
        row[x] = 0xff000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
        continue;
      }
      if (a < 255u * 32768u) {  // under half a step of alpha
        row[x] = 0;
        continue;
      }
      float k = 255.f / static_cast<float>(a);
      auto channel = [&](int i) {
        float c = static_cast<float>(l.v[i] * vx + r.v[i] * wx) * k + 0.5f;
        return std::min(255u, static_cast<uint32_t>(c));
      };
      uint32_t alpha = (a + kOne / 2) / kOne;
      row[x] = alpha << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
    }
  }
}

// Mirrors a 32-bit surface in place by the SDL_RendererFlip bits of `flip`.
void Mirror(SDL_Surface* s, int flip) {
  auto row = [s](int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch); };
  if (flip & SDL_FLIP_HORIZONTAL)
    for (int y = 0; y < s->h; ++y) std::reverse(row(y), row(y) + s->w);
  if (flip & SDL_FLIP_VERTICAL)
    for (int y = 0; y < s->h / 2; ++y) std::swap_ranges(row(y), row(y) + s->w, row(s->h - 1 - y));
}

}  // namespace

// The software renderer blends a picture drawn at another size through SDL's slowest
// blitter, pixel by pixel, every frame. So the part of it that is on screen is stretched once
// into a picture of its own (clipped and sampled exactly as SDL would) and blitted 1:1 for as
// long as it is drawn the same way; a copy not drawn in a frame is let go.
struct Backend::ScaledCopies {
  struct Entry {
    const Texture* key;
    std::weak_ptr<Texture> texture;
    uint64_t version;
    SDL_Rect src, dst, visible;
    int flip;
    SDL_Texture* copy;
    uint64_t frame;
  };
  std::vector<Entry> entries;
  uint64_t frame = 0;
  ~ScaledCopies() {
    for (auto& e : entries) SDL_DestroyTexture(e.copy);
  }
  static bool Same(const SDL_Rect& a, const SDL_Rect& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
  // The stretched copy of src to dst (mirrored by the SDL_RendererFlip bits of `flip`), cut to
  // visible; null when one cannot be made.
  SDL_Texture* Get(SDL_Renderer* r, const TexturePtr& t, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& visible,
                   int flip) {
    for (auto& e : entries)
      if (e.key == t.get() && e.texture.lock() == t && e.version == t->version() && Same(e.src, src) &&
          Same(e.dst, dst) && Same(e.visible, visible) && e.flip == flip) {
        e.frame = frame;
        return e.copy;
      }
    // A picture that gave its CPU copy to a keeping backend is not brought back for this.
    if (!t->hasCpuCopy()) return nullptr;
    SDL_Surface* source = t->surface();
    if (!source) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, visible.w, visible.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_Rect to{dst.x - visible.x, dst.y - visible.y, dst.w, dst.h};
    StretchBilinear(source, src, out, to, t->opaque());
    Mirror(out, flip);
    SDL_Texture* copy = SDL_CreateTextureFromSurface(r, out);
    SDL_FreeSurface(out);
    if (!copy) return nullptr;
    entries.push_back({t.get(), t, t->version(), src, dst, visible, flip, copy, frame});
    return copy;
  }
  void EndFrame() {
    std::erase_if(entries, [this](const Entry& e) {
      if (e.frame == frame) return false;
      SDL_DestroyTexture(e.copy);
      return true;
    });
    ++frame;
  }
};

size_t Backend::scaledCopyCount() const { return scaled_ ? scaled_->entries.size() : 0; }

namespace {
using ScaledFn =
    std::function<SDL_Texture*(const TexturePtr&, const SDL_Rect&, const SDL_Rect&, const SDL_Rect&, int flip)>;

// A quad turned a quarter (u runs along screen y, v along x): SDL's software triangles blit such
// a rectangle unturned and squeezed, so it is drawn as a copy turned by 90 or 270 degrees.
bool DrawQuarterTurn(SDL_Renderer* r, SDL_Texture* tex, const Texture& t, const Vertex* v, SDL_BlendMode blend) {
  constexpr float kEps = 0.01f;
  float minX = v[0].pos.x, maxX = minX, minY = v[0].pos.y, maxY = minY;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, v[i].pos.x), maxX = std::max(maxX, v[i].pos.x);
    minY = std::min(minY, v[i].pos.y), maxY = std::max(maxY, v[i].pos.y);
  }
  if (maxX - minX < 1 || maxY - minY < 1) return false;
  bool right[4], bottom[4];
  for (int i = 0; i < 4; ++i) {
    bool l = std::abs(v[i].pos.x - minX) < kEps, rr = std::abs(v[i].pos.x - maxX) < kEps;
    bool tp = std::abs(v[i].pos.y - minY) < kEps, b = std::abs(v[i].pos.y - maxY) < kEps;
    if (l == rr || tp == b) return false;
    right[i] = rr, bottom[i] = b;
  }
  float uTop = -1, uBottom = -1, vLeft = -1, vRight = -1;
  for (int i = 0; i < 4; ++i) {
    float& u = bottom[i] ? uBottom : uTop;
    float& w = right[i] ? vRight : vLeft;
    if ((u >= 0 && std::abs(u - v[i].uv.x) > 1e-5f) || (w >= 0 && std::abs(w - v[i].uv.y) > 1e-5f)) return false;
    u = v[i].uv.x, w = v[i].uv.y;
  }
  if (uTop < 0 || uBottom < 0 || vLeft < 0 || vRight < 0 || uTop == uBottom || vLeft == vRight) return false;
  // Unturned, u runs right and v down; a clockwise quarter sends u down and v left.
  double angle = uBottom > uTop ? 90 : 270;
  bool flipV = (uBottom > uTop) == (vRight > vLeft);
  float W = static_cast<float>(t.width()), H = static_cast<float>(t.height());
  float u0 = std::min(uTop, uBottom), u1 = std::max(uTop, uBottom), v0 = std::min(vLeft, vRight), v1 = std::max(vLeft, vRight);
  SDL_Rect src{static_cast<int>(std::lround(u0 * W)), static_cast<int>(std::lround(v0 * H)),
               static_cast<int>(std::lround((u1 - u0) * W)), static_cast<int>(std::lround((v1 - v0) * H))};
  if (src.w <= 0 || src.h <= 0) return false;
  // The copy is turned about its centre: before the turn it is as wide as the quad is tall.
  float cx = (minX + maxX) / 2, cy = (minY + maxY) / 2, w = maxY - minY, h = maxX - minX;
  SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
  SDL_SetTextureColorMod(tex, v[0].color.r, v[0].color.g, v[0].color.b);
  SDL_SetTextureAlphaMod(tex, v[0].color.a);
  SDL_SetTextureBlendMode(tex, blend);
  SDL_RenderCopyExF(r, tex, &src, &dst, angle, nullptr, flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  return true;
}

// A textured quad that is an axis-aligned rectangle on screen with one colour and a uv
// that follows x and y separately: drawn as a (flipped) copy, which the software
// renderer blits far faster than it fills triangles. Stretched copies come from `scaled`
// when it is given.
bool DrawAsCopy(SDL_Renderer* r, SDL_Texture* tex, const TexturePtr& texture, const Vertex* v, const int* idx,
                SDL_BlendMode blend, const ScaledFn& scaled) {
  const Texture& t = *texture;
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (std::memcmp(idx, kQuad, sizeof kQuad) != 0) return false;
  if (!(v[0].color == v[1].color && v[1].color == v[2].color && v[2].color == v[3].color)) return false;
  if (DrawQuarterTurn(r, tex, t, v, blend)) return true;
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      bool sameX = v[a].pos.x == v[b].pos.x, sameY = v[a].pos.y == v[b].pos.y;
      if (sameX != (v[a].uv.x == v[b].uv.x) && !(sameX && sameY)) return false;
      if (sameY != (v[a].uv.y == v[b].uv.y) && !(sameX && sameY)) return false;
    }
  float minX = v[0].pos.x, maxX = minX, minY = v[0].pos.y, maxY = minY;
  int left = 0, top = 0;
  for (int i = 1; i < 4; ++i) {
    if (v[i].pos.x < minX) minX = v[i].pos.x, left = i;
    if (v[i].pos.y < minY) minY = v[i].pos.y, top = i;
    maxX = std::max(maxX, v[i].pos.x), maxY = std::max(maxY, v[i].pos.y);
  }
  // Exactly two distinct x and y values: an axis-aligned rectangle.
  for (int i = 0; i < 4; ++i) {
    if (v[i].pos.x != minX && v[i].pos.x != maxX) return false;
    if (v[i].pos.y != minY && v[i].pos.y != maxY) return false;
  }
  if (maxX - minX < 1e-3f || maxY - minY < 1e-3f) return true;  // nothing to see
  float uL = v[left].uv.x, vT = v[top].uv.y, uR = uL, vB = vT;
  for (int i = 0; i < 4; ++i) {
    if (v[i].pos.x == maxX) uR = v[i].uv.x;
    if (v[i].pos.y == maxY) vB = v[i].uv.y;
  }
  int flip = SDL_FLIP_NONE;
  if (uL > uR) std::swap(uL, uR), flip |= SDL_FLIP_HORIZONTAL;
  if (vT > vB) std::swap(vT, vB), flip |= SDL_FLIP_VERTICAL;
  float W = static_cast<float>(t.width()), H = static_cast<float>(t.height());
  SDL_Rect src{static_cast<int>(std::lround(uL * W)), static_cast<int>(std::lround(vT * H)),
               static_cast<int>(std::lround((uR - uL) * W)), static_cast<int>(std::lround((vB - vT) * H))};
  if (src.w <= 0 || src.h <= 0) return false;
  // Whole-pixel edges: the same size as the source blits unscaled in software.
  float x0 = std::round(minX), y0 = std::round(minY), x1 = std::round(maxX), y1 = std::round(maxY);
  if (x1 <= x0 || y1 <= y0) return true;
  SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
  SDL_Rect clip{};
  if (SDL_RenderIsClipEnabled(r)) {
    SDL_RenderGetClipRect(r, &clip);
  } else {
    SDL_GetRendererOutputSize(r, &clip.w, &clip.h);
  }
  float cx0 = std::max(x0, float(clip.x)), cy0 = std::max(y0, float(clip.y));
  float cx1 = std::min(x1, float(clip.x + clip.w)), cy1 = std::min(y1, float(clip.y + clip.h));
  if (cx1 <= cx0 || cy1 <= cy0) return true;
  // A stretched copy reaching past the clip is cut to the whole source pixels that land inside it
  // and the exact part of the rectangle they cover: SDL would otherwise scale it whole into a
  // temporary surface (a tile seen up close is many times the screen, a world map in one picture
  // too big to scale at all), or, clipping while it scales, shift the picture by up to a pixel
  // of the source.
  float kx = (x1 - x0) / ((uR - uL) * W), ky = (y1 - y0) / ((vB - vT) * H);
  bool crosses = cx0 > x0 || cy0 > y0 || cx1 < x1 || cy1 < y1;
  if (crosses && kx > 0 && ky > 0) {
    // One axis: the source pixels [s0, s0 + n) seen in [c0, c1) of a copy of [p0, ...) from texel
    // a (mirrored: from texel b backwards), and where they land.
    auto axis = [](float p0, float c0, float c1, float k, float a, float b, bool mirrored, int* s, int* n, float* q0) {
      float lo = mirrored ? b - (c1 - p0) / k : a + (c0 - p0) / k;
      float hi = mirrored ? b - (c0 - p0) / k : a + (c1 - p0) / k;
      int s0 = static_cast<int>(std::floor(lo + 1e-4f)), s1 = static_cast<int>(std::ceil(hi - 1e-4f));
      *s = s0;
      *n = std::max(1, s1 - s0);
      *q0 = mirrored ? p0 + (b - (s0 + *n)) * k : p0 + (s0 - a) * k;
    };
    float nx0, ny0;
    axis(x0, cx0, cx1, kx, uL * W, uR * W, flip & SDL_FLIP_HORIZONTAL, &src.x, &src.w, &nx0);
    axis(y0, cy0, cy1, ky, vT * H, vB * H, flip & SDL_FLIP_VERTICAL, &src.y, &src.h, &ny0);
    dst = {std::round(nx0), std::round(ny0), std::round(nx0 + src.w * kx) - std::round(nx0),
           std::round(ny0 + src.h * ky) - std::round(ny0)};
  }
  int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
  if (scaled && (dw != src.w || dh != src.h)) {
    // Stretched once as a whole (nothing to clip while scaling), then blitted 1:1 and clipped.
    SDL_Rect whole{static_cast<int>(dst.x), static_cast<int>(dst.y), dw, dh};
    if (SDL_Texture* copy = scaled(texture, src, whole, whole, flip)) {
      SDL_SetTextureColorMod(copy, v[0].color.r, v[0].color.g, v[0].color.b);
      SDL_SetTextureAlphaMod(copy, v[0].color.a);
      SDL_SetTextureBlendMode(copy, blend);
      SDL_RenderCopy(r, copy, nullptr, &whole);
      return true;
    }
  }
  SDL_SetTextureColorMod(tex, v[0].color.r, v[0].color.g, v[0].color.b);
  SDL_SetTextureAlphaMod(tex, v[0].color.a);
  SDL_SetTextureBlendMode(tex, blend);
  // The software renderer's Ex path rotates through a temporary surface; plain copies blit.
  if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(r, tex, &src, &dst);
  else SDL_RenderCopyExF(r, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  return true;
}
}  // namespace

Backend::Backend(SDL_Renderer* renderer, bool keepsTextures) : renderer_(renderer) {
  if (renderer_ && keepsTextures) detail::SetKeepsTextures(renderer_, true);
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
    scaled_ = std::make_unique<ScaledCopies>();
}
Backend::~Backend() {
  scaled_.reset();
  detail::ForgetBackendEverywhere(renderer_);
  detail::SetKeepsTextures(renderer_, false);
}

void Backend::Draw(const DrawList& list, const Camera* camera) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  Vec2 pos{0, 0};
  float size = kDesignHeight / 2.f / kPixelsPerUnit;
  Rect rect = GetDisplay().viewport;
  Color bg = Color::Rgba8(49, 77, 121);
  uint32_t mask = 0xffffffffu;
  bool clear = true;
  if (camera) {
    pos = camera->transform().position();
    size = camera->orthographicSize;
    rect = camera->pixelRect();
    bg = camera->backgroundColor;
    mask = camera->cullingMask;
    clear = camera->clearColor;
  }
  DrawWith(list, pos, size, rect, clear ? bg : Color::Black(), mask, true);
}

void Backend::DrawWith(const DrawList& list, Vec2 cameraPos, float orthoSize, Rect pixelRect, Color background,
                       uint32_t cullingMask, bool screenPass) {
  SDL_Rect view = ToSdlRect(pixelRect);
  SDL_RenderSetClipRect(renderer_, &view);
  Rgba8 bg = Rgba8::From(background);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderFillRect(renderer_, &view);

  float scale = pixelRect.h / (2 * std::max(orthoSize, 1e-4f));
  float cx = pixelRect.x + pixelRect.w / 2, cy = pixelRect.y + pixelRect.h / 2;
  const auto& verts = list.vertices();
  const auto& idx = list.indices();
  // Nothing may leave the game area: world commands keep to the camera's view, screen
  // commands to the letterboxed viewport, each narrowed further by its own clip rect.
  SDL_Rect screenView = ToSdlRect(GetDisplay().viewport);
  SDL_Rect lastClip{-1, -1, -1, -1};
  ScaledFn scaled;
  if (scaled_)
    scaled = [this](const TexturePtr& t, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& visible, int flip) {
      return scaled_->Get(renderer_, t, src, dst, visible, flip);
    };
  for (const DrawCmd& c : list.commands()) {
    bool world = c.key.pass == Pass::World;
    if (world && !(cullingMask & (1u << (c.cullingLayer & 31)))) continue;
    if (!world && !screenPass) continue;
    if (c.vertexCount == 0 || c.indexCount == 0) continue;
    SDL_Rect clip = world ? view : screenView;
    if (c.clipped) {
      SDL_Rect own{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
      // No overlap: nothing of this command is visible.
      if (!SDL_IntersectRect(&clip, &own, &clip)) continue;
    }
    if (std::memcmp(&lastClip, &clip, sizeof clip) != 0) {
      SDL_RenderSetClipRect(renderer_, &clip);
      lastClip = clip;
    }
    const Vertex* v = verts.data() + c.firstVertex;
    if (world) {
      scratch_.resize(c.vertexCount);
      for (uint32_t i = 0; i < c.vertexCount; ++i) {
        scratch_[i] = v[i];
        scratch_[i].pos = {cx + (v[i].pos.x - cameraPos.x) * scale, cy - (v[i].pos.y - cameraPos.y) * scale};
      }
      v = scratch_.data();
    }
    SDL_BlendMode blend = ToSdl(c.blend);
    SDL_Texture* tex = nullptr;
    if (c.texture) {
      // Opaque pictures at full alpha are copied, not blended: the same result, much faster.
      if (blend == SDL_BLENDMODE_BLEND && c.texture->opaque() && v[0].color.a == 255) {
        bool allOpaque = true;
        for (uint32_t i = 1; i < c.vertexCount && allOpaque; ++i) allOpaque = v[i].color.a == 255;
        if (allOpaque) blend = SDL_BLENDMODE_NONE;
      }
      tex = c.texture->BackendTexture(renderer_);
      if (!tex) continue;
      if (c.vertexCount == 4 && c.indexCount == 6 && DrawAsCopy(renderer_, tex, c.texture, v, idx.data() + c.firstIndex, blend, scaled))
        continue;
      SDL_SetTextureBlendMode(tex, blend);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
    SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(v), static_cast<int>(c.vertexCount),
                       idx.data() + c.firstIndex, static_cast<int>(c.indexCount));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (scaled_) scaled_->EndFrame();
}

TexturePtr Backend::ReadPixels() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
  auto t = Texture::Create(w, h, "frame");
  if (!t) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, t->mutablePixels(), w * 4) != 0) {
    Log::Error(std::string("Reading the frame back failed: ") + SDL_GetError());
    return nullptr;
  }
  // The frame is opaque whatever the backbuffer keeps in alpha.
  uint8_t* p = t->mutablePixels();
  for (size_t i = 3; i < t->bytes(); i += 4) p[i] = 255;
  return t;
}

SoftwareTarget::SoftwareTarget(int width, int height, bool keepsTextures)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) Log::Error(std::string("Software renderer: ") + SDL_GetError());
  backend_ = std::make_unique<Backend>(renderer_, keepsTextures);
}

SoftwareTarget::~SoftwareTarget() {
  backend_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

TexturePtr SoftwareTarget::ReadPixels() {
  if (!surface_) return nullptr;
  auto t = Texture::Create(width_, height_, "frame");
  if (!t) return nullptr;
  uint8_t* p = t->mutablePixels();
  SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_ARGB8888, surface_->pixels, surface_->pitch, SDL_PIXELFORMAT_RGBA32, p,
                    width_ * 4);
  for (size_t i = 3; i < t->bytes(); i += 4) p[i] = 255;
  return t;
}

TexturePtr RenderFrameToTexture(const DrawList& list) {
  const Display& d = GetDisplay();
  SoftwareTarget target(d.windowWidth, d.windowHeight);
  if (!target.surface()) return nullptr;
  target.backend().Draw(list, Camera::main());
  return target.ReadPixels();
}

namespace {
int gTargetFps = 60;
bool gVSync = false;
}  // namespace
void SetTargetFrameRate(int fps) { gTargetFps = fps; }
int TargetFrameRate() { return gTargetFps; }
void SetVSync(bool on) { gVSync = on; }
bool VSync() { return gVSync; }

TexturePtr RenderCameraToTexture(const DrawList& list, const Camera& camera, int width, int height) {
  SoftwareTarget target(width, height);
  if (!target.surface()) return nullptr;
  // The camera's own view, stretched to the picture's size at the picture's aspect.
  Rect rect{0, 0, static_cast<float>(target.width()), static_cast<float>(target.height())};
  target.backend().DrawWith(list, camera.transform().position(), camera.orthographicSize, rect,
                            camera.clearColor ? camera.backgroundColor : Color::Black(), camera.cullingMask, false);
  return target.ReadPixels();
}

}  // namespace engine::render
