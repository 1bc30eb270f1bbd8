// Tweens: values animated over frame time, ticked at the loop's tween stage.
// Guarantees: a tween bound to a target dies silently with it (no callback, setter or
// getter runs once the target is destroyed); a tween created during frame F measures its
// time from F, so it shows its start value in F's tween stage (when created before it) and
// ends exactly `delay + duration * loops` seconds of frame time later. A tween created
// inside the tween stage first moves in the next frame. Main thread only.
#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in 0..1: 0 at 0 and 1 at 1; Back and Elastic overshoot in between.
float EaseValue(Ease ease, float t);

// Keys (time, value) joined by cubic Hermite segments. Keys added without tangents get
// automatic ones: the slope between their neighbours, flat at the first and last key.
// Outside the key range the curve holds its first/last value.
class AnimationCurve {
 public:
  struct Key {
    float time = 0, value = 0;
    float inTangent = 0, outTangent = 0;
    bool autoTangent = true;
  };
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<std::pair<float, float>> keys);
  // Straight line from (t0, v0) to (t1, v1), and the classic ease-in-out S curve.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Keeps keys sorted by time; a key at an existing time replaces that key's value.
  // Returns the key's index.
  int AddKey(float time, float value);
  int AddKey(Key key);
  void RemoveKey(int index);
  const std::vector<Key>& keys() const { return keys_; }
  size_t length() const { return keys_.size(); }
  // 0 with no keys; clamped outside the key range.
  float Evaluate(float time) const;

 private:
  void UpdateAutoTangents();
  std::vector<Key> keys_;
};

enum class LoopType { Restart, Yoyo };

class Sequence;
namespace detail {
class TweenCore;
class Manager;
}  // namespace detail

// A handle to a tween or sequence; copies share the tween. An empty handle ignores calls.
// Awaiting: `bool completed = co_await tween;` resumes inside the tween stage right after
// OnComplete when the tween completes (true), or at once when it is killed or its target
// dies (false). Awaiting a tween that already ended resumes at once.
class Tween {
 public:
  Tween() = default;

  // ---- settings: before the tween starts moving (after that they still apply, from then on)
  Tween& SetEase(Ease ease);
  // The curve maps progress 0..1 to eased progress; keys usually span time 0..1.
  Tween& SetEase(AnimationCurve curve);
  Tween& SetDelay(float seconds);
  // loops < 0 repeats until killed; Yoyo runs every second loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Runs from the given end value to the value found when the tween starts.
  Tween& From();
  Tween& OnComplete(std::function<void()> fn);
  // After every step that moved the value.
  Tween& OnUpdate(std::function<void()> fn);
  // When the tween ends by completing or by Kill (not when its target dies).
  Tween& OnKill(std::function<void()> fn);

  // ---- control
  // Stops the tween; with complete it first jumps to its end and calls OnComplete.
  void Kill(bool complete = false);
  void Complete() { Kill(true); }
  void Pause();
  void Play();

  bool Valid() const { return bool(core_); }
  // Not yet completed, killed or dead with its target.
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // One loop, without the delay.
  float Duration() const;
  // Seconds of frame time since it began, delay included.
  float Elapsed() const;

  auto operator co_await() const { return Waiter().Wait(); }
  Task<bool> AsTask() const { return Waiter().AsTask(); }

  // ---- creation
  // Animates getter()'s value (read when the tween starts) to end. T: float, double, Vec2, Color.
  template <class T>
  static Tween To(Ref<Object> target, std::function<std::type_identity_t<T>()> getter,
                  std::function<void(std::type_identity_t<T>)> setter, T end, float duration);
  // From a given start, with no getter.
  template <class T>
  static Tween FromTo(Ref<Object> target, std::function<void(std::type_identity_t<T>)> setter, T from, T to,
                      float duration);
  // A public field of an object that the tween is bound to: Tween::Field(group, &CanvasGroup::alpha, 0.f, 0.2f).
  template <class C, class T>
  static Tween Field(C* object, T C::*field, std::type_identity_t<T> end, float duration);
  // A getter/setter member pair: Tween::Member(go, &Thing::size, &Thing::SetSize, 2.f, 1.f).
  template <class C, class T, class G>
  static Tween Member(C* object, G getter, void (C::*setter)(T), std::remove_cvref_t<T> end, float duration);
  // Plain numbers, such as a count-up on a label; with a target it dies with it.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate);
  static Tween Value(Ref<Object> target, float from, float to, float duration, std::function<void(float)> onUpdate);
  // Calls fn after seconds of frame time (a killable, awaitable timer).
  static Tween DelayedCall(float seconds, std::function<void()> fn, Ref<Object> target = {});

