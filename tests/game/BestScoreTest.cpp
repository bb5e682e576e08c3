#include "game/BestScore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/app/SettingsStore.h"
#include "support/TestUtil.h"

using namespace sg;
using Difficulty = Enums::GameDifficulty;

namespace {

// A settings store over a file that holds `text`, installed for the test's lifetime.
struct StoreWith {
    test::TempDir dir;
    std::unique_ptr<SettingsStore> store;
    explicit StoreWith(const std::string& text) {
        std::ofstream(dir.File("settings.txt")) << text;
        store = std::make_unique<SettingsStore>(dir.path());
        SettingsStore::Install(store.get());
    }
    ~StoreWith() { SettingsStore::Install(nullptr); }
};

TEST(BestScore, AStoredValueReadsAsTheBestAndAnythingElseAsNone) {
    const struct {
        const char* file;
        int best;
    } cases[] = {
        {"", 0},  // no best yet
        {"BestScoreMedium=140\n", 140},
        {"BestScoreMedium=-30\n", 0},  // no game scores below 0
        {"BestScoreMedium=banana\n", 0},
        {"BestScoreMedium=99999999999999\n", 0},       // beyond an int
        {"BestScoreEasy=500\nBestScoreHard=70\n", 0},  // another difficulty's best is not this one's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        test::LogCapture quiet;  // the corrupt lines are warned about by the store
        StoreWith s(c.file);
        EXPECT_EQ(BestScore::Get(Difficulty::medium), c.best);
    }
}

TEST(BestScore, OnlyAHigherScoreIsStoredUnderItsOwnDifficultyBesideTheOtherKeys) {
    test::LogCapture quiet;
    StoreWith s("GameStartCounter=3\nRateMessageEnable=1\nBestScoreHard=-5\n");
    EXPECT_FALSE(BestScore::Record(Difficulty::hard, 0)) << "a score of 0 sets no best";
    EXPECT_TRUE(BestScore::Record(Difficulty::hard, 40)) << "a corrupt best is beaten by any score";
    EXPECT_FALSE(BestScore::Record(Difficulty::hard, 40));
    EXPECT_FALSE(BestScore::Record(Difficulty::hard, 30));
    EXPECT_TRUE(BestScore::Record(Difficulty::easy, 10));

    // What a later start of the app reads from the file.
    SettingsStore again(s.dir.path());
    EXPECT_EQ(again.GetInt("BestScoreHard"), 40);
    EXPECT_EQ(again.GetInt("BestScoreEasy"), 10);
    EXPECT_FALSE(again.HasKey("BestScoreMedium"));
    EXPECT_EQ(again.GetInt("GameStartCounter"), 3);
    EXPECT_EQ(again.GetInt("RateMessageEnable"), 1);
}

}  // namespace
