/*
 * Walks a TOML text from left to right and stops at the first bound it finds broken, giving the
 * line and the reason. Run picks a branch by the current character: strings and comments are
 * stepped over whole, bare words are measured, dots and opening brackets are counted. The cursor
 * and the counters are shared with the helpers, so SkipString must pass each newline it crosses to
 * NewLine or later line numbers would drift. Apart from an unterminated multi-line string, syntax
 * errors are left to the parser.
 */
#include "platform/app/TomlBounds.h"

namespace sg {

namespace {

bool IsBareKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// Holds a view, not a copy, so the text must outlive the scan. Run leaves the cursor and counters
// where it stopped, so one instance serves one scan.
class Scanner {
public:
    explicit Scanner(std::string_view text) : s_(text) {}

    std::optional<TomlBounds::Violation> Run() {
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == '\n') {
                NewLine();
                ++i_;
            } else if (c == '#') {
                while (i_ < s_.size() && s_[i_] != '\n') ++i_;
            } else if (c == '"' || c == '\'') {
                // The length measured from here takes in both quotes, hence the + 2 below: 256
                // characters in quotes span 258 and pass, 257 span 259 and fail. Escapes count as
                // written, not as decoded.
                size_t start = i_;
                // SkipString may move line_ over a multi-line string; the message names the line
                // where it opened.
                int startLine = line_;
                if (!SkipString()) return Fail(startLine, "unterminated multi-line string");
                // A quoted key: the string is followed by '.', '=' or closes a header.
                if (i_ - start > TomlBounds::kMaxKeyLength + 2 && FollowedByKeyEnd())
                    return Fail(startLine, KeyTooLong());
            } else if (IsBareKeyChar(c)) {
                // A dot is no bare key character, so each segment of a dotted key is measured on
                // its own.
                size_t start = i_;
                while (i_ < s_.size() && IsBareKeyChar(s_[i_])) ++i_;
                if (i_ - start > TomlBounds::kMaxKeyLength)
                    return Fail(line_, "key or bare value longer than " +
                                           std::to_string(TomlBounds::kMaxKeyLength) + " characters");
            } else {
                if (c == '.' || c == '[' || c == '{') {
                    if (++structure_ > TomlBounds::kMaxStructurePerLine)
                        return Fail(line_, "nested too deep: more than " +
                                               std::to_string(TomlBounds::kMaxStructurePerLine) +
                                               " '.', '[' or '{' on one line");
                }
                if (c == '[' || c == '{') {
                    if (++depth_ > TomlBounds::kMaxBracketDepth)
                        return Fail(line_, "arrays or inline tables nested deeper than " +
                                               std::to_string(TomlBounds::kMaxBracketDepth));
                } else if ((c == ']' || c == '}') && depth_ > 0) {
                    // A stray closer leaves the depth at zero; going negative would let later
                    // openers nest past 32.
                    --depth_;
                }
                ++i_;
            }
        }
        return std::nullopt;
    }

private:
    static std::string KeyTooLong() {
        return "key longer than " + std::to_string(TomlBounds::kMaxKeyLength) + " characters";
    }

    std::optional<TomlBounds::Violation> Fail(int line, std::string reason) {
        return TomlBounds::Violation{line, std::move(reason)};
    }

    // Clears the per-line count only: depth_ carries over, since an array may span lines.
    void NewLine() {
        ++line_;
        structure_ = 0;
    }

    bool FollowedByKeyEnd() const {
        size_t j = i_;
        while (j < s_.size() && (s_[j] == ' ' || s_[j] == '\t')) ++j;
        return j < s_.size() && (s_[j] == '.' || s_[j] == '=' || s_[j] == ']');
    }

    size_t QuoteRun(char q, size_t at) const {
        size_t n = 0;
        while (at + n < s_.size() && s_[at + n] == q) ++n;
        return n;
    }

    // Skips the string at i_; false only for an unterminated multi-line string (the parser
    // would report it; the scan has nothing more to check).
    bool SkipString() {
        const char q = s_[i_];
        const bool escapes = q == '"';
        if (QuoteRun(q, i_) >= 3) {
            i_ += 3;
            while (i_ < s_.size()) {
                char c = s_[i_];
                if (escapes && c == '\\') {
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == '\n') NewLine();
                    // Steps over the escaped character too, so \" never counts toward the closing
                    // run.
                    i_ += 2;
                } else if (c == q) {
                    size_t run = QuoteRun(q, i_);
                    // Up to two quotes may end the content just before the closing three.
                    if (run >= 3) {
                        // A run of 5 is two content quotes and the closing three; of 6, the last
                        // is left to open another string.
                        i_ += run < 5 ? run : 5;
                        return true;
                    }
                    i_ += run;
                } else {
                    if (c == '\n') NewLine();
                    ++i_;
                }
            }
            return false;
        }
        ++i_;
        // The newline is not consumed, so Run still counts it.
        while (i_ < s_.size() && s_[i_] != '\n') {
            char c = s_[i_];
            if (escapes && c == '\\') {
                // A backslash at the line's end leaves the newline to the line count.
                i_ += i_ + 1 < s_.size() && s_[i_ + 1] == '\n' ? 1 : 2;
                continue;
            }
            ++i_;
            if (c == q) return true;
        }
        // A one-line string left open ends at the line's end; the parser reports it.
        if (i_ > s_.size()) i_ = s_.size();
        return true;
    }

    std::string_view s_;
    size_t i_ = 0;
    int line_ = 1;
    int structure_ = 0;
    int depth_ = 0;
};

}  // namespace

std::optional<TomlBounds::Violation> TomlBounds::Check(std::string_view text) {
    if (text.size() > kMaxBytes) return Violation{0, "larger than " + std::to_string(kMaxBytes) + " bytes"};
    return Scanner(text).Run();
}

}  // namespace sg
