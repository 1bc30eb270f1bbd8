// The input stage: queued events to the UI first, then to world colliders and gestures;
// SDL events turned into pointers and keys; the injector's steps.
#include "engine/input/Input.h"

#include <SDL.h>

#include <deque>
#include <map>
#include <set>

#include "engine/input/InputState.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"

namespace engine::input {
namespace detail {

namespace {
// Remembers which loop the input state was made for. The pointer is weak, so the state can end
// with the loop's hooks and is then made anew by State().
struct Slot {
  Loop* loop = nullptr;
  std::weak_ptr<InputStateData> state;
};
Slot& CurrentSlot() {
  static Slot s;
  return s;
}
void RunStage();
}  // namespace

// Returns the state for the current loop, making a fresh one when the old one has expired or
// belongs to another loop. Making it also adds the hooks that run the input stage, so the first
// call has lasting effects.
InputStateData& State() {
  Loop* loop = Loop::Current();
  Slot& slot = CurrentSlot();
  auto live = slot.state.lock();
  if (!live || slot.loop != loop) {
    live = std::make_shared<InputStateData>();
    slot.loop = loop;
    slot.state = live;
    if (loop) {
      // The hooks own the state, so it ends with its loop.
      loop->AddHook(Stage::Input, [live] { RunStage(); });
      loop->AddHook(Stage::Fixed, [live] { Physics2D::StepTriggers(); });
    } else {
      // With no loop there are no hooks to own the state, so this static keeps it alive.
      static std::shared_ptr<InputStateData> loopless;
      loopless = live;
    }
    // The static makes this register once, however many states are made. HandleSdlEvent looks the
    // state up on each event, so one listener serves them all.
    static int listener = render::AddEventListener([](const SDL_Event& e) { Input::HandleSdlEvent(e); });
    (void)listener;
  }
  return *live;
}

namespace {
// Finds the pointer or adds it. The reference points into the vector, so adding or removing
// pointers later can invalidate it.
PointerInfo& PointerOf(int id) {
  auto& list = State().pointers;
  for (auto& p : list)
    if (p.id == id) return p;
  PointerInfo p;
  p.id = id;
  list.push_back(p);
  return list.back();
}

template <class F>
void SendCollider(Collider2D* c, F&& f) {
  if (!c || !c->IsAlive()) return;
  GameObject* go = c->gameObject();
  // The index and the freshly read size allow for a handler that adds components while the list is
  // being walked.
  for (size_t i = 0; i < go->components().size(); ++i) {
    Component* comp = go->components()[i].get();
    if (auto* h = dynamic_cast<IColliderPointerHandler*>(comp); h && comp->isActiveAndEnabled()) f(*h);
  }
}

// Offers the press to the UI first. If the UI takes it, onUi stays set until the lift and neither
// gestures nor colliders see this press.
void Down(int id, Vec2 pos) {
  auto& st = State();
  PointerInfo& p = PointerOf(id);
  // Adds up over all events of a frame: moves from 10 to 14 to 20 leave a delta of 10. RunStage
  // zeroes it.
  p.delta += pos - p.position;
  p.position = pos;
  p.pressed = true;
  p.pressedThisFrame = true;
  p.onUi = ui::EventSystem::PointerDown(id, pos);
  if (p.onUi) return;
  st.gestures.Down(id, pos);
  Collider2D* hit = Physics2D::OverlapPoint(Input::ScreenToWorld(pos));
  // Stored even when nothing was hit, and before the handlers run. The collider is held through a
  // Ref and looked up again at the lift.
  st.worldPress[id] = {Ref<Collider2D>(hit), pos, false};
  SendCollider(hit, [](auto& h) { h.OnMouseDown(); });
}

void Move(int id, Vec2 pos) {
  auto& st = State();
  PointerInfo& p = PointerOf(id);
  p.delta += pos - p.position;
  p.position = pos;
  // The UI hears of moves without a press too, for hovering; gestures and the world press need a
  // held pointer that is not on the UI.
  ui::EventSystem::PointerMove(id, pos);
  if (!p.pressed || p.onUi) return;
  st.gestures.Move(id, pos);
  if (auto it = st.worldPress.find(id); it != st.worldPress.end() &&
      Vec2::Distance(pos, it->second.start) >= ui::EventSystem::DragThreshold())
    it->second.dragged = true;
}

// Ends a press: the UI is told first, then, for a press that began in the world, the gestures and
// the collider that was pressed. OnMouseUp is sent wherever the pointer lifts; OnMouseUpAsButton
// needs a lift over the same collider without a drag.
void Up(int id, Vec2 pos) {
  auto& st = State();
  PointerInfo& p = PointerOf(id);
  p.delta += pos - p.position;
  p.position = pos;
  bool wasPressed = p.pressed;
  p.pressed = false;
  p.releasedThisFrame = wasPressed;
  ui::EventSystem::PointerUp(id, pos);
  if (!wasPressed || p.onUi) {
    p.onUi = false;
    return;
  }
  st.gestures.Up(id, pos);
  auto it = st.worldPress.find(id);
  if (it == st.worldPress.end()) return;
  WorldPress press = it->second;
  // Copied and erased before any handler runs, so the press is already over when they are called.
  st.worldPress.erase(it);
  Collider2D* c = press.collider.get();
  SendCollider(c, [](auto& h) { h.OnMouseUp(); });
  if (c && !press.dragged && Physics2D::OverlapPoint(Input::ScreenToWorld(pos)) == c)
    SendCollider(c, [](auto& h) { h.OnMouseUpAsButton(); });
}

// Multi-touch off: a pointer that goes down while another is held is dropped, with
// everything it does until it lifts.
bool Ignored(const RawEvent& e) {
  auto& st = State();
  switch (e.kind) {
    case RawEvent::Kind::Down:
      st.ignoredPointers.erase(e.pointer);  // its lift was lost: this is a new press
      if (st.multiTouch) return false;
      for (const PointerInfo& p : st.pointers)
        if (p.pressed && p.id != e.pointer) {
          st.ignoredPointers.insert(e.pointer);
          return true;
        }
      return false;
    case RawEvent::Kind::Move: return st.ignoredPointers.count(e.pointer) > 0;
    case RawEvent::Kind::Up:
    // The lift is swallowed and the id forgotten in one step. With finger 0 held, finger 1's down,
    // moves and up are all dropped, and its next press is judged afresh.
    case RawEvent::Kind::Cancel: return st.ignoredPointers.erase(e.pointer) > 0;
    default: return false;
  }
}

void Handle(const RawEvent& e) {
  auto& st = State();
  if (Ignored(e)) return;
  switch (e.kind) {
    case RawEvent::Kind::Down: Down(e.pointer, e.position); break;
    case RawEvent::Kind::Move: Move(e.pointer, e.position); break;
    case RawEvent::Kind::Up: Up(e.pointer, e.position); break;
    // Ends the press without a click: the gesture lets go of the pointer, but the collider gets
    // neither OnMouseUp nor OnMouseUpAsButton.
    case RawEvent::Kind::Cancel: {
      ui::EventSystem::PointerCancel(e.pointer);
      st.gestures.Up(e.pointer, e.position);
      st.worldPress.erase(e.pointer);
      PointerInfo& p = PointerOf(e.pointer);
      p.releasedThisFrame = p.pressed;
      p.pressed = false;
      p.onUi = false;
      break;
    }
    case RawEvent::Kind::Wheel: {
      // Counted even when the UI uses the scroll; only the zoom gesture depends on the UI leaving
      // it.
      st.wheel += e.wheel.y;
      Vec2 at = e.position;
      if (!ui::EventSystem::Scroll(at, e.wheel)) st.gestures.Wheel(at, e.wheel.y);
      break;
    }
    case RawEvent::Kind::Key: {
      // Recorded before the focused control is asked, so GetKeyDown reports keys that a text field
      // takes. Escape becomes a back event only if no control took it.
      st.keysDown.insert(e.text);
      if (ui::EventSystem::KeyForFocused(e.text)) break;
      if (e.text == "escape") st.onBack.Invoke();
      break;
    }
    case RawEvent::Kind::Text: ui::EventSystem::TextTyped(e.text); break;
  }
}

// Runs one frame of input: clears what belonged to the last frame, adds at most one injected step
// behind the real events, handles the batch, then wakes the waiters if nothing is left.
void RunStage() {
  auto& st = State();
  // Pointers lifted last frame are gone now; the mouse stays for hovering.
  std::erase_if(st.pointers, [](const PointerInfo& p) { return !p.pressed && p.id >= 0; });
  for (auto& p : st.pointers) {
    p.delta = {};
    p.pressedThisFrame = p.releasedThisFrame = false;
  }
  st.keysDown.clear();
  st.wheel = 0;
  if (!st.steps.empty()) {
    for (auto& e : st.steps.front()) st.queue.push_back(e);
    st.steps.pop_front();
  }
  std::deque<RawEvent> batch;
  // Events pushed by handlers land in the emptied queue and wait for the next frame, so the batch
  // does not change while it is walked.
  batch.swap(st.queue);
  for (auto& e : batch) Handle(e);
  if (st.steps.empty() && st.queue.empty()) {
    // Moved out first, so a waiter that resumes and waits again joins the new list and not the one
    // being walked.
    auto waiters = std::move(st.idleWaiters);
    st.idleWaiters.clear();
    for (auto& w : waiters) w.SetResult();
  }
}
}  // namespace
}  // namespace detail

using detail::State;

// ---- Input ---------------------------------------------------------------------------
namespace Input {

// Fetching the state is enough: that adds the hooks and the SDL listener.
void Install() { State(); }

void Push(RawEvent e) { State().queue.push_back(std::move(e)); }

namespace {
// Maps an SDL key to the name used in events, or to an empty string for keys that are not
// reported. Letters, digits and F1 to F12 are consecutive codes, so F5 becomes "f5" by its
// distance from F1.
std::string KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return "escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "return";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_SPACE: return "space";
    case SDLK_TAB: return "tab";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    default: break;
  }
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, char('a' + (k - SDLK_a)));
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, char('0' + (k - SDLK_0)));
  if (k >= SDLK_F1 && k <= SDLK_F12) return "f" + std::to_string(1 + k - SDLK_F1);
  return {};
}

