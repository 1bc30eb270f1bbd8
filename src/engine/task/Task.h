// Awaitable tasks on the frame loop. A Task<T> is a lazy C++20 coroutine: nothing runs
// until it is awaited, forgotten (Forget) or started as a component's routine.
// Waits (Delay, NextFrame, completion sources) are resumed by the loop's task stage on
// the main thread. Exceptions travel to the awaiter; Forget logs them.
// Roots (forgotten tasks, routines) that are still waiting when the loop is destroyed
// are destroyed with it, so nothing leaks and nothing resumes afterwards.
// Rule for callers: take coroutine arguments by value; never hold a reference to a
// caller's local across a co_await.
#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Loop;

// Thrown into an awaiter whose wait was cancelled.
class OperationCanceled : public std::runtime_error {
 public:
  OperationCanceled() : std::runtime_error("operation canceled") {}
};

// Unwinds a routine whose component went away while it was running; the routine's
// runner swallows it. Not a std::exception, so game code's catch blocks let it through.
struct RoutineStopped {};

// ---- cancellation ---------------------------------------------------------------
namespace detail {
struct CancelState {
  bool cancelled = false;
  int nextId = 1;
  std::vector<std::pair<int, std::function<void()>>> callbacks;
  void Cancel();
};
}  // namespace detail

class CancellationToken {
 public:
  CancellationToken() = default;  // a token that is never cancelled
  bool IsCancellationRequested() const { return state_ && state_->cancelled; }
  bool CanBeCanceled() const { return state_ != nullptr; }
  void ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceled();
  }
  // Calls fn once when cancelled (at once if already). Returns an id for Unregister.
  int Register(std::function<void()> fn) const;
  void Unregister(int id) const;
  static CancellationToken None() { return {}; }

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<detail::CancelState> s) : state_(std::move(s)) {}
  std::shared_ptr<detail::CancelState> state_;
};

class CancellationSource {
 public:
  CancellationSource() : state_(std::make_shared<detail::CancelState>()) {}
  CancellationToken Token() const { return CancellationToken(state_); }
  void Cancel() { state_->Cancel(); }
  bool IsCancellationRequested() const { return state_->cancelled; }
  // A source that is cancelled when any of the given tokens is, or by its own Cancel().
  static CancellationSource CreateLinked(const std::vector<CancellationToken>& tokens);

 private:
  std::shared_ptr<detail::CancelState> state_;
};

// ---- execution contexts -----------------------------------------------------------
namespace detail {
// One per root (a forgotten task or a routine). Every suspension records the context
// it suspended in, so a root can be stopped and its frames destroyed safely.
struct ExecContext {
  std::coroutine_handle<> root;  // the root's runner frame; null once finished
  bool running = false;
  bool stopRequested = false;
  bool finished = false;
  std::vector<std::function<void(bool /*completed*/)>> onEnd;
  void Stop();       // destroys the root now, or after it suspends when it is running
  void Finish(bool completed);
};
using ContextPtr = std::shared_ptr<ExecContext>;
ContextPtr CurrentContext();
// Throws RoutineStopped when the running root was asked to stop.
void ThrowIfStopped();
// Resumes h inside ctx (nothing happens when ctx was stopped).
void ResumeIn(std::coroutine_handle<> h, const ContextPtr& ctx);

// A registered wait; the owning awaiter deactivates it when its frame is destroyed.
struct WaitEntry {
  std::coroutine_handle<> handle;
  ContextPtr ctx;
  double due = 0;
  int64_t afterFrame = 0;
  CancellationToken token;
  bool active = true;
  bool cancelled = false;
};
}  // namespace detail

// The loop's list of waits; reached through Loop::scheduler().
class Scheduler {
 public:
  ~Scheduler();
  void Add(std::shared_ptr<detail::WaitEntry> entry);
  // Resumes every wait that is due this frame. Called by the loop's task stage.
  void RunDue(double now, int64_t frame);
  size_t PendingCount() const;
  void TrackRoot(const detail::ContextPtr& ctx);
  void UntrackRoot(detail::ExecContext* ctx);
  size_t RootCount() const { return roots_.size(); }
  void DestroyAll();

 private:
  std::vector<std::shared_ptr<detail::WaitEntry>> entries_;
  std::vector<detail::ContextPtr> roots_;
};

