/*
 * Plays sound as voices whose progress is counted in frame time. Channels and one-shot effects
 * start them through AudioSystem::StartVoice, and the system, the channel and any handle then
 * share the same Voice object. Update runs once per frame from a loop hook: it advances positions,
 * ends finished voices, forgets them, and then ticks the channels' fades. EndVoice ends a voice
 * and runs its callbacks, whether it was stopped or ran out; only the system's destructor bypasses
 * it. Audio::System() creates the system on demand and ties it to the current loop.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/loop/Loop.h"

namespace engine {
namespace {
std::atomic<int> gLiveClips{0};
constexpr double kSlack = 1e-6;  // summed frame deltas fall a hair short of round lengths

int64_t CurrentFrame() { return GetTime().frameCount; }
}  // namespace

// ---- clips -------------------------------------------------------------------------------------
AudioClip::AudioClip(std::string name, double length, std::shared_ptr<detail::ClipData> data)
    : name_(std::move(name)), length_(length), data_(std::move(data)) {
  ++gLiveClips;
}
AudioClip::~AudioClip() { --gLiveClips; }
int AudioClip::LiveCount() { return gLiveClips.load(); }

ClipPtr AudioClip::FromBytes(std::string name, std::string_view bytes) {
  double length = 0;
  auto data = Audio::System().backend().Decode(bytes, &length);
  if (!data) {
    Log::Warning("Audio: \"" + name + "\" is not a sound we can decode (" + std::to_string(bytes.size()) +
                 " bytes)");
    return nullptr;
  }
  // The constructor is private, so make_shared could not call it.
  return ClipPtr(new AudioClip(std::move(name), length, std::move(data)));
}

// A negative length becomes 0. The clip carries no decoded data, so data() is null.
ClipPtr AudioClip::WithLength(std::string name, double seconds) {
  return ClipPtr(new AudioClip(std::move(name), std::max(0.0, seconds), nullptr));
}

// ---- voices ------------------------------------------------------------------------------------
double detail::Voice::Remaining() const {
  if (ended || !clip) return 0;
  double len = clip->length();
  // For a loop this is the time to the end of the current pass: length 3 at position 7.5 gives 3 -
  // 1.5 = 1.5 s. A zero length is caught first, because fmod by 0 gives NaN.
  if (loop) return len > 0 ? len - std::fmod(position, len) : 0;
  return std::max(0.0, len - position);
}

namespace {
// Ends a voice once; later calls return at the ended flag. The flag is set and the callbacks are
// moved out before any of them runs, so a callback may call Stop again or add another OnFinished,
// which then runs at once. stopBackend is false when the voice ran out by itself.
void EndVoice(const std::shared_ptr<detail::Voice>& v, bool stopBackend) {
  if (!v || v->ended) return;
  v->ended = true;
  if (stopBackend && v->backendId >= 0 && v->system) v->system->backend().Stop(v->backendId);
  v->backendId = -1;
  auto callbacks = std::move(v->onFinished);
  v->onFinished.clear();
  for (auto& fn : callbacks) fn();
}
}  // namespace

bool EffectHandle::IsPlaying() const { return voice_ && !voice_->ended; }
double EffectHandle::Remaining() const { return voice_ ? voice_->Remaining() : 0; }
void EffectHandle::Stop() { EndVoice(voice_, true); }
// An empty handle counts as finished, so fn runs inside this call; code after it cannot rely on fn
// coming later.
void EffectHandle::OnFinished(std::function<void()> fn) {
  if (!fn) return;
  if (!voice_ || voice_->ended) fn();
  else voice_->onFinished.push_back(std::move(fn));
}
ClipPtr EffectHandle::clip() const { return voice_ ? voice_->clip : nullptr; }

// ---- channels ----------------------------------------------------------------------------------
void AudioChannel::Play(ClipPtr clip, bool loop) {
  clip_ = std::move(clip);
  loop_ = loop;
  Play();
}

// Restarts from the beginning. The old voice is stopped first, so the channel has at most one
// sounding. Loop flag and volume are read here, at the start of the new voice.
void AudioChannel::Play() {
  Stop();
  if (!clip_) return;
  voice_ = Audio::System().StartVoice(clip_, loop_, effectiveVolume(), name_);
}

void AudioChannel::Stop() {
  auto v = std::exchange(voice_, nullptr);
  EndVoice(v, true);
}

// Setting the clip that is already set lets it play on; a different one stops playback and does
// not start by itself.
void AudioChannel::SetClip(ClipPtr clip) {
  if (clip != clip_) Stop();
  clip_ = std::move(clip);
}

void AudioChannel::Clear() {
  Stop();
  clip_.reset();
}

// Affects the next Play only; a voice already running keeps the loop flag it started with.
void AudioChannel::SetLoop(bool loop) { loop_ = loop; }
bool AudioChannel::IsPlaying() const { return voice_ && !voice_->ended; }
double AudioChannel::time() const { return IsPlaying() ? voice_->position : 0; }

void AudioChannel::SetVolume(float volume) {
  // Dropping the fade also drops its done callback, which is not called.
  fade_ = {};
  volume_ = std::clamp(volume, 0.f, 1.f);
  ApplyGain();
}

void AudioChannel::SetMute(bool mute) {
  mute_ = mute;
  ApplyGain();
}

// Starts from the current volume and replaces a running fade, whose done is then not called. With
// zero or negative seconds the volume jumps and done runs before this returns.
void AudioChannel::FadeVolume(float to, float seconds, std::function<void()> done) {
  to = std::clamp(to, 0.f, 1.f);
  if (seconds <= 0) {
    SetVolume(to);
    if (done) done();
    return;
  }
  fade_ = Fade{true, volume_, to, seconds, 0, std::move(done)};
}

void AudioChannel::ApplyGain() {
  if (!IsPlaying()) return;
  voice_->gain = effectiveVolume();
  if (voice_->backendId >= 0) voice_->system->backend().SetGain(voice_->backendId, voice_->gain);
}

void AudioChannel::Tick(double dt) {
  if (voice_ && voice_->ended) voice_.reset();  // ended by itself
  if (!fade_.active) return;
  fade_.elapsed += dt;
  double u = std::min(1.0, fade_.elapsed / fade_.seconds);
  // Fading from 1 to 0 over 2 s, after 0.5 s u is 0.25 and the volume 0.75. The volume moves even
  // while the channel is muted or idle.
  volume_ = fade_.from + (fade_.to - fade_.from) * static_cast<float>(u);
  ApplyGain();
  if (u >= 1 - kSlack) {
    // Lands exactly on the target, since u may still be a hair under 1. The fade is cleared before
    // done runs, so that done can start a new fade without it being wiped.
    volume_ = fade_.to;
    ApplyGain();
    auto done = std::move(fade_.done);
    fade_ = {};
    if (done) done();
  }
}

EffectHandle EffectChannel::PlayOneShot(ClipPtr clip, float volume) {
  if (!clip) return {};
  // The shot keeps its own volume; the channel's volume and mute apply on top.
  float own = std::clamp(volume, 0.f, 1.f);
  auto v = Audio::System().StartVoice(clip, false, own * (mute_ ? 0.f : volume_), "effects");
  // The backend was started with the product, but the voice keeps only its own share, because
  // ApplyGain multiplies by the channel again. With a shot at 0.5 and the channel at 0.4, the
  // backend gets 0.2 and gain stays 0.5.
  v->gain = own;
  voices_.push_back(v);
  return EffectHandle(v);
}

bool EffectChannel::IsPlaying() const {
  return std::any_of(voices_.begin(), voices_.end(), [](auto& v) { return !v->ended; });
}

void EffectChannel::StopAll() {
  // The list is moved out first: a finish callback may start a new effect, which would otherwise
  // grow the vector during the loop and be stopped as well.
  auto all = std::move(voices_);
  voices_.clear();
  for (auto& v : all) EndVoice(v, true);
}

void EffectChannel::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  ApplyGain();
}

void EffectChannel::SetMute(bool mute) {
  mute_ = mute;
  ApplyGain();
}

void EffectChannel::ApplyGain() {
  float channel = mute_ ? 0.f : volume_;
  for (auto& v : voices_)
    if (!v->ended && v->backendId >= 0) v->system->backend().SetGain(v->backendId, v->gain * channel);
}

// ---- the system ----------------------------------------------------------------------------------
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioSystem::~AudioSystem() {
  // Quietly: a system that goes away calls nobody back.
  for (auto& v : voices_) {
    v->onFinished.clear();
    if (v->backendId >= 0) backend_->Stop(v->backendId);
    // Handles can outlive the system. With ended set, EndVoice returns before it would use the
    // voice's system pointer.
    v->ended = true;
  }
}

bool AudioSystem::silent() const { return backend_->silent(); }

// The clip must not be null; the callers check. A backend id of -1 leaves the end of the voice to
// the frame clock.
std::shared_ptr<detail::Voice> AudioSystem::StartVoice(const ClipPtr& clip, bool loop, float gain,
                                                       const std::string& channel) {
  auto v = std::make_shared<detail::Voice>();
  v->clip = clip;
  v->channel = channel;
  v->loop = loop;
  v->gain = gain;
  v->startFrame = CurrentFrame();
  v->system = this;
  v->backendId = backend_->Start(*clip, loop, gain);
  voices_.push_back(v);
  return v;
}

void AudioSystem::StopAll() {
  for (AudioChannel* c : {&music_, &extra_, &loop_}) {
    // Cleared first, so no fade's done runs. Finish callbacks of effects do run, in the last step.
    c->fade_ = {};
    c->Clear();
  }
  effects_.StopAll();
}

std::vector<AudioSystem::VoiceInfo> AudioSystem::Voices() const {
  std::vector<VoiceInfo> out;
  // Effect voices store their own gain without the channel's, so it is multiplied in here; other
  // voices already store the effective volume.
  float fx = effects_.mute_ ? 0.f : effects_.volume_;
  for (auto& v : voices_)
    if (!v->ended)
      out.push_back({v->channel, v->clip->name(), v->channel == "effects" ? v->gain * fx : v->gain, v->loop,
                     v->position});
  return out;
}

void AudioSystem::Update(double dt, int64_t frame) {
  // Copy: callbacks may start or stop voices.
  auto all = voices_;
  for (auto& v : all) {
    // A callback run earlier in this pass may have ended this voice.
    if (v->ended) continue;
    // A voice started in this frame gets no time yet, as this delta covers time before it began.
    if (v->startFrame != frame) v->position += dt;
    bool over;
    // The backend's answer wins; with none, the clock decides, and a loop then does not end by
    // itself. Ten frames of 0.1 s add up to just under 1, so without the slack a 1 s clip would
    // last one frame more.
    std::optional<bool> playing = v->backendId >= 0 ? backend_->Playing(v->backendId) : std::nullopt;
    if (playing) over = !*playing;
    else over = !v->loop && v->position >= v->clip->length() - kSlack;
    if (over) EndVoice(v, false);
  }
  // Erased only after the callbacks are done. The channels tick last, so each lets go of its ended
  // voice in the same frame.
  std::erase_if(voices_, [](auto& v) { return v->ended; });
  std::erase_if(effects_.voices_, [](auto& v) { return v->ended; });
  for (AudioChannel* c : {&music_, &extra_, &loop_}) c->Tick(dt);
}

// ---- the process's system ----------------------------------------------------------------------------
namespace {
std::unique_ptr<AudioSystem>& Slot() {
  static std::unique_ptr<AudioSystem> s;
  return s;
}

// The loop whose tween stage drives playback; its hook owns the token.
struct HookBinding {
  Loop* loop = nullptr;
  std::weak_ptr<int> token;
} gHook;

// Called on each System() call, so it must be cheap and must not hook a loop twice. Without a
// current loop it does nothing, and a later call binds.
void EnsureHook() {
  Loop* loop = Loop::Current();
  if (!loop || (gHook.loop == loop && !gHook.token.expired())) return;
  auto token = std::make_shared<int>(0);
  gHook = {loop, token};
  loop->AddHook(Stage::Tweens, [loop, token] {
    // A hook left on an earlier loop does nothing, so the system is not advanced by two loops.
    if (gHook.loop != loop || gHook.token.lock() != token) return;  // another loop took over
    if (auto& s = Slot()) s->Update(loop->time().deltaTime, loop->time().frameCount);
  });
}

void Replace(std::unique_ptr<AudioBackend> backend) {
  auto& s = Slot();
  s.reset();  // quietly; clips decoded by the old backend keep their own handle on it
  s = std::make_unique<AudioSystem>(std::move(backend));
}
}  // namespace

namespace Audio {
AudioSystem& System() {
  auto& s = Slot();
  if (!s) s = std::make_unique<AudioSystem>(detail::MakeSilentBackend());
  EnsureHook();
  return *s;
}

void UseSilentBackend() { Replace(detail::MakeSilentBackend()); }

// Either outcome replaces the system, so running voices end without their callbacks and references
// to the old system or its channels no longer hold.
bool OpenDevice() {
  auto backend = detail::MakeSdlBackend();
  if (!backend) {
    Log::Warning("Audio: no sound device; playing silently");
    Replace(detail::MakeSilentBackend());
    return false;
  }
  Replace(std::move(backend));
  return true;
}

Task<ClipPtr> LoadClip(std::string address, CancellationToken token) {
  auto bytes = co_await Assets::LoadBytes(address, token);
  if (!bytes) co_return nullptr;  // the asset system logged why
  // Decodes after the load has completed, with the backend in use at that moment rather than the
  // one at the call.
  co_return AudioClip::FromBytes(address, *bytes);
}
}  // namespace Audio

// ---- the silent backend ------------------------------------------------------------------------------
namespace {
// Start gives -1 and Playing gives no answer, so AudioSystem::Update times each voice by its
// clip's length.
class SilentBackend final : public AudioBackend {
 public:
  bool silent() const override { return true; }
  std::shared_ptr<detail::ClipData> Decode(std::string_view bytes, double* length) override {
    if (AudioProbe::Sniff(bytes) == AudioProbe::Format::Unknown) return nullptr;
    // A recognised sound without a readable length is still accepted. At 0 s, a voice that does
    // not loop ends at its first Update.
    auto len = AudioProbe::Length(bytes);
    if (!len) Log::Warning("Audio: a sound whose length its header does not give; taken as 0 s");
    *length = len.value_or(0);
    return std::make_shared<detail::ClipData>();
  }
  int Start(const AudioClip&, bool, float) override { return -1; }
  void SetGain(int, float) override {}
  void Stop(int) override {}
  std::optional<bool> Playing(int) override { return std::nullopt; }
};
}  // namespace

std::unique_ptr<AudioBackend> detail::MakeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace engine
