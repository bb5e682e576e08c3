// The folders of src/ are layers, and an include points down or sideways, never up:
//   platform/                         the engine and SDK layers
//   game/                             shared state and base types of every subsystem
//   audio/ ads/ input/                services the play and menu code call
//   frame/ menus/ solar/              start-up, loading, menus, the tour's bodies
//   combat/                           the play scene's components
//   scenes/                           builders, which wire everything together
// Two arrows go up because a behaviour asks for them, each named here with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int> kLayer = {
    {"platform", 0}, {"game", 1},  {"audio", 2},  {"ads", 2},    {"input", 2},
    {"frame", 3},    {"menus", 3}, {"solar", 3}, {"combat", 4}, {"scenes", 5},
};

// file → included folder it may reach up into
const std::set<std::pair<std::string, std::string>> kAllowedUp = {
    // The unscaled clock advances the advertising timer each frame.
    {"game/MainManager.cpp", "ads"},
    // The shoot zone writes the gaze pointer's own shoot flag.
    {"input/VRUIButton.cpp", "combat"},
};

TEST(Layers, IncludesPointDownOrSideways) {
    const fs::path src = fs::path(SG_SOURCE_DIR) / "src";
    const std::regex include(R"re(^\s*#\s*include\s*"([a-z]+)/)re");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string rel = fs::relative(entry.path(), src).generic_string();
        const std::string folder = rel.substr(0, rel.find('/'));
        const auto from = kLayer.find(folder);
        if (from == kLayer.end()) continue;  // main.cpp
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const auto to = kLayer.find(m[1].str());
            if (to == kLayer.end()) continue;
            const bool up = to->second > from->second;
            EXPECT_TRUE(!up || kAllowedUp.count({rel, to->first}))
                << rel << ":" << lineNo << " reaches up into " << to->first << "/";
        }
    }
    EXPECT_GT(files, 100) << "the source tree was not found at " << src;
}

}  // namespace
