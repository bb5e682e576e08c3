#pragma once
// Opens outside addresses in the desktop's browser. Only clean http/https addresses pass:
// anything with a space, a control or shell character, a bad escape, user info or no host is
// refused, so nothing a config file or a link carries can reach a command line. The opener is
// started with posix_spawnp and no shell; the frame never waits for it, its exit is collected
// later by ReapFinished.
//
// The engine hands Open to Application::SetUrlHandler. Headless runs and tests use
// RecordingUrlOpener, which launches nothing.

#include <sys/types.h>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace sg {

class UrlOpener {
public:
    UrlOpener() = default;
    virtual ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // Logs "url: open ADDRESS" or "url: refused ADDRESS"; true when the address was launched.
    bool Open(const std::string& url);
    void ReapFinished();  // collects openers that have exited; never blocks

    // Why an address is refused, or nullptr when it is fit to open.
    static const char* RefusalReason(std::string_view url);

    int childrenRunning() const { return int(children_.size()); }

protected:
    virtual bool Launch(const std::string& url);  // xdg-open URL

private:
    std::vector<pid_t> children_;
    std::unordered_set<std::string> warned_;
};

}  // namespace sg
