#pragma once
// Test support: one run of the real game binary, as an outside script runs it.

#include <string>

#include "support/TestUtil.h"

namespace sg::test {

struct BinaryRun {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string log;    // its stderr
};

// Runs the game with `args` (quoted by the caller) and its settings under `home`; stdout is
// dropped, stderr is kept in home's `logName`. With `killAfterSeconds` a hung run is killed.
BinaryRun RunBinary(const TempDir& home, const std::string& args, const std::string& logName = "stderr.txt",
                    int killAfterSeconds = 0);

}  // namespace sg::test
