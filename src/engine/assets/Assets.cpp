/*
 * Maps addresses to paths under one process-wide root and reads whole files from there. Lookups
 * and loads pass through Resolve, which checks the address as text first and then, for an existing
 * file, where its links lead. ReadFile does the disk work and reports failure as text; its callers
 * do the logging. LoadBytes runs that same read on a worker and resumes to log and return, and
 * LoadText builds on it.
 */
#include "engine/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/net/IoWork.h"

namespace fs = std::filesystem;

namespace engine::Assets {
namespace {
std::string& RootRef() {
  static std::string root = ".";
  return root;
}

// Either bytes is set or error says why not. A cancelled read sets canceled instead, so that it is
// not logged as a failure.
struct ReadResult {
  std::optional<std::string> bytes;
  std::string error;  // why bytes is empty
  bool canceled = false;
};

// Lexical rules only: no file system access.
bool LexicallyInside(std::string_view address, std::string* why) {
  if (address.empty()) {
    *why = "empty address";
    return false;
  }
  // C file calls end a path at the first NUL, so the file opened would differ from the address
  // checked.
  if (address.find('\0') != std::string_view::npos) {
    *why = "address holds a NUL byte";
    return false;
  }
  fs::path p{std::string(address)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory() || address.front() == '/' ||
      address.front() == '\\') {
    *why = "absolute path";
    return false;
  }
  // Compares whole components: "a/../b" is refused although it stays inside the root, while a file
  // named "a..b" passes.
  for (const auto& part : p) {
    if (part == "..") {
      *why = "'..' leaves the asset root";
      return false;
    }
  }
  return true;
}

// Compares component by component. A plain string prefix test would take "/data/assets2" to be
// under "/data/assets".
bool IsUnder(const fs::path& child, const fs::path& parent) {
  auto c = child.begin();
  for (auto it = parent.begin(); it != parent.end(); ++it, ++c) {
    if (it->empty()) continue;  // trailing separator
    if (c == child.end() || *c != *it) return false;
  }
  return true;
}

// An empty result means refused, with the reason in *why. A file that does not exist still
// resolves to a path; the read reports it missing.
std::string Resolve(std::string_view address, std::string* why) {
  if (!LexicallyInside(address, why)) return {};
  fs::path root = RootRef().empty() ? fs::path(".") : fs::path(RootRef());
  fs::path full = root / fs::path(std::string(address));
  std::error_code ec;
  if (fs::exists(fs::symlink_status(full, ec))) {
    // Only an existing file can lead out through a link.
    fs::path realRoot = fs::weakly_canonical(root, ec);
    fs::path realFull = fs::weakly_canonical(full, ec);
    if (!ec && !IsUnder(realFull, realRoot)) {
      *why = "a symbolic link leads out of the asset root";
      return {};
    }
  }
  return full.string();
}

// Works on its argument alone and neither logs nor touches the root, so it can run on a worker. An
// empty file gives an empty string, which is a success.
ReadResult ReadFile(const std::string& path) {
  ReadResult r;
  std::error_code ec;
  auto status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    r.error = "missing file";
    return r;
  }
  if (!fs::is_regular_file(status)) {
    r.error = "not a file";
    return r;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.error = "cannot open for reading";
    return r;
  }
  std::string bytes;
  auto size = fs::file_size(path, ec);
  // The size is only a hint for the allocation; the read goes on to the end of the stream whatever
  // it says.
  if (!ec) bytes.reserve(size);
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    r.error = "read error";
    return r;
  }
  r.bytes = std::move(bytes);
  return r;
}

void LogRefused(std::string_view address, const std::string& why) {
  Log::Warning("Assets: refused address \"" + std::string(address) + "\": " + why);
}

void LogFailed(std::string_view address, const std::string& path, const std::string& why) {
  Log::Warning("Assets: cannot load \"" + std::string(address) + "\" (" + path + "): " + why);
}

void StripBom(std::optional<std::string>& text) {
  if (text && text->size() >= 3 && text->compare(0, 3, "\xEF\xBB\xBF") == 0) text->erase(0, 3);
}
}  // namespace

void SetRoot(std::string dir) { RootRef() = std::move(dir); }
const std::string& Root() { return RootRef(); }

std::string ResolvePath(std::string_view address) {
  std::string why;
  std::string path = Resolve(address, &why);
  if (path.empty()) LogRefused(address, why);
  return path;
}

// Calls Resolve rather than ResolvePath, so a refused address answers false without a log line. A
// folder also answers false.
bool Exists(std::string_view address) {
  std::string why;
  std::string path = Resolve(address, &why);
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::optional<std::string> ReadBytesNow(std::string_view address) {
  std::string path = ResolvePath(address);
  if (path.empty()) return std::nullopt;
  ReadResult r = ReadFile(path);
  if (!r.bytes) LogFailed(address, path, r.error);
  return std::move(r.bytes);
}

Task<std::optional<std::string>> LoadBytes(std::string address, CancellationToken token) {
  if (token.IsCancellationRequested()) co_return std::nullopt;
  // Resolved before the work is handed over: the worker gets a finished path, and a later SetRoot
  // does not affect this load.
  std::string path = ResolvePath(address);
  if (path.empty()) co_return std::nullopt;
  ReadResult canceled;
  canceled.canceled = true;
  // Named locals: g++ 12 destroys some temporaries of a co_await expression twice.
  std::function<ReadResult(const std::atomic<bool>&)> work = [path](const std::atomic<bool>&) { return ReadFile(path); };
  auto read = io::OffMainThread<ReadResult>(std::move(work), token, canceled, IoKind::Disk);
  ReadResult r = co_await std::move(read);
  // Logged here, on the main thread, so log listeners see it in frame order.
  if (!r.bytes && !r.canceled) LogFailed(address, path, r.error);
  co_return std::move(r.bytes);
}

Task<std::optional<std::string>> LoadText(std::string address, CancellationToken token) {
  auto load = LoadBytes(std::move(address), std::move(token));
  auto text = co_await std::move(load);
  StripBom(text);
  co_return text;
}

}  // namespace engine::Assets
