#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fuzz/targets/FuzzTargets.h"
#include "support/TestUtil.h"

namespace {

// The fuzz corpora hold the inputs that once crashed, hung or misled; every build replays them.
void Replay(const std::string& folder, std::string (*one)(const uint8_t*, size_t)) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(SG_FUZZ_CORPUS_DIR) + "/" + folder)) {
        const std::string bytes = sg::test::ReadFile(entry.path().string());
        EXPECT_EQ(one(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), "") << entry.path();
        ++files;
    }
    EXPECT_GT(files, 5) << folder;
}

TEST(FuzzCorpus, ConfigReaderHoldsOnEveryFixture) { Replay("config", sg::fuzz::ConfigOne); }

TEST(FuzzCorpus, InputScriptParserHoldsOnEveryFixture) { Replay("input_script", sg::fuzz::InputScriptOne); }

}  // namespace
