/*
 * Checks how addresses under the asset root turn into file paths and bytes, through the blocking
 * ReadBytesNow as well as the awaited LoadBytes and LoadText. The fixture builds a small tree in a
 * temporary folder and points the process-wide root at it, so the tests work on known bytes. An
 * ordinary awaited load finishes while a Loop runs frames, whereas a cancelled one ends at once.
 * Refusals and failures are judged by the result together with the captured log lines.
 */
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/loop/Loop.h"
#include "engine/net/IoTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class AssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root is shared by the whole process, so the old value is kept for TearDown to put back.
    savedRoot = Assets::Root();
    root = tmp.path() / "root";
    Write("Assets/cms_ry58/tasks.json", R"({"version":"1"})");
    Write("Assets/cms_ry58/bom.json", "\xEF\xBB\xBF[1]");
    Write("Assets/a..b.json", "dots");
    Write("Assets/empty.bin", "");
    // The explicit length keeps the leading zero byte, which would otherwise end the literal and
    // leave an empty file.
    Write("Assets/binary.bin", std::string("\0\x01\xff", 3));
    // This file really exists beside the root, so a refused "../secret.txt" cannot be mistaken for
    // a missing file.
    std::ofstream(tmp.path() / "secret.txt") << "outside";
    fs::create_symlink(tmp.path() / "secret.txt", root / "Assets" / "link_out.txt");
    fs::create_symlink(root / "Assets/cms_ry58/tasks.json", root / "Assets" / "link_in.json");
    Assets::SetRoot(root.string());
  }
  void TearDown() override { Assets::SetRoot(savedRoot); }
  void Write(const std::string& address, const std::string& bytes) {
    // An output stream does not create folders, so the parents must exist first.
    fs::create_directories((root / address).parent_path());
    std::ofstream(root / address, std::ios::binary) << bytes;
  }

  iotest::TempDir tmp;
  fs::path root;
  std::string savedRoot;
  iotest::LogCapture log;
};

TEST_F(AssetsTest, AddressesThatLeaveTheRootAreRefused) {
  const char* refused[] = {
      "../secret.txt", "Assets/../../secret.txt", "Assets/cms_ry58/../../../secret.txt", "/etc/passwd",
      "", "Assets/link_out.txt", "..",
  };
  for (const char* address : refused) {
    SCOPED_TRACE(address);
    // Taken afresh for each address, because Exists and ReadBytesNow may log refusals of their own
    // after the check.
    int before = log.Count("refused address");
    EXPECT_EQ(Assets::ResolvePath(address), "");
    EXPECT_EQ(log.Count("refused address"), before + 1);
    EXPECT_FALSE(Assets::Exists(address));
    EXPECT_FALSE(Assets::ReadBytesNow(address));
  }
  Loop loop;
  // The outer optional says whether the task ended, the inner one whether it brought bytes.
  auto r = iotest::RunToEnd(loop, Assets::LoadBytes("../secret.txt"));
  ASSERT_TRUE(r);
  EXPECT_FALSE(*r);
}

TEST_F(AssetsTest, AddressesInsideTheRootResolve) {
  const char* fine[] = {"Assets/cms_ry58/tasks.json", "Assets/./cms_ry58/tasks.json", "Assets/a..b.json",
                        "Assets/link_in.json"};
  for (const char* address : fine) {
    SCOPED_TRACE(address);
    EXPECT_NE(Assets::ResolvePath(address), "");
    EXPECT_TRUE(Assets::Exists(address));
  }
  EXPECT_EQ(log.Count("refused"), 0);
  EXPECT_EQ(Assets::ReadBytesNow("Assets/link_in.json"), R"({"version":"1"})");
  EXPECT_FALSE(Assets::Exists("Assets/cms_ry58"));  // a folder is not an asset
}

TEST_F(AssetsTest, LoadBytesCompletesOnALaterFrameOnTheMainThread) {
  Loop loop;
  std::optional<std::optional<std::string>> got;
  std::thread::id on;
  int64_t frame = -1;
  // The pointers go in as parameters because those are copied into the coroutine frame. Captures
  // would live in the temporary lambda, which is gone by the time the load resumes.
  Forget([](std::optional<std::optional<std::string>>* out, std::thread::id* t, int64_t* f) -> Task<void> {
    auto bytes = co_await Assets::LoadBytes("Assets/cms_ry58/tasks.json");
    *t = std::this_thread::get_id();
    *f = GetTime().frameCount;
    out->emplace(std::move(bytes));
  }(&got, &on, &frame));
  EXPECT_FALSE(got);  // never completes inside the call
  EXPECT_EQ(loop.PendingIo(), 1);
  loop.RunUntil([&] { return got.has_value(); }, 500);
  ASSERT_TRUE(got);
  EXPECT_EQ(**got, R"({"version":"1"})");
  EXPECT_EQ(on, std::this_thread::get_id());
  EXPECT_GE(frame, 1);
  EXPECT_EQ(loop.PendingIo(), 0);
}

