// The fuzzed game runs that once broke the play scene, replayed through the real binary: each
// reaches the combat or the tour and ends well, or is refused at its line before the first frame.
// scripts/fuzz-game-runs makes new ones (under the sanitizers) and checks the same outcomes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameBinary.h"

namespace sg::test {
namespace {

// "Move Speed : 0.001" of the tour's status, as a number; NaN when the text has none.
double StatusNumber(const std::string& status, const std::string& label) {
    const size_t at = status.find(label);
    if (at == std::string::npos) return std::nan("");
    return std::strtod(status.c_str() + at + label.size(), nullptr);
}

TEST(GameRunCorpus, EveryKeptRunReachesThePlaySceneAndEndsWellOrIsRefusedAtItsLine) {
    std::vector<std::filesystem::path> scripts;
    for (const auto& e : std::filesystem::directory_iterator(SG_GAME_RUN_CORPUS_DIR))
        scripts.push_back(e.path());
    std::sort(scripts.begin(), scripts.end());
    ASSERT_GE(scripts.size(), 5u);
    TempDir home;
    for (const auto& path : scripts) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        const std::string text = ReadFile(path.string());
        const std::string mode =
            text.substr(0, text.find('\n')).find("--mode normal") != std::string::npos ? "normal" : "vr";
        const std::string state = home.File(name + ".json");
        const BinaryRun r = RunBinary(home,
                                      "--headless --dt 0.02 --seed 7 --frames 450 --mode " + mode +
                                          " --scene VRWarning --input-script '" + path.string() +
                                          "' --state-out '" + state + "'",
                                      name + ".log", 300);
        if (r.exitCode == 2) {
            EXPECT_NE(r.log.find(path.string() + ":"), std::string::npos) << r.log;
            EXPECT_EQ(r.log.find("] scene: "), std::string::npos) << "refused before the first frame\n"
                                                                  << r.log;
            continue;
        }
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_NE(r.log.find("] scene: Playgame"), std::string::npos) << r.log;
        EXPECT_EQ(r.log.find("non-finite"), std::string::npos) << "no pose went non-finite\n" << r.log;
        EXPECT_EQ(r.log.find("] error:"), std::string::npos) << r.log;
        const auto json = nlohmann::json::parse(ReadFile(state));
        EXPECT_EQ(json["scene"], "Playgame");
        // The tour's status: a speed and a time scale that are numbers above 0.
        if (json["texts"].contains("BtnLText")) {
            const std::string status = json["texts"]["BtnLText"];
            EXPECT_GT(StatusNumber(status, "Move Speed : "), 0.0) << status;
            EXPECT_LT(StatusNumber(status, "Move Speed : "), 1e38) << status;
            EXPECT_GT(StatusNumber(status, "Time Scale : x"), 0.0) << status;
        }
    }
}

}  // namespace
}  // namespace sg::test
