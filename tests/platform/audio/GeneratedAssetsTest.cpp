#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioClip.h"
#include "support/TestUtil.h"

namespace sg {
namespace {

// The first channel of a span of a clip, as -1…1.
std::vector<double> Span(const AudioClip& clip, double from, double to) {
    std::vector<double> out;
    // Seconds become a frame index, rounded down: 0.25 s at 44100 Hz is frame 11025.
    const size_t begin = size_t(from * clip.frequency());
    // A stretch that runs past the end of the clip is cut short here, so the loop stays inside the
    // samples.
    const size_t end = std::min(clip.frames(), size_t(to * clip.frequency()));
    // Channels are interleaved, so frame 3 of a stereo clip starts at sample 6. Dividing by 32768
    // maps the lowest 16-bit value to exactly -1.
    for (size_t i = begin; i < end; ++i) out.push_back(clip.samples()[i * size_t(clip.channels())] / 32768.0);
    return out;
}

double Rms(const std::vector<double>& s) {
    double sum = 0;
    for (double v : s) sum += v * v;
    // An empty stretch counts as silence, which avoids dividing by zero.
    return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
}

// Sign changes per second: a rough measure of how high a sound sits.
double Crossings(const std::vector<double>& s, int rate) {
    size_t n = 0;
    // Zero counts as positive, so digital silence has no crossings. A plain tone changes sign
    // twice a cycle: 440 Hz gives about 880 a second.
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    // For example, 80 changes in 1764 samples at 44100 Hz are 2000 a second.
    return s.empty() ? 0.0 : double(n) * rate / double(s.size());
}

struct Expect {
    const char* file;
    int channels;
    double minSeconds, maxSeconds;
    bool loop;
};

const Expect kSounds[] = {
    {"Laser.wav", 1, 0.2, 0.6, false},
    {"LaserImpact.wav", 1, 0.2, 0.8, false},
    {"Explosion.wav", 1, 1.5, 3.5, false},
    {"EnemyAlarm.wav", 1, 0.1, 0.25, false},  // over well before its next call, half a second on
    {"Hit.wav", 1, 0.2, 0.8, false},
    {"ButtonClick.wav", 1, 0.02, 0.1, false},
    {"MenuMusic.wav", 2, 10.0, 40.0, true},
    {"PlayMusic.wav", 2, 10.0, 40.0, true},
    {"SpaceAmbiance.wav", 2, 10.0, 40.0, true},
};

TEST(GeneratedAssetsTest, SoundsAreAudibleUnclippedAndLoopsRunOnSeamlessly) {
    for (const Expect& e : kSounds) {
        test::LogCapture log;
        const AudioClip clip = AudioAssets::Load(e.file);
        // The assertion ends the whole test, so the sounds after a missing one are not measured.
        ASSERT_EQ(log.Count("warning:"), 0) << e.file << ": is the asset target built?";
        EXPECT_EQ(clip.channels(), e.channels) << e.file;
        EXPECT_GE(clip.length(), e.minSeconds) << e.file;
        EXPECT_LE(clip.length(), e.maxSeconds) << e.file;

        // Peaks are looked for in all channels, while Span reads just the first.
        const size_t n = clip.frames() * size_t(clip.channels());
        int peak = 0;
        size_t atFullScale = 0;
        for (size_t i = 0; i < n; ++i) {
            // As an int, -32768 turns into 32768, so both ends of the 16-bit range count as full
            // scale below.
            const int v = std::abs(int(clip.samples()[i]));
            peak = std::max(peak, v);
            atFullScale += v >= 32767;
        }
        EXPECT_EQ(atFullScale, 0u) << e.file << " clips";
        EXPECT_LT(peak, 32000) << e.file;
        EXPECT_GT(Rms(Span(clip, 0, clip.length())), 0.03) << e.file << " is too quiet";

        if (!e.loop) continue;
        // The step from the last sample back to the first is no bigger than steps elsewhere.
        const std::vector<double> all = Span(clip, 0, clip.length());
        std::vector<double> steps;
        for (size_t i = 1; i < all.size(); ++i) steps.push_back(std::fabs(all[i] - all[i - 1]));
        // Picks the step that about one in a thousand exceeds, so a few extreme jumps cannot raise
        // the limit. With 1000000 steps the index is 999000; nth_element puts the right value
        // there without a full sort.
        auto large = steps.begin() + long(steps.size() * 999 / 1000);
        std::nth_element(steps.begin(), large, steps.end());
        const double typicalLarge = *large;
        EXPECT_LE(std::fabs(all.front() - all.back()), typicalLarge) << e.file << " clicks at its loop point";
    }
}

TEST(GeneratedAssetsTest, EffectsHaveTheShapeOfWhatTheyName) {
    const AudioClip laser = AudioAssets::Load("Laser.wav");
    const AudioClip explosion = AudioAssets::Load("Explosion.wav");
    const AudioClip alarm = AudioAssets::Load("EnemyAlarm.wav");
    const AudioClip click = AudioAssets::Load("ButtonClick.wav");
    const int rate = 44100;

    // A laser's pitch falls fast.
    EXPECT_GT(Crossings(Span(laser, 0.0, 0.04), rate), 2.0 * Crossings(Span(laser, 0.15, 0.3), rate));
    // An explosion bursts, then rumbles low for a long while.
    EXPECT_GT(Rms(Span(explosion, 0.0, 0.3)), 4.0 * Rms(Span(explosion, 1.6, 1.9)));
    EXPECT_GT(Rms(Span(explosion, 1.0, 1.3)), 0.01);
    EXPECT_LT(Crossings(Span(explosion, 0.8, 1.8), rate), 600.0);
    // The alarm is two pings, the second lower than the first; a soft cue: at most half of full
    // scale, and mellow (its sample-to-sample change is that of tones near 1 kHz, not the
    // harmonics of a square wave's buzz).
    const std::vector<double> first = Span(alarm, 0.005, 0.06), second = Span(alarm, 0.1, 0.15);
    EXPECT_GT(Crossings(first, rate), 1.1 * Crossings(second, rate));
    const std::vector<double> whole = Span(alarm, 0.0, alarm.length());
    double peak = 0, change = 0;
    for (size_t i = 1; i < whole.size(); ++i) {
        peak = std::max(peak, std::fabs(whole[i]));
        change += (whole[i] - whole[i - 1]) * (whole[i] - whole[i - 1]);
    }
    EXPECT_LT(peak, 0.5);
    EXPECT_LT(std::sqrt(change / double(whole.size())), 0.2 * Rms(whole));
    // A click is over almost at once.
    EXPECT_LT(Rms(Span(click, 0.03, 0.06)), 0.05 * Rms(Span(click, 0.0, 0.01)));
}

TEST(GeneratedAssetsTest, EveryBodyHasASpokenNarrationAndItsText) {
    for (const char* body :
         {"Sun", "Mercury", "Venus", "Earth", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto"}) {
        test::LogCapture log;
        const AudioClip clip = AudioAssets::Narration(body);
        const std::string text = AudioAssets::NarrationText(body);
        // Counted after both calls, so a warning about either the clip or the text fails the body.
        EXPECT_EQ(log.Count("warning:"), 0) << body;
        EXPECT_EQ(clip.name(), body);
        EXPECT_GT(clip.length(), 10.0f) << body;
        EXPECT_GT(Rms(Span(clip, 0, clip.length())), 0.03) << body;
        EXPECT_NE(text.find(body), std::string::npos) << body;
        EXPECT_EQ(text.find('\n'), std::string::npos) << body << ": lines are joined into one paragraph";
    }
    test::LogCapture log;
    EXPECT_EQ(AudioAssets::NarrationText("Vulcan"), "");
    // An unknown body gives an empty text and exactly one log line that names it.
    EXPECT_EQ(log.Count("Vulcan"), 1);
}

}  // namespace
}  // namespace sg
