/*
 * Turns script lines into words and timeouts, keeps a bounded log history, and works out what a
 * tap would reach and which texts show in the open scenes. The scene queries walk the object tree
 * through ForEachObject and carry positions in window pixels, converting to design pixels for
 * output. FindPressCandidates, VisibleTexts and DumpUi run the UI layout before they read
 * rectangles; TapRefusal and TapTarget do not, so a direct caller must have done it. The log
 * history is the state kept between calls, and a mutex guards it.
 */
#include "app/ScriptTools.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <functional>
#include <mutex>
#include <set>

#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace bouquet {
using namespace engine;
namespace In = engine::input;

// ---- reading a script line -----------------------------------------------------------
std::optional<std::vector<std::string>> SplitScriptLine(const std::string& line, std::string* error) {
  std::vector<std::string> words;
  std::string word;
  // inWord is kept apart from word being empty, so that "" still yields a word.
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) word += line[++i];
      else if (c == '"') quoted = false;
      else word += c;
    } else if (c == '"') {
      // A quote may open in the middle of a word and joins on to it: a"b c"d gives the one word ab
      // cd.
      quoted = inWord = true;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      if (inWord) words.push_back(std::move(word));
      // The string was just moved from, so its content is unspecified until it is cleared.
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) {
    if (error) *error = "a double quote is not closed";
    return std::nullopt;
  }
  // The last word has no blank after it to push it.
  if (inWord) words.push_back(std::move(word));
  return words;
}

std::optional<double> ParseSeconds(const std::string& text) {
  auto v = json::ParseDouble(text);
  // Both ends are allowed: 0 and 86400 pass. The isfinite test is what stops nan, which would pass
  // both comparisons.
  if (!v || !std::isfinite(*v) || *v < 0 || *v > 86400) return std::nullopt;
  return v;
}

// With a default of 10, {level, done, 5} gives "level done" and 5 seconds, while {level, done}
// keeps both words and the 10.
std::optional<TextAndTimeout> ParseTextAndTimeout(const std::vector<std::string>& args, double defaultTimeout) {
  TextAndTimeout out{{}, defaultTimeout};
  size_t words = args.size();
  // A single word is text even when it is a number, so a script can wait for the text "5".
  if (words >= 2) {
    if (auto t = ParseSeconds(args.back())) {
      out.timeout = *t;
      --words;
    }
  }
  for (size_t i = 0; i < words; ++i) out.text += (i ? " " : "") + args[i];
  if (out.text.empty()) return std::nullopt;
  return out;
}

// ---- the log since the process started -----------------------------------------------
namespace LogHistory {
namespace {
// Numbers grow by one per line and are not reused, so a cursor stays meaningful after old lines
// are dropped.
struct Line {
  uint64_t number;
  std::string text;
};
// The mutex guards all the other fields; bytes is the sum of the sizes of the texts in lines.
struct History {
  std::mutex mutex;
  std::deque<Line> lines;
  size_t bytes = 0;
  uint64_t next = 0;
  bool installed = false;
};
History& H() {
  static History* h = new History();  // lines may still come during static teardown
  return *h;
}
}  // namespace

void Install() {
  {
    std::lock_guard lock(H().mutex);
    if (H().installed) return;
    H().installed = true;
  }
  // Added after the block above has released the lock; the listener takes the same non-recursive
  // mutex for itself.
  Log::AddListener([](LogLevel level, std::string_view message) {
    std::string text = level == LogLevel::Error ? "[error] " : level == LogLevel::Warning ? "[warning] " : "";
    text += message;
    auto& h = H();
    std::lock_guard lock(h.mutex);
    // Counted before the push, which moves the text away.
    h.bytes += text.size();
    h.lines.push_back({h.next++, std::move(text)});
    // The newest line survives even when it alone exceeds kMaxBytes: a 9 MiB line pushes out all
    // the others and then stays, because size() > 1 fails.
    while (h.lines.size() > kMaxLines || (h.bytes > kMaxBytes && h.lines.size() > 1)) {
      h.bytes -= h.lines.front().text.size();
      h.lines.pop_front();
    }
  });
}

// Searches from the newest line back and stops at the first number below *cursor, since all lines
// before it are older still. The cursor then moves to the next unused number even on a match, so
// kept lines newer than the match are not searched again.
bool FindSince(std::string_view text, uint64_t* cursor) {
  auto& h = H();
  std::lock_guard lock(h.mutex);
  bool found = false;
  for (auto it = h.lines.rbegin(); it != h.lines.rend() && it->number >= *cursor; ++it)
    if (it->text.find(text) != std::string::npos) {
      found = true;
      break;
    }
  *cursor = h.next;
  return found;
}

std::vector<std::string> Last(size_t n) {
  auto& h = H();
  std::lock_guard lock(h.mutex);
  // With 5 lines and n = 2 this starts at index 3; with n = 5 or more it starts at 0.
  size_t from = h.lines.size() > n ? h.lines.size() - n : 0;
  std::vector<std::string> out;
  for (size_t i = from; i < h.lines.size(); ++i) out.push_back(h.lines[i].text);
  return out;
}

// next is left alone, so cursors taken before the clear still point at lines to come.
void ClearForTest() {
  auto& h = H();
  std::lock_guard lock(h.mutex);
  h.lines.clear();
  h.bytes = 0;
}
}  // namespace LogHistory

