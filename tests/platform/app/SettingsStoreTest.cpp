#include <gtest/gtest.h>

#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <random>
#include <vector>

#include "platform/app/SettingsStore.h"
#include "support/TestUtil.h"

using namespace sg;

namespace {

using sg::test::ReadFile;

// The stream is a temporary, so the file is closed when the call returns and a store built next
// sees the whole text. Binary mode keeps bytes such as \r and \0 as given.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(SettingsStore, ValuesPersistAcrossInstancesAndMissingKeysReadAsDefaults) {
    test::TempDir dir;
    {
        // The inner scope ends this store before the next one reads the directory, so the values
        // can only come from the file.
        SettingsStore s(dir.path());
        EXPECT_EQ(s.GetInt("GameStartCounter"), 0);
        EXPECT_EQ(s.GetInt("Missing", 7), 7);
        s.SetInt("GameStartCounter", 3);
        s.SetInt("RateMessageEnable", -1);
    }
    SettingsStore again(dir.path());
    EXPECT_EQ(again.GetInt("GameStartCounter"), 3);
    EXPECT_EQ(again.GetInt("RateMessageEnable"), -1);
    // Asking for "Missing" with a fallback of 7 in the first store must not have saved that key.
    EXPECT_FALSE(again.HasKey("Missing"));
}

std::vector<std::string> Temporaries(const test::TempDir& dir) {
    return test::TemporariesOf(dir.File("settings.txt"));
}

