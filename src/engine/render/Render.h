// Rendering: the scene never draws. Renderer components emit triangle meshes into a
// DrawList every frame at the Render stage; a backend (SDL_Renderer in a window, SDL's
// software renderer on a surface, or none in unit tests) draws the sorted list.
// Sort order, one key for world renderers and canvases alike: sorting layer -> world
// renderers before canvases -> sorting groups -> order in layer -> camera canvases before
// overlays -> hierarchy or canvas order -> emission order. The pass (world units or window
// pixels) does not sort.
// Textures keep an SDL_Surface as their source; backend textures are made lazily per
// backend. Pictures by address are decoded once and shared while held (LoadTexture).
// Everything here is main-thread only, except DecodeSurface().
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"
#include "engine/util/Random.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {
class Loop;
}

namespace engine::render {

// ---- constants ---------------------------------------------------------------------
// The design frame every screen is laid out in (portrait phone), in pixels.
constexpr int kDesignWidth = 750;
constexpr int kDesignHeight = 1334;
constexpr float kPixelsPerUnit = 100;

// ---- screen facts ------------------------------------------------------------------
// Window pixels, y down. The viewport is the letterboxed game area inside the window.
struct Display {
  int windowWidth = kDesignWidth, windowHeight = kDesignHeight;
  int backbufferWidth = kDesignWidth, backbufferHeight = kDesignHeight;
  Rect viewport{0, 0, kDesignWidth, kDesignHeight};  // x, y = top-left corner here
  float safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
  float dpi = 96;
  // The design aspect fitted and centred in a window of this size.
  static Display Letterboxed(int windowWidth, int windowHeight);
};
// A window size at the design aspect that fits an area of the screen, never larger than
// the design frame itself.
struct WindowSize {
  int width, height;
};
WindowSize FitDesignWindow(int usableWidth, int usableHeight);
void SetDisplay(const Display& d);
const Display& GetDisplay();

// ---- textures ----------------------------------------------------------------------
// 8-bit colour laid out like SDL_Color.
struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Rgba8&) const = default;
  static Rgba8 From(Color c);
};

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

// An RGBA image. `readable` says whether callers may read pixels (masks, alpha hit tests,
// photos); a readable texture always keeps its CPU surface. A texture that is not readable
// gives its surface up once a backend that keeps textures (the window's) holds it, and gets
// it back from there, once and for good, when the CPU needs it again (a software target,
// a mask composite, an encoder). Headless runs have no such backend and keep every surface.
class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Takes ownership of surface (converted to RGBA32). Null surface gives null.
  static TexturePtr FromSurface(SDL_Surface* surface, std::string name, bool readable = true);
  // A transparent texture of this size.
  static TexturePtr Create(int width, int height, std::string name = "texture");
  // Copies rows of RGBA8 pixels (top row first).
  static TexturePtr FromPixels(int width, int height, const uint8_t* rgba, std::string name = "texture");

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  bool readable() const { return readable_; }
  size_t bytes() const { return static_cast<size_t>(width_) * height_ * 4; }

  // Pixel at x, y (top row 0). Clear when out of range or not readable.
  Rgba8 GetPixel(int x, int y) const;
  // Bilinear-free nearest sample at normalized uv (0,0 top-left).
  Rgba8 Sample(float u, float v) const;
  void SetPixel(int x, int y, Rgba8 c);
  // RGBA8 rows, top first; pitch = width * 4. Brings the CPU copy back when it was given up.
  const uint8_t* pixels() const;
  uint8_t* mutablePixels();  // bumps version(): call again after each change
  uint64_t version() const { return version_; }
  // Every pixel has full alpha (worked out once per version): drawn without blending.
  bool opaque() const;
  // Whether the CPU copy is held right now.
  bool hasCpuCopy() const { return surface_ != nullptr; }

  SDL_Surface* surface() const;  // the CPU copy, brought back when it was given up
  // The backend texture for renderer, created or refreshed on demand.
  SDL_Texture* BackendTexture(SDL_Renderer* renderer);
  // Drops every backend texture made for renderer (a backend going away).
  void ForgetBackend(SDL_Renderer* renderer);

 private:
  Texture() = default;
  void Upload(SDL_Texture* tex) const;
  void SetSurface(SDL_Surface* s) const;
  // Reads the picture back from a backend that keeps it; false when none can.
  bool RestoreCpuCopy() const;
  struct BackendEntry {
    SDL_Renderer* renderer;
    SDL_Texture* texture;
    uint64_t version;
  };
  mutable SDL_Surface* surface_ = nullptr;
  mutable bool keepCpuCopy_ = false;  // brought back once: the CPU needs it
  int width_ = 0, height_ = 0;
  std::string name_;
  bool readable_ = true;
  uint64_t version_ = 1;
  mutable uint64_t opaqueVersion_ = 0;
  mutable bool opaque_ = false;
  std::vector<BackendEntry> backends_;
};

