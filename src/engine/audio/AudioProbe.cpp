/*
 * Works out the playing time, in seconds, of a WAV, MP3 or Ogg file held in memory by reading its
 * headers, without decoding sound. Sniff picks the format from the leading bytes and Length passes
 * the same bytes to the matching parser. An empty result means the format was not recognised or
 * its headers gave no usable length. The parsers share no state, only the small readers for
 * little- and big-endian numbers. Those readers do not check bounds, so the size has to be tested
 * before each use.
 */
#include <algorithm>
#include <cstring>

#include "engine/audio/Audio.h"

namespace engine::AudioProbe {
namespace {
uint32_t Le32(std::string_view b, size_t at) {
  auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}
uint16_t Le16(std::string_view b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
uint32_t Be32(std::string_view b, size_t at) {
  auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}
uint64_t Le64(std::string_view b, size_t at) { return Le32(b, at) | static_cast<uint64_t>(Le32(b, at + 4)) << 32; }

// ---- WAV ---------------------------------------------------------------------------------
std::optional<double> WavLength(std::string_view b) {
  uint32_t byteRate = 0;
  // Starts after the 12-byte RIFF header and steps from chunk to chunk until the data chunk turns
  // up.
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string_view id = b.substr(at, 4);
    uint64_t size = Le32(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt " && body + 16 <= b.size()) {
      byteRate = Le32(b, body + 8);
    } else if (id == "data") {
      // Streams written on the fly leave the size at 0 or ~0: the rest of the file is data.
      uint64_t avail = b.size() - body;
      if (size == 0 || size > avail) size = avail;
      // The rate comes from the fmt chunk, so data that comes before it gives no length. With a
      // rate of 176400, 88200 bytes last 0.5 s.
      if (byteRate == 0) return std::nullopt;
      return static_cast<double>(size) / byteRate;
    }
    // A chunk of 5 bytes takes 6 in the file; without the extra byte the next id would be read one
    // byte off.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

// ---- MP3 ---------------------------------------------------------------------------------
struct FrameHeader {
  int version = 0;  // 1 MPEG-1, 2 MPEG-2, 25 MPEG-2.5
  int layer = 0;
  int bitrate = 0;  // kbit/s
  int sampleRate = 0;
  int padding = 0;
  int channelMode = 0;
  size_t length = 0;
  int samples = 0;
};

// Decodes the four header bytes at the given offset and derives the frame's size and sample count.
// Fields left unfilled on an early false keep their old values.
bool ParseFrame(std::string_view b, size_t at, FrameHeader* h) {
  if (at + 4 > b.size()) return false;
  uint32_t w = Be32(b, at);
  if ((w & 0xFFE00000u) != 0xFFE00000u) return false;
  int v = (w >> 19) & 3, l = (w >> 17) & 3, br = (w >> 12) & 15, sr = (w >> 10) & 3;
  // These are reserved values, plus bitrate index 0, for which the table has no rate to compute a
  // length from.
  if (v == 1 || l == 0 || br == 0 || br == 15 || sr == 3) return false;
  static const int kRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};
  static const int kBitrates[5][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2 layer I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2 layers II, III
  };
  h->version = v == 3 ? 1 : v == 2 ? 2 : 25;
  h->layer = 4 - l;
  bool mpeg1 = h->version == 1;
  int row = mpeg1 ? h->layer - 1 : (h->layer == 1 ? 3 : 4);
  h->bitrate = kBitrates[row][br];
  h->sampleRate = kRates[mpeg1 ? 0 : h->version == 2 ? 1 : 2][sr];
  h->padding = (w >> 9) & 1;
  h->channelMode = (w >> 6) & 3;
  if (h->layer == 1) {
    h->samples = 384;
    h->length = static_cast<size_t>((12 * h->bitrate * 1000 / h->sampleRate + h->padding) * 4);
  } else if (h->layer == 2 || mpeg1) {
    h->samples = 1152;
    // At 128 kbit/s and 44100 Hz this is 417 bytes, or 418 with padding.
    h->length = static_cast<size_t>(144 * h->bitrate * 1000 / h->sampleRate + h->padding);
  } else {
    h->samples = 576;
    h->length = static_cast<size_t>(72 * h->bitrate * 1000 / h->sampleRate + h->padding);
  }
  return h->length > 4;
}

// The Xing/Info frame some encoders put first: it carries the frame count and no sound,
// and LAME's tag after it the encoder delay and padding, so the count can be made exact.
struct XingInfo {
  uint32_t frames = 0;  // 0: not given
  uint32_t trim = 0;    // samples of delay plus padding
};
std::optional<XingInfo> Xing(std::string_view b, size_t at, const FrameHeader& h) {
  // The tag sits behind the side information, whose size depends on version and on mono (mode 3):
  // 36 bytes into an MPEG-1 stereo frame.
  size_t side = h.version == 1 ? (h.channelMode == 3 ? 17 : 32) : (h.channelMode == 3 ? 9 : 17);
  size_t tag = at + 4 + side;
  size_t frameEnd = std::min(b.size(), at + h.length);
  if (tag + 8 > frameEnd) return std::nullopt;
  std::string_view id = b.substr(tag, 4);
  if (id != "Xing" && id != "Info") return std::nullopt;
  XingInfo info;
  uint32_t flags = Be32(b, tag + 4);
  size_t p = tag + 8;
  if (flags & 1) {
    // The tag is there but cut short, so the frame is still reported as one without sound, with no
    // count.
    if (p + 4 > frameEnd) return info;
    info.frames = Be32(b, p);
    p += 4;
  }
  if (flags & 2) p += 4;    // byte count
  if (flags & 4) p += 100;  // seek table
  if (flags & 8) p += 4;    // quality
  if (p + 24 <= frameEnd && b.substr(p, 4) == "LAME") {
    auto u = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(b[p + i])); };
    // Two 12-bit numbers share three bytes: 24 04 E0 in hex gives a delay of 576 and a padding of
    // 1248, so trim is 1824.
    uint32_t delay = u(21) << 4 | u(22) >> 4, padding = (u(22) & 0xF) << 8 | u(23);
    info.trim = delay + padding;
  }
  return info;
}

std::optional<double> Mp3Length(std::string_view b) {
  size_t at = 0;
  // ID3v2 tags, possibly several.
  while (at + 10 <= b.size() && b.substr(at, 3) == "ID3") {
    auto s = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(b[at + 6 + i]) & 0x7F); };
    // Each size byte carries 7 bits: 0, 0, 2, 1 means 257, and the tag ends 267 bytes on, or 277
    // with a footer.
    size_t size = s(0) << 21 | s(1) << 14 | s(2) << 7 | s(3);
    bool footer = static_cast<unsigned char>(b[at + 5]) & 0x10;
    at += 10 + size + (footer ? 10 : 0);
  }
  size_t end = b.size();
  // An ID3v1 tag fills the last 128 bytes and must not be searched for frames.
  if (end >= 128 && b.substr(end - 128, 3) == "TAG") end -= 128;
  std::string_view audio = b.substr(0, end);

  FrameHeader h;
  // Find the first frame that is followed by another (a lone sync pattern can be noise).
  size_t limit = std::min(audio.size(), at + 64 * 1024);
  for (; at < limit; ++at) {
    FrameHeader next;
    if (ParseFrame(audio, at, &h) &&
        (at + h.length == audio.size() || ParseFrame(audio, at + h.length, &next)))
      break;
  }
  if (at >= limit) return std::nullopt;
  // Kept from the first frame because the counting loop overwrites h; the result assumes that
  // later frames match it.
  int rate = h.sampleRate, spf = h.samples;
  auto xing = Xing(audio, at, h);
  if (xing && xing->frames > 0) {
    double samples = static_cast<double>(xing->frames) * spf;
    if (xing->trim < samples) samples -= xing->trim;
    return samples / rate;
  }

  bool first = true;
  uint64_t frames = 0;
  while (at < audio.size()) {
    if (!ParseFrame(audio, at, &h) || at + h.length > audio.size()) {
      // Junk between frames: step to the next sync.
      ++at;
      continue;
    }
    // Only the first frame can be the Xing frame, and it is left out of the count because it holds
    // no sound.
    if (!(first && Xing(audio, at, h))) ++frames;
    first = false;
    at += h.length;
  }
  if (frames == 0) return std::nullopt;
  double samples = static_cast<double>(frames) * spf;
  if (xing && xing->trim < samples) samples -= xing->trim;
  return samples / rate;
}

