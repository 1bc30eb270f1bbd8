/*
 * Drives tweens and sequences from the loop's tween stage. Adopt hands a new core to the loop's
 * Manager, whose Tick adds up elapsed time, calls GotoElapsed to render the matching position, and
 * calls Finish at the end. A tween put in a sequence is marked nested: the Manager drops it and
 * the sequence moves it through Sweep and Step. Callbacks may kill tweens or make new ones at
 * nearly every step, so the code tests Ended again after running them and parks new cores in a
 * pending list. Settings that shape a sequence must be made before it starts, when its items are
 * sorted and frozen.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"

namespace engine {
namespace detail {

// ---- one tween -----------------------------------------------------------------------
float TweenCore::EaseAt(float u) const { return curve ? curve->Evaluate(u) : EaseValue(ease, u); }

bool TweenCore::GotoElapsed(double t) { return GotoElapsedWith(t, 0); }

bool TweenCore::GotoElapsedWith(double t, int loopsOverride) {
  // A negative count loops without end, but inside a sequence it counts as one loop, since the
  // timeline needs a finite length. A positive override wins over both and is how GotoEnd closes
  // an endless tween.
  int n = loopsOverride > 0 ? loopsOverride : (loops < 0 && nested ? 1 : loops);
  if (n == 0) n = 1;
  if (t < delay) {
    if (!started) return false;
    t = delay;  // a yoyo sequence running back over a delay shows the start
  }
  // The first time past the delay captures the start state, so changes made during the delay are
  // taken into account.
  if (!started) {
    started = true;
    Capture();
  }
  double u = t - delay;
  bool done;
  if (duration <= 0) {
    // Without a length there is no position to compute: the last loop is rendered once and the
    // tween is done, even when it loops without end.
    Render(std::max(n, 1) - 1, 0, false);
    done = true;
  } else {
    // Frame deltas are summed, so 15 frames of 1/60 s may fall a hair short of 0.25 s.
    constexpr double kSlack = 1e-6;
    done = n > 0 && u >= duration * n - kSlack;
    int loop;
    double pos;
    if (done) {
      loop = n - 1;
      pos = duration;
    } else {
      // The slack moves a time just short of a boundary into the next loop, where the clamp turns
      // the slightly negative position into 0.
      loop = static_cast<int>(std::floor((u + kSlack) / duration));
      pos = std::clamp(u - loop * duration, 0.0, duration);
    }
    bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    // With a duration of 0.25 and two yoyo loops, u = 0.35 gives loop 1 and pos 0.10, which is
    // rendered backward at 0.15.
    Render(loop, backward ? duration - pos : pos, backward);
  }
  if (onUpdate && !Ended()) {
    // Called through a copy, because a callback that kills this tween makes Finish clear onUpdate
    // while it is still running.
    auto fn = onUpdate;
    fn();
  }
  return done;
}

void TweenCore::GotoEnd() {
  if (loops >= 0) {
    GotoElapsed(FullDuration());
    return;
  }
  // Ends an endless tween at the close of its current loop: with no delay, duration 2 and elapsed
  // 5, n is 3 and the jump goes to 6. In yoyo mode an even n therefore ends on the start value.
  int n = duration > 0 ? static_cast<int>(std::floor(std::max(0.0, elapsed - delay) / duration)) + 1 : 1;
  GotoElapsedWith(delay + duration * n, n);
}

// The single exit for a tween that ends while the loop lives. The phase changes first, so a Kill
// from inside a callback returns at once. silent skips onComplete and onKill, but waiters still
// get their result.
void TweenCore::Finish(bool completed, bool silent) {
  if (Ended()) return;
  phase = completed ? Phase::Completed : Phase::Killed;
  auto complete = std::move(onComplete);
  auto kill = std::move(onKill);
  onComplete = nullptr;
  onKill = nullptr;
  onUpdate = nullptr;
  if (!silent) {
    if (completed && complete) complete();
    if (kill) kill();
  }
  auto ws = std::move(waiters);
  waiters.clear();
  Release(completed);
  // Comes last because SetResult resumes the awaiting coroutine right here, and that code should
  // find the tween fully ended and its children released.
  for (auto& w : ws) w.SetResult(completed);
}

// ---- sequences ---------------------------------------------------------------------------
class SequenceCore final : public TweenCore {
 public:
  // Holds either a tween or a callback; an item without a tween has length 0. done stops a forward
  // pass from reporting the same end twice in one loop.
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
    bool done = false;  // reached its end in the current loop
    double Length() const { return tween ? tween->FullDuration() : 0; }
  };
  // In insertion order until Capture sorts it by start time.
  std::vector<Item> items;
  // Start of the most recently inserted tween, which is where Join places the next one. Callbacks
  // leave it alone.
  double lastStart = 0;
  bool frozen = false;

  bool IsSequence() const override { return true; }

  bool Add(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
    if (frozen || Ended()) {
      Log::Warning("Sequence: cannot add to a sequence that has started or ended");
      return false;
    }
    at = std::max(0.0, at);
    Item item{at, std::move(tween), std::move(callback)};
    // The length is read once, here, so later changes to the child do not widen the timeline. An
    // item of length 2 placed at 0.5 stretches a duration of 1 to 2.5.
    duration = std::max(duration, at + item.Length());
    items.push_back(std::move(item));
    return true;
  }

  // Ends matching children with their onKill, and looks inside the others for deeper matches. The
  // sequence itself plays on, and Step skips what was ended.
  void KillNestedOf(const Object* t) override {
    for (auto& it : items) {
      if (!it.tween || it.tween->Ended()) continue;
      if (it.tween->target.get() == t) it.tween->Finish(false, false);
      else it.tween->KillNestedOf(t);
    }
  }

 protected:
  void Capture() override {
    frozen = true;
    // Sweep relies on this order to stop early. The stable sort keeps items with equal starts in
    // the order they were added, so the later one is applied last going forward.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.at < b.at; });
  }

  void Render(int loop, double pos, bool backward) override {
    if (loop != lastLoop_) {
      // Plays the rest of the old loop before the new one begins. Going from 0.9 in one loop to
      // 0.1 in the next, with duration 1, sweeps 0.9 to 1, clears the done flags, then sweeps 0 to
      // 0.1.
      if (lastLoop_ >= 0) Sweep(lastPos_, lastBackward_ ? 0 : duration, lastBackward_, false);
      for (auto& it : items) it.done = false;
      Sweep(backward ? duration : 0, pos, backward, true);
    } else {
      Sweep(lastPos_, pos, backward, false);
    }
    lastLoop_ = loop;
    lastPos_ = pos;
    lastBackward_ = backward;
  }

  void Release(bool completed) override {
    // Taken out first, since a child's waiter resumes inside Finish and may reach this sequence
    // again. The children end silently because Sweep has already run their onComplete where it was
    // due.
    auto all = std::move(items);
    items.clear();
    for (auto& it : all)
      if (it.tween) it.tween->Finish(completed, true);
  }

 private:
  // Applies every item the playhead touched going from `from` to `to`, in timeline order
  // forwards and reverse order backwards, so that the last tween to touch a value wins.
  void Sweep(double from, double to, bool backward, bool inclusive) {
    if (!backward) {
      for (size_t i = 0; i < items.size() && !Ended(); ++i) {
        Item& it = items[i];
        double s = it.at, e = s + it.Length();
        if (s > to) break;
        // A sweep covers times after from, up to and including to. A callback at 1.0 fires in the
        // sweep 0.8 to 1.0 and not again in 1.0 to 1.2; one at 0 needs the inclusive sweep that
        // opens a loop.
        if (!(e > from || (inclusive && e >= from))) continue;
        if (!it.tween) {
          if (!it.done && it.callback) {
            it.done = true;
            // The copy outlives the item, which is gone if the callback kills the sequence.
            auto fn = it.callback;
            fn();
          }
          continue;
        }
        int state = Step(it, std::min(to - s, it.Length()));
        if (state == kGone) continue;
        if (!it.done && state == kAtEnd) {
          it.done = true;
          // The Manager does not finish nested tweens, so their completion is reported here. The
          // function is copied, not moved, because a looping sequence needs it again in the next
          // loop.
          if (it.tween->onComplete) {
            auto fn = it.tween->onComplete;
            fn();
          }
        }
      }
    } else {
      for (size_t i = items.size(); i-- > 0 && !Ended();) {
        Item& it = items[i];
        double s = it.at, e = s + it.Length();
        // Callbacks do not fire while running backward, and items the playhead has not yet come
        // back to are skipped.
        if (!it.tween || e < to) continue;
        if (!(s < from || (inclusive && s <= from))) continue;
        // The clamp sets an item to its start once the playhead has passed it: an item at 1 with
        // length 1, swept from 1.5 to 0.5, is rendered at 0.
        Step(it, std::clamp(to - s, 0.0, it.Length()));
      }
    }
  }

  enum { kGone, kMoving, kAtEnd };
  // kGone when the item was killed or its own target died.
  int Step(Item& it, double t) {
    auto& tw = it.tween;
    if (tw->Ended()) return kGone;
    // The Manager ignores nested tweens, so a lost target of a child has to be noticed here.
    if (tw->TargetLost()) {
      tw->Finish(false, true);
      return kGone;
    }
    bool end = tw->GotoElapsed(t);
    return tw->Ended() ? kGone : end ? kAtEnd : kMoving;
  }

  // -1 means nothing has been rendered yet. The three fields record where the last sweep stopped,
  // which is where the next one in the same loop begins.
  int lastLoop_ = -1;
  double lastPos_ = 0;
  bool lastBackward_ = false;
};

std::shared_ptr<TweenCore> MakeSequenceCore() { return std::make_shared<SequenceCore>(); }

// ---- the per-loop list ---------------------------------------------------------------------
class Manager {
 public:
  explicit Manager(Loop& loop) : loop_(loop) {}
  ~Manager() {
    // The loop is going away; its roots are already destroyed, so nothing is resumed.
    for (auto* list : {&active_, &pending_})
      for (auto& c : *list) c->Abandon();
  }

  // New cores wait here until the next Tick, which leaves time to put them in a sequence before
  // they would run by themselves.
  void Add(std::shared_ptr<TweenCore> core) { pending_.push_back(std::move(core)); }

  void Tick() {
    const Time& time = loop_.time();
    for (auto& p : pending_)
      if (!p->nested && !p->Ended()) active_.push_back(std::move(p));
    pending_.clear();
    // Tweens made during this loop go to pending_, so indices stay valid.
    const size_t n = active_.size();
    for (size_t i = 0; i < n; ++i) {
      std::shared_ptr<TweenCore> core = active_[i];
      // A tween still in its delay has not started, so a callback earlier in this pass can have
      // moved it into a sequence, which drives it from then on.
      if (core->Ended() || core->nested) continue;
      // Tested before paused, so a paused tween whose target is gone is still cleaned up.
      if (core->TargetLost()) {
        core->Finish(false, true);
        continue;
      }
      if (core->paused) continue;
      // The creation frame adds nothing, because its delta covers time from before the tween
      // existed.
      core->elapsed += core->createdFrame == time.frameCount ? 0 : time.deltaTime;
      bool done = core->GotoElapsed(core->elapsed);
      // Rendering runs user code, which may have ended the tween or destroyed its target, so both
      // are tested again before completion is reported.
      if (core->Ended()) continue;
      if (core->TargetLost()) core->Finish(false, true);
      else if (done) core->Finish(true, false);
    }
    std::erase_if(active_, [](const auto& c) { return c->Ended() || c->nested; });
  }

  template <class F>
  void ForEachLive(F&& f) {
    // Copies: callbacks may add tweens while we walk.
    std::vector<std::shared_ptr<TweenCore>> all = active_;
    // Pending cores are included so that a tween made earlier in this frame can be found and
    // killed. The state is read just before each call, as f may end later entries.
    all.insert(all.end(), pending_.begin(), pending_.end());
    for (auto& c : all)
      if (!c->Ended() && !c->nested) f(c);
  }

 private:
  Loop& loop_;
  std::vector<std::shared_ptr<TweenCore>> active_;
  std::vector<std::shared_ptr<TweenCore>> pending_;
};

// Ends a tween without calling its functions or answering its waiters, for when the Manager goes
// away with the loop.
void TweenCore::Abandon() {
  phase = Phase::Killed;
  onComplete = onUpdate = onKill = nullptr;
  waiters.clear();
  Release(false);
}

namespace {
struct Binding {
  Loop* loop;
  // Weak, so this list does not keep a Manager alive after its loop's hook has been released.
  std::weak_ptr<Manager> manager;
};
std::vector<Binding>& Bindings() {
  static std::vector<Binding> b;
  return b;
}

// The loop's manager; its tween-stage hook owns it, so it goes when the loop goes.
std::shared_ptr<Manager> ManagerOf(Loop* loop, bool create) {
  if (!loop) return nullptr;
  auto& all = Bindings();
  std::erase_if(all, [](const Binding& b) { return b.manager.expired(); });
  for (auto& b : all)
    if (b.loop == loop)
      if (auto m = b.manager.lock()) return m;
  // Queries and kills pass false, so asking about tweens does not install a hook on a loop that
  // has none.
  if (!create) return nullptr;
  auto m = std::make_shared<Manager>(*loop);
  loop->AddHook(Stage::Tweens, [m] { m->Tick(); });
  all.push_back({loop, m});
  return m;
}
}  // namespace
}  // namespace detail

// ---- handles ---------------------------------------------------------------------------------
Tween Tween::Adopt(std::shared_ptr<detail::TweenCore> core) {
  Loop* loop = Loop::Current();
  if (!loop) {
    Log::Error("Tween: created with no frame loop; it will never run");
    // Marked as ended so that the handle reads as inactive and Waiter answers false at once
    // instead of leaving a coroutine waiting.
    core->phase = detail::TweenCore::Phase::Killed;
    return Tween(std::move(core));
  }
  core->createdFrame = loop->time().frameCount;
  detail::ManagerOf(loop, true)->Add(core);
  return Tween(std::move(core));
}

Tween& Tween::SetEase(Ease ease) {
  if (core_) {
    core_->ease = ease;
    // EaseAt prefers a curve when there is one, so it must go for the named ease to take effect.
    core_->curve.reset();
  }
  return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
  if (core_) core_->curve = std::make_shared<AnimationCurve>(std::move(curve));
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (core_) core_->delay = std::max(0.f, seconds);
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (core_) {
    core_->loops = loops == 0 ? 1 : loops;
    core_->loopType = type;
  }
  return *this;
}
Tween& Tween::From() {
  if (core_ && !core_->started) core_->from = true;
  return *this;
}
// Holds one function: a later call replaces the earlier one, including the function DelayedCall
// stores here.
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (core_ && !core_->Ended()) core_->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (core_ && !core_->Ended()) core_->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (core_ && !core_->Ended()) core_->onKill = std::move(fn);
  return *this;
}

// With complete set, the tween first jumps to its end, which renders and may call onUpdate, then
// finishes as completed. A lost target ends it silently and without rendering, whatever was asked.
void Tween::Kill(bool complete) {
  if (!core_ || core_->Ended()) return;
  if (core_->TargetLost()) {
    core_->Finish(false, true);
    return;
  }
  if (complete) core_->GotoEnd();
  if (core_->Ended()) return;  // a callback on the way killed it
  if (core_->TargetLost()) core_->Finish(false, true);
  else core_->Finish(complete, false);
}

void Tween::Pause() {
  if (core_) core_->paused = true;
}
void Tween::Play() {
  if (core_) core_->paused = false;
}
bool Tween::IsActive() const { return core_ && !core_->Ended() && !core_->TargetLost(); }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }
bool Tween::IsComplete() const { return core_ && core_->phase == detail::TweenCore::Phase::Completed; }
// The length of one loop, without the delay or repeats, whereas Elapsed counts the delay too.
float Tween::Duration() const { return core_ ? static_cast<float>(core_->duration) : 0.f; }
float Tween::Elapsed() const { return core_ ? static_cast<float>(core_->elapsed) : 0.f; }

// Completes at once for an empty or ended tween. Otherwise the stored copy shares state with the
// returned source, and Finish sets it.
CompletionSource<bool> Tween::Waiter() const {
  CompletionSource<bool> source;
  if (!core_) source.SetResult(false);
  else if (core_->Ended()) source.SetResult(core_->phase == detail::TweenCore::Phase::Completed);
  else core_->waiters.push_back(source);
  return source;
}

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
  return FromTo<float>({}, std::move(onUpdate), from, to, duration);
}
Tween Tween::Value(Ref<Object> target, float from, float to, float duration, std::function<void(float)> onUpdate) {
  return FromTo<float>(std::move(target), std::move(onUpdate), from, to, duration);
}

Tween Tween::DelayedCall(float seconds, std::function<void()> fn, Ref<Object> target) {
  auto core = std::make_shared<detail::ProgressCore>();
  // Must be read before target is moved from.
  core->hasTarget = bool(target);
  core->target = std::move(target);
  core->delay = std::max(0.f, seconds);
  // The call is the completion callback, so a plain Kill drops it while Kill(true) runs it early.
  core->onComplete = std::move(fn);
  return Adopt(std::move(core));
}

// ---- sequences ---------------------------------------------------------------------------------
namespace {
// Returns null for an empty handle or a plain tween, which turns the builder methods below into
// no-ops. IsSequence is what justifies the static_cast.
detail::SequenceCore* SeqOf(const std::shared_ptr<detail::TweenCore>& c) {
  return c && c->IsSequence() ? static_cast<detail::SequenceCore*>(c.get()) : nullptr;
}
}  // namespace

Sequence Sequence::Create(Ref<Object> target) {
  auto core = detail::MakeSequenceCore();
  core->hasTarget = bool(target);
  core->target = std::move(target);
  core->ease = Ease::Linear;  // the timeline runs at its own pace; each tween eases itself
  return Sequence(Adopt(std::move(core)));
}

namespace {
// Empty, ended and self-inserted tweens are refused quietly; one that has started or already has a
// parent is refused with a warning.
bool Adoptable(const Tween& t, const detail::TweenCore* self) {
  auto& c = t.core();
  if (!c || c->Ended() || c.get() == self) return false;
  if (c->nested || c->started) {
    Log::Warning("Sequence: a tween that is already running or in a sequence cannot be added");
    return false;
  }
  return true;
}
}  // namespace

Sequence& Sequence::Insert(float at, Tween tween) {
  auto* s = SeqOf(core());
  if (!s || !Adoptable(tween, s)) return *this;
  if (s->Add(at, tween.core(), nullptr)) {
    // Set only after Add accepts the tween, so a refused one goes on running by itself. From here
    // on the Manager leaves it to the sequence.
    tween.core()->nested = true;
    s->lastStart = std::max(0.f, at);
  }
  return *this;
}
// Appending tweens of 1 s and 2 s and then joining one of 0.5 s gives starts 0, 1 and 1 and a
// total of 3 s.
Sequence& Sequence::Append(Tween tween) {
  auto* s = SeqOf(core());
  return s ? Insert(static_cast<float>(s->duration), std::move(tween)) : *this;
}
Sequence& Sequence::Join(Tween tween) {
  auto* s = SeqOf(core());
  return s ? Insert(static_cast<float>(s->lastStart), std::move(tween)) : *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  auto* s = SeqOf(core());
  // Only the end moves, so the next Append starts later while Join still uses the last tween's
  // start. A trailing interval keeps the sequence running.
  if (s && !s->frozen && seconds > 0) s->duration += seconds;
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  auto* s = SeqOf(core());
  if (!s || s->frozen || seconds <= 0) return *this;
  // Shifts starts, total and lastStart together, so a later Join still lines up: starts 0 and 1
  // become 0.5 and 1.5 for an interval of 0.5.
  for (auto& it : s->items) it.at += seconds;
  s->duration += seconds;
  s->lastStart += seconds;
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  auto* s = SeqOf(core());
  return s ? InsertCallback(static_cast<float>(s->duration), std::move(fn)) : *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (auto* s = SeqOf(core())) s->Add(at, nullptr, std::move(fn));
  return *this;
}
float Sequence::TimelineLength() const {
  auto* s = SeqOf(core());
  return s ? static_cast<float>(s->duration) : 0.f;
}

// ---- the loop's tweens -------------------------------------------------------------------------
namespace Tweens {
// The count covers tweens and sequences bound to target directly; children ended inside other
// sequences are not counted. The null test matters because tweens without a target would otherwise
// match.
int Kill(const Object* target, bool complete) {
  if (!target) return 0;
  auto m = detail::ManagerOf(Loop::Current(), false);
  if (!m) return 0;
  int n = 0;
  m->ForEachLive([&](const std::shared_ptr<detail::TweenCore>& c) {
    if (c->target.get() == target) {
      Tween(c).Kill(complete);
      ++n;
    } else {
      c->KillNestedOf(target);
    }
  });
  return n;
}

int KillAll(bool complete) {
  auto m = detail::ManagerOf(Loop::Current(), false);
  if (!m) return 0;
  int n = 0;
  m->ForEachLive([&](const std::shared_ptr<detail::TweenCore>& c) {
    Tween(c).Kill(complete);
    ++n;
  });
  return n;
}

bool IsTweening(const Object* target) {
  bool found = false;
  if (auto m = detail::ManagerOf(Loop::Current(), false))
    m->ForEachLive([&](const std::shared_ptr<detail::TweenCore>& c) {
      // Looks at top-level tweens only; one driven by a sequence is not reported under its own
      // target.
      if (target && c->target.get() == target && !c->TargetLost()) found = true;
    });
  return found;
}

size_t ActiveCount() {
  size_t n = 0;
  if (auto m = detail::ManagerOf(Loop::Current(), false))
    m->ForEachLive([&](const std::shared_ptr<detail::TweenCore>&) { ++n; });
  return n;
}

// ---- Transform shorthands ----------------------------------------------------------------------
namespace {
// Shorthands are bound to the game object, so that is what Tweens::Kill must be given, not the
// Transform.
Ref<Object> Owner(Transform& t) { return Ref<Object>(t.gameObject()); }
}  // namespace

Tween Move(Transform& t, Vec2 to, float duration) {
  // The lambdas keep a raw pointer, so they depend on the owner being the target and on TargetLost
  // being tested before each render.
  Transform* p = &t;
  return Tween::To<Vec2>(Owner(t), [p] { return p->position(); }, [p](Vec2 v) { p->SetPosition(v); }, to, duration);
}
// The setter reads y afresh every time, so a MoveX and a MoveY can run on the same object
// together.
Tween MoveX(Transform& t, float x, float duration) {
  Transform* p = &t;
  return Tween::To<float>(Owner(t), [p] { return p->position().x; },
                          [p](float v) { p->SetPosition({v, p->position().y}); }, x, duration);
}
Tween MoveY(Transform& t, float y, float duration) {
  Transform* p = &t;
  return Tween::To<float>(Owner(t), [p] { return p->position().y; },
                          [p](float v) { p->SetPosition({p->position().x, v}); }, y, duration);
}
Tween LocalMove(Transform& t, Vec2 to, float duration) {
  Transform* p = &t;
  return Tween::To<Vec2>(Owner(t), [p] { return p->localPosition(); }, [p](Vec2 v) { p->SetLocalPosition(v); }, to,
                         duration);
}
Tween LocalMoveX(Transform& t, float x, float duration) {
  Transform* p = &t;
  return Tween::To<float>(Owner(t), [p] { return p->localPosition().x; },
                          [p](float v) { p->SetLocalPosition({v, p->localPosition().y}); }, x, duration);
}
Tween LocalMoveY(Transform& t, float y, float duration) {
  Transform* p = &t;
  return Tween::To<float>(Owner(t), [p] { return p->localPosition().y; },
                          [p](float v) { p->SetLocalPosition({p->localPosition().x, v}); }, y, duration);
}
Tween Scale(Transform& t, Vec2 to, float duration) {
  Transform* p = &t;
  return Tween::To<Vec2>(Owner(t), [p] { return p->localScale(); }, [p](Vec2 v) { p->SetLocalScale(v); }, to,
                         duration);
}
Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vec2{to, to}, duration); }
Tween Rotate(Transform& t, float degrees, float duration) {
  Transform* p = &t;
  return Tween::To<float>(Owner(t), [p] { return p->localRotation(); }, [p](float v) { p->SetLocalRotation(v); },
                          degrees, duration);
}

namespace {
// A tween of the scale around the value found when it starts; offset(u) is 0 at u = 1.
Tween ScaleOffset(Transform& t, float duration, std::function<Vec2(float)> offset) {
  auto core = std::make_shared<detail::ProgressCore>();
  core->hasTarget = true;
  core->target = Owner(t);
  core->duration = std::max(0.f, duration);
  // offset receives plain progress and does its own shaping and fading.
  core->ease = Ease::Linear;
  struct State {
    bool init = false;
    Vec2 base;
  };
  // Shared so that copies of the function use the same base scale.
  auto st = std::make_shared<State>();
  Transform* p = &t;
  core->fn = [p, st, offset = std::move(offset)](float u) {
    // The base is read on the first render, after any delay, not when the tween is made.
    if (!st->init) {
      st->init = true;
      st->base = p->localScale();
    }
    // Writes the exact base at the end, so rounding in offset leaves no trace in the scale.
    p->SetLocalScale(u >= 1 ? st->base : st->base + offset(u));
  };
  return Tween::Adopt(std::move(core));
}
}  // namespace

Tween PunchScale(Transform& t, Vec2 punch, float duration, int vibrato, float elasticity) {
  // Counts half waves. With vibrato 1 it is 1.5, so at u = 1/3 the sine peaks at 1 and the fade
  // leaves two thirds of punch.
  float cycles = static_cast<float>(std::max(1, vibrato)) + 0.5f;
  return ScaleOffset(t, duration, [punch, cycles, elasticity](float u) {
    float wave = std::sin(u * kPi * cycles);
    // Scales the swings below the base: 0 removes them, 1 keeps them at full strength.
    if (wave < 0) wave *= std::clamp(elasticity, 0.f, 1.f);
    return punch * (wave * (1 - u));
  });
}

Tween ShakeScale(Transform& t, float strength, float duration, int vibrato) {
  float f = static_cast<float>(std::max(1, vibrato));
  return ScaleOffset(t, duration, [strength, f](float u) {
    // Two incommensurate waves per axis look random without a random source.
    float x = std::sin(u * f * 6.283f) * std::cos(u * f * 2.17f);
    // The phase shift keeps y from swinging in step with x. Equal arguments always give the same
    // shake, and 1 - u fades it out.
    float y = std::sin(u * f * 5.11f + 1.3f) * std::cos(u * f * 3.07f);
    return Vec2{x, y} * (strength * (1 - u));
  });
}
}  // namespace Tweens

}  // namespace engine
