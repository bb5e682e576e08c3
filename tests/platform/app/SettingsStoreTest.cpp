/*
 * Checks that integer settings survive restarts, damaged files, kills and places that can't be
 * written. A store reads its file when constructed and rewrites it on SetInt, so the tests play a
 * restart by building a second store on the same directory. Damage is prepared by writing
 * settings.txt, or its .tmp neighbour, by hand before that construction. Where a file can't be
 * read or written, the values must still work in memory, with a single warning.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>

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

TEST(SettingsStore, WriteIsWholeAndAtomicAndAStaleTemporaryGoesAtTheNextStart) {
    test::TempDir dir;
    SettingsStore s(dir.path());
    s.SetInt("A", 1);
    s.SetInt("B", 2);
    // A kill mid-write leaves at most a stray temporary file, never a half-written store.
    WriteFile(s.filePath() + ".tmp", "A=9\nB=");
    // Construction both reads settings.txt and removes the leftover. A must stay 1: the 9 in the
    // temporary file is never taken over.
    SettingsStore reread(dir.path());
    EXPECT_EQ(access((s.filePath() + ".tmp").c_str(), F_OK), -1) << "removed at the start";
    EXPECT_EQ(reread.GetInt("A"), 1);
    EXPECT_EQ(reread.GetInt("B"), 2);
    reread.SetInt("C", 3);
    EXPECT_EQ(access((s.filePath() + ".tmp").c_str(), F_OK), -1) << "the temporary file is renamed away";
    std::string text = ReadFile(s.filePath());
    EXPECT_NE(text.find("A=1\n"), std::string::npos);
    EXPECT_NE(text.find("C=3\n"), std::string::npos);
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
        // Returns void because ASSERT macros need that of the function they stand in. A failed
        // ASSERT leaves only the lambda; the lstat check after the call then stops the test.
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
        // The state is taken before the store is built, so that a change made by its constructor
        // shows up as well.
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        test::LogCapture log;
        SettingsStore s(dir.path());
        EXPECT_FALSE(s.persistent()) << c.name;
        EXPECT_EQ(s.GetInt("GameStartCounter"), 0) << c.name;
        // Set twice so that the count of one warning below also proves that later sets stay quiet.
        s.SetInt("GameStartCounter", 1);
        s.SetInt("GameStartCounter", 2);
        EXPECT_EQ(s.GetInt("GameStartCounter"), 2) << "kept in memory: " << c.name;
        EXPECT_EQ(log.Count("warning:"), 1) << c.name;
        EXPECT_EQ(log.Count("cannot read settings file " + path), 1) << c.name;
        struct stat after {};
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        // Writing through a renamed temporary would give the path a new inode; writing in place
        // would keep the inode but could change the size. Both are compared, so neither way goes
        // unnoticed.
        EXPECT_EQ(after.st_ino, before.st_ino) << "not replaced: " << c.name;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.name;
        EXPECT_EQ(after.st_size, before.st_size) << c.name;
        EXPECT_EQ(access((path + ".tmp").c_str(), F_OK), -1) << c.name;
    }
}

// A settings write killed at any moment leaves the old file or the new one, each whole, and the
// next start leaves no temporary behind. The file is made large so that kills land mid-write too.
TEST(SettingsStore, AKillAtAnyMomentOfAWriteLeavesTheOldOrTheNewFile) {
    test::TempDir dir;
    // The seed comes to 64890 bytes: 1500 lines of 40 characters plus 4890 digits. Be careful when
    // raising the count or the key length, because a file a little over 70000 bytes is refused as
    // oversized in the test above.
    constexpr int kKeys = 1500;
    auto key = [](int i) { return "SettingNumber" + std::to_string(i) + std::string(24, 'x'); };
    std::string seed;
    for (int i = 0; i < kKeys; ++i) seed += key(i) + "=0\n";
    WriteFile(dir.File("settings.txt"), seed);
    // A fixed seed repeats the same delays in each run, though where a kill lands still depends on
    // the machine.
    std::mt19937 random(1);
    int sawTemporary = 0;
    for (int round = 0; round < 40; ++round) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            SettingsStore s(dir.path());
            // The child never leaves this loop; it runs until it is killed, so it can't go on into
            // the parent's checks. n % kKeys picks only keys that are already in the seed, so the
            // number of keys stays the same through every write.
            for (int n = 1;; ++n) s.SetInt(key(n % kKeys), n);
        }
        // From 0 to 30 ms, so some kills may come before the first write and others after many.
        usleep(useconds_t(std::uniform_int_distribution<int>(0, 30000)(random)));
        kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so nothing writes to the directory while it is
        // examined, and no zombie is left.
        waitpid(pid, &status, 0);
        // Has to be looked at before the next store is built, since its construction removes the
        // temporary.
        if (access((dir.File("settings.txt") + ".tmp").c_str(), F_OK) == 0) ++sawTemporary;
        test::LogCapture log;
        SettingsStore after(dir.path());
        // A line cut in the middle would usually show up as a warning. A cut exactly between two
        // lines would not, which is why the keys are counted as well.
        EXPECT_EQ(log.Count("warning:"), 0)
            << "round " << round << ": " << (log.lines().empty() ? "" : log.lines()[0]);
        int present = 0;
        for (int i = 0; i < kKeys; ++i) present += after.HasKey(key(i)) ? 1 : 0;
        EXPECT_EQ(present, kKeys) << "round " << round;
        EXPECT_EQ(access((dir.File("settings.txt") + ".tmp").c_str(), F_OK), -1) << "round " << round;
    }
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

}  // namespace
