// The real backend end to end: OpenAL Soft writes what it mixes into a WAV file (its "wave"
// driver), which is read back with the clip loader and measured.
//
// NOTE: OpenAL reads its driver list and configuration once, at its first use in a process,
// so no other test of this binary may open OpenAL.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/AudioSceneData.h"
#include "game/MainManager.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "scenes/BattleSound.h"
#include "support/TestUtil.h"

namespace sg {
namespace {

using Clock = std::chrono::steady_clock;

struct OnEachFrame : Component {
    std::function<void()> act;
    void OnFrame() override { act(); }
};

double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Per 10 ms window of the left channel: loudness, and loudness of the sample-to-sample change,
// which stands out for bright sounds (a laser) over mellow ones (the menu music).
struct Windows {
    static constexpr double kSeconds = 0.01;
    std::vector<double> rms, bright;
    explicit Windows(const AudioClip& clip) {
        const size_t size = size_t(kSeconds * clip.frequency());
        const size_t ch = size_t(clip.channels());
        for (size_t at = 1; at + size <= clip.frames(); at += size) {
            double level = 0, change = 0;
            for (size_t i = at; i < at + size; ++i) {
                const double v = clip.samples()[i * ch] / 32768.0,
                             prev = clip.samples()[(i - 1) * ch] / 32768.0;
                level += v * v;
                change += (v - prev) * (v - prev);
            }
            rms.push_back(std::sqrt(level / double(size)));
            bright.push_back(std::sqrt(change / double(size)));
        }
    }
    static size_t At(double seconds) { return size_t(seconds / kSeconds); }
    static double Mean(const std::vector<double>& v, double from, double to) {
        double sum = 0;
        size_t n = 0;
        for (size_t i = At(from); i < std::min(v.size(), At(to)); ++i, ++n) sum += v[i];
        return n ? sum / double(n) : 0.0;
    }
};

// Over the menu music, a laser shot; then, over the play scene's ambiance, a battle's explosion
// 400 units ahead and one 1500 units ahead, each placed and set as the play scene does.
TEST(OpenALWaveOutputTest, ALaserShotAndExplosionsNearAndFarAreHeardAtTheirTimes) {
    test::TempDir dir;
    const std::string wav = dir.File("mix.wav"), config = dir.File("alsoft.conf");
    std::ofstream(config) << "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                          << "[wave]\nfile = " << wav << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", config.c_str(), 1);

