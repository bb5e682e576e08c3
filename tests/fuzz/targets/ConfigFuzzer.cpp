// libFuzzer entry for the config reader: scripts/fuzz builds and runs it.
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string fault = sg::fuzz::ConfigOne(data, size);
    if (!fault.empty()) {
        std::fprintf(stderr, "config fuzz: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
