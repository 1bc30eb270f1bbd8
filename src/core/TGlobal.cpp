/*
 * Supplies stateless helpers to the screens; the lasting state they touch sits in Prefs, and the
 * links to the rest of the game run through CoreHooks, whose hooks are tested before use because
 * they may be unset. Time texts turn float seconds into a Span of milliseconds, which FormatSpan
 * or D2 then prints. The two animations are coroutines that advance once a frame and hold their
 * targets by Ref, so a target may vanish midway. The picture helpers read pixels into a fresh RGBA
 * buffer and build a new texture from it, leaving the source as it was.
 */
#include "core/TGlobal.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/Configs.h"
#include "core/CoreHooks.h"
#include "core/RYData.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "engine/scene/Scene.h"

using namespace engine;

// ---- texts ----------------------------------------------------------------------------------

std::string TGlobal::GetLocalizedString(std::string_view table, std::string_view key, std::string_view var) {
  std::string_view realTable = (table == "LV" || table == "lv") ? std::string_view("LocalVariable") : table;
  std::optional<std::string> text;
  // An unset hook leaves text empty, so it ends in the same error as an unknown key.
  if (CoreHooks::localizedString) text = CoreHooks::localizedString(realTable, key);
  if (!text) {
    Log::Error("Error table or key");
    return "";
  }
  if (!var.empty()) {
    // The search resumes behind the inserted text, so a var that itself contains "XXX" is not
    // replaced again and the loop ends.
    for (size_t at = text->find("XXX"); at != std::string::npos; at = text->find("XXX", at + var.size()))
      text->replace(at, 3, var);
  }
  return *text;
}

std::string TGlobal::GetLocalizedString(std::string_view table, std::string_view key, int64_t var) {
  return GetLocalizedString(table, key, std::to_string(var));
}

std::string TGlobal::LevelText(std::string_view key, int level, std::string_view var) {
  // XXX is filled in first, so a "{level}" inside var would be replaced by the number as well.
  std::string text = GetLocalizedString("Common", key, var);
  const std::string token = "{level}", number = std::to_string(level);
  for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + number.size()))
    text.replace(at, token.size(), number);
  return text;
}

std::string TGlobal::CurrencyName(int type, int64_t amount) {
  // French and Portuguese take the singular for 0 and 1; English and Spanish only for 1.
  // Vietnamese and Chinese have one form, so both keys hold the same word.
  const std::string lang = Configs::CurrentLanguage;
  bool one = (lang == "fr" || lang == "pt") ? (amount == 0 || amount == 1) : amount == 1;
  // Type 1 with amount 1 asks for "txt_cash_one"; type 2 with amount 0 asks for "txt_gem_one" in
  // French but "txt_gem_other" in English.
  std::string key = std::string(type == 1 ? "txt_cash" : "txt_gem") + (one ? "_one" : "_other");
  return GetLocalizedString("Common", key);
}

