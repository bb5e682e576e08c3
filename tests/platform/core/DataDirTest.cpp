/*
 * Checks how DataDir::InstalledBeside gets from an executable's path to its data folder: a program
 * in bin yields the share/space-gaze next to that bin, and the other paths yield an empty string.
 * The layouts are created as real folders because the answer depends on what exists on disk.
 */
#include "platform/core/DataDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/TestUtil.h"

namespace sg {
namespace {

TEST(DataDir, OnlyABinFolderWithShareSpaceGazeBesideItIsAnInstall) {
    test::TempDir root;
    ASSERT_EQ(std::system(("mkdir -p '" + root.File("usr/bin") + "' '" + root.File("usr/share/space-gaze") +
                           "' '" + root.File("build/src") + "' '" + root.File("bare/bin") + "'")
                              .c_str()),
              0);
    struct Case {
        std::string exe, dir;
    } cases[] = {
        {root.File("usr/bin/spacegaze"), root.File("usr/share/space-gaze")},
        {root.File("bare/bin/spacegaze"), ""},   // installed without its data
        {root.File("build/src/spacegaze"), ""},  // the build tree
        {"spacegaze", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DataDir::InstalledBeside(c.exe), c.dir) << c.exe;
}

}  // namespace
}  // namespace sg