struct TextureStats {
  int count = 0;
  int64_t bytes = 0;     // width x height x 4 of every live texture
  int64_t cpuBytes = 0;  // the CPU copies among them
};
// Live textures (including text rasters and mask composites held by caches).
TextureStats GetTextureStats();

// Decodes PNG or JPEG bytes (by content) into an RGBA32 surface; any thread. Null + a log
// line when the bytes are not an image.
SDL_Surface* DecodeSurface(std::string_view bytes, std::string_view name);
// Decodes now on the calling thread.
TexturePtr DecodeTexture(std::string_view bytes, std::string name, bool readable = true);
// Decodes on a worker thread; the texture is made on the main thread. Null on bad bytes, and
// at once when token is cancelled (what the worker decodes then is freed).
Task<TexturePtr> DecodeTextureAsync(std::string bytes, std::string name, bool readable = true,
                                    CancellationToken token = {});

// ---- pictures by address -----------------------------------------------------------
// One decoded texture per (address, readable) while anything holds it: the TexturePtr a load
// gives is a hold, and the last hold dropped (on the main thread) frees the texture. Loads of
// one address in flight at once share one read and one decode. A cancelled load gives null at
// once and holds nothing; the shared decode stops when no load waits for it any more. A missing
// file or bytes that are not an image give null (logged by the reader or the decoder). The
// readable and the plain texture of one address are separate: neither changes the other.
// Textures are named by their address. Main thread.
Task<TexturePtr> LoadTexture(std::string address, bool readable = false, CancellationToken token = {});
// The texture of that address if something holds it now, else null; no I/O.
TexturePtr FindLoadedTexture(const std::string& address, bool readable = false);
struct TextureCacheStats {
  int held = 0;         // addresses with a live texture
  int loading = 0;      // shared loads under way
  int64_t decodes = 0;  // decodes started since the process began
};
TextureCacheStats GetTextureCacheStats();
// Textures nobody holds any more are kept, most recently released first, up to this many
// bytes of pixels, so a screen shown again is not read and decoded again (0, the default,
// frees them at once). Lowering it drops the oldest at once. Main thread.
void SetTextureKeepBudget(int64_t bytes);

// Encoders: to a file or to memory. False / nullopt (and a log line) on failure.
bool SavePng(const Texture& t, const std::string& path);
bool SaveJpg(const Texture& t, const std::string& path, int quality = 90);
std::optional<std::string> EncodePng(const Texture& t);
std::optional<std::string> EncodeJpg(const Texture& t, int quality = 90);

// ---- sprites -----------------------------------------------------------------------
// A rectangle of a texture with a pivot. rect is in texture pixels (x, y = top-left,
// y down); pivot is normalized in the rect with (0,0) its bottom-left corner.
struct Sprite {
  TexturePtr texture;
  Rect rect;
  Vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = kPixelsPerUnit;
  std::string name;

  static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = kPixelsPerUnit, std::string name = {});
  // The whole texture.
  static std::shared_ptr<Sprite> Create(TexturePtr texture, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = kPixelsPerUnit, std::string name = {});
  // Size in world units.
  Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  // The local bounds around the pivot in world units (x, y = lower-left).
  Rect bounds() const;
  // The texture pixel at uv in the rect ((0,0) bottom-left, (1,1) top-right).
  Rgba8 PixelAtUv(Vec2 uv) const;
};
using SpritePtr = std::shared_ptr<Sprite>;

