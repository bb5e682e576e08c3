/*
 * Checks how sound files become clips, including files that are broken, missing or not there yet.
 * Loading never fails outright: a bad file gives a named clip without frames and one warning. A
 * deferred clip looks for its file again whenever it is asked or played, and once read, its
 * samples are shared by all copies. The virtual audio world lets the deferred test play through a
 * source without a sound device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VirtualAudioWorld.h"
#include "support/TestUtil.h"

namespace sg {
namespace {

// Beside this file, so the test runs the same under ctest and by hand.
std::string Fixture(const char* name) {
    // Cuts the path after the last slash and adds the fixtures folder. __FILE__ is the path as the
    // compiler was given it, so a relative one is resolved from the working directory of the test.
    const std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/fixtures/" + name;
}

double Rms(const AudioClip& clip) {
    double sum = 0;
    // A frame holds one sample per channel, so 100 stereo frames are 200 samples.
    const size_t n = clip.frames() * size_t(clip.channels());
    for (size_t i = 0; i < n; ++i) sum += double(clip.samples()[i]) * clip.samples()[i];
    // Dividing by 32768 scales 16-bit samples to the range 0 to 1: a clip of constant 16384 gives
    // 0.5. An empty clip gives 0 instead of dividing by zero.
    return n ? std::sqrt(sum / double(n)) / 32768.0 : 0.0;
}

TEST(AudioClipTest, LoadsWavAndOgg) {
    const struct {
        std::string path;
        int channels;
        float seconds;
    } cases[] = {
        {AudioAssets::Path("Laser.wav"), 1, 0.34f},
        {AudioAssets::Path("MenuMusic.wav"), 2, 21.333f},
        {Fixture("Alarm.ogg"), 1, 0.46f},
    };
    for (const auto& c : cases) {
        test::LogCapture log;
        const AudioClip clip = AudioClip::Load(c.path);
        EXPECT_EQ(log.Count("warning:"), 0) << c.path;
        EXPECT_EQ(clip.channels(), c.channels) << c.path;
        EXPECT_EQ(clip.frequency(), 44100) << c.path;
        EXPECT_NEAR(clip.length(), c.seconds, 0.01f) << c.path;
        // The right length alone could be silence; a level above 0.05 shows that real samples were
        // decoded.
        EXPECT_GT(Rms(clip), 0.05) << c.path;
    }
    EXPECT_EQ(AudioClip::Load(Fixture("Alarm.ogg")).name(), "Alarm");
}

TEST(AudioClipTest, UnreadableFileGivesOneWarningNamingItAndASilentClip) {
    test::TempDir dir;
    const std::string truncated = dir.File("Truncated.wav");
    std::ofstream(truncated, std::ios::binary) << "RIFF\x24\x00\x00\x00WAVEfmt ";
    const std::string text = dir.File("Notes.ogg");
    std::ofstream(text) << "not a sound at all";
    const std::string badOgg = dir.File("Broken.ogg");
    std::ofstream(badOgg, std::ios::binary) << "OggS and then garbage";
    for (const std::string& path : {dir.File("Missing.wav"), truncated, text, badOgg}) {
        test::LogCapture log;
        const AudioClip clip = AudioClip::Load(path);
        EXPECT_EQ(log.Count("warning:"), 1) << path;
        EXPECT_EQ(log.Count(path), 1) << path;
        // A clip that could not be read still counts as a clip, unlike the default-made AudioClip,
        // which tests false. Callers must look at frames() to tell that it is silent.
        EXPECT_TRUE(bool(clip)) << path;
        EXPECT_EQ(clip.frames(), 0u) << path;
    }
    EXPECT_EQ(AudioClip::Load(dir.File("Missing.wav")).name(), "Missing");
}

TEST(AudioClipTest, CopiesAreTheSameClip) {
    const AudioClip a = AudioClip::FromSamples("A", {1, 2, 3, 4}, 8000, 2);
    const AudioClip copy = a;
    EXPECT_TRUE(copy == a);
    // Equality means the same clip, not the same contents: equal samples given twice make two
    // different clips. Four samples in two channels are two frames.
    EXPECT_FALSE(AudioClip::FromSamples("A", {1, 2, 3, 4}, 8000, 2) == a);
    EXPECT_EQ(a.frames(), 2u);
    EXPECT_FALSE(bool(AudioClip()));
}

// A file that comes after start: the clip is named at once, plays as silence (one log line per
// play) until the file is there, then the play that finds it reads it, for every copy.
TEST(AudioClipTest, DeferredClipPlaysFromTheFirstPlayAfterItsFileHasCome) {
    test::TempDir dir;
    const std::string arrives = dir.File("Alarm.ogg");
    // Takes several candidate paths for one sound. Only the second will ever exist here, so
    // finding it shows that the list is searched past a missing entry.
    const AudioClip clip = AudioClip::Deferred({dir.File("Alarm.wav"), arrives});
    EXPECT_EQ(clip.name(), "Alarm");
    EXPECT_TRUE(bool(clip));
    EXPECT_FALSE(clip.Ready());
    EXPECT_EQ(clip.frames(), 0u);

    test::VirtualAudioWorld w;
    AudioSource& s = w.world().CreateObject("Narrator").AddComponent<AudioSource>();
    // From here the source holds its own copy, and the checks at the end compare that copy with
    // this one.
    s.SetClip(clip);
    test::LogCapture log;
    s.Play();
    s.PlayOneShot(clip);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(log.Count("audio: Alarm has not arrived yet; it plays nothing"), 2);
    EXPECT_EQ(log.lines().size(), 2u);

    // The output stream closes at the end of the statement, so the file is complete before Play
    // looks for it.
    std::ofstream(arrives, std::ios::binary) << test::ReadFile(Fixture("Alarm.ogg"));
    log.Clear();
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(log.lines().empty());
    // The source's copy read it; the first copy has the samples without reading again.
    EXPECT_NEAR(clip.length(), 0.46f, 0.01f);
    // The same address, not just equal samples: the copies share one buffer.
    EXPECT_EQ(clip.data(), s.clip().data());
    EXPECT_TRUE(s.clip() == clip);
    EXPECT_TRUE(clip.Ready());
}

TEST(AudioClipTest, DeferredFileThatArrivesUnreadableLeavesTheClipSilentAfterOneWarning) {
    test::TempDir dir;
    const AudioClip clip = AudioClip::Deferred({dir.File("Broken.ogg")});
    // Written after the clip is made but before it is first asked, so the clip meets the bad file
    // on the Ready call below.
    std::ofstream(dir.File("Broken.ogg"), std::ios::binary) << "OggS and then garbage";
    test::LogCapture log;
    // Ready becomes true even though the file is unreadable: there is nothing left to wait for.
    // The second call must not read the file again, or there would be two warnings.
    EXPECT_TRUE(clip.Ready());
    EXPECT_TRUE(clip.Ready());
    EXPECT_EQ(log.Count("warning:"), 1);
    EXPECT_EQ(clip.frames(), 0u);
    EXPECT_EQ(clip.name(), "Broken");
}

}  // namespace
}  // namespace sg