  // Internal: the shared state, and starting a new core on the current loop.
  const std::shared_ptr<detail::TweenCore>& core() const { return core_; }
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}
  static Tween Adopt(std::shared_ptr<detail::TweenCore> core);

 private:
  CompletionSource<bool> Waiter() const;
  std::shared_ptr<detail::TweenCore> core_;
};

// Tweens placed on one timeline. Append puts a tween at the current end, Join runs it with
// the previous one, Insert at a time. A sequence is a tween: awaitable, killable, loopable,
// and bound to its target when it has one. Build it fully before it starts (its first
// tween stage); the tweens added to it no longer run on their own.
class Sequence : public Tween {
 public:
  Sequence() = default;
  static Sequence Create(Ref<Object> target = {});
  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);
  Sequence& Insert(float at, Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float at, std::function<void()> fn);
  // The timeline's length so far (one loop, no delay).
  float TimelineLength() const;

 private:
  explicit Sequence(Tween t) : Tween(std::move(t)) {}
};

// The tweens of the current loop.
namespace Tweens {
// Kills every tween (and sequence) bound to target; returns how many.
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const Object* target);
// Live tweens and sequences on the current loop, nested ones not counted.
size_t ActiveCount();

// ---- Transform shorthands; the tween is bound to the transform's object.
Tween Move(Transform& t, Vec2 to, float duration);
Tween MoveX(Transform& t, float x, float duration);
Tween MoveY(Transform& t, float y, float duration);
Tween LocalMove(Transform& t, Vec2 to, float duration);
Tween LocalMoveX(Transform& t, float x, float duration);
Tween LocalMoveY(Transform& t, float y, float duration);
Tween Scale(Transform& t, Vec2 to, float duration);
Tween Scale(Transform& t, float to, float duration);
// Local rotation about z, degrees; no wrap-around, so 0 -> 360 is a full turn.
Tween Rotate(Transform& t, float degrees, float duration);
// A springy kick of the scale by punch that settles back to the scale it started from.
Tween PunchScale(Transform& t, Vec2 punch, float duration, int vibrato = 10, float elasticity = 1);
// A random-looking shake of the scale, fading out, back to where it started.
Tween ShakeScale(Transform& t, float strength, float duration, int vibrato = 10);
}  // namespace Tweens

