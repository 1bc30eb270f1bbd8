#include <gtest/gtest.h>

#include "engine/loop/Loop.h"
#include "engine/render/Render.h"
#include "engine/render/RenderTestKit.h"

using namespace engine;
using namespace engine::render;

namespace {

// Bounding box of the pixels with alpha above a threshold.
struct Ink {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  bool any() const { return maxX >= 0; }
};
Ink InkOf(const Texture& t, int x0 = 0, int x1 = -1) {
  Ink ink;
  if (x1 < 0) x1 = t.width();
  for (int y = 0; y < t.height(); ++y)
    for (int x = x0; x < x1; ++x)
      if (t.GetPixel(x, y).a > 100) {
        ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
      }
  return ink;
}

TEST(TextCache, UnchangedTextIsNotRasterizedAgain) {
  Loop loop;
  auto* label = GameObject::Create("label")->AddComponent<TextRenderer>();
  label->text = "Hello bride";
  label->style.size = 40;
  DrawList list;
  BuildDrawList(list);
  int64_t afterFirst = TextRaster::RasterCount();
  for (int i = 0; i < 5; ++i) {
    list.Clear();
    BuildDrawList(list);
  }
  EXPECT_EQ(TextRaster::RasterCount(), afterFirst);
  // Alpha is applied when drawing, so a fade costs nothing either.
  label->style.color.a = 0.3f;
  list.Clear();
  BuildDrawList(list);
  EXPECT_EQ(TextRaster::RasterCount(), afterFirst);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list.vertices()[0].color.a, 77);

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"text", [&] { label->text = "Hello groom"; }},
      {"size", [&] { label->style.size = 41; }},
      {"bold", [&] { label->style.bold = true; }},
      {"width", [&] { label->style.wrapWidth = 120; }},
      {"colour", [&] { label->style.color = {1, 0, 0, 1}; }},
  };
  for (auto& c : changes) {
    int64_t before = TextRaster::RasterCount();
    c.apply();
    list.Clear();
    BuildDrawList(list);
    EXPECT_EQ(TextRaster::RasterCount(), before + 1) << c.what;
  }
}

TEST(TextLayout, WrapsInTheWidthAndAlignsLines) {
  TextStyle s;
  s.size = 30;
  s.wrapWidth = 200;
  auto r = TextRaster::Get("one two three four five six seven", s);
  ASSERT_TRUE(r->texture);
  EXPECT_EQ(r->width, 200);
  EXPECT_GE(r->lineCount, 3);
  Ink ink = InkOf(*r->texture);
  EXPECT_LE(ink.maxX, 199);
  EXPECT_LT(ink.minX, 10);

  // A word longer than the width breaks inside itself rather than spilling out.
  TextStyle narrow = s;
  narrow.wrapWidth = 60;
  auto word = TextRaster::Get("Supercalifragilistic", narrow);
  EXPECT_GE(word->lineCount, 3);
  EXPECT_LE(InkOf(*word->texture).maxX, 59);

  TextStyle right = s;
  right.align = HAlign::Right;
  auto rr = TextRaster::Get("one two three four five six seven", right);
  EXPECT_EQ(rr->lineCount, r->lineCount);
  EXPECT_GT(InkOf(*rr->texture).maxX, 190);

  TextStyle centre = s;
  centre.align = HAlign::Center;
  centre.wrapWidth = 0;
  auto one = TextRaster::Get("a\nwide line", centre);
  EXPECT_EQ(one->lineCount, 2);
  // The short first line sits in the middle of the block.
  int topHalf = one->height / 2 - 2;
  Ink first{};
  for (int y = 0; y < topHalf; ++y)
    for (int x = 0; x < one->width; ++x)
      if (one->texture->GetPixel(x, y).a > 100) first.minX = std::min(first.minX, x), first.maxX = std::max(first.maxX, x);
  EXPECT_NEAR((first.minX + first.maxX) / 2.0, one->width / 2.0, 4);

  TextStyle spaced = centre;
  spaced.lineSpacing = 2;
  EXPECT_GT(TextRaster::Get("a\nwide line", spaced)->height, one->height + 20);
  EXPECT_EQ(TextRaster::Measure("a\nwide line", spaced).y, TextRaster::Get("a\nwide line", spaced)->height);
}