TEST_F(AssetsTest, BytesComeBackExactly) {
  struct Case { const char* address; std::string bytes; };
  const Case cases[] = {
      {"Assets/empty.bin", ""},
      {"Assets/binary.bin", std::string("\0\x01\xff", 3)},
      {"Assets/cms_ry58/bom.json", "\xEF\xBB\xBF[1]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    Loop loop;
    auto r = iotest::RunToEnd(loop, Assets::LoadBytes(c.address));
    ASSERT_TRUE(r && *r);
    EXPECT_EQ(**r, c.bytes);
    EXPECT_EQ(Assets::ReadBytesNow(c.address), c.bytes);
  }
}

TEST_F(AssetsTest, LoadTextDropsTheByteOrderMark) {
  Loop loop;
  auto r = iotest::RunToEnd(loop, Assets::LoadText("Assets/cms_ry58/bom.json"));
  ASSERT_TRUE(r && *r);
  EXPECT_EQ(**r, "[1]");
}

TEST_F(AssetsTest, AMissingFileGivesNothingAndALogLine) {
  Loop loop;
  auto r = iotest::RunToEnd(loop, Assets::LoadBytes("Assets/cms_ry58/nope.json"));
  ASSERT_TRUE(r);
  EXPECT_FALSE(*r);
  EXPECT_EQ(log.Count("cannot load \"Assets/cms_ry58/nope.json\""), 1);
  EXPECT_EQ(log.Count("missing file"), 1);
  EXPECT_EQ(loop.PendingIo(), 0);
  // A folder gives the same empty result as a missing file but logs its own reason.
  auto dir = iotest::RunToEnd(loop, Assets::LoadBytes("Assets/cms_ry58"));
  ASSERT_TRUE(dir);
  EXPECT_FALSE(*dir);
  EXPECT_EQ(log.Count("not a file"), 1);
}

TEST_F(AssetsTest, CancellingBeforeOrDuringGivesNothingAndLeavesNothingPending) {
  for (bool before : {true, false}) {
    SCOPED_TRACE(before ? "before" : "during");
    Loop loop;
    CancellationSource cancel;
    if (before) cancel.Cancel();
    std::optional<std::optional<std::string>> got;
    Forget([](CancellationToken t, std::optional<std::optional<std::string>>* out) -> Task<void> {
      out->emplace(co_await Assets::LoadBytes("Assets/cms_ry58/tasks.json", t));
    }(cancel.Token(), &got));
    if (!before) {
      EXPECT_FALSE(got);
      EXPECT_EQ(loop.PendingIo(), 1);
      // Cancel resumes the waiting coroutine inside the call, so the result is there before the
      // next check.
      cancel.Cancel();
    }
    ASSERT_TRUE(got);  // at once, without a frame
    EXPECT_FALSE(*got);
    EXPECT_EQ(loop.PendingIo(), 0);
    loop.RunFrames(5);  // the worker's late answer changes nothing
    EXPECT_FALSE(*got);
  }
  // Cancelling is not reported as a failed load.
  EXPECT_EQ(log.Count("cannot load"), 0);
}

TEST_F(AssetsTest, ALoopDestroyedMidReadIsNeverTouched) {
  bool delivered = false;
  {
    Loop loop;
    Forget([](bool* d) -> Task<void> {
      co_await Assets::LoadBytes("Assets/cms_ry58/tasks.json");
      *d = true;
    }(&delivered));
  }
  // Gives the worker time to finish its read after the loop is gone. The second loop then runs
  // frames in which a stray result would show up.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Loop next;
  next.RunFrames(5);
  EXPECT_FALSE(delivered);
}

TEST_F(AssetsTest, ManyLoadsAtOnceAllComplete) {
  for (int i = 0; i < 40; ++i) Write("Assets/many/" + std::to_string(i) + ".txt", "file " + std::to_string(i));
  Loop loop;
  std::vector<Task<std::optional<std::string>>> loads;
  for (int i = 0; i < 40; ++i) loads.push_back(Assets::LoadBytes("Assets/many/" + std::to_string(i) + ".txt"));
  auto all = iotest::RunToEnd(loop, WhenAll(std::move(loads)));
  ASSERT_TRUE(all);
  // Results keep the order of the tasks, whichever file is read first.
  for (int i = 0; i < 40; ++i) EXPECT_EQ((*all)[i], "file " + std::to_string(i));
  EXPECT_EQ(loop.PendingIo(), 0);
}

}  // namespace
