/*
 * Checks encoding and decoding of pictures, the accounting of live textures, and reading drawn
 * pixels back. Pictures are made in memory, turned into PNG or JPEG bytes, decoded again and
 * compared: exactly for PNG, within a tolerance for JPEG. Asynchronous decodes need a Loop, which
 * the test runs until the coroutine has set its flag. Where bad input is expected to log, stderr
 * output is switched off for that stretch and then on again.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTestKit.h"

using namespace engine;
using namespace engine::render;

namespace {

// A 3x2 picture with distinct opaque and translucent pixels.
TexturePtr Pattern() {
  auto t = Texture::Create(3, 2, "pattern");
  t->SetPixel(0, 0, {255, 0, 0, 255});
  t->SetPixel(1, 0, {0, 255, 0, 255});
  t->SetPixel(2, 0, {0, 0, 255, 255});
  t->SetPixel(0, 1, {255, 255, 255, 128});
  t->SetPixel(1, 1, {0, 0, 0, 0});
  t->SetPixel(2, 1, {10, 20, 30, 255});
  return t;
}

TEST(TextureCodec, PngRoundTripKeepsEveryPixelAndJpegKeepsTheColours) {
  auto src = Pattern();
  auto png = EncodePng(*src);
  ASSERT_TRUE(png);
  auto back = DecodeTexture(*png, "back");
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width(), 3);
  ASSERT_EQ(back->height(), 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(back->GetPixel(x, y), src->GetPixel(x, y)) << x << "," << y;

  // JPEG is lossy, so it gets a solid picture and a comparison with a tolerance of 8 instead of
  // equality.
  auto big = rtk::Solid(32, 32, {200, 40, 90, 255});
  auto jpg = EncodeJpg(*big, 95);
  ASSERT_TRUE(jpg);
  // FF D8 opens a JPEG stream. The casts are needed because a signed char would hold 0xFF as -1
  // and never equal it.
  EXPECT_EQ(static_cast<unsigned char>((*jpg)[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>((*jpg)[1]), 0xD8);
  auto fromJpg = DecodeTexture(*jpg, "jpg");
  ASSERT_TRUE(fromJpg);
  EXPECT_TRUE(rtk::Near(fromJpg->GetPixel(16, 16), {200, 40, 90, 255}, 8));
}

TEST(TextureCodec, FilesWrittenAsPngAndJpegReadBack) {
  auto src = rtk::Solid(8, 8, {20, 120, 220, 255});
  std::string dir = rtk::ScreenshotDir();
  ASSERT_TRUE(SavePng(*src, dir + "/codec.png"));
  ASSERT_TRUE(SaveJpg(*src, dir + "/codec.jpg"));
  for (const char* name : {"/codec.png", "/codec.jpg"}) {
    // Opened as binary and appended by length, since image bytes include zeros that would cut a C
    // string short.
    FILE* f = std::fopen((dir + name).c_str(), "rb");
    ASSERT_TRUE(f);
    std::string bytes;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
    auto t = DecodeTexture(bytes, name);
    ASSERT_TRUE(t) << name;
    EXPECT_TRUE(rtk::Near(t->GetPixel(4, 4), {20, 120, 220, 255}, 6)) << name;
  }
  // A missing folder is not created; saving reports false.
  EXPECT_FALSE(SavePng(*src, dir + "/no/such/folder/x.png"));
}

TEST(TextureCodec, BytesThatAreNotAnImageGiveNullAndALogLine) {
  std::vector<std::string> lines;
  // The listener writes into the local lines vector, so it has to be removed before that vector
  // goes out of scope.
  int id = Log::AddListener([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
  Log::SetStderr(false);
  // The third and fourth inputs open with real PNG and JPEG signatures followed by junk, so
  // looking at the signature alone would not reject them.
  const std::string cases[] = {"", "not an image at all", std::string("\x89PNG\r\n\x1a\n garbage", 16),
                               std::string("\xFF\xD8\xFF\xE0 broken", 11), "GIF89a......"};
  for (auto& bytes : cases) EXPECT_EQ(DecodeTexture(bytes, "item.png"), nullptr);
  Log::SetStderr(true);
  Log::RemoveListener(id);
  // One line per input, in order, which is why lines[1] belongs to the second input.
  ASSERT_EQ(lines.size(), std::size(cases));
  EXPECT_NE(lines[1].find("item.png"), std::string::npos);
}

TEST(TextureLife, LiveCountAndBytesReturnToWhereTheyWere) {
  TextureStats before = GetTextureStats();
  {
    auto a = rtk::Solid(10, 10, {1, 2, 3, 4});
    auto b = Texture::Create(20, 5);
    auto sprite = Sprite::Create(a);
    TextureStats during = GetTextureStats();
    // The sprite shares texture a, so only two textures are added: 400 bytes for 10x10 and 400 for
    // 20x5.
    EXPECT_EQ(during.count, before.count + 2);
    EXPECT_EQ(during.bytes, before.bytes + 10 * 10 * 4 + 20 * 5 * 4);
    // A backend copy goes with its backend; the texture itself stays.
    SoftwareTarget target(16, 16);
    // target is declared last and so destroyed first: the backend goes while the texture is still
    // alive.
    EXPECT_NE(a->BackendTexture(target.backend().renderer()), nullptr);
  }
  TextureStats after = GetTextureStats();
  EXPECT_EQ(after.count, before.count);
  EXPECT_EQ(after.bytes, before.bytes);
}

TEST(TextureLife, DecodingOnAWorkerCompletesOnTheMainThread) {
  Loop loop;
  auto png = EncodePng(*Pattern());
  ASSERT_TRUE(png);
  TexturePtr got;
  bool done = false;
  // The coroutine uses the lambda's captures after it has waited, so the lambda is a named local
  // that outlives the loop run below.
  auto run = [&]() -> Task<void> {
    got = co_await DecodeTextureAsync(*png, "async");
    done = true;
  };
  Forget(run(), "decode");
  EXPECT_TRUE(loop.RunUntil([&] { return done; }, 1000));
  ASSERT_TRUE(got);
  EXPECT_EQ(got->GetPixel(1, 0), (Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(got->name(), "async");

  done = false;
  // Starts as a real texture, so the null at the end can only be the decoder's answer.
  TexturePtr bad = Pattern();
  auto runBad = [&]() -> Task<void> {
    bad = co_await DecodeTextureAsync("nope", "bad");
    done = true;
  };
  Log::SetStderr(false);
  Forget(runBad(), "decode");
  EXPECT_TRUE(loop.RunUntil([&] { return done; }, 1000));
  Log::SetStderr(true);
  EXPECT_EQ(bad, nullptr);
}

TEST(TextureLife, UnreadableTexturesHidePixelsButStillDraw) {
  auto png = EncodePng(*rtk::Solid(4, 4, {255, 0, 0, 255}));
  auto t = DecodeTexture(*png, "sealed", /*readable=*/false);
  ASSERT_TRUE(t);
  // The picture is solid red, yet an unreadable texture reports transparent black; the draw below
  // shows that the red is still there.
  EXPECT_EQ(t->GetPixel(1, 1), (Rgba8{0, 0, 0, 0}));
  SoftwareTarget target(4, 4);
  DrawList list;
  Vec2 c[4] = {{0, 4}, {0, 0}, {4, 0}, {4, 4}};
  Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  list.AddQuad(SortKey::Screen(0, 0), t, c, uv, {255, 255, 255, 255});
  target.backend().DrawWith(list, {0, 0}, 1, {0, 0, 4, 4}, Color::Black(), ~0u, true);
  EXPECT_EQ(target.ReadPixels()->GetPixel(2, 2), (Rgba8{255, 0, 0, 255}));
}

