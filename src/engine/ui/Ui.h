// The UI: canvases scaled from the 750 x 1334 design frame, rect transforms, graphics,
// buttons, on/off toggles, scroll views with virtualized lists/grids, a snapping pager, a
// grid layout, and the small builders screens are made with (kit). Canvases draw and take
// taps in one order, by sorting layer and order (see Canvas).
// Rect transforms use canvas units with y up (the pivot's anchored position moves up for
// positive y); screen positions are window pixels with y down. Layout is recomputed from
// the hierarchy whenever it is asked for, so nothing goes stale. Main thread only.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Scene.h"

#include "engine/render/Render.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

// ---- small maths ---------------------------------------------------------------------
// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const;
  Affine2 Inverse() const;
  bool IsAxisAligned() const { return std::abs(b) < 1e-6f && std::abs(c) < 1e-6f; }
  static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 Rotate(float degrees);
};

// A screen-space rectangle in window pixels (x, y of the top-left corner, y down).
struct ScreenRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  ScreenRect Intersect(const ScreenRect& o) const;
  bool Empty() const { return w <= 0 || h <= 0; }
  bool operator==(const ScreenRect&) const = default;
};

// A list of listeners. Listeners may add or remove listeners while being invoked.
template <class... Args>
class Event {
 public:
  int AddListener(std::function<void(Args...)> fn) {
    int id = next_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  void RemoveListener(int id) { std::erase_if(listeners_, [id](auto& l) { return l.first == id; }); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void Invoke(Args... args) const {
    auto copy = listeners_;
    for (auto& l : copy) l.second(args...);
  }

 private:
  std::vector<std::pair<int, std::function<void(Args...)>>> listeners_;
  int next_ = 1;
};

// ---- the screen ----------------------------------------------------------------------
constexpr float kDesignWidth = 750, kDesignHeight = 1334;

// The window as the UI sees it: its size, the letterboxed game area inside it and the
// safe-area insets (zero on a desktop), all in window pixels. A view of render's Display.
struct ScreenInfo {
  int windowWidth = 750, windowHeight = 1334;
  ScreenRect viewport{0, 0, 750, 1334};
  float safeLeft = 0, safeTop = 0, safeRight = 0, safeBottom = 0;
  // The design aspect fitted and centred in a window of this size.
  static ScreenInfo Letterboxed(int windowWidth, int windowHeight);
  // A game area covering the whole window.
  static ScreenInfo Full(int windowWidth, int windowHeight);
  // Design-frame coordinates (750 x 1334, y down) to window pixels and back: the design
  // frame is fitted and centred in the game area.
  Vec2 DesignToWindow(Vec2 design) const;
  Vec2 WindowToDesign(Vec2 window) const;
};
// Sets render's Display (tests; the host sets the display itself).
void SetScreen(const ScreenInfo& screen);
ScreenInfo GetScreen();

// ---- rect transforms -----------------------------------------------------------------
// The layout rectangle of a UI object. Rotation and scale come from the object's
// Transform (localRotation, localScale) and act about the pivot; Transform's localPosition
// is not used by UI objects.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // Anchors, pivot and size together, the common case of a fixed-size element.
  void Set(Vec2 anchorMin_, Vec2 anchorMax_, Vec2 pivot_, Vec2 anchoredPosition_, Vec2 sizeDelta_);
  // Stretches to the parent with these insets from its edges (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The rect in its own space, around the pivot (x, y = lower-left corner).
  Rect rect() const;
  Vec2 size() const { Rect r = rect(); return {r.w, r.h}; }
  // Lower-left and upper-right offsets of the rect from its anchors.
  Vec2 offsetMin() const { return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y}; }
  Vec2 offsetMax() const {
    return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
  }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  // Sets the size along one axis (0 = x, 1 = y) keeping anchors and pivot.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Local space -> canvas space (canvas units, y up, origin at the canvas's lower-left).
  Affine2 LocalToCanvas() const;
  // Local space -> window pixels.
  Affine2 LocalToScreen() const;
  // The rect's corners in window pixels: lower-left, upper-left, upper-right, lower-right.
  void GetScreenCorners(Vec2 out[4]) const;
  // The bounding box of the rect in window pixels.
  ScreenRect ScreenBounds() const;
  Vec2 ScreenCenter() const;
  // A window-pixel point in this rect's local space; false when the mapping is degenerate.
  bool ScreenToLocal(Vec2 screen, Vec2* local) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  // The nearest RectTransform up the tree (not this one); null at a canvas root.
  RectTransform* parentRect() const;
  class Canvas* canvas() const;  // the root canvas this belongs to
  // Rect and local->parent matrix given the parent's rect.
  Rect RectIn(const Rect& parentRect) const;
  Affine2 LocalToParent(const Rect& parentRect) const;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

// The RectTransform of an object, added when missing.
RectTransform* RectOf(GameObject* go);

// ---- canvases ------------------------------------------------------------------------
enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// A root of UI drawing. On a root object it scales the reference resolution to the game
// area, matching width (0) or height (1) or in between, and covers all of it. On a child
// it only matters with overrideSorting: its subtree is then drawn in its own slot, at its
// own layer and order, the way its root canvas draws (overlay or camera).
// Draw and hit order: canvases of both modes sort together by (sortingLayer,
// sortingOrder); at an equal key camera canvases come first, then canvases in the order
// they were enabled (nested ones after their parent). Against the world, the layer
// decides: a canvas draws over every world renderer of its own and lower layers, under
// those of higher layers. Taps go to the topmost UI graphic in exactly the draw order;
// world sprites take no UI taps (colliders get what the UI left). So a camera canvas on
// "Vfx" covers an overlay popup on "UI", an overlay on "UI" 10 covers a camera canvas on
// "UI" 5, and a tutorial mask on "UI" 100 sits between a header on "UI" 50 and a popup on
// "UI" 200, whatever their modes. Camera canvases draw through the main camera (as
// overlays when there is none).
class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;                   // -32768..32767
  std::string sortingLayer = "Default";   // a name in render::SortingLayers
  bool overrideSorting = false;           // nested canvases
  Vec2 referenceResolution{kDesignWidth, kDesignHeight};
  float matchWidthOrHeight = 0.5f;

