#include "sdk/Desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/util/KillPoints.h"

// POSIX leaves this declaration to the program; it hands the opener our environment, including the
// display variables.
extern char** environ;

namespace sdk {
namespace fs = std::filesystem;

bool AppendJsonLine(const std::string& dataDir, std::string_view fileName, const nlohmann::json& line) {
  std::error_code ec;
  // The error code is not checked, because a missing folder makes the open below fail, and that is
  // reported.
  fs::create_directories(dataDir, ec);
  std::string path = dataDir + "/" + std::string(fileName);
  // Indent -1 gives compact output and line breaks inside strings are escaped, so a record is
  // always one line. Invalid UTF-8 is replaced instead of throwing.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    engine::Log::Error("cannot append to " + path);
    return false;
  }
  ssize_t n = ::write(fd, text.data(), text.size());
  ::close(fd);
  // Also catches the -1 of a failed write.
  if (n != ssize_t(text.size())) {
    engine::Log::Error("short write to " + path);
    return false;
  }
  return true;
}

bool AppendEvent(const std::string& dataDir, std::string_view service, std::string_view name,
                 const nlohmann::json& params) {
  // Null params are written as {}, so readers find an object there and not null.
  nlohmann::json line = {{"timestamp", engine::Clock::UnixNow()},
                         {"service", service},
                         {"name", name},
                         {"params", params.is_null() ? nlohmann::json::object() : params}};
  return AppendJsonLine(dataDir, kEventsFile, line);
}

void PostToMain(std::function<void()> fn) {
  if (auto* loop = engine::Loop::Current()) {
    loop->Post(std::move(fn));
    return;
  }
  engine::Log::Warning("sdk: a callback was dropped because no frame loop is running");
}

namespace {
bool HasOpener() {
  const char* path = std::getenv("PATH");
  // The fallback applies only when PATH is unset; empty entries are skipped.
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string d; std::getline(dirs, d, ':');)
    if (!d.empty() && ::access((d + "/xdg-open").c_str(), X_OK) == 0) return true;
  return false;
}
}  // namespace

void OpenWithSystem(const DesktopContext& ctx, std::string_view kind, const std::string& target) {
  // Needs window mode, an opener and an X11 or Wayland display. The recorded "opened" is this
  // decision, taken before the program is started.
  bool open = !ctx.headless && HasOpener() && (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
  AppendJsonLine(ctx.dataDir, kOpenedFile,
                 {{"timestamp", engine::Clock::UnixNow()}, {"kind", kind}, {"target", target}, {"opened", open}});
  if (!open) {
    engine::Log::Info("sdk: " + std::string(kind) + " not opened (headless): " + target);
    return;
  }
  // An argument vector, no shell: a link can never run a command.
  std::string program = "xdg-open";
  // The argument list wants char*, though posix_spawnp does not change the strings; program
  // supplies a writable copy of the name.
  char* argv[] = {program.data(), const_cast<char*>(target.c_str()), nullptr};
  pid_t pid = 0;
  // Returns an error number directly, so any value but 0 is a failure.
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    engine::Log::Warning("sdk: xdg-open could not be started for " + target);
    return;
  }
  // Reaped off the main thread: some openers wait for the program they started.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
}

BoundedRead ReadAtMost(const std::string& path, size_t maxBytes, int timeoutMs) {
  BoundedRead r;
  // Non-blocking, so a pipe with no writer cannot hang the open or the reads.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    r.error = std::strerror(errno);
    return r;
  }
  // One deadline for the whole read, not for each wait, on a clock that changes of the system time
  // do not move. It is checked only when no data is ready; a steady stream is ended by maxBytes.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string bytes;
  char buf[64 * 1024];
  for (;;) {
    // Asks for at most one byte past the limit: with maxBytes 100 and 90 bytes held it wants 11,
    // and getting all of them makes 101, which is TooLarge. Here bytes never exceeds maxBytes, so
    // want is at least 1.
    size_t want = std::min(sizeof buf, maxBytes + 1 - bytes.size());
    ssize_t n = ::read(fd, buf, want);
    if (n > 0) {
      bytes.append(buf, static_cast<size_t>(n));
      if (bytes.size() > maxBytes) {
        r.outcome = BoundedRead::Outcome::TooLarge;
        break;
      }
      continue;
    }
    if (n == 0) {
      r.outcome = BoundedRead::Outcome::Ok;
      r.bytes = std::move(bytes);
      break;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      r.error = std::strerror(errno);
      break;
    }
    // -1 lets poll wait without limit, for a timeoutMs of 0 or less. Otherwise it gets the time
    // left: 50 ms after 150 of 200.
    int waitMs = -1;
    if (timeoutMs > 0) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0) {
        r.outcome = BoundedRead::Outcome::TimedOut;
        break;
      }
      waitMs = static_cast<int>(left);
    }
    // The result of poll is not needed, since the loop reads again and sorts out data, end, error
    // or timeout itself.
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, waitMs);
  }
  ::close(fd);
  return r;
}

nlohmann::json ReadSettingsFile(const std::string& dataDir, std::string_view fileName) {
  std::string path = dataDir + "/" + std::string(fileName);
  std::ifstream in(path);
  if (!in) return nlohmann::json::object();
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions off, broken text gives a discarded value. Valid JSON of another kind, such as
  // [1, 2], is refused too, so callers can rely on an object.
  auto v = nlohmann::json::parse(ss.str(), nullptr, false);
  if (v.is_discarded() || !v.is_object()) {
    engine::Log::Warning("sdk: " + path + " is not a JSON object; its settings are ignored");
    return nlohmann::json::object();
  }
  return v;
}

void RemoveStaleTempFiles(const std::string& dataDir) {
  std::error_code ec;
  // A missing folder sets ec and gives an empty range, so nothing happens. Subfolders are not
  // searched.
  for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".tmp") continue;
    std::error_code removed;
    if (fs::remove(entry.path(), removed))
      engine::Log::Warning("sdk: removed " + entry.path().string() + ", left by a write that did not finish");
  }
}

bool WriteJsonFile(const std::string& path, const nlohmann::json& value) {
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  // The temporary file lies beside its target, on the same file system, so that the rename can
  // replace it in one step. The name is fixed for each path, so two writes to one path must not
  // overlap.
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    // Flushing brings out errors of buffered data before the old file is touched. The block then
    // closes the stream ahead of the rename.
    if (!out.flush()) {
      engine::Log::Error("cannot write " + tmp);
      return false;
    }
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    engine::Log::Error("cannot replace " + path + ": " + ec.message());
    return false;
  }
  // Reached only once the new file is in place.
  engine::killpoints::DurableWrite();
  return true;
}

}  // namespace sdk