TEST(ReadBack, CameraPictureRoundTripsThroughPng) {
  Loop loop;
  SetDisplay(Display::Letterboxed(kDesignWidth, kDesignHeight));
  auto* cam = GameObject::Create("cam")->AddComponent<Camera>();
  cam->orthographicSize = 1;  // 2 world units tall
  cam->backgroundColor = Color::Rgba8(0, 0, 255);
  rtk::AddSprite("red", rtk::Solid(100, 100, {255, 0, 0, 255}), {-0.5f, 0});  // 1x1 unit, left half
  DrawList list;
  BuildDrawList(list);
  auto pic = RenderCameraToTexture(list, *cam, 200, 200);
  ASSERT_TRUE(pic);
  auto png = EncodePng(*pic);
  ASSERT_TRUE(png);
  auto back = DecodeTexture(*png, "photo");
  ASSERT_TRUE(back);
  // 100 px per world unit in a 200 px picture 2 units tall: red spans x 0..100, y 50..150.
  struct Probe {
    int x, y;
    Rgba8 want;
  };
  // (5, 55) lies just inside the corner of the red square at (0, 50), (150, 100) is to its right,
  // and y 20 and 180 are above and below it. PNG is lossless, so the colours must match exactly.
  const Probe probes[] = {{50, 100, {255, 0, 0, 255}}, {5, 55, {255, 0, 0, 255}}, {150, 100, {0, 0, 255, 255}},
                          {50, 20, {0, 0, 255, 255}}, {50, 180, {0, 0, 255, 255}}};
  for (auto& p : probes) EXPECT_EQ(back->GetPixel(p.x, p.y), p.want) << p.x << "," << p.y;
}

}  // namespace
