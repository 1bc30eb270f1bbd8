// The game's one audio service: music, an extra music track over it (the music ducks), one-shot
// effects and one looping effect, on the engine's audio channels. Effects are loaded by name when
// played and let go as soon as their own playback ends; the looping effect holds one clip at a
// time. The player's switches ("TURN_OFF_MUSIC", "TURN_OFF_SOUND": present means off) win over
// the temporary mute around ads. One service per run: a second copy destroys its object; the
// first survives scene loads and fills the sound hooks of the core and of the ad code. Main thread.
#pragma once
#include <string>
#include <vector>

#include "core/AddressablesManager.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"
#include "engine/task/Task.h"

template <>
struct AssetTraits<engine::AudioClip> {
  static std::shared_ptr<engine::AudioClip> FromBytes(std::string bytes, const std::string& address) {
    return engine::AudioClip::FromBytes(address, bytes);
  }
};

class SoundController : public engine::Component {
 public:
  static inline engine::Ref<SoundController> instance;
  static constexpr const char* kBgmFolder = "Assets/Resources_moved/Audio/BGM/";
  static constexpr const char* kSfxFolder = "Assets/Resources_moved/Audio/SFX/";
  static constexpr const char* kMusicOffKey = "TURN_OFF_MUSIC";
  static constexpr const char* kSoundOffKey = "TURN_OFF_SOUND";
  static constexpr float kMusicVolume = 0.5f;
  static constexpr float kDuckedVolume = 0.2f;

  // The four sources; the engine's channels unless a scene sets others.
  engine::AudioChannel* bgmAudioSource = nullptr;
  engine::AudioChannel* bgmExtra = nullptr;
  engine::EffectChannel* sFXAudioSource = nullptr;
  engine::AudioChannel* sFXLoopAudioSource = nullptr;

  void SetMuteBGM(bool isMute);
  void SetMuteSFX(bool isMute);
  // The mute around full-screen ads; a channel the player switched off stays muted.
  void MuteBGSound(bool ismute);

  // The caller owns the clip.
  void PlayBGAudio(engine::ClipPtr clip, bool isLoop);
  void StopBG();
  engine::Task<void> LoadBgmExtra(std::string bgm, bool isLoop);
  void StopBgmExtraAndReloadBgm();

  // One effect by name; nobody waits for it. A name without an asset plays nothing.
  engine::Task<void> LoadAddressableSFX(std::string sfx);
  // The looping effect; the clip it replaces is let go.
  engine::Task<void> LoadAddressableSFXLoop(std::string sfxLoop);
  // Stops a source, clears its clip and lets go of it.
  void StopAndUnload(engine::AudioChannel& source);

  static engine::Task<engine::ClipPtr> LoadBGMAudio(std::string fileName);
  static engine::Task<engine::ClipPtr> LoadSFXAudio(std::string fileName);

  // Clips this service loaded and still holds (effects playing, the extra track, the loop).
  size_t heldClipCount() const { return effectClips_.size() + (extraClip_ ? 1 : 0) + (loopClip_ ? 1 : 0); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool IsPrimary() const { return instance.get() == this; }
  static engine::Task<void> PlayEffect(engine::Ref<SoundController> self, std::string sfx,
                                       engine::CancellationToken token);
  static engine::Task<void> PlayLoop(engine::Ref<SoundController> self, std::string sfx,
                                     engine::CancellationToken token);
  static engine::Task<void> PlayExtra(engine::Ref<SoundController> self, std::string bgm, bool isLoop,
                                      engine::CancellationToken token);
  void ReleaseEffect(const engine::AudioClip* clip);

  // Cancelled when the service goes: loads still pending then play nothing.
  engine::CancellationSource cancellationTokenSource;
  std::vector<engine::ClipPtr> effectClips_;
  engine::ClipPtr extraClip_;
  engine::ClipPtr loopClip_;
};