// Gives each SDL finger the lowest free small id: with 0 and 1 held, lifting 0 lets the next
// finger be 0 again. An unknown finger yields -2 when create is false, which the caller drops and
// which cannot be mistaken for the mouse at -1.
int TouchId(SDL_FingerID finger, bool create) {
  auto& ids = State().fingerIds;
  if (auto it = ids.find(finger); it != ids.end()) return it->second;
  if (!create) return -2;
  std::set<int> used;
  for (auto& [f, id] : ids) used.insert(id);
  int id = 0;
  while (used.count(id)) ++id;
  ids[finger] = id;
  return id;
}
}  // namespace

// Only translates and queues; handlers run later, in RunStage. Events of no interest return early
// without a push.
void HandleSdlEvent(const SDL_Event& e) {
  const render::Display& d = render::GetDisplay();
  RawEvent r;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; their mouse copies would double them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
      r.kind = e.type == SDL_MOUSEBUTTONDOWN ? RawEvent::Kind::Down : RawEvent::Kind::Up;
      r.position = {float(e.button.x), float(e.button.y)};
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      r.kind = RawEvent::Kind::Move;
      r.position = {float(e.motion.x), float(e.motion.y)};
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      r.kind = RawEvent::Kind::Wheel;
      // This is the last handled mouse position, so a move still waiting in the queue is not in it
      // yet.
      r.position = mousePosition();
      r.wheel = {float(e.wheel.x) * sign, float(e.wheel.y) * sign};
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = TouchId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return;
      r.pointer = id;
      // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide is 400.
      r.position = {e.tfinger.x * d.windowWidth, e.tfinger.y * d.windowHeight};
      r.kind = e.type == SDL_FINGERDOWN ? RawEvent::Kind::Down
             : e.type == SDL_FINGERUP   ? RawEvent::Kind::Up
                                        : RawEvent::Kind::Move;
      // The id is free as soon as the lift is queued. A new finger may take it in the same frame,
      // as its press is queued behind this lift.
      if (e.type == SDL_FINGERUP) State().fingerIds.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_KEYDOWN: {
      std::string name = KeyOf(e.key.keysym.sym);
      // Key repeats are dropped except for backspace, so holding it goes on deleting.
      if (name.empty() || (e.key.repeat && name != "backspace")) return;
      r.kind = RawEvent::Kind::Key;
      r.text = name;
      break;
    }
    case SDL_TEXTINPUT:
      r.kind = RawEvent::Kind::Text;
      r.text = e.text.text;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
      // Presses that were under way end without clicks.
      for (auto& p : State().pointers)
        if (p.pressed) Push({RawEvent::Kind::Cancel, p.id, p.position, {}, {}});
      // Ignored consumes these and clears its set, so a lift lost with the focus does not leave a
      // pointer ignored.
      for (int id : State().ignoredPointers) Push({RawEvent::Kind::Cancel, id, {}, {}, {}});
      return;
    default: return;
  }
  Push(std::move(r));
}

