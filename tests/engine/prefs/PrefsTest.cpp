#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "engine/loop/Loop.h"
#include "engine/net/IoTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void TearDown() override { Clock::UseSystem(); }
  std::string DbPath() const { return (dir.path() / Prefs::kFileName).string(); }
  iotest::TempDir dir;
};

std::vector<std::string> Column(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK)
      while (sqlite3_step(s) == SQLITE_ROW) {
        auto* t = sqlite3_column_text(s, 0);
        out.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
      }
    sqlite3_finalize(s);
  }
  sqlite3_close(db);
  return out;
}

TEST_F(PrefsTest, ValuesOfEveryKindSurviveReopening) {
  const int64_t ints[] = {0, -1, 42, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
  const float floats[] = {0.0f, -2.5f, 3.14159f, 1e-30f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity()};
  const std::string strings[] = {"", "Player_123", "quote ' and \" and ; --", "héllo 花束",
                                 std::string("nul\0inside", 10), std::string(100000, 'x')};
  {
    auto p = Prefs::OpenAt(dir.str());
    ASSERT_TRUE(p->persistent());
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_TRUE(p->SetInt("i" + std::to_string(i), ints[i]));
    for (size_t i = 0; i < std::size(floats); ++i) EXPECT_TRUE(p->SetFloat("f" + std::to_string(i), floats[i]));
    for (size_t i = 0; i < std::size(strings); ++i) EXPECT_TRUE(p->SetString("s" + std::to_string(i), strings[i]));
  }
  auto p = Prefs::OpenAt(dir.str());
  for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(p->GetInt("i" + std::to_string(i), 7), ints[i]) << i;
  for (size_t i = 0; i < std::size(floats); ++i) EXPECT_EQ(p->GetFloat("f" + std::to_string(i), 7), floats[i]) << i;
  for (size_t i = 0; i < std::size(strings); ++i) EXPECT_EQ(p->GetString("s" + std::to_string(i), "d"), strings[i]) << i;
}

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
    p->DeleteKey("never-there");
  }
  {
    auto p = Prefs::OpenAt(dir.str());
    EXPECT_FALSE(p->HasKey("a"));
    EXPECT_EQ(p->GetString("b"), "two");
    p->DeleteAll();
    EXPECT_FALSE(p->HasKey("b"));
    EXPECT_FALSE(p->HasKey("c"));
  }
  EXPECT_FALSE(Prefs::OpenAt(dir.str())->HasKey("c"));
}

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
  EXPECT_EQ(Column(DbPath(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_EQ(Column(DbPath(), "SELECT name FROM pragma_table_info('prefs') ORDER BY cid"),
            (std::vector<std::string>{"key", "kind", "value"}));
}

TEST_F(PrefsTest, RowsDamagedByHandReadAsDefault) {
  {
    auto p = Prefs::OpenAt(dir.str());
    p->SetInt("seed", 1);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(DbPath().c_str(), &db), SQLITE_OK);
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
  EXPECT_EQ(p->GetInt("seed"), 1);
  EXPECT_EQ(log.Count("using the default"), 3);
}

TEST_F(PrefsTest, NanIsRefusedAndKeepsTheOldValue) {
  iotest::LogCapture log;
  auto p = Prefs::OpenAt(dir.str());
  p->SetFloat("f", 2.0f);
  EXPECT_FALSE(p->SetFloat("f", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(p->GetFloat("f"), 2.0f);
  EXPECT_EQ(log.Count("NaN"), 1);
}

TEST_F(PrefsTest, WritesFromManyThreadsAllLand) {
  auto p = Prefs::OpenAt(dir.str());
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 25; ++i) p->SetInt("t" + std::to_string(t) + "_" + std::to_string(i), t * 100 + i);
    });
  for (auto& th : threads) th.join();
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 25; ++i) EXPECT_EQ(p->GetInt("t" + std::to_string(t) + "_" + std::to_string(i), -1), t * 100 + i);
}

