#include "engine/prefs/Prefs.h"

#include <chrono>
#include <thread>

#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/util/KillPoints.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, value)";

// Damage means the file is not a sound store; anything else (busy, no permission, disk
// errors) is not the file's fault and must not get it moved aside.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Runs one statement; the first column of every row goes to rows when given.
int Exec(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (rows) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      rows->push_back(text ? reinterpret_cast<const char*>(text) : "");
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Quote(std::string_view key) {
  std::string q;
  q.reserve(key.size() + 2);
  q += '"';
  q += key;
  q += '"';
  return q;
}

const char* KindOfColumn(int type) {
  switch (type) {
    case SQLITE_INTEGER: return "int";
    case SQLITE_FLOAT: return "float";
    case SQLITE_TEXT: return "string";
    case SQLITE_NULL: return "null";
    default: return "blob";
  }
}
}  // namespace

struct Prefs::Impl {
  sqlite3* db = nullptr;
  std::string path;  // empty in memory
  mutable std::mutex mutex;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  // Every row, read whole at open: reads never touch the disk, and a store that cannot be
  // read to the end is never used. Writes reach the file first, then this copy.
  struct Entry {
    std::string kind;  // as stored: "int", "float", "string", or whatever a damaged row says
    int type = SQLITE_NULL;
    int64_t i = 0;
    double f = 0;
    std::string s;
  };
  std::map<std::string, Entry, std::less<>> rows;
  mutable std::set<std::string, std::less<>> warned;
  int batchDepth = 0;
  bool batchBroken = false;
  std::map<std::string, Entry, std::less<>> batchSnapshot;

  ~Impl() {
    for (auto* st : {set, del, delAll}) sqlite3_finalize(st);
    if (db) sqlite3_close(db);
  }

  int Prepare() {
    struct { sqlite3_stmt** out; const char* sql; } all[] = {
        {&set, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
               "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&del, "DELETE FROM prefs WHERE key = ?1"},
        {&delAll, "DELETE FROM prefs"},
    };
    for (auto& s : all) {
      int rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.out, nullptr);
      if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
  }

  int Load() {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &all, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
      Entry e;
      auto text = [&](int col) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(all, col));
        return std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(all, col)));
      };
      e.kind = text(1);
      e.type = sqlite3_column_type(all, 2);
      if (e.type == SQLITE_INTEGER) e.i = sqlite3_column_int64(all, 2);
      else if (e.type == SQLITE_FLOAT) e.f = sqlite3_column_double(all, 2);
      else if (e.type == SQLITE_TEXT) e.s = text(2);
      rows.insert_or_assign(text(0), std::move(e));
    }
    sqlite3_finalize(all);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  }

  std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

  void WarnOnce(std::string_view key, const std::string& message) const {
    if (warned.find(key) != warned.end()) return;
    warned.emplace(key);
    Log::Warning(message);
  }

  // Binds key, steps the write and resets. Caller holds the mutex.
  bool Write(sqlite3_stmt* stmt, std::string_view key, const char* what) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE;
    if (!ok) Log::Error("Prefs: " + std::string(what) + " " + Quote(key) + " failed: " + Error());
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!ok && batchDepth > 0) batchBroken = true;
    if (ok && batchDepth == 0 && !path.empty()) killpoints::DurableWrite();
    return ok;
  }

  template <class Fn>
  bool Set(std::string_view key, const char* kind, Fn bindValue, Entry entry) {
    std::lock_guard lock(mutex);
    sqlite3_bind_text(set, 2, kind, -1, SQLITE_STATIC);
    bindValue(set);
    if (!Write(set, key, "writing")) return false;
    entry.kind = kind;
    if (auto it = rows.find(key); it != rows.end()) it->second = std::move(entry);
    else rows.emplace(std::string(key), std::move(entry));
    if (auto w = warned.find(key); w != warned.end()) warned.erase(w);
    return true;
  }

  // The entry when key holds a value of this kind; otherwise null (logged once per key).
  const Entry* Find(std::string_view key, const char* kind, bool (*accepts)(int)) const {
    auto it = rows.find(key);
    if (it == rows.end()) return nullptr;
    const Entry& e = it->second;
    if (e.kind == kind && accepts(e.type)) return &e;
    if (e.kind == "int" || e.kind == "float" || e.kind == "string") {
      std::string what = e.kind == kind ? "is " + e.kind + " with a " + KindOfColumn(e.type) + " value"
                                        : "holds " + e.kind + ", not " + kind;
      WarnOnce(key, "Prefs: " + Quote(key) + " " + what + "; using the default");
    } else {
      WarnOnce(key, "Prefs: " + Quote(key) + " has an unknown kind \"" + e.kind + "\"; using the default");
    }
    return nullptr;
  }
};

