/*
 * Drives UrlOpener from the address check through to a launched process. The tests on plain
 * addresses use RecordingUrlOpener, whose opened() list stands in for launches, and read the rest
 * of the outcome from a LogCapture. The SpawnTest cases use a real UrlOpener with PATH pointing at
 * a temporary folder alone, so a script placed there, or its absence, decides how a launch goes.
 * Those that launch poll ReapFinished until childrenRunning falls to zero.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/app/RecordingUrlOpener.h"
#include "support/TestUtil.h"

namespace sg {
namespace {

TEST(UrlOpenerTest, OnlyCleanHttpAddressesReachTheOpener) {
    const char* refused[] = {
        "",
        "ftp://example.com/file",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "https://",
        "https:///path-without-host",
        "http://exa mple.com",
        "https://example.com/a\nb",
        "https://example.com/\x1b[2J",
        "https://example.com/$(touch pwned)",
        "https://example.com/`id`",
        "https://example.com/a;reboot",
        "https://example.com/a|sh",
        "https://example.com/?a=1&b=2",
        "https://example.com/'quoted'",
        "https://example.com/%zz",
        "https://example.com/%4",
        "https://play.google.com@evil.example/",
        "https://example..com/",
        "https://-example.com/",
        "https://example.com:99999/",
        "https://example.com:/",
        "https://exämple.com/",
    };
    const char* accepted[] = {
        "https://play.google.com/store/apps/details?id=com.spacegaze.vr",
        "http://example.com",
        "HTTPS://Example.com:8080/path/#top",
        "https://www.instagram.com/space.gaze/",
        "https://example.com/a%20b",
    };
    // Both loops share this log and this opener, so the checks on refusals have to come before the
    // accepted addresses are opened.
    test::LogCapture log;
    RecordingUrlOpener opener;
    for (const char* url : refused) {
        SCOPED_TRACE(url);
        EXPECT_NE(UrlOpener::RefusalReason(url), nullptr);
        EXPECT_FALSE(opener.Open(url));
    }
    EXPECT_TRUE(opener.opened().empty());
    // The counted text stops before the address, so even the empty string must leave its own line.
    EXPECT_EQ(log.Count("url: refused "), int(std::size(refused)));
    // The newline byte is logged as the four characters \x0A, and the b after them is the
    // address's own.
    EXPECT_TRUE(log.Contains("url: refused https://example.com/a\\x0Ab"));  // still one line

    for (const char* url : accepted) {
        SCOPED_TRACE(url);
        EXPECT_EQ(UrlOpener::RefusalReason(url), nullptr);
        EXPECT_TRUE(opener.Open(url));
    }
    EXPECT_EQ(opener.opened(), std::vector<std::string>(std::begin(accepted), std::end(accepted)));
    EXPECT_TRUE(log.Contains("url: open https://play.google.com/store/apps/details?id=com.spacegaze.vr"));
}

// A link that would reach this machine or its own network is refused with its reason, however
// the host is written; public addresses and names that merely look local pass.
TEST(UrlOpenerTest, LinksToThisMachineOrItsNetworkAreRefused) {
    struct Case {
        const char* url;
        const char* reason;  // null: opened
    } cases[] = {
        {"http://127.0.0.1:631/admin", "loopback address"},
        {"http://localhost/", "loopback address"},
        {"https://LocalHost:8080/", "loopback address"},
        {"http://printer.localhost/", "loopback address"},
        {"http://127.1/", "loopback address"},
        {"http://2130706433/", "loopback address"},
        {"http://0x7f000001/", "loopback address"},
        {"http://0177.0.0.1/", "loopback address"},
        {"http://169.254.169.254/latest/meta-data/", "link-local address"},
        {"http://printer.local/", "link-local address"},
        {"http://10.0.0.1/", "private address"},
        {"http://172.16.5.4/", "private address"},
        {"http://172.31.255.255/", "private address"},
        {"http://192.168.1.1/", "private address"},
        {"http://100.64.0.1/", "private address"},
        {"http://router.home.arpa/", "private address"},
        {"http://0.0.0.0:8080/", "not a public address"},
        {"http://224.0.0.1/", "not a public address"},
        {"http://256.1.1.1/", "bad host"},
        {"http://1.2.3.4.5/", "bad host"},
        {"http://[::1]:631/", "loopback address"},
        {"http://[fe80::1]/", "link-local address"},
        {"http://[fd00::1]/", "private address"},
        {"http://[::ffff:127.0.0.1]/", "IPv4 address in IPv6 form"},
        {"http://[2001:db8::1]/", "IPv6 address instead of a name"},
        {"http://[::1/", "bad host"},
        {"http://172.32.0.1/", nullptr},
        {"http://8.8.8.8/", nullptr},
        {"https://localhost.example.com/", nullptr},
        {"https://127.0.0.1.example.com/", nullptr},
        {"https://www.facebook.com/spacegaze", nullptr},
    };
    test::LogCapture log;
    RecordingUrlOpener opener;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const char* reason = UrlOpener::RefusalReason(c.url);
        // EXPECT_STREQ takes two null pointers as equal and null as different from any text, so
        // one check serves refused and opened rows alike.
        EXPECT_STREQ(reason, c.reason);
        // No address occurs twice in the table, so the one-second limit on repeats cannot turn a
        // row's result.
        EXPECT_EQ(opener.Open(c.url), c.reason == nullptr);
        if (c.reason) {
            EXPECT_TRUE(log.Contains(std::string("url: refused ") + c.url));
            EXPECT_TRUE(log.Contains(std::string("url: not opening (") + c.reason + "): " + c.url));
        }
    }
}

TEST(UrlOpenerTest, ARefusedAddressWarnsOnceButIsLoggedEachTime) {
    test::LogCapture log;
    RecordingUrlOpener opener;
    opener.Open("ftp://example.com");
    opener.Open("ftp://example.com");
    EXPECT_EQ(log.Count("url: refused ftp://example.com"), 2);
    EXPECT_EQ(log.Count("warning: url: not opening"), 1);
}

TEST(UrlOpenerTest, AnAddressIsLaunchedAtMostOnceASecond) {
    test::LogCapture log;
    RecordingUrlOpener opener;
    double now = 100.0;
    // The clock reads now by reference, so adding to the variable moves the opener's time without
    // any sleeping.
    opener.SetClock([&] { return now; });
    const std::string a = "https://example.com/a", b = "https://example.com/b";
    for (int i = 0; i < 300; ++i) opener.Open(a);
    EXPECT_EQ(log.Count("url: open " + a), 1);
    EXPECT_EQ(log.Count("url: not launched again within 1 s: " + a), 299) << "later clicks are logged";
    EXPECT_TRUE(opener.Open(b)) << "each address has its own second";
    // The second runs from the last launch, not the last attempt: a was launched at 100.0, is
    // turned away at 100.999, and still opens at about 101.0.
    now += 0.999;
    EXPECT_FALSE(opener.Open(a));
    now += 0.001;
    EXPECT_TRUE(opener.Open(a));
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{a, b, a}));
}

// The reason comes first and the address is cut with an ellipsis, so the line keeps the reason.
TEST(UrlOpenerTest, ALongRefusedAddressKeepsItsReason) {
    // Each offending part lies far beyond what the warning shows. The second address, 20 + 2000 +
    // 1 characters, is refused for its final space and not for its length, so the check reads to
    // the end.
    struct Case {
        std::string url;
        std::string reason;
    };
    const Case cases[] = {
        {"https://example.com/" + std::string(5000, 'a'), "address too long"},
        {"https://example.com/" + std::string(2000, 'a') + " ", "space"},
        {"https://example.com/" + std::string(900, 'a') + "$(reboot)", "shell character"},
    };
    for (const Case& c : cases) {
        test::LogCapture log;
        RecordingUrlOpener opener;
        EXPECT_FALSE(opener.Open(c.url));
        // This must be an ASSERT: with no warning line the pointer below would stay null and then
        // be dereferenced.
        ASSERT_EQ(log.Count("warning:"), 1);
        const std::string* warning = nullptr;
        for (const auto& line : log.lines())
            if (line.find("warning:") != std::string::npos) warning = &line;
        EXPECT_NE(warning->find("url: not opening (" + c.reason + "): https://example.com/aaa"),
                  std::string::npos)
            << *warning;
        // The ellipsis is three bytes in UTF-8, and substr and size count bytes.
        EXPECT_EQ(warning->substr(warning->size() - 3), "…");
        EXPECT_LT(warning->size(), 300u);
        EXPECT_EQ(log.Count("url: refused https://example.com/aaa"), 1);
    }
}

// A stand-in xdg-open on PATH that waits for the test's go-ahead, then records its arguments.
class SpawnTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        oldPath_ = path ? path : "";
        // PATH is replaced rather than extended, so an xdg-open installed on the machine cannot be
        // found.
        setenv("PATH", dir.path().c_str(), 1);
    }
    void TearDown() override { setenv("PATH", oldPath_.c_str(), 1); }
    void WriteOpener() {
        std::ofstream script(dir.File("xdg-open"));
        // With PATH reduced to one folder, sh and sleep need full paths. Each argument is written
        // in brackets on its own line, so an address split in two would show up as two lines.
        script << "#!/bin/sh\nwhile [ ! -e '" << dir.File("go") << "' ]; do /bin/sleep 0.01; done\n"
               << "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << dir.File("args") << "'\n";
        // Closing flushes the text, and it must come before the launch because Linux refuses to
        // execute a file still open for writing.
        script.close();
        chmod(dir.File("xdg-open").c_str(), 0755);
    }

    test::TempDir dir;
    std::string oldPath_;
};

TEST_F(SpawnTest, LaunchesWithoutWaitingAndReapsLater) {
    WriteOpener();
    UrlOpener opener;
    const std::string url = "https://example.com/store?id=com.spacegaze.vr#top";
    ASSERT_TRUE(opener.Open(url));
    // The opener is blocked on the go file, so Open returned without waiting for it.
    EXPECT_EQ(opener.childrenRunning(), 1);
    // Reaping must neither block on a child that is still running nor drop it from the count.
    opener.ReapFinished();
    EXPECT_EQ(opener.childrenRunning(), 1);

    // The script tests only that the file exists, so creating it is what releases the script.
    std::ofstream(dir.File("go")).put('\n');
    // Exit happens in another process, so it is polled for, 1000 times 10 ms or about ten seconds
    // at most.
    for (int i = 0; i < 1000 && opener.childrenRunning() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opener.ReapFinished();
    }
    EXPECT_EQ(opener.childrenRunning(), 0);
    // The file is complete by now, since the script writes it before exiting and the child has
    // already been reaped.
    EXPECT_EQ(test::ReadFile(dir.File("args")), "[" + url + "]\n");  // one argument, untouched by any shell
}

TEST_F(SpawnTest, AtMostFourOpenersRunAtOnce) {
    WriteOpener();
    test::LogCapture log;
    UrlOpener opener;
    int launched = 0;
    // The six addresses differ, so the limit on repeats plays no part: 0 to 3 launch and stay
    // blocked on the go file, while 4 and 5 are turned away.
    for (int i = 0; i < 6; ++i) launched += opener.Open("https://example.com/" + std::to_string(i)) ? 1 : 0;
    EXPECT_EQ(launched, 4);
    EXPECT_EQ(log.Count("url: not launched while 4 openers are still starting: https://example.com/"), 2);
    std::ofstream(dir.File("go")).put('\n');
    for (int i = 0; i < 1000 && opener.childrenRunning() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        opener.ReapFinished();
    }
    EXPECT_TRUE(opener.Open("https://example.com/5")) << "once they have exited";
}

// WriteOpener is not called, so the folder on PATH is empty. The failed start must reach the
// caller as false and leave no child counted.
TEST_F(SpawnTest, MissingOpenerIsAWarning) {
    test::LogCapture log;
    UrlOpener opener;
    EXPECT_FALSE(opener.Open("https://example.com/"));
    EXPECT_TRUE(log.Contains("warning: url: cannot start xdg-open"));
    EXPECT_EQ(opener.childrenRunning(), 0);
}

}  // namespace
}  // namespace sg
