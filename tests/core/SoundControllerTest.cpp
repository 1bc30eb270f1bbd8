// The sound service on the silent backend: effects by name, each let go when its own playback
// ends; the looping effect holding one clip; music ducking under the extra track; the player's
// switches against the mute around ads.
#include <gtest/gtest.h>

#include <memory>

#include "core/CoreScreenKit.h"
#include "core/SoundController.h"
#include "engine/prefs/Prefs.h"
#include "services/ServiceHooks.h"

namespace {
using engine::Audio::System;

class SoundControllerTest : public CoreScreenTest {
 protected:
  // Each entry pairs a clip name with its length in seconds, effects first and music second. The
  // tests time their waits by these lengths, so changing one shifts the moment when a clip is
  // expected to be gone.
  SoundControllerTest() {
    UseSounds({{"button_tap", 0.2}, {"popup_open", 0.5}, {"firework_loop", 1.0}, {"stamp", 0.3}},
              {{"map", 3.0}, {"transition_start_1", 2.0}});
  }
  // The hooks are static and outlive the fixture, so they are cleared for whichever test runs
  // next.
  ~SoundControllerTest() override { ServiceHooks::Reset(); }

  SoundController* Make() {
    auto* go = engine::GameObject::Create("SoundController");
    auto* sound = go->AddComponent<SoundController>();
    loop.RunFrame();  // Start
    return sound;
  }
  // Runs frames until pending loads are in.
  void Settle() { loop.RunUntil([] { return loop_io() == 0; }, 300); }
  // Being static lets the captureless lambda in Settle call it; it reaches the loop through
  // Current() instead of the fixture's member.
  static int loop_io() { return engine::Loop::Current()->PendingIo(); }
  // Turns the asynchronous load into a plain call by running frames until the clip is in. The
  // result is null if 300 frames pass without it, which is why the caller asserts on it.
  engine::ClipPtr Music(const std::string& name) {
    auto load = SoundController::LoadBGMAudio(name);
    engine::ClipPtr clip;
    // The task and the output pointer are passed as parameters because a coroutine copies those
    // into its own frame. Captures would live in the temporary lambda, which is gone before the
    // coroutine resumes.
    engine::Forget([](engine::Task<engine::ClipPtr> t, engine::ClipPtr* out) -> engine::Task<void> {
      *out = co_await std::move(t);
    }(std::move(load), &clip));
    loop.RunUntil([&] { return clip != nullptr; }, 300);
    return clip;
  }
};

// After 0.3 s the 0.2 s effect is over and the 0.5 s one is not, so exactly one clip is held.
// Releasing clips only when the whole channel falls silent would still show two here.
TEST_F(SoundControllerTest, OverlappingEffects_EachClipGoesWhenItsOwnPlaybackEnds) {
  SoundController* sound = Make();
  CoreHooks::playSound("button_tap");  // 0.2 s
  CoreHooks::playSound("popup_open");  // 0.5 s
  ASSERT_TRUE(loop.RunUntil([&] { return System().Voices().size() == 2; }, 120)) << "both effects play";
  EXPECT_EQ(sound->heldClipCount(), 2u);
  loop.RunSeconds(0.3);
  EXPECT_EQ(System().Voices().size(), 1u);
  EXPECT_EQ(sound->heldClipCount(), 1u) << "the short effect's clip went while the long one still plays";
  loop.RunSeconds(0.3);
  EXPECT_EQ(sound->heldClipCount(), 0u);
  EXPECT_TRUE(System().Voices().empty());
}

TEST_F(SoundControllerTest, TapsInQuickSuccession_DoNotPileUpLoadedClips) {
  SoundController* sound = Make();
  size_t most = 0;
  // A 0.3 s effect every 0.1 s for two seconds keeps the effect channel busy the whole time.
  for (int i = 0; i < 20; ++i) {
    CoreHooks::playSound("stamp");
    loop.RunSeconds(0.1);
    most = std::max(most, sound->heldClipCount());
  }
  // With a 0.3 s effect started every 0.1 s, about three overlap at a time. Four leaves room for
  // one more that is loading or just ending, while clips kept until silence would climb towards
  // 20.
  EXPECT_LE(most, 4u);
  loop.RunSeconds(0.5);
  EXPECT_EQ(sound->heldClipCount(), 0u);
}

TEST_F(SoundControllerTest, AMissingEffect_PlaysNothing) {
  SoundController* sound = Make();
  CoreHooks::playSound("no_such_effect");
  Settle();
  loop.RunFrames(3);
  EXPECT_TRUE(System().Voices().empty());
  EXPECT_EQ(sound->heldClipCount(), 0u);
}

TEST_F(SoundControllerTest, ALoopReplacedByAnother_LetsTheFirstClipGo) {
  SoundController* sound = Make();
  engine::Forget(sound->LoadAddressableSFXLoop("firework_loop"));
  Settle();
  loop.RunFrame();
  // A weak pointer watches the clip without keeping it alive, so expiry shows that both the audio
  // source and the service have dropped it.
  std::weak_ptr<engine::AudioClip> first = System().loop().clip();
  ASSERT_FALSE(first.expired());
  EXPECT_TRUE(System().loop().IsPlaying());
  EXPECT_TRUE(System().loop().loop());

  engine::Forget(sound->LoadAddressableSFXLoop("stamp"));
  Settle();
  loop.RunFrame();
  EXPECT_TRUE(first.expired()) << "the replaced loop clip is released";
  EXPECT_EQ(sound->heldClipCount(), 1u);

  sound->StopAndUnload(System().loop());
  EXPECT_FALSE(System().loop().IsPlaying());
  EXPECT_EQ(sound->heldClipCount(), 0u);
}

TEST_F(SoundControllerTest, ExtraTrack_DucksTheMusicUntilItIsStopped) {
  SoundController* sound = Make();
  engine::ClipPtr map = Music("map");
  ASSERT_TRUE(map);
  sound->PlayBGAudio(map, true);
  EXPECT_FLOAT_EQ(System().music().volume(), 0.5f);

  engine::Forget(sound->LoadBgmExtra("transition_start_1", false));
  // No frame has run since the call, so the music is lowered before the extra track has even
  // loaded.
  EXPECT_FLOAT_EQ(System().music().volume(), 0.2f) << "ducked at once";
  Settle();
  loop.RunFrame();
  EXPECT_TRUE(System().musicExtra().IsPlaying());
  EXPECT_TRUE(System().music().IsPlaying());

  // Stopping the extra track brings the music volume back from 0.2 to 0.5.
  sound->StopBgmExtraAndReloadBgm();
  EXPECT_FLOAT_EQ(System().music().volume(), 0.5f);
  EXPECT_FALSE(System().musicExtra().IsPlaying());

  sound->StopBG();
  EXPECT_FALSE(System().music().IsPlaying());
  // The test still owns the clip through its own pointer, so this checks that the source has let
  // go of it, not that the clip was freed.
  EXPECT_FALSE(System().music().clip());
}

// The music switch covers the main and extra tracks, the sound switch the effects and the loop. An
// ad mutes all four, and ending it has to bring back the player's choice instead of unmuting
// everything.
TEST_F(SoundControllerTest, PlayerSwitches_MuteOnlyTheirChannelsAndOutlastTheAdMute) {
  struct Case { bool musicOff, soundOff; };
  for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "music off " << c.musicOff << ", sound off " << c.soundOff);
    engine::Audio::UseSilentBackend();
    prefs().DeleteAll();
    // The switches are stored before the component exists, because the service picks them up as it
    // starts.
    if (c.musicOff) prefs().SetInt(SoundController::kMusicOffKey, 1);
    if (c.soundOff) prefs().SetInt(SoundController::kSoundOffKey, 1);
    auto* go = engine::GameObject::Create("SoundController");
    go->AddComponent<SoundController>();
    loop.RunFrame();
    auto expect = [&](bool music, bool sfx) {
      EXPECT_EQ(System().music().mute(), music);
      EXPECT_EQ(System().musicExtra().mute(), music);
      EXPECT_EQ(System().effects().mute(), sfx);
      EXPECT_EQ(System().loop().mute(), sfx);
    };
    expect(c.musicOff, c.soundOff);
    ServiceHooks::MuteBGSound(true);  // an ad starts
    expect(true, true);
    ServiceHooks::MuteBGSound(false);  // and ends
    expect(c.musicOff, c.soundOff);
    // The service has to be gone before the next case makes its own, since a second one destroys
    // itself while the first lives.
    engine::Destroy(go);
    loop.RunFrame();
  }
}

// The tap at the end goes through the shared hook, so it also shows that the second service's
// removal did not unhook the first.
TEST_F(SoundControllerTest, ASecondService_DestroysItselfAndTheFirstKeepsTheHooks) {
  SoundController* first = Make();
  auto* second = engine::GameObject::Create("SoundController2");
  second->AddComponent<SoundController>();
  loop.RunFrame();
  EXPECT_EQ(SoundController::instance.get(), first);
  EXPECT_FALSE(engine::Scenes().Find("SoundController2"));
  CoreHooks::playSound("button_tap");
  EXPECT_TRUE(loop.RunUntil([] { return !System().Voices().empty(); }, 120));
}

}  // namespace