namespace {
// Letters without case ("other letters"): the scripts the game may meet in names and texts.
constexpr std::pair<char32_t, char32_t> kOtherLetters[] = {
    {0x00AA, 0x00AA}, {0x00BA, 0x00BA}, {0x01BB, 0x01BB}, {0x01C0, 0x01C3}, {0x0294, 0x0294},
    {0x05D0, 0x05EA}, {0x05EF, 0x05F2}, {0x0620, 0x063F}, {0x0641, 0x064A}, {0x066E, 0x066F},
    {0x0671, 0x06D3}, {0x06D5, 0x06D5}, {0x06EE, 0x06EF}, {0x06FA, 0x06FC}, {0x06FF, 0x06FF},
    {0x0710, 0x072F}, {0x074D, 0x07A5}, {0x0904, 0x0939}, {0x093D, 0x093D}, {0x0950, 0x0950},
    {0x0958, 0x0961}, {0x0972, 0x097F}, {0x0985, 0x09B9}, {0x0A05, 0x0A39}, {0x0A85, 0x0AB9},
    {0x0B05, 0x0B39}, {0x0B85, 0x0BB9}, {0x0C05, 0x0C39}, {0x0C85, 0x0CB9}, {0x0D05, 0x0D3A},
    {0x0D85, 0x0DC6}, {0x0E01, 0x0E30}, {0x0E32, 0x0E33}, {0x0E40, 0x0E45}, {0x0E81, 0x0EB0},
    {0x0EB2, 0x0EB3}, {0x0EBD, 0x0EC4}, {0x0F00, 0x0F00}, {0x0F40, 0x0F6C}, {0x1000, 0x102A},
    {0x10D0, 0x10FA}, {0x10FD, 0x10FF}, {0x1100, 0x1248}, {0x1250, 0x135A}, {0x1780, 0x17B3},
    {0x1820, 0x1842}, {0x1844, 0x1878}, {0x3006, 0x3006}, {0x303C, 0x303C}, {0x3041, 0x3096},
    {0x309F, 0x309F}, {0x30A1, 0x30FA}, {0x30FF, 0x30FF}, {0x3105, 0x312F}, {0x3131, 0x318E},
    {0x31A0, 0x31BF}, {0x31F0, 0x31FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA000, 0xA014},
    {0xA016, 0xA48C}, {0xAC00, 0xD7A3}, {0xF900, 0xFA6D}, {0xFA70, 0xFAD9}, {0xFB1D, 0xFB1D},
    {0xFB1F, 0xFB28}, {0xFB2A, 0xFDFB}, {0xFE70, 0xFEFC}, {0xFF66, 0xFF6F}, {0xFF71, 0xFF9D},
    {0xFFA0, 0xFFDC}, {0x20000, 0x2A6DF}, {0x2A700, 0x2EBE0}, {0x2F800, 0x2FA1D}, {0x30000, 0x323AF},
};

// Both ends of a range count, so a single character is written as a pair of equal values.
bool IsOtherLetter(char32_t c) {
  for (auto [lo, hi] : kOtherLetters)
    if (c >= lo && c <= hi) return true;
  return false;
}
}  // namespace

// Decodes the UTF-8 by hand and stops at the first character found in the table. The table covers
// many scripts, so Thai, Arabic or Korean text gives true as well.
bool TGlobal::IsChinese(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The high bits of the first byte tell how many continuation bytes follow: 0xE4 shifted right
    // by 4 is 0xE, so two follow. A continuation byte in first place gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // The last continuation byte sits at i + extra, so a sequence cut off by the end of the string
    // is rejected before the loop below reads past it.
    if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
      ++i;  // a stray byte is no letter
      continue;
    }
    // The mask keeps the payload bits of the first byte. For E4 B8 AD it leaves 0x4, which the
    // loop grows to 0x138 and then 0x4E2D, a character in the range 4E00 to 9FFF.
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cb = static_cast<unsigned char>(s[i + k]);
      if ((cb & 0xC0) != 0x80) { ok = false; break; }
      c = (c << 6) | (cb & 0x3F);
    }
    // Only one byte is skipped, because the byte that broke the sequence may itself begin a valid
    // character.
    if (!ok) { ++i; continue; }
    if (IsOtherLetter(c)) return true;
    i += extra + 1;
  }
  return false;
}

// ---- time ------------------------------------------------------------------------------------

int64_t TGlobal::GetUnixTime() { return Clock::LocalSeconds(); }

namespace {
// A duration split like a time span: whole milliseconds, then components truncated toward zero.
struct Span {
  // May be negative; every component then carries the sign or is zero. 3661000 ms splits into 0
  // days, 1 hour, 1 minute and 1 second.
  int64_t totalMs;
  int64_t days() const { return totalMs / 86400000; }
  int64_t hours() const { return totalMs / 3600000 % 24; }
  int64_t minutes() const { return totalMs / 60000 % 60; }
  int64_t seconds() const { return totalMs / 1000 % 60; }
  int64_t millis() const { return totalMs % 1000; }
};
// Rounds to the nearest millisecond, so a float just under a whole second, such as 59.9999, does
// not lose that second to truncation.
Span SpanOf(float seconds) { return Span{static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1000.0))}; }

// Pads to at least the given digits and never cuts longer numbers. The sign is dropped, so
// FormatSpan prints negative durations like positive ones; D2 puts the sign back.
std::string Padded(int64_t value, size_t digits) {
  std::string s = std::to_string(value < 0 ? -value : value);
  if (s.size() < digits) s.insert(0, digits - s.size(), '0');
  return s;
}

