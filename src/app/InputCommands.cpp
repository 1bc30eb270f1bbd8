#include "app/InputCommands.h"

#include <cmath>
#include <cstdlib>

#include "app/App.h"
#include "app/Scenes.h"
#include "app/ScriptTools.h"
#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Ui.h"

namespace bouquet {
using namespace engine;
namespace In = engine::input;

namespace {
float Number(const std::string& word, const std::string& command) {
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  if (word.empty() || *end != '\0' || !std::isfinite(v)) throw ScriptError(command + ": '" + word + "' is not a number");
  return float(v);
}

Task<void> Tap(std::vector<std::string> args) {
  if (args.size() != 2) throw ScriptError("tap takes X Y (design-frame pixels)");
  In::InputInjector::Tap(Number(args[0], "tap"), Number(args[1], "tap"));
  co_await In::InputInjector::WaitIdle();
}

// Taps the object's centre, refused as press refuses it, so a covered button fails the run
// instead of being clicked behind the player's back.
Task<void> Click(std::vector<std::string> args) {
  if (args.size() != 1) throw ScriptError("click takes a scene path, e.g. Map/HUD/btnPlay");
  const std::string path = args[0];
  GameObject* go = Scenes().Find(path);
  if (!go) throw ScriptError("click: there is no object at " + path);
  ui::EventSystem::Layout();
  Vec2 at;
  if (std::string refusal = TapRefusal(go, &at); !refusal.empty()) throw ScriptError("click: " + path + ": " + refusal);
  In::InputInjector::TapWindow(at);
  co_await In::InputInjector::WaitIdle();
}

Task<void> Drag(std::vector<std::string> args) {
  if (args.size() != 5) throw ScriptError("drag takes X1 Y1 X2 Y2 SECONDS");
  float v[5];
  for (int i = 0; i < 5; ++i) v[i] = Number(args[i], "drag");
  if (v[4] < 0) throw ScriptError("drag: SECONDS must not be negative");
  In::InputInjector::Drag(v[0], v[1], v[2], v[3], v[4]);
  co_await In::InputInjector::WaitIdle();
}

Task<void> Key(std::vector<std::string> args) {
  if (args.size() != 1) throw ScriptError("key takes a NAME: escape (or back), return, a letter");
  std::string name = In::InputInjector::KeyName(args[0]);
  if (name.empty()) throw ScriptError("key: unknown key '" + args[0] + "'");
  In::InputInjector::Key(name);
  co_await In::InputInjector::WaitIdle();
}

constexpr size_t kCandidatesShown = 12;

// Taps the one object of that name a player could tap now. Waits for it (objects appear,
// popups open, layout settles), and taps only once the same object was the only pressable
// one on two frames running, so a screen built this frame has had its first layout.

Task<void> Press(std::vector<std::string> args) {
  std::optional<double> timeout = args.size() == 2 ? ParseSeconds(args[1]) : std::optional<double>(5.0);
  if (args.size() < 1 || args.size() > 2 || args[0].empty() || !timeout)
    throw ScriptError("press takes NAME [TIMEOUT_SECONDS]");
  const std::string name = args[0];
  double until = GetTime().time + *timeout;
  Ref<GameObject> previous;
  bool graceUsed = false;
  for (;;) {
    auto candidates = FindPressCandidates(name);
    std::vector<const PressCandidate*> pressable;
    for (auto& c : candidates)
      if (c.refusal.empty()) pressable.push_back(&c);
    if (pressable.size() == 1 && previous && pressable[0]->object == previous.get()) {
      In::InputInjector::TapWindow(pressable[0]->window);
      Log::Info("Script: pressed " + pressable[0]->path);
      co_await In::InputInjector::WaitIdle();
      co_return;
    }
    previous = Ref<GameObject>(pressable.size() == 1 ? pressable[0]->object : nullptr);
    bool late = GetTime().time >= until;
    // One found just now gets its second look even when the time is up.
    if (late && previous && !graceUsed) {
      graceUsed = true;
      co_await NextFrame();
      continue;
    }
    if (late) {
      std::string within = " within " + json::FormatNumber(*timeout) + " s";
      if (candidates.empty()) {
        std::string scenes;
        for (Scene* s : Scenes().scenes()) scenes += (scenes.empty() ? "" : ", ") + s->name();
        std::string similar;
        for (auto& n : SimilarNames(name, 5)) similar += (similar.empty() ? "; similar names: " : ", ") + n;
        throw ScriptError("no object is named " + name + within + " (open scenes: " + scenes + ")" + similar);
      }
      std::string list;
      for (size_t i = 0; i < candidates.size() && i < kCandidatesShown; ++i)
        list += (i ? "; " : "") + candidates[i].path + (candidates[i].refusal.empty() ? "" : " (" + candidates[i].refusal + ")");
      if (candidates.size() > kCandidatesShown) list += "; and " + std::to_string(candidates.size() - kCandidatesShown) + " more";
      if (pressable.size() > 1)
        throw ScriptError(std::to_string(pressable.size()) + " objects named " + name +
                          " can be pressed, use click with one of their paths: " + list);
      throw ScriptError("no object named " + name + " can be pressed" + within + ": " + list);
    }
    co_await NextFrame();
  }
}

// Types into the focused input field as a keyboard does: one character a frame.
// The most a `type` line types into a field without a character limit.
constexpr size_t kMaxTyped = 1000;

Task<void> Type(std::vector<std::string> args) {
  std::string text;
  for (size_t i = 0; i < args.size(); ++i) text += (i ? " " : "") + args[i];
  if (text.empty()) throw ScriptError("type takes TEXT (the rest of the line, or \"quoted\")");
  // A field focused by the press before may take its focus on the next frame.
  double until = GetTime().time + 1;
  while (!ui::EventSystem::Focused()) {
    if (GetTime().time >= until) throw ScriptError("no input field has the focus (press one first)");
    co_await NextFrame();
  }
  Ref<ui::InputField> field(ui::EventSystem::Focused());
  std::vector<std::string> characters;
  for (size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    characters.push_back(text.substr(i, n));
    i += n;
  }
  // A character a frame: what the field cannot take is not typed at all, so a long line does
  // not type for minutes into a full field.
  size_t room = kMaxTyped;
  if (field->characterLimit > 0) {
    size_t held = 0;
    for (unsigned char c : field->text()) held += (c & 0xC0) != 0x80;
    room = static_cast<size_t>(field->characterLimit) > held ? static_cast<size_t>(field->characterLimit) - held : 0;
  }
  if (characters.size() > room) {
    Log::Info("Script: type: " + ScenePath(field->gameObject()) + " takes " + std::to_string(room) + " more of the " +
              std::to_string(characters.size()) + " characters; the rest is not typed");
    characters.resize(room);
  }
  for (const std::string& c : characters) In::InputInjector::Type(c);
  co_await In::InputInjector::WaitIdle();
  if (field) Log::Info("Script: typed into " + ScenePath(field->gameObject()) + ", which now holds \"" + field->text() + "\"");
}

Task<void> Screenshot(std::vector<std::string> args) {
  if (args.size() != 1) throw ScriptError("screenshot takes a FILE (.png or .jpg)");
  std::string file = args[0];
  // The frame list of this frame is built at its render stage; take the next one.
  co_await NextFrame();
  Host* host = Host::Current();
  if (!host) throw ScriptError("screenshot: no host is running");
  if (!host->Screenshot(file)) throw ScriptError("screenshot: could not write " + file);
}
}  // namespace

void RegisterInputCommands() {
  RegisterScriptCommand("tap", Tap);
  RegisterScriptCommand("click", Click);
  RegisterScriptCommand("drag", Drag);
  RegisterScriptCommand("key", Key);
  RegisterScriptCommand("screenshot", Screenshot);
  RegisterScriptCommand("press", Press);
  RegisterScriptCommand("type", Type);
}

}  // namespace bouquet
