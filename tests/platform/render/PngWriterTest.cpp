/*
 * Writes one good picture, then makes later writes fail by a size limit, too few pixels and a
 * device path, checking that the good file and its directory stay as they were.
 */
#include "platform/render/PngWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "support/FileSizeLimit.h"
#include "support/TestUtil.h"

namespace sg {
namespace {

using test::ReadFile;

// A screenshot that cannot be written fully is no file at all, and an older one stays intact.
TEST(PngWriter, AFailedWriteLeavesNoPartialPicture) {
    test::TempDir dir;
    const std::vector<uint8_t> pixels(64 * 32 * 4, 200);
    const std::string path = dir.File("shot.png");
    ASSERT_TRUE(PngWriter::Write(path, 64, 32, pixels));
    const std::string good = ReadFile(path);
    // Byte 0 of a PNG is not a letter, so the name starts at index 1.
    EXPECT_EQ(good.substr(1, 3), "PNG");
    std::string why;
    {
        test::FileSizeLimit fullDisk(10);
        // Filled with 7 instead of 200, so an overwritten picture would differ from the bytes kept
        // above.
        EXPECT_FALSE(PngWriter::Write(path, 64, 32, std::vector<uint8_t>(64 * 32 * 4, 7), &why));
    }
    EXPECT_EQ(why, "File too large");
    EXPECT_EQ(ReadFile(path), good);
    EXPECT_TRUE(test::TemporariesOf(path).empty());
    EXPECT_FALSE(PngWriter::Write(dir.File("new.png"), 64, 32, {}, &why)) << "too few pixels";
    EXPECT_FALSE(PngWriter::Write("/dev/full", 64, 32, pixels, &why));
    EXPECT_EQ(why, "is a device, not a regular file");
    EXPECT_NE(access(dir.File("new.png").c_str(), F_OK), 0);
}

}  // namespace
}  // namespace sg