// The custom time-span format: d.. h/hh m/mm s/ss f.. 'literal' \c; other characters as they are.
std::string FormatSpan(Span span, std::string_view format) {
  std::string out;
  // A run of equal letters is read as one field and its length sets the least number of digits:
  // with 5 hours "h" gives "5" and "hh" gives "05". Days may ask for any width, while hours,
  // minutes and seconds stop at two.
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    size_t run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    switch (c) {
      case 'd': out += Padded(span.days(), run); i += run; break;
      case 'h': out += Padded(span.hours(), std::min<size_t>(run, 2)); i += run; break;
      case 'm': out += Padded(span.minutes(), std::min<size_t>(run, 2)); i += run; break;
      case 's': out += Padded(span.seconds(), std::min<size_t>(run, 2)); i += run; break;
      // Takes the leading digits of the three-digit milliseconds, without rounding: 250 ms gives
      // "2" for "f" and "25" for "ff".
      case 'f': out += Padded(span.millis(), 3).substr(0, std::min<size_t>(run, 3)); i += run; break;
      case '\\':
        // A backslash at the very end has nothing to escape and prints nothing.
        if (i + 1 < format.size()) out += format[i + 1];
        i += 2;
        break;
      case '\'':
      case '"': {
        size_t close = format.find(c, i + 1);
        // A quote that is never closed takes the rest of the format as literal text.
        if (close == std::string_view::npos) close = format.size();
        out += format.substr(i + 1, close - i - 1);
        i = close + 1;
        break;
      }
      default: out += c; ++i; break;
    }
  }
  return out;
}

std::string D2(int64_t v) {
  std::string out(v < 0 ? "-" : "");
  out += Padded(v, 2);
  return out;
}
}  // namespace

std::string TGlobal::SecondToHour(float seconds, std::string_view format) {
  // Under the default format 45 seconds would read "00:00"; raised to 60 it reads "00:01". Zero
  // stays "00:00".
  if (seconds > 0 && seconds < 60) seconds = 60;
  return FormatSpan(SpanOf(seconds), format);
}

// 3907 seconds are 1 hour, 5 minutes and 7 seconds, and give "05:07".
std::string TGlobal::SecondToMin(float seconds) { return FormatSpan(SpanOf(seconds), "mm\\:ss"); }

std::string TGlobal::SecondToDateTime(float seconds) {
  // Each part shows its own sign: -5 seconds gives "00d:00h:00m:-05s".
  Span s = SpanOf(seconds);
  return D2(s.days()) + "d:" + D2(s.hours()) + "h:" + D2(s.minutes()) + "m:" + D2(s.seconds()) + "s";
}

// ---- animation -------------------------------------------------------------------------------

Task<void> TGlobal::RunNumberCount(std::function<void(const std::string&)> show, int target, int start, float duration) {
  if (start < target && CoreHooks::playSound) CoreHooks::playSound(Configs::str_sfx_score_running);
  float t = 0;
  while (t < duration) {
    // In 64 bits: a float cannot hold every int near the top of the range, and the span of two
    // far-apart ints overflows an int.
    double k = Clamp01(t / duration);
    auto span = static_cast<double>(int64_t{target} - int64_t{start});
    // The progress is cut toward zero: from 0 to 10 at a quarter of the time, 2.5 shows as 2.
    if (show) show(std::to_string(int64_t{start} + static_cast<int64_t>(k * span)));
    co_await NextFrame();
    t += static_cast<float>(GetTime().deltaTime);
  }
  // The loop runs only while t is below duration, so the exact target needs this last call.
  if (show) show(std::to_string(target));
}

Task<void> TGlobal::RunNumberCount(ui::Text* text, int target, int start, float duration) {
  // The lambda checks the Ref on each call. Once the text is gone only the writing stops; the
  // count still runs its full time.
  Ref<ui::Text> ref(text);
  auto count = RunNumberCount(
      [ref](const std::string& s) {
        if (ref) ref->text = s;
      },
      target, start, duration);
  co_await std::move(count);
}