    constexpr double kShotAt = 1.2, kBattleAt = 2.2, kNearAt = 3.4, kFarAt = 5.6, kRunFor = 6.6;
    double shotAt = 0.0, battleAt = 0.0, nearAt = 0.0, farAt = 0.0;
    {
        const AudioSceneData::Clips clips = AudioSceneData::LoadClips();
        auto audio = std::make_unique<AudioSystem>(AudioBackendKind::OpenAL);
        ASSERT_EQ(audio->virtualBackend(), nullptr) << "the wave driver did not open";
        const Clock::time_point start = Clock::now();  // the file begins as the device starts
        AudioSystem::Install(audio.get());
        // The real clock: the wave driver mixes at the pace of real time.
        auto world = std::make_unique<World>(0.0);
        world->scenes().Register("Splash",
                                 SceneDesc{nullptr, [&](Scene& s) {
                                               s.CreateObject("MainManager").AddComponent<MainManager>();
                                               AudioSceneData::Build(s, clips);
                                           }});
        world->scenes().LoadSceneNow("Splash");
        AudioManager& manager = AudioManager::Instance();
        AudioSource& boom = world->CreateObject("Explosion").AddComponent<AudioSource>();
        boom.SetClip(AudioAssets::Load("Explosion.wav"));
        boom.SetSpatial(true);
        boom.SetFalloff(BattleSound::kExplosionFalloff);
        boom.SetVolume(BattleSound::kExplosionVolume);
        struct Steps : FrameSteps {
            AudioSystem* audio = nullptr;
            void Render() override { audio->Update(); }
        } steps;
        steps.audio = audio.get();
        long frame = 0;
        // The menu's and the player's calls, made from a per-frame hook as theirs are.
        world->CreateObject("Script").AddComponent<OnEachFrame>().act = [&] {
            if (frame == 1) {  // as the main menu does when it opens
                manager.StopAll(true, false);
                manager.FadeIn();
            }
            if (shotAt == 0.0 && SecondsSince(start) >= kShotAt) {
                manager.PlayFire();
                shotAt = SecondsSince(start);
            }
            if (battleAt == 0.0 && SecondsSince(start) >= kBattleAt) {  // as the play scene starts
                manager.StopAll(true, true);
                manager.PlayAmbiance();
                battleAt = SecondsSince(start);
            }
            // The listener stays at the origin looking along +z; the source is moved a little
            // before it plays, so its first samples are already placed.
            auto explodeAt = [&](double at, float distance, double& playedAt) {
                if (playedAt != 0.0 || SecondsSince(start) < at - 0.2) return;
                boom.transform().SetPosition({0.0f, 0.0f, distance});
                if (SecondsSince(start) < at) return;
                boom.Play();
                playedAt = SecondsSince(start);
            };
            explodeAt(kNearAt, 400.0f, nearAt);
            explodeAt(kFarAt, 1500.0f, farAt);
        };
        for (; SecondsSince(start) < kRunFor; ++frame) {
            world->StepFrame(steps);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        world.reset();
        AudioSystem::Install(nullptr);
        audio.reset();  // closing the device completes the file
    }

    test::LogCapture log;
    const AudioClip mix = AudioClip::Load(wav);
    ASSERT_EQ(log.Count("warning:"), 0);
    ASSERT_GT(mix.length(), kRunFor - 0.3);
    const Windows w(mix);

    const double musicLevel = Windows::Mean(w.rms, 0.5, shotAt - 0.1);
    EXPECT_GT(musicLevel, 0.03) << "the menu music should be well above silence";

    const double musicBright = Windows::Mean(w.bright, 0.5, shotAt - 0.1);
    const double shotBright = Windows::Mean(w.bright, shotAt, shotAt + 0.1);
    EXPECT_GT(shotBright, 3.0 * musicBright) << "the shot should stand out over the music";
    EXPECT_GT(Windows::Mean(w.rms, shotAt, shotAt + 0.1), musicLevel);
    // The burst begins where the shot was fired (within a mixing period or two), not before.
    size_t onset = Windows::At(0.5);
    while (onset < w.bright.size() && w.bright[onset] < 2.0 * musicBright) ++onset;
    EXPECT_NEAR(double(onset) * Windows::kSeconds, shotAt, 0.08);
    // And it dies away again under the music once the laser (0.34 s) is over.
    EXPECT_LT(Windows::Mean(w.bright, shotAt + 0.5, battleAt - 0.1), 2.0 * musicBright);

    // Both explosions rise well out of the ambiance, the far one clearly less.
    const double bedLevel = Windows::Mean(w.rms, battleAt + 0.6, nearAt - 0.1);
    const double nearLevel = Windows::Mean(w.rms, nearAt, nearAt + 0.5);
    const double farLevel = Windows::Mean(w.rms, farAt, farAt + 0.5);
    EXPECT_GT(bedLevel, 0.01) << "the ambiance plays";
    EXPECT_GT(farLevel, 1.6 * bedLevel) << "a kill at 1500 units is heard";
    EXPECT_GT(nearLevel, 1.8 * farLevel) << "and quieter than one at 400";
    size_t atFullScale = 0;
    for (size_t i = 0; i < mix.frames() * size_t(mix.channels()); ++i)
        atFullScale += std::abs(int(mix.samples()[i])) >= 32767;
    EXPECT_EQ(atFullScale, 0u);
}

}  // namespace
}  // namespace sg
