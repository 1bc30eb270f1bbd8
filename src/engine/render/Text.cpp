/*
 * Turns styled UTF-8 text into cached textures and answers size queries, drawing with SDL_ttf
 * fonts opened from memory-mapped files. A request is looked up by a key built from text and
 * style; on a miss the text is decoded into glyphs, broken into lines, drawn run by run into one
 * texture and stored. Measuring runs the same layout without drawing. Fonts, glyph advances, file
 * mappings and finished rasters live in process-wide tables without locks. When a face is released
 * or replaced, its fonts must close before its mapping goes, and its advances must be forgotten
 * too.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/render/RenderInternal.h"

namespace engine::render {

namespace {
// The values index the path table, the mappings and the missing-file flags, so their order must
// match the initialisers in FaceFileOf().
enum Face { kRegular, kBold, kCjk, kCjkBold, kFaceCount };

// Candidate paths are tried in order, and index picks the face inside a collection file. One index
// serves all the paths of an entry.
struct FaceFile {
  std::vector<std::string> paths;
  int index = 0;
};

// Hands out a mutable reference, which is how SetFaceFile() replaces an entry for later opens.
FaceFile& FaceFileOf(int face) {
  static FaceFile files[kFaceCount] = {
      {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, 0},
      {{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}, 0},
      // Face 2 of the collection is Simplified Chinese.
      {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "/usr/share/opentype/noto/NotoSansCJK-Regular.ttc"}, 2},
      {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", "/usr/share/opentype/noto/NotoSansCJK-Bold.ttc"}, 2},
  };
  return files[face];
}

struct FontKey {
  int face, size;
  bool operator<(const FontKey& o) const { return face != o.face ? face < o.face : size < o.size; }
};
// A face's file, mapped once: every size opens from it instead of opening the file again.
struct MappedFile {
  void* data = nullptr;
  size_t size = 0;
  // Tells "not attempted yet" from "attempted and failed": tried with null data is a remembered
  // failure.
  bool tried = false;
};
// Closed at exit, so leak checkers see every face accounted for.
struct FontTable : std::map<FontKey, TTF_Font*> {
  // The open fonts read straight from these mappings, so a mapping has to outlive every font of
  // its face.
  MappedFile files[kFaceCount];
  ~FontTable() {
    // Fonts first, mappings second: closing a font after its memory is unmapped could read freed
    // pages.
    for (auto& [k, f] : *this)
      if (f) TTF_CloseFont(f);
    for (int face = 0; face < kFaceCount; ++face) Unmap(face);
  }
  // Callers close the face's fonts beforehand. Resetting the record also clears tried, so the next
  // MapFace() looks at the disk again.
  void Unmap(int face) {
    MappedFile& m = files[face];
    if (m.data) munmap(m.data, m.size);
    m = {};
  }
};
FontTable& Table() {
  static FontTable fonts;
  return fonts;
}
// May hold null values for fonts that failed to open, so code walking the map checks the pointer
// before using it.
std::map<FontKey, TTF_Font*>& OpenFonts() { return Table(); }

// The first of the face's paths that maps; null when none does.
const MappedFile* MapFace(int face) {
  MappedFile& m = Table().files[face];
  // A failed attempt is not repeated until Unmap() resets the record.
  if (m.tried) return m.data ? &m : nullptr;
  m.tried = true;
  for (auto& path : FaceFileOf(face).paths) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // Empty files are turned away here because mmap refuses a length of zero.
    void* data = fstat(fd, &st) == 0 && st.st_size > 0
                     ? mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0)
                     : MAP_FAILED;
    // The mapping stays valid after its descriptor is closed, so nothing is kept open on success
    // or failure.
    close(fd);
    if (data == MAP_FAILED) continue;
    m.data = data;
    m.size = static_cast<size_t>(st.st_size);
    return &m;
  }
  return nullptr;
}
bool gMissingLogged[kFaceCount] = {};
bool gFallbackAsked = false;  // LoadFallback() keeps the face open with no glyph asking

// Returns the cached font or opens it on first use; null means SDL_ttf or the file is unavailable.
// The table keeps ownership, so callers must not close the result or hold it across
// ReleaseFallback() or SetFaceFile().
TTF_Font* FontFor(int face, int size) {
  if (!detail::EnsureTtf()) return nullptr;
  size = std::clamp(size, 1, 512);
  auto& fonts = OpenFonts();
  auto it = fonts.find({face, size});
  if (it != fonts.end()) return it->second;
  TTF_Font* f = nullptr;
  // The argument 1 lets SDL_ttf free the stream wrapper, even when opening fails. The wrapper does
  // not own the bytes; those remain with the mapping.
  if (const MappedFile* file = MapFace(face))
    f = TTF_OpenFontIndexRW(SDL_RWFromConstMem(file->data, static_cast<int>(file->size)), 1, size, FaceFileOf(face).index);
  else
    SDL_SetError("cannot open or map the file");
  // Logged once per face, not once per size; the flag is cleared when the face is released or
  // replaced.
  if (!f && !gMissingLogged[face]) {
    gMissingLogged[face] = true;
    Log::Error(std::string("Font file missing: ") + FaceFileOf(face).paths.front() + ": " + TTF_GetError());
  }
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // Null is stored as well, so a missing font costs one attempt per size instead of one per glyph.
  fonts[{face, size}] = f;
  return f;
}

// ---- UTF-8 and rich text -----------------------------------------------------------
void AppendUtf8(std::string& out, uint32_t cp) {
  // The code point's size decides the byte count: U+00E9 is below 0x800 and becomes C3 A9.
  if (cp < 0x80) out += static_cast<char>(cp);
  else if (cp < 0x800) out += static_cast<char>(0xC0 | (cp >> 6)), out += static_cast<char>(0x80 | (cp & 0x3F));
  else if (cp < 0x10000)
    out += static_cast<char>(0xE0 | (cp >> 12)), out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
        out += static_cast<char>(0x80 | (cp & 0x3F));
  else
    out += static_cast<char>(0xF0 | (cp >> 18)), out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), out += static_cast<char>(0x80 | (cp & 0x3F));
}

// Decodes one code point; malformed bytes read as U+FFFD and move on by one byte.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  // n is the number of continuation bytes the lead byte promises, or -1 if it cannot start a
  // sequence. For example 0xE4 >> 4 is 14, so two bytes follow.
  int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (n == 0) {
    ++i;
    return b;
  }
  // i + n is the index of the sequence's last byte, so a sequence cut off by the end of the string
  // is rejected before it is read.
  if (n < 0 || i + n >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the lead byte's payload bits, and each further byte adds six. E4 B8 AD gives 4,
  // then 0x138, then 0x4E2D.
  uint32_t cp = b & (0x3F >> n);
  for (int k = 1; k <= n; ++k) {
    auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += n + 1;
  return cp;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes six or eight digits without the '#', and leaves out untouched on failure. "ff8000" gives
// 255, 128, 0 with alpha 255, since the fourth byte is preset.
bool ParseHexColor(std::string_view hex, Rgba8& out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  uint8_t v[4] = {0, 0, 0, 255};
  for (size_t k = 0; k < hex.size(); k += 2) {
    int hi = HexDigit(hex[k]), lo = HexDigit(hex[k + 1]);
    if (hi < 0 || lo < 0) return false;
    v[k / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// One per code point kept from the text, line feeds included; those have no advance and only serve
// line breaking.
struct Glyph {
  uint32_t cp;
  Rgba8 color;
  int face;
  int advance;
};

// Decides where lines may break, not which face draws the character; FaceForGlyph() asks the fonts
// for that.
bool IsCjk(uint32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}
bool IsCombining(uint32_t cp) { return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF); }

struct AdvanceKey {
  int face, size;
  uint32_t cp;
  bool operator==(const AdvanceKey&) const = default;
};
struct AdvanceHash {
  size_t operator()(const AdvanceKey& k) const { return (static_cast<size_t>(k.cp) * 1000003u) ^ (k.face * 131u + k.size); }
};
// Advances are tied to the face's current file, so whatever drops a face must erase its entries
// here as well.
std::unordered_map<AdvanceKey, int, AdvanceHash>& Advances() {
  static std::unordered_map<AdvanceKey, int, AdvanceHash> a;
  return a;
}

int Advance(int face, int size, uint32_t cp) {
  AdvanceKey k{face, size, cp};
  auto& a = Advances();
  if (auto it = a.find(k); it != a.end()) return it->second;
  int adv = 0;
  if (TTF_Font* f = FontFor(face, size)) {
    int minx, maxx, miny, maxy;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &adv) != 0) adv = 0;
  }
  // A failed lookup is remembered as zero width.
  a[k] = adv;
  return adv;
}

// Per glyph: DejaVu when it has the glyph, else the CJK face (loaded on this first need).
int FaceForGlyph(uint32_t cp, bool bold, int size) {
  int primary = bold ? kBold : kRegular;
  // Code points below 0x2000 and combining marks skip the lookup, so plain Latin text never causes
  // the CJK file to be opened.
  if (cp < 0x2000 || IsCombining(cp)) return primary;
  TTF_Font* f = FontFor(primary, size);
  if (f && TTF_GlyphIsProvided32(f, cp)) return primary;
  int cjk = bold ? kCjkBold : kCjk;
  TTF_Font* c = FontFor(cjk, size);
  if (c && TTF_GlyphIsProvided32(c, cp)) return cjk;
  return primary;
}

// A half-open range that leaves out trailing spaces and the line feed, so one line's end may lie
// before the next one's begin.
struct Line {
  size_t begin = 0, end = 0;  // glyph range
  int width = 0;
};

struct Layout {
  std::vector<Glyph> glyphs;
  std::vector<Line> lines;
  int width = 0, height = 0;
  int lineSkip = 0, ascent = 0;
  // Set only when breakWords made a line end inside a word.
  bool brokeWord = false;
};

// Works in three passes: decode text and colour tags into glyphs, break the glyphs into lines,
// then work out the block's size. Rasterize() draws from this result, so measured and drawn sizes
// agree.
Layout DoLayout(const std::string& text, const TextStyle& style) {
  Layout L;
  int size = std::clamp(style.size, 1, 512);
  Rgba8 base = Rgba8::From(style.color);
  base.a = 255;  // alpha is the drawing's, not the raster's
  // A stack of nested colours. The base entry is never popped, so back() is valid even after
  // surplus closing tags, which are swallowed.
  std::vector<Rgba8> colors{base};
  for (size_t i = 0; i < text.size();) {
    if (style.richText && text[i] == '<') {
      if (text.compare(i, 8, "</color>") == 0) {
        if (colors.size() > 1) colors.pop_back();
        i += 8;
        continue;
      }
      if (text.compare(i, 8, "<color=#") == 0) {
        size_t close = text.find('>', i);
        Rgba8 c;
        // The matched prefix contains no '>', so close is at least i + 8 and the length cannot
        // wrap around. A tag that does not parse falls through and its '<' is drawn as ordinary
        // text.
        if (close != std::string::npos && ParseHexColor(std::string_view(text).substr(i + 8, close - i - 8), c)) {
          colors.push_back(c);
          i = close + 1;
          continue;
        }
      }
    }
    uint32_t cp = NextCodepoint(text, i);
    // Dropping carriage returns makes CR LF count as one line break.
    if (cp == '\r') continue;
    Glyph g{cp, colors.back(), style.bold ? kBold : kRegular, 0};
    if (cp != '\n') {
      g.face = FaceForGlyph(cp, style.bold, size);
      g.advance = cp == '\t' ? Advance(g.face, size, ' ') * 4 : Advance(g.face, size, cp);
    }
    L.glyphs.push_back(g);
  }
  // The primary face sets line spacing and baseline for the whole block, even for lines drawn with
  // the CJK face. Without a font, the requested size stands in.
  TTF_Font* primary = FontFor(style.bold ? kBold : kRegular, size);
  L.lineSkip = primary ? TTF_FontLineSkip(primary) : size;
  L.ascent = primary ? TTF_FontAscent(primary) : size;
  // Zero means no wrapping; widths below one pixel also end up there.
  int wrap = style.wrapWidth > 0 ? static_cast<int>(std::floor(style.wrapWidth)) : 0;

  // Greedy breaking: at spaces, around CJK characters, else inside a word that is too long.
  auto& G = L.glyphs;
  size_t lineStart = 0;
  int width = 0;
  size_t lastBreak = std::string::npos;  // first glyph of the next line if broken there
  int widthAtBreak = 0;
  // Closes the line at end and starts the next at next. The width w is a copy, so trimming spaces
  // leaves the running width alone.
  auto push = [&](size_t end, int w, size_t next) {
    // Trailing spaces do not count towards alignment.
    while (end > lineStart && G[end - 1].cp == ' ') w -= G[--end].advance;
    L.lines.push_back({lineStart, end, std::max(0, w)});
    lineStart = next;
  };
  for (size_t k = 0; k < G.size(); ++k) {
    const Glyph& g = G[k];
    if (g.cp == '\n') {
      push(k, width, k + 1);
      width = 0;
      lastBreak = std::string::npos;
      continue;
    }
    // Spaces and combining marks never start a new line; they may hang past the edge instead.
    // Requiring k > lineStart leaves at least one glyph on each wrapped line, even if that glyph
    // is wider than the wrap width.
    if (wrap && width + g.advance > wrap && k > lineStart && g.cp != ' ' && !IsCombining(g.cp)) {
      // A break directly before this glyph must be noted now, since the regular bookkeeping below
      // runs only after the overflow is handled. Otherwise an earlier break would be taken and the
      // line would end too soon.
      if (IsCjk(g.cp) || G[k - 1].cp == ' ' || IsCjk(G[k - 1].cp)) {
        lastBreak = k;
        widthAtBreak = width;
      }
      bool noBreak = lastBreak == std::string::npos || lastBreak <= lineStart;
      if (noBreak && !style.breakWords) {
        // The word runs past the line; the next blank or CJK character may still break it.
        width += g.advance;
        continue;
      }
      if (noBreak) {
        L.brokeWord = true;
        lastBreak = k;
        widthAtBreak = width;
        // A word longer than the line breaks where it overflows (keeping its marks).
        while (lastBreak > lineStart + 1 && IsCombining(G[lastBreak].cp)) widthAtBreak -= G[--lastBreak].advance;
      }
      size_t next = lastBreak;
      while (next < G.size() && G[next].cp == ' ') ++next;
      // Glyphs between the break and k move to the new line, so their widths are summed again.
      // With wrap 50 and advances of 10, "aaa bbb" overflows at the second b: the first line
      // closes at 30 after its space is trimmed, and 10 is carried for the first b.
      int carried = 0;
      for (size_t j = next; j < k; ++j) carried += G[j].advance;
      push(lastBreak, widthAtBreak, next);
      width = carried;
      lastBreak = std::string::npos;
    }
    // Remembers the latest place to break: before a glyph that follows a space or touches a CJK
    // character. widthAtBreak is the line's width up to there, without this glyph.
    if (k > lineStart && (G[k - 1].cp == ' ' || IsCjk(g.cp) || IsCjk(G[k - 1].cp)) && g.cp != ' ' && !IsCombining(g.cp)) {
      lastBreak = k;
      widthAtBreak = width;
    }
    width += g.advance;
  }
  // The last line has no break of its own to close it. Text ending in a line feed gets an empty
  // final line this way.
  push(G.size(), width, G.size());

  int maxW = 0;
  for (auto& l : L.lines) maxW = std::max(maxW, l.width);
  // A wrapped block is at least as wide as the wrap width, so alignment works against the full
  // box; a word that could not be broken makes it wider.
  L.width = wrap ? std::max(wrap, maxW) : maxW;
  int skip = static_cast<int>(std::lround(L.lineSkip * style.lineSpacing));
  int fontHeight = primary ? TTF_FontHeight(primary) : size;
  // The last line adds the font's height, not a full skip: three lines with skip 20 and height 18
  // make 58.
  L.height = L.lines.empty() ? 0 : skip * static_cast<int>(L.lines.size() - 1) + fontHeight;
  // Small hinted sizes put descenders (_ g y) below the font's height: grow to hold them.
  for (size_t li = 0; li < L.lines.size(); ++li)
    for (size_t k = L.lines[li].begin; k < L.lines[li].end; ++k) {
      int minY = 0;
      TTF_Font* f = G[k].cp == '\t' ? nullptr : FontFor(G[k].face, size);
      if (!f || TTF_GlyphMetrics32(f, G[k].cp, nullptr, nullptr, &minY, nullptr, nullptr) != 0) continue;
      // minY is negative below the baseline. With ascent 12 and minY -5, a glyph on the first line
      // needs 17 rows.
      L.height = std::max(L.height, skip * static_cast<int>(li) + L.ascent - minY);
    }
  return L;
}

// Copies a rendered run onto the line without darkening edges where runs touch.
void CopyMax(SDL_Surface* src, SDL_Surface* dst, int dx, int dy) {
  // The loop copies four-byte pixels with alpha last, so other formats are converted first; only
  // that temporary copy is freed at the end.
  SDL_Surface* s = src->format->format == SDL_PIXELFORMAT_RGBA32 ? src : SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) return;
  for (int y = 0; y < s->h; ++y) {
    int ty = dy + y;
    if (ty < 0 || ty >= dst->h) continue;
    auto* srow = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    auto* drow = static_cast<uint8_t*>(dst->pixels) + static_cast<size_t>(ty) * dst->pitch;
    for (int x = 0; x < s->w; ++x) {
      int tx = dx + x;
      if (tx < 0 || tx >= dst->w) continue;
      const uint8_t* sp = srow + x * 4;
      uint8_t* dp = drow + tx * 4;
      // The pixel with the higher alpha wins whole, with no blending. Where alphas of 200 and 90
      // overlap, the 200 stays.
      if (sp[3] > dp[3]) dp[0] = sp[0], dp[1] = sp[1], dp[2] = sp[2], dp[3] = sp[3];
    }
  }
  if (s != src) SDL_FreeSurface(s);
}

// Counts rasters begun with a non-empty area, before the texture is created; cache hits and
// measuring do not add to it.
std::atomic<int64_t> gRasterCount{0};

// Never returns null. Empty text, a block without area or a failed texture gives a result whose
// texture is unset, so callers check that member.
RasterTextPtr Rasterize(const std::string& text, const TextStyle& style) {
  auto out = std::make_shared<RasterText>();
  if (text.empty()) return out;
  Layout L = DoLayout(text, style);
  out->lineCount = static_cast<int>(L.lines.size());
  out->width = L.width;
  out->height = L.height;
  if (L.width <= 0 || L.height <= 0) return out;
  ++gRasterCount;
  auto tex = Texture::Create(L.width, L.height, "text");
  if (!tex) return out;
  SDL_Surface* dst = tex->surface();
  tex->mutablePixels();
  int size = std::clamp(style.size, 1, 512);
  int skip = static_cast<int>(std::lround(L.lineSkip * style.lineSpacing));
  for (size_t li = 0; li < L.lines.size(); ++li) {
    const Line& line = L.lines[li];
    // Uses the width without trailing spaces: a 60-wide line centred in a 100-wide block starts at
    // 20.
    int x = style.align == HAlign::Left ? 0 : style.align == HAlign::Center ? (L.width - line.width) / 2 : L.width - line.width;
    int top = static_cast<int>(li) * skip;
    for (size_t k = line.begin; k < line.end;) {
      // A run: same face and colour.
      size_t e = k;
      std::string utf8;
      int runWidth = 0;
      // SDL_ttf draws one font and colour per call, so the line is split wherever either changes.
      while (e < line.end && L.glyphs[e].face == L.glyphs[k].face && L.glyphs[e].color == L.glyphs[k].color) {
        uint32_t cp = L.glyphs[e].cp == '\t' ? ' ' : L.glyphs[e].cp;
        AppendUtf8(utf8, cp);
        runWidth += L.glyphs[e].advance;
        ++e;
      }
      const Glyph& g = L.glyphs[k];
      TTF_Font* f = FontFor(g.face, size);
      if (f && !utf8.empty()) {
        SDL_Color c{g.color.r, g.color.g, g.color.b, 255};
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), c)) {
          // The run is rendered opaque, then a colour tag's alpha is multiplied in: coverage 128
          // with alpha 128 gives 64. If the conversion fails, the run is skipped.
          if (g.color.a != 255) {
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
            s = conv;
            if (s)
              for (int y = 0; y < s->h; ++y) {
                auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
                for (int xx = 0; xx < s->w; ++xx) row[xx * 4 + 3] = static_cast<uint8_t>(row[xx * 4 + 3] * g.color.a / 255);
              }
          }
          // Baselines line up across faces.
          if (s) {
            // SDL_ttf places the baseline at the font's own ascent. With a block ascent of 20 and
            // a face ascent of 23, the run is drawn 3 pixels higher, and CopyMax() clips rows that
            // leave the texture.
            CopyMax(s, dst, x, top + L.ascent - TTF_FontAscent(f));
            SDL_FreeSurface(s);
          }
        }
      }
      // Moves by the summed advances, not the surface's width, so later runs keep their layout
      // position even if this one could not be drawn.
      x += runWidth;
      k = e;
    }
  }
  out->texture = std::move(tex);
  return out;
}

struct CacheEntry {
  RasterTextPtr raster;
  int64_t lastUsed = 0;
};
std::unordered_map<std::string, CacheEntry>& Cache() {
  static std::unordered_map<std::string, CacheEntry> c;
  return c;
}
// The cache's clock: it counts calls to Trim(), not time.
int64_t gTrimTick = 0;

// Must cover every style field that changes the raster, or two styles would share one picture. The
// base colour's alpha is left out because DoLayout() forces it to 255.
std::string CacheKey(const std::string& text, const TextStyle& s) {
  Rgba8 c = Rgba8::From(s.color);
  std::string k;
  k.reserve(text.size() + s.font.size() + 48);
  k += text;
  k += '\x1f';
  k += s.font;
  k += '\x1f';
  char buf[96];
  std::snprintf(buf, sizeof buf, "%d|%d|%d|%.2f|%.3f|%d|%d|%02x%02x%02x", s.size, s.bold ? 1 : 0,
                static_cast<int>(s.align), s.wrapWidth, s.lineSpacing, s.richText ? 1 : 0, s.breakWords ? 1 : 0, c.r,
                c.g, c.b);
  k += buf;
  return k;
}
}  // namespace

bool detail::EnsureTtf() {
  // Runs once per process, so a failed start is remembered and logged a single time. The
  // TTF_WasInit() check avoids a second initialisation when the library is already open.
  static bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    Log::Error(std::string("Text: SDL_ttf cannot start: ") + TTF_GetError());
    return false;
  }();
  return ok;
}

namespace Fonts {
bool Init() {
  if (!detail::EnsureTtf()) return false;
  // Opening one size proves that the regular face can be found and read.
  return FontFor(kRegular, 32) != nullptr;
}
bool IsFallbackLoaded() {
  // An entry alone proves nothing, since failed opens are stored as null.
  for (auto& [k, f] : OpenFonts())
    if ((k.face == kCjk || k.face == kCjkBold) && f) return true;
  return false;
}
void LoadFallback() {
  gFallbackAsked = true;
  // Opening one size also maps the file, so other sizes need no further file access.
  FontFor(kCjk, 32);
}
// Closes both CJK faces, then drops their advances and mappings. Cached rasters stay, as they hold
// finished pixels, and the faces open again when a glyph next needs them.
void ReleaseFallback() {
  gFallbackAsked = false;
  auto& fonts = OpenFonts();
  for (auto it = fonts.begin(); it != fonts.end();) {
    if (it->first.face == kCjk || it->first.face == kCjkBold) {
      if (it->second) TTF_CloseFont(it->second);
      it = fonts.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(Advances(), [](auto& kv) { return kv.first.face == kCjk || kv.first.face == kCjkBold; });
  Table().Unmap(kCjk);
  Table().Unmap(kCjkBold);
  gMissingLogged[kCjk] = gMissingLogged[kCjkBold] = false;
}
// Points a face at another file by its known name; an unknown name is logged and changes nothing.
// The file itself is opened on next use, so a bad path shows up only then.
void SetFaceFile(const std::string& face, const std::string& path, int faceIndex) {
  int f = face == "DejaVu Sans" ? kRegular : face == "DejaVu Sans Bold" ? kBold : face == "Noto Sans CJK SC" ? kCjk
          : face == "Noto Sans CJK SC Bold" ? kCjkBold : -1;
  if (f < 0) {
    Log::Error("Fonts: unknown face " + face);
    return;
  }
  auto& fonts = OpenFonts();
  for (auto it = fonts.begin(); it != fonts.end();) {
    if (it->first.face == f) {
      if (it->second) TTF_CloseFont(it->second);
      it = fonts.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(Advances(), [f](auto& kv) { return kv.first.face == f; });
  Table().Unmap(f);
  // Replaces the whole candidate list, so the built-in paths are no longer tried for this face.
  FaceFileOf(f) = {{path}, faceIndex};
  gMissingLogged[f] = false;
  // Cached rasters may show glyphs from the old file, so all are dropped; entries do not record
  // which faces they used.
  TextRaster::Clear();
}
}  // namespace Fonts

// Gives the block's top-left offset inside the box. A block larger than the box gets a negative
// offset when centred or aligned to the far edge.
Vec2 RasterText::Place(Vec2 block, Vec2 box, HAlign h, VAlign v) {
  float x = h == HAlign::Left ? 0 : h == HAlign::Center ? (box.x - block.x) / 2 : box.x - block.x;
  float y = v == VAlign::Top ? 0 : v == VAlign::Middle ? (box.y - block.y) / 2 : box.y - block.y;
  return {x, y};
}

RasterTextPtr TextRaster::Get(const std::string& utf8, const TextStyle& style) {
  auto& cache = Cache();
  std::string key = CacheKey(utf8, style);
  auto it = cache.find(key);
  if (it != cache.end()) {
    // Each hit renews the entry's stamp, which keeps text in use from being trimmed.
    it->second.lastUsed = gTrimTick;
    return it->second.raster;
  }
  RasterTextPtr r = Rasterize(utf8, style);
  cache[std::move(key)] = {r, gTrimTick};
  return r;
}

// Reads the size from a cached raster when there is one, without renewing its stamp; otherwise it
// runs a layout and stores nothing.
Vec2 TextRaster::Measure(const std::string& utf8, const TextStyle& style) {
  auto it = Cache().find(CacheKey(utf8, style));
  if (it != Cache().end()) return {static_cast<float>(it->second.raster->width), static_cast<float>(it->second.raster->height)};
  Layout L = DoLayout(utf8, style);
  return {static_cast<float>(L.width), static_cast<float>(L.height)};
}

TextMetrics TextRaster::Metrics(const std::string& utf8, const TextStyle& style) {
  // Lays the text out on every call, because cached rasters do not record whether a word was
  // broken.
  Layout L = DoLayout(utf8, style);
  return {{static_cast<float>(L.width), static_cast<float>(L.height)}, static_cast<int>(L.lines.size()), L.brokeWord};
}

int64_t TextRaster::RasterCount() { return gRasterCount.load(); }
size_t TextRaster::CacheSize() { return Cache().size(); }

void TextRaster::Trim(int frames) {
  ++gTrimTick;
  // With frames 2, an entry last used at tick 5 survives tick 7 and is dropped at tick 8. Holders
  // of the shared raster keep it alive beyond that.
  std::erase_if(Cache(), [frames](auto& kv) { return kv.second.lastUsed < gTrimTick - frames; });
}

void TextRaster::Clear() { Cache().clear(); }

}  // namespace engine::render
