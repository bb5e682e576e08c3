/*
 * Checks playing, pausing, volume and lifetime of audio sources against a virtual backend that
 * keeps time by steps instead of real sound. Calls on an AudioSource pass through the audio system
 * to the backend under the source's handle, and the tests read the result back from the backend by
 * that same handle. Time moves only in w.Step, by 0.02 s a step, so the expected positions can be
 * worked out exactly. The last two tests leave the fixture and check which backend an audio system
 * falls back to.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/VirtualAudioBackend.h"
#include "platform/audio/VirtualAudioWorld.h"
#include "support/TestUtil.h"

namespace sg {
namespace {

using Kind = VirtualAudioBackend::Event::Kind;

// At 1000 samples a second one sample lasts a millisecond, so 0.5 s is 500 samples. The value
// itself is constant; the tests only care about length and name.
AudioClip Tone(const char* name, float seconds) {
    const int rate = 1000;
    return AudioClip::FromSamples(name, std::vector<int16_t>(size_t(seconds * rate), 1000), rate, 1);
}

class AudioSourceTest : public ::testing::Test {
protected:
    // The scene object belongs to the world, so the reference is good until that object is
    // destroyed. Without an argument the source gets an empty clip, enough for tests of volume
    // alone.
    AudioSource& MakeSource(const AudioClip& clip = AudioClip()) {
        AudioSource& s = w.world().CreateObject("Source").AddComponent<AudioSource>();
        s.SetClip(clip);
        return s;
    }
    // Searches from the newest event back and gives null when there is none of that kind, so a
    // caller must check before reading it.
    const VirtualAudioBackend::Event* Last(Kind kind) const {
        const auto& events = const_cast<test::VirtualAudioWorld&>(w).virt().events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->kind == kind) return &*it;
        return nullptr;
    }
    test::VirtualAudioWorld w;
};

TEST_F(AudioSourceTest, PlaysItsClipOnceAndEndsAfterItsLength) {
    // Switched on before Play, so that the events of this playback are kept for Last to find.
    w.virt().SetRecording(true);
    AudioSource& s = MakeSource(Tone("Beep", 1.0f));
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    // 25 steps are 0.5 s. The next 20 reach 0.9 s, still inside the one-second clip, and 10 more
    // reach 1.1 s, past its end.
    w.Step(25);
    EXPECT_NEAR(s.time(), 0.5f, 0.001f);
    w.Step(20);
    EXPECT_TRUE(s.isPlaying());
    w.Step(10);
    EXPECT_FALSE(s.isPlaying());
    ASSERT_NE(Last(Kind::End), nullptr);
    // The event carries the time the clip ran out, not the 1.1 s the world has reached by now.
    EXPECT_NEAR(Last(Kind::End)->at, 1.0, 0.001);
    EXPECT_EQ(Last(Kind::End)->clip.name(), "Beep");

    s.Play();  // again from the start
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlaying) {
    AudioSource& s = MakeSource(Tone("Loop", 0.5f));
    s.SetLoop(true);
    s.Play();
    w.Step(40);  // 0.8 s in
    EXPECT_TRUE(s.isPlaying());
    // 0.8 s into a 0.5 s loop is 0.3 s into the second round.
    EXPECT_NEAR(s.time(), 0.3f, 0.001f);
}

TEST_F(AudioSourceTest, OneShotsSoundAlongsideAtScaledGainAndStopSilencesAll) {
    AudioSource& s = MakeSource(Tone("Music", 5.0f));
    s.SetVolume(0.5f);
    s.PlayOneShot(Tone("Shot", 0.2f), 0.4f);
    EXPECT_TRUE(s.isPlaying()) << "a one-shot alone counts as playing";
    EXPECT_EQ(w.virt().Main(s.handle()), nullptr) << "a one-shot does not take the assigned clip's place";
    s.Play();
    s.PlayOneShot(Tone("Shot", 0.2f), 1.0f);
    ASSERT_EQ(w.virt().OneShots(s.handle()).size(), 2u);
    // The source's volume and the shot's own scale multiply: 0.5 * 0.4 = 0.2. Index 0 is the first
    // shot, so they are listed in the order they were started.
    EXPECT_FLOAT_EQ(w.virt().Gain(s.handle()) * w.virt().OneShots(s.handle())[0].volumeScale, 0.2f);
    EXPECT_EQ(s.clip().name(), "Music");

    w.Step(11);  // the shots (0.2 s) are over, the music goes on
    EXPECT_TRUE(w.virt().OneShots(s.handle()).empty());
    EXPECT_NE(w.virt().Main(s.handle()), nullptr);

    // The earlier shots have ended, so a new one is needed for Stop to have both a clip and a
    // one-shot to silence.
    s.PlayOneShot(Tone("Shot", 0.2f), 1.0f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(w.virt().Main(s.handle()), nullptr);
    EXPECT_TRUE(w.virt().OneShots(s.handle()).empty());
}

TEST_F(AudioSourceTest, PauseHoldsClipAndOneShotsUntilUnPause) {
    AudioSource& s = MakeSource(Tone("Music", 2.0f));
    s.Play();
    s.PlayOneShot(Tone("Shot", 0.5f));
    w.Step(10);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // 50 steps are a whole second, longer than the 0.5 s shot. That it is still listed afterwards
    // shows one-shots are held too, not just the clip.
    w.Step(50);
    EXPECT_NEAR(s.time(), 0.2f, 0.001f);
    ASSERT_EQ(w.virt().OneShots(s.handle()).size(), 1u);
    s.UnPause();
    EXPECT_TRUE(s.isPlaying());
    w.Step(10);
    // 0.2 s before the pause and 0.2 s after it; the second in between doesn't count.
    EXPECT_NEAR(s.time(), 0.4f, 0.001f);
}

TEST_F(AudioSourceTest, MuteSilencesWithoutStopping) {
    AudioSource& s = MakeSource(Tone("Music", 2.0f));
    s.SetVolume(0.6f);
    s.Play();
    s.SetMute(true);
    EXPECT_FLOAT_EQ(w.virt().Gain(s.handle()), 0.0f);
    EXPECT_TRUE(s.isPlaying());
    s.SetMute(false);
    // The gain returns to 0.6 without a new SetVolume, so muting must not overwrite the stored
    // volume.
    EXPECT_FLOAT_EQ(w.virt().Gain(s.handle()), 0.6f);
}

TEST_F(AudioSourceTest, VolumeIsHeldToZeroToOne) {
    AudioSource& s = MakeSource();
    const struct { float given, kept; } cases[] = {{-1.0f, 0.0f}, {0.35f, 0.35f}, {2.0f, 1.0f}};
    for (const auto& c : cases) {
        s.SetVolume(c.given);
        EXPECT_FLOAT_EQ(s.volume(), c.kept) << c.given;
        // The kept value is checked at the backend as well, so that an out-of-range gain can't be
        // passed on while the getter shows the corrected one.
        EXPECT_FLOAT_EQ(w.virt().Gain(s.handle()), c.kept) << c.given;
    }
}

TEST_F(AudioSourceTest, SwitchedOffSourceStopsAndStaysSilent) {
    AudioSource& s = MakeSource(Tone("Music", 2.0f));
    s.Play();
    s.sceneObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
    // Both ways of playing must be ignored while the object is inactive, not just cut off at the
    // moment it is switched off.
    s.Play();
    s.PlayOneShot(Tone("Shot", 0.2f));
    EXPECT_FALSE(s.isPlaying());
    s.sceneObject().SetActive(true);
    s.Play();
    // Disabling the component alone must stop the sound just as deactivating the whole object did
    // above.
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, HandleOfADestroyedSourceIsStaleAndReachesNothing) {
    AudioSource& first = MakeSource(Tone("Music", 2.0f));
    // A copy, because the source and its own handle are gone after the next lines.
    const AudioSourceHandle old = first.handle();
    SceneObject::Destroy(first.sceneObject());
    // The step lets the destruction take effect before the handle is tried.
    w.Step();
    EXPECT_FALSE(w.audio().IsValid(old));
    AudioSource& second = MakeSource(Tone("Other", 2.0f));
    // Old and new handle share an index here, so the index alone can't tell them apart. Without a
    // further check, the calls below would reach the new source.
    EXPECT_EQ(second.handle().index, old.index) << "the freed slot is reused";
    w.audio().Play(old, Tone("Stale", 1.0f));
    w.audio().SetGain(old, 0.1f);
    EXPECT_FALSE(second.isPlaying());
    // 1.0 is the gain of an untouched source; 0.1 here would mean that the stale handle got
    // through.
    EXPECT_FLOAT_EQ(w.virt().Gain(second.handle()), 1.0f);
}

TEST_F(AudioSourceTest, SilentClipNeverSounds) {
    AudioSource& s = MakeSource(AudioClip::Silent("Missing"));
    s.Play();
    s.PlayOneShot(AudioClip::Silent("Missing"));
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, SettingsGivenBeforeCreationReachTheBackend) {
    // Filled in by the scene's build callback below, so it is valid only once LoadSceneNow has
    // run.
    AudioSource* s = nullptr;
    w.world().scenes().Register("Scene",
                                SceneDesc{nullptr, [&](Scene& scene) {
                                              s = &scene.CreateObject("Source").AddComponent<AudioSource>();
                                              // Set while the scene is still being built. The
                                              // values must be kept until the backend has a voice
                                              // for the source, or it would play at full volume
                                              // and without looping.
                                              s->SetVolume(0.3f);
                                              s->SetLoop(true);
                                          }});
    w.world().scenes().LoadSceneNow("Scene");
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(w.virt().Gain(s->handle()), 0.3f);
    EXPECT_TRUE(w.virt().Loop(s->handle()));
}

TEST_F(AudioSourceTest, ListenerIsHeardFromWhereItsObjectIsAtTheEndOfTheFrame) {
    SceneObject& head = w.world().CreateObject("Head");
    head.AddComponent<AudioListener>();
    head.transform().SetPosition(Vec3(1, 2, 3));
    // The object was moved after the listener was added, so the backend must take the position
    // during the step, not when the component is created.
    w.Step();
    EXPECT_EQ(w.virt().listenerPosition(), Vec3(1, 2, 3));
}

TEST(AudioSystemTest, WithNoneInstalledAVirtualSystemServes) {
    // Clears whatever an earlier test may have installed, so that Get has to supply a system by
    // itself.
    AudioSystem::Install(nullptr);
    EXPECT_NE(AudioSystem::Get().virtualBackend(), nullptr);
}

TEST(AudioSystemTest, NoAudioDeviceGivesOneWarningAndTheVirtualBackend) {
    // No OpenAL driver exists under this name, so opening a device fails as on a machine
    // without sound. OpenAL reads it once, at its first use in the process: this test is the
    // only one of this program that opens OpenAL.
    setenv("ALSOFT_DRIVERS", "sg-no-such-driver", 1);
    // Opened before the AudioSystem is built, since the warning comes from its constructor.
    test::LogCapture log;
    AudioSystem audio(AudioBackendKind::OpenAL);
    // OpenAL was asked for, so a virtual backend here means the system replaced it by itself and
    // the game can run on without sound.
    EXPECT_NE(audio.virtualBackend(), nullptr);
    EXPECT_EQ(log.Count("warning:"), 1);
    EXPECT_TRUE(log.Contains("no audio device"));
}

}  // namespace
}  // namespace sg