// ---- Task<T> ------------------------------------------------------------------------
template <class T = void> class Task;

namespace detail {
struct PromiseBase {
  std::coroutine_handle<> continuation;
  std::exception_ptr error;
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      auto c = h.promise().continuation;
      return c ? c : std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object() noexcept;
  template <class U>
  void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
  T Take() {
    if (error) std::rethrow_exception(error);
    return std::move(*value);
  }
};
template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object() noexcept;
  void return_void() noexcept {}
  void Take() {
    if (error) std::rethrow_exception(error);
  }
};
}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;
  using value_type = T;

  Task() = default;
  explicit Task(Handle h) : h_(h) {}
  Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) { Reset(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  bool Valid() const { return bool(h_); }
  bool IsDone() const { return h_ && h_.done(); }

  auto operator co_await() && noexcept {
    struct Awaiter {
      Handle h;
      bool await_ready() const noexcept { return !h || h.done(); }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        h.promise().continuation = caller;
        return h;
      }
      T await_resume() {
        if (!h) throw std::logic_error("awaiting an empty task");
        detail::ThrowIfStopped();
        return h.promise().Take();
      }
    };
    return Awaiter{h_};
  }

  Handle handle() const { return h_; }
  Handle Release() { return std::exchange(h_, {}); }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

// A task that is already complete.
Task<void> CompletedTask();
template <class T>
Task<T> FromResult(T value) { co_return value; }

// ---- waits ---------------------------------------------------------------------------
// Waits ms milliseconds of frame time; never completes in the frame it started.
// A cancelled token ends the wait with OperationCanceled (at once if cancelled already).
struct DelayAwaiter {
  double seconds;
  CancellationToken token;
  std::shared_ptr<detail::WaitEntry> entry;
  bool await_ready() const noexcept { return token.IsCancellationRequested(); }
  void await_suspend(std::coroutine_handle<> h);
  void await_resume();
  ~DelayAwaiter() { if (entry) entry->active = false; }
};
DelayAwaiter Delay(int64_t milliseconds, CancellationToken token = {});
DelayAwaiter DelaySeconds(double seconds, CancellationToken token = {});
// Resumes in the next frame's task stage.
DelayAwaiter NextFrame(CancellationToken token = {});

// ---- completion sources ------------------------------------------------------------
// Bridges callbacks (worker threads via Loop::Post, SDK callbacks, tweens) into tasks.
// Set* must be called on the main thread; the awaiter resumes immediately inside it.
namespace detail {
template <class T>
struct CompletionState {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
  std::optional<Stored> value;
  std::exception_ptr error;
  std::coroutine_handle<> waiter;
  ContextPtr ctx;
  bool done() const { return value.has_value() || error; }
  void Wake() {
    if (waiter) {
      auto h = std::exchange(waiter, {});
      auto c = std::exchange(ctx, {});
      ResumeIn(h, c);
    }
  }
};
}  // namespace detail

template <class T = void>
class CompletionSource {
  using State = detail::CompletionState<T>;

 public:
  CompletionSource() : s_(std::make_shared<State>()) {}
  template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
  bool SetResult(U v) {
    if (s_->done()) return false;
    s_->value.emplace(std::move(v));
    s_->Wake();
    return true;
  }
  template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
  bool SetResult() {
    if (s_->done()) return false;
    s_->value.emplace();
    s_->Wake();
    return true;
  }
  bool SetException(std::exception_ptr e) {
    if (s_->done()) return false;
    s_->error = e;
    s_->Wake();
    return true;
  }
  bool SetCanceled() { return SetException(std::make_exception_ptr(OperationCanceled())); }
  bool IsDone() const { return s_->done(); }

  // Awaitable by one waiter at a time.
  auto Wait() const {
    struct Awaiter {
      std::shared_ptr<State> s;
      bool suspended = false;
      bool await_ready() const noexcept { return s->done(); }
      void await_suspend(std::coroutine_handle<> h) {
        s->waiter = h;
        s->ctx = detail::CurrentContext();
        suspended = true;
      }
      T await_resume() {
        suspended = false;
        detail::ThrowIfStopped();
        if (s->error) std::rethrow_exception(s->error);
        if constexpr (!std::is_void_v<T>) return *s->value;
      }
      ~Awaiter() {
        if (suspended && s->waiter) { s->waiter = {}; s->ctx = {}; }
      }
    };
    return Awaiter{s_};
  }
  // A task that waits for this source; safe to keep after the source object is gone.
  Task<T> AsTask() const { return Await(*this); }

 private:
  static Task<T> Await(CompletionSource s) { co_return co_await s.Wait(); }
  std::shared_ptr<State> s_;
};

// ---- roots ---------------------------------------------------------------------------
// Starts a task that nobody awaits. It runs until its first wait right now; an exception
// it ends with is written to the log with `what` as context.
void Forget(Task<void> task, std::string what = "task");

// A routine: a task owned by a component and stopped (its frames destroyed) when the
// component is disabled or destroyed. Awaiting a handle waits until the routine ends;
// the result is true when it ran to its end, false when it was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(detail::ContextPtr ctx) : ctx_(std::move(ctx)) {}
  bool IsRunning() const { return ctx_ && !ctx_->finished; }
  void Stop() { if (ctx_) ctx_->Stop(); }
  Task<bool> Wait() const;
  const detail::ContextPtr& context() const { return ctx_; }

 private:
  detail::ContextPtr ctx_;
};
// Starts task as a root that Stop() can end; used by Component::StartRoutine.
RoutineHandle StartRoot(Task<void> task, std::string what);

