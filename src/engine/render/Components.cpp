/*
 * Turns sprites, lines, particles and text into draw commands, and maps between world and screen
 * for cameras. Each Emit works out world-space corners, uvs and a colour, then appends at most one
 * command, tagged with its object's name, to the DrawList; Backend::DrawWith later applies the
 * camera. World y points up while texture rows and screen pixels run down, so the conversions here
 * flip y. Enabled cameras share one list, from which Camera::main picks. Particles change in
 * Simulate and Burst, and their Emit only reads them.
 */
#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/RenderInternal.h"

namespace engine::render {

namespace {
// Affine map p -> o + x * ax + y * ay, found from three points of any affine transform.
struct Affine {
  Vec2 o, ax, ay;
  Vec2 operator()(float x, float y) const { return {o.x + ax.x * x + ay.x * y, o.y + ax.y * x + ay.y * y}; }
  // Samples f at the origin and the two unit points, so the result equals f everywhere only if f
  // is affine. Later points then cost a few multiplications instead of a full transform call.
  template <class F>
  static Affine Of(F f) {
    Vec2 o = f(Vec2{0, 0});
    return {o, f(Vec2{1, 0}) - o, f(Vec2{0, 1}) - o};
  }
};

// Corners come out as bottom-left, top-left, top-right, bottom-right, the order SpriteUvs uses. A
// flip negates positions but keeps that order, so the uvs stay put and the picture mirrors: x from
// -1 to 3 becomes 1 to -3.
void SpriteCorners(const Sprite& s, bool flipX, bool flipY, Vec2 local[4]) {
  Rect b = s.bounds();
  float x0 = b.x, x1 = b.x + b.w, y0 = b.y, y1 = b.y + b.h;
  // Flips mirror about the pivot, as the sprite's own origin.
  if (flipX) x0 = -x0, x1 = -x1;
  if (flipY) y0 = -y0, y1 = -y1;
  local[0] = {x0, y0}, local[1] = {x0, y1}, local[2] = {x1, y1}, local[3] = {x1, y0};
}

// Needs a non-null texture. v grows downwards, so the bottom corners take the larger v: a rect at
// y 32, height 32, in a texture 64 high gives vt 0.5 and vb 1.
void SpriteUvs(const Sprite& s, Vec2 uv[4]) {
  float W = static_cast<float>(s.texture->width()), H = static_cast<float>(s.texture->height());
  float u0 = s.rect.x / W, u1 = (s.rect.x + s.rect.w) / W;
  float vt = s.rect.y / H, vb = (s.rect.y + s.rect.h) / H;
  uv[0] = {u0, vb}, uv[1] = {u0, vt}, uv[2] = {u1, vt}, uv[3] = {u1, vb};
}
}  // namespace

// ---- sprite renderer ---------------------------------------------------------------
// The masked picture of one renderer, rebuilt only when anything it depends on moved.
struct SpriteRenderer::MaskCache {
  // Compared as a whole with a freshly built list; any difference triggers a rebuild.
  std::vector<float> signature;
  TexturePtr texture;
};

SpriteRenderer::SpriteRenderer() = default;
// The mask cache is left out on purpose: it is uniquely owned, and the copy builds its own the
// first time it is emitted with masking.
SpriteRenderer::SpriteRenderer(const SpriteRenderer& o)
    : Renderer(o), sprite(o.sprite), color(o.color), flipX(o.flipX), flipY(o.flipY), drawMode(o.drawMode),
      maskInteraction(o.maskInteraction) {}
SpriteRenderer::~SpriteRenderer() = default;

// Takes the extremes over all four transformed corners, since under rotation any corner may be the
// outermost. Without a sprite it is an empty rect at the object's position.
Rect SpriteRenderer::bounds() const {
  if (!sprite) return {transform().position().x, transform().position().y, 0, 0};
  Vec2 local[4];
  SpriteCorners(*sprite, flipX, flipY, local);
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (auto& p : local) {
    Vec2 w = transform().TransformPoint(p);
    minX = std::min(minX, w.x), maxX = std::max(maxX, w.x);
    minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::Emit(DrawList& list, const RenderContext& ctx) {
  if (!sprite || !sprite->texture || sprite->rect.w <= 0 || sprite->rect.h <= 0) return;
  Rgba8 c = Rgba8::From(color);
  if (c.a == 0) return;
  Vec2 local[4], world[4], uv[4];
  SpriteCorners(*sprite, flipX, flipY, local);
  const Transform& t = transform();
  Affine toWorld = Affine::Of([&](Vec2 p) { return t.TransformPoint(p); });
  for (int i = 0; i < 4; ++i) world[i] = toWorld(local[i].x, local[i].y);
  TexturePtr tex = sprite->texture;
  SpriteUvs(*sprite, uv);

  if (maskInteraction != MaskInteraction::None) {
    static const std::vector<const SpriteMask*> kNone;
    const auto& masks = ctx.masks ? *ctx.masks : kNone;
    // The signature: everything that changes the composite.
    std::vector<float> sig;
    sig.reserve(16 + masks.size() * 12);
    // A float holds integers of up to 24 bits exactly, so the pointer is split into 24-bit pieces;
    // one cast of the whole value could make two different pointers compare equal.
    auto addPtr = [&](const void* p) {
      auto v = reinterpret_cast<uintptr_t>(p);
      sig.push_back(static_cast<float>(v & 0xffffff));
      sig.push_back(static_cast<float>((v >> 24) & 0xffffff));
      sig.push_back(static_cast<float>(v >> 48));
    };
    addPtr(sprite.get());
    sig.push_back(static_cast<float>(sprite->texture->version()));
    sig.push_back(static_cast<float>(maskInteraction));
    // Three corners fix the affine image of the rectangle, the fourth being world[1] + world[3] -
    // world[0]. Flips move these corners too, so they need no entry of their own.
    for (Vec2 w : {world[0], world[1], world[3]}) sig.push_back(w.x), sig.push_back(w.y);
    std::vector<std::pair<const SpriteMask*, Affine>> active;
    for (const SpriteMask* m : masks) {
      if (!m->isActiveAndEnabled() || !m->sprite || !m->sprite->texture) continue;
      const Transform& mt = m->transform();
      // The inverse serves twice: its six numbers enter the signature, so moving a mask forces a
      // rebuild, and the rebuild uses it to reach the mask's local space.
      Affine inv = Affine::Of([&](Vec2 p) { return mt.InverseTransformPoint(p); });
      active.push_back({m, inv});
      addPtr(m->sprite.get());
      sig.push_back(static_cast<float>(m->sprite->texture->version()));
      sig.push_back(m->alphaCutoff);
      sig.push_back(inv.o.x), sig.push_back(inv.o.y), sig.push_back(inv.ax.x), sig.push_back(inv.ax.y);
      sig.push_back(inv.ay.x), sig.push_back(inv.ay.y);
    }
    if (!maskCache_) maskCache_ = std::make_unique<MaskCache>();
    if (maskCache_->signature != sig || !maskCache_->texture) {
      maskCache_->signature = std::move(sig);
      int w = static_cast<int>(sprite->rect.w), h = static_cast<int>(sprite->rect.h);
      auto out = Texture::Create(w, h, sprite->name + " (masked)");
      if (!out) return;
      uint8_t* dst = out->mutablePixels();
      const Texture& src = *sprite->texture;
      bool inside = maskInteraction == MaskInteraction::VisibleInsideMask;
      // Sprite pixel centre (px, py; y down in the rect) -> world -> each mask's texture pixel.
      Rect b = sprite->bounds();
      float ppu = sprite->pixelsPerUnit;
      float sx = flipX ? -1.f : 1.f, sy = flipY ? -1.f : 1.f;
      // Pixel (0, 0) is the top-left of the rect, hence the start at b.y + b.h and the negative y
      // step. The signs repeat the flips of SpriteCorners, so the mask is tested where the pixel
      // really appears.
      Affine pixToLocal{{sx * b.x, sy * (b.y + b.h)}, {sx / ppu, 0}, {0, -sy / ppu}};
      struct MaskMap {
        Affine pix;  // sprite pixel -> mask texture pixel
        const Texture* tex;
        Rect rect;
        uint8_t cutoff;
      };
      std::vector<MaskMap> maps;
      for (auto& [m, inv] : active) {
        const Sprite& ms = *m->sprite;
        Rect mb = ms.bounds();
        float mppu = ms.pixelsPerUnit;
        // The whole chain is affine, so Affine::Of folds it into one map per mask and the pixel
        // loop avoids four conversions for each test.
        auto toMaskPix = [&](Vec2 p) {
          Vec2 l = pixToLocal(p.x, p.y);
          Vec2 wpt = toWorld(l.x, l.y);
          Vec2 ml = inv(wpt.x, wpt.y);
          return Vec2{ms.rect.x + (ml.x - mb.x) * mppu, ms.rect.y + (mb.y + mb.h - ml.y) * mppu};
        };
        uint8_t cutoff = static_cast<uint8_t>(std::clamp(m->alphaCutoff, 0.f, 1.f) * 255.f);
        maps.push_back({Affine::Of(toMaskPix), ms.texture.get(), ms.rect, cutoff});
      }
      for (int y = 0; y < h; ++y) {
        // Rows are tightly packed at 4 bytes a pixel; the rect's fractional origin is cut to whole
        // pixels.
        const uint8_t* srow = src.pixels() + (static_cast<size_t>(sprite->rect.y) + y) * src.width() * 4 +
                              static_cast<size_t>(sprite->rect.x) * 4;
        uint8_t* drow = dst + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
          bool covered = false;
          for (auto& mm : maps) {
            Vec2 mp = mm.pix(x + 0.5f, y + 0.5f);
            // Half-open bounds keep a sample off the neighbouring picture when the mask's sprite
            // is part of a larger texture.
            if (mp.x < mm.rect.x || mp.y < mm.rect.y || mp.x >= mm.rect.x + mm.rect.w || mp.y >= mm.rect.y + mm.rect.h)
              continue;
            int mx = static_cast<int>(mp.x), my = static_cast<int>(mp.y);
            const uint8_t* mpx = mm.tex->pixels() + (static_cast<size_t>(my) * mm.tex->width() + mx) * 4;
            // Strictly greater: a cutoff of 0.5 becomes 127, so alpha 128 covers and 127 does not.
            // With cutoff 0, fully clear pixels still do not cover.
            if (mpx[3] > mm.cutoff) {
              covered = true;
              break;
            }
          }
          bool keep = inside ? covered : !covered;
          const uint8_t* s = srow + x * 4;
          uint8_t* d = drow + x * 4;
          d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = keep ? s[3] : 0;
        }
      }
      maskCache_->texture = out;
    }
    tex = maskCache_->texture;
    // The composite covers exactly the sprite's rect.
    uv[0] = {0, 1}, uv[1] = {0, 0}, uv[2] = {1, 0}, uv[3] = {1, 1};
  } else if (maskCache_) {
    // Masking was switched off, so the composite is released.
    maskCache_.reset();
  }
  DrawCmd& cmd = list.AddQuad(ctx.key, std::move(tex), world, uv, c);
  cmd.tag = gameObject()->name();
}

// Tests one world point with the same half-open bounds and strict alpha comparison as the
// composite in SpriteRenderer::Emit.
bool SpriteMask::Covers(Vec2 world) const {
  if (!sprite || !sprite->texture) return false;
  Vec2 l = transform().InverseTransformPoint(world);
  Rect b = sprite->bounds();
  if (b.w <= 0 || b.h <= 0) return false;
  Vec2 uv{(l.x - b.x) / b.w, (l.y - b.y) / b.h};
  if (uv.x < 0 || uv.y < 0 || uv.x >= 1 || uv.y >= 1) return false;
  return sprite->PixelAtUv(uv).a > static_cast<uint8_t>(std::clamp(alphaCutoff, 0.f, 1.f) * 255.f);
}

// ---- camera ------------------------------------------------------------------------
namespace {
// Kept in order of enabling, which decides ties in Camera::main. Entries can become null, so
// readers must check them.
std::vector<Ref<Camera>>& Cameras() {
  static std::vector<Ref<Camera>> c;
  return c;
}
}  // namespace

void Camera::OnEnable() {
  std::erase_if(Cameras(), [](const Ref<Camera>& r) { return !r; });
  Cameras().push_back(this);
}
void Camera::OnDisable() {
  std::erase_if(Cameras(), [this](const Ref<Camera>& r) { return !r || r.get() == this; });
}

// The first active camera tagged MainCamera wins, otherwise the first active one. The result may
// be null; Backend::Draw then uses its default view.
Camera* Camera::main() {
  Camera* any = nullptr;
  for (auto& r : Cameras()) {
    Camera* c = r.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->gameObject()->tag() == "MainCamera") return c;
    if (!any) any = c;
  }
  return any;
}

Rect Camera::pixelRect() const {
  if (pixelRectOverride.w > 0 && pixelRectOverride.h > 0) return pixelRectOverride;
  return GetDisplay().viewport;
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.h > 0 ? r.w / r.h : 1.f;
}

// orthographicSize is half the visible height in world units. With size 5 and a rect 1000 high,
// scale is 100 pixels a unit, so a point one unit above the camera lands 100 pixels above the
// rect's centre. ScreenToWorldPoint is the exact inverse; change both together.
Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  Rect r = pixelRect();
  Vec2 p = transform().position();
  float scale = r.h / (2 * orthographicSize);
  return {r.x + r.w / 2 + (world.x - p.x) * scale, r.y + r.h / 2 - (world.y - p.y) * scale};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Rect r = pixelRect();
  Vec2 p = transform().position();
  float scale = r.h / (2 * orthographicSize);
  return {p.x + (screen.x - r.x - r.w / 2) / scale, p.y - (screen.y - r.y - r.h / 2) / scale};
}

