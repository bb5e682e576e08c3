/*
 * Turns its arguments into one shell command, blocks until the game ends, then returns its exit
 * code and what it wrote to stderr.
 */
#include "support/GameBinary.h"

#include <sys/wait.h>

#include <cstdlib>

namespace sg::test {

BinaryRun RunBinary(const TempDir& home, const std::string& args, const std::string& logName,
                    int killAfterSeconds) {
    const std::string err = home.File(logName);
    const std::string timeout =
        killAfterSeconds > 0 ? "timeout -s KILL " + std::to_string(killAfterSeconds) + " " : "";
    const std::string cmd = "XDG_CONFIG_HOME='" + home.path() + "' " + timeout + "'" SPACEGAZE_BIN "' " +
                            args + " >/dev/null 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    BinaryRun r;
    // std::system gives a wait status, so the exit code has to be unpacked from it.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.log = ReadFile(err);
    return r;
}

}  // namespace sg::test