  bool isRootCanvas() const;
  // Canvas units per window pixel, inverted: window pixels per canvas unit.
  float scaleFactor() const;
  // The canvas's size in canvas units.
  Vec2 size() const;
  // Canvas units -> window pixels (y flipped).
  Affine2 CanvasToScreen() const;

  // The scale for a game area of this size: 2^lerp(log2(w/rw), log2(h/rh), match).
  static float ScaleFor(Vec2 gameArea, Vec2 reference, float match);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

// Keeps its RectTransform on the safe area of the screen (the whole game area on desktops).
class SafeArea : public Component {
 protected:
  void Awake() override;
  void Update() override;
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

// Multiplies alpha, and switches off interaction and hits, for a whole subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

// Clips the drawing and hits of its subtree to its rect (axis-aligned, in screen space).
class RectMask2D : public Component {
 protected:
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

// ---- graphics ------------------------------------------------------------------------
// What a graphic draws into: the frame's draw list, its matrix to window pixels, the clip
// of its masks and the alpha of its canvas groups.
struct DrawContext {
  render::DrawList* list = nullptr;
  Affine2 toScreen;
  Rect rect;             // the graphic's rect in its own space
  ScreenRect clip;       // window pixels
  bool clipped = false;  // false: no mask above
  float alpha = 1;
  int canvasOrder = 0;
  uint32_t canvasIndex = 0;  // the canvas's place in the draw order of canvases
  int sortingLayer = 0;      // index in render::SortingLayers
  bool worldPass = false;    // a camera canvas: drawn through render's main camera
  std::string tag;         // the object's name, for tests reading the draw list

  // Appends a mesh given in window pixels, with this context's key, clip and tag.
  void AddMesh(const render::TexturePtr& texture, std::vector<render::Vertex>& vertices, const std::vector<int>& indices);
};

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Multiplied into color when drawing: the pressed/disabled look of a button.
  Color tint = Color::White();

  Color DrawColor(float groupAlpha) const;
  // True when a window point at local point p hits this graphic (inside its rect).
  virtual bool HitLocal(Vec2 local, const Rect& rect) const { return rect.Contains(local); }
  virtual void Emit(DrawContext& ctx) = 0;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right,
// 2 top, 3 left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1, RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

class Image : public Graphic {
 public:
  render::SpritePtr sprite;  // none: a plain coloured rectangle
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Hits need at least this alpha (0..1) in the sprite's pixel under the pointer; 0 hits
  // the whole rect. Needs a sprite whose pixels were kept readable.
  float alphaHitTestMinimumThreshold = 0;

