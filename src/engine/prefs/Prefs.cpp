#include "engine/prefs/Prefs.h"

#include <chrono>
#include <thread>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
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

  // One thread's open batch: its writes wait here, over rows, until the outermost Batch ends.
  struct Pending {
    uint64_t group = 0;
    int depth = 0;         // Batches of this group still open
    bool doomed = false;   // a nested Batch ended without Commit after writing
    bool cleared = false;  // DeleteAll: rows count as empty under ops
    uint64_t writes = 0;
    std::map<std::string, std::optional<Entry>, std::less<>> ops;  // nullopt: deleted
  };
  std::map<std::thread::id, Pending> pending;
  uint64_t nextGroup = 1;
  // Batches hold a weak copy, so one that outlives its store finds out instead of crashing.
  std::shared_ptr<int> life = std::make_shared<int>(0);

  ~Impl() {
    if (!pending.empty()) Log::Error("Prefs: the store was closed inside a batch; the batch's writes were not saved");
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

  // The calling thread's open batch, if any. Caller holds the mutex.
  Pending* Mine() {
    if (pending.empty()) return nullptr;
    auto it = pending.find(std::this_thread::get_id());
    return it == pending.end() ? nullptr : &it->second;
  }
  const Pending* Mine() const { return const_cast<Impl*>(this)->Mine(); }

  // Binds key, steps the write and resets. On failure the message goes to error when given,
  // otherwise to the log. Caller holds the mutex.
  bool Write(sqlite3_stmt* stmt, std::string_view key, const char* what, std::string* error = nullptr) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE;
    if (!ok) {
      std::string message = std::string(what) + " " + Quote(key) + " failed: " + Error();
      if (error) *error = std::move(message);
      else Log::Error("Prefs: " + message);
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
  }

  bool WriteEntry(std::string_view key, const Entry& e, std::string* error = nullptr) {
    sqlite3_bind_text(set, 2, e.kind.data(), static_cast<int>(e.kind.size()), SQLITE_STATIC);
    if (e.type == SQLITE_INTEGER) sqlite3_bind_int64(set, 3, e.i);
    else if (e.type == SQLITE_FLOAT) sqlite3_bind_double(set, 3, e.f);
    else sqlite3_bind_text(set, 3, e.s.data(), static_cast<int>(e.s.size()), SQLITE_STATIC);
    return Write(set, key, "writing", error);
  }

  void Keep(std::string_view key, Entry entry) {
    if (auto it = rows.find(key); it != rows.end()) it->second = std::move(entry);
    else rows.emplace(std::string(key), std::move(entry));
    if (auto w = warned.find(key); w != warned.end()) warned.erase(w);
  }

  void Stage(Pending& p, std::string_view key, std::optional<Entry> entry) {
    ++p.writes;
    if (auto it = p.ops.find(key); it != p.ops.end()) it->second = std::move(entry);
    else p.ops.emplace(std::string(key), std::move(entry));
  }

  bool Set(std::string_view key, const char* kind, Entry entry) {
    std::lock_guard lock(mutex);
    entry.kind = kind;
    if (Pending* p = Mine()) {
      if (auto w = warned.find(key); w != warned.end()) warned.erase(w);
      Stage(*p, key, std::move(entry));
      return true;
    }
    if (!WriteEntry(key, entry)) return false;
    Keep(key, std::move(entry));
    Durable();
    return true;
  }

  // A write reached the file (crash tests may stop the process here).
  void Durable() const {
    if (!path.empty()) killpoints::DurableWrite();
  }

  // Writes a batch's changes in one transaction, then into rows; on any failure neither the
  // file nor rows change. Caller holds the mutex.
  bool CommitPending(const Pending& p) {
    if (p.ops.empty() && !p.cleared) return true;
    std::string error;
    int rc = Exec(db, "BEGIN IMMEDIATE");
    bool ok = rc == SQLITE_OK;
    if (!ok) error = std::string("cannot start a transaction: ") + Error();
    if (ok && p.cleared) {
      rc = sqlite3_step(delAll);
      sqlite3_reset(delAll);
      ok = rc == SQLITE_DONE;
      if (!ok) error = "deleting all keys failed: " + Error();
    }
    for (auto it = p.ops.begin(); ok && it != p.ops.end(); ++it)
      ok = it->second ? WriteEntry(it->first, *it->second, &error) : Write(del, it->first, "deleting", &error);
    if (ok && (rc = Exec(db, "COMMIT")) != SQLITE_OK) {
      ok = false;
      error = std::string("cannot commit: ") + Error();
    }
    if (!ok) {
      if (db && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
      Log::Error("Prefs: a batch of " + std::to_string(p.writes) + " changes was not saved (" + error +
                 "); the store is as it was before it");
      return false;
    }
    if (p.cleared) {
      rows.clear();
      warned.clear();
    }
    for (const auto& [key, entry] : p.ops) {
      if (entry) {
        Keep(key, *entry);
      } else if (auto row = rows.find(key); row != rows.end()) {
        rows.erase(row);
      }
    }
    Durable();
    return true;
  }

  // The value the calling thread sees: its batch's staged one, otherwise the committed one.
  const Entry* Lookup(std::string_view key) const {
    if (const Pending* p = Mine()) {
      if (auto it = p->ops.find(key); it != p->ops.end()) return it->second ? &*it->second : nullptr;
      if (p->cleared) return nullptr;
    }
    auto it = rows.find(key);
    return it == rows.end() ? nullptr : &it->second;
  }

  // The entry when key holds a value of this kind; otherwise null (logged once per key).
  const Entry* Find(std::string_view key, const char* kind, bool (*accepts)(int)) const {
    const Entry* found = Lookup(key);
    if (!found) return nullptr;
    const Entry& e = *found;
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
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    // SQLite only says it cannot open it; a folder in the store's place is never a store.
    a.outcome = Outcome::Damaged;
    a.error = "it is a folder, not a store file";
    return a;
  }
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
      Log::Error("Prefs: " + path + " is not a sound store (" + a.error + ") and cannot be moved aside; progress will not be kept this run");
      return OpenInMemory();
    }
    Log::Error("Prefs: " + path + " is not a sound store (" + a.error + "); moved it to " + aside + " and started a new store");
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
  return impl_->Set(key, "int", std::move(e));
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
  return impl_->Set(key, "float", std::move(e));
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
  Impl::Entry e;
  e.type = SQLITE_TEXT;
  e.s = std::string(value);
  return impl_->Set(key, "string", std::move(e));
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
  return impl_->Lookup(key) != nullptr;
}

