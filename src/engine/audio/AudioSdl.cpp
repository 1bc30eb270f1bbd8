// The SDL_mixer backend. Every clip is decoded to samples (Mix_LoadWAV_RW sniffs WAV, OGG and
// MP3 by content) and played on a mixer channel, so the music and the extra track can sound
// together, which one SDL_mixer music stream could not do.
#include <SDL.h>
#include <SDL_mixer.h>

#include <array>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"

namespace engine {
namespace {
constexpr int kChannels = 32;

// The open device; clips keep it open until the last of them is freed.
struct Device {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  ~Device() {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
};

struct SdlClip final : detail::ClipData {
  std::shared_ptr<Device> device;
  Mix_Chunk* chunk = nullptr;
  ~SdlClip() override {
    if (chunk) Mix_FreeChunk(chunk);  // halts the channels still playing it
  }
};

class SdlBackend final : public AudioBackend {
 public:
  explicit SdlBackend(std::shared_ptr<Device> d) : device_(std::move(d)) {}
  bool silent() const override { return false; }

  std::shared_ptr<detail::ClipData> Decode(std::string_view bytes, double* length) override {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      Log::Warning(std::string("Audio: SDL_mixer cannot decode: ") + Mix_GetError());
      return nullptr;
    }
    auto clip = std::make_shared<SdlClip>();
    clip->device = device_;
    clip->chunk = chunk;
    int bytesPerFrame = SDL_AUDIO_BITSIZE(device_->format) / 8 * device_->channels;
    *length = bytesPerFrame > 0 ? static_cast<double>(chunk->alen) / bytesPerFrame / device_->frequency : 0;
    return clip;
  }

  int Start(const AudioClip& clip, bool loop, float gain) override {
    auto* data = dynamic_cast<SdlClip*>(clip.data().get());
    if (!data || !data->chunk) return -1;  // no samples: time alone plays it
    int ch = FreeChannel();
    Mix_Volume(ch, Volume(gain));
    if (Mix_PlayChannel(ch, data->chunk, loop ? -1 : 0) < 0) {
      Log::Warning(std::string("Audio: cannot play \"") + clip.name() + "\": " + Mix_GetError());
      return -1;
    }
    ++generation_[ch];
    return generation_[ch] * kChannels + ch;
  }

  void SetGain(int id, float gain) override {
    if (Current(id)) Mix_Volume(id % kChannels, Volume(gain));
  }
  void Stop(int id) override {
    if (Current(id)) {
      Mix_HaltChannel(id % kChannels);
      ++generation_[id % kChannels];
    }
  }
  std::optional<bool> Playing(int id) override { return Current(id) && Mix_Playing(id % kChannels) != 0; }

 private:
  static int Volume(float gain) { return static_cast<int>(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }
  bool Current(int id) const { return id >= 0 && generation_[id % kChannels] == id / kChannels; }
  int FreeChannel() {
    for (int i = 0; i < kChannels; ++i) {
      int ch = (next_ + i) % kChannels;
      if (!Mix_Playing(ch)) {
        next_ = ch + 1;
        return ch;
      }
    }
    // All busy: the channel after the last one taken is the oldest; it gives way.
    int ch = next_ % kChannels;
    Mix_HaltChannel(ch);
    next_ = ch + 1;
    return ch;
  }

  std::shared_ptr<Device> device_;
  std::array<int, kChannels> generation_{};
  int next_ = 0;
};
}  // namespace

std::unique_ptr<AudioBackend> detail::MakeSdlBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: SDL audio does not start: ") + SDL_GetError());
    return nullptr;
  }
  int want = MIX_INIT_MP3 | MIX_INIT_OGG;
  if ((Mix_Init(want) & want) != want) Log::Warning(std::string("Audio: some decoders are missing: ") + Mix_GetError());
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: no device opens: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  auto device = std::make_shared<Device>();
  Mix_QuerySpec(&device->frequency, &device->format, &device->channels);
  Mix_AllocateChannels(kChannels);
  Log::Info("Audio: device open at " + std::to_string(device->frequency) + " Hz, " +
            std::to_string(device->channels) + " channels");
  return std::make_unique<SdlBackend>(std::move(device));
}

}  // namespace engine