  // Sizes the rect to the sprite's pixels.
  void SetNativeSize();
  // Where the sprite is drawn inside rect: rect itself, or its aspect-fitted centre.
  Rect DrawRect(const Rect& rect) const;
  bool HitLocal(Vec2 local, const Rect& rect) const override;
  void Emit(DrawContext& ctx) override;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// UTF-8 text with rich-text <color=#RRGGBB> tags, drawn through render's text raster.
// The rasterized picture is kept until the text, size, style, wrap width or scale changes.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;     // wrap at the rect's width
  bool richText = true;
  bool bold = false;
  // Set by the fitters once a size holds every word on a line: a word never breaks inside,
  // it would run past the box instead (as the fitters measured it, it does not).
  bool keepWords = false;
  // How many times the current text was rasterized (a changed text, size or width).
  int rasterCount() const { return rasterCount_; }
  // The size of the laid-out text in canvas units (rasterizes if needed).
  Vec2 preferredSize();
  // The layout at the current size, in canvas units, without rasterizing.
  render::TextMetrics metrics() const;
  // The laid-out text stays inside its box at its current size, no word broken inside.
  bool fits() const;
  void Emit(DrawContext& ctx) override;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }

 private:
  render::TextStyle Style(float pixelScale, float wrapWidthPx) const;
  std::string cachedText_;
  render::TextStyle cachedStyle_;
  render::RasterTextPtr raster_;
  int rasterCount_ = 0;
};

// ---- pointer events ------------------------------------------------------------------
struct PointerEventData {
  int pointerId = -1;           // -1 the mouse, 0.. touches
  Vec2 position;                // window pixels
  Vec2 delta;                   // since the previous event of this pointer
  Vec2 pressPosition;
  Vec2 scrollDelta;             // wheel notches (y up = away from the player)
  GameObject* pointerPress = nullptr;  // what took the press
  GameObject* pointerDrag = nullptr;   // what takes the drag
  GameObject* pointerEnter = nullptr;  // what is under the pointer
  GameObject* rawPressTarget = nullptr;
  bool dragging = false;
  bool eligibleForClick = false;
  bool used = false;
};

struct IPointerDownHandler { virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
struct IPointerUpHandler { virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
struct IPointerClickHandler { virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
struct IPointerEnterHandler { virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
struct IPointerExitHandler { virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
struct IBeginDragHandler { virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
struct IDragHandler { virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
struct IEndDragHandler { virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };
struct IScrollHandler { virtual ~IScrollHandler() = default; virtual void OnScroll(PointerEventData&) = 0; };
// Called on UI layout passes (before hits and before drawing): layout groups, virtual grids.
struct ILayoutPass { virtual ~ILayoutPass() = default; virtual void OnUiLayout() = 0; };

// ---- selectables ---------------------------------------------------------------------
enum class Transition { None, ColorTint, Scale };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  Transition transition = Transition::ColorTint;
  Graphic* targetGraphic = nullptr;  // default: the Graphic on this object
  Color normalColor = Color::White();
  Color pressedColor = Color::Rgba8(200, 200, 200);
  Color disabledColor = Color::Rgba8(200, 200, 200, 128);
  float pressedScale = 0.92f;

  // interactable, and every canvas group above allows interaction.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_ && inside_; }

  void OnPointerDown(PointerEventData&) override;
  void OnPointerUp(PointerEventData&) override;
  void OnPointerEnter(PointerEventData&) override { inside_ = true; }
  void OnPointerExit(PointerEventData&) override { inside_ = false; }

  Selectable() = default;
  // Settings and the resting scale; a copy is never pressed.
  Selectable(const Selectable& o);

 protected:
  void Update() override;
  void OnDisable() override;
  void ApplyLook();
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
  void RemapReferences(const CopyMap& map) override { targetGraphic = map(targetGraphic); }

 private:
  bool pressed_ = false;
  bool inside_ = false;
  bool scaled_ = false;
  Vec2 restScale_{1, 1};
};

// Copies keep the look and settings but not onClick's listeners: whoever makes the copy
// binds its own (a listener usually points at the original's neighbours).
class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  void OnPointerClick(PointerEventData&) override;

