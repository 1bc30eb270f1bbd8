/*
 * Exercises the key-value store kept in an SQLite file: typed values, reopening, damaged files,
 * killed processes, threads and batches. Many tests write through Prefs, then close and reopen it,
 * or read the file through a second SQLite connection, so that values held in memory cannot hide a
 * lost write. The crash tests fork a child, let it write and kill it. Clock is set by hand where a
 * file name contains the time, and the fixture resets it after each test.
 */
#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>

#include "engine/loop/Loop.h"
#include "engine/net/IoTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  // Clock is shared by the process, so a time fixed in one test would otherwise carry over into
  // the next.
  void TearDown() override { Clock::UseSystem(); }
  std::string DbPath() const { return (dir.path() / Prefs::kFileName).string(); }
  iotest::TempDir dir;
};

// Returns the first column of each row, read over a connection of its own, so it sees committed
// data and nothing that Prefs merely holds. If the file cannot be opened or the statement does not
// compile, the list is empty.
std::vector<std::string> Column(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK)
      while (sqlite3_step(s) == SQLITE_ROW) {
        auto* t = sqlite3_column_text(s, 0);
        // SQLite gives a null pointer for a NULL value, which a std::string cannot be built from.
        out.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
      }
    sqlite3_finalize(s);
  }
  // Runs after a failed open as well, since SQLite usually hands back a handle that still has to
  // be closed.
  sqlite3_close(db);
  return out;
}

// Runs work in a child that then tells the parent and waits, never closing the store or exiting
// normally; the parent kills it with SIGKILL. True when the child was killed after work said true.
bool KilledAfter(const std::function<bool()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    close(fds[0]);
    // One byte carries the outcome: 'w' when work returned true, 'e' when it did not.
    char c = work() ? 'w' : 'e';
    (void)!write(fds[1], &c, 1);
    // Keeps the child from returning into the test runner, where it would carry on with the
    // remaining tests. The loop is needed because a handled signal ends pause.
    for (;;) pause();
  }
  // With the parent's write end closed, a child that dies early makes the read return 0 instead of
  // blocking for ever.
  close(fds[1]);
  char c = 0;
  bool told = read(fds[0], &c, 1) == 1;
  close(fds[0]);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // Needs all three: the byte arrived, it reported success, and the child ended by a signal
  // instead of exiting.
  return told && c == 'w' && WIFSIGNALED(status);
}