// ---- the draw list -----------------------------------------------------------------
// Laid out like SDL_Vertex so backends hand the arrays over unchanged.
struct Vertex {
  Vec2 pos;      // world units (Pass::World) or window pixels (Pass::Screen)
  Rgba8 color;
  Vec2 uv;
};

// What a command's vertices are in: world units (through the camera) or window pixels.
enum class Pass : uint8_t { World = 0, Screen = 1 };
enum class Blend : uint8_t { Alpha, Additive, Multiply, None };

// Sorting layers by name, bottom to top: "Default", "UI" and "Vfx" are there from the
// start; layers registered later draw over them.
namespace SortingLayers {
int Register(const std::string& name);  // index; registering again keeps the index
int IndexOf(const std::string& name);   // unknown names sort as "Default" (and log once)
const std::vector<std::string>& Names();
void Reset();                            // back to {"Default", "UI", "Vfx"} (tests)
}  // namespace SortingLayers

// What draws: within a sorting layer every canvas draws over every world renderer (so the
// UI stays over the world it shares a layer with, whatever the orders); among canvases of
// either mode the order decides, camera canvases first at an equal order.
enum class SortTier : uint8_t { World = 0, CameraCanvas = 1, OverlayCanvas = 2 };

// A sort key: levels compare lexicographically; each level packs (layer, world or canvas,
// order, camera or overlay, hierarchy index). A renderer inside sorting groups has one
// level per group, outermost first. Layers order everything: a camera canvas on "Vfx"
// draws over an overlay on "UI", a sprite on "Vfx" over both, and an overlay on "UI" 10
// over a camera canvas on "UI" 5.
struct SortKey {
  Pass pass = Pass::World;  // not part of the order
  uint8_t depth = 1;
  std::array<uint64_t, 4> levels{};
  static uint64_t Pack(int layerIndex, int order, uint32_t hierarchy, SortTier tier = SortTier::World);
  // A key with one more level.
  SortKey Nested(int layerIndex, int order, uint32_t hierarchy) const;
  static SortKey World(int layerIndex, int order, uint32_t hierarchy);
  // A canvas's commands at its layer and order; canvasIndex is its place among canvases
  // (the UI numbers them in draw order). Overlay vertices are window pixels, camera
  // canvas vertices world units.
  static SortKey Canvas(int layerIndex, int order, bool overlay, uint32_t canvasIndex);
  // An overlay canvas on "Default": Canvas(0, canvasOrder, true, canvasIndex).
  static SortKey Screen(int canvasOrder, uint32_t canvasIndex);
  bool operator<(const SortKey& o) const;
  bool operator==(const SortKey& o) const = default;
};

struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;  // window pixels, y down
};

struct DrawCmd {
  SortKey key;
  TexturePtr texture;  // none: solid colour
  uint32_t firstVertex = 0, vertexCount = 0;
  uint32_t firstIndex = 0, indexCount = 0;
  Blend blend = Blend::Alpha;
  bool clipped = false;
  ClipRect clip;
  uint32_t cullingLayer = 0;  // the emitting object's layer, for camera culling masks
  uint32_t seq = 0;           // emission order, the last tie-break
  std::string tag;            // optional label for tests and debugging (object name)
};

class DrawList {
 public:
  void Clear();
  // Appends a mesh; indices are relative to the mesh's own vertices.
  DrawCmd& AddMesh(const SortKey& key, TexturePtr texture, const Vertex* vertices, size_t vertexCount,
                   const int* indices, size_t indexCount);
  // A quad from 4 corners (bl, tl, tr, br) with uvs of the texture rect.
  DrawCmd& AddQuad(const SortKey& key, TexturePtr texture, const Vec2 corners[4], const Vec2 uvs[4], Rgba8 color);
  // A solid axis-aligned rectangle (x, y = lower-left in world, top-left on screen).
  DrawCmd& AddRect(const SortKey& key, Rect r, Rgba8 color);
  // Stable sort by key; done once per frame before drawing.
  void Sort();