void Age(const std::string& path, int seconds) {
    const timeval past[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    ASSERT_EQ(utimes(path.c_str(), past), 0);
}

// A start removes only the temporaries no writer will rename: those of a process that is gone
// and those too old to be in flight; another running game's temporary is left to it.
TEST(SettingsStore, WriteIsWholeAndAStartRemovesOnlyStaleTemporaries) {
    test::TempDir dir;
    {
        SettingsStore s(dir.path());
        s.SetInt("A", 1);
        s.SetInt("B", 2);
        EXPECT_TRUE(Temporaries(dir).empty()) << "each temporary is renamed away";
    }
    pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string live = std::to_string(getppid());
    struct Case {
        std::string name;
        int ageSeconds;
        bool removed;
    } cases[] = {
        {"settings.txt.tmp." + std::to_string(gone) + ".0123456789ab", 0, true},
        {"settings.txt.tmp." + live + ".0123456789ab", 0, false},
        {"settings.txt.tmp." + live + ".ba9876543210", 600, true},
        {"settings.txt.tmp", 0, false},  // an older build's shared name: by its age only
        {"settings.txt.tmp.x", 600, true},
    };
    for (const Case& c : cases) {
        WriteFile(dir.File(c.name), "A=9\nB=");
        if (c.ageSeconds) Age(dir.File(c.name), c.ageSeconds);
    }
    SettingsStore reread(dir.path());
    const std::vector<std::string> left = Temporaries(dir);
    for (const Case& c : cases)
        EXPECT_EQ(std::find(left.begin(), left.end(), c.name) == left.end(), c.removed) << c.name;
    EXPECT_EQ(reread.GetInt("A"), 1);
    EXPECT_EQ(reread.GetInt("B"), 2);
    reread.SetInt("C", 3);
    std::string text = ReadFile(reread.filePath());
    EXPECT_NE(text.find("A=1\n"), std::string::npos);
    EXPECT_NE(text.find("C=3\n"), std::string::npos);
}

// Two stores on one folder, as two games at once: a change keeps what the other wrote since, and
// a count taken through UpdateInt loses none of the other's steps.
TEST(SettingsStore, ChangesMergeWithWhatAnotherWriterStored) {
    test::TempDir dir;
    SettingsStore a(dir.path());
    SettingsStore b(dir.path());
    auto count = [](int n) { return n + 1; };
    for (int i = 0; i < 5; ++i) {
        a.UpdateInt("GameStartCounter", 0, count);
        b.UpdateInt("GameStartCounter", 0, count);
    }
    a.SetInt("RateMessageEnable", 1);
    b.SetInt("Other", 4);
    EXPECT_EQ(b.GetInt("GameStartCounter"), 10);
    EXPECT_EQ(b.GetInt("RateMessageEnable"), 1) << "read back under the lock";
    SettingsStore after(dir.path());
    EXPECT_EQ(after.GetInt("GameStartCounter"), 10);
    EXPECT_EQ(after.GetInt("RateMessageEnable"), 1);
    EXPECT_EQ(after.GetInt("Other"), 4);
}

// Each line is read on its own: spaces around '=' are trimmed, a bad line is warned about and
// skipped, and the others are the player's settings as before.
TEST(SettingsStore, BadLinesAreSkippedAndTheFileAsItWasIsKeptBesideIt) {
    struct Case {
        std::string line;
        bool good;
    };
    // Spaces, tabs and a trailing \r around a value are fine; an empty key, trailing letters, a
    // number too large for a 32-bit int or a 401-character key is not. The case with a zero byte
    // passes its length explicitly, since a plain literal would end at "Rate".
    const Case cases[] = {
        {"RateMessageEnable=1", true},
        {"  RateMessageEnable = 1 \r", true},
        {"RateMessageEnable\t=\t1", true},
        {"RateMessageEnable=abc", false},
        {"=5", false},
        {"RateMessageEnable=99999999999", false},
        {"RateMessageEnable=1x", false},
        {"RateMessageEnable 4", false},
        {std::string("Rate\0Enable=1", 14), false},
        {"\x01\x02\x03 binary junk", false},
        {"K" + std::string(400, 'k') + "=1", false},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        std::string path = dir.File("settings.txt");
        // The case's line is the third, which the warning must name. Z follows it without a
        // newline, so it shows both that reading goes on after a bad line and that the last line
        // needs no ending.
        const std::string original = "# space-gaze settings 1\nGameStartCounter=5\n" + c.line + "\nZ=7";
        WriteFile(path, original);
        test::LogCapture log;
        SettingsStore s(dir.path());
        EXPECT_EQ(s.GetInt("GameStartCounter"), 5) << c.line;
        EXPECT_EQ(s.GetInt("Z"), 7) << "a last line without a newline counts: " << c.line;
        EXPECT_EQ(s.GetInt("RateMessageEnable"), c.good ? 1 : 0) << c.line;
        if (c.good) {
            EXPECT_EQ(log.Count("warning:"), 0) << c.line;
            // A good line leaves nothing to preserve, so the checks of the kept copy apply to bad
            // lines only.
            continue;
        }
        EXPECT_EQ(log.Count("warning:"), 1) << c.line;
        EXPECT_EQ(log.Count(path + ": line 3 is not KEY=INTEGER"), 1) << "the warning names file and line";
        EXPECT_NE(access(s.corruptCopyPath().c_str(), F_OK), 0) << "nothing is written before a change";
        // The first set saves the damaged file aside and then rewrites it. The second must not
        // save again, or the copy would hold the rewritten text instead of the original.
        s.SetInt("GameStartCounter", 6);
        s.SetInt("RateMessageEnable", 1);
        EXPECT_EQ(ReadFile(s.corruptCopyPath()), original) << "kept as it was, before the first rewrite";
        SettingsStore again(dir.path());
        EXPECT_EQ(again.GetInt("GameStartCounter"), 6);
        EXPECT_EQ(again.GetInt("RateMessageEnable"), 1);
        EXPECT_EQ(again.GetInt("Z"), 7);
    }
}

// A file the game could not read may still hold the player's settings: it is never written over.
TEST(SettingsStore, UnreadableFileIsNeverOverwritten) {
    struct Case {
        std::string name;
        std::function<void(const std::string& path)> make;
    };
    const Case cases[] = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"directory", [](const std::string& p) { ASSERT_EQ(mkdir(p.c_str(), 0755), 0); }},
        {"oversized",
         [](const std::string& p) { WriteFile(p, "GameStartCounter=5\n" + std::string(70000, '#')); }},
        {"permission denied",
         [](const std::string& p) {
             WriteFile(p, "GameStartCounter=5\n");
             chmod(p.c_str(), 0);
         }},
    };
    for (const Case& c : cases) {
        if (c.name == "permission denied" && geteuid() == 0) continue;  // root reads it anyway
        test::TempDir dir;
        const std::string path = dir.File("settings.txt");
        c.make(path);
        struct stat before {};
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        test::LogCapture log;
        SettingsStore s(dir.path());
        EXPECT_FALSE(s.persistent()) << c.name;
        EXPECT_EQ(s.GetInt("GameStartCounter"), 0) << c.name;
        s.SetInt("GameStartCounter", 1);
        s.SetInt("GameStartCounter", 2);
        EXPECT_EQ(s.GetInt("GameStartCounter"), 2) << "kept in memory: " << c.name;
        EXPECT_EQ(log.Count("warning:"), 1) << c.name;
        EXPECT_EQ(log.Count("cannot read settings file " + path), 1) << c.name;
        struct stat after {};
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced: " << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        EXPECT_EQ(after.st_size, before.st_size) << c.name;
        EXPECT_TRUE(test::TemporariesOf(path).empty()) << c.name;
    }
}