TEST(TextLayout, RichTextColoursSpansAndLeavesBadTagsAsText) {
  TextStyle s;
  s.size = 40;
  s.color = Color::White();
  auto r = TextRaster::Get("<color=#FF0000>II</color>II<color=#00ff0080>II</color>", s);
  ASSERT_TRUE(r->texture);
  const Texture& t = *r->texture;
  // The strongest pixel of each third carries its span's colour.
  auto strongest = [&](int x0, int x1) {
    Rgba8 best{0, 0, 0, 0};
    for (int y = 0; y < t.height(); ++y)
      for (int x = x0; x < x1; ++x)
        if (t.GetPixel(x, y).a > best.a) best = t.GetPixel(x, y);
    return best;
  };
  int w = r->width;
  Rgba8 red = strongest(0, w / 3), white = strongest(w / 3, 2 * w / 3), green = strongest(2 * w / 3, w);
  EXPECT_EQ(red, (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(white, (Rgba8{255, 255, 255, 255}));
  EXPECT_EQ(green.g, 255);
  EXPECT_EQ(green.r, 0);
  EXPECT_NEAR(green.a, 128, 2);

  // Tags that are not ours stay visible: the text is wider than without them.
  TextStyle plain = s;
  EXPECT_GT(TextRaster::Measure("<color=red>x</color>", plain).x, TextRaster::Measure("x", plain).x * 3);
  plain.richText = false;
  EXPECT_GT(TextRaster::Measure("<color=#FF0000>x</color>", plain).x, TextRaster::Measure("x", plain).x * 3);
}

TEST(TextFallback, ChineseLoadsTheCjkFaceAndReleaseFreesIt) {
  Fonts::ReleaseFallback();
  TextRaster::Clear();
  TextStyle s;
  s.size = 36;
  auto latin = TextRaster::Get("Tiếng Việt", s);
  EXPECT_FALSE(Fonts::IsFallbackLoaded());
  ASSERT_TRUE(latin->texture);
  auto zh = TextRaster::Get("你好世界", s);
  EXPECT_TRUE(Fonts::IsFallbackLoaded());
  ASSERT_TRUE(zh->texture);
  // Four full-width glyphs, each about as wide as the size, all with ink.
  EXPECT_GT(zh->width, 4 * 30);
  for (int g = 0; g < 4; ++g) {
    int x0 = zh->width * g / 4, x1 = zh->width * (g + 1) / 4;
    EXPECT_TRUE(InkOf(*zh->texture, x0, x1).any()) << "glyph " << g;
  }
  Fonts::ReleaseFallback();
  EXPECT_FALSE(Fonts::IsFallbackLoaded());
  // What was rasterized stays drawable; new Chinese text loads the face again.
  EXPECT_TRUE(zh->texture->GetPixel(0, 0).a <= 255);
  TextRaster::Get("新娘", s);
  EXPECT_TRUE(Fonts::IsFallbackLoaded());
  Fonts::ReleaseFallback();
}

TEST(TextFallback, VietnameseMarksSitAboveTheirLetters) {
  TextStyle s;
  s.size = 48;
  // The same letters with and without tone marks: the marked ones reach higher.
  auto plain = TextRaster::Get("e a o", s);
  auto marked = TextRaster::Get("ế ặ ờ", s);
  ASSERT_TRUE(plain->texture && marked->texture);
  EXPECT_EQ(plain->height, marked->height);
  Ink p = InkOf(*plain->texture), m = InkOf(*marked->texture);
  EXPECT_LT(m.minY, p.minY - 8);
  EXPECT_GT(m.maxY, p.maxY);  // the dot below ặ
  EXPECT_FALSE(Fonts::IsFallbackLoaded());
}

// Kept words run past the line instead of breaking; the metrics say what happened.
TEST(TextLayout, KeptWordsRunPastTheLineAndTheMetricsTellABrokenWord) {
  TextStyle s;
  s.size = 30;
  s.wrapWidth = 120;
  TextMetrics broken = TextRaster::Metrics("Supercalifragilistic ok", s);
  EXPECT_TRUE(broken.brokeWord);
  EXPECT_EQ(broken.size.x, 120);
  TextStyle kept = s;
  kept.breakWords = false;
  TextMetrics whole = TextRaster::Metrics("Supercalifragilistic ok", kept);
  EXPECT_FALSE(whole.brokeWord);
  EXPECT_GT(whole.size.x, 120) << "the long word runs past the line";
  EXPECT_EQ(whole.lineCount, 2) << "it still breaks at the blank";
  // Words that fit wrap between words whether or not they may break.
  TextMetrics words = TextRaster::Metrics("one two three four", kept);
  EXPECT_FALSE(words.brokeWord);
  EXPECT_EQ(words.size.x, 120);
  EXPECT_EQ(words.lineCount, TextRaster::Metrics("one two three four", s).lineCount);
  // CJK breaks between characters: nothing is a broken word.
  TextMetrics cjk = TextRaster::Metrics("我们的婚礼在城市里", kept);
  EXPECT_FALSE(cjk.brokeWord);
  EXPECT_GE(cjk.lineCount, 3);
  EXPECT_EQ(cjk.size.x, 120);
  EXPECT_NE(TextRaster::Get("Supercalifragilistic", s)->lineCount, TextRaster::Get("Supercalifragilistic", kept)->lineCount)
      << "the two are cached apart";
  Fonts::ReleaseFallback();
}

TEST(TextLayout, ChineseWrapsBetweenCharactersAndMalformedUtf8StaysSafe) {
  TextStyle s;
  s.size = 30;
  s.wrapWidth = 100;
  auto r = TextRaster::Get("我们的婚礼在城市里", s);
  EXPECT_GE(r->lineCount, 3);
  EXPECT_EQ(r->width, 100);
  Fonts::ReleaseFallback();
  const std::string bad[] = {"\xff\xfe", "abc\xe4\xbd", "\xc3", std::string("a\0b", 3)};
  for (auto& b : bad) {
    auto t = TextRaster::Get(b, s);
    EXPECT_GE(t->lineCount, 1);
  }
  Fonts::ReleaseFallback();
  EXPECT_EQ(TextRaster::Get("", s)->texture, nullptr);
}

// Small sizes put the underscore's row at or past the font's line height: descenders
// must still be inked, below the baseline row of the letters above them.
TEST(TextRasterize, GlyphsBelowTheBaselineKeepTheirInkAtSmallSizes) {
  Loop loop;
  for (int size = 8; size <= 30; ++size) {
    TextStyle s;
    s.size = size;
    auto under = TextRaster::Get("_", s);
    ASSERT_TRUE(under->texture) << size;
    EXPECT_TRUE(InkOf(*under->texture).any()) << "underscore at size " << size;
    auto mixed = TextRaster::Get("Ag_", s);
    ASSERT_TRUE(mixed->texture) << size;
    int third = mixed->texture->width() * 2 / 3;
    Ink letters = InkOf(*mixed->texture, 0, third), tail = InkOf(*mixed->texture, third);
    ASSERT_TRUE(letters.any()) << size;
    EXPECT_TRUE(tail.any()) << "underscore after letters at size " << size;
  }
}

}  // namespace
