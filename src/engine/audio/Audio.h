// Audio: clips decoded by content (WAV, OGG, MP3), a music channel, a second music track
// for ducking, one-shot effects and a looping effect channel, with volumes, mutes and fades
// driven by the frame loop. Two backends: SDL_mixer on a real device, and a silent one that
// plays nothing but runs every voice on the frame clock, so "wait until the effect ended"
// works headless. Playback state (positions, ends, fades) advances at the loop's tween
// stage; a voice started in frame F ends clip-length seconds of frame time after F.
// Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task/Task.h"

namespace engine {

namespace detail {
struct ClipData;  // a backend's decoded samples
}

// Decoded sound. Shared: channels hold a clip while they play it; the caller decides
// when its own reference goes ("releasing" a clip is dropping the last reference).
class AudioClip {
 public:
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Decodes with the current backend; null (and a log line) for bytes that are no sound.
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::string_view bytes);
  // A clip with no samples and a set length (tests, placeholders).
  static std::shared_ptr<AudioClip> WithLength(std::string name, double seconds);

  const std::string& name() const { return name_; }
  double length() const { return length_; }
  // Clips alive in the process (leak checks).
  static int LiveCount();

  const std::shared_ptr<detail::ClipData>& data() const { return data_; }

 private:
  AudioClip(std::string name, double length, std::shared_ptr<detail::ClipData> data);
  std::string name_;
  double length_ = 0;
  std::shared_ptr<detail::ClipData> data_;
};
using ClipPtr = std::shared_ptr<AudioClip>;

// What the bytes of a sound file say about themselves, without decoding the samples.
namespace AudioProbe {
enum class Format { Unknown, Wav, Mp3, Ogg };
Format Sniff(std::string_view bytes);
// Length in seconds from the headers: WAV data size, MP3 frames (or its Xing/Info count),
// Ogg's last granule position. nullopt when the bytes do not say.
std::optional<double> Length(std::string_view bytes);
}  // namespace AudioProbe

namespace detail {
struct Voice;
}

// A one-shot effect that was started. Empty handles read as finished.
class EffectHandle {
 public:
  EffectHandle() = default;
  explicit EffectHandle(std::shared_ptr<detail::Voice> v) : voice_(std::move(v)) {}
  bool IsPlaying() const;
  // Seconds left on the frame clock; 0 once finished.
  double Remaining() const;
  void Stop();
  // Called once when the effect ends, by itself or by Stop (at once if it already has).
  void OnFinished(std::function<void()> fn);
  ClipPtr clip() const;

 private:
  std::shared_ptr<detail::Voice> voice_;
};

// One source of sound with its own volume, mute and fade: music, the extra track, the loop.
class AudioChannel {
 public:
  explicit AudioChannel(std::string name) : name_(std::move(name)) {}
  AudioChannel(const AudioChannel&) = delete;
  AudioChannel& operator=(const AudioChannel&) = delete;

  // Plays clip from its start, replacing what the channel played.
  void Play(ClipPtr clip, bool loop);
  // Plays the channel's clip again (nothing without one).
  void Play();
  // Stops; the clip stays set until SetClip or Play replaces it.
  void Stop();
  void SetClip(ClipPtr clip);
  // Stops and drops the clip.
  void Clear();
  const ClipPtr& clip() const { return clip_; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool IsPlaying() const;
  double time() const;  // playback position in seconds

  float volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1; stops a running fade
  bool mute() const { return mute_; }
  void SetMute(bool mute);  // a muted channel keeps playing, silently
  // Linear change of volume over seconds of frame time; done runs at its end.
  void FadeVolume(float to, float seconds, std::function<void()> done = {});
  bool fading() const { return fade_.active; }
  // What reaches the speakers: 0 when muted.
  float effectiveVolume() const { return mute_ ? 0.f : volume_; }
  const std::string& name() const { return name_; }

 private:
  friend class AudioSystem;
  void ApplyGain();
  void Tick(double dt);
  std::string name_;
  ClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  std::shared_ptr<detail::Voice> voice_;
  struct Fade {
    bool active = false;
    float from = 0, to = 0;
    double seconds = 0, elapsed = 0;
    std::function<void()> done;
  } fade_;
};

// One-shot effects, several at once, under one volume and mute.
class EffectChannel {
 public:
  EffectHandle PlayOneShot(ClipPtr clip, float volume = 1);
  // Any effect still playing.
  bool IsPlaying() const;
  void StopAll();
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

