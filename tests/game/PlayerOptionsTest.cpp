/*
 * Checks how player options step, load from a settings file and appear in the JSON report.
 * PlayerOptions is shared static state that writes through to whichever SettingsStore is
 * installed, so the fixture installs one over a temporary directory and resets the options before
 * and after each test. Loading goes the other way, from a store handed to Load into the options.
 */
#include "game/PlayerOptions.h"

#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/app/SettingsStore.h"
#include "support/TestUtil.h"

namespace sg::test {
namespace {

using Option = PlayerOptions::Option;

// The directory is declared before the store because the store is built from its path; members are
// destroyed in reverse, so the store goes first.
struct PlayerOptionsTest : ::testing::Test {
    TempDir dir;
    SettingsStore store{dir.path()};
    void SetUp() override {
        SettingsStore::Install(&store);
        PlayerOptions::ResetToDefaults();
    }
    void TearDown() override {
        PlayerOptions::ResetToDefaults();
        // Install was given the address of a fixture member, so it must be cleared before the
        // fixture is destroyed.
        SettingsStore::Install(nullptr);
    }
};

TEST_F(PlayerOptionsTest, StepsStopAtTheEndsOfARangeAndWrapRoundChoices) {
    struct Case {
        Option option;
        int from, direction, to;
    };
    // Ranges clamp and choices wrap: dwellTime moves by 200 between 600 and 2000, so a step down
    // from 600 stays there, while comfortVignette runs from 0 to 2, so a step down from 0 lands on
    // 2.
    const Case cases[] = {
        {Option::musicVolume, 100, 1, 100},  // the top stays the top
        {Option::musicVolume, 100, -1, 90}, {Option::voiceVolume, 0, -1, 0},
        {Option::dwellTime, 1000, -1, 800}, {Option::dwellTime, 600, -1, 600},
        {Option::dwellTime, 2000, 1, 2000}, {Option::textSize, 150, 1, 100},  // choices come round again
        {Option::comfortVignette, 2, 1, 0}, {Option::comfortVignette, 0, -1, 2},
        {Option::snapTurn, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PlayerOptions::Name(c.option));
        PlayerOptions::Set(c.option, c.from);
        PlayerOptions::Step(c.option, c.direction);
        EXPECT_EQ(PlayerOptions::Get(c.option), c.to);
        EXPECT_EQ(store.GetInt(PlayerOptions::Key(c.option)), c.to) << "written through";
    }
}

TEST_F(PlayerOptionsTest, AFileWithOddValuesReadsThemAsTheDefaultsAndKeepsTheGoodOnes) {
    {
        // The enclosing block closes the stream, which flushes the text to disk before the file is
        // read back.
        std::ofstream f(store.filePath());
        f << "MusicVolume=40\n"       // good
             "EffectsVolume=45\n"     // between steps
             "VoiceVolume=-10\n"      // below the range
             "TextSize=175\n"         // not a choice
             "ComfortVignette=2\n"    // good
             "GazeDwellMs=5000\n"     // above the range
             "SnapTurn=banana\n"      // not a number
             "GameStartCounter=7\n";  // someone else's key, left alone
    }
    // The fixture's store was constructed before this file was written, so a second store reads
    // it.
    SettingsStore reread(dir.path());
    PlayerOptions::Load(reread);
    EXPECT_EQ(PlayerOptions::Get(Option::musicVolume), 40);
    // A bad value is not repaired to the nearest good one: 45 gives the default 100 rather than 40
    // or 50, and a dwell of 5000 gives 1000 rather than the top of 2000.
    EXPECT_EQ(PlayerOptions::Get(Option::effectsVolume), 100);
    EXPECT_EQ(PlayerOptions::Get(Option::voiceVolume), 100);
    EXPECT_EQ(PlayerOptions::Get(Option::textSize), 100);
    EXPECT_EQ(PlayerOptions::Get(Option::comfortVignette), 2);
    EXPECT_EQ(PlayerOptions::Get(Option::dwellTime), 1000);
    EXPECT_EQ(PlayerOptions::Get(Option::snapTurn), 0);
    EXPECT_EQ(reread.GetInt("GameStartCounter"), 7);
}

TEST_F(PlayerOptionsTest, EveryDefaultIsOneOfItsValuesAndTheReportNamesEachOption) {
    const auto json = nlohmann::json::parse(PlayerOptions::Json());
    // Matching the count here and finding each name in the loop together rule out both missing and
    // extra entries.
    ASSERT_EQ(json.size(), size_t(PlayerOptions::kCount));
    for (int i = 0; i < PlayerOptions::kCount; ++i) {
        const auto o = Option(i);
        EXPECT_TRUE(PlayerOptions::Valid(o, PlayerOptions::Default(o))) << PlayerOptions::Name(o);
        EXPECT_TRUE(json.contains(PlayerOptions::Name(o))) << PlayerOptions::Name(o);
    }
    // Each kind of option has its own JSON form: a word for the vignette, booleans for switches, a
    // plain number for volume, and seconds for the dwell time, whose stored 1000 reads as 1.0.
    EXPECT_EQ(json["comfortVignette"], "off");
    EXPECT_EQ(json["voiceDucking"], true);
    EXPECT_EQ(json["snapTurn"], false);
    EXPECT_EQ(json["musicVolume"], 100);
    EXPECT_DOUBLE_EQ(json["dwellTime"].get<double>(), 1.0);
    // 1300 is halfway between the steps 1200 and 1400. Unlike Load, Set rounds such a value
    // instead of falling back to the default.
    PlayerOptions::Set(Option::dwellTime, 1300);  // between steps: the nearer one, rounding up
    EXPECT_DOUBLE_EQ(nlohmann::json::parse(PlayerOptions::Json())["dwellTime"].get<double>(), 1.4);
}

}  // namespace
}  // namespace sg::test
