/*
 * Exercises clips, channels and length probing, mostly on the silent backend, where sounds advance
 * with the frames of a Loop instead of a device. Clips come from a bare length, from WAV bytes
 * built in memory, or from tones encoded by command-line tools; a test that needs a missing tool
 * skips that part. The audio system is one process-wide object, so the fixture resets the backend
 * on both sides of a test. Expected times are worked out as seconds times 60 frames.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A PCM WAV of silence-free samples; `extra` adds an odd-sized chunk before the data.
std::string MakeWav(int rate, int channels, int bits, double seconds, bool extra = false) {
  // Appends the lowest n bytes of v, lowest first, which is the byte order RIFF files use.
  auto le = [](std::string& s, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  // Adding 0.5 rounds to the nearest frame: 0.75 s at 22050 Hz is 16537.5, which becomes 16538.
  // The resulting error of half a frame stays far below the tolerance of the length checks.
  uint32_t frames = static_cast<uint32_t>(seconds * rate + 0.5);
  // Bytes of one frame over all channels, so two channels of 16 bits give 4.
  uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
  uint32_t dataSize = frames * blockAlign;
  std::string body;
  body += "WAVE";
  body += "fmt ";
  // The format chunk has a body of 16 bytes, and the format tag 1 after it means plain PCM.
  le(body, 16, 4);
  le(body, 1, 2);
  le(body, static_cast<uint32_t>(channels), 2);
  le(body, static_cast<uint32_t>(rate), 4);
  le(body, static_cast<uint32_t>(rate) * blockAlign, 4);
  le(body, blockAlign, 2);
  le(body, static_cast<uint32_t>(bits), 2);
  if (extra) {
    body += "LIST";
    // The size field says 5 and leaves out the pad byte, so a reader has to step over 6 bytes to
    // land on the data chunk.
    le(body, 5, 4);
    body += "abcde";
    body.push_back('\0');  // pad byte of the odd-sized chunk
  }
  body += "data";
  le(body, dataSize, 4);
  for (uint32_t i = 0; i < dataSize; ++i) body.push_back(static_cast<char>((i * 37) & 0x7F));
  std::string out = "RIFF";
  // The RIFF size counts what follows the field itself, which is exactly the body starting at
  // "WAVE".
  le(out, static_cast<uint32_t>(body.size()), 4);
  return out + body;
}

// The shell returns zero from "command -v" only when it can find the tool.
bool HaveTool(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

fs::path TempDir() {
  // The running test's name goes into the path so that tests do not overwrite each other's files.
  // It must therefore be called from inside a test.
  fs::path dir = fs::path(BOUQUET_BUILD_DIR) / "test-audio" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::create_directories(dir);
  return dir;
}

// An encoded tone made by the command-line tools; empty when they are missing.
std::string Encode(const std::string& kind, double seconds) {
  fs::path dir = TempDir();
  fs::path wav = dir / "tone.wav", out = dir / ("tone." + kind);
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the encoder reads it.
  std::ofstream(wav, std::ios::binary) << MakeWav(22050, 1, 16, seconds);
  std::string cmd;
  if (kind == "mp3" && HaveTool("lame")) cmd = "lame --quiet -b 64 '" + wav.string() + "' '" + out.string() + "'";
  else if (kind == "ogg" && HaveTool("sox")) cmd = "sox '" + wav.string() + "' '" + out.string() + "'";
  // An unknown kind, an absent tool and a failing tool all end here with an empty string, which
  // callers take as the sign to skip.
  if (cmd.empty() || std::system(cmd.c_str()) != 0) return {};
  return ReadFile(out);
}

class AudioTest : public ::testing::Test {
 protected:
  // Starting the silent backend again also clears the way for the next test after one that opened
  // a device.
  void SetUp() override { Audio::UseSilentBackend(); }
  void TearDown() override { Audio::UseSilentBackend(); }
  Loop loop;  // 60 frames a second
  AudioSystem& audio() { return Audio::System(); }
};

TEST_F(AudioTest, EffectFinishesAfterItsLengthOnTheFrameClock) {
  struct Case { double length; int64_t finishFrame; };
  // At 60 frames a second 0.5 s ends on frame 30 and 0.1 s on frame 6. A clip of no length still
  // ends on frame 1, not inside PlayOneShot, so there is time to attach a callback.
  for (const Case c : {Case{0.5, 30}, Case{0.1, 6}, Case{1.0 / 60, 1}, Case{0, 1}}) {
    // A loop of its own per case starts the frame count at zero, which lets finishFrame be an
    // absolute number.
    Loop local;
    auto clip = AudioClip::WithLength("ding", c.length);
    int64_t finished = -1;
    int calls = 0;
    auto shot = Audio::System().effects().PlayOneShot(clip, 0.8f);
    shot.OnFinished([&] {
      finished = local.time().frameCount;
      ++calls;
    });
    EXPECT_TRUE(shot.IsPlaying());
    EXPECT_NEAR(shot.Remaining(), c.length, 1e-9);
    local.RunFrames(3);
    // Only the half-second clip is still sounding after three frames with time left to compare:
    // 0.5 - 0.05 = 0.45.
    if (c.length > 0.1) {
      EXPECT_NEAR(shot.Remaining(), c.length - 3.0 / 60, 1e-6);
    }
    local.RunFrames(60);
    EXPECT_EQ(finished, c.finishFrame) << "length " << c.length;
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(shot.IsPlaying());
    EXPECT_EQ(shot.Remaining(), 0);
  }
}

TEST_F(AudioTest, SeveralEffectsAtOnceAndTheirClipsGoWhenTheLastEnds) {
  int before = AudioClip::LiveCount();
  std::vector<int64_t> ends;
  {
    // The local handles die with this block, leaving the voices as the owners that keep the clips
    // alive.
    auto a = AudioClip::WithLength("a", 0.2), b = AudioClip::WithLength("b", 0.5);
    audio().effects().PlayOneShot(a).OnFinished([&] { ends.push_back(loop.time().frameCount); });
    audio().effects().PlayOneShot(b, 0.5f).OnFinished([&] { ends.push_back(loop.time().frameCount); });
    audio().effects().PlayOneShot(a);  // the same clip twice
  }
  EXPECT_EQ(audio().Voices().size(), 3u);
  EXPECT_EQ(AudioClip::LiveCount(), before + 2);  // the voices hold them
  loop.RunUntil([&] { return !audio().effects().IsPlaying(); }, 100);
  // The longest clip decides: 0.5 s is 30 frames. The clip of 0.2 s reported at frame 12, and its
  // second voice had no callback, hence two entries in ends.
  EXPECT_EQ(loop.time().frameCount, 30);
  EXPECT_EQ(ends, (std::vector<int64_t>{12, 30}));
  EXPECT_EQ(AudioClip::LiveCount(), before);
}

TEST_F(AudioTest, EffectStoppedEarlyCallsBackOnce) {
  int calls = 0;
  auto shot = audio().effects().PlayOneShot(AudioClip::WithLength("long", 5));
  shot.OnFinished([&] { ++calls; });
  loop.RunFrames(10);
  shot.Stop();
  shot.Stop();
  // The clip would have run out after 300 frames, so going past that shows that its natural end
  // does not call back again.
  loop.RunFrames(400);
  EXPECT_EQ(calls, 1);
  int late = 0;
  shot.OnFinished([&] { ++late; });  // after the end: at once
  EXPECT_EQ(late, 1);
}

TEST_F(AudioTest, ReplacedLoopStopsTheOldOne) {
  auto fire = AudioClip::WithLength("firework_loop", 0.3), rain = AudioClip::WithLength("rain_loop", 0.4);
  audio().loop().Play(fire, true);
  loop.RunFrames(60);  // well past its length: a loop goes on
  ASSERT_TRUE(audio().loop().IsPlaying());
  audio().loop().Play(rain, true);
  loop.RunFrames(2);
  auto voices = audio().Voices();
  ASSERT_EQ(voices.size(), 1u);
  EXPECT_EQ(voices[0].clip, "rain_loop");
  EXPECT_TRUE(voices[0].loop);
  // Clear also lets go of the clip, unlike Stop, which keeps it.
  audio().loop().Clear();
  EXPECT_FALSE(audio().loop().IsPlaying());
  EXPECT_EQ(audio().loop().clip(), nullptr);
  EXPECT_TRUE(audio().Voices().empty());
}

TEST_F(AudioTest, MusicVolumeMuteAndDucking) {
  auto bgm = AudioClip::WithLength("map", 30), extra = AudioClip::WithLength("transition_start_1", 3);
  auto& music = audio().music();
  music.SetVolume(0.5f);
  music.Play(bgm, true);
  // Returns -1 when the channel has no voice, which tells a stopped channel apart from a muted one
  // with gain 0.
  auto gainOf = [&](const std::string& channel) {
    for (auto& v : audio().Voices())
      if (v.channel == channel) return v.gain;
    return -1.f;
  };
  EXPECT_FLOAT_EQ(gainOf("music"), 0.5f);
  music.SetMute(true);
  loop.RunFrames(30);
  EXPECT_FLOAT_EQ(gainOf("music"), 0);
  EXPECT_TRUE(music.IsPlaying());  // muted, not stopped
  // The position moves on under mute: 30 frames are 0.5 s.
  EXPECT_NEAR(music.time(), 0.5, 1e-6);
  music.SetMute(false);
  EXPECT_FLOAT_EQ(gainOf("music"), 0.5f);

  // The extra track over ducked music, then back.
  bool ducked = false;
  // The fade goes from 0.5 to 0.2 in 30 frames, so halfway, after 15, the gain is 0.35.
  music.FadeVolume(0.2f, 0.5f, [&] { ducked = true; });
  audio().musicExtra().Play(extra, false);
  loop.RunFrames(15);
  EXPECT_NEAR(gainOf("music"), 0.35f, 1e-4);
  loop.RunFrames(15);
  EXPECT_TRUE(ducked);
  EXPECT_FLOAT_EQ(gainOf("music"), 0.2f);
  EXPECT_FLOAT_EQ(gainOf("musicExtra"), 1);
  audio().musicExtra().Stop();
  music.SetVolume(0.5f);
  EXPECT_FLOAT_EQ(gainOf("music"), 0.5f);
  EXPECT_EQ(gainOf("musicExtra"), -1);
  EXPECT_EQ(audio().musicExtra().clip(), extra);  // stopping keeps the clip

  // A one-shot track ends by itself.
  music.Play(AudioClip::WithLength("jingle", 0.25), false);
  loop.RunFrames(15);
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(AudioTest, EffectVolumesUnderTheChannelMute) {
  auto& fx = audio().effects();
  fx.SetVolume(0.5f);
  fx.PlayOneShot(AudioClip::WithLength("tap", 1), 0.6f);
  // Channel volume and shot volume multiply: 0.5 * 0.6 = 0.3.
  EXPECT_FLOAT_EQ(audio().Voices().at(0).gain, 0.3f);
  fx.SetMute(true);
  EXPECT_FLOAT_EQ(audio().Voices().at(0).gain, 0);
  EXPECT_TRUE(fx.IsPlaying());
}

TEST(AudioProbe, WavLengthFromItsHeader) {
  struct Case { int rate, channels, bits; double seconds; bool extra; };
  const Case cases[] = {
      {22050, 1, 16, 0.75, false},
      {8000, 2, 8, 1.5, false},
      {44100, 2, 16, 0.25, true},
  };
  for (const auto& c : cases) {
    std::string wav = MakeWav(c.rate, c.channels, c.bits, c.seconds, c.extra);
    EXPECT_EQ(AudioProbe::Sniff(wav), AudioProbe::Format::Wav);
    auto len = AudioProbe::Length(wav);
    ASSERT_TRUE(len) << c.rate;
    EXPECT_NEAR(*len, c.seconds, 1e-4) << c.rate << " Hz " << c.channels << " ch " << c.bits << " bits";
  }
  // A header whose data size was never filled in: the rest of the file counts.
  std::string open = MakeWav(8000, 1, 8, 0.5);
  // The data size sits at offset 40: 12 bytes of RIFF header, 24 of format chunk and 4 of the
  // "data" name come before it. All bits set claims far more than the file holds, and the 4000
  // bytes really there still make 0.5 s.
  open.replace(40, 4, std::string(4, '\xFF'));
  EXPECT_NEAR(*AudioProbe::Length(open), 0.5, 1e-4);
}

TEST_F(AudioTest, ClipFromWavBytesHasItsLength) {
  auto clip = AudioClip::FromBytes("beep.mp3", MakeWav(16000, 1, 16, 0.4));  // the name lies
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.4, 1e-4);
}

TEST_F(AudioTest, BytesThatAreNoSoundGiveNoClip) {
  Log::SetStderr(false);
  // The third input needs its length spelled out because of the zero bytes inside. These inputs
  // may yield either no clip or one of length zero; the plain text below must yield none.
  for (std::string bad : {std::string(), std::string("hello, world"), std::string("RIFF\0\0\0\0WAVE", 12),
                          std::string(200, '\xFF')}) {
    auto clip = AudioClip::FromBytes("bad", bad);
    if (clip) {
      EXPECT_EQ(clip->length(), 0) << "a clip of a truncated header has no length";
    }
  }
  EXPECT_FALSE(AudioClip::FromBytes("text", "just text"));
  Log::SetStderr(true);
}

TEST_F(AudioTest, EncodedClipsHaveLengthsNearTheirTrueValues) {
  struct Case { std::string kind; double seconds; double tolerance; };
  // LAME's tag gives the encoder's delay and padding, so MP3 lengths come out exact too.
  for (const Case& c : {Case{"mp3", 0.8, 0.01}, Case{"mp3", 2.5, 0.01}, Case{"ogg", 0.8, 0.01}}) {
    std::string bytes = Encode(c.kind, c.seconds);
    if (bytes.empty()) {
      std::cout << "no encoder for " << c.kind << "; skipped\n";
      // Moves on instead of ending the test, so a missing encoder for one kind leaves the other
      // kind checked.
      continue;
    }
    auto clip = AudioClip::FromBytes("tone", bytes);
    ASSERT_TRUE(clip) << c.kind;
    EXPECT_NEAR(clip->length(), c.seconds, c.tolerance) << c.kind << " " << c.seconds;
  }
}

TEST_F(AudioTest, LoadClipByAddressDecodesByContent) {
  std::string mp3 = Encode("mp3", 0.5);
  if (mp3.empty()) GTEST_SKIP() << "lame is not installed";
  fs::path root = TempDir();
  fs::create_directories(root / "Assets/SFX");
  std::ofstream(root / "Assets/SFX/tap.ogg", std::ios::binary) << mp3;  // an MP3 under another name
  std::string saved = Assets::Root();
  Assets::SetRoot(root.string());
  // Starts out non-null so that the null at the end proves the failed load really assigned it.
  ClipPtr clip, missing = AudioClip::WithLength("x", 1);
  bool done = false;
  Forget([](ClipPtr* c, ClipPtr* m, bool* d) -> Task<void> {
    *c = co_await Audio::LoadClip("Assets/SFX/tap.ogg");
    // Quiet only around the load that is meant to fail, so messages from the first one still show.
    Log::SetStderr(false);
    *m = co_await Audio::LoadClip("Assets/SFX/none.mp3");
    Log::SetStderr(true);
    *d = true;
  }(&clip, &missing, &done));
  loop.RunUntil([&] { return done; }, 2000);
  // Put back before the asserts, since a failing ASSERT leaves the function at once and would keep
  // the changed root.
  Assets::SetRoot(saved);
  ASSERT_TRUE(done);
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.5, 0.08);
  EXPECT_EQ(missing, nullptr);
}

// The real backend on SDL's dummy driver: decoding by content and playback bookkeeping.
TEST_F(AudioTest, SdlBackendDecodesAndPlays) {
  // Has to come before the device is opened, because SDL picks its driver when audio starts.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!Audio::OpenDevice()) GTEST_SKIP() << "no SDL audio";
  EXPECT_FALSE(audio().silent());
  auto wav = AudioClip::FromBytes("beep", MakeWav(22050, 1, 16, 0.3));
  ASSERT_TRUE(wav);
  EXPECT_NEAR(wav->length(), 0.3, 1e-3);
  if (std::string mp3 = Encode("mp3", 0.8); !mp3.empty()) {
    auto clip = AudioClip::FromBytes("tone", mp3);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.8, 0.08);
    audio().music().Play(clip, true);
  }
  auto shot = audio().effects().PlayOneShot(wav);
  EXPECT_TRUE(shot.IsPlaying());
  audio().loop().Play(wav, true);
  // Replaces the looping WAV with a clip that has nothing to decode. The channel must count as
  // playing all the same.
  audio().loop().Play(AudioClip::WithLength("silent", 1), true);  // a clip with no samples
  loop.RunFrames(2);
  EXPECT_TRUE(audio().loop().IsPlaying());
  audio().StopAll();
  EXPECT_FALSE(shot.IsPlaying());
  // Swaps the backend while the test still holds the clip, so its length must not depend on the
  // open device.
  Audio::UseSilentBackend();
  EXPECT_NEAR(wav->length(), 0.3, 1e-3);  // clips outlive the device they were decoded for
  unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