 private:
  friend class AudioSystem;
  void ApplyGain();
  float volume_ = 1;
  bool mute_ = false;
  std::vector<std::shared_ptr<detail::Voice>> voices_;
};

class AudioBackend;

// The game's sound. Reached through Audio::System().
class AudioSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioChannel& music() { return music_; }
  AudioChannel& musicExtra() { return extra_; }
  AudioChannel& loop() { return loop_; }
  EffectChannel& effects() { return effects_; }
  // Every channel stopped, fades dropped, clips let go.
  void StopAll();
  bool silent() const;

  struct VoiceInfo {
    std::string channel, clip;
    float gain = 0;
    bool loop = false;
    double position = 0;
  };
  // Voices playing now (tests and debug overlays).
  std::vector<VoiceInfo> Voices() const;

  // Advances voices and fades; called at the loop's tween stage of every frame.
  void Update(double dt, int64_t frame);

  AudioBackend& backend() { return *backend_; }
  std::shared_ptr<detail::Voice> StartVoice(const ClipPtr& clip, bool loop, float gain, const std::string& channel);

 private:
  std::unique_ptr<AudioBackend> backend_;
  AudioChannel music_{"music"}, extra_{"musicExtra"}, loop_{"loop"};
  EffectChannel effects_;
  std::vector<std::shared_ptr<detail::Voice>> voices_;
};

namespace Audio {
// The audio system, on the silent backend until OpenDevice succeeds.
AudioSystem& System();
// Plays nothing, opens no device; clip lengths from the files' headers. Resets all playback.
void UseSilentBackend();
// Opens the default device through SDL_mixer. On failure logs, keeps the silent backend and
// returns false. Resets all playback.
bool OpenDevice();
// Loads an asset by address and decodes it by its content, whatever its name says.
// Null when the asset is missing or is no sound (logged).
Task<ClipPtr> LoadClip(std::string address, CancellationToken token = {});
}  // namespace Audio

// ---- internals ---------------------------------------------------------------------------
namespace detail {
struct ClipData {
  virtual ~ClipData() = default;
};

struct Voice {
  ClipPtr clip;
  std::string channel;
  bool loop = false;
  float gain = 1;
  double position = 0;
  int64_t startFrame = 0;
  int backendId = -1;
  bool ended = false;
  std::vector<std::function<void()>> onFinished;
  AudioSystem* system = nullptr;
  double Remaining() const;
};
}  // namespace detail

// Where voices sound. The system keeps time; a backend plays and reports the end of its own
// playback where it can tell.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual bool silent() const = 0;
  // Decoded samples and their length; null when the bytes are no sound this backend plays.
  virtual std::shared_ptr<detail::ClipData> Decode(std::string_view bytes, double* length) = 0;
  // A backend voice id, or -1 when it plays nothing for this clip (then time decides).
  virtual int Start(const AudioClip& clip, bool loop, float gain) = 0;
  virtual void SetGain(int id, float gain) = 0;
  virtual void Stop(int id) = 0;
  // Whether the backend still plays the voice; nullopt when it cannot tell.
  virtual std::optional<bool> Playing(int id) = 0;
};

namespace detail {
std::unique_ptr<AudioBackend> MakeSilentBackend();
// Null (and a log line) when no device opens.
std::unique_ptr<AudioBackend> MakeSdlBackend();
}  // namespace detail

}  // namespace engine