std::optional<Prefs::StoredText> Prefs::GetAsText(std::string_view key) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->rows.find(key);
  if (it == impl_->rows.end()) return std::nullopt;
  const Impl::Entry& e = it->second;
  StoredText out{e.kind, {}};
  switch (e.type) {
    case SQLITE_INTEGER: out.text = std::to_string(e.i); break;
    case SQLITE_FLOAT: {
      // Floats are kept widened to double; the float a reader gets is what counts.
      char buf[32];
      auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(e.f));
      out.text.assign(buf, r.ptr);
      break;
    }
    case SQLITE_TEXT: out.text = e.s; break;
    default: out.text = KindOfColumn(e.type); break;
  }
  return out;
}

void Prefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(impl_->mutex);
  if (Impl::Pending* p = impl_->Mine()) {
    impl_->Stage(*p, key, std::nullopt);
    return;
  }
  if (!impl_->Write(impl_->del, key, "deleting")) return;
  if (auto it = impl_->rows.find(key); it != impl_->rows.end()) impl_->rows.erase(it);
  impl_->Durable();
}

void Prefs::DeleteAll() {
  std::lock_guard lock(impl_->mutex);
  if (Impl::Pending* p = impl_->Mine()) {
    ++p->writes;
    p->cleared = true;
    p->ops.clear();
    return;
  }
  int rc = sqlite3_step(impl_->delAll);
  sqlite3_reset(impl_->delAll);
  if (rc != SQLITE_DONE) {
    Log::Error("Prefs: deleting all keys failed: " + impl_->Error());
    return;
  }
  impl_->rows.clear();
  impl_->warned.clear();
  impl_->Durable();
}

void Prefs::Save() {}

bool Prefs::InBatch() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->Mine() != nullptr;
}

bool Prefs::persistent() const { return !impl_->path.empty(); }
const std::string& Prefs::path() const { return impl_->path; }

// ---- batches ------------------------------------------------------------------------------

Prefs::Batch::Batch(Prefs& store)
    : store_(store.impl_->life), impl_(store.impl_.get()), thread_(std::this_thread::get_id()) {
  std::lock_guard lock(impl_->mutex);
  auto [it, fresh] = impl_->pending.try_emplace(thread_);
  Impl::Pending& p = it->second;
  if (fresh) {
    p.group = impl_->nextGroup++;
    outermost_ = true;
  }
  ++p.depth;
  group_ = p.group;
  writesAtOpen_ = p.writes;
}

Prefs::Batch::~Batch() {
  if (open_) End(false, nullptr);
}

bool Prefs::Batch::Commit() {
  bool result = false;
  End(true, &result);
  return result;
}

void Prefs::Batch::Rollback() { End(false, nullptr); }

void Prefs::Batch::End(bool commit, bool* result) {
  if (!open_) return;
  open_ = false;
  auto life = store_.lock();
  if (!life) {
    Log::Error("Prefs: a batch ended after its store was closed; nothing was saved");
    return;
  }
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->pending.find(thread_);
  // An outermost batch committed early already ended this group.
  if (it == impl_->pending.end() || it->second.group != group_) return;
  Impl::Pending& p = it->second;
  if (!outermost_) {
    --p.depth;
    if (!commit && p.writes != writesAtOpen_) p.doomed = true;
    if (result) *result = commit;
    return;
  }
  Impl::Pending mine = std::move(p);
  impl_->pending.erase(it);
  std::string changes = std::to_string(mine.writes) + " changes";
  if (!commit) {
    if (mine.writes > 0) Log::Warning("Prefs: a batch of " + changes + " ended without Commit; none of them were saved");
    return;
  }
  if (mine.depth > 1) {
    Log::Error("Prefs: a batch was committed while a batch inside it was open; none of its " + changes + " were saved");
  } else if (mine.doomed) {
    Log::Error("Prefs: a batch inside a batch ended without Commit; none of the " + changes + " were saved");
  } else {
    bool ok = impl_->CommitPending(mine);
    if (result) *result = ok;
  }
}

}  // namespace engine
