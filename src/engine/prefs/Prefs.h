// The player's saved key-value store: int (64-bit), float and string values in one SQLite
// file, prefs.sqlite in the data folder (WAL, synchronous=FULL): a Set that returned is on disk.
// Thread-safe; the file is read whole at open, so reads never wait for the disk. A file that
// cannot be read as a sound store is set aside and a new one started.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes are committed as they happen; kept for callers that flush at checkpoints.
  void Save();

  // False for a store in memory.
  bool persistent() const;
  // The database file, empty in memory.
  const std::string& path() const;

 private:
  explicit Prefs(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// A scoped all-or-none group of writes on a store: Sets and DeleteKeys made while it is open
// join one SQLite transaction; Commit() writes them, a Batch ended without it drops them.
// Nested Batches join the outermost one.
class Prefs::Batch {
 public:
  explicit Batch(Prefs& store = Prefs::Get());
  ~Batch();
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;
  bool Commit();
  void Rollback();
  bool open() const { return open_; }

 private:
  Prefs* store_;
  bool open_ = true;
};

}  // namespace engine
