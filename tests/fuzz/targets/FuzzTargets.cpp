/*
 * Feeds arbitrary bytes to the config reader and the input script parser and checks what comes
 * out. Each entry point returns an empty string when every rule held, otherwise a text naming the
 * first one broken, so a fuzzer and a plain test can share them. Rejected input is checked as well
 * as accepted input: its error must say where in the file it arose.
 */
#include "fuzz/targets/FuzzTargets.h"

#include <cmath>
#include <string_view>

#include "platform/app/Config.h"
#include "platform/app/ConfigSchema.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"

namespace sg::fuzz {

namespace {

// Warnings about bad keys are expected by the thousand; only the outcome matters here.
void QuietLog() {
    // The sink is replaced once and stays for the rest of the process, so later log messages from
    // any code are dropped too.
    static bool quiet = false;
    if (quiet) return;
    Log::SetSink([](LogLevel, const std::string&) {});
    quiet = true;
}

bool StartsWithLocation(const std::string& message, const std::string& file) {
    if (message.rfind(file + ":", 0) != 0) return false;
    // Skips the name and its colon. For "fuzz.toml:12: reason" i starts at 10, the digits take it
    // to 12, and ": " must follow there.
    size_t i = file.size() + 1;
    if (i < message.size() && message[i] == ' ') return true;  // "FILE: reason" for the file as a whole
    size_t digits = 0;
    while (i < message.size() && message[i] >= '0' && message[i] <= '9') ++i, ++digits;
    return digits > 0 && message.compare(i, 2, ": ") == 0;
}

// The largest value a verb's device gives; 0 for verbs that carry none.
float DeviceBound(InputScript::Verb verb) {
    using V = InputScript::Verb;
    switch (verb) {
        case V::Axis:
            return InputScript::kMaxAxis;
        case V::Touch:
            return 1.0f;
        case V::MouseMove:
            return InputScript::kMaxMousePixels;
        case V::Head:
            return InputScript::kMaxHeadDegrees;
        case V::Compass:
            return InputScript::kMaxCompassMicrotesla;
        case V::Accel:
            return InputScript::kMaxAccelG;
        // A bound of zero means the check in InputScriptOne demands that such a verb's values are
        // all exactly zero.
        default:
            return 0.0f;
    }
}

}  // namespace

std::string ConfigOne(const uint8_t* data, size_t size) {
    QuietLog();
    Config config;
    auto err = config.LoadString(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.toml");
    if (err) {
        if (err->line < 0) return "negative line";
        return StartsWithLocation(err->Message(), "fuzz.toml") ? ""
                                                               : "error without FILE:LINE: " + err->Message();
    }
    // Whatever the file held, a declared key reads as a value of its type inside its range.
    for (const ConfigKey& key : ConfigSchema::Keys()) {
        switch (key.type) {
            case ConfigKey::Type::Number: {
                double v = config.Number(key.path);
                // NaN compares false with both limits, so only the finite check catches it. The
                // limits themselves are allowed.
                if (!std::isfinite(v) || v < key.min || v > key.max)
                    return std::string("out of range: ") + key.path;
                break;
            }
            case ConfigKey::Type::Integer: {
                double v = double(config.Integer(key.path));
                if (v < key.min || v > key.max) return std::string("out of range: ") + key.path;
                break;
            }
            case ConfigKey::Type::Choice:
                if (!key.AllowsChoice(config.Text(key.path))) return std::string("not a choice: ") + key.path;
                break;
            // These types have no range or list of choices to check.
            case ConfigKey::Type::Boolean:
            case ConfigKey::Type::Text:
                break;
        }
    }
    return "";
}

std::string InputScriptOne(const uint8_t* data, size_t size) {
    QuietLog();
    InputScript script;
    bool ok = script.Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    if (!ok) {
        // Parsing is all or nothing: a script that fails on a late line must not leave its earlier
        // events behind.
        if (!script.events().empty()) return "events kept after an error";
        return StartsWithLocation(script.error(), "fuzz.txt") ? ""
                                                              : "error without FILE:LINE: " + script.error();
    }
    for (const InputScript::Event& e : script.events()) {
        if (!std::isfinite(e.seconds) || e.seconds < 0.0 || e.frame < 0) return "bad stamp";
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(e.value[i])) return "non-finite value";
        // Lines count from 1, so a zero here means the parser never recorded where the event came
        // from.
        if (e.line < 1) return "bad line number";
        // Each value within what the device behind its verb can give.
        for (int i = 0; i < 3; ++i)
            if (std::fabs(e.value[i]) > DeviceBound(e.verb)) return "value beyond its device's bound";
    }
    return "";
}

}  // namespace sg::fuzz