namespace {
enum class Outcome { Ok, Damaged, Failed };
struct Attempt {
  Outcome outcome = Outcome::Failed;
  std::string error;
  std::unique_ptr<Prefs::Impl> impl;
};

Attempt Fail(Attempt a, int rc, std::string what) {
  a.outcome = IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
  a.error = std::move(what) + ": " + (a.impl->db ? sqlite3_errmsg(a.impl->db) : sqlite3_errstr(rc));
  a.impl.reset();
  return a;
}

Attempt TryOpen(const std::string& path) {
  Attempt a;
  a.impl = std::make_unique<Prefs::Impl>();
  auto& impl = *a.impl;
  int rc = sqlite3_open_v2(path.c_str(), &impl.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) return Fail(std::move(a), rc, "cannot open");
  sqlite3_extended_result_codes(impl.db, 1);
  sqlite3_busy_timeout(impl.db, 3000);

  std::vector<std::string> rows;
  // Switching a brand-new file to WAL does not wait on the busy handler, so a second process
  // creating the same store at the same moment retries here instead of giving up on saving.
  for (int tries = 0;; ++tries) {
    rows.clear();
    rc = Exec(impl.db, "PRAGMA journal_mode=WAL", &rows);
    if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) break;
    if (tries >= 60) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (rc != SQLITE_OK) return Fail(std::move(a), rc, "cannot read");
  if (rows.empty() || rows[0] != "wal") {
    a.error = "cannot switch to WAL mode";
    a.impl.reset();
    return a;
  }
  if ((rc = Exec(impl.db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return Fail(std::move(a), rc, "cannot set sync");

  rows.clear();
  if ((rc = Exec(impl.db, "PRAGMA integrity_check", &rows)) != SQLITE_OK)
    return Fail(std::move(a), rc, "integrity check failed");
  if (rows.size() != 1 || rows[0] != "ok") {
    a.outcome = Outcome::Damaged;
    // One line in the log: the check can list many problems.
    std::string first = rows.empty() ? std::string("no answer") : rows[0].substr(0, rows[0].find('\n'));
    a.error = "integrity check: " + first + (rows.size() > 1 || first.size() < (rows.empty() ? 0 : rows[0].size()) ? " (and more)" : "");
    a.impl.reset();
    return a;
  }
  if ((rc = Exec(impl.db, kSchema)) != SQLITE_OK) return Fail(std::move(a), rc, "cannot create the table");

  rows.clear();
  Exec(impl.db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", &rows);
  if (rows != std::vector<std::string>{"key", "kind", "value"}) {
    a.outcome = Outcome::Damaged;
    a.error = "its prefs table has other columns";
    a.impl.reset();
    return a;
  }
  if ((rc = impl.Prepare()) != SQLITE_OK) return Fail(std::move(a), rc, "cannot prepare statements");
  if ((rc = impl.Load()) != SQLITE_OK) return Fail(std::move(a), rc, "cannot read every row");
  impl.path = path;
  a.outcome = Outcome::Ok;
  return a;
}

std::unique_ptr<Prefs::Impl> OpenMemory() {
  auto impl = std::make_unique<Prefs::Impl>();
  if (sqlite3_open(":memory:", &impl->db) != SQLITE_OK || Exec(impl->db, kSchema) != SQLITE_OK ||
      impl->Prepare() != SQLITE_OK) {
    // Only out of memory gets here; a store that forgets is still better than none.
    Log::Error("Prefs: cannot create a store in memory: " + impl->Error());
  }
  return impl;
}

// Moves the file and its WAL side files to <path>.corrupt-<unix time>; returns the new name.
std::string SetAside(const std::string& path) {
  std::string base = path + ".corrupt-" + std::to_string(Clock::UnixNow());
  std::string aside = base;
  std::error_code ec;
  for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(path, aside, ec);
  if (ec) return {};
  for (const char* side : {"-wal", "-shm"}) {
    std::error_code sideEc;
    if (fs::exists(path + side, sideEc)) fs::rename(path + side, aside + side, sideEc);
    if (sideEc) fs::remove(path + side, sideEc);
  }
  return aside;
}

std::mutex gCurrentMutex;
std::unique_ptr<Prefs> gCurrent;
}  // namespace

Prefs::Prefs(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Prefs::~Prefs() = default;

std::unique_ptr<Prefs> Prefs::OpenInMemory() { return std::unique_ptr<Prefs>(new Prefs(OpenMemory())); }

std::unique_ptr<Prefs> Prefs::OpenAt(const std::string& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  std::string path = (fs::path(dataDir) / kFileName).string();
  Attempt a = TryOpen(path);
  if (a.outcome == Outcome::Damaged) {
    std::string aside = SetAside(path);
    if (aside.empty()) {
      Log::Error("Prefs: " + path + " is damaged (" + a.error + ") and cannot be moved aside; progress will not be kept this run");
      return OpenInMemory();
    }
    Log::Error("Prefs: " + path + " is damaged (" + a.error + "); moved it to " + aside + " and started a new store");
    a = TryOpen(path);
  }
  if (a.outcome != Outcome::Ok) {
    Log::Error("Prefs: cannot open " + path + " (" + a.error + "); progress will not be kept this run");
    return OpenInMemory();
  }
  return std::unique_ptr<Prefs>(new Prefs(std::move(a.impl)));
}

bool Prefs::Open(const std::string& dataDir) {
  auto store = OpenAt(dataDir);
  bool persistent = store->persistent();
  std::lock_guard lock(gCurrentMutex);
  gCurrent = std::move(store);
  return persistent;
}

Prefs& Prefs::Get() {
  std::lock_guard lock(gCurrentMutex);
  if (!gCurrent) {
    Log::Warning("Prefs: used before a data folder was opened; values live in memory only");
    gCurrent = OpenInMemory();
  }
  return *gCurrent;
}

void Prefs::Close() {
  std::lock_guard lock(gCurrentMutex);
  gCurrent.reset();
}

bool Prefs::SetInt(std::string_view key, int64_t value) {
  Impl::Entry e;
  e.type = SQLITE_INTEGER;
  e.i = value;
  return impl_->Set(key, "int", [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); }, std::move(e));
}

bool Prefs::SetFloat(std::string_view key, float value) {
  if (std::isnan(value)) {
    // SQLite stores NaN as NULL; refuse it rather than lose the old value for nothing.
    Log::Warning("Prefs: refused to store NaN under " + Quote(key));
    return false;
  }
  Impl::Entry e;
  e.type = SQLITE_FLOAT;
  e.f = value;
  return impl_->Set(key, "float", [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); }, std::move(e));
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
  Impl::Entry e;
  e.type = SQLITE_TEXT;
  e.s = std::string(value);
  return impl_->Set(key, "string", [value](sqlite3_stmt* s) {
    sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  }, std::move(e));
}

int64_t Prefs::GetInt(std::string_view key, int64_t defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  auto* e = impl_->Find(key, "int", [](int t) { return t == SQLITE_INTEGER; });
  return e ? e->i : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  auto* e = impl_->Find(key, "float", [](int t) { return t == SQLITE_FLOAT || t == SQLITE_INTEGER; });
  if (!e) return defaultValue;
  return static_cast<float>(e->type == SQLITE_INTEGER ? static_cast<double>(e->i) : e->f);
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  std::lock_guard lock(impl_->mutex);
  auto* e = impl_->Find(key, "string", [](int t) { return t == SQLITE_TEXT; });
  return e ? e->s : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  return impl_->rows.find(key) != impl_->rows.end();
}

void Prefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  if (!impl_->Write(impl_->del, key, "deleting")) return;
  if (auto it = impl_->rows.find(key); it != impl_->rows.end()) impl_->rows.erase(it);
}

void Prefs::DeleteAll() {
  std::lock_guard lock(impl_->mutex);
  int rc = sqlite3_step(impl_->delAll);
  sqlite3_reset(impl_->delAll);
  if (rc != SQLITE_DONE) {
    Log::Error("Prefs: deleting all keys failed: " + impl_->Error());
    return;
  }
  impl_->rows.clear();
  impl_->warned.clear();
}

void Prefs::Save() {}

Prefs::Batch::Batch(Prefs& store) : store_(&store) {
  Impl& impl = *store_->impl_;
  std::lock_guard lock(impl.mutex);
  if (impl.batchDepth++ > 0) return;
  impl.batchBroken = Exec(impl.db, "BEGIN IMMEDIATE") != SQLITE_OK;
  impl.batchSnapshot = impl.rows;
}

Prefs::Batch::~Batch() {
  if (open_) Rollback();
}

bool Prefs::Batch::Commit() {
  if (!open_) return false;
  open_ = false;
  Impl& impl = *store_->impl_;
  std::lock_guard lock(impl.mutex);
  if (--impl.batchDepth > 0) return true;
  if (!impl.batchBroken && Exec(impl.db, "COMMIT") == SQLITE_OK) {
    impl.batchSnapshot.clear();
    if (!impl.path.empty()) killpoints::DurableWrite();
    return true;
  }
  Log::Error("Prefs: a batch could not be written: " + impl.Error());
  Exec(impl.db, "ROLLBACK");
  impl.rows = std::move(impl.batchSnapshot);
  return false;
}

void Prefs::Batch::Rollback() {
  if (!open_) return;
  open_ = false;
  Impl& impl = *store_->impl_;
  std::lock_guard lock(impl.mutex);
  if (--impl.batchDepth > 0) {
    impl.batchBroken = true;
    return;
  }
  Exec(impl.db, "ROLLBACK");
  impl.rows = std::move(impl.batchSnapshot);
}

bool Prefs::persistent() const { return !impl_->path.empty(); }
const std::string& Prefs::path() const { return impl_->path; }

}  // namespace engine
