#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/app/SettingsStore.h"
#include "support/TestUtil.h"

using namespace sg;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(SettingsStore, ValuesPersistAcrossInstancesAndMissingKeysReadAsDefaults) {
    test::TempDir dir;
    {
        SettingsStore s(dir.path());
        EXPECT_EQ(s.GetInt("GameStartCounter"), 0);
        EXPECT_EQ(s.GetInt("Missing", 7), 7);
        s.SetInt("GameStartCounter", 3);
        s.SetInt("RateMessageEnable", -1);
    }
    SettingsStore again(dir.path());
    EXPECT_EQ(again.GetInt("GameStartCounter"), 3);
    EXPECT_EQ(again.GetInt("RateMessageEnable"), -1);
    EXPECT_FALSE(again.HasKey("Missing"));
}

TEST(SettingsStore, WriteIsWholeAndAtomic) {
    test::TempDir dir;
    SettingsStore s(dir.path());
    s.SetInt("A", 1);
    s.SetInt("B", 2);
    // A crash mid-write leaves at most a stray temporary file, never a half-written store.
    WriteFile(s.filePath() + ".tmp", "A=9\nB=");
    SettingsStore reread(dir.path());
    EXPECT_EQ(reread.GetInt("A"), 1);
    EXPECT_EQ(reread.GetInt("B"), 2);
    reread.SetInt("C", 3);
    EXPECT_EQ(access((s.filePath() + ".tmp").c_str(), F_OK), -1) << "the temporary file is renamed away";
    std::string text = ReadFile(s.filePath());
    EXPECT_NE(text.find("A=1\n"), std::string::npos);
    EXPECT_NE(text.find("C=3\n"), std::string::npos);
}

TEST(SettingsStore, CorruptFileWarnsOnceReadsDefaultsAndIsRewrittenWhole) {
    const char* corrupt[] = {"GameStartCounter=abc\n", "=5\n", "GameStartCounter=99999999999\n",
                             "\x01\x02\x03 binary junk", "GameStartCounter 4\n"};
    for (const char* content : corrupt) {
        test::TempDir dir;
        std::string path = dir.File("settings.txt");
        WriteFile(path, std::string("RateMessageEnable=1\n") + content);
        test::LogCapture log;
        SettingsStore s(dir.path());
        EXPECT_EQ(log.Count("warning:"), 1) << content;
        EXPECT_EQ(log.Count(path), 1) << "the warning names the file";
        EXPECT_EQ(s.GetInt("RateMessageEnable"), 0) << "defaults, not a half-read file";
        s.SetInt("GameStartCounter", 1);
        EXPECT_EQ(ReadFile(path).find("RateMessageEnable"), std::string::npos);
        EXPECT_EQ(SettingsStore(dir.path()).GetInt("GameStartCounter"), 1);
    }
}

TEST(SettingsStore, UnwritableDirectoryKeepsValuesInMemory) {
    test::TempDir dir;
    // A file where the directory should be: not writable, even for root.
    WriteFile(dir.File("blocked"), "");
    test::LogCapture log;
    SettingsStore s(dir.File("blocked") + "/space-gaze");
    s.SetInt("GameStartCounter", 5);
    s.SetInt("GameStartCounter", 6);
    EXPECT_EQ(s.GetInt("GameStartCounter"), 6);
    EXPECT_FALSE(s.persistent());
    EXPECT_EQ(log.Count("cannot write settings"), 1) << "one warning, not one per set";
}

TEST(SettingsStore, DefaultDirectoryFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(SettingsStore::DefaultDirectory(), "/tmp/xdg-test/space-gaze");
    setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not absolute: ignored, as the XDG rules say
    EXPECT_NE(SettingsStore::DefaultDirectory().find("/.config/space-gaze"), std::string::npos);
    if (old) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