// ---- taps, presses and texts ---------------------------------------------------------
namespace {
// An object counts as under itself, and a null go is under nothing.
bool IsUnder(const GameObject* go, const GameObject* ancestor) {
  for (const GameObject* g = go; g; g = g->parent())
    if (g == ancestor) return true;
  return false;
}

// Visits a parent before its children, in root and child order. Inactive objects are visited too,
// so callers filter them; an object waiting to be destroyed is skipped with its whole subtree.
void ForEachObject(const std::function<void(GameObject*)>& fn) {
  std::function<void(GameObject*)> visit = [&](GameObject* go) {
    if (go->destroyPending()) return;
    fn(go);
    for (size_t i = 0; i < go->childCount(); ++i) visit(go->child(i));
  };
  for (Scene* s : Scenes().scenes())
    for (size_t i = 0; i < s->rootCount(); ++i) visit(s->root(i));
}

// Needs at least one point, since points[0] is read first. (10, 40) and (30, 20) give x 10, y 20,
// w 20, h 20.
ui::ScreenRect Bounds(const Vec2* points, size_t n) {
  float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
  for (size_t i = 1; i < n; ++i) {
    x0 = std::min(x0, points[i].x), x1 = std::max(x1, points[i].x);
    y0 = std::min(y0, points[i].y), y1 = std::max(y1, points[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// An empty a does not count as a rectangle at the origin, which would stretch the result to (0,
// 0).
ui::ScreenRect Union(const std::optional<ui::ScreenRect>& a, const ui::ScreenRect& b) {
  if (!a) return b;
  Vec2 corners[4] = {{a->x, a->y}, {a->x + a->w, a->y + a->h}, {b.x, b.y}, {b.x + b.w, b.y + b.h}};
  return Bounds(corners, 4);
}

// Boxes and circles report their own world centre; for other shapes the offset is taken through
// the object's transform.
Vec2 ColliderCenter(const In::Collider2D& c) {
  if (auto* box = dynamic_cast<const In::BoxCollider2D*>(&c)) {
    Vec2 center, ax, ay, half;
    box->WorldBox(&center, &ax, &ay, &half);
    return center;
  }
  if (auto* circle = dynamic_cast<const In::CircleCollider2D*>(&c)) return circle->WorldCenter();
  return c.gameObject()->transform().TransformPoint(c.offset);
}

// World units to window pixels the way taps are read back (Input::ScreenToWorld), with
// its stand-in when there is no camera.
Vec2 WorldToWindow(Vec2 world) {
  if (render::Camera* cam = In::Input::WorldCamera()) return cam->WorldToScreenPoint(world);
  // World y grows upwards and design y downwards, hence the subtraction; the world origin lands in
  // the middle of the design area.
  return ui::GetScreen().DesignToWindow(
      {world.x * render::kPixelsPerUnit + ui::kDesignWidth / 2, ui::kDesignHeight / 2 - world.y * render::kPixelsPerUnit});
}

// The world-space corners of what the object draws or takes taps with, in window pixels.
std::optional<ui::ScreenRect> WorldRect(GameObject* go) {
  auto toScreen = [](Rect world) {
    // All four corners are mapped and bounded again, because the y flip or a turned camera can
    // swap which corner is the smallest.
    Vec2 p[4] = {WorldToWindow({world.x, world.y}), WorldToWindow({world.x + world.w, world.y}),
                 WorldToWindow({world.x, world.y + world.h}), WorldToWindow({world.x + world.w, world.y + world.h})};
    return Bounds(p, 4);
  };
  std::optional<ui::ScreenRect> out;
  // Each component adds at most one rectangle, and the result encloses them all; it stays empty
  // when nothing here has an extent.
  for (auto& comp : go->components()) {
    Component* c = comp.get();
    if (auto* sr = dynamic_cast<render::SpriteRenderer*>(c); sr && sr->sprite) {
      out = Union(out, toScreen(sr->bounds()));
    } else if (auto* tr = dynamic_cast<render::TextRenderer*>(c); tr && !tr->text.empty()) {
      Vec2 block = render::TextRaster::Measure(tr->text, tr->style) / render::kPixelsPerUnit;
      // The box counts only when both its sides are positive; otherwise the measured text block,
      // converted from pixels to world units, stands for it.
      Vec2 box = tr->boxSize.x > 0 && tr->boxSize.y > 0 ? tr->boxSize : block;
      Vec2 p[4];
      int i = 0;
      // The corners lie around the object's origin and go through its transform, so its scale and
      // rotation count.
      for (Vec2 corner : {Vec2{-box.x / 2, -box.y / 2}, Vec2{box.x / 2, -box.y / 2}, Vec2{-box.x / 2, box.y / 2},
                          Vec2{box.x / 2, box.y / 2}})
        p[i++] = WorldToWindow(go->transform().TransformPoint(corner));
      out = Union(out, Bounds(p, 4));
    } else if (auto* box = dynamic_cast<In::BoxCollider2D*>(c)) {
      Vec2 center, ax, ay, half;
      box->WorldBox(&center, &ax, &ay, &half);
      Vec2 p[4];
      int i = 0;
      // The corners are the centre plus or minus each axis times its half size, so a rotated box
      // is fully enclosed.
      for (float sx : {-1.f, 1.f})
        for (float sy : {-1.f, 1.f}) p[i++] = WorldToWindow(center + ax * (sx * half.x) + ay * (sy * half.y));
      out = Union(out, Bounds(p, 4));
    } else if (auto* circle = dynamic_cast<In::CircleCollider2D*>(c)) {
      Vec2 center = circle->WorldCenter();
      float r = circle->WorldRadius();
      // A circle is covered by its square: centre (5, 1) and radius 2 give x 3, y -1, w 4, h 4.
      out = Union(out, toScreen({center.x - r, center.y - r, 2 * r, 2 * r}));
    }
  }
  return out;
}

// Where a tap at the object lands, in window pixels: a UI rect's centre, a collider's
// centre, or the middle of what it draws.
std::optional<Vec2> TapPoint(GameObject* go) {
  if (auto* rt = go->GetComponent<ui::RectTransform>()) return rt->ScreenCenter();
  if (auto* c = go->GetComponent<In::Collider2D>()) return WorldToWindow(ColliderCenter(*c));
  if (auto r = WorldRect(go)) return Vec2{r->x + r->w / 2, r->y + r->h / 2};
  return std::nullopt;
}

std::optional<ui::ScreenRect> WindowRect(GameObject* go) {
  if (auto* rt = go->GetComponent<ui::RectTransform>()) return rt->ScreenBounds();
  return WorldRect(go);
}

std::string DesignPoint(Vec2 window) {
  Vec2 d = ui::GetScreen().WindowToDesign(window);
  return "(" + std::to_string(int(std::lround(d.x))) + ", " + std::to_string(int(std::lround(d.y))) + ")";
}

}  // namespace

// The checks run in order and the first failure is the answer. *at is written only once the centre
// is worked out, so an inactive or non-interactable object leaves it untouched. A RectTransform
// decides for the UI branch even when the object also has a collider.
std::string TapRefusal(GameObject* go, Vec2* at) {
  if (!go->activeInHierarchy()) return "inactive";
  if (!IsInteractable(go)) return "not interactable";
  const ui::ScreenRect viewport = ui::GetScreen().viewport;
  if (auto* rt = go->GetComponent<ui::RectTransform>()) {
    ui::Canvas* canvas = rt->canvas();
    if (!canvas || !canvas->isActiveAndEnabled()) return "not on an active canvas";
    if (rt->ScreenBounds().Empty()) return "has no size";
    *at = rt->ScreenCenter();
    if (!viewport.Contains(*at)) return "off screen: its centre is at " + DesignPoint(*at);
    GameObject* target = TapTarget(*at);
    if (!target) return "takes no taps: nothing at its centre is a raycast target";
    // A hit on a descendant counts as a hit on the object, such as a label inside a button.
    if (!IsUnder(target, go)) return "covered by " + ScenePath(target);
    return {};
  }
  if (auto* collider = go->GetComponent<In::Collider2D>()) {
    if (!collider->enabled()) return "its collider is off";
    *at = WorldToWindow(ColliderCenter(*collider));
    if (!viewport.Contains(*at)) return "off screen: its centre is at " + DesignPoint(*at);
    // UI is asked before the world, in the same order as TapTarget, so a panel in front hides a
    // collider.
    if (GameObject* ui = ui::EventSystem::Raycast(*at).object) return "covered by " + ScenePath(ui);
    In::Collider2D* top = In::Physics2D::OverlapPoint(In::Input::ScreenToWorld(*at));
    if (!top) return "its collider does not hold its own centre";
    if (!IsUnder(top->gameObject(), go)) return "covered by " + ScenePath(top->gameObject());
    return {};
  }
  return "neither a UI object nor a collider";
}

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Multiplies the alphas up the parent chain: 0.5 inside 0.5 gives 0.25. A group that ignores its
// parents still applies its own alpha before the walk stops; a disabled group is passed over
// together with that flag.
float GroupAlpha(const GameObject* go) {
  float alpha = 1;
  for (const GameObject* g = go; g; g = g->parent())
    if (auto* cg = g->GetComponent<ui::CanvasGroup>(); cg && cg->enabled()) {
      alpha *= cg->alpha;
      if (cg->ignoreParentGroups) break;
    }
  return alpha;
}

// What of the rect is left after every mask above it and the game area.
ui::ScreenRect Unclipped(const GameObject* go, ui::ScreenRect r) {
  r = r.Intersect(ui::GetScreen().viewport);
  // Starts at the parent, so a mask on the object itself does not clip its own rectangle.
  for (const GameObject* g = go->parent(); g; g = g->parent())
    if (auto* m = g->GetComponent<ui::RectMask2D>(); m && m->enabled())
      if (auto* rt = g->GetComponent<ui::RectTransform>()) r = r.Intersect(rt->ScreenBounds());
  return r;
}

// 12.34 becomes 123.4, then 123, then 12.3.
double Round1(float v) { return std::round(double(v) * 10) / 10; }
}  // namespace

std::string ScenePath(const GameObject* go) {
  if (!go) return "nothing";
  return go->scene() ? go->scene()->name() + "/" + go->Path() : go->Path();
}

GameObject* TapTarget(Vec2 window) {
  if (GameObject* ui = ui::EventSystem::Raycast(window).object) return ui;
  if (In::Collider2D* c = In::Physics2D::OverlapPoint(In::Input::ScreenToWorld(window))) return c->gameObject();
  return nullptr;
}

bool IsInteractable(const GameObject* go) {
  auto* s = go->GetComponent<ui::Selectable>();
  return !s || (s->enabled() && s->IsInteractable());
}

std::vector<PressCandidate> FindPressCandidates(const std::string& name) {
  std::vector<GameObject*> named;
  ForEachObject([&](GameObject* go) {
    if (go->name() == name) named.push_back(go);
  });
  std::vector<PressCandidate> out;
  if (named.empty()) return out;
  // TapRefusal reads screen rectangles, so the layout must be current; one pass serves all the
  // candidates and is spared when no name matched.
  ui::EventSystem::Layout();
  for (GameObject* go : named) {
    PressCandidate c;
    c.object = go;
    c.path = ScenePath(go);
    c.refusal = TapRefusal(go, &c.window);
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<std::string> SimilarNames(const std::string& name, size_t max) {
  std::string want = Lower(name);
  std::set<std::string> seen;
  std::vector<std::string> out;
  ForEachObject([&](GameObject* go) {
    if (out.size() >= max || go->name() == name || seen.count(go->name())) return;
    std::string have = Lower(go->name());
    // A name that differs only in case matches at any length, but a substring needs three letters:
    // "ok" finds "OK" and not "BookPanel".
    if (have == want || (want.size() >= 3 && have.find(want) != std::string::npos)) {
      seen.insert(go->name());
      out.push_back(go->name());
    }
  });
  return out;
}

// Drops anything shaped like a tag with a name of letters, known or not: "<b>Hi</b> <3" becomes
// "Hi <3", because the 3 is no name. A tag that is never closed by > stays as text.
std::string StripRichText(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      size_t j = i + 1;
      if (j < text.size() && text[j] == '/') ++j;
      size_t nameStart = j;
      while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
      if (j > nameStart && j < text.size() && text[j] == '=')
        while (j < text.size() && text[j] != '>') ++j;
      if (j > nameStart && j < text.size() && text[j] == '>') {
        // i rests on the closing > and the loop's ++i steps past it.
        i = j;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::vector<VisibleText> VisibleTexts() {
  std::vector<VisibleText> out;
  ui::EventSystem::Layout();
  ForEachObject([&](GameObject* go) {
    if (!go->activeInHierarchy()) return;
    if (auto* t = go->GetComponent<ui::Text>(); t && t->enabled() && !t->text.empty()) {
      auto* rt = go->GetComponent<ui::RectTransform>();
      ui::Canvas* canvas = rt ? rt->canvas() : nullptr;
      // A canvas is found only through rt, so rt is not null here. Alphas multiply: a text at 0.1
      // in a group at 0.05 gives 0.005 and counts as unseen.
      if (canvas && canvas->isActiveAndEnabled() && t->color.a * GroupAlpha(go) > 0.01f &&
          !Unclipped(go, rt->ScreenBounds()).Empty())
        out.push_back({ScenePath(go), t->richText ? StripRichText(t->text) : t->text});
    }
    // World texts are tested against the viewport and their own colour; canvas groups and UI masks
    // play no part.
    if (auto* tr = go->GetComponent<render::TextRenderer>(); tr && tr->enabled() && !tr->text.empty()) {
      auto r = WorldRect(go);
      if (tr->style.color.a > 0.01f && r && !r->Intersect(ui::GetScreen().viewport).Empty())
        out.push_back({ScenePath(go), tr->style.richText ? StripRichText(tr->text) : tr->text});
    }
  });
  return out;
}

namespace {
// A world text with a box stays inside it (raster pixels) whole; one without takes its own size.
bool WorldTextFits(const render::TextRenderer& tr) {
  render::TextMetrics m = render::TextRaster::Metrics(tr.text, tr.style);
  // A word split across lines fails even without a box.
  if (m.brokeWord) return false;
  Vec2 box = tr.boxSize * tr.pixelsPerUnit;
  if (box.x <= 0 || box.y <= 0 || tr.text.empty()) return true;
  // Half a pixel of slack absorbs rounding: 100.4 fits a box of 100, 100.6 does not.
  return m.size.x <= box.x + 0.5f && m.size.y <= box.y + 0.5f;
}
}  // namespace

std::string DumpUi() {
  ui::EventSystem::Layout();
  const ui::ScreenInfo screen = ui::GetScreen();
  std::string out;
  ForEachObject([&](GameObject* go) {
    json::Value line = json::Value::object();
    line["path"] = ScenePath(go);
    line["name"] = go->name();
    bool active = go->activeInHierarchy();
    line["active"] = active;
    line["rect"] = nullptr;
    if (auto r = WindowRect(go)) {
      // Both corners are converted and then subtracted, so the size comes out in design pixels as
      // well.
      Vec2 a = screen.WindowToDesign({r->x, r->y}), b = screen.WindowToDesign({r->x + r->w, r->y + r->h});
      line["rect"] = {{"x", Round1(a.x)}, {"y", Round1(a.y)}, {"w", Round1(b.x - a.x)}, {"h", Round1(b.y - a.y)}};
    }
    line["interactable"] = IsInteractable(go);
    Vec2 tapAt;
    line["taps"] = TapRefusal(go, &tapAt).empty();
    line["covered_by"] = nullptr;
    // Worked out apart from taps, so an active object that takes no taps itself, such as a
    // picture, still reports what lies over it. With no target at the point the field stays null.
    if (active)
      if (auto at = TapPoint(go); at && screen.viewport.Contains(*at))
        if (GameObject* target = TapTarget(*at); target && !IsUnder(target, go)) line["covered_by"] = ScenePath(target);
    if (auto* t = go->GetComponent<ui::Text>()) {
      line["text"] = t->text;
      line["fits"] = t->fits();
    }
    else if (auto* tr = go->GetComponent<render::TextRenderer>()) {
      line["text"] = tr->text;
      line["fits"] = WorldTextFits(*tr);
    }
    else if (auto* field = go->GetComponent<ui::InputField>()) line["text"] = field->text();
    // Compact output keeps each object on one line, as newlines inside texts are escaped; the
    // replace handler substitutes invalid UTF-8 where the default would throw.
    out += line.dump(-1, ' ', false, json::Value::error_handler_t::replace);
    out += '\n';
  });
  return out;
}

}  // namespace bouquet
