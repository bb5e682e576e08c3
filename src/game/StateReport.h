#pragma once
// The observable game state, written as one JSON object at the end of a run (--state-out).
// Subsystems that add observable state register a field once, at scene registration.

#include <functional>
#include <string>

namespace sg {

class StateReport {
public:
    // A field whose value is produced as JSON text ("1.5", "\"Earth\"", "true").
    using FieldWriter = std::function<std::string()>;
    static void AddField(const std::string& name, FieldWriter writer);

    // The whole state as a JSON object.
    static std::string Json(long frames, double time, bool quit);
    // Writes Json() to the file; false with a warning when the file cannot be written.
    static bool Write(const std::string& path, long frames, double time, bool quit);
};

}  // namespace sg
