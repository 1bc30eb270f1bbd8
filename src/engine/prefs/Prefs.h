// The player's saved key-value store: int (64-bit), float and string values in one SQLite
// file, prefs.sqlite in the data folder (WAL, synchronous=FULL): a Set that returned is on disk.
// Thread-safe; the file is read whole at open, so reads never wait for the disk. A file (or a
// folder) that cannot be read as a sound store is set aside and a new one started.
//
// Batches: a player action that writes several keys opens a Prefs::Batch. Until it ends, that
// thread's Sets and DeleteKeys (whoever makes them: Configs properties, Currency, ...) are staged,
// and that thread's reads see them at once. Commit() writes them all in one SQLite transaction,
// as durable as a single Set once it returns true; a kill before that leaves none of them, and a
// failed or abandoned batch leaves the store (file and reads) as it was before the batch.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens dataDir/prefs.sqlite (creating the folder) and makes it the current store.
  // Returns false when it had to fall back to a store in memory, which keeps nothing.
  static bool Open(const std::string& dataDir);
  // The current store. Before Open it is a store in memory (with a warning once).
  static Prefs& Get();
  // Closes the current store; Get() then starts a new in-memory one.
  static void Close();

  // A store of its own (tests, tools); not the current one.
  static std::unique_ptr<Prefs> OpenAt(const std::string& dataDir);
  static std::unique_ptr<Prefs> OpenInMemory();

  class Batch;

  ~Prefs();
  struct Impl;  // opaque: the SQLite connection and its statements
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // A Set replaces the key's value and kind. False when the write failed (logged).
  bool SetInt(std::string_view key, int64_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  // A key of another kind, or a damaged row, reads as the default (logged once per key).
  int64_t GetInt(std::string_view key, int64_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  // A saved value as scripts and tools compare it: its kind ("int", "float", "string", or
  // what a damaged row says) and its text (an int in decimal, a float in the shortest form
  // that reads back as the same float, a string as is). Nullopt when the key is absent.
  struct StoredText {
    std::string kind;
    std::string text;
  };
  std::optional<StoredText> GetAsText(std::string_view key) const;
  void DeleteKey(std::string_view key);
  // In a batch: every key is gone for this thread's reads now, and from the file at Commit
  // (with whatever other threads wrote meanwhile), before the batch's own later Sets.
  void DeleteAll();
  // Writes are committed as they happen; kept for callers that flush at checkpoints. It never
  // commits an open batch.
  void Save();
  // True while the calling thread has a Batch open on this store.
  bool InBatch() const;

  // False for a store in memory.
  bool persistent() const;
  // The database file, empty in memory.
  const std::string& path() const;

 private:
  explicit Prefs(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// A scoped all-or-none group of writes on a store (main thread). While a Batch is open, every
// Set/DeleteKey on that store (from any caller, e.g. Configs properties or Currency) joins it;
// reads see the staged values. Commit() writes them in one transaction and returns whether it
// did; a Batch destroyed without Commit() rolls the staged values back (and logs). Nested
// Batches join the outermost one.
//
// The batch belongs to the thread that opened it: other threads' writes go straight to the file
// as usual and their reads see only committed values. A nested Batch's Commit() hands its writes
// to the outermost and returns true; a nested Batch abandoned after writing makes the outermost
// fail (and roll back) too. Commit() on a batch that has ended returns false. The store must
// outlive its batches; a batch whose store was closed does nothing.
//   engine::Prefs::Batch batch;
//   Currency::AddAndRunCurrency(-price, cur, 0.75f);
//   item.SetUnlock(true);
//   batch.Commit();
class Prefs::Batch {
 public:
  explicit Batch(Prefs& store = Prefs::Get());
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

  bool Commit();
  // Ends the batch now, dropping its writes (logged when there were any), as the destructor does.
  void Rollback();
  // True from construction until Commit or Rollback.
  bool open() const { return open_; }

 private:
  void End(bool commit, bool* result);

  std::weak_ptr<void> store_;  // the store's life token: empty once it is destroyed
  Impl* impl_ = nullptr;
  std::thread::id thread_;
  uint64_t group_ = 0;   // the outermost batch's id; a stale one is ignored
  uint64_t writesAtOpen_ = 0;
  bool outermost_ = false;
  bool open_ = true;
};

}  // namespace engine
