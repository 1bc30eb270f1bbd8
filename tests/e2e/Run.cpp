/*
 * Starts a built executable through the shell, collects its output and exit code, and prepares or
 * inspects the files around it. A test usually takes a fresh folder, seeds the preference store
 * and writes a script, then runs the game and reads back what it saved. The helpers share no state
 * in memory: the folder on disk connects them, so seeding must precede the run and reading must
 * follow it.
 */
#include "e2e/Run.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>

#include <sqlite3.h>

namespace e2e {
namespace fs = std::filesystem;

namespace {
// Inside single quotes the shell treats all characters literally except the quote itself, so each
// one closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
}  // namespace

// Deletes whatever an earlier run left under this name, so call it before seeding, and give tests
// that may run at the same time different names.
std::string FreshDir(const std::string& name) {
  fs::path dir = fs::path(BOUQUET_BUILD_DIR) / "e2e" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The temporary stream closes at the end of its statement, so the text is flushed before the
// caller starts a process that reads it. A failed write is not reported.
void WriteFile(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

RunResult RunBouquet(const std::vector<std::string>& args, int timeoutSeconds) {
  return RunBinary("bouquet", args, timeoutSeconds);
}

RunResult RunBinary(const std::string& name, const std::vector<std::string>& args, int timeoutSeconds) {
  // The timeout command ends a hung run, which then shows as exit code 124.
  std::string cmd = "timeout " + std::to_string(timeoutSeconds) + " " + Quote(std::string(BOUQUET_BUILD_DIR) + "/" + name);
  for (auto& a : args) cmd += " " + Quote(a);
  // A machine with little memory would make the game a low device and draw smaller frames.
  if (std::find(args.begin(), args.end(), "--device-memory") == args.end()) cmd += " --device-memory 8192";
  // A fixed seed makes every run of a test draw the same frames, so screenshots can be compared.
  if (std::find(args.begin(), args.end(), "--seed") == args.end()) cmd += " --seed 1";
  // popen captures only standard output, so stderr is merged into it.
  cmd += " 2>&1";
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  // The exit code keeps its default of -1, so a check for 0 fails.
  if (!p) return r;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
  int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

void SeedPrefs(const std::string& dataDir, const std::vector<std::pair<std::string, PrefValue>>& rows) {
  fs::create_directories(dataDir);
  std::string path = (fs::path(dataDir) / "prefs.sqlite").string();
  sqlite3* db = nullptr;
  // The message is built before the close because the error text belongs to the connection. It
  // always throws, so no code after a call to it runs.
  auto fail = [&](const std::string& what) {
    std::string message = "SeedPrefs " + path + ": " + what + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
    sqlite3_close(db);
    throw std::runtime_error(message);
  };
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) fail("open");
  // The same table the game creates; it switches the file to WAL itself when it opens it.
  if (sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, value)", nullptr, nullptr,
                   nullptr) != SQLITE_OK)
    fail("create the table");
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db,
                         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                         -1, &st, nullptr) != SQLITE_OK)
    fail("prepare");
  for (const auto& [key, v] : rows) {
    // SQLITE_TRANSIENT makes SQLite copy the text; the literals below outlive the statement and
    // can be bound as static.
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int64_t>(&v.value)) {
      sqlite3_bind_text(st, 2, "int", -1, SQLITE_STATIC);
      sqlite3_bind_int64(st, 3, *i);
    } else if (auto* f = std::get_if<double>(&v.value)) {
      sqlite3_bind_text(st, 2, "float", -1, SQLITE_STATIC);
      sqlite3_bind_double(st, 3, *f);
    } else {
      sqlite3_bind_text(st, 2, "string", -1, SQLITE_STATIC);
      sqlite3_bind_text(st, 3, std::get<std::string>(v.value).c_str(), -1, SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(st);
    // The reset lets the next row bind the same statement again; the step's result is kept first.
    sqlite3_reset(st);
    if (rc != SQLITE_DONE) {
      // sqlite3_close refuses a connection that still has an open statement, so this comes before
      // fail.
      sqlite3_finalize(st);
      fail("write " + key);
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
}

std::optional<std::string> ReadPref(const std::string& dataDir, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> out;
  // Read-only mode does not create a missing store, so asking for a value leaves no empty database
  // behind.
  if (sqlite3_open_v2((dataDir + "/prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) {
        // SQLite converts numbers to text here, so a stored integer 4 reads as "4". A NULL value
        // gives an empty string, unlike an absent key. The text is copied into out before the
        // finalize makes the pointer invalid.
        const unsigned char* text = sqlite3_column_text(st, 0);
        out = text ? reinterpret_cast<const char*>(text) : "";
      }
      sqlite3_finalize(st);
    }
  }
  sqlite3_close(db);
  return out;
}

}  // namespace e2e