const std::vector<PointerInfo>& Pointers() { return State().pointers; }

// Returns null for an unknown id. The result points into the pointer list, so it should not be
// kept beyond the frame.
const PointerInfo* GetPointer(int id) {
  for (auto& p : State().pointers)
    if (p.id == id) return &p;
  return nullptr;
}

Vec2 mousePosition() {
  const PointerInfo* p = GetPointer(-1);
  return p ? p->position : Vec2{};
}

float mouseScrollDelta() { return State().wheel; }

bool IsPointerOverUI(int pointerId) { return ui::EventSystem::IsPointerOverUI(pointerId); }

bool GetKeyDown(const std::string& name) { return State().keysDown.count(name) > 0; }

void SetMultiTouchEnabled(bool on) { State().multiTouch = on; }
bool MultiTouchEnabled() { return State().multiTouch; }

ui::Event<>& OnBack() { return State().onBack; }

PanZoomGesture& Gestures() { return State().gestures; }

void SetWorldCamera(render::Camera* camera) { State().worldCamera = camera; }

// Falls back to the main camera when none was set or the one set no longer exists.
render::Camera* WorldCamera() {
  if (render::Camera* c = State().worldCamera.get()) return c;
  return render::Camera::main();
}

Vec2 ScreenToWorld(Vec2 window) {
  if (render::Camera* c = WorldCamera()) return c->ScreenToWorldPoint(window);
  Vec2 d = ui::GetScreen().WindowToDesign(window);
  // Without a camera the design centre is the world origin and y turns to point up: a point
  // kPixelsPerUnit right of the centre maps to (1, 0).
  return {(d.x - ui::kDesignWidth / 2) / render::kPixelsPerUnit, (ui::kDesignHeight / 2 - d.y) / render::kPixelsPerUnit};
}

}  // namespace Input

