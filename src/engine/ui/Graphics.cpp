// Images (simple and filled) and text, emitted as meshes in window pixels.
#include <cmath>

#include "engine/log/Log.h"
#include "engine/ui/Ui.h"

namespace engine::ui {

// Takes positions in window pixels. On the world pass they are converted in place through the main
// camera, so the caller's vector holds world positions afterwards and must not be reused as
// pixels. Nothing is emitted without a draw list or without vertices.
void DrawContext::AddMesh(const render::TexturePtr& texture, std::vector<render::Vertex>& verts,
                          const std::vector<int>& indices) {
  if (!list || verts.empty()) return;
  render::SortKey key = render::SortKey::Canvas(sortingLayer, canvasOrder, !worldPass, canvasIndex);
  if (worldPass) {
    // Camera canvases draw through the main camera; without one they draw as overlays do,
    // in the same place of the order.
    if (render::Camera* cam = render::Camera::main())
      for (auto& v : verts) v.pos = cam->ScreenToWorldPoint(v.pos);
    else
      key.pass = render::Pass::Screen;
  }
  render::DrawCmd& cmd = list->AddMesh(key, texture, verts.data(), verts.size(), indices.data(), indices.size());
  cmd.tag = tag;
  if (clipped) {
    cmd.clipped = true;
    // Rounded outwards so a partly covered edge pixel is kept: x 10.4 with width 5.2 ends at 15.6
    // and becomes 10 to 16, six pixels wide.
    int x0 = int(std::floor(clip.x)), y0 = int(std::floor(clip.y));
    int x1 = int(std::ceil(clip.x + clip.w)), y1 = int(std::ceil(clip.y + clip.h));
    cmd.clip = {x0, y0, x1 - x0, y1 - y0};
  }
}

namespace {
render::Rgba8 ToRgba(Color c) { return render::Rgba8::From(c); }

// Texture uv (0,0 top-left) of a point given as uv inside the sprite's rect (0,0 bottom-left).
Vec2 TexUv(const render::Sprite* s, Vec2 spriteUv) {
  // Without a usable texture there is no size to divide by, so the uv passes through unchanged.
  if (!s || !s->texture || s->texture->width() == 0 || s->texture->height() == 0) return spriteUv;
  float tw = float(s->texture->width()), th = float(s->texture->height());
  // The y axis flips here. With a texture 100 high and a rect at y 20, 40 high, sprite uv y 1
  // (top) gives 0.2 and y 0 (bottom) gives 0.6.
  return {(s->rect.x + spriteUv.x * s->rect.w) / tw, (s->rect.y + (1 - spriteUv.y) * s->rect.h) / th};
}
}  // namespace

// ---- Image ---------------------------------------------------------------------------
void Image::SetNativeSize() {
  // One canvas unit per sprite pixel. The size goes through the anchors-aware setter, so it also
  // comes out right on stretched anchors.
  if (!sprite) return;
  auto* rt = RectOf(gameObject());
  rt->SetSizeWithCurrentAnchors(0, sprite->rect.w);
  rt->SetSizeWithCurrentAnchors(1, sprite->rect.h);
}

// Fits the sprite's aspect inside r and centres it. A 200x100 sprite in a 100x100 rect has aspect
// 2, so the height becomes 50 with 25 left free above and below. Degenerate sizes return r as it
// is, which keeps the divisions below valid.
Rect Image::DrawRect(const Rect& r) const {
  if (!preserveAspect || !sprite || sprite->rect.w <= 0 || sprite->rect.h <= 0 || r.w <= 0 || r.h <= 0) return r;
  float aspect = sprite->rect.w / sprite->rect.h;
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

// With no alpha threshold the whole rect takes hits, including the bars preserveAspect leaves
// free. With a threshold only the drawn part counts, and there only pixels that are opaque enough.
// The image's own colour plays no part.
bool Image::HitLocal(Vec2 local, const Rect& rect) const {
  Rect d = DrawRect(rect);
  if (alphaHitTestMinimumThreshold <= 0 || !sprite || !sprite->texture) return rect.Contains(local);
  if (!d.Contains(local) || d.w <= 0 || d.h <= 0) return false;
  if (!sprite->texture->readable()) {
    // One flag shared by all images, so only the first unreadable one is named in the log.
    static bool told = false;
    if (!told) Log::Warning("Image " + gameObject()->Path() + ": alpha hit test needs a readable texture; using the rect");
    told = true;
    return true;
  }
  Vec2 uv{Clamp01((local.x - d.x) / d.w), Clamp01((local.y - d.y) / d.h)};
  // Alpha is scaled to 0..1 before comparing: 128 gives about 0.502 and passes a threshold of 0.5.
  return sprite->PixelAtUv(uv).a / 255.f >= alphaHitTestMinimumThreshold;
}

// Builds either a quad, possibly cut short by a horizontal or vertical fill, or a radial fan. Both
// go through vert, which uses one uv for position and texture alike, so a fill uncovers the
// picture instead of squeezing it.
void Image::Emit(DrawContext& ctx) {
  Color c = DrawColor(ctx.alpha);
  if (c.a <= 0) return;
  Rect d = DrawRect(ctx.rect);
  render::Rgba8 col = ToRgba(c);
  render::TexturePtr tex = sprite ? sprite->texture : nullptr;
  const render::Sprite* sp = sprite.get();
  std::vector<render::Vertex> verts;
  std::vector<int> idx;
  // A point of the draw rect given as uv inside it (0,0 bottom-left).
  auto vert = [&](Vec2 uv) {
    Vec2 local{d.x + uv.x * d.w, d.y + uv.y * d.h};
    verts.push_back({ctx.toScreen.Apply(local), col, TexUv(sp, uv)});
  };
  float amount = Clamp01(fillAmount);
  if (type == ImageType::Filled && amount <= 0) return;
  // A radial fill at 1 or more is the full rect, so it takes the quad path too, and the fan below
  // works with a sweep of less than a full turn.
  if (type == ImageType::Simple || amount >= 1 || fillMethod != FillMethod::Radial360) {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (type == ImageType::Filled && fillMethod == FillMethod::Horizontal) {
      // Origin 1 fills from the far side: amount 0.25 gives u0 = 0.75, the right quarter. Other
      // origins fill from the left.
      if (fillOrigin == 1) u0 = 1 - amount;
      else u1 = amount;
    } else if (type == ImageType::Filled && fillMethod == FillMethod::Vertical) {
      if (fillOrigin == 1) v0 = 1 - amount;
      else v1 = amount;
    }
    vert({u0, v0});
    vert({u0, v1});
    vert({u1, v1});
    vert({u1, v0});
    idx = {0, 1, 2, 0, 2, 3};
  } else {
    // A fan from the centre over the swept angle, cut by the rect's edges.
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    // Local y points up, so positive degrees run counterclockwise and a clockwise fill needs a
    // negative sweep.
    float sweep = amount * 360 * (fillClockwise ? -1 : 1);
    // Stretches the ray from the centre until its longer component reaches 0.5, which lands on the
    // unit square's edge. At 45 degrees both components are equal and the result is the corner (1,
    // 1).
    auto edgeUv = [](float degrees) {
      float r = degrees * kDeg2Rad, cx = std::cos(r), cy = std::sin(r);
      float s = 0.5f / std::max(std::abs(cx), std::abs(cy));
      return Vec2{0.5f + cx * s, 0.5f + cy * s};
    };
    std::vector<float> angles{start};
    // The fan needs a vertex at each corner it passes, or a triangle would cut straight across it.
    // From -90 with sweep -180, the corners at -135 (t 0.25) and -225 (t 0.75) are added.
    for (float corner : {45.f, 135.f, 225.f, 315.f}) {
      // Corners strictly inside the sweep, in sweep order.
      for (int k = -2; k <= 2; ++k) {
        float a = corner + 360.f * k;
        // Dividing by the signed sweep makes t run from 0 to 1 in both directions, so one test
        // serves clockwise and counterclockwise.
        float t = (a - start) / sweep;
        if (t > 0 && t < 1) angles.push_back(a);
      }
    }
    angles.push_back(start + sweep);
    // The start and end angles stay in place; only the corners between them are sorted, since they
    // were gathered by corner and not by sweep.
    std::sort(angles.begin() + 1, angles.end() - 1,
              [&](float x, float y) { return (x - start) / sweep < (y - start) / sweep; });
    vert({0.5f, 0.5f});
    for (float a : angles) vert(edgeUv(a));
    // Vertex 0 is the centre and each neighbouring pair on the rim closes one triangle.
    for (int i = 1; i + 1 < int(verts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  }
  ctx.AddMesh(tex, verts, idx);
}

// ---- Text ----------------------------------------------------------------------------
render::TextStyle Text::Style(float pixelScale, float wrapWidthPx) const {
  // pixelScale 1 gives a style in canvas units for measuring; Emit passes the screen scale to get
  // one in window pixels.
  render::TextStyle s;
  s.size = std::max(1, int(std::lround(fontSize * pixelScale)));
  s.bold = bold;
  // Alpha is fixed at 1 here and travels in the vertices instead, so a fade leaves the style equal
  // and the cached raster in use.
  s.color = {color.r, color.g, color.b, 1};
  // Alignment counts row by row in threes: 5 is column 2 (right) here and row 1 (middle) in Emit.
  int col = int(alignment) % 3;
  s.align = col == 0 ? render::HAlign::Left : col == 1 ? render::HAlign::Center : render::HAlign::Right;
  s.wrapWidth = wrap ? std::max(0.f, wrapWidthPx) : 0;
  s.richText = richText;
  s.breakWords = !keepWords;
  return s;
}

namespace {
bool SameStyle(const render::TextStyle& a, const render::TextStyle& b) {
  // Wrap widths less than half a pixel apart count as equal, so rounding noise does not force a
  // new raster.
  return a.size == b.size && a.bold == b.bold && a.color == b.color && a.align == b.align &&
         std::abs(a.wrapWidth - b.wrapWidth) < 0.5f && a.richText == b.richText && a.font == b.font &&
         a.lineSpacing == b.lineSpacing;
}
}  // namespace

// Measured at scale 1 and wrapped to the current rect width when wrap is on, so the width has to
// be set before the height is asked for.
Vec2 Text::preferredSize() {
  auto* rt = GetComponent<RectTransform>();
  float w = rt ? rt->rect().w : 0;
  return render::TextRaster::Measure(text, Style(1, w));
}

render::TextMetrics Text::metrics() const {
  auto* rt = GetComponent<RectTransform>();
  return render::TextRaster::Metrics(text, Style(1, rt ? rt->rect().w : 0));
}

bool Text::fits() const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || text.empty()) return true;
  render::TextMetrics m = metrics();
  Vec2 box = rt->size();
  // A word broken across lines counts as not fitting even if the block is small enough. The half
  // unit absorbs rounding.
  return !m.brokeWord && m.size.x <= box.x + 0.5f && m.size.y <= box.y + 0.5f;
}

void Text::Emit(DrawContext& ctx) {
  if (text.empty()) return;
  Color c = DrawColor(ctx.alpha);
  if (c.a <= 0) return;
  // Raster at the screen's pixel size so text stays sharp at any window size.
  float ppu = std::sqrt(ctx.toScreen.a * ctx.toScreen.a + ctx.toScreen.b * ctx.toScreen.b);
  // ppu is the on-screen length of one local x unit, so rotation does not change it. Text scaled
  // to nothing stops here, before the divisions by ppu.
  if (ppu <= 0) return;
  render::TextStyle style = Style(ppu, ctx.rect.w * ppu);
  if (!raster_ || text != cachedText_ || !SameStyle(style, cachedStyle_)) {
    raster_ = render::TextRaster::Get(text, style);
    cachedText_ = text;
    cachedStyle_ = style;
    ++rasterCount_;
  }
  if (!raster_ || !raster_->texture) return;
  int row = int(alignment) / 3;
  render::VAlign va = row == 0 ? render::VAlign::Top : row == 1 ? render::VAlign::Middle : render::VAlign::Bottom;
  Vec2 block{float(raster_->width), float(raster_->height)};
  // Block and box must be in the same unit, so the box is scaled to pixels first; the offset is
  // divided by ppu again below.
  Vec2 off = render::RasterText::Place(block, {ctx.rect.w * ppu, ctx.rect.h * ppu}, style.align, va);
  // Local space: the box's top-left, then pixels / ppu down and right.
  float x0 = ctx.rect.x + off.x / ppu, yTop = ctx.rect.y + ctx.rect.h - off.y / ppu;
  float x1 = x0 + block.x / ppu, yBottom = yTop - block.y / ppu;
  // The colour is baked into the raster; the vertices carry the tint and the alpha.
  render::Rgba8 col = ToRgba({tint.r, tint.g, tint.b, c.a});
  std::vector<render::Vertex> verts{
      {ctx.toScreen.Apply({x0, yBottom}), col, {0, 1}},
      {ctx.toScreen.Apply({x0, yTop}), col, {0, 0}},
      {ctx.toScreen.Apply({x1, yTop}), col, {1, 0}},
      {ctx.toScreen.Apply({x1, yBottom}), col, {1, 1}},
  };
  ctx.AddMesh(raster_->texture, verts, {0, 1, 2, 0, 2, 3});
}

}  // namespace engine::ui