Rect Camera::VisibleRect() const {
  Vec2 p = transform().position();
  float hh = orthographicSize, hw = orthographicSize * aspect();
  return {p.x - hw, p.y - hh, 2 * hw, 2 * hh};
}

// ---- line renderer -----------------------------------------------------------------
void LineRenderer::Emit(DrawList& list, const RenderContext& ctx) {
  size_t n = points.size();
  if (n < 2 || width <= 0) return;
  std::vector<Vec2> pts(n);
  // Points reach world space before being widened, so the transform's scale does not affect the
  // line's width.
  for (size_t i = 0; i < n; ++i) pts[i] = useWorldSpace ? points[i] : transform().TransformPoint(points[i]);
  Rgba8 c = Rgba8::From(color);
  // Coincident points give a zero normal, which lets the other segment at that point decide the
  // offset.
  auto normal = [](Vec2 a, Vec2 b) {
    Vec2 d = b - a;
    float len = d.Length();
    return len > 1e-6f ? Vec2{-d.y / len, d.x / len} : Vec2{0, 0};
  };
  // Two points cannot form a loop; closing them would draw the same segment twice.
  bool closed = loop && n > 2;
  std::vector<Vertex> verts;
  verts.reserve(2 * (n + 1));
  float half = width / 2;
  for (size_t i = 0; i < n; ++i) {
    Vec2 nPrev{0, 0}, nNext{0, 0};
    if (i > 0 || closed) nPrev = normal(pts[(i + n - 1) % n], pts[i]);
    if (i + 1 < n || closed) nNext = normal(pts[i], pts[(i + 1) % n]);
    Vec2 m = nPrev + nNext;
    float ml = m.Length();
    Vec2 off;
    // The normals cancel when the line doubles back on itself, leaving no bisector, so one
    // segment's normal is used alone.
    if (ml < 1e-6f) {
      off = (nNext.Length() > 0 ? nNext : nPrev) * half;
    } else {
      m = m / ml;
      const Vec2 ref = nNext.Length() > 0 ? nNext : nPrev;
      float cosA = m.x * ref.x + m.y * ref.y;
      // Miter joins, capped so sharp turns do not spike.
      float len = half / std::max(cosA, 0.25f);
      // Dividing by the cosine of half the turn keeps both edges half a width from the line: a
      // right-angle turn has cosA 0.707 and an offset of 1.41 half widths. The 0.25 floor caps it
      // at 4. An open end has cosA 1, hence a square end.
      off = m * len;
    }
    verts.push_back({pts[i] + off, c, {0, 0}});
    verts.push_back({pts[i] - off, c, {0, 1}});
  }
  std::vector<int> idx;
  size_t segs = closed ? n : n - 1;
  for (size_t s = 0; s < segs; ++s) {
    // Point i owns vertices 2i and 2i + 1. The modulo joins a closed line's last segment back to
    // vertices 0 and 1.
    int a = static_cast<int>(2 * s), b = static_cast<int>(2 * ((s + 1) % n));
    idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  DrawCmd& cmd = list.AddMesh(ctx.key, nullptr, verts.data(), verts.size(), idx.data(), idx.size());
  cmd.tag = gameObject()->name();
}

// ---- particles ---------------------------------------------------------------------
void ParticleEmitter::Awake() {
  // A non-zero seed makes the emission repeatable; zero draws a seed from the shared generator.
  rng_.Seed(seed ? seed : Random::Default().NextU32());
  if (playOnAwake) Play();
}

// The copy keeps the settings but starts stopped, with no live particles.
std::unique_ptr<Component> ParticleEmitter::Clone() const {
  auto c = CloneOf(*this);
  c->particles_.clear();
  c->playing_ = false;
  c->emitAccum_ = c->elapsed_ = 0;
  return c;
}

void ParticleEmitter::Update() { Simulate(static_cast<float>(GetTime().deltaTime)); }

void ParticleEmitter::Play() {
  // Calling Play on a running emitter does not restart its duration.
  if (!playing_) elapsed_ = 0, emitAccum_ = 0;
  playing_ = true;
}
// Only emission ends; live particles keep moving in Simulate until they expire.
void ParticleEmitter::Stop() { playing_ = false; }
void ParticleEmitter::Clear() { particles_.clear(); }

// Particles beyond maxParticles are dropped, not queued. Positions are in world space, so
// particles do not follow the emitter once born.
void ParticleEmitter::Burst(int count) {
  Vec2 origin = gameObject() ? transform().position() : Vec2{};
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    float a = (directionDegrees + rng_.Range(-spreadDegrees / 2, spreadDegrees / 2)) * kDeg2Rad;
    float s = rng_.Range(speedMin, speedMax);
    // The lower limit on life keeps the division by p.life in Emit valid.
    particles_.push_back({origin, {std::cos(a) * s, std::sin(a) * s}, 0, std::max(lifetime, 1e-3f)});
  }
}