// ---- internals --------------------------------------------------------------------------
namespace detail {

inline float LerpValue(float a, float b, float t) { return a + (b - a) * t; }
inline double LerpValue(double a, double b, float t) { return a + (b - a) * t; }
inline Vec2 LerpValue(Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); }
inline Color LerpValue(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  enum class Phase { Playing, Completed, Killed };
  virtual ~TweenCore() = default;

  // settings
  Ref<Object> target;
  bool hasTarget = false;
  Ease ease = kDefaultEase;
  std::shared_ptr<AnimationCurve> curve;
  double delay = 0;
  double duration = 0;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool from = false;
  std::function<void()> onComplete, onUpdate, onKill;

  // state
  Phase phase = Phase::Playing;
  bool paused = false;
  bool nested = false;   // driven by a sequence
  bool started = false;  // start value captured
  int64_t createdFrame = 0;
  double elapsed = 0;
  std::vector<CompletionSource<bool>> waiters;

  bool Ended() const { return phase != Phase::Playing; }
  bool TargetLost() const { return hasTarget && !target; }
  // Delay plus every loop; loops < 0 counts as one loop (the length inside a sequence).
  double FullDuration() const { return delay + duration * (loops < 0 ? 1 : loops); }
  float EaseAt(float u) const;
  // Shows the state at t seconds since the tween began (delay included); true at its end.
  bool GotoElapsed(double t);
  bool GotoElapsedWith(double t, int loopsOverride);
  // The end of its last loop (of the current one when it loops forever).
  void GotoEnd();
  // The loop went away: ended without callbacks or resumes.
  void Abandon();
  // Ends the tween; callbacks (OnComplete when completed, then OnKill) unless silent.
  void Finish(bool completed, bool silent);
  // The whole tween, or a sequence's subtree, bound to this target.
  virtual void KillNestedOf(const Object*) {}
  virtual bool IsSequence() const { return false; }

 protected:
  virtual void Capture() {}
  // Drops what the tween holds (setters, children) once it ended.
  virtual void Release(bool /*completed*/) {}
  // pos in 0..duration, mirrored already on backward (yoyo) loops.
  virtual void Render(int loop, double pos, bool backward) = 0;
};

template <class T>
class ValueCore final : public TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(T)> setter;
  T start{}, end{};
  bool hasStart = false;

 protected:
  void Capture() override {
    T current = hasStart ? start : (getter ? getter() : T{});
    if (from) {
      start = end;
      end = current;
    } else {
      start = current;
    }
  }
  void Render(int, double pos, bool) override {
    float u = duration > 0 ? static_cast<float>(pos / duration) : 1.f;
    if (setter) setter(LerpValue(start, end, EaseAt(u)));
  }
  void Release(bool) override {
    getter = nullptr;
    setter = nullptr;
  }
};

// Calls fn with the eased progress 0..1 (shakes, punches and plain timers).
class ProgressCore final : public TweenCore {
 public:
  std::function<void(float)> fn;

 protected:
  void Render(int, double pos, bool) override {
    float u = duration > 0 ? static_cast<float>(pos / duration) : 1.f;
    if (fn) fn(EaseAt(u));
  }
  void Release(bool) override { fn = nullptr; }
};

std::shared_ptr<TweenCore> MakeSequenceCore();
}  // namespace detail

template <class T>
Tween Tween::To(Ref<Object> target, std::function<std::type_identity_t<T>()> getter,
                std::function<void(std::type_identity_t<T>)> setter, T end, float duration) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, Vec2> ||
                    std::is_same_v<T, Color>,
                "tweens animate float, double, Vec2 or Color (write 1.f, not 1)");
  auto core = std::make_shared<detail::ValueCore<T>>();
  core->hasTarget = bool(target);
  core->target = std::move(target);
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->end = end;
  core->duration = duration > 0 ? duration : 0;
  return Adopt(std::move(core));
}

template <class T>
Tween Tween::FromTo(Ref<Object> target, std::function<void(std::type_identity_t<T>)> setter, T from, T to,
                    float duration) {
  Tween t = To<T>(std::move(target), nullptr, std::move(setter), to, duration);
  if (t.core_) {
    auto* v = static_cast<detail::ValueCore<T>*>(t.core_.get());
    v->start = from;
    v->hasStart = true;
  }
  return t;
}

template <class C, class T>
Tween Tween::Field(C* object, T C::*field, std::type_identity_t<T> end, float duration) {
  // The tween dies with object, so these raw pointers are never used after it.
  return To<T>(Ref<Object>(object), [object, field] { return object->*field; },
               [object, field](T v) { object->*field = v; }, end, duration);
}

template <class C, class T, class G>
Tween Tween::Member(C* object, G getter, void (C::*setter)(T), std::remove_cvref_t<T> end, float duration) {
  using V = std::remove_cvref_t<T>;
  return To<V>(Ref<Object>(object), [object, getter] { return static_cast<V>((object->*getter)()); },
               [object, setter](V v) { (object->*setter)(v); }, end, duration);
}

}  // namespace engine