TEST_F(PrefsTest, ValuesOfEveryKindSurviveReopening) {
  const int64_t ints[] = {0, -1, 42, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
  const float floats[] = {0.0f, -2.5f, 3.14159f, 1e-30f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity()};
  // The length 10 is passed for the text with a zero byte in it, because building from the literal
  // alone would stop after "nul".
  const std::string strings[] = {"", "Player_123", "quote ' and \" and ; --", "héllo 花束",
                                 std::string("nul\0inside", 10), std::string(100000, 'x')};
  {
    auto p = Prefs::OpenAt(dir.str());
    ASSERT_TRUE(p->persistent());
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_TRUE(p->SetInt("i" + std::to_string(i), ints[i]));
    for (size_t i = 0; i < std::size(floats); ++i) EXPECT_TRUE(p->SetFloat("f" + std::to_string(i), floats[i]));
    for (size_t i = 0; i < std::size(strings); ++i) EXPECT_TRUE(p->SetString("s" + std::to_string(i), strings[i]));
  }
  // The first store is closed by now, so the values have to come from the file. The defaults 7 and
  // "d" occur in none of the lists, so a lost key cannot pass unnoticed.
  auto p = Prefs::OpenAt(dir.str());
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(p->GetInt("i" + std::to_string(i), 7), ints[i]) << i;
  for (size_t i = 0; i < std::size(floats); ++i) EXPECT_EQ(p->GetFloat("f" + std::to_string(i), 7), floats[i]) << i;
  for (size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(p->GetString("s" + std::to_string(i), "d"), strings[i]) << i;
}

// Pasted into a statement, this key would close the quoted text and drop the table. That "other"
// still reads 6 shows the table survived, and the false for "x" shows the key was not cut at its
// quote.
TEST_F(PrefsTest, KeysAreDataNotSql) {
  auto p = Prefs::OpenAt(dir.str());
  const std::string evil = "x'); DROP TABLE prefs; --";
  p->SetInt(evil, 5);
  p->SetInt("other", 6);
  EXPECT_EQ(p->GetInt(evil), 5);
  EXPECT_EQ(p->GetInt("other"), 6);
  EXPECT_TRUE(p->HasKey(evil));
  EXPECT_FALSE(p->HasKey("x"));
}

TEST_F(PrefsTest, MissingKeysReadAsTheDefault) {
  auto p = Prefs::OpenAt(dir.str());
  EXPECT_FALSE(p->HasKey("nothing"));
  EXPECT_EQ(p->GetInt("nothing", 9), 9);
  EXPECT_EQ(p->GetFloat("nothing", 1.5f), 1.5f);
  EXPECT_EQ(p->GetString("nothing", "dflt"), "dflt");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllRemoveDurably) {
  {
    auto p = Prefs::OpenAt(dir.str());
    p->SetInt("a", 1);
    p->SetString("b", "two");
    p->SetFloat("c", 3.0f);
    p->DeleteKey("a");
    EXPECT_FALSE(p->HasKey("a"));
    EXPECT_TRUE(p->HasKey("b"));
    // Deleting a key that does not exist must do no harm to the others.
    p->DeleteKey("never-there");
  }
  {
    // Reopened, so the deletions are now checked against the file as well.
    auto p = Prefs::OpenAt(dir.str());
    EXPECT_FALSE(p->HasKey("a"));
    EXPECT_EQ(p->GetString("b"), "two");
    p->DeleteAll();
    EXPECT_FALSE(p->HasKey("b"));
    EXPECT_FALSE(p->HasKey("c"));
  }
  EXPECT_FALSE(Prefs::OpenAt(dir.str())->HasKey("c"));
}

// Reading a key as the wrong kind gives the caller's default and leaves the stored value alone.
// Three such reads log one line, not three.
TEST_F(PrefsTest, ASetReplacesTheKindAndOtherKindsReadAsDefaultLoggedOnce) {
  iotest::LogCapture log;
  auto p = Prefs::OpenAt(dir.str());
  p->SetString("k", "text");
  EXPECT_EQ(p->GetInt("k", 3), 3);
  EXPECT_EQ(p->GetInt("k", 4), 4);
  EXPECT_EQ(p->GetFloat("k", 5.f), 5.f);
  EXPECT_EQ(log.Count("\"k\" holds string"), 1);

  p->SetInt("k", 12);  // now an int: the int reads, the string does not
  EXPECT_EQ(p->GetInt("k"), 12);
  EXPECT_EQ(p->GetString("k", "d"), "d");
  EXPECT_EQ(p->GetFloat("k", 1.f), 1.f);
  // The new kind gets a line of its own: the earlier one for "holds string" does not silence it,
  // and the two wrong reads share it.
  EXPECT_EQ(log.Count("\"k\" holds int"), 1);
}

TEST_F(PrefsTest, FileHasTheAgreedLayout) {
  {
    auto p = Prefs::OpenAt(dir.str());
    p->SetInt("i", 1);
    p->SetFloat("f", 0.5f);
    p->SetString("s", "x");
    EXPECT_EQ(p->path(), DbPath());
    // Read from a second connection while the store is open: the rows are committed.
    EXPECT_EQ(Column(DbPath(), "SELECT key || ':' || kind || ':' || typeof(value) FROM prefs ORDER BY key"),
              (std::vector<std::string>{"f:float:real", "i:int:integer", "s:string:text"}));
  }
  // The journal mode is recorded in the file itself, so a later connection still finds it.
  EXPECT_EQ(Column(DbPath(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_EQ(Column(DbPath(), "SELECT name FROM pragma_table_info('prefs') ORDER BY cid"),
            (std::vector<std::string>{"key", "kind", "value"}));
}

TEST_F(PrefsTest, RowsDamagedByHandReadAsDefault) {
  {
    auto p = Prefs::OpenAt(dir.str());
    // Makes Prefs create the file and its table, so that the rows below can be inserted by plain
    // SQL.
    p->SetInt("seed", 1);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
  // The three rows differ in what is wrong: a value that does not fit its kind, a kind that is
  // unknown, and a value that is missing.
  sqlite3_exec(db,
               "INSERT INTO prefs VALUES('wrongvalue', 'int', 'abc');"
               "INSERT INTO prefs VALUES('oddkind', 'blob', 1);"
               "INSERT INTO prefs VALUES('nullvalue', 'float', NULL);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  iotest::LogCapture log;
  auto p = Prefs::OpenAt(dir.str());
  EXPECT_EQ(p->GetInt("wrongvalue", 8), 8);
  EXPECT_EQ(p->GetInt("oddkind", 8), 8);
  EXPECT_EQ(p->GetFloat("nullvalue", 8.f), 8.f);
  // Bad rows affect themselves alone: the sound row beside them still reads, so the file was not
  // replaced.
  EXPECT_EQ(p->GetInt("seed"), 1);
  EXPECT_EQ(log.Count("using the default"), 3);
}

TEST_F(PrefsTest, NanIsRefusedAndKeepsTheOldValue) {
  iotest::LogCapture log;
  auto p = Prefs::OpenAt(dir.str());
  p->SetFloat("f", 2.0f);
  // SQLite turns a NaN into NULL on binding, so a stored one could not be read back as a float.
  EXPECT_FALSE(p->SetFloat("f", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(p->GetFloat("f"), 2.0f);
  EXPECT_EQ(log.Count("NaN"), 1);
}

TEST_F(PrefsTest, WritesFromManyThreadsAllLand) {
  auto p = Prefs::OpenAt(dir.str());
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // The keys are distinct, 4 threads times 25 writes, and the value names its writer: thread 2
      // at step 7 stores 207. A lost or mixed-up write therefore shows in the key that fails.
      for (int i = 0; i < 25; ++i) p->SetInt("t" + std::to_string(t) + "_" + std::to_string(i), t * 100 + i);
    });
  for (auto& th : threads) th.join();
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 25; ++i) EXPECT_EQ(p->GetInt("t" + std::to_string(t) + "_" + std::to_string(i), -1), t * 100 + i);
}

// The child writes, tells the parent over a pipe, and is killed before it can do anything else.
TEST_F(PrefsTest, AWriteThatReturnedSurvivesSigkill) {
  // The rounds share one folder, so from the second on the store is opened after its previous
  // writer was killed. The changing numbers keep a value left from an earlier round from passing.
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(KilledAfter([&] {
      auto p = Prefs::OpenAt(dir.str());
      return p->SetInt("score", 1000 + round) && p->SetString("name", "round" + std::to_string(round));
    }));
    auto p = Prefs::OpenAt(dir.str());
    EXPECT_EQ(p->GetInt("score"), 1000 + round);
    EXPECT_EQ(p->GetString("name"), "round" + std::to_string(round));
  }
}

// ---- damaged files ------------------------------------------------------------------------

void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the caller goes on.
  std::ofstream(path, std::ios::binary) << bytes;
}

void MakeGarbage(const std::string& path) {
  std::string junk;
  // Gives the same bytes on each run: the first is 0, the second 7919 & 0xff = 239. They do not
  // begin with SQLite's header text, so the file is not taken for a database.
  for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 7919) & 0xff);
  WriteFile(path, junk);
}

// A real store, cut after its first pages.
void MakeTruncated(const std::string& path) {
  {
    auto dirPath = fs::path(path).parent_path().string();
    auto p = Prefs::OpenAt(dirPath);
    // Writes about 400,000 bytes of values, so that a third of the file still holds many pages.
    for (int i = 0; i < 2000; ++i) p->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
  }
  // The store is closed first, which lets SQLite fold its write-ahead log into the main file
  // before the cut.
  auto size = fs::file_size(path);
  // Makes sure that the file is larger than four 4096-byte pages, so the cut removes real content.
  ASSERT_GT(size, 16384u);
  fs::resize_file(path, size / 3);
}

void MakeForeignTable(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  // A perfectly valid database whose table has the expected name but other columns, so the check
  // on opening must look at the layout as well.
  sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void MakeDamagedPage(const std::string& path) {
  {
    auto p = Prefs::OpenAt(fs::path(path).parent_path().string());
    for (int i = 0; i < 500; ++i) p->SetString("key" + std::to_string(i), std::string(100, 'z'));
  }
  // Scribble over the second page, which holds the table's b-tree.
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  // With 4096-byte pages the second page begins at offset 4096. The 300 bytes cover offsets 4106
  // to 4405, and the first page with SQLite's file header stays whole, so the damage lies past
  // what a look at the header would find.
  f.seekp(4096 + 10);
  std::string junk(300, '\x7f');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// Four kinds of damage must lead to one result: the old file is renamed, not deleted, and an empty
// store takes its place.
TEST_F(PrefsTest, ADamagedFileIsSetAsideAndANewStoreStarts) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
  };
  const Case cases[] = {
      {"garbage bytes", MakeGarbage},
      {"truncated database", MakeTruncated},
      {"foreign prefs table", MakeForeignTable},
      {"scribbled page", MakeDamagedPage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    iotest::TempDir caseDir;
    std::string path = (caseDir.path() / Prefs::kFileName).string();
    c.make(path);
    ASSERT_TRUE(fs::exists(path));
    // Compared with the size of the renamed file, to show that it was moved whole.
    auto before = fs::file_size(path);
    // The suffix of the renamed file comes from this clock, so fixing the time makes the name
    // predictable.
    Clock::Set(1700000000);
    iotest::LogCapture log;
    auto p = Prefs::OpenAt(caseDir.str());
    EXPECT_TRUE(p->persistent());
    std::string aside = path + ".corrupt-1700000000";
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_EQ(fs::file_size(aside), before);
    EXPECT_EQ(log.Count("moved it to " + aside), 1) << (log.Lines().empty() ? "" : log.Lines().back());
    // The new store starts empty and works.
    EXPECT_FALSE(p->HasKey("key1"));
    EXPECT_TRUE(p->SetInt("fresh", 1));
    // Closes the store before it is opened again, so that the value has to come from the new file.
    p.reset();
    EXPECT_EQ(Prefs::OpenAt(caseDir.str())->GetInt("fresh"), 1);
  }
}

TEST_F(PrefsTest, TwoDamagedFilesInOneSecondKeepBothCopies) {
  Clock::Set(1700000000);
  iotest::LogCapture log;
  MakeGarbage(DbPath());
  Prefs::OpenAt(dir.str());
  // Puts a damaged file in place of the new store while the clock stands still. The second copy
  // then gets the extra -1, where reusing the name would lose the first copy.
  MakeGarbage(DbPath());
  Prefs::OpenAt(dir.str());
  EXPECT_TRUE(fs::exists(DbPath() + ".corrupt-1700000000"));
  EXPECT_TRUE(fs::exists(DbPath() + ".corrupt-1700000000-1"));
}

TEST_F(PrefsTest, AnUnwritableFolderFallsBackToMemoryWithoutMovingAnything) {
  iotest::LogCapture log;
  // A plain file stands where the folder should be, so no database can be created below it.
  std::string notADir = (dir.path() / "file").string();
  WriteFile(notADir, "I am a file");
  auto p = Prefs::OpenAt(notADir);
  EXPECT_FALSE(p->persistent());
  // Writes still succeed and read back, so callers need no special path for a store that is not
  // persistent.
  EXPECT_TRUE(p->SetInt("a", 1));
  EXPECT_EQ(p->GetInt("a"), 1);
  EXPECT_EQ(log.Count("will not be kept"), 1);
  EXPECT_EQ(log.Count("moved it"), 0);
}

TEST_F(PrefsTest, TheCurrentStoreFollowsOpenAndClose) {
  iotest::LogCapture log;
  // Drops a current store that an earlier test may have left open.
  Prefs::Close();
  Prefs::Get().SetInt("early", 1);  // before Open: kept in memory only
  EXPECT_EQ(log.Count("memory only"), 1);
  ASSERT_TRUE(Prefs::Open(dir.str()));
  // The write made before Open is not carried over into the file's store.
  EXPECT_FALSE(Prefs::Get().HasKey("early"));
  Prefs::Get().SetInt("level", 4);
  Prefs::Get().Save();
  Prefs::Close();
  ASSERT_TRUE(Prefs::Open(dir.str()));
  EXPECT_EQ(Prefs::Get().GetInt("level"), 4);
  Prefs::Close();
}

}  // namespace

namespace {

// Two first launches at the same moment: both must end up saving to the file.
TEST_F(PrefsTest, TwoProcessesCreatingTheStoreAtOnceBothKeepProgress) {
  // Two processes meet at the critical moment only by chance, so the race is repeated, each time
  // in a fresh folder.
  for (int round = 0; round < 5; ++round) {
    iotest::TempDir fresh;
    std::string folder = fresh.path().string();
    pid_t children[2];
    for (pid_t& pid : children) {
      pid = fork();
      if (pid == 0) {
        auto p = Prefs::OpenAt(folder);
        // The persistent() check matters: a child that lost the race and fell back to memory would
        // still see SetInt succeed. The process id gives each child a key of its own.
        bool saved = p && p->persistent() && p->SetInt("k" + std::to_string(getpid()), 1);
        // Leaves without running destructors, since the child's copy of the TempDir would
        // otherwise delete the folder under its sibling.
        _exit(saved ? 0 : 3);
      }
    }
    for (pid_t pid : children) {
      int status = 0;
      // Both children are collected before the folder is removed at the end of the round.
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
  }
}

}  // namespace

// ---- batches ------------------------------------------------------------------------------
namespace {

std::vector<std::string> FileRows(const std::string& path) {
  // SQLite joins the values as text, so the float 0.5 appears as f=0.5 and an int as cash=60.
  return Column(path, "SELECT key || '=' || value FROM prefs ORDER BY key");
}

// Follows one batch from opening to commit. Inside it, reads see the staged changes, while a
// second connection to the file still sees the old rows.
TEST_F(PrefsTest, Batch_ReadsSeeItAtOnceAndTheFileOnlyAtCommit) {
  auto p = Prefs::OpenAt(dir.str());
  p->SetInt("cash", 100);
  p->SetString("gone", "x");
  {
    Prefs::Batch batch(*p);
    EXPECT_TRUE(p->InBatch());
    EXPECT_TRUE(p->SetInt("cash", 60));
    EXPECT_TRUE(p->SetFloat("f", 0.5f));
    EXPECT_TRUE(p->SetString("s", "new"));
    p->DeleteKey("gone");
    // A refused write does not spoil the batch: the Commit below still succeeds.
    EXPECT_FALSE(p->SetFloat("nan", std::numeric_limits<float>::quiet_NaN())) << "still refused";
    EXPECT_EQ(p->GetInt("cash"), 60);
    EXPECT_EQ(p->GetFloat("f"), 0.5f);
    EXPECT_EQ(p->GetString("s"), "new");
    EXPECT_FALSE(p->HasKey("gone"));
    p->Save();  // never commits the batch
    // Four changes are staged by now, and neither they nor Save have touched the file.
    EXPECT_EQ(FileRows(DbPath()), (std::vector<std::string>{"cash=100", "gone=x"}));
    EXPECT_TRUE(batch.Commit());
    EXPECT_FALSE(batch.open());
    EXPECT_FALSE(p->InBatch());
    EXPECT_EQ(FileRows(DbPath()), (std::vector<std::string>{"cash=60", "f=0.5", "s=new"}));
    EXPECT_FALSE(batch.Commit()) << "a batch commits once";
  }
  p->SetInt("after", 1);  // writes go straight through again
  EXPECT_EQ(Column(DbPath(), "SELECT value FROM prefs WHERE key = 'after'"), std::vector<std::string>{"1"});
  p.reset();
  auto again = Prefs::OpenAt(dir.str());
  EXPECT_EQ(again->GetInt("cash"), 60);
  EXPECT_FALSE(again->HasKey("gone"));
}

TEST_F(PrefsTest, Batch_EndedWithoutCommitLeavesFileAndReadsAsTheyWere) {
  struct Case {
    const char* name;
    void (*write)(Prefs& p);
    // A dropped batch is reported only if something was staged in it, so the row that writes
    // nothing expects 0.
    int logged;
  };
  const Case cases[] = {
      {"sets and a delete",
       [](Prefs& p) {
         p.SetInt("cash", 0);
         p.SetInt("new", 1);
         p.DeleteKey("unlock");
       },
       1},
      {"delete all, then a set",
       [](Prefs& p) {
         p.DeleteAll();
         p.SetInt("new", 1);
       },
       1},
      {"nothing written", [](Prefs&) {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    iotest::TempDir caseDir;
    auto p = Prefs::OpenAt(caseDir.str());
    p->SetInt("cash", 100);
    p->SetInt("unlock", 1);
    iotest::LogCapture log;
    {
      Prefs::Batch batch(*p);
      // The batch goes out of scope right after this without a Commit, and its destructor discards
      // what was staged.
      c.write(*p);
    }
    // Reads fall back to the saved values, including the key that the batch had deleted.
    EXPECT_EQ(p->GetInt("cash"), 100);
    EXPECT_TRUE(p->HasKey("unlock"));
    EXPECT_FALSE(p->HasKey("new"));
    EXPECT_EQ(FileRows((caseDir.path() / Prefs::kFileName).string()), (std::vector<std::string>{"cash=100", "unlock=1"}));
    EXPECT_EQ(log.Count("ended without Commit"), c.logged);
  }
  // Rollback() ends it at once, as the destructor would.
  auto p = Prefs::OpenAt(dir.str());
  Prefs::Batch batch(*p);
  p->SetInt("k", 1);
  batch.Rollback();
  EXPECT_FALSE(p->HasKey("k"));
  // A batch that was rolled back cannot be committed any more.
  EXPECT_FALSE(batch.Commit());
}

TEST_F(PrefsTest, Batch_DeleteAllInsideIsAppliedBeforeTheLaterSets) {
  auto p = Prefs::OpenAt(dir.str());
  p->SetInt("a", 1);
  p->SetInt("b", 2);
  Prefs::Batch batch(*p);
  // Staged before DeleteAll, so it has to vanish with the saved keys, while c, set afterwards, has
  // to stay.
  p->SetInt("a", 5);
  p->DeleteAll();
  EXPECT_FALSE(p->HasKey("a"));
  p->SetInt("c", 3);
  EXPECT_EQ(p->GetInt("c"), 3);
  EXPECT_FALSE(p->HasKey("b"));
  // The file keeps its two rows until the commit, even though reads already find them gone.
  EXPECT_EQ(FileRows(DbPath()).size(), 2u);
  ASSERT_TRUE(batch.Commit());
  EXPECT_EQ(FileRows(DbPath()), std::vector<std::string>{"c=3"});
  EXPECT_FALSE(p->HasKey("a"));
}

TEST_F(PrefsTest, Batch_NestedBatchesJoinTheOutermost) {
  auto p = Prefs::OpenAt(dir.str());
  {
    Prefs::Batch outer(*p);
    p->SetInt("a", 1);
    {
      Prefs::Batch inner(*p);
      p->SetInt("b", 2);
      // Returns true although nothing is written yet: an inner commit merely agrees to the outer
      // one.
      EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(FileRows(DbPath()).empty()) << "an inner commit waits for the outermost";
    EXPECT_EQ(p->GetInt("b"), 2);
    { Prefs::Batch idle(*p); }  // abandoned without writing: harmless
    EXPECT_TRUE(outer.Commit());
  }
  EXPECT_EQ(FileRows(DbPath()), (std::vector<std::string>{"a=1", "b=2"}));

  // An inner part that gave up after writing sinks the whole group.
  iotest::LogCapture log;
  {
    Prefs::Batch outer(*p);
    p->SetInt("a", 10);
    {
      Prefs::Batch inner(*p);
      // The inner batch ends with a staged write and no Commit. The outer Commit then has to fail
      // as a whole, since saving a=10 without b=20 would leave half of the group.
      p->SetInt("b", 20);
    }
    EXPECT_FALSE(outer.Commit());
  }
  EXPECT_EQ(p->GetInt("a"), 1);
  EXPECT_EQ(p->GetInt("b"), 2);
  EXPECT_EQ(FileRows(DbPath()), (std::vector<std::string>{"a=1", "b=2"}));
  EXPECT_EQ(log.Count("were saved"), 1);

  // The outermost committed while an inner one is still open: refused, and the inner ends quietly.
  {
    Prefs::Batch outer(*p);
    Prefs::Batch inner(*p);
    p->SetInt("a", 30);
    EXPECT_FALSE(outer.Commit());
    // The refused commit still closes the whole group, so the thread is out of the batch although
    // inner is still in scope.
    EXPECT_FALSE(p->InBatch());
    EXPECT_FALSE(inner.Commit());
  }
  EXPECT_EQ(p->GetInt("a"), 1);
  EXPECT_EQ(log.Count("was open"), 1);
}

// A trigger added by a second connection makes one of the batch's writes fail mid-transaction.
TEST_F(PrefsTest, Batch_AFailedCommitChangesNeitherTheFileNorTheReads) {
  auto p = Prefs::OpenAt(dir.str());
  p->SetInt("cash", 100);
  p->SetInt("old", 1);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
  // The trigger raises an error when the key zz_poison is inserted and lets the other keys
  // through, so the failure comes in the middle of the commit.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'zz_poison' "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  iotest::LogCapture log;
  {
    Prefs::Batch batch(*p);
    // Deletes the saved rows first, so a commit applied only in part would lose "cash" and "old"
    // and show at once.
    p->DeleteAll();
    p->SetInt("cash", 40);
    p->SetInt("unlock", 1);
    p->SetInt("zz_poison", 1);  // written last: the others are already in the transaction
    EXPECT_FALSE(batch.Commit());
  }
  EXPECT_EQ(p->GetInt("cash"), 100);
  EXPECT_TRUE(p->HasKey("old"));
  EXPECT_FALSE(p->HasKey("unlock"));
  EXPECT_EQ(FileRows(DbPath()), (std::vector<std::string>{"cash=100", "old=1"}));
  ASSERT_EQ(log.Count("Prefs:"), 1) << log.Lines().front();
  // The four changes are the DeleteAll and the three sets.
  EXPECT_EQ(log.Count("a batch of 4 changes was not saved"), 1);
  EXPECT_EQ(log.Count("refused"), 1);
  // The store goes on working.
  EXPECT_TRUE(p->SetInt("unlock", 1));
  EXPECT_EQ(Prefs::OpenAt(dir.str())->GetInt("unlock"), 1);
}

TEST_F(PrefsTest, Batch_BelongsToTheThreadThatOpenedIt) {
  auto p = Prefs::OpenAt(dir.str());
  Prefs::Batch batch(*p);
  p->SetInt("staged", 1);
  // Both start as true, the wrong answer, so the checks pass only if the thread really stored
  // false.
  bool otherSaw = true, otherInBatch = true;
  std::thread([&] {
    otherSaw = p->HasKey("staged");
    otherInBatch = p->InBatch();
    p->SetInt("worker", 2);  // a worker's write is not held back by someone else's batch
  }).join();
  EXPECT_FALSE(otherSaw);
  EXPECT_FALSE(otherInBatch);
  // The worker's write reaches the file while the batch is still open, and the staged key does not
  // go along with it.
  EXPECT_EQ(FileRows(DbPath()), std::vector<std::string>{"worker=2"});
  EXPECT_EQ(p->GetInt("worker"), 2);
  ASSERT_TRUE(batch.Commit());
  EXPECT_EQ(FileRows(DbPath()), (std::vector<std::string>{"staged=1", "worker=2"}));
}

TEST_F(PrefsTest, Batch_WorksOnTheStoreInMemoryAndTheCurrentStore) {
  // The same commit and discard rules have to hold where there is no file at all.
  auto memory = Prefs::OpenInMemory();
  {
    Prefs::Batch batch(*memory);
    memory->SetInt("a", 1);
  }
  EXPECT_FALSE(memory->HasKey("a"));
  {
    Prefs::Batch batch(*memory);
    memory->SetInt("a", 2);
    EXPECT_TRUE(batch.Commit());
  }
  EXPECT_EQ(memory->GetInt("a"), 2);

  // Has to come before the batch below, which is made without naming a store and so takes the
  // current one.
  ASSERT_TRUE(Prefs::Open(dir.str()));
  {
    Prefs::Batch batch;  // the current store
    Prefs::Get().SetInt("level", 3);
    EXPECT_TRUE(batch.Commit());
  }
  EXPECT_EQ(FileRows(DbPath()), std::vector<std::string>{"level=3"});
  Prefs::Close();
}

TEST_F(PrefsTest, Batch_ThatOutlivesItsStoreSavesNothingAndSaysSo) {
  iotest::LogCapture log;
  auto p = Prefs::OpenAt(dir.str());
  Prefs::Batch batch(*p);
  p->SetInt("a", 1);
  // Destroys the store while the batch still refers to it. Commit must notice this and return
  // false instead of using it.
  p.reset();
  EXPECT_FALSE(batch.Commit());
  // Two separate reports are expected: one when the store closes with a batch open, one when
  // Commit comes too late.
  EXPECT_EQ(log.Count("closed inside a batch"), 1);
  EXPECT_EQ(log.Count("after its store was closed"), 1);
  EXPECT_FALSE(Prefs::OpenAt(dir.str())->HasKey("a"));
}

// The child stages a batch over saved keys, tells the parent, and is killed: before its Commit
// none of the batch is in the file, after Commit returned all of it is.
TEST_F(PrefsTest, Batch_KilledBeforeCommitKeepsNoneAndAfterCommitKeepsAll) {
  // The two rounds differ only in whether Commit is called, and the results must be opposites: 100
  // with "old" and no items, or 40 with 50 items and no "old".
  for (bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "after Commit" : "before Commit");
    iotest::TempDir caseDir;
    {
      auto p = Prefs::OpenAt(caseDir.str());
      p->SetInt("cash", 100);
      p->SetInt("old", 1);
    }
    ASSERT_TRUE(KilledAfter([&] {
      auto p = Prefs::OpenAt(caseDir.str());
      Prefs::Batch batch(*p);
      bool ok = p->SetInt("cash", 40);
      // The call stands before && ok, so each item is written even after an earlier failure, and
      // ok still remembers it.
      for (int i = 0; i < 50; ++i) ok = p->SetString("item" + std::to_string(i), std::string(500, 'x')) && ok;
      p->DeleteKey("old");
      if (commit) ok = batch.Commit() && ok;
      return ok;
    }));
    auto p = Prefs::OpenAt(caseDir.str());
    EXPECT_EQ(p->GetInt("cash"), commit ? 40 : 100);
    EXPECT_EQ(p->HasKey("old"), !commit);
    int items = 0;
    // Counts the items instead of testing one, so a batch saved in part would give a number
    // between 0 and 50.
    for (int i = 0; i < 50; ++i) items += p->HasKey("item" + std::to_string(i));
    EXPECT_EQ(items, commit ? 50 : 0);
  }
}

TEST_F(PrefsTest, AFolderInTheStoresPlaceIsSetAsideAndANewStoreStarts) {
  // Creates a folder under the very name of the database file, and the file placed inside makes it
  // one that cannot simply be removed as empty.
  fs::create_directories(DbPath());
  WriteFile(DbPath() + "/left.txt", "left here");
  Clock::Set(1700000000);
  iotest::LogCapture log;
  auto p = Prefs::OpenAt(dir.str());
  EXPECT_TRUE(p->persistent());
  std::string aside = DbPath() + ".corrupt-1700000000";
  EXPECT_TRUE(fs::exists(aside + "/left.txt")) << "the folder is moved whole";
  // A single line has to give both the reason and the new place.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("is a folder"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("moved it to " + aside), std::string::npos);
  EXPECT_TRUE(p->SetInt("fresh", 1));
  // Closes the store, so that the last check reads the value back from the new file.
  p.reset();
  EXPECT_TRUE(fs::is_regular_file(DbPath()));
  EXPECT_EQ(Prefs::OpenAt(dir.str())->GetInt("fresh"), 1);
}

}  // namespace
