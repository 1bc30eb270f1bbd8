#include "engine/net/IoWork.h"

#include <condition_variable>
#include <deque>
#include <thread>
#include <unordered_map>

namespace engine::io {
namespace {
std::atomic<bool> gShuttingDown{false};

class Pool {
 public:
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    gShuttingDown = true;
    cv_.notify_all();
    for (auto& t : threads_) t.join();
  }

  void Submit(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    // HTTP jobs block for seconds; a new thread keeps file reads from queueing behind them.
    if (jobs_.size() > static_cast<size_t>(idle_) && threads_.size() < kMaxThreads)
      threads_.emplace_back([this] { Work(); });
    cv_.notify_one();
  }

 private:
  static constexpr size_t kMaxThreads = 16;

  void Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      --idle_;
      if (jobs_.empty()) return;  // stopping and nothing left
      auto job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      job = nullptr;  // release captured state outside the lock
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  int idle_ = 0;
  bool stopping_ = false;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

// Marks its mailbox dead when the loop destroys its hooks.
struct Sentinel {
  explicit Sentinel(std::shared_ptr<Mailbox> box) : mailbox(std::move(box)) {}
  Sentinel(const Sentinel&) = delete;
  Sentinel& operator=(const Sentinel&) = delete;
  ~Sentinel() { mailbox->MarkDead(); }
  std::shared_ptr<Mailbox> mailbox;
};

std::unordered_map<Loop*, std::weak_ptr<Mailbox>>& Mailboxes() {
  static std::unordered_map<Loop*, std::weak_ptr<Mailbox>> map;
  return map;
}
}  // namespace

void RunOnWorker(std::function<void()> job) { ThePool().Submit(std::move(job)); }

bool ShuttingDown() { return gShuttingDown.load(); }

void Mailbox::Push(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  if (!alive_) return;  // its loop is gone; dropping fn breaks the op <-> mailbox cycle
  pending_.push_back(std::move(fn));
}

void Mailbox::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  for (auto& fn : batch) loop_->Post(std::move(fn));
}

void Mailbox::MarkDead() {
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    alive_ = false;
    dropped.swap(pending_);
  }
}

std::shared_ptr<Mailbox> MailboxFor(Loop& loop) {
  auto& map = Mailboxes();
  if (auto it = map.find(&loop); it != map.end()) {
    // A dead one may belong to an earlier loop that lived at the same address.
    if (auto box = it->second.lock(); box && box->Alive()) return box;
  }
  std::erase_if(map, [](auto& kv) { return kv.second.expired(); });
  auto box = std::make_shared<Mailbox>(&loop);
  auto sentinel = std::make_shared<Sentinel>(box);
  loop.AddHook(Stage::Input, [sentinel] { sentinel->mailbox->Drain(); });
  map[&loop] = box;
  return box;
}

}  // namespace engine::io