// The child writes, tells the parent over a pipe, and is killed before it can do anything else.
TEST_F(PrefsTest, AWriteThatReturnedSurvivesSigkill) {
  for (int round = 0; round < 3; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      auto p = Prefs::OpenAt(dir.str());
      bool ok = p->SetInt("score", 1000 + round) && p->SetString("name", "round" + std::to_string(round));
      char c = ok ? 'w' : 'e';
      (void)!write(fds[1], &c, 1);
      for (;;) pause();  // never closes the store, never exits normally
    }
    close(fds[1]);
    char c = 0;
    ASSERT_EQ(read(fds[0], &c, 1), 1);
    close(fds[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(c, 'w');
    auto p = Prefs::OpenAt(dir.str());
    EXPECT_EQ(p->GetInt("score"), 1000 + round);
    EXPECT_EQ(p->GetString("name"), "round" + std::to_string(round));
  }
}

// ---- damaged files ------------------------------------------------------------------------

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void MakeGarbage(const std::string& path) {
  std::string junk;
  for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 7919) & 0xff);
  WriteFile(path, junk);
}

// A real store, cut after its first pages.
void MakeTruncated(const std::string& path) {
  {
    auto dirPath = fs::path(path).parent_path().string();
    auto p = Prefs::OpenAt(dirPath);
    for (int i = 0; i < 2000; ++i) p->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
  }
  auto size = fs::file_size(path);
  ASSERT_GT(size, 16384u);
  fs::resize_file(path, size / 3);
}

void MakeForeignTable(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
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
  f.seekp(4096 + 10);
  std::string junk(300, '\x7f');
  f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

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
    auto before = fs::file_size(path);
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
    p.reset();
    EXPECT_EQ(Prefs::OpenAt(caseDir.str())->GetInt("fresh"), 1);
  }
}

TEST_F(PrefsTest, TwoDamagedFilesInOneSecondKeepBothCopies) {
  Clock::Set(1700000000);
  iotest::LogCapture log;
  MakeGarbage(DbPath());
  Prefs::OpenAt(dir.str());
  MakeGarbage(DbPath());
  Prefs::OpenAt(dir.str());
  EXPECT_TRUE(fs::exists(DbPath() + ".corrupt-1700000000"));
  EXPECT_TRUE(fs::exists(DbPath() + ".corrupt-1700000000-1"));
}

TEST_F(PrefsTest, AnUnwritableFolderFallsBackToMemoryWithoutMovingAnything) {
  iotest::LogCapture log;
  std::string notADir = (dir.path() / "file").string();
  WriteFile(notADir, "I am a file");
  auto p = Prefs::OpenAt(notADir);
  EXPECT_FALSE(p->persistent());
  EXPECT_TRUE(p->SetInt("a", 1));
  EXPECT_EQ(p->GetInt("a"), 1);
  EXPECT_EQ(log.Count("will not be kept"), 1);
  EXPECT_EQ(log.Count("moved it"), 0);
}

TEST_F(PrefsTest, TheCurrentStoreFollowsOpenAndClose) {
  iotest::LogCapture log;
  Prefs::Close();
  Prefs::Get().SetInt("early", 1);  // before Open: kept in memory only
  EXPECT_EQ(log.Count("memory only"), 1);
  ASSERT_TRUE(Prefs::Open(dir.str()));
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
  for (int round = 0; round < 5; ++round) {
    iotest::TempDir fresh;
    std::string folder = fresh.path().string();
    pid_t children[2];
    for (pid_t& pid : children) {
      pid = fork();
      if (pid == 0) {
        auto p = Prefs::OpenAt(folder);
        bool saved = p && p->persistent() && p->SetInt("k" + std::to_string(getpid()), 1);
        _exit(saved ? 0 : 3);
      }
    }
    for (pid_t pid : children) {
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
  }
}

}  // namespace