// ---- Ogg -------------------------------------------------------------------------------------
std::optional<double> OggLength(std::string_view b) {
  // The first page holds the codec's id header: Vorbis or Opus.
  if (b.size() < 28) return std::nullopt;
  size_t segs = static_cast<unsigned char>(b[26]);
  // Byte 26 counts the entries of the segment table, which lies between the 27-byte page header
  // and the first packet.
  size_t packet = 27 + segs;
  if (packet + 19 > b.size()) return std::nullopt;
  double rate = 0;
  uint64_t preSkip = 0;
  if (b.substr(packet, 7) == std::string_view("\x01vorbis", 7) && packet + 16 <= b.size()) {
    rate = Le32(b, packet + 12);
  } else if (b.substr(packet, 8) == "OpusHead") {
    rate = 48000;  // Opus granules always count 48 kHz samples
    preSkip = Le16(b, packet + 10);
  }
  if (rate <= 0) return std::nullopt;
  // Searches backwards for the last page, whose granule is the stream's final sample position. A
  // granule of all ones means that no packet ends on that page, so the search goes on. For Opus,
  // 96312 with a pre-skip of 312 gives 2 s.
  for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
    if (b.substr(at, 4) == "OggS" && at + 14 <= b.size()) {
      uint64_t granule = Le64(b, at + 6);
      if (granule != ~uint64_t{0}) return static_cast<double>(granule > preSkip ? granule - preSkip : 0) / rate;
    }
    if (at == 0) break;
  }
  return std::nullopt;
}
}  // namespace

Format Sniff(std::string_view b) {
  if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE") return Format::Wav;
  if (b.size() >= 4 && b.substr(0, 4) == "OggS") return Format::Ogg;
  if (b.size() >= 3 && b.substr(0, 3) == "ID3") return Format::Mp3;
  FrameHeader h;
  // An MP3 without an ID3 tag is recognised only if a frame header stands at the very first byte.
  if (ParseFrame(b, 0, &h)) return Format::Mp3;
  return Format::Unknown;
}

std::optional<double> Length(std::string_view b) {
  switch (Sniff(b)) {
    case Format::Wav: return WavLength(b);
    case Format::Mp3: return Mp3Length(b);
    case Format::Ogg: return OggLength(b);
    case Format::Unknown: break;
  }
  return std::nullopt;
}

}  // namespace engine::AudioProbe