namespace {
// Three keys: flat at both ends, smooth in the middle; cubic Hermite between keys.
struct Curve3 {
  // Key times, values and slopes, with the times in rising order.
  float t[3], v[3], m[3];
  float Eval(float x) const {
    if (x <= t[0]) return v[0];
    if (x >= t[2]) return v[2];
    int i = x < t[1] ? 0 : 1;
    float dt = t[i + 1] - t[i];
    if (dt <= 0) return v[i + 1];
    float s = (x - t[i]) / dt, s2 = s * s, s3 = s2 * s;
    // The four weights blend the values and slopes of the two keys around x, with slopes scaled by
    // dt. For Make(2, 0, 4, 2) at x = 0.5, s is 0.5: half of the middle value 2 gives 1, the
    // middle slope 2 takes off 0.25, and the result is 0.75.
    return (2 * s3 - 3 * s2 + 1) * v[i] + (s3 - 2 * s2 + s) * dt * m[i] + (-2 * s3 + 3 * s2) * v[i + 1] +
           (s3 - s2) * dt * m[i + 1];
  }
  static Curve3 Make(float time, float from, float to, float mid) {
    Curve3 c{{0, time / 2, time}, {from, mid, to}, {0, 0, 0}};
    // The middle key gets the average speed of the whole trip, so the motion passes through it
    // without stopping. A time of 0 leaves the slope 0 and avoids the division.
    if (time > 0) c.m[1] = (to - from) / time;
    return c;
  }
};

Task<void> FlyRoutine(Ref<GameObject> target, Vec2 start, Vec2 end, float time, std::function<void()> done,
                      bool isRandom, bool isPlaySound) {
  if (target && CoreHooks::playParticles) CoreHooks::playParticles(target.get());
  // Halfway along two flat-ended keys lies the midpoint.
  Vec2 half = (start + end) * 0.5f;
  // The bend comes from moving the middle key off the straight line: by up to 2 units on each axis
  // when random, otherwise by a fixed offset.
  Vec2 mid = isRandom ? Vec2{half.x + Random::Range(-2.f, 2.f), half.y + Random::Range(-2.f, 2.f)}
                      : Vec2{half.x - 1.5f, half.y + 0.5f};
  Curve3 cx = Curve3::Make(time, start.x, end.x, mid.x);
  Curve3 cy = Curve3::Make(time, start.y, end.y, mid.y);
  // Progress is measured from this clock reading instead of adding up frame times, so rounding
  // does not build up.
  double startTime = GetTime().time;
  if (isPlaySound && CoreHooks::playSound) CoreHooks::playSound(Configs::str_sfx_bullet_fly);
  for (float elapsed = 0; elapsed < time; elapsed = static_cast<float>(GetTime().time - startTime)) {
    // A vanished target ends the flight without calling done, so callers must not rely on done for
    // cleanup.
    if (!target) co_return;
    target->transform().SetPosition({cx.Eval(elapsed), cy.Eval(elapsed)});
    co_await NextFrame();
  }
  if (done) done();
}
}  // namespace

void TGlobal::FlyToTarget(GameObject* target, Vec2 start, Vec2 end, float time, std::function<void()> done,
                          bool isRandom, bool isPlaySound, Component* host) {
  // The Ref is made before the routine starts, so the flight notices when the target goes. Without
  // a host it runs detached, tied to no component.
  auto routine = FlyRoutine(Ref<GameObject>(target), start, end, time, std::move(done), isRandom, isPlaySound);
  if (host) host->StartRoutine(std::move(routine), "FlyToTarget");
  else Forget(std::move(routine), "FlyToTarget");
}

// ---- random ----------------------------------------------------------------------------------

std::string TGlobal::GetRandomName(bool isGetSurname) {
  const Names* names = CoreHooks::usernames ? CoreHooks::usernames() : nullptr;
  // The upper bound of Range is exclusive, so the length is 6 to 9, which GenerateName turns into
  // 3 to 5 syllables.
  if (!names || names->boys.empty()) return GenerateName(Random::Range(6, 10));
  bool boys = Random::Range(0, 2) == 0;
  // An empty girls list falls back to boys, which the test above has shown to hold at least one
  // name, so the draw below has a valid index.
  const auto& firsts = (boys || names->girls.empty()) ? names->boys : names->girls;
  std::string name = firsts[Random::Range(0, static_cast<int>(firsts.size()))];
  if (isGetSurname && !names->last.empty())
    name += " " + names->last[Random::Range(0, static_cast<int>(names->last.size()))];
  return name;
}