// Settings writes killed at any moment, while another process writes the same folder, leave the
// old file or a new one, each whole: the file is never missing or empty, not even for a reader
// looking while the writers run, and the next start leaves no temporary behind. The file is made
// large so that kills land mid-write too.
TEST(SettingsStore, AKillAtAnyMomentOfAWriteLeavesTheOldOrTheNewFile) {
    test::TempDir dir;
    constexpr int kKeys = 1500;
    auto key = [](int i) { return "SettingNumber" + std::to_string(i) + std::string(24, 'x'); };
    std::string seed;
    for (int i = 0; i < kKeys; ++i) seed += key(i) + "=0\n";
    WriteFile(dir.File("settings.txt"), seed);
    auto whole = [&](const std::string& text) {
        int lines = 0;
        for (char c : text) lines += c == '\n';
        return lines >= kKeys;
    };
    std::mt19937 random(1);
    int sawTemporary = 0, looks = 0, badLooks = 0;
    for (int round = 0; round < 40; ++round) {
        pid_t writers[2];
        for (int w = 0; w < 2; ++w) {
            writers[w] = fork();
            ASSERT_GE(writers[w], 0);
            if (writers[w] == 0) {
                SettingsStore s(dir.path());
                for (int n = 1;; ++n) s.SetInt(key((n * 7 + w) % kKeys), n);
            }
        }
        // Kill one writer first, then look while the other still writes.
        usleep(useconds_t(std::uniform_int_distribution<int>(0, 20000)(random)));
        kill(writers[0], SIGKILL);
        waitpid(writers[0], nullptr, 0);
        for (int i = 0; i < 5; ++i, ++looks) badLooks += whole(ReadFile(dir.File("settings.txt"))) ? 0 : 1;
        usleep(useconds_t(std::uniform_int_distribution<int>(0, 10000)(random)));
        kill(writers[1], SIGKILL);
        waitpid(writers[1], nullptr, 0);
        if (!Temporaries(dir).empty()) ++sawTemporary;
        test::LogCapture log;
        SettingsStore after(dir.path());
        EXPECT_EQ(log.Count("warning:"), 0)
            << "round " << round << ": " << (log.lines().empty() ? "" : log.lines()[0]);
        int present = 0;
        for (int i = 0; i < kKeys; ++i) present += after.HasKey(key(i)) ? 1 : 0;
        EXPECT_EQ(present, kKeys) << "round " << round;
        EXPECT_TRUE(Temporaries(dir).empty()) << "round " << round;
    }
    EXPECT_EQ(badLooks, 0) << "of " << looks << " looks while a writer ran";
    // Not asserted (timing decides), but shows the test reaches the window it is about.
    std::printf("kills that left a temporary behind: %d of 40\n", sawTemporary);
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
    // Asked after the sets, when the failed write is known.
    EXPECT_FALSE(s.persistent());
    EXPECT_EQ(log.Count("cannot write settings"), 1) << "one warning, not one per set";
}

TEST(SettingsStore, DefaultDirectoryFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv, which may invalidate the pointer getenv returned. From here on, old
    // only tells whether the variable was set at all.
    std::string saved = old ? old : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(SettingsStore::DefaultDirectory(), "/tmp/xdg-test/space-gaze");
    setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not absolute: ignored, as the XDG rules say
    EXPECT_NE(SettingsStore::DefaultDirectory().find("/.config/space-gaze"), std::string::npos);
    if (old) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        // Removed, not set to an empty string, so later tests in this process find the variable
        // absent as before.
        unsetenv("XDG_CONFIG_HOME");
    }
}

// Where the settings go: XDG_CONFIG_HOME if absolute, else HOME, else the account's home from
// the password database; never a folder relative to wherever the game was started.
TEST(SettingsStore, DirectoryFallsBackToTheAccountsHomeAndElseToNone) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* account;
        const char* directory;
    } cases[] = {
        {"/x", "/h", "/a", "/x/space-gaze"},
        {"x", "/h", "/a", "/h/.config/space-gaze"},
        {nullptr, nullptr, "/a", "/a/.config/space-gaze"},
        {nullptr, "", "/a", "/a/.config/space-gaze"},
        {nullptr, "rel", "/a", "/a/.config/space-gaze"},
        {nullptr, nullptr, nullptr, ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsStore::DirectoryFrom(c.xdg, c.home, c.account), c.directory)
            << (c.xdg ? c.xdg : "null") << " " << (c.home ? c.home : "null");
    // With HOME unset the process's own account answers.
    const char* old = std::getenv("HOME");
    const std::string saved = old ? old : "";
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    unsetenv("HOME");
    unsetenv("XDG_CONFIG_HOME");
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(SettingsStore::DefaultDirectory(), std::string(account->pw_dir) + "/.config/space-gaze");
    if (old) setenv("HOME", saved.c_str(), 1);
    if (oldXdg) setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
}

}  // namespace