 protected:
  std::unique_ptr<Component> Clone() const override;
};

// An on/off switch: a tap (or SetIsOn) flips isOn and sends onValueChanged with the new
// state; the knob slides between knobOffX and knobOnX (its anchored x) over `duration`
// seconds of frame time, the background takes onColor or offColor, and of the two
// optional state labels the current one takes activeLabelColor, the other idleLabelColor.
// Colours change at once; a new flip mid-slide turns the knob round from where it is.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  RectTransform* knob = nullptr;
  float knobOffX = -32, knobOnX = 32;
  float duration = 0.15f;  // 0 jumps
  Ease ease = kDefaultEase;
  Graphic* background = nullptr;  // default: targetGraphic, else the Graphic on this object
  Color onColor = Color::Rgba8(0x4D, 0x37, 0x25);
  Color offColor = Color::White();
  Graphic* onLabel = nullptr;
  Graphic* offLabel = nullptr;
  Color activeLabelColor = Color::Rgba8(0x4D, 0x37, 0x25);
  Color idleLabelColor = Color::White();
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Sends onValueChanged when the state changes; the knob slides unless animate is false.
  void SetIsOn(bool on, bool animate = true);
  // Shows a state without telling anyone (a popup opening on saved settings).
  void SetIsOnWithoutNotify(bool on, bool animate = false);
  bool isSliding() const { return slide_.IsActive(); }
  void OnPointerClick(PointerEventData&) override;

 protected:
  void OnEnable() override;  // shows the current state at once
  void OnDisable() override;
  // State and settings, shown at rest; no listeners.
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& map) override;

 private:
  void Show(bool animate);
  bool isOn_ = false;
  Tween slide_;
};

// Typed text made fit for a one-line field: invalid UTF-8 becomes U+FFFD, control characters
// and the bidirectional controls (U+202A-U+202E, U+2066-U+2069) are dropped.
std::string CleanTypedText(std::string_view utf8);

// A one-line text field. Focus starts SDL text input; typing, backspace and return come
// through the input stage. Loses focus (ending the edit) on return or a press elsewhere.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  Text* textComponent = nullptr;
  Text* placeholder = nullptr;
  int characterLimit = 0;  // in characters (code points); 0 = none
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Sets the text (cut to the limit) and sends onValueChanged when it changed.
  void SetText(std::string value);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // From the input stage.
  void AppendTyped(const std::string& utf8);
  void Backspace();

  void OnPointerClick(PointerEventData&) override;

 protected:
  void Update() override;
  void OnDisable() override;
  // Text and settings; not focused, no listeners.
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& map) override;

 private:
  std::string text_;
  bool focused_ = false;
};

// ---- scrolling -----------------------------------------------------------------------
enum class MovementType { Unrestricted, Elastic, Clamped };

// Drags its content inside a viewport, with inertia after the drag and an elastic pull
// back past the edges. Normalized positions: 0 left/bottom, 1 right/top.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
 public:
  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // default: this object's rect
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;        // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 40;     // canvas units per wheel notch
  Vec2 velocity;                    // canvas units per second
  Event<Vec2> onValueChanged;       // the normalized position
  Event<> onBeginDrag, onEndDrag;

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 v);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  void StopMovement() { velocity = {}; }
  bool isDragging() const { return dragging_; }
  RectTransform* viewRect() const;
  // The content's rect and the view's rect, both in the view's space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

  void OnBeginDrag(PointerEventData&) override;
  void OnDrag(PointerEventData&) override;
  void OnEndDrag(PointerEventData&) override;
  void OnScroll(PointerEventData&) override;

  // Rubber band: how far the content follows a pull of overStretch past an edge.
  static float RubberDelta(float overStretch, float viewSize);
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

 protected:
  void Update() override;
  // Position and settings; at rest, no listeners.
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& map) override;

 private:
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentPosition(Vec2 p);
  bool dragging_ = false;
  bool scrolling_ = false;
  Vec2 pointerStart_, contentStart_, prevPosition_;
  bool havePrev_ = false;
  Vec2 lastNormalized_{-1, -1};
};

enum class Axis { Horizontal, Vertical };

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// A virtualized grid (a list when lines = 1) over a ScrollRect on the same object: only
// the cells in view exist; the rest wait in a pool. Vertical grids fill rows of `lines`
// cells from the top; horizontal ones fill columns of `lines` cells from the left.
class VirtualGrid : public Component, public ILayoutPass {
 public:
  Axis axis = Axis::Vertical;
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int lines = 1;  // cells across the axis that does not scroll
  Padding padding;
  // Makes a new cell under content (called when the pool is empty).
  std::function<GameObject*(GameObject* content)> createCell;
  // Fills a cell for an item index (each time a cell comes into view for an index).
  std::function<void(GameObject* cell, int index)> bindCell;

