#pragma once
// Bounds a TOML text before the parser sees it. The parser recurses once per nested table,
// dotted-key segment and array level, so a hostile file (a header with 250 000 dotted segments)
// would overflow the stack; this scan runs in constant stack and refuses such a file with the line.

#include <optional>
#include <string>
#include <string_view>

namespace sg {

class TomlBounds {
public:
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr int kMaxStructurePerLine = 256;  // '.', '[', '{' outside strings and comments
    static constexpr int kMaxBracketDepth = 32;       // arrays and inline tables, across lines
    static constexpr size_t kMaxKeyLength = 256;      // one bare or quoted key segment

    struct Violation {
        int line = 0;
        std::string reason;
    };

    static std::optional<Violation> Check(std::string_view text);
};

}  // namespace sg