// ---- WhenAll ------------------------------------------------------------------------
namespace detail {
struct WhenAllCounter {
  size_t remaining = 0;
  std::coroutine_handle<> parent;
};
struct WhenAllChild {
  struct promise_type {
    WhenAllCounter* counter = nullptr;
    WhenAllChild get_return_object() { return WhenAllChild{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct Final {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto* c = h.promise().counter;
        if (--c->remaining == 0 && c->parent) return c->parent;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    Final final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }  // children catch everything
  };
  std::coroutine_handle<promise_type> h;
  WhenAllChild(WhenAllChild&& o) noexcept : h(std::exchange(o.h, {})) {}
  explicit WhenAllChild(std::coroutine_handle<promise_type> hh) : h(hh) {}
  ~WhenAllChild() { if (h) h.destroy(); }
};

template <class T>
WhenAllChild RunChild(Task<T> t, std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>>* out,
                      std::exception_ptr* err) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(t);
      out->emplace();
    } else {
      out->emplace(co_await std::move(t));
    }
  } catch (...) {
    if (!*err) *err = std::current_exception();
  }
}

struct WhenAllAwaiter {
  std::vector<WhenAllChild>* children;
  WhenAllCounter* counter;
  bool await_ready() const noexcept { return children->empty(); }
  bool await_suspend(std::coroutine_handle<> parent) {
    counter->parent = parent;
    counter->remaining = children->size() + 1;  // +1 held while starting them all
    for (auto& c : *children) {
      c.h.promise().counter = counter;
      c.h.resume();
    }
    return --counter->remaining != 0;  // all done synchronously: continue at once
  }
  void await_resume() noexcept {}
};
}  // namespace detail

// Waits for every task; they run concurrently. The first exception is rethrown after all ended.
template <class T>
Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> WhenAll(std::vector<Task<T>> tasks) {
  using Slot = std::optional<std::conditional_t<std::is_void_v<T>, std::monostate, T>>;
  std::vector<Slot> results(tasks.size());
  std::exception_ptr error;
  std::vector<detail::WhenAllChild> children;
  children.reserve(tasks.size());
  for (size_t i = 0; i < tasks.size(); ++i) children.push_back(detail::RunChild(std::move(tasks[i]), &results[i], &error));
  detail::WhenAllCounter counter;
  co_await detail::WhenAllAwaiter{&children, &counter};
  if (error) std::rethrow_exception(error);
  if constexpr (!std::is_void_v<T>) {
    std::vector<T> out;
    out.reserve(results.size());
    for (auto& r : results) out.push_back(std::move(*r));
    co_return out;
  }
}

// Variadic form for tasks of mixed types; completes when all are done.
template <class... Ts>
Task<void> WhenAll(Task<Ts>... tasks) {
  std::vector<Task<void>> all;
  auto wrap = []<class U>(Task<U> t) -> Task<void> { co_await std::move(t); };
  (all.push_back(wrap(std::move(tasks))), ...);
  co_await WhenAll(std::move(all));
}

}  // namespace engine