  void SetItemCount(int count);
  int itemCount() const { return count_; }
  // Scrolls so the line holding index starts the view (as far as the content allows).
  void JumpTo(int index);
  // Binds every visible cell again (the data changed).
  void Refresh();
  // index -> cell for what is visible now.
  const std::map<int, GameObject*>& visibleCells() const { return visible_; }
  GameObject* CellAt(int index) const;
  size_t pooledCount() const { return pool_.size(); }
  // The content length along the scrolling axis for the item count.
  float ContentLength() const;

  void OnUiLayout() override;

 protected:
  void Update() override;
  // Settings, item count and the copied cells; createCell and bindCell are not copied
  // (they close over the original's data): set them on the copy to make new cells.
  std::unique_ptr<Component> Clone() const override;
  void RemapReferences(const CopyMap& map) override;

 private:
  ScrollRect* scroll() const;
  void UpdateVisible();
  int count_ = 0;
  std::map<int, GameObject*> visible_;
  std::vector<GameObject*> pool_;
};

// A list grid (one line) by another name, for readers who look for it.
using VirtualList = VirtualGrid;

// Pages side by side in a horizontal ScrollRect on the same object; every active child of
// the content is a page as wide as the view. After a drag it snaps to the nearest page,
// or to the next one in the flick's direction when the flick was fast.
class Pager : public Component, public IBeginDragHandler, public IEndDragHandler, public ILayoutPass {
 public:
  float spacing = 0;
  float flickSpeed = 600;   // canvas units per second
  float snapSpeed = 14;     // per second, exponential approach
  Event<int> onPageChanged;

  int currentPage() const { return page_; }
  int pageCount() const;
  void GoToPage(int page, bool animate = true);
  bool isSnapping() const { return snapping_; }

  void OnBeginDrag(PointerEventData&) override { snapping_ = false; }
  void OnEndDrag(PointerEventData&) override;
  void OnUiLayout() override;

 protected:
  void Update() override;
  std::unique_ptr<Component> Clone() const override;  // no listeners

 private:
  ScrollRect* scroll() const;
  float Stride() const;
  void SetTarget(int page);
  int page_ = 0;
  int target_ = 0;
  bool snapping_ = false;
};

enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

// Places its active children in a grid from the top-left. Switch it off (SetEnabled) to
// keep children where they are.
class GridLayoutGroup : public Component, public ILayoutPass {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Padding padding;
  Constraint constraint = Constraint::FixedColumnCount;
  int constraintCount = 1;
  bool centerHorizontally = false;  // centre each full row block in the rect
  bool fitHeight = false;           // grow this rect's height to hold every row
  void OnUiLayout() override;

