// libFuzzer entry for the input-script parser: scripts/fuzz builds and runs it.
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string fault = sg::fuzz::InputScriptOne(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "input-script fuzz: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