std::string TGlobal::GenerateName(int len) {
  static const char* const kConsonants[] = {"b", "c", "d", "f", "g", "h", "j", "k", "l", "m", "l",
                                            "n", "p", "q", "r", "s", "sh", "zh", "t", "v", "w", "x"};
  static const char* const kVowels[] = {"a", "e", "i", "o", "u", "ae", "y"};
  // len guides the number of syllables and is not the length of the result: 7 gives 4 syllables,
  // which is 8 to 16 characters.
  int syllables = len <= 2 ? 1 : (len + 1) / 2;
  std::string name;
  for (int i = 0; i < syllables; ++i) {
    // The bound must equal the number of entries in kConsonants, as the 7 below must for kVowels.
    // "l" is listed twice and so comes up twice as often.
    std::string consonant = kConsonants[Random::Range(0, 22)];
    if (i == 0)
      for (char& ch : consonant) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    name += consonant;
    name += kVowels[Random::Range(0, 7)];
  }
  return name;
}

std::vector<Vec2> TGlobal::RemoveDuplicateVector(const std::vector<Vec2>& points) {
  Log::Info("First length " + std::to_string(points.size()));
  std::vector<Vec2> out;
  if (points.empty()) return out;
  // Points are taken in separate pairs, each giving one point. Five points give two from the pairs
  // plus the last one, three in all; a single point skips the loop and is returned as it is.
  for (size_t i = 0; i + 1 < points.size(); i += 2) {
    // A pair at most 0.04 apart counts as one spot and keeps its first point.
    if (Vec2::Distance(points[i], points[i + 1]) > 0.04f) out.push_back((points[i] + points[i + 1]) * 0.5f);
    else out.push_back(points[i]);
  }
  out.push_back(points.back());
  return out;
}

bool TGlobal::IsPointerOverUIObject() { return Configs::IsPointerOverUIObject(); }

// ---- pictures --------------------------------------------------------------------------------

