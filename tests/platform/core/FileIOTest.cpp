#include "platform/core/FileIO.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/TestUtil.h"

namespace sg {
namespace {

using test::ReadFile;

TEST(FileIO, AtomicWriteReplacesTheFileWholeAndLeavesNoTemporary) {
    test::TempDir dir;
    const std::string path = dir.File("state.json");
    std::ofstream(path) << "old";
    // Another writer's temporary is its own: never taken, never removed.
    std::ofstream(path + ".tmp.1.000000000000") << "another writer's";
    EXPECT_FALSE(FileIO::WriteAtomically(path, "new contents"));
    EXPECT_EQ(ReadFile(path), "new contents");
    EXPECT_EQ(test::TemporariesOf(path), std::vector<std::string>{"state.json.tmp.1.000000000000"});
    EXPECT_EQ(ReadFile(path + ".tmp.1.000000000000"), "another writer's");
    // A link keeps being a link; its target gets the new contents.
    ASSERT_EQ(symlink(path.c_str(), dir.File("link.json").c_str()), 0);
    EXPECT_FALSE(FileIO::WriteAtomically(dir.File("link.json"), "through the link"));
    struct stat st {};
    ASSERT_EQ(lstat(dir.File("link.json").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(ReadFile(path), "through the link");
}

// Every way a write can fail is a reason by value; the file that was there stays as it was and
// nothing half-written is left behind.
TEST(FileIO, AFailedWriteLeavesTheOldFileIntactAndNoTemporary) {
    test::TempDir dir;
    const std::string path = dir.File("out.png");
    std::ofstream(path) << "the old picture";
    {
        test::FileSizeLimit fullDisk(8);
        auto why = FileIO::WriteAtomically(path, std::string(4096, 'x'));
        ASSERT_TRUE(why);
        EXPECT_EQ(*why, "File too large");
    }
    EXPECT_EQ(ReadFile(path), "the old picture");
    EXPECT_TRUE(test::TemporariesOf(path).empty());

    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0644), 0);
    ASSERT_EQ(mkdir(dir.File("sub").c_str(), 0755), 0);
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {"/dev/full", "is a device, not a regular file"},  // never replaced by a rename, even as root
        {dir.File("fifo"), "is a FIFO, not a regular file"},
        {dir.File("sub"), "is a directory, not a regular file"},
        {dir.File("missing/out.png"), "no directory " + dir.File("missing")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileIO::CheckWritable(c.path).value_or("writable"), c.reason);
        EXPECT_EQ(FileIO::WriteAtomically(c.path, "x").value_or("written"), c.reason);
        EXPECT_TRUE(test::TemporariesOf(c.path).empty()) << c.path;
    }
    struct stat st {};
    ASSERT_EQ(lstat(dir.File("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace sg
