// What the checking script commands stand on: reading a script line into words, the log
// history since the process started, what a tap at a point would reach, which objects a
// `press NAME` may take and why the others are refused, the visible texts, and the
// one-line-per-object dump of the open scenes. Main thread only, except the log history.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

namespace bouquet {

// ---- reading a script line -----------------------------------------------------------
// Words are separated by blanks; a double-quoted part keeps its blanks ("of user = " is one
// word, "" an empty one), with \" and \\ for a quote and a backslash inside it. Nullopt and
// *error for a quote that is not closed.
std::optional<std::vector<std::string>> SplitScriptLine(const std::string& line, std::string* error);

// A script's seconds: a plain number from 0 to a day; anything else (abc, 1abc, nan, inf) is refused.
std::optional<double> ParseSeconds(const std::string& text);

// `TEXT [TIMEOUT]`: the words joined by one blank each; with two words or more, a last word
// that reads as seconds is the timeout. Nullopt for an empty text or a bad timeout.
struct TextAndTimeout {
  std::string text;
  double timeout = 0;
};
std::optional<TextAndTimeout> ParseTextAndTimeout(const std::vector<std::string>& args, double defaultTimeout);

// ---- the log since the process started -----------------------------------------------
namespace LogHistory {
// Starts keeping lines (once; later calls do nothing). Keeps the newest lines up to
// kMaxLines / kMaxBytes, so a long run forgets its oldest ones.
constexpr size_t kMaxLines = 20000;
constexpr size_t kMaxBytes = 8u << 20;
void Install();
// Whether a kept line numbered from *cursor on contains text; *cursor moves past the lines
// looked at, so a wait reads each line once.
bool FindSince(std::string_view text, uint64_t* cursor);
// The newest n lines, oldest first, with "[warning] "/"[error] " as in the log file.
std::vector<std::string> Last(size_t n);
void ClearForTest();
}  // namespace LogHistory

// ---- taps, presses and texts ---------------------------------------------------------
// "Scene/Root/child": the path `click` takes.
std::string ScenePath(const engine::GameObject* go);

// What a tap at a window point reaches: the topmost UI raycast target, else the topmost
// world collider's object (through the world camera); null when nothing takes it.
engine::GameObject* TapTarget(engine::Vec2 window);

// A Selectable's own verdict (enabled and IsInteractable); true without a Selectable.
bool IsInteractable(const engine::GameObject* go);

// Empty when `press` or `click` would tap the object now: active, interactable, on an active
// canvas (or with its collider on), its centre on screen and a tap there reaching it or a
// child. Otherwise why not. *at is where the tap lands, in window pixels. Lay the UI out first
// (ui::EventSystem::Layout).
std::string TapRefusal(engine::GameObject* go, engine::Vec2* at);

// An object named as `press` asked, and whether a tap at its centre would reach it.
struct PressCandidate {
  engine::GameObject* object = nullptr;
  std::string path;
  std::string refusal;    // empty: it can be pressed
  engine::Vec2 window;    // where to tap, in window pixels
};
// Every object of the open scenes with this exact name, in scene order.
std::vector<PressCandidate> FindPressCandidates(const std::string& name);
// Names of the open scenes' objects that look like name (other case, or containing it).
std::vector<std::string> SimilarNames(const std::string& name, size_t max);

// The texts a player can see now: active, enabled, not transparent, not clipped away
// (UI Text on an active canvas, world TextRenderer); rich-text tags removed.
struct VisibleText {
  std::string path;
  std::string text;
};
std::vector<VisibleText> VisibleTexts();
// The text as shown, without <color=...>, <b> and similar tags.
std::string StripRichText(std::string_view text);

// One JSON object a line for every object of every open scene (the persistent one too):
// path, name, active, rect {x, y, w, h} in design pixels (or null), interactable, taps
// (TapRefusal has nothing against it), covered_by (or null) and text (for texts).
std::string DumpUi();

}  // namespace bouquet
