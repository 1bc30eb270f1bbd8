/*
 * Runs coroutine tasks on the frame loop: it launches and stops roots, resumes timed waits and
 * passes cancellation on. Launch wraps a task in a RunRoot frame held by an ExecContext, and
 * ResumeIn enters it at once with that context current. A Delay awaited inside registers a
 * WaitEntry carrying the context with the loop's Scheduler, and RunDue later comes back through
 * ResumeIn. ResumeIn, Stop and Finish share the context's running, stopRequested and finished
 * flags, which decide when the root's frames are destroyed.
 */
#include "engine/task/Task.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"

namespace engine {

// ---- cancellation ---------------------------------------------------------------------
void detail::CancelState::Cancel() {
  if (cancelled) return;
  // Set before the callbacks run: a nested Cancel returns at once, and a nested Register calls its
  // function directly instead of storing it.
  cancelled = true;
  // Walking a local list lets a callback call Unregister without disturbing the loop.
  auto cbs = std::move(callbacks);
  callbacks.clear();
  for (auto& [id, fn] : cbs) fn();
}

// Ids count up from 1, so 0 means that nothing was stored, and Unregister ignores it.
int CancellationToken::Register(std::function<void()> fn) const {
  if (!state_) return 0;
  if (state_->cancelled) {
    fn();
    return 0;
  }
  int id = state_->nextId++;
  state_->callbacks.emplace_back(id, std::move(fn));
  return id;
}

void CancellationToken::Unregister(int id) const {
  if (!state_ || id == 0) return;
  auto& cbs = state_->callbacks;
  cbs.erase(std::remove_if(cbs.begin(), cbs.end(), [id](auto& p) { return p.first == id; }), cbs.end());
}

CancellationSource CancellationSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
  CancellationSource linked;
  // Weak, so a long-lived token does not keep the linked state alive. A token that is already
  // cancelled cancels the linked source within this loop.
  std::weak_ptr<detail::CancelState> weak = linked.state_;
  for (auto& t : tokens) {
    t.Register([weak] {
      if (auto s = weak.lock()) s->Cancel();
    });
  }
  return linked;
}

// ---- contexts -------------------------------------------------------------------------
namespace detail {
namespace {
thread_local ContextPtr tCurrent;
thread_local bool tShuttingDown = false;  // no resumes while a loop tears its roots down
}

ContextPtr CurrentContext() { return tCurrent; }

void ThrowIfStopped() {
  if (tCurrent && tCurrent->stopRequested) throw RoutineStopped{};
}

void ExecContext::Finish(bool completed) {
  if (finished) return;
  finished = true;
  auto callbacks = std::move(onEnd);
  onEnd.clear();
  for (auto& fn : callbacks) fn(completed);
}

void ExecContext::Stop() {
  stopRequested = true;
  if (running) return;  // ResumeIn finishes the job as soon as the root suspends
  // Emptying root before the destroy keeps a repeated Stop from destroying the frame twice.
  if (auto r = std::exchange(root, {})) {
    if (Loop* loop = Loop::Current()) loop->scheduler().UntrackRoot(this);
    r.destroy();
  }
  // Has no effect when RunRoot has already reported its result, so onEnd hears one outcome.
  Finish(false);
}

void ResumeIn(std::coroutine_handle<> h, const ContextPtr& ctx) {
  if (tShuttingDown) return;
  if (ctx && (ctx->stopRequested || ctx->finished)) return;
  ContextPtr keep = ctx;  // the context may lose its last owner while it runs
  ContextPtr saved = std::exchange(tCurrent, keep);
  // Resumes can nest in one context, as when a routine completes a source that another of its
  // coroutines awaits. Only the outermost call sees false here, so the frames are freed after the
  // inner resumes have returned.
  bool wasRunning = keep ? std::exchange(keep->running, true) : false;
  h.resume();
  if (keep) {
    keep->running = wasRunning;
    if (!wasRunning && (keep->stopRequested || keep->finished)) keep->Stop();  // frees the root's frames
  }
  tCurrent = std::move(saved);
}
}  // namespace detail

// ---- scheduler -----------------------------------------------------------------------
Scheduler::~Scheduler() { DestroyAll(); }

void Scheduler::Add(std::shared_ptr<detail::WaitEntry> entry) { entries_.push_back(std::move(entry)); }

void Scheduler::RunDue(double now, int64_t frame) {
  // Only entries present now are considered: waits added while resuming belong to later frames.
  std::vector<std::shared_ptr<detail::WaitEntry>> due;
  size_t keep = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    auto& e = entries_[i];
    if (!e->active) continue;
    bool cancelled = e->token.IsCancellationRequested();
    // A wait made in frame 120 and due at 2.5 resumes in the first pass after frame 120 whose time
    // reaches 2.5; 1e-9 absorbs rounding. Cancellation skips the time test but not the frame test.
    if (frame > e->afterFrame && (cancelled || now + 1e-9 >= e->due)) {
      e->cancelled = cancelled;
      due.push_back(e);
    } else {
      entries_[keep++] = e;
    }
  }
  entries_.resize(keep);
  for (auto& e : due) {
    if (!e->active) continue;  // its frame was destroyed by an earlier resume
    e->active = false;
    detail::ResumeIn(e->handle, e->ctx);
  }
}

