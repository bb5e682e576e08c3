/*
 * Plays a real AudioManager against a virtual audio backend and checks volumes, voices, playback
 * positions and log lines frame by frame. The fixture loads a start-up scene holding the manager;
 * the tests then call it directly and step the world, 0.02 s a frame unless told otherwise. A
 * source's volume is a product of its group's level, which fades move, and its own base; the
 * player's mix and the voice ducking come on top, in the backend's gain. Many expected numbers
 * count frames, so an added step shifts them.
 */
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "audio/AudioSceneData.h"
#include "game/Enums.h"
#include "game/MainManager.h"
#include "game/PlayerOptions.h"
#include "platform/app/SettingsStore.h"
#include "platform/audio/VirtualAudioWorld.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "support/TestUtil.h"

namespace sg {
namespace {

using Planet = Enums::Planet;

// A mono clip of one constant value at 1000 samples a second, so a sample is a millisecond: 0.05 s
// gives 50 of them. The tests rely on its length and name, not on its sound.
AudioClip Tone(const char* name, float seconds) {
    const int rate = 1000;
    return AudioClip::FromSamples(name, std::vector<int16_t>(size_t(seconds * rate), 1000), rate, 1);
}

// The planets' order matters: the narration test expects Jupiter at index 1 and Mars at index 2 of
// the manager's list.
AudioSceneData::Clips TestClips() {
    AudioSceneData::Clips c;
    c.menuMusic = Tone("MenuMusic", 10.0f);
    c.ambiance = Tone("SpaceAmbiance", 10.0f);
    c.buttonClick = Tone("ButtonClick", 0.05f);
    c.fire = Tone("Laser", 0.3f);
    c.laserImpact = Tone("LaserImpact", 0.4f);
    c.enemyAlarm = Tone("EnemyAlarm", 0.45f);
    c.armorHit = Tone("Hit", 0.3f);
    c.pain = {Tone("Pain1", 0.5f), Tone("Pain2", 0.5f)};
    c.deadEffect = {Tone("Dead", 2.0f)};
    for (const char* body :
         {"Earth", "Jupiter", "Mars", "Mercury", "Neptune", "Pluto", "Saturn", "Sun", "Uranus", "Venus"})
        c.planets.push_back(Tone(body, 20.0f));
    return c;
}

// The start-up scene holds the clock and the audio manager; the menu scene holds nothing.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        // A fixed seed keeps the random choice of pain cry the same from run to run.
        Random::InitState(7);
        w.world().scenes().Register("Splash",
                                    SceneDesc{nullptr, [this](Scene& s) {
                                                  s.CreateObject("MainManager").AddComponent<MainManager>();
                                                  AudioSceneData::Build(s, clips);
                                              }});
        w.world().scenes().Register("MainMenu", SceneDesc{nullptr, [](Scene& s) { s.CreateObject("Menu"); }});
        w.world().scenes().LoadSceneNow("Splash");
        w.Step();  // so the first fade step has a frame time to use
        m = &AudioManager::Instance();
    }
    // Runs the fades to their end, as the main menu does on creation.
    void MenuFadeIn() {
        m->StopAll(true, false);
        m->FadeIn();
        // A step adds 2.5 * 0.02 = 0.05, and the first is taken inside FadeIn, so 13 frames reach
        // the 0.7 ceiling; 20 leave a margin.
        w.Step(20);
    }
    const VirtualAudioBackend::Voice* Main(AudioSource* s) { return w.virt().Main(s->handle()); }
    size_t OneShots(AudioSource* s) { return w.virt().OneShots(s->handle()).size(); }

    // Declared before the world, so the clips exist when the scene builder reads them and outlive
    // the world that plays them.
    AudioSceneData::Clips clips = TestClips();
    test::VirtualAudioWorld w;
    AudioManager* m = nullptr;
};

