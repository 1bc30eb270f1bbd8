#include "app/InputCommands.h"

#include <cmath>
#include <cstdlib>

#include "app/App.h"
#include "app/Scenes.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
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

bool IsUnder(GameObject* go, GameObject* ancestor) {
  for (GameObject* g = go; g; g = g->parent())
    if (g == ancestor) return true;
  return false;
}

Task<void> Tap(std::vector<std::string> args) {
  if (args.size() != 2) throw ScriptError("tap takes X Y (design-frame pixels)");
  In::InputInjector::Tap(Number(args[0], "tap"), Number(args[1], "tap"));
  co_await In::InputInjector::WaitIdle();
}

// Taps the object's centre through the real hit test, so a covered button fails the run
// instead of being clicked behind the player's back.
Task<void> Click(std::vector<std::string> args) {
  if (args.size() != 1) throw ScriptError("click takes a scene path, e.g. Map/HUD/btnPlay");
  const std::string path = args[0];
  GameObject* go = Scenes().Find(path);
  if (!go) throw ScriptError("click: there is no object at " + path);
  if (!go->activeInHierarchy()) throw ScriptError("click: " + path + " is inactive");
  auto* rt = go->GetComponent<ui::RectTransform>();
  if (!rt) throw ScriptError("click: " + path + " is not a UI object");
  ui::EventSystem::Layout();
  Vec2 at = rt->ScreenCenter();
  ui::UiHit hit = ui::EventSystem::Raycast(at);
  if (!hit.object) throw ScriptError("click: nothing to hit at the centre of " + path);
  if (!IsUnder(hit.object, go)) throw ScriptError("click: " + hit.object->Path() + " is on top of " + path);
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
}

}  // namespace bouquet
