#pragma once
// Opens outside addresses in the desktop's browser. Only clean http/https addresses pass:
// anything with a space, a control or shell character, a bad escape, user info or no host is
// refused, so nothing a config file or a link carries can reach a command line. The opener is
// started with posix_spawnp and no shell; the frame never waits for it, its exit is collected
// later by ReapFinished.
//
// An address is launched at most once a second: a burst of clicks on one link opens one browser,
// and the clicks after it are logged only; while four openers are still starting, no fifth is. Log lines show
// an address shortened with an ellipsis, so a long one never pushes the reason for a refusal off the line.
//
// The engine hands Open to Application::SetUrlHandler and its clock to SetClock, so a fixed-step
// run decides the same way on any machine. Headless runs and tests use RecordingUrlOpener, which
// launches nothing.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // Seconds of a monotonic clock for the once-a-second rule; the default is the system's.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }
    void ReapFinished();  // collects openers that have exited; never blocks

    // Why an address is refused, or nullptr when it is fit to open.
    static const char* RefusalReason(std::string_view url);

    int childrenRunning() const { return int(children_.size()); }

protected:
    virtual bool Launch(const std::string& url);  // xdg-open URL

private:
    double Now() const;

    std::vector<pid_t> children_;
    std::unordered_set<std::string> warned_;
    std::unordered_map<std::string, double> lastLaunch_;
    std::function<double()> clock_;
};

}  // namespace sg