  const std::vector<DrawCmd>& commands() const { return cmds_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<int>& indices() const { return indices_; }
  size_t size() const { return cmds_.size(); }
  bool sorted() const { return sorted_; }
  // The first command with this tag, or null.
  const DrawCmd* Find(std::string_view tag) const;
  int IndexOf(std::string_view tag) const;  // position in commands(), -1 when absent

 private:
  std::vector<DrawCmd> cmds_;
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  bool sorted_ = true;
};

// ---- components --------------------------------------------------------------------
class Camera;
class SpriteMask;

struct RenderContext {
  SortKey key;           // this renderer's key, groups and hierarchy already applied
  Camera* camera = nullptr;  // the main camera, if any (for culling decisions)
  uint32_t hierarchy = 0;
  // The masks that act on this renderer (its nearest sorting group's); never null while
  // building a frame.
  const std::vector<const SpriteMask*>* masks = nullptr;
};

// Base of everything that draws in the world. Collected from active objects each frame.
class Renderer : public Component {
 public:
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  virtual void Emit(DrawList& list, const RenderContext& ctx) = 0;
};

// Makes its subtree sort as one unit at its own layer and order.
class SortingGroup : public Component {
 public:
  std::string sortingLayer = "Default";
  int sortingOrder = 0;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };
enum class DrawMode { Simple };

class SpriteRenderer : public Renderer {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  MaskInteraction maskInteraction = MaskInteraction::None;
  // World-space bounds of the drawn sprite (axis-aligned box of its corners).
  Rect bounds() const;
  void Emit(DrawList& list, const RenderContext& ctx) override;
  SpriteRenderer();
  SpriteRenderer(const SpriteRenderer& o);  // settings only; the mask cache starts empty
  ~SpriteRenderer() override;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }

 private:
  struct MaskCache;
  std::unique_ptr<MaskCache> maskCache_;
};

// A mask: renderers with a mask interaction are clipped to the pixels of this sprite whose
// alpha is above alphaCutoff. Masks act on masked renderers in the same nearest
// SortingGroup (or, outside groups, on masked renderers outside groups). Composited on
// the CPU into a cached texture per masked renderer, so every backend shows the same.
class SpriteMask : public Component {
 public:
  SpritePtr sprite;  // needs a readable texture
  float alphaCutoff = 0.2f;
  // The mask's pixel under a world point.
  bool Covers(Vec2 world) const;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

// Orthographic camera looking down -z at its transform's position.
class Camera : public Component {
 public:
  float orthographicSize = kDesignHeight / 2.f / kPixelsPerUnit;  // half the view height
  Color backgroundColor = Color::Rgba8(49, 77, 121);
  bool clearColor = true;
  uint32_t cullingMask = 0xffffffffu;  // bit per GameObject::layer
  int depth = 0;
  // Where it draws, in window pixels; empty means the display's viewport.
  Rect pixelRectOverride{};

  Rect pixelRect() const;
  float aspect() const;
  // World <-> window pixels (y down).
  Vec2 WorldToScreenPoint(Vec2 world) const;
  Vec2 ScreenToWorldPoint(Vec2 screen) const;
  // The world rectangle it sees (x, y = lower-left).
  Rect VisibleRect() const;