 protected:
  std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

// ---- the event system ----------------------------------------------------------------
struct UiHit {
  GameObject* object = nullptr;
  Graphic* graphic = nullptr;
};

// Hit tests and pointer routing over every canvas of the current loop.
namespace EventSystem {
// The topmost raycast target under a window point, in exactly the draw order (canvases by
// layer, order and tier as Canvas says; later siblings over earlier ones); masks, canvas
// groups that do not block, and image alpha thresholds respected.
UiHit Raycast(Vec2 screen);
// Every raycast target under the point, topmost first.
std::vector<UiHit> RaycastAll(Vec2 screen);

// Pointer routing, driven by the input stage; return whether the UI took the pointer.
bool PointerDown(int pointerId, Vec2 screen);
void PointerMove(int pointerId, Vec2 screen);
void PointerUp(int pointerId, Vec2 screen);
bool Scroll(Vec2 screen, Vec2 notches);
void PointerCancel(int pointerId);
// True while a pointer that went down on the UI is held, or the point is over the UI.
bool IsPointerOverUI(int pointerId);
const PointerEventData* Pointer(int pointerId);

// Text input for the focused input field.
InputField* Focused();
void SetFocused(InputField* field);
void TextTyped(const std::string& utf8);
// Keys that the focused field takes: "backspace", "return", "escape"; true if it took it.
bool KeyForFocused(const std::string& key);

// Drags start once a pointer moved this many window pixels from its press.
void SetDragThreshold(float pixels);
float DragThreshold();

// Runs layout passes, then emits every canvas's draw commands into list.
void Draw(render::DrawList& list);
// Runs layout passes only (done before every hit test too).
void Layout();
}  // namespace EventSystem

// Whether the UI stage is set up on the current loop (the drawing hook).
void InstallUiStage();

// ---- building screens ----------------------------------------------------------------
// The small builders every screen is made with: boxes placed in canvas units, texts and
// pictures, buttons and tap areas, canvases on a layer, fades and moves, button binds. They
// know no game: colours, pictures by name and layers are the caller's. Their own namespace
// keeps argument-dependent lookup from pulling them into a call meant for a screen's own
// helper of the same name.
namespace kit {

// A child with a rect transform: anchors, pivot, anchored position and size in canvas units.
RectTransform* Box(GameObject* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                   Vec2 position, Vec2 size);
RectTransform* FullBox(GameObject* parent, const std::string& name);
RectTransform* CenterBox(GameObject* parent, const std::string& name, Vec2 position, Vec2 size);
// An image that lets taps through (set raycastTarget to take them).
Image* AddImage(RectTransform* rt, Color color = Color::White());
Text* AddText(RectTransform* rt, const std::string& text, int fontSize, Color color = Color::White(), bool bold = false,
              bool wrap = false);
// A button on an invisible image covering its rect (taps anywhere on it count).
Button* TapArea(RectTransform* rt, Transition transition);
// A full-screen layer of that colour that takes every tap behind it.
Image* Dim(GameObject* parent, const std::string& name, Color color);

// A root canvas of its own sort order, scaled from the design frame.
Canvas* MakeCanvas(GameObject* go, int sortingOrder);
// A canvas inside another that draws (and takes taps) at its own layer and order.
Canvas* NestedCanvas(GameObject* go, const char* layer, int order);
// A root object with an overlay canvas of that order and layer; under a parent, a box
// stretched over it instead. Inactive asks for it switched off, so a builder can set fields
// before the components wake.
GameObject* CanvasRoot(const std::string& name, GameObject* parent, int order, const char* layer,
                       bool inactive = false);
// The camera canvas of a UI asset's root at that order and layer (a stretched box under a
// parent instead).
void PopupCanvas(GameObject* root, GameObject* parent, int order, const char* layer);

// The picture at an address, from the shared texture cache (decoded once while held); null
// (logged) when it is missing or not an image, and null unlogged when token is cancelled.
Task<render::SpritePtr> LoadSprite(std::string address, Vec2 pivot = {0.5f, 0.5f}, CancellationToken token = {});
// Hides the image, loads the picture and shows it once it has arrived (unless the image is gone).
// An image on a hidden object loads when the object is first shown.
void SetSpriteFrom(Image* image, std::string address);
// Runs start(image) now when the image's object is shown, else the first time it is: the
// pictures of hidden screens are not read until the screen opens.
void WhenShown(Image* image, std::function<void(Image*)> start);
// Pictures still on their way (tests wait for them before a screenshot).
int PendingPictures();
// Loads a picture for any object: set gets it unless owner is gone by then. A missing picture
// is logged and leaves the object as it is.
void LoadSpriteInto(Ref<Object> owner, std::string address, std::function<void(render::SpritePtr)> set);
// An image showing the picture at address once it has loaded, keeping its aspect or stretched.
Image* AddPictureAt(RectTransform* rt, const std::string& address, bool preserveAspect);

// World units <-> window pixels through the main camera, or the design frame's centre at the
// origin at 100 pixels per unit when there is none.
Vec2 WorldToWindow(Vec2 world);
Vec2 WindowToWorld(Vec2 window);

// Tweens bound to what they animate (each dies with it).
// The alpha of an image or a text.
Tween FadeGraphic(Graphic* graphic, float to, float seconds);
Tween FadeGroup(CanvasGroup* group, float to, float seconds);
// The canvas group on go; nothing when it has none.
Tween FadeGroup(GameObject* go, float to, float seconds);
// The anchored position, or one of its axes (0 x, 1 y).
Tween MoveAnchored(RectTransform* rt, Vec2 to, float seconds);
Tween MoveAnchored(RectTransform* rt, int axis, float to, float seconds);
Tween FadeSprite(render::SpriteRenderer* renderer, float to, float seconds);
Tween TintSprite(render::SpriteRenderer* renderer, Color to, float seconds);
Tween OrthoSize(render::Camera* camera, float size, float seconds);

// Calls fn (a member function or a callable taking T&) on the target while it is alive.
template <class T, class F>
void Bind(Button* button, Ref<T> target, F fn) {
  button->onClick.AddListener([target, fn] {
    if (T* t = target.get()) std::invoke(fn, *t);
  });
}
template <class T, class F>
void Bind(Button* button, T* target, F fn) {
  Bind(button, Ref<T>(target), std::move(fn));
}

// Small steps of a screen's flow; each does nothing on an object that is gone.
void Show(const Ref<GameObject>& go, bool on);
void SetInteractable(const Ref<GameObject>& go, bool on);

}  // namespace kit

}  // namespace engine::ui