size_t Scheduler::PendingCount() const {
  return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e->active; });
}

void Scheduler::TrackRoot(const detail::ContextPtr& ctx) { roots_.push_back(ctx); }

void Scheduler::UntrackRoot(detail::ExecContext* ctx) {
  roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [ctx](auto& r) { return r.get() == ctx; }), roots_.end());
}

// While tShuttingDown is set, an onEnd callback that completes a source cannot resume its waiter.
// Clearing running makes Stop destroy the frames now instead of deferring.
void Scheduler::DestroyAll() {
  bool was = std::exchange(detail::tShuttingDown, true);
  while (!roots_.empty()) {
    auto ctx = roots_.back();
    roots_.pop_back();
    ctx->running = false;
    ctx->Stop();
  }
  entries_.clear();
  detail::tShuttingDown = was;
}

// ---- waits -----------------------------------------------------------------------------
Task<void> CompletedTask() { co_return; }

void DelayAwaiter::await_suspend(std::coroutine_handle<> h) {
  Loop* loop = Loop::Current();
  if (!loop) throw std::logic_error("Delay needs a running loop");
  entry = std::make_shared<detail::WaitEntry>();
  entry->handle = h;
  entry->ctx = detail::CurrentContext();
  entry->due = loop->time().time + seconds;
  entry->afterFrame = loop->time().frameCount;
  entry->token = token;
  loop->scheduler().Add(entry);
}

void DelayAwaiter::await_resume() {
  // Without an entry, await_ready found the token cancelled and nothing was suspended. Otherwise
  // the flag RunDue recorded when it picked this wait decides.
  bool cancelled = entry ? entry->cancelled : token.IsCancellationRequested();
  entry.reset();
  if (cancelled) throw OperationCanceled();
}

DelayAwaiter Delay(int64_t ms, CancellationToken token) { return DelayAwaiter{ms / 1000.0, std::move(token), nullptr}; }
DelayAwaiter DelaySeconds(double s, CancellationToken token) { return DelayAwaiter{s, std::move(token), nullptr}; }
DelayAwaiter NextFrame(CancellationToken token) { return DelayAwaiter{0.0, std::move(token), nullptr}; }

// ---- roots ------------------------------------------------------------------------------
namespace {
// The frame every root runs in: owns the user's task, records how it ended.
struct RootRunner {
  struct promise_type {
    RootRunner get_return_object() { return RootRunner{std::coroutine_handle<promise_type>::from_promise(*this)}; }
    // Starts suspended so that Launch can store the handle and track the context before user code
    // runs.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept {}
  };
  std::coroutine_handle<promise_type> h;
};

// ctx is a raw pointer because the context holds this frame; a shared pointer here would keep the
// context alive from its own frame. OperationCanceled must be caught before its base
// std::exception to be logged as information.
RootRunner RunRoot(Task<void> task, std::string what, detail::ExecContext* ctx) {
  bool completed = false;
  try {
    co_await std::move(task);
    completed = true;
  } catch (const RoutineStopped&) {
  } catch (const OperationCanceled&) {
    Log::Info("Canceled: " + what);
  } catch (const std::exception& e) {
    Log::Error("Unhandled exception in " + what + ": " + e.what());
  } catch (...) {
    Log::Error("Unhandled exception in " + what);
  }
  // The runner frame stays suspended at its end; ResumeIn frees it once it has returned.
  ctx->Finish(completed);
}

detail::ContextPtr Launch(Task<void> task, std::string what) {
  auto ctx = std::make_shared<detail::ExecContext>();
  auto runner = RunRoot(std::move(task), std::move(what), ctx.get());
  ctx->root = runner.h;
  Loop* loop = Loop::Current();
  if (loop) loop->scheduler().TrackRoot(ctx);
  detail::ResumeIn(runner.h, ctx);
  return ctx;
}
}  // namespace

void Forget(Task<void> task, std::string what) { Launch(std::move(task), std::move(what)); }

RoutineHandle StartRoot(Task<void> task, std::string what) { return RoutineHandle(Launch(std::move(task), std::move(what))); }

namespace {
Task<bool> WaitForRoot(detail::ContextPtr ctx) {
  if (!ctx) co_return false;
  if (ctx->finished) co_return true;
  CompletionSource<bool> done;
  // The copied source shares its state with done, so Finish wakes this coroutine with the outcome.
  ctx->onEnd.push_back([done](bool completed) mutable { done.SetResult(completed); });
  co_return co_await done.Wait();
}
}  // namespace

Task<bool> RoutineHandle::Wait() const { return WaitForRoot(ctx_); }

}  // namespace engine