  // The enabled camera tagged "MainCamera", else the first enabled camera; null when none.
  static Camera* main();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

// ---- text --------------------------------------------------------------------------
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
  int size = 32;            // pixels
  bool bold = false;
  Color color = Color::White();  // rgb baked into the raster, alpha applied when drawn
  HAlign align = HAlign::Left;
  float wrapWidth = 0;      // pixels; 0 = no wrapping
  float lineSpacing = 1;    // multiple of the font's line height
  bool richText = true;     // <color=#RRGGBB> and <color=#RRGGBBAA> ... </color>
  std::string font = "DejaVu Sans";
  // false: a word wider than the line runs past it instead of breaking inside (wrapping still
  // breaks between words and around CJK characters).
  bool breakWords = true;
};

// What a layout came to: the block's size (at least the wrap width when wrapping; wider when
// a word runs past it) and whether a word had to be broken inside.
struct TextMetrics {
  Vec2 size;
  int lineCount = 0;
  bool brokeWord = false;
};

// A rasterized block of text: lines aligned horizontally inside its width.
struct RasterText {
  TexturePtr texture;  // null for empty text
  int width = 0, height = 0;
  int lineCount = 0;
  // Top-left of a block of this size placed in a box at (0,0)-(boxW, boxH), y down.
  static Vec2 Place(Vec2 blockSize, Vec2 boxSize, HAlign h, VAlign v);
};
using RasterTextPtr = std::shared_ptr<const RasterText>;

// Fonts: DejaVu Sans first, Noto Sans CJK SC per glyph when DejaVu lacks it (loaded on
// first need, released on request).
namespace Fonts {
bool Init();  // opens SDL_ttf; false (logged) when fonts are missing
bool IsFallbackLoaded();
void LoadFallback();
void ReleaseFallback();
// Overrides a face file (tests, packed fonts): "DejaVu Sans", "DejaVu Sans Bold",
// "Noto Sans CJK SC", "Noto Sans CJK SC Bold".
void SetFaceFile(const std::string& face, const std::string& path, int faceIndex = 0);
}  // namespace Fonts

// The text cache: a raster per (text, font, size, style, width, colour); unchanged text
// never rasterizes again. Entries unused for a while are dropped by Trim().
class TextRaster {
 public:
  static RasterTextPtr Get(const std::string& utf8, const TextStyle& style);
  // Layout only: the block size the text would have.
  static Vec2 Measure(const std::string& utf8, const TextStyle& style);
  static TextMetrics Metrics(const std::string& utf8, const TextStyle& style);
  static int64_t RasterCount();
  static size_t CacheSize();
  // Drops entries not used for `frames` Trim calls (called once a frame by the stage).
  static void Trim(int frames = 120);
  static void Clear();
};

// World text: a raster drawn at the transform, 100 pixels per unit.
class TextRenderer : public Renderer {
 public:
  std::string text;
  TextStyle style;
  VAlign verticalAlign = VAlign::Middle;
  Vec2 boxSize{0, 0};  // world units; 0 = the block's own size, pivot in its centre
  float pixelsPerUnit = kPixelsPerUnit;  // raster pixels per world unit (sharper text on scaled labels)
  void Emit(DrawList& list, const RenderContext& ctx) override;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

class LineRenderer : public Renderer {
 public:
  std::vector<Vec2> points;  // world when useWorldSpace, else local
  bool useWorldSpace = true;
  bool loop = false;
  float width = 0.1f;
  Color color = Color::White();
  void Emit(DrawList& list, const RenderContext& ctx) override;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

// What an emitter does, apart from its picture: one value, so an effect can be a constant
// (the member order is the order of designated initializers).
struct ParticleSettings {
  float rate = 10;          // particles per second while playing
  int maxParticles = 200;
  float lifetime = 1;
  float speedMin = 1, speedMax = 2;
  float sizeStart = 0.2f, sizeEnd = 0.05f;
  Color colorStart = Color::White(), colorEnd = Color::Clear();
  float directionDegrees = 90, spreadDegrees = 30;
  float gravity = 0;        // world units / s^2, downwards
  bool loop = true;
  float duration = 1;       // seconds of emission when not looping
  bool playOnAwake = true;
  uint64_t seed = 1;        // each emitter repeats exactly for a given seed
};

// Simple particles: spawned at the transform, moving in a cone, fading over life.
class ParticleEmitter : public Renderer, public ParticleSettings {
 public:
  SpritePtr sprite;         // none: solid squares

