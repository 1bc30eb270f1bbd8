/*
 * Drives LoadTexture and its per-address cache against real PNG files in a temporary asset folder,
 * which the fixture builds before a test and deletes after it. Loads run as coroutines that leave
 * their answer in a shared Load record, and the loop is run until that record says done. Texture
 * and decode counters are process-wide, so the tests compare them with values taken earlier. The
 * last test draws through software targets to follow a texture's CPU copy into a backend and back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTestKit.h"

using namespace engine;
using namespace engine::render;
namespace fs = std::filesystem;

namespace {

constexpr const char* kPicture = "Assets/pic.png";

class TextureCacheTest : public ::testing::Test {
 protected:
  TextureCacheTest() {
    // Process id and test name make the folder unique, so test processes running side by side do
    // not overwrite each other's files.
    root = fs::temp_directory_path() / ("bouquet_texcache_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "Assets");
    // The asset root is global; the old one is kept so the destructor can put it back.
    oldRoot = Assets::Root();
    Assets::SetRoot(root.string());
    {
      // The pattern has its own block so that it is gone before the baseline is taken below.
      auto pattern = rtk::Solid(6, 4, {10, 200, 30, 255});
      // The one translucent pixel in a solid fill: its exact value shows later that colour and
      // alpha survive decoding and read-back.
      pattern->SetPixel(0, 0, {250, 0, 0, 128});
      Write(kPicture, *EncodePng(*pattern));
    }
    Write("Assets/broken.png", "not a picture");
    Log::SetStderr(false);
    before = GetTextureStats();
  }
  ~TextureCacheTest() override {
    Log::SetStderr(true);
    Assets::SetRoot(oldRoot);
    // With an error_code, a filesystem failure is reported in ec; an exception leaving a
    // destructor would end the process.
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void Write(const std::string& address, const std::string& bytes) {
    // The stream is a temporary that closes at the end of the statement, so a load started next
    // finds the whole file.
    std::ofstream(root / address, std::ios::binary) << bytes;
  }

  // A load started now (it runs until its first wait); done once it has answered.
  struct Load {
    TexturePtr texture;
    bool done = false;
  };
  // The lambda captures nothing and takes its values as parameters, because parameters are kept in
  // the coroutine frame while captures would die with the temporary lambda at the first wait. The
  // record is shared so that it lasts as long as either the caller or the coroutine needs it.
  std::shared_ptr<Load> Start(std::string address, bool readable = false, CancellationToken token = {}) {
    auto out = std::make_shared<Load>();
    Forget([](std::string a, bool r, CancellationToken t, std::shared_ptr<Load> o) -> Task<void> {
      auto load = LoadTexture(std::move(a), r, std::move(t));
      o->texture = co_await std::move(load);
      o->done = true;
    }(std::move(address), readable, std::move(token), out));
    return out;
  }
  TexturePtr Get(std::string address, bool readable = false) {
    auto load = Start(std::move(address), readable);
    // A timeout also leaves the texture null, just like a failed load, so this expectation is what
    // tells the two apart.
    EXPECT_TRUE(loop.RunUntil([&] { return load->done; }, 2000));
    return load->texture;
  }
  static int64_t Decodes() { return GetTextureCacheStats().decodes; }

  Loop loop;
  fs::path root;
  std::string oldRoot;
  // Live textures at the start of the test; expectations are written as this plus what the test
  // adds.
  TextureStats before;
};

TEST_F(TextureCacheTest, ThreeHoldersOfOneAddress_ShareOneDecode_AndTheLastReleaseFreesIt) {
  const int64_t decodes = Decodes();
  TexturePtr a = Get(kPicture), b = Get(kPicture), c = Get(kPicture);
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a, c);
  EXPECT_EQ(Decodes(), decodes + 1);
  EXPECT_EQ(a->name(), kPicture);
  EXPECT_EQ(GetTextureStats().count, before.count + 1);
  // 6 x 4 pixels at 4 bytes each add 96 bytes, once, however many holders there are.
  EXPECT_EQ(GetTextureStats().bytes, before.bytes + 6 * 4 * 4);

  a.reset();
  b.reset();
  EXPECT_EQ(FindLoadedTexture(kPicture), c) << "one holder left keeps it";
  // c is the last holder. The cache must not keep the texture alive by itself, so the lookup below
  // finds nothing.
  c.reset();
  EXPECT_EQ(FindLoadedTexture(kPicture), nullptr);
  EXPECT_EQ(GetTextureStats().count, before.count);
  EXPECT_EQ(GetTextureStats().bytes, before.bytes);
  EXPECT_EQ(GetTextureCacheStats().held, 0);

  EXPECT_TRUE(Get(kPicture)) << "a released picture loads again";
  // One decode for the three shared loads and one for the reload.
  EXPECT_EQ(Decodes(), decodes + 2);
}

TEST_F(TextureCacheTest, LoadsInFlightAtOnce_ShareOneReadAndDecode) {
  const int64_t decodes = Decodes();
  auto first = Start(kPicture), second = Start(kPicture), third = Start(kPicture);
  // The loop has not run since the three starts, so a count of one means the later two joined the
  // first load.
  EXPECT_EQ(GetTextureCacheStats().loading, 1);
  ASSERT_TRUE(loop.RunUntil([&] { return first->done && second->done && third->done; }, 2000));
  ASSERT_TRUE(first->texture);
  EXPECT_EQ(first->texture, second->texture);
  EXPECT_EQ(first->texture, third->texture);
  EXPECT_EQ(Decodes(), decodes + 1);
  EXPECT_EQ(GetTextureCacheStats().loading, 0);
}

TEST_F(TextureCacheTest, ACancelledLoad_AnswersNullAtOnceAndHoldsNothing) {
  struct Case {
    const char* name;
    bool cancelBeforeStart;
    bool anotherWaits;
  };
  const Case cases[] = {{"cancelled before it starts", true, false},
                        {"cancelled while it is the only load", false, false},
                        {"cancelled while another load waits", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CancellationSource cancel;
    if (c.cancelBeforeStart) cancel.Cancel();
    auto cancelled = Start(kPicture, false, cancel.Token());
    auto other = c.anotherWaits ? Start(kPicture) : nullptr;
    // In the first case this cancels the same source a second time, which must change nothing.
    cancel.Cancel();
    // Checked before the loop runs again, so the answer has to come from Start or Cancel itself.
    EXPECT_TRUE(cancelled->done) << "no waiting for the decode";
    EXPECT_EQ(cancelled->texture, nullptr);
    // The read and decode may go on after the cancel; waiting until both are over lets the counts
    // below catch a result that arrives late.
    ASSERT_TRUE(loop.RunUntil([&] { return GetTextureCacheStats().loading == 0 && loop.PendingIo() == 0; }, 2000));
    if (other) {
      ASSERT_TRUE(other->done);
      EXPECT_TRUE(other->texture) << "the other load still gets its picture";
      // Drops the last holder, so the same expectations hold for all three cases.
      other->texture.reset();
    }
    EXPECT_EQ(GetTextureStats().count, before.count) << "what the cancelled load decoded is freed";
    EXPECT_EQ(FindLoadedTexture(kPicture), nullptr);
  }
}

TEST_F(TextureCacheTest, MissingOrBrokenFiles_GiveNull_AndAreTriedAgainNextTime) {
  EXPECT_EQ(Get("Assets/none.png"), nullptr);
  EXPECT_EQ(Get("Assets/broken.png"), nullptr);
  EXPECT_EQ(Get("../outside.png"), nullptr);
  // The address has already failed once; success now shows that the failure was not remembered.
  Write("Assets/none.png", *EncodePng(*rtk::Solid(2, 2, {1, 2, 3, 255})));
  EXPECT_TRUE(Get("Assets/none.png"));
}

TEST_F(TextureCacheTest, ReadableLoads_GivePixels_AndLeaveThePlainTextureOfTheAddressAlone) {
  TexturePtr plain = Get(kPicture);
  TexturePtr readable = Get(kPicture, true);
  ASSERT_TRUE(plain && readable);
  EXPECT_NE(plain, readable);
  EXPECT_TRUE(readable->readable());
  EXPECT_FALSE(plain->readable());
  EXPECT_EQ(readable->GetPixel(0, 0), (Rgba8{250, 0, 0, 128}));
  EXPECT_EQ(readable->GetPixel(3, 2), (Rgba8{10, 200, 30, 255}));
  // Reading an unreadable texture gives transparent black, not an error.
  EXPECT_EQ(plain->GetPixel(3, 2), (Rgba8{0, 0, 0, 0}));
  EXPECT_EQ(Get(kPicture, true), readable);
  readable.reset();
  EXPECT_EQ(FindLoadedTexture(kPicture), plain) << "dropping the readable one leaves the plain one";
}

// A window-like backend keeps what it drew, so a plain texture gives its CPU copy up; the CPU
// gets it back when it needs it (another software target here, a mask or an encoder too).
TEST_F(TextureCacheTest, APlainTexture_GivesItsCpuCopyToAKeepingBackend_AndGetsItBackWhenNeeded) {
  TexturePtr plain = Get(kPicture);
  TexturePtr readable = Get(kPicture, true);
  ASSERT_TRUE(plain && readable);
  const int64_t cpu = GetTextureStats().cpuBytes;
  DrawList list;
  // The uv corners follow the same order as the positions and the quad fills the 6x4 target, so
  // target pixel (3, 2) shows texel (3, 2).
  Vec2 corners[4] = {{0, 4}, {0, 0}, {6, 0}, {6, 4}};
  Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  list.AddQuad(SortKey::Screen(0, 0), plain, corners, uv, {255, 255, 255, 255});
  list.AddQuad(SortKey::Screen(0, 1), readable, corners, uv, {255, 255, 255, 255});
  auto drawn = [&](SoftwareTarget& target) {
    target.backend().DrawWith(list, {0, 0}, 1, {0, 0, 6, 4}, Color::Black(), ~0u, true);
    return target.ReadPixels()->GetPixel(3, 2);
  };
  {
    SoftwareTarget window(6, 4, /*keepsTextures=*/true);
    EXPECT_EQ(drawn(window), (Rgba8{10, 200, 30, 255}));
    EXPECT_FALSE(plain->hasCpuCopy());
    EXPECT_TRUE(readable->hasCpuCopy());
    // Only the plain texture gives up its 96 bytes; the readable one keeps its copy for GetPixel.
    EXPECT_EQ(GetTextureStats().cpuBytes, cpu - 6 * 4 * 4);
    EXPECT_EQ(GetTextureStats().bytes, before.bytes + 2 * 6 * 4 * 4) << "the texture itself still counts";
    { SoftwareTarget unrelated(2, 2); }
    EXPECT_FALSE(plain->hasCpuCopy()) << "a target that never drew it takes nothing back";

    // The plain texture is now alone in the list, so the colour drawn offscreen can only come from
    // it.
    list.Clear();
    list.AddQuad(SortKey::Screen(0, 0), plain, corners, uv, {255, 255, 255, 255});
    SoftwareTarget offscreen(6, 4);
    EXPECT_EQ(drawn(offscreen), (Rgba8{10, 200, 30, 255}));
    EXPECT_TRUE(plain->hasCpuCopy()) << "read back for a target that does not keep it";
    // GetPixel would answer zeros for this unreadable texture, so the raw bytes are read; the
    // first four are pixel (0, 0).
    const uint8_t* px = plain->pixels();
    EXPECT_EQ((Rgba8{px[0], px[1], px[2], px[3]}), (Rgba8{250, 0, 0, 128})) << "translucent pixels come back exactly";
    EXPECT_EQ(drawn(window), (Rgba8{10, 200, 30, 255}));
    EXPECT_TRUE(plain->hasCpuCopy()) << "needed once, kept from then on";
  }
  // The same when the keeping backend goes while it holds the only copy.
  TexturePtr other = DecodeTexture(*EncodePng(*rtk::Solid(3, 3, {40, 50, 60, 255})), "other", false);
  {
    SoftwareTarget window(3, 3, true);
    // Asking for the backend texture is enough to hand the copy over; nothing has to be drawn.
    ASSERT_TRUE(other->BackendTexture(window.backend().renderer()));
    EXPECT_FALSE(other->hasCpuCopy());
  }
  EXPECT_TRUE(other->hasCpuCopy());
  // At 4 bytes a pixel, bytes 4 to 7 are the second pixel of the first row.
  Rgba8 p{other->pixels()[4], other->pixels()[5], other->pixels()[6], other->pixels()[7]};
  EXPECT_EQ(p, (Rgba8{40, 50, 60, 255}));
}

}  // namespace