TEST_F(AudioManagerTest, GroupsScaleEachSourceByItsBaseVolume) {
    m->SetSfxVolume(0.5f);
    m->SetMusicVolume(0.5f);
    // The expected volume is 0.5 times the source's base: 0.7 for the click gives 0.35, 0.6 for
    // the menu music 0.3, 0.5 for the alarm and the armour hit 0.25, and 1 for the rest 0.5.
    const struct {
        AudioSource* source;
        float volume;
    } cases[] = {
        {m->buttonClickSource, 0.35f}, {m->enemyAlarmSource, 0.25f}, {m->armorHitSource, 0.25f},
        {m->fireSource, 0.5f},         {m->painSource, 0.5f},        {m->deadEffectSource, 0.5f},
        {m->laserImpactSource, 0.5f},  {m->planetSource, 0.5f},      {m->ambianceSource, 0.5f},
        {m->menuMusicSource, 0.3f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.source->volume(), c.volume) << c.source->sceneObject().name();
    EXPECT_FLOAT_EQ(m->SfxVolume(), 0.5f);
}

TEST_F(AudioManagerTest, ItsObjectAndARunningFadeSurviveSceneLoads) {
    m->FadeIn();
    w.Step(5);
    // The fade stands at 0.30 here, after its immediate step and five frames. Reaching 0.7
    // afterwards shows that it went on in the new scene rather than ending with the old one.
    w.world().scenes().LoadSceneNow("MainMenu");
    EXPECT_EQ(&AudioManager::Instance(), m);
    EXPECT_TRUE(m->sceneObject().survivesSceneLoads());
    ASSERT_TRUE(m->menuMusicSource->isPlaying());
    w.Step(20);
    EXPECT_NEAR(m->menuMusicSource->volume(), 0.7f * 0.6f, 1e-5f);
    w.world().scenes().LoadSceneNow("Splash");  // the start-up scene again would make a second one
    EXPECT_EQ(&AudioManager::Instance(), m) << "the first lookup's instance stays registered";
}

TEST_F(AudioManagerTest, MenuFadeInStartsTheMusicOnceAndRisesAtTwoAndAHalfPerSecond) {
    test::LogCapture log;
    m->StopAll(true, false);
    m->FadeIn();
    EXPECT_TRUE(m->menuMusicSource->isPlaying()) << "the first step runs at once";
    EXPECT_NEAR(m->menuMusicSource->volume(), 0.05f * 0.6f, 1e-5f);
    EXPECT_NEAR(m->buttonClickSource->volume(), 0.05f * 0.7f, 1e-5f);
    EXPECT_FALSE(m->fireSource->isPlaying()) << "the effects fade only sets volumes";
    // 12 frames on top of the immediate 0.05 give 0.65; the next ten would overshoot to 1.15
    // without the ceiling at 0.7.
    w.Step(12);
    EXPECT_NEAR(m->menuMusicSource->volume(), 0.65f * 0.6f, 1e-5f);
    w.Step(10);
    EXPECT_NEAR(m->menuMusicSource->volume(), 0.7f * 0.6f, 1e-5f);
    EXPECT_NEAR(m->enemyAlarmSource->volume(), 0.7f * 0.5f, 1e-5f);
    EXPECT_EQ(log.Count("audio: music start MenuMusic"), 1);
}

TEST_F(AudioManagerTest, FadeInToAZeroMusicVolumeEndsAtOnce) {
    m->SetMusicVolume(0.0f);
    m->FadeIn();
    w.Step(20);
    EXPECT_FALSE(m->menuMusicSource->isPlaying());
}

TEST_F(AudioManagerTest, StopAllStopsTheGroupsAsked) {
    const struct {
        bool sfx, music;
        bool fireAfter, musicAfter, ambianceAfter;
    } cases[] = {
        {true, false, false, true, false},  // the ambiance is an effect too
        {false, true, true, false, false},
        {false, false, true, true, true},
    };
    for (const auto& c : cases) {
        m->PlayMenuMusic();
        m->PlayAmbiance();
        // A looping shot can't end by itself, so only StopAll explains a silent fireSource.
        m->fireSource->SetLoop(true);
        m->PlayFire();
        m->StopAll(c.sfx, c.music);
        EXPECT_EQ(m->fireSource->isPlaying(), c.fireAfter) << c.sfx << c.music;
        EXPECT_EQ(m->menuMusicSource->isPlaying(), c.musicAfter) << c.sfx << c.music;
        EXPECT_EQ(m->ambianceSource->isPlaying(), c.ambianceAfter) << c.sfx << c.music;
        m->StopAll(true, true);
    }
}

TEST_F(AudioManagerTest, MuteStopsItsGroupAndUnmutingRestartsNothing) {
    MenuFadeIn();
    m->PlayAmbiance();
    m->SetMusicMute(true);
    EXPECT_FALSE(m->menuMusicSource->isPlaying());
    EXPECT_TRUE(m->menuMusicSource->mute());
    EXPECT_TRUE(m->ambianceSource->isPlaying()) << "the ambiance is not music";
    m->SetMusicMute(false);
    // The wait gives a delayed restart the chance to show up; the music returns only with the
    // explicit PlayMenuMusic below.
    w.Step(10);
    EXPECT_FALSE(m->menuMusicSource->isPlaying());
    m->PlayMenuMusic();
    EXPECT_TRUE(m->menuMusicSource->isPlaying());

    m->SetSfxMute(true);
    EXPECT_TRUE(m->SfxMute());
    EXPECT_FALSE(m->ambianceSource->isPlaying());
    for (AudioSource* s :
         {m->buttonClickSource, m->fireSource, m->ambianceSource, m->painSource, m->deadEffectSource,
          m->laserImpactSource, m->planetSource, m->enemyAlarmSource, m->armorHitSource})
        EXPECT_TRUE(s->mute()) << s->sceneObject().name();
    m->PlayFire();
    EXPECT_FLOAT_EQ(w.virt().Gain(m->fireSource->handle()), 0.0f) << "a muted source plays unheard";
}

TEST_F(AudioManagerTest, PainIsDroppedWhileACrySoundsButDeathAlwaysPlays) {
    // Both calls fall in the same frame, so the second finds the first cry sounding and is dropped
    // rather than queued. After 0.6 s the source is free again and takes a new one.
    m->PlayPain();
    m->PlayPain();
    ASSERT_EQ(OneShots(m->painSource), 1u);
    const std::string first = w.virt().OneShots(m->painSource->handle())[0].clip.name();
    EXPECT_TRUE(first == "Pain1" || first == "Pain2") << first;
    w.Step(30);  // the cry (0.5 s) is over
    m->PlayPain();
    EXPECT_EQ(OneShots(m->painSource), 1u);

    m->PlayDeadEffect();
    m->PlayDeadEffect();
    EXPECT_EQ(OneShots(m->deadEffectSource), 2u);
    EXPECT_FLOAT_EQ(w.virt().OneShots(m->deadEffectSource->handle())[1].volumeScale, 1.0f);
}

TEST_F(AudioManagerTest, NarrationInProgressIsNeverReplacedAndStopsOnRequest) {
    test::LogCapture log;
    m->PlayPlanet(Planet::jupiter);
    // Ignored, as Jupiter is still speaking: the clip stays the one at index 1 and no second start
    // is logged.
    m->PlayPlanet(Planet::mars);
    ASSERT_NE(Main(m->planetSource), nullptr);
    EXPECT_TRUE(Main(m->planetSource)->clip == m->planetSounds[1]);
    EXPECT_EQ(log.Count("audio: narration"), 1);
    EXPECT_TRUE(log.Contains("audio: narration Jupiter start"));

    m->StopPlanet();
    EXPECT_FALSE(m->planetSource->isPlaying());
    EXPECT_TRUE(log.Contains("audio: narration Jupiter stop"));
    m->StopPlanet();
    EXPECT_EQ(log.Count("stop"), 1) << "stopping a silent narration logs nothing";

    m->PlayPlanet(Planet::mars);
    EXPECT_TRUE(Main(m->planetSource)->clip == m->planetSounds[2]);
    m->StopPlanet();
    m->PlayPlanet(Planet(42));  // outside the enumeration: the clip it holds
    EXPECT_TRUE(Main(m->planetSource)->clip == m->planetSounds[2]);
    m->StopPlanet();
    m->PlayPlanet(Planet::sun);
    EXPECT_EQ(Main(m->planetSource)->clip.name(), "Sun");
}

TEST_F(AudioManagerTest, AlarmsStackAndOneStopSilencesThemAll) {
    m->PlayEnemyAlarm();
    // This is 0.2 s into a clip of 0.45 s, so the first alarm still sounds when the second joins
    // it.
    w.Step(10);
    m->PlayEnemyAlarm();
    EXPECT_EQ(OneShots(m->enemyAlarmSource), 2u);
    m->StopEnemyAlarm();
    EXPECT_FALSE(m->enemyAlarmSource->isPlaying());
    EXPECT_EQ(OneShots(m->enemyAlarmSource), 0u);
}

TEST_F(AudioManagerTest, OneShotEffectsAndRestartingEffects) {
    MenuFadeIn();
    m->PlayLaserImpact();
    ASSERT_EQ(OneShots(m->laserImpactSource), 1u);
    EXPECT_FLOAT_EQ(w.virt().OneShots(m->laserImpactSource->handle())[0].volumeScale, 0.4f);
    EXPECT_FLOAT_EQ(w.virt().Gain(m->laserImpactSource->handle()), 0.7f);

    const struct {
        void (*play)(AudioManager&);
        AudioSource* (*source)(AudioManager&);
    } restarting[] = {
        {[](AudioManager& a) { a.PlayFire(); }, [](AudioManager& a) { return a.fireSource; }},
        {[](AudioManager& a) { a.PlayArmorHit(); }, [](AudioManager& a) { return a.armorHitSource; }},
        {[](AudioManager& a) { a.PlayButtonClick(); }, [](AudioManager& a) { return a.buttonClickSource; }},
    };
    for (const auto& c : restarting) {
        AudioSource* s = c.source(*m);
        c.play(*m);
        // Two frames are 0.04 s, still inside the click's 0.05 s, the shortest clip here. A third
        // would run past its end and break the position check.
        w.Step(2);
        EXPECT_NEAR(s->time(), 0.04f, 1e-4f) << s->sceneObject().name();
        c.play(*m);  // from the start of its clip again, not alongside
        EXPECT_FLOAT_EQ(s->time(), 0.0f) << s->sceneObject().name();
        EXPECT_TRUE(s->isPlaying()) << s->sceneObject().name();
        EXPECT_EQ(OneShots(s), 0u) << s->sceneObject().name();
    }
}

TEST_F(AudioManagerTest, MusicFadeOutStopsTheMusicInTheStepThatReachesTheFloor) {
    MenuFadeIn();
    m->FadeOutOnlyMusic();  // 0.7 down by 0.05 a step: 14 steps to reach 0.02 or below
    // The call takes the first step itself, to 0.65, so 12 frames arrive at 0.05, still above the
    // floor. The 14th step reaches 0 and must stop the track in that same frame.
    w.Step(12);
    EXPECT_TRUE(m->menuMusicSource->isPlaying());
    EXPECT_NEAR(m->menuMusicSource->volume(), 0.05f * 0.6f, 1e-5f);
    w.Step(1);
    EXPECT_FALSE(m->menuMusicSource->isPlaying());
    EXPECT_NEAR(m->menuMusicSource->volume(), 0.0f, 1e-5f);
}

TEST_F(AudioManagerTest, EffectsFadeOutStopsEveryEffect) {
    MenuFadeIn();
    m->PlayAmbiance();
    m->PlayEnemyAlarm();
    m->FadeOutOnlySfx();
    // 20 frames are 0.4 s, less than the alarm's 0.45 s, so its silence comes from the fade and
    // not from the clip running out.
    w.Step(20);
    for (AudioSource* s : {m->enemyAlarmSource, m->ambianceSource})
        EXPECT_FALSE(s->isPlaying()) << s->sceneObject().name();
    EXPECT_TRUE(m->menuMusicSource->isPlaying());
}

TEST_F(AudioManagerTest, FadesMoveByRealTimeWhileThePauseHoldsGameTime) {
    // At this scale a frame holds only 0.001 s of game time; a fade that followed it would rise by
    // 0.0025 instead of 0.05.
    Time::SetTimeScale(0.05f);
    w.Step();  // the clock learns a real frame of 0.02 s
    m->FadeInOnlyMusic();
    EXPECT_NEAR(m->menuMusicSource->volume(), 0.05f * 0.6f, 1e-5f);
    // 0.1 s at 2.5 a second adds 0.25 to the 0.05 already there. Uncapped, the half second would
    // add 1.25 and jump straight to the ceiling.
    w.Step(1, 0.5);  // a long real gap counts as 0.1 s
    EXPECT_NEAR(m->menuMusicSource->volume(), 0.30f * 0.6f, 1e-5f);
    w.Step(1, 0.02);
    EXPECT_NEAR(m->menuMusicSource->volume(), 0.35f * 0.6f, 1e-5f);
}

TEST_F(AudioManagerTest, PlayMenuMusicRecentresAndRestartsAPausedTrack) {
    m->transform().SetLocalPosition(Vec3(5, 0, 3));
    MenuFadeIn();
    // Puts the track well past its start, so a position of 0 later means a restart and not a
    // resume.
    w.Step(30);
    m->menuMusicSource->Pause();
    m->PlayMenuMusic();
    EXPECT_EQ(m->transform().localPosition(), Vec3(0.0f));
    EXPECT_TRUE(m->menuMusicSource->isPlaying());
    EXPECT_FLOAT_EQ(m->menuMusicSource->time(), 0.0f);
    w.Step(10);
    m->PlayMenuMusic();  // already playing: carries on
    EXPECT_NEAR(m->menuMusicSource->time(), 0.2f, 1e-4f);
}

TEST_F(AudioManagerTest, AmbianceFadesInUnlessItIsAlreadyPlaying) {
    m->PlayAmbiance();
    EXPECT_TRUE(m->ambianceSource->isPlaying());
    w.Step(20);
    EXPECT_NEAR(m->ambianceSource->volume(), 0.7f, 1e-5f);
    // A second call must not start the fade over, which would drop the volume back to its first
    // step.
    m->PlayAmbiance();
    EXPECT_NEAR(m->ambianceSource->volume(), 0.7f, 1e-5f) << "no dip while it plays";
    m->PauseAmbiance();
    EXPECT_FALSE(m->ambianceSource->isPlaying());
    m->FadeInOnlyAmbiance();
    EXPECT_TRUE(m->ambianceSource->isPlaying());
    m->StopAmbiance();
    EXPECT_FALSE(m->ambianceSource->isPlaying());
}

// The player's mix: each group at its share of the game's level, and the voice ducking music and
// ambiance while it speaks, gliding down in a quarter of a second and back in half of one.
TEST_F(AudioManagerTest, ThePlayersMixScalesEachGroupAndTheVoiceDucksMusicAndAmbiance) {
    using Option = PlayerOptions::Option;
    test::TempDir dir;
    SettingsStore store(dir.path());
    SettingsStore::Install(&store);
    PlayerOptions::ResetToDefaults();
    MenuFadeIn();
    m->PlayAmbiance();
    w.Step(20);
    auto gain = [&](AudioSource* s) { return w.virt().Gain(s->handle()); };
    // Defaults: the mix as the game had it.
    EXPECT_NEAR(gain(m->menuMusicSource), 0.42f, 1e-5f);
    EXPECT_NEAR(gain(m->ambianceSource), 0.7f, 1e-5f);
    EXPECT_NEAR(gain(m->planetSource), 0.7f, 1e-5f);

    PlayerOptions::Set(Option::musicVolume, 50);
    PlayerOptions::Set(Option::effectsVolume, 40);
    PlayerOptions::Set(Option::voiceVolume, 80);
    w.Step();
    // The player's share multiplies the game's level: 0.7 * 0.6 * 0.5 = 0.21 for the music, 0.7 *
    // 0.4 = 0.28 for the ambiance, 0.7 * 0.7 * 0.4 = 0.196 for the click and 0.7 * 0.8 = 0.56 for
    // the voice.
    EXPECT_NEAR(gain(m->menuMusicSource), 0.21f, 1e-5f);
    EXPECT_NEAR(gain(m->ambianceSource), 0.28f, 1e-5f);
    EXPECT_NEAR(gain(m->buttonClickSource), 0.196f, 1e-5f);
    EXPECT_NEAR(gain(m->planetSource), 0.56f, 1e-5f) << "the voice has its own share, not the effects'";
    EXPECT_NEAR(m->ambianceSource->volume(), 0.7f, 1e-5f) << "the game's own level is untouched";

    m->PlayPlanet(Planet::earth);
    // Frames of 0.025 s divide both glides evenly: 5 of 10 on the way down, 10 of 20 on the way
    // back. The second stretch of each runs one frame over, so the gain must land exactly on its
    // end value and not overshoot.
    w.Step(5, 0.025);  // half of the way down
    EXPECT_NEAR(m->duckGain(), 1.0f - 0.5f * (1.0f - AudioManager::kDuckGain), 1e-4f);
    w.Step(6, 0.025);
    EXPECT_FLOAT_EQ(m->duckGain(), AudioManager::kDuckGain);
    EXPECT_NEAR(gain(m->menuMusicSource), 0.21f * AudioManager::kDuckGain, 1e-5f);
    EXPECT_NEAR(gain(m->ambianceSource), 0.28f * AudioManager::kDuckGain, 1e-5f);
    EXPECT_NEAR(gain(m->fireSource), 0.28f, 1e-5f) << "effects are not ducked";
    EXPECT_NEAR(gain(m->planetSource), 0.56f, 1e-5f);

    m->StopPlanet();
    w.Step(10, 0.025);  // half of the way back
    EXPECT_NEAR(m->duckGain(), 1.0f - 0.5f * (1.0f - AudioManager::kDuckGain), 1e-4f);
    w.Step(11, 0.025);
    EXPECT_FLOAT_EQ(m->duckGain(), 1.0f);

    PlayerOptions::Set(Option::voiceDucking, 0);
    m->PlayPlanet(Planet::mars);
    // Half a second is twice the time the glide down takes, so a duck would have shown by now.
    w.Step(20, 0.025);
    EXPECT_FLOAT_EQ(m->duckGain(), 1.0f) << "ducking off";
    EXPECT_NEAR(gain(m->ambianceSource), 0.28f, 1e-5f);
    // The store is a local and the fixture outlives this body, so the options are reset while it
    // is still installed, and the pointer is cleared before the store goes.
    PlayerOptions::ResetToDefaults();
    SettingsStore::Install(nullptr);
}

}  // namespace
}  // namespace sg
