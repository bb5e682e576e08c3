// What GLSL and GLSL ES leave undefined, read from the built-in sources.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/BuiltinShaders.h"

namespace sg {
namespace {

// smoothstep with its first edge at or above its second is undefined; a fade-out is written
// 1.0 - smoothstep(low, high, x).
TEST(BuiltinShaders, SmoothstepEdgesRise) {
    int checked = 0;
    for (int i = 0; i < int(ProgramId::Count); ++i) {
        const auto id = ProgramId(i);
        for (const char* source : {BuiltinShaders::Vertex(id), BuiltinShaders::Fragment(id)}) {
            const std::string s = source;
            for (size_t at = s.find("smoothstep("); at != std::string::npos;
                 at = s.find("smoothstep(", at + 1)) {
                const char* p = s.c_str() + at + 11;
                char* end = nullptr;
                const double edge0 = std::strtod(p, &end);
                if (end == p || *end != ',') continue;  // an expression: not checked here
                const double edge1 = std::strtod(end + 1, &end);
                EXPECT_LT(edge0, edge1) << BuiltinShaders::Name(id) << ": " << s.substr(at, 40);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace sg
