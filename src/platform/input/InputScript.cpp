/*
 * Turns script text into a list of timed events, or into one error naming the file and line. Load
 * reads a file and passes its text to Parse, which cuts it into lines, drops comments and splits
 * each line into tokens. ParseStamp reads the first two tokens into the event, then LineParser
 * fills in the verb and its arguments from the third on. These helpers return a reason string,
 * empty on success, and the first non-empty one ends the parse and empties the list, so callers
 * get a whole script or none.
 */
#include "platform/input/InputScript.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace sg {

namespace {

using Tokens = std::vector<std::string_view>;

// The tokens are views into `line`, so the text behind it must outlive them. Counting '\r' as a
// blank lets files with CRLF line ends parse the same.
Tokens Split(std::string_view line) {
    Tokens out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        // Trailing blanks run i to the end with nothing after them; the test keeps an empty token
        // out.
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Joins tokens [from, to) with one space between them, so a name typed with several blanks between
// its words still matches: "Left   Ctrl" gives "Left Ctrl".
std::string Join(const Tokens& t, size_t from, size_t to) {
    std::string s;
    for (size_t i = from; i < to; ++i) {
        if (!s.empty()) s += ' ';
        s.append(t[i]);
    }
    return s;
}

// strtod needs a terminated string, which a view does not promise, hence the copy. The end check
// refuses leftovers as in "1.5x", errno catches out-of-range values, and isfinite refuses "inf"
// and "nan", which strtod accepts. `out` is written even when the result is false.
bool ToDouble(std::string_view s, double& out) {
    std::string text(s);
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && errno == 0 && std::isfinite(out);
}

bool ToLong(std::string_view s, long& out) {
    std::string text(s);
    char* end = nullptr;
    // strtol reports overflow through errno and does not reset it on success, so an old error must
    // be cleared first.
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && end == text.c_str() + text.size() && errno == 0;
}

// Parses one line's verb and arguments into `e`; returns a reason on failure, "" on success.
class LineParser {
public:
    LineParser(const Tokens& t, size_t verbAt, const InputBindings& bindings)
        : t_(t), v_(verbAt), bindings_(bindings) {}

    // Needs a token at verbAt, which ParseStamp's size check ensures. argc counts the tokens after
    // the verb: "at 1 key down Left Ctrl" has six tokens and the verb at 2, so argc is 3.
    std::string Parse(InputScript::Event& e) {
        std::string_view verb = t_[v_];
        size_t argc = t_.size() - v_ - 1;
        if (verb == "key") return ParseKey(e, argc);
        if (verb == "axis") return ParseAxis(e, argc);
        if (verb == "button") return ParseButton(e, argc);
        if (verb == "touch") return ParseTouch(e, argc);
        if (verb == "mouse") return ParseMouse(e, argc);
        if (verb == "head") return ParseVector(e, argc, InputScript::Verb::Head, "head YAW PITCH ROLL");
        if (verb == "compass") return ParseVector(e, argc, InputScript::Verb::Compass, "compass X Y Z");
        if (verb == "accel") return ParseVector(e, argc, InputScript::Verb::Accel, "accel X Y Z");
        if (verb == "look") return ParseLook(e, argc);
        if (verb == "click") return ParseClick(e, argc);
        if (verb == "quit") {
            e.verb = InputScript::Verb::Quit;
            return argc == 0 ? "" : "quit takes no arguments";
        }
        return "unknown verb '" + std::string(verb) + "'";
    }

private:
    // Has no bounds check, so callers test argc before reading.
    std::string_view Arg(size_t i) const { return t_[v_ + 1 + i]; }

    std::string DownUp(InputScript::Event& e, std::string_view word, const char* usage) {
        if (word == "down")
            e.action = InputScript::Action::Down;
        else if (word == "up")
            e.action = InputScript::Action::Up;
        else
            return std::string("expected ") + usage;
        return "";
    }

    // Leaves `out` untouched on failure; `what` only names the value in the message.
    std::string Number(size_t i, float& out, const char* what) {
        double d = 0.0;
        if (!ToDouble(Arg(i), d)) return std::string("bad ") + what + " '" + std::string(Arg(i)) + "'";
        out = float(d);
        return "";
    }

    std::string ParseKey(InputScript::Event& e, size_t argc) {
        e.verb = InputScript::Verb::Key;
        if (argc < 2) return "expected key down|up NAME";
        if (auto r = DownUp(e, Arg(0), "key down|up NAME"); !r.empty()) return r;
        e.name = Join(t_, v_ + 2, t_.size());
        e.key = KeyFromName(e.name);
        return e.key == Key::None ? "unknown key '" + e.name + "'" : "";
    }

    // The value is the last token, and the tokens between the verb and it form the name: "axis
    // Mouse X 0.5" gives "Mouse X" and 0.5. Unlike key names, the name must match a binding's case
    // exactly.
    std::string ParseAxis(InputScript::Event& e, size_t argc) {
        e.verb = InputScript::Verb::Axis;
        if (argc < 2) return "expected axis NAME VALUE";
        e.name = Join(t_, v_ + 1, t_.size() - 1);
        if (auto r = Number(argc - 1, e.value.x, "axis value"); !r.empty()) return r;
        for (const auto& a : bindings_.axes)
            if (e.name == a.name) return "";
        return "unknown axis '" + e.name + "'";
    }

    std::string ParseButton(InputScript::Event& e, size_t argc) {
        e.verb = InputScript::Verb::Button;
        if (argc < 2) return "expected button down|up NAME";
        if (auto r = DownUp(e, Arg(0), "button down|up NAME"); !r.empty()) return r;
        e.name = Join(t_, v_ + 2, t_.size());
        for (const auto& b : bindings_.buttons)
            if (e.name == b.name) return "";
        return "unknown button '" + e.name + "'";
    }

    std::string ParseTouch(InputScript::Event& e, size_t argc) {
        e.verb = InputScript::Verb::Touch;
        const char* usage = "expected touch down|move|up ID X Y";
        if (argc < 1) return usage;
        if (Arg(0) == "down")
            e.action = InputScript::Action::Down;
        else if (Arg(0) == "move")
            e.action = InputScript::Action::Move;
        else if (Arg(0) == "up")
            e.action = InputScript::Action::Up;
        else
            return usage;
        // Only `up` may stop after the ID; down and move need all four arguments.
        bool bareUp = e.action == InputScript::Action::Up && argc == 2;
        if (argc != 4 && !bareUp) return usage;
        long id = 0;
        if (!ToLong(Arg(1), id) || id < 0) return "bad touch id '" + std::string(Arg(1)) + "'";
        e.id = int(id);
        e.hasPosition = !bareUp;
        if (bareUp) return "";
        if (auto r = Number(2, e.value.x, "touch x"); !r.empty()) return r;
        if (auto r = Number(3, e.value.y, "touch y"); !r.empty()) return r;
        if (e.value.x < 0.0f || e.value.x > 1.0f || e.value.y < 0.0f || e.value.y > 1.0f)
            return "touch position must be within 0..1 of the screen";
        return "";
    }

    // Any first word but `move` falls through to the button form, so the usage text there lists
    // both forms.
    std::string ParseMouse(InputScript::Event& e, size_t argc) {
        if (argc >= 1 && Arg(0) == "move") {
            e.verb = InputScript::Verb::MouseMove;
            e.action = InputScript::Action::Move;
            if (argc != 3) return "expected mouse move DX DY";
            if (auto r = Number(1, e.value.x, "mouse dx"); !r.empty()) return r;
            return Number(2, e.value.y, "mouse dy");
        }
        e.verb = InputScript::Verb::MouseButton;
        const char* usage = "expected mouse move DX DY or mouse down|up left|right";
        if (argc != 2) return usage;
        if (auto r = DownUp(e, Arg(0), "mouse move DX DY or mouse down|up left|right"); !r.empty()) return r;
        if (Arg(1) == "left")
            e.id = 0;
        else if (Arg(1) == "right")
            e.id = 1;
        else
            return "unknown mouse button '" + std::string(Arg(1)) + "'";
        return "";
    }

    std::string ParseVector(InputScript::Event& e, size_t argc, InputScript::Verb verb, const char* usage) {
        e.verb = verb;
        if (argc != 3) return std::string("expected ") + usage;
        for (int i = 0; i < 3; ++i)
            if (auto r = Number(size_t(i), e.value[i], "number"); !r.empty()) return r;
        return "";
    }

    std::string ParseLook(InputScript::Event& e, size_t argc) {
        e.verb = InputScript::Verb::Look;
        if (argc == 0) return "expected look NAME or look tag:TAG";
        e.name = Join(t_, v_ + 1, t_.size());
        // rfind from position 0 can match only at the start, so this is a prefix test; "tag:Enemy"
        // becomes the name "Enemy" with byTag set. Whether the target exists is left until the
        // event fires.
        if (e.name.rfind("tag:", 0) == 0) {
            e.byTag = true;
            e.name.erase(0, 4);
            if (e.name.empty()) return "expected a tag after 'tag:'";
        }
        return "";
    }

    std::string ParseClick(InputScript::Event& e, size_t argc) {
        e.verb = InputScript::Verb::Click;
        if (argc == 0) return "expected click NAME";
        e.name = Join(t_, v_ + 1, t_.size());
        return "";
    }

    const Tokens& t_;
    size_t v_;
    const InputBindings& bindings_;
};

// "at SECONDS" or "frame N"; returns a reason on failure.
std::string ParseStamp(const Tokens& t, InputScript::Event& e) {
    if (t[0] != "at" && t[0] != "frame")
        return "expected 'at SECONDS' or 'frame N', got '" + std::string(t[0]) + "'";
    if (t.size() < 2)
        return "missing " + std::string(t[0] == "at" ? "SECONDS" : "N") + " after '" + std::string(t[0]) +
               "'";
    if (t[0] == "at") {
        if (!ToDouble(t[1], e.seconds) || e.seconds < 0.0) return "bad time '" + std::string(t[1]) + "'";
    } else {
        e.atFrame = true;
        if (!ToLong(t[1], e.frame) || e.frame < 0) return "bad frame number '" + std::string(t[1]) + "'";
    }
    // Checked last so that a bad stamp is reported first; passing it guarantees the verb token at
    // index 2.
    if (t.size() < 3) return "missing verb";
    return "";
}

}  // namespace

bool InputScript::Parse(std::string_view text, std::string_view fileName, const InputBindings& bindings) {
    fileName_ = std::string(fileName);
    error_.clear();
    events_.clear();
    int lineNo = 0;
    size_t pos = 0;
    // `<=` also visits the empty piece after a final newline, which is skipped as blank; pos then
    // becomes size + 1 and ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        // The cut is made before splitting, so '#' ends the line even inside a name.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        Tokens t = Split(line);
        if (t.empty()) continue;
        Event e;
        e.line = lineNo;
        std::string reason = ParseStamp(t, e);
        if (reason.empty()) reason = LineParser(t, 2, bindings).Parse(e);
        if (!reason.empty()) {
            error_ = fileName_ + ":" + std::to_string(lineNo) + ": " + reason;
            events_.clear();
            return false;
        }
        events_.push_back(std::move(e));
    }
    return true;
}

// An open failure leaves the same state as a failed Parse: a message in error_ and no events.
bool InputScript::Load(const std::string& path, const InputBindings& bindings) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fileName_ = path;
        error_ = path + ": cannot open (" + std::strerror(errno) + ")";
        events_.clear();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, bindings);
}

}  // namespace sg
