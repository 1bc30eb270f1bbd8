/*
 * Runs the frame loop, the settable wall clock and the gate on which a frame waits for worker I/O.
 * RunFrame first settles the frame's time, then takes input, updates, posts, due tasks, tweens,
 * fixed steps, destroys and rendering in a fixed order. Workers reach the loop through Post and
 * the I/O counters, and report finished work to IoGate. gCurrent names the running loop and is
 * what GetTime reads.
 */
#include "engine/loop/Loop.h"

#include <chrono>
#include <ctime>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

namespace engine {
namespace {
Loop* gCurrent = nullptr;
const Time kNoTime{};

double WallSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Wall clock state: unset means the system clock.
struct ClockState {
  bool set = false;
  int64_t unix = 0;
  int32_t offset = 0;
};
ClockState& CS() {
  static ClockState s;
  return s;
}

int32_t SystemOffset(int64_t unix) {
  std::time_t t = static_cast<std::time_t>(unix);
  std::tm local{};
  localtime_r(&t, &local);
  return static_cast<int32_t>(local.tm_gmtoff);
}

// Days from civil date, proleptic Gregorian (Howard Hinnant's algorithm).
LocalDate CivilFromDays(int64_t z) {
  // Shifts the epoch to 0000-03-01, so a leap day falls at the end of its year. Day 0 gives era 4,
  // year 1969, day-of-year 306 and month index 10, which the last lines turn into 1970-01-01.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return LocalDate{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}
}  // namespace

const Time& GetTime() { return gCurrent ? gCurrent->time() : kNoTime; }

// ---- Clock ---------------------------------------------------------------------------
namespace Clock {
int64_t UnixNow() {
  if (CS().set) return CS().unix;
  return static_cast<int64_t>(std::time(nullptr));
}
int32_t UtcOffsetSeconds() { return CS().set ? CS().offset : SystemOffset(UnixNow()); }
int64_t LocalSeconds() { return UnixNow() + UtcOffsetSeconds(); }
LocalDate DateOfLocalSeconds(int64_t s) {
  // Rounds down for negative values too: -1 gives day -1 (1969-12-31), where plain division would
  // give day 0.
  int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  return CivilFromDays(days);
}
LocalDate Today() { return DateOfLocalSeconds(LocalSeconds()); }
void Set(int64_t unixSeconds, int32_t offset) { CS() = ClockState{true, unixSeconds, offset}; }
void Advance(int64_t seconds) {
  // Freezes a running system clock at its present time and offset first; from then on it moves
  // only by these calls.
  if (!CS().set) Set(UnixNow(), UtcOffsetSeconds());
  CS().unix += seconds;
}
void UseSystem() { CS() = ClockState{}; }
bool IsSet() { return CS().set; }
}  // namespace Clock

// ---- IoGate --------------------------------------------------------------------------
void IoGate::WorkEnded(IoKind kind) {
  {
    std::lock_guard lock(mutex_);
    ++ended_;
    if (kind == IoKind::Disk) ++endedDisk_;
  }
  // Both kinds of wait share this condition variable, so all waiters wake and recheck their own
  // count.
  cv_.notify_all();
}

void IoGate::ResultTaken(IoKind kind) {
  std::lock_guard lock(mutex_);
  // Keeps ended_ at results finished but not yet taken. Without this, old results would satisfy
  // later waits at once.
  --ended_;
  if (kind == IoKind::Disk) --endedDisk_;
}

void IoGate::WaitFor(double seconds, int pending) {
  std::unique_lock lock(mutex_);
  // The predicate is tested before sleeping, so work that ended earlier is not missed. With 3
  // pending, it returns once 3 have ended or the time is up.
  cv_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return ended_ >= pending; });
}

void IoGate::WaitForDisk(double seconds, int pendingDisk) {
  std::unique_lock lock(mutex_);
  cv_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return endedDisk_ >= pendingDisk; });
}

// ---- Loop ----------------------------------------------------------------------------
Loop::Loop() : Loop(Options{}) {}

// SceneManager is built before the hooks, posts and gate members and before gCurrent changes, so
// its constructor must not use them through the loop.
Loop::Loop(Options options)
    : options_(options), scenes_(std::make_unique<SceneManager>(*this)), scheduler_(std::make_unique<Scheduler>()) {
  previous_ = gCurrent;
  gCurrent = this;
  startWall_ = lastWall_ = WallSeconds();
}