std::shared_ptr<render::Texture> TGlobal::Crop(const render::Texture& texture) {
  const int w = texture.width(), h = texture.height();
  auto rowClear = [&](int y) {
    for (int x = 0; x < w; ++x)
      if (texture.GetPixel(x, y).a != 0) return false;
    return true;
  };
  auto columnClear = [&](int x) {
    for (int y = 0; y < h; ++y)
      if (texture.GetPixel(x, y).a != 0) return false;
    return true;
  };
  int top = 0;
  while (top < h && rowClear(top)) ++top;
  // Steps back one row to leave the transparent margin: with the first visible row at 5, top
  // becomes 4. At row 0 there is nothing to step back to.
  top = top > 0 ? top - 1 : 0;
  // bottom and right are exclusive ends, placed just past the last visible row and column, so no
  // margin is left there.
  int bottom = h;
  while (bottom > 0 && rowClear(bottom - 1)) --bottom;
  int left = 0;
  while (left < w && columnClear(left)) ++left;
  left = left > 0 ? left - 1 : 0;
  int right = w;
  while (right > 0 && columnClear(right - 1)) --right;
  // In a fully transparent picture the two scans pass each other, leaving top at h - 1 and bottom
  // at 0; the whole height is then kept, and the width likewise.
  if (bottom - top <= 0) { top = 0; bottom = h; }
  if (right - left <= 0) { left = 0; right = w; }
  const int cw = right - left, ch = bottom - top;
  std::vector<uint8_t> pixels(static_cast<size_t>(cw) * ch * 4);
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      render::Rgba8 c = texture.GetPixel(left + x, top + y);
      uint8_t* p = &pixels[(static_cast<size_t>(y) * cw + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
  auto out = render::Texture::FromPixels(cw, ch, pixels.data(), texture.name() + " cropped");
  // A texture that cannot be made is reported as an exception carrying the bounds, so callers
  // never get null from here.
  if (!out) {
    char what[160];
    std::snprintf(what, sizeof what, "Values are topmost=%d btm=%d left=%d right=%d croppedWidth=%d croppedHeight=%d",
                  top, bottom, left, right, cw, ch);
    throw std::runtime_error(what);
  }
  return out;
}

std::shared_ptr<render::Texture> TGlobal::ScaleTexture(const render::Texture& source, int targetWidth, int targetHeight) {
  const int sw = source.width(), sh = source.height();
  // Widening to size_t before multiplying keeps large sizes from overflowing an int. A zero or
  // negative target size gives an empty buffer and the loops do not run.
  std::vector<uint8_t> pixels(static_cast<size_t>(std::max(targetWidth, 0)) * std::max(targetHeight, 0) * 4);
  auto texel = [&](int x, int y) { return source.GetPixel(std::clamp(x, 0, sw - 1), std::clamp(y, 0, sh - 1)); };
  for (int y = 0; y < targetHeight; ++y)
    for (int x = 0; x < targetWidth; ++x) {
      // Texel centres sit at half pixels; edges clamp.
      float u = static_cast<float>(x) / targetWidth * sw - 0.5f;
      float v = static_cast<float>(y) / targetHeight * sh - 0.5f;
      // floor is needed because u can be negative. Going from 4 pixels to 2, x = 0 gives u = -0.5,
      // so x0 is -1 and fx 0.5; texel clamps -1 to 0 and the result is pixel 0.
      int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
      float fx = u - x0, fy = v - y0;
      render::Rgba8 c00 = texel(x0, y0), c10 = texel(x0 + 1, y0), c01 = texel(x0, y0 + 1), c11 = texel(x0 + 1, y0 + 1);
      // Blends along x in the upper and lower pair, then along y between the two. Both weights lie
      // between 0 and 1, so the rounded value fits a byte.
      auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
        float top = a + (b - a) * fx, bottom = c + (d - c) * fx;
        return static_cast<uint8_t>(std::lround(top + (bottom - top) * fy));
      };
      uint8_t* p = &pixels[(static_cast<size_t>(y) * targetWidth + x) * 4];
      p[0] = mix(c00.r, c10.r, c01.r, c11.r);
      p[1] = mix(c00.g, c10.g, c01.g, c11.g);
      p[2] = mix(c00.b, c10.b, c01.b, c11.b);
      p[3] = mix(c00.a, c10.a, c01.a, c11.a);
    }
  return render::Texture::FromPixels(targetWidth, targetHeight, pixels.data(), source.name() + " scaled");
}

void RectTransformExtensions::SetTop(ui::RectTransform& rect, float top) {
  // offsetMax is measured upward from the parent's top edge, hence the minus: a top of 20 stores
  // -20. The x part is kept.
  rect.SetOffsetMax({rect.offsetMax().x, -top});
}

void RectTransformExtensions::SetBottom(ui::RectTransform& rect, float bottom) {
  rect.SetOffsetMin({rect.offsetMin().x, bottom});
}

// ---- developer log ---------------------------------------------------------------------------

bool Pray::Enabled() { return CoreHooks::developerPanelExists && CoreHooks::developerPanelExists(); }
// The hook is asked anew for each message, so logging follows the panel as it comes and goes.
void Pray::Log(std::string_view message) {
  if (Enabled()) engine::Log::Info(message);
}
void Pray::LogError(std::string_view message) {
  if (Enabled()) engine::Log::Error(message);
}
void Pray::LogWarning(std::string_view message) {
  if (Enabled()) engine::Log::Warning(message);
}

// ---- player ----------------------------------------------------------------------------------

std::string UserInfo::UserNameProperty::Get() const {
  auto& prefs = Prefs::Get();
  // Tests for the key and not for an empty text, so a stored empty name is returned as it is.
  if (prefs.HasKey("USER_NAME")) return prefs.GetString("USER_NAME");
  std::string name = "Player_" + std::to_string(Random::Range(100, 999));
  // Without this write every read would draw another number.
  prefs.SetString("USER_NAME", name);
  return name;
}
void UserInfo::UserNameProperty::Set(std::string_view name) const { Prefs::Get().SetString("USER_NAME", name); }

// Unlike the name, the default is not stored by reading it.
std::string UserInfo::AvatarProperty::Get() const { return Prefs::Get().GetString("USER_AVATAR", "1"); }
void UserInfo::AvatarProperty::Set(std::string_view avatar) const { Prefs::Get().SetString("USER_AVATAR", avatar); }