  // Takes every setting at once (right after AddComponent, so Awake sees them).
  void Apply(const ParticleSettings& settings) { static_cast<ParticleSettings&>(*this) = settings; }
  void Play();
  void Stop();              // no new particles; live ones finish
  void Clear();
  void Burst(int count);    // this many particles now
  bool isPlaying() const { return playing_; }
  size_t particleCount() const { return particles_.size(); }
  void Simulate(float dt);  // advances by dt (called from Update)
  void Emit(DrawList& list, const RenderContext& ctx) override;

 protected:
  void Awake() override;
  void Update() override;
  // Settings only: the copy starts with no particles and plays as a new emitter would.
  std::unique_ptr<Component> Clone() const override;

 private:
  struct Particle {
    Vec2 pos, vel;
    float age, life;
  };
  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitAccum_ = 0, elapsed_ = 0;
  RandomSource rng_;
};

// ---- building and drawing frames ---------------------------------------------------
// Fills list with the world renderers of every open scene (active objects only) and the
// screen emitters, then sorts it.
void BuildDrawList(DrawList& list);
// Extra emitters called while building (the UI adds its canvases here). Returns an id.
int AddEmitter(std::function<void(DrawList&)> fn);
void RemoveEmitter(int id);

// Installs the Render-stage hook on loop: every frame it builds FrameList().
void InstallRenderStage(Loop& loop);
// The latest frame's list (built by the stage).
DrawList& FrameList();

// Draws draw lists through one SDL_Renderer (window or software), in list order. World
// commands go through the camera into its pixel rect; screen commands are window pixels.
class Backend {
 public:
  // keepsTextures: textures drawn here stay for as long as the backend (the window's), so
  // those that are not readable may give up their CPU copy.
  explicit Backend(SDL_Renderer* renderer, bool keepsTextures = true);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;
  SDL_Renderer* renderer() const { return renderer_; }
  // Clears to letterbox black, then to the camera's background in its pixel rect.
  void Draw(const DrawList& list, const Camera* camera);
  // Draws with an explicit camera description (off-screen pictures).
  void DrawWith(const DrawList& list, Vec2 cameraPos, float orthoSize, Rect pixelRect, Color background,
                uint32_t cullingMask, bool screenPass);
  // The current target's pixels as a readable texture.
  TexturePtr ReadPixels();
  // Stretched copies kept for the software renderer (see Backend.cpp).
  size_t scaledCopyCount() const;

 private:
  struct ScaledCopies;
  SDL_Renderer* renderer_;
  std::vector<Vertex> scratch_;
  std::unique_ptr<ScaledCopies> scaled_;
};

// A software renderer on its own surface: headless frames and off-screen pictures.
class SoftwareTarget {
 public:
  // Off-screen targets are short-lived: their backend keeps no textures unless asked to.
  SoftwareTarget(int width, int height, bool keepsTextures = false);
  ~SoftwareTarget();
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;
  Backend& backend() { return *backend_; }
  SDL_Surface* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }
  TexturePtr ReadPixels();

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Backend> backend_;
};

// A whole frame as the window shows it (world commands through the main camera, screen
// commands in window pixels), drawn by the software renderer at the display's window size
// and read back.
// Headless screenshots and the script's screenshots use it.
TexturePtr RenderFrameToTexture(const DrawList& list);

// Renders the world as camera sees it into an off-screen picture of width x height and
// reads it back (the photo of a look). Screen commands (overlay canvases) are left out.
TexturePtr RenderCameraToTexture(const DrawList& list, const Camera& camera, int width, int height);

// ---- frame pacing (the window host reads these) ------------------------------------
// Frames per second the window aims at; <= 0 runs as fast as vsync or the machine allows.
void SetTargetFrameRate(int fps);
int TargetFrameRate();
// Wait for the display's refresh when presenting (takes effect when the window opens).
void SetVSync(bool on);
bool VSync();

// ---- window events -----------------------------------------------------------------
// The host hands every SDL event it pumps to these listeners (input, UI text fields).
int AddEventListener(std::function<void(const SDL_Event&)> fn);
void RemoveEventListener(int id);
void DispatchEvent(const SDL_Event& e);

}  // namespace engine::render
