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
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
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

TEST(OpenALWaveOutputTest, MenuMusicIsAudibleAndALaserShotAddsABurstAtItsTime) {
    test::TempDir dir;
    const std::string wav = dir.File("mix.wav"), config = dir.File("alsoft.conf");
    std::ofstream(config) << "[general]\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
                          << "[wave]\nfile = " << wav << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", config.c_str(), 1);

    constexpr double kShotAt = 1.2, kRunFor = 2.2;
    double shotAt = 0.0;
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
    EXPECT_LT(Windows::Mean(w.bright, shotAt + 0.5, kRunFor - 0.2), 2.0 * musicBright);
}

}  // namespace
}  // namespace sg
