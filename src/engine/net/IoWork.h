// Internal to the engine's I/O facilities (assets, HTTP): runs blocking work on worker
// threads and hands its result to the main thread of the loop that asked for it.
// Workers never touch a Loop: results go through a mailbox the loop drains while it lives,
// so a loop destroyed mid-request simply never sees the answer.
#pragma once
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/loop/Loop.h"
#include "engine/task/Task.h"

namespace engine::io {

// Runs job on a small pool of worker threads that grows while all are busy; joined at exit.
void RunOnWorker(std::function<void()> job);
// True once the process is exiting; long jobs (HTTP) should give up.
bool ShuttingDown();

// Results waiting for one loop. Push from any thread; drained at that loop's input stage
// into Loop::Post, so they run at its task stage. Dead once its loop is destroyed.
class Mailbox {
 public:
  explicit Mailbox(Loop* loop) : loop_(loop) {}
  void Push(std::function<void()> fn);
  void Drain();        // main thread
  void MarkDead();     // main thread, while the loop is being destroyed
  bool Alive() const { return alive_.load(); }
  Loop* loop() const { return loop_; }

 private:
  Loop* loop_;
  std::atomic<bool> alive_{true};
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};
// The mailbox of the given loop, made (with its drain hook) on first use. Main thread.
std::shared_ptr<Mailbox> MailboxFor(Loop& loop);

namespace detail {
template <class T>
struct Op {
  enum State { kRunning, kWorkEnded, kClosed };
  std::atomic<bool> stop{false};
  CompletionSource<T> done;
  std::shared_ptr<Mailbox> mailbox;
  std::shared_ptr<IoGate> gate;
  std::atomic<int> state{kRunning};  // the gate hears of each operation's end once
  bool ioOpen = false;  // main thread only
  IoKind kind = IoKind::Network;
  // Worker thread, after its result is in the mailbox.
  void WorkEnded() {
    int running = kRunning;
    if (state.compare_exchange_strong(running, kWorkEnded)) gate->WorkEnded(kind);
  }
  void CloseIo() {
    if (!ioOpen) return;
    ioOpen = false;
    if (state.exchange(kClosed) == kWorkEnded) gate->ResultTaken(kind);
    if (mailbox->Alive()) mailbox->loop()->EndIo(kind);
  }
};
}  // namespace detail

// Runs work(stop) on a worker and completes on the main thread, counted as pending I/O
// meanwhile; an exception work throws reaches the awaiter. Cancellation (before or during) completes at once with onCancel and leaves
// nothing pending; `stop` turns true so the work can end early. Without a loop the work
// runs inline.
template <class T>
Task<T> OffMainThread(std::function<T(const std::atomic<bool>& stop)> work, CancellationToken token, T onCancel,
                      IoKind kind = IoKind::Network) {
  if (token.IsCancellationRequested()) co_return onCancel;
  Loop* loop = Loop::Current();
  if (!loop) {
    std::atomic<bool> never{false};
    co_return work(never);
  }
  auto op = std::make_shared<detail::Op<T>>();
  op->mailbox = MailboxFor(*loop);
  op->gate = loop->ioGate();
  op->kind = kind;
  loop->BeginIo(kind);
  op->ioOpen = true;

  std::weak_ptr<detail::Op<T>> weak = op;
  int cancelId = token.Register([weak, onCancel] {
    if (auto o = weak.lock()) {
      o->stop = true;
      o->CloseIo();
      o->done.SetResult(onCancel);
    }
  });
  // Runs when this frame ends for any reason, including a loop tearing its roots down.
  struct Guard {
    std::shared_ptr<detail::Op<T>> op;
    CancellationToken token;
    int cancelId;
    ~Guard() {
      token.Unregister(cancelId);
      op->stop = true;
      op->CloseIo();
    }
  } guard{op, token, cancelId};

  RunOnWorker([op, work = std::move(work)]() mutable {
    T result{};
    std::exception_ptr error;
    try {
      if (!op->stop) result = work(op->stop);
    } catch (...) {
      error = std::current_exception();  // out of memory and the like: the awaiter gets it
    }
    auto mailbox = op->mailbox;
    mailbox->Push([op, result = std::move(result), error]() mutable {
      op->CloseIo();
      if (error) op->done.SetException(error);
      else op->done.SetResult(std::move(result));
    });
    op->WorkEnded();
  });
  co_return co_await op->done.Wait();
}

}  // namespace engine::io