Loop::~Loop() {
  // Objects first (their OnDestroy may stop routines), then every waiting root.
  scenes_->DestroyEverything();
  scheduler_->DestroyAll();
  scenes_.reset();
  scheduler_.reset();
  // Restores the loop that was current at construction, so nested loops must be destroyed in
  // reverse order.
  gCurrent = previous_;
}

Loop* Loop::Current() { return gCurrent; }

int Loop::AddHook(Stage stage, std::function<void()> fn) {
  int id = nextHookId_++;
  hooks_.push_back(Hook{id, stage, std::move(fn)});
  return id;
}

void Loop::RemoveHook(int id) {
  // Only empties the hook; RunFrame erases it at the end of the frame, which keeps the indexes in
  // RunHooks valid.
  for (auto& h : hooks_)
    if (h.id == id) h.fn = nullptr;
}

void Loop::RunHooks(Stage stage) {
  // Index loop: hooks may add hooks while running.
  for (size_t i = 0; i < hooks_.size(); ++i) {
    if (hooks_[i].stage == stage && hooks_[i].fn) {
      // Called through a copy, because the hook may remove itself or add another and so reallocate
      // hooks_.
      auto fn = hooks_[i].fn;
      fn();
    }
  }
}

void Loop::Post(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posts_.push_back(std::move(fn));
}

void Loop::DrainPosts() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(postMutex_);
    // Taking the whole batch frees the lock while callbacks run. Anything they post waits for the
    // next frame.
    batch.swap(posts_);
  }
  for (auto& fn : batch) fn();
}

void Loop::RunFrame() {
  Loop* saved = gCurrent;
  gCurrent = this;
  double now = WallSeconds();
  if (options_.virtualTime) {
    // Virtual frames are instant: local reads end within the frame that waits for them,
    // and only network I/O in flight paces frames by the wall clock. A stuck read gives up
    // waiting after kDiskWaitSeconds and is paced like the rest.
    constexpr double kDiskWaitSeconds = 10;
    if (int disk = pendingDiskIo_.load(); disk > 0) ioGate_->WaitForDisk(kDiskWaitSeconds, disk);
    if (pendingIo_.load() > 0) {
      double wait = lastWall_ + options_.frameSeconds - now;
      if (wait > 0) ioGate_->WaitFor(wait, pendingIo_.load());
      // Read again because the wait moved the wall clock, and lastWall_ must hold the true start
      // of this frame.
      now = WallSeconds();
    }
    time_.deltaTime = options_.frameSeconds;
    time_.frameCount += 1;
    // Multiplied rather than summed, so rounding errors do not build up over long runs.
    time_.time = time_.frameCount * options_.frameSeconds;
  } else {
    // The first frame has no predecessor to measure from, so it takes the nominal length instead
    // of the time since construction.
    double delta = time_.frameCount == 0 ? options_.frameSeconds : now - lastWall_;
    time_.deltaTime = std::min(delta, 0.1);  // a stall (window drag, debugger) is not a leap
    time_.frameCount += 1;
    time_.time += time_.deltaTime;
  }
  lastWall_ = now;
  time_.realtimeSinceStartup = now - startWall_;

  RunHooks(Stage::Input);
  scenes_->RunUpdate();
  DrainPosts();
  scheduler_->RunDue(time_.time, time_.frameCount);
  RunHooks(Stage::Tweens);
  fixedAccumulator_ += time_.deltaTime;
  // At 1/60 s per frame the first frame runs no step and the second runs one, leaving about 0.0133
  // s; six frames make five steps. The 1e-9 keeps rounding from delaying a step that is due.
  while (fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    scenes_->RunFixedUpdate();
    RunHooks(Stage::Fixed);
  }
  scenes_->FlushDestroys();
  RunHooks(Stage::Render);
  RunHooks(Stage::EndOfFrame);
  std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
  gCurrent = saved;
}

bool Loop::RunUntil(const std::function<bool()>& pred, int64_t maxFrames) {
  // pred is tested before each frame and once more for the result, so it must bear repeated calls.
  // With maxFrames 0 no frame runs.
  for (int64_t i = 0; i < maxFrames && !pred(); ++i) RunFrame();
  return pred();
}

void Loop::RunFrames(int64_t n) {
  for (int64_t i = 0; i < n; ++i) RunFrame();
}

void Loop::RunSeconds(double seconds) {
  // The small margin stops rounding from adding a frame: one second at 1/60 s takes 60 frames, not
  // 61.
  double end = time_.time + seconds - 1e-9;
  while (time_.time < end) RunFrame();
}

}  // namespace engine
