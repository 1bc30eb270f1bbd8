/*
 * Plays the game's sounds on four channels and holds the clips it loaded while they are in use.
 * Each public load call starts a static coroutine that carries a Ref and a cancellation token, and
 * after its wait tests both before touching the service. Awake claims the shared instance and
 * fills the channels, Start applies the saved switches to them, and OnDestroy cancels pending
 * loads before giving the instance up.
 */
#include "core/SoundController.h"

#include <algorithm>

#include "core/CoreHooks.h"
#include "engine/log/Log.h"
#include "engine/prefs/Prefs.h"

using namespace engine;

void SoundController::Awake() {
  if (instance && instance.get() != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  // Only an object without a parent is marked to survive scene loads; a child is left to its
  // parent.
  if (!gameObject()->parent()) DontDestroyOnLoad(gameObject());
  AudioSystem& audio = Audio::System();
  if (!bgmAudioSource) bgmAudioSource = &audio.music();
  if (!bgmExtra) bgmExtra = &audio.musicExtra();
  if (!sFXAudioSource) sFXAudioSource = &audio.effects();
  if (!sFXLoopAudioSource) sFXLoopAudioSource = &audio.loop();
  CoreHooks::playSound = [](const std::string& name) {
    if (instance) Forget(instance->LoadAddressableSFX(name), "sound " + name);
  };
}

void SoundController::Start() {
  if (!IsPrimary()) return;
  // The setters skip null channels, so this has to run after Awake has filled them.
  if (Prefs::Get().HasKey(kMusicOffKey)) SetMuteBGM(true);
  if (Prefs::Get().HasKey(kSoundOffKey)) SetMuteSFX(true);
}

void SoundController::OnDestroy() {
  // A second copy gets here too; without this test it would clear the sound hook and the instance
  // of the one still in service.
  if (!IsPrimary()) return;
  cancellationTokenSource.Cancel();
  CoreHooks::playSound = {};
  instance.reset();
}

void SoundController::SetMuteBGM(bool isMute) {
  if (bgmAudioSource) bgmAudioSource->SetMute(isMute);
  if (bgmExtra) bgmExtra->SetMute(isMute);
}

void SoundController::SetMuteSFX(bool isMute) {
  if (sFXAudioSource) sFXAudioSource->SetMute(isMute);
  if (sFXLoopAudioSource) sFXLoopAudioSource->SetMute(isMute);
}

void SoundController::MuteBGSound(bool ismute) {
  // With a key stored the call changes nothing either way, so MuteBGSound(false) after an ad
  // cannot switch that channel on.
  if (!Prefs::Get().HasKey(kMusicOffKey)) SetMuteBGM(ismute);
  if (!Prefs::Get().HasKey(kSoundOffKey)) SetMuteSFX(ismute);
}

void SoundController::PlayBGAudio(ClipPtr clip, bool isLoop) {
  if (!bgmAudioSource) return;
  bgmAudioSource->SetVolume(kMusicVolume);
  bgmAudioSource->Play(std::move(clip), isLoop);
}

void SoundController::StopBG() {
  if (bgmAudioSource) bgmAudioSource->Clear();
}

Task<void> SoundController::LoadBgmExtra(std::string bgm, bool isLoop) {
  // The music drops to 0.2 before the load starts; PlayBGAudio or StopBgmExtraAndReloadBgm sets it
  // back to 0.5.
  if (bgmAudioSource) bgmAudioSource->SetVolume(kDuckedVolume);
  // A static coroutine keeps its parameters in its own frame, so the Ref and token stay usable
  // even if this object goes during the load.
  auto run = PlayExtra(Ref<SoundController>(this), std::move(bgm), isLoop, cancellationTokenSource.Token());
  co_await std::move(run);
}

Task<void> SoundController::PlayExtra(Ref<SoundController> self, std::string bgm, bool isLoop, CancellationToken token) {
  auto load = LoadBGMAudio(bgm);
  ClipPtr clip = co_await std::move(load);
  if (!self || token.IsCancellationRequested() || !clip || !self->bgmExtra) co_return;
  self->extraClip_ = clip;
  self->bgmExtra->Play(clip, isLoop);
}

void SoundController::StopBgmExtraAndReloadBgm() {
  if (bgmExtra) bgmExtra->Stop();
  // The music was only turned down, not stopped, so restoring its volume is enough.
  if (bgmAudioSource) bgmAudioSource->SetVolume(kMusicVolume);
}

Task<void> SoundController::LoadAddressableSFX(std::string sfx) {
  auto run = PlayEffect(Ref<SoundController>(this), std::move(sfx), cancellationTokenSource.Token());
  co_await std::move(run);
}

Task<void> SoundController::PlayEffect(Ref<SoundController> self, std::string sfx, CancellationToken token) {
  auto load = LoadSFXAudio(sfx);
  ClipPtr clip = co_await std::move(load);
  if (!self || token.IsCancellationRequested() || !clip || !self->sFXAudioSource) co_return;
  self->effectClips_.push_back(clip);
  EffectHandle handle = self->sFXAudioSource->PlayOneShot(clip);
  // Each clip goes when its own playback ends, so a stream of taps never piles clips up.
  const AudioClip* raw = clip.get();
  handle.OnFinished([self, raw] {
    if (self) self->ReleaseEffect(raw);
  });
}

void SoundController::ReleaseEffect(const AudioClip* clip) {
  // The same clip may be listed once for each overlapping playback, so only the first match is
  // erased and the other playbacks keep theirs.
  auto it = std::find_if(effectClips_.begin(), effectClips_.end(), [clip](const ClipPtr& c) { return c.get() == clip; });
  if (it != effectClips_.end()) effectClips_.erase(it);
}

Task<void> SoundController::LoadAddressableSFXLoop(std::string sfxLoop) {
  // The old loop falls silent at once, not when the new clip arrives.
  if (sFXLoopAudioSource) sFXLoopAudioSource->Stop();
  auto run = PlayLoop(Ref<SoundController>(this), std::move(sfxLoop), cancellationTokenSource.Token());
  co_await std::move(run);
}

Task<void> SoundController::PlayLoop(Ref<SoundController> self, std::string sfx, CancellationToken token) {
  auto load = LoadSFXAudio(sfx);
  ClipPtr clip = co_await std::move(load);
  if (!self || token.IsCancellationRequested() || !clip || !self->sFXLoopAudioSource) co_return;
  // The replaced loop clip is let go here rather than kept until the next StopAndUnload.
  self->loopClip_ = clip;
  self->sFXLoopAudioSource->Play(clip, true);
}

void SoundController::StopAndUnload(AudioChannel& source) {
  // The address is taken before Clear empties the source; from then on it is only compared, never
  // dereferenced.
  const AudioClip* clip = source.clip().get();
  source.Clear();
  if (clip && loopClip_.get() == clip) loopClip_.reset();
  if (clip && extraClip_.get() == clip) extraClip_.reset();
}

Task<ClipPtr> SoundController::LoadBGMAudio(std::string fileName) {
  auto load = AddressablesManager::Load<AudioClip>(kBgmFolder + fileName + ".mp3");
  ClipPtr clip = co_await std::move(load);
  co_return clip;
}

Task<ClipPtr> SoundController::LoadSFXAudio(std::string fileName) {
  auto load = AddressablesManager::Load<AudioClip>(kSfxFolder + fileName + ".mp3");
  ClipPtr clip = co_await std::move(load);
  co_return clip;
}