// ---- InputInjector -------------------------------------------------------------------
namespace InputInjector {
namespace {
Vec2 ToWindow(float x, float y) { return ui::GetScreen().DesignToWindow({x, y}); }
// One call is one frame of input, since RunStage takes a single step each time.
void Step(std::vector<RawEvent> events) { State().steps.push_back(std::move(events)); }
RawEvent Ev(RawEvent::Kind k, int pointer, Vec2 pos) {
  RawEvent e;
  e.kind = k;
  e.pointer = pointer;
  e.position = pos;
  return e;
}
}  // namespace

void TapWindow(Vec2 w, int pointer) {
  // The mouse moves there first so hovering sees it, as a real pointer would.
  if (pointer < 0) Step({Ev(RawEvent::Kind::Move, pointer, w), Ev(RawEvent::Kind::Down, pointer, w)});
  else Step({Ev(RawEvent::Kind::Down, pointer, w)});
  // The lift is a step of its own, so the pointer is held for a frame between press and release.
  Step({Ev(RawEvent::Kind::Up, pointer, w)});
}

void Tap(float x, float y, int pointer) { TapWindow(ToWindow(x, y), pointer); }

void Press(float x, float y, int pointer) {
  Vec2 w = ToWindow(x, y);
  if (pointer < 0) Step({Ev(RawEvent::Kind::Move, pointer, w), Ev(RawEvent::Kind::Down, pointer, w)});
  else Step({Ev(RawEvent::Kind::Down, pointer, w)});
}

void Move(float x, float y, int pointer) { Step({Ev(RawEvent::Kind::Move, pointer, ToWindow(x, y))}); }

void Release(float x, float y, int pointer) { Step({Ev(RawEvent::Kind::Up, pointer, ToWindow(x, y))}); }

void Drag(float x1, float y1, float x2, float y2, double seconds, int pointer) {
  Loop* loop = Loop::Current();
  double frame = loop ? loop->options().frameSeconds : 1.0 / 60.0;
  // The small subtraction keeps rounding noise from adding a frame. At 1/60 s a frame, 0.5 s gives
  // 30 moves, so 32 steps with the press and the release; zero seconds still gives one move.
  int frames = std::max(1, int(std::ceil(seconds / frame - 1e-9)));
  Press(x1, y1, pointer);
  for (int k = 1; k <= frames; ++k) {
    float t = float(k) / frames;
    Move(Lerp(x1, x2, t), Lerp(y1, y2, t), pointer);
  }
  Release(x2, y2, pointer);
}

void Wheel(float x, float y, float notches) {
  Vec2 w = ToWindow(x, y);
  RawEvent e = Ev(RawEvent::Kind::Wheel, -1, w);
  e.wheel = {0, notches};
  Step({Ev(RawEvent::Kind::Move, -1, w), e});
}

void Key(const std::string& name) {
  RawEvent e;
  e.kind = RawEvent::Kind::Key;
  // Aliases become event names, such as "Esc" to "escape"; words KeyName does not know, such as
  // "f5", pass unchanged.
  e.text = KeyName(name).empty() ? name : KeyName(name);
  Step({e});
}

void Type(const std::string& utf8) {
  RawEvent e;
  e.kind = RawEvent::Kind::Text;
  e.text = utf8;
  Step({e});
}

// A step counts as one however many events it holds.
size_t Pending() { return State().steps.size() + State().queue.size(); }

// Finishes at once when nothing is pending, otherwise at the end of the input stage that empties
// both steps and queue, after their events were handled.
Task<void> WaitIdle() {
  if (Pending() == 0) co_return;
  CompletionSource<void> done;
  State().idleWaiters.push_back(done);
  co_await done.Wait();
}

// Ignores case and returns an empty string for a word it does not know.
std::string KeyName(const std::string& word) {
  std::string w;
  for (char c : word) w += char(std::tolower(static_cast<unsigned char>(c)));
  if (w == "escape" || w == "esc" || w == "back") return "escape";
  if (w == "return" || w == "enter") return "return";
  if (w == "backspace" || w == "space" || w == "tab" || w == "left" || w == "right" || w == "up" || w == "down") return w;
  if (w.size() == 1 && std::isalnum(static_cast<unsigned char>(w[0]))) return w;
  return {};
}

}  // namespace InputInjector
}  // namespace engine::input
