// The frame loop and its clocks. One frame, always in this order:
//   input (UI hit-test, then world colliders) -> Update of active components ->
//   main-thread posts, due tasks and routines -> tweens -> fixed steps (0.02 s) ->
//   deferred destroys -> render.
// Everything here runs on the main thread except Post() and the I/O counter.
#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class SceneManager;
class Scheduler;

// How worker threads tell a waiting frame that their work has ended. Shared, so a worker
// that finishes after its loop is gone touches only this. Thread-safe.
// Disk work (asset reads and decodes) reads local files; network work waits on a peer.
enum class IoKind { Network, Disk };

class IoGate {
 public:
  // One pending operation's work has ended; its result only waits to be handed over.
  void WorkEnded(IoKind kind = IoKind::Network);
  // That operation's result was taken (or it was given up) on the main thread.
  void ResultTaken(IoKind kind = IoKind::Network);
  // Waits until `seconds` have passed or at least `pending` operations have ended.
  void WaitFor(double seconds, int pending);
  // The same, counting disk work only.
  void WaitForDisk(double seconds, int pendingDisk);

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  int ended_ = 0;
  int endedDisk_ = 0;
};

// The frame clock, as game code sees it. Seconds as doubles; frameCount starts at 0.
struct Time {
  double time = 0;                  // frame-clock seconds since the loop started
  double deltaTime = 0;             // seconds of the frame being run
  double realtimeSinceStartup = 0;  // wall seconds since the loop started
  int64_t frameCount = 0;
  double fixedDeltaTime = 0.02;
  double fixedTime = 0;
};
// The running loop's frame clock.
const Time& GetTime();

// A calendar date in local time.
struct LocalDate {
  int year = 1970, month = 1, day = 1;
  bool operator==(const LocalDate&) const = default;
};

// The wall clock: true unix time and local wall-clock time. Tests set it by hand;
// once set it stays until advanced or UseSystem() is called.
namespace Clock {
int64_t UnixNow();            // true unix seconds
int64_t LocalSeconds();       // seconds from 1970-01-01 00:00 to the local wall-clock time
int32_t UtcOffsetSeconds();   // LocalSeconds() - UnixNow()
LocalDate Today();            // local date
LocalDate DateOfLocalSeconds(int64_t localSeconds);
void Set(int64_t unixSeconds, int32_t utcOffsetSeconds = 0);
void Advance(int64_t seconds);
void UseSystem();
bool IsSet();
}  // namespace Clock

enum class Stage { Input, Tweens, Fixed, Render, EndOfFrame };

class Loop {
 public:
  struct Options {
    // Headless and tests: every frame is exactly frameSeconds long and nothing sleeps,
    // except that while network I/O is at work frames do not run ahead of the wall clock.
    // A frame starts as soon as every pending operation's work has ended (results waiting
    // to be handed over cannot time out). Disk work takes no frame time at all: a frame
    // waits for it to end, so a run with the same seed draws the same frames on any machine.
    bool virtualTime = true;
    double frameSeconds = 1.0 / 60.0;
  };
  Loop();
  explicit Loop(Options options);
  ~Loop();
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  // The loop being run; one at a time. Null when none exists.
  static Loop* Current();

  void RunFrame();
  // Runs frames until pred() is true or maxFrames ran; returns pred().
  bool RunUntil(const std::function<bool()>& pred, int64_t maxFrames = 100000);
  void RunFrames(int64_t n);
  // Runs frames covering at least this many seconds of frame time.
  void RunSeconds(double seconds);

  const Time& time() const { return time_; }
  SceneManager& scenes() { return *scenes_; }
  Scheduler& scheduler() { return *scheduler_; }
  const Options& options() const { return options_; }

  // Hooks called at their stage of every frame, in the order added.
  int AddHook(Stage stage, std::function<void()> fn);
  void RemoveHook(int id);

  // Thread-safe: runs fn on the main thread at the next task stage.
  void Post(std::function<void()> fn);
  // Thread-safe count of real I/O in flight (HTTP, worker reads); see Options.
  void BeginIo(IoKind kind = IoKind::Network) {
    pendingIo_.fetch_add(1);
    if (kind == IoKind::Disk) pendingDiskIo_.fetch_add(1);
  }
  void EndIo(IoKind kind = IoKind::Network) {
    if (kind == IoKind::Disk) pendingDiskIo_.fetch_sub(1);
    pendingIo_.fetch_sub(1);
  }
  int PendingIo() const { return pendingIo_.load(); }
  // Where workers report the end of their work (see Options).
  const std::shared_ptr<IoGate>& ioGate() const { return ioGate_; }

  // A request to stop the app's main loop; exitCode is what main returns.
  void Quit(int exitCode = 0) { quit_ = true; exitCode_ = exitCode; }
  bool QuitRequested() const { return quit_; }
  int ExitCode() const { return exitCode_; }

 private:
  void RunHooks(Stage stage);
  void DrainPosts();

  Options options_;
  Time time_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<Scheduler> scheduler_;
  struct Hook { int id; Stage stage; std::function<void()> fn; };
  std::vector<Hook> hooks_;
  int nextHookId_ = 1;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posts_;
  std::atomic<int> pendingIo_{0};
  std::atomic<int> pendingDiskIo_{0};
  std::shared_ptr<IoGate> ioGate_ = std::make_shared<IoGate>();
  double lastWall_ = 0;
  double startWall_ = 0;
  double fixedAccumulator_ = 0;
  bool quit_ = false;
  int exitCode_ = 0;
  Loop* previous_ = nullptr;
};

// RAII count of one pending I/O operation on the current loop.
class IoScope {
 public:
  explicit IoScope(Loop* loop) : loop_(loop) { if (loop_) loop_->BeginIo(); }
  ~IoScope() { if (loop_) loop_->EndIo(); }
  IoScope(const IoScope&) = delete;
  IoScope& operator=(const IoScope&) = delete;
 private:
  Loop* loop_;
};

}  // namespace engine
