#pragma once
// SIGTERM, SIGINT, SIGHUP and SIGQUIT as a request to quit: the handler only raises a flag, and
// the frame loop reads it at the next frame boundary, so the run ends as a quit does (settings
// saved, state written, exit 0). A second signal while that happens takes the default action. A
// closed pipe on the log's end is ignored. Installed first thing, so a stop during the start
// counts too.

namespace sg {

class StopSignal {
public:
    static void Install();
    static bool Raised();
    static void Clear();  // tests
};

}  // namespace sg