// Existing particles move before new ones are born, so a newborn is first drawn at the origin with
// age 0.
void ParticleEmitter::Simulate(float dt) {
  for (auto& p : particles_) {
    p.age += dt;
    p.vel.y -= gravity * dt;
    p.pos += p.vel * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!playing_) return;
  elapsed_ += dt;
  emitAccum_ += rate * dt;
  int n = static_cast<int>(emitAccum_);
  // The fraction carries over, so low rates still emit: rate 10 with dt 0.25 adds 2.5, giving 2
  // particles now and 3 on the next step.
  emitAccum_ -= static_cast<float>(n);
  Burst(n);
  if (!loop && elapsed_ >= duration) playing_ = false;
}

void ParticleEmitter::Emit(DrawList& list, const RenderContext& ctx) {
  if (particles_.empty()) return;
  std::vector<Vertex> verts;
  std::vector<int> idx;
  verts.reserve(particles_.size() * 4);
  idx.reserve(particles_.size() * 6);
  Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  if (sprite && sprite->texture) SpriteUvs(*sprite, uv);
  // Older particles come first in the list, so newer ones are drawn over them.
  for (auto& p : particles_) {
    float t = Clamp01(p.age / p.life);
    float h = Lerp(sizeStart, sizeEnd, t) / 2;
    Rgba8 c = Rgba8::From(Color::Lerp(colorStart, colorEnd, t));
    int base = static_cast<int>(verts.size());
    Vec2 corners[4] = {{p.pos.x - h, p.pos.y - h}, {p.pos.x - h, p.pos.y + h}, {p.pos.x + h, p.pos.y + h}, {p.pos.x + h, p.pos.y - h}};
    for (int i = 0; i < 4; ++i) verts.push_back({corners[i], c, uv[i]});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  DrawCmd& cmd = list.AddMesh(ctx.key, sprite ? sprite->texture : nullptr, verts.data(), verts.size(), idx.data(), idx.size());
  cmd.tag = gameObject()->name();
}

// ---- world text --------------------------------------------------------------------
void TextRenderer::Emit(DrawList& list, const RenderContext& ctx) {
  if (text.empty()) return;
  RasterTextPtr r = TextRaster::Get(text, style);
  if (!r || !r->texture) return;
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : kPixelsPerUnit;
  // The block is sized from the text's own width and height, not the texture's, which may differ;
  // u1 and v1 crop to the same part.
  Vec2 block{r->width / ppu, r->height / ppu};
  Vec2 box = (boxSize.x > 0 && boxSize.y > 0) ? boxSize : block;
  // Place works y down from the box's top-left; the box is centred on the transform.
  Vec2 tl = RasterText::Place(block, box, style.align, verticalAlign);
  // For a 4 x 2 box and a 2 x 1 block placed at (1, 0.5), x0 is -1 and y1 is 0.5, which centres
  // the block on the transform.
  float x0 = -box.x / 2 + tl.x, y1 = box.y / 2 - tl.y;
  float x1 = x0 + block.x, y0 = y1 - block.y;
  Vec2 local[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
  Vec2 world[4];
  for (int i = 0; i < 4; ++i) world[i] = transform().TransformPoint(local[i]);
  float W = static_cast<float>(r->texture->width()), H = static_cast<float>(r->texture->height());
  float u1 = r->width / W, v1 = r->height / H;
  Vec2 uv[4] = {{0, v1}, {0, 0}, {u1, 0}, {u1, v1}};
  // White leaves the raster's colours unchanged; only the style's alpha is applied here.
  Rgba8 c{255, 255, 255, Rgba8::From(style.color).a};
  DrawCmd& cmd = list.AddQuad(ctx.key, r->texture, world, uv, c);
  cmd.tag = gameObject()->name();
}

}  // namespace engine::render
