/*
 * Gives tests a scratch directory, plain file and directory reads, and a log recorder; the two
 * classes set up in their constructors and undo it in their destructors.
 */
#include "support/TestUtil.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sg::test {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "spacegaze-test-XXXXXX").string();
    // mkdtemp replaces the six X's in the buffer itself, so tmpl holds the real name only after
    // this call.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> TemporariesOf(const std::string& path) {
    const std::filesystem::path p(path);
    const std::string prefix = p.filename().string() + ".tmp";
    std::vector<std::string> names;
    std::error_code ec;
    // A directory that cannot be opened sets ec and yields no entries.
    for (const auto& e : std::filesystem::directory_iterator(p.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

LogCapture::LogCapture() : previousLevel_(Log::level()) {
    Log::SetLevel(LogLevel::Debug);
    Log::SetSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    // The sink captures this, so it is detached before lines_ is destroyed.
    Log::SetSink(nullptr);
    Log::SetLevel(previousLevel_);
}

int LogCapture::Count(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace sg::test
