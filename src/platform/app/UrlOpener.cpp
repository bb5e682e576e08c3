#include "platform/app/UrlOpener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/wait.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "platform/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

extern char** environ;

namespace sg {

namespace {

constexpr size_t kMaxUrlLength = 2048;
constexpr double kRelaunchSeconds = 1.0;
// Openers that have not exited yet; clicks on many different links must not start a crowd.
constexpr size_t kMaxOpenersRunning = 4;
// Shown lengths: a refusal's line must keep its reason; an opened address fits a log line.
constexpr size_t kShownRefused = 160;
constexpr size_t kShownOpened = 900;

bool IsAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Characters a clean address may hold outside its host: the unreserved ones and the
// delimiters of path, query and fragment. '&', ';', '$', quotes, brackets and the like mean
// something to a shell and are refused even though a URL may carry them.
bool IsPlainUrlChar(char c) { return IsAlnum(c) || std::strchr("-._~:/?#%+=,@", c) != nullptr; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// A host name or address a browser would take to this machine or its own network: an outside
// link (from a changed config) must not reach a printer's admin page or a router.
//
// Browsers read a host whose last label is a number as IPv4, in parts of decimal, octal (0…)
// or hex (0x…): "127.1", "0x7f000001" and "2130706433" are all 127.0.0.1.
enum class Ipv4 { NotANumber, Bad, Address };

Ipv4 ParseIpv4(std::string_view host, uint32_t& out) {
    std::string_view parts[4];
    size_t count = 0;
    bool tooMany = false;
    for (size_t start = 0;;) {
        const size_t dot = host.find('.', start);
        const std::string_view part =
            host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // Past four parts only the last is kept: whether it is a number decides what the host is.
        if (count == 4) {
            tooMany = true;
            count = 3;
        }
        parts[count++] = part;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    auto number = [](std::string_view p, uint64_t& v) {
        unsigned base = 10;
        if (p.size() > 1 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
            base = 16;
            p.remove_prefix(2);
        } else if (p.size() > 1 && p[0] == '0') {
            base = 8;
            p.remove_prefix(1);
        }
        v = 0;
        for (char c : p) {
            unsigned d = c >= '0' && c <= '9'   ? unsigned(c - '0')
                         : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
                         : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10)
                                                : 99;
            if (d >= base) return false;
            v = v * base + d;
            if (v > 0xFFFFFFFFull) return false;
        }
        return true;
    };
    uint64_t last = 0;
    if (!number(parts[count - 1], last)) return Ipv4::NotANumber;
    if (tooMany) return Ipv4::Bad;
    uint64_t value = 0;
    for (size_t i = 0; i + 1 < count; ++i) {
        uint64_t v = 0;
        if (!number(parts[i], v) || v > 255) return Ipv4::Bad;
        value |= v << (8 * (3 - i));
    }
    if (last >= (1ull << (8 * (5 - count)))) return Ipv4::Bad;
    out = uint32_t(value | last);
    return Ipv4::Address;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && StartsWithNoCase(s.substr(s.size() - suffix.size()), suffix);
}

const char* LocalHostRefusal(std::string_view host) {
    // Names that resolve to this machine or only on the local network.
    for (std::string_view name : {"localhost", "localhost.localdomain"})
        if (host.size() == name.size() && StartsWithNoCase(host, name)) return "loopback address";
    if (EndsWithNoCase(host, ".localhost")) return "loopback address";
    if (EndsWithNoCase(host, ".local")) return "link-local address";
    if (EndsWithNoCase(host, ".internal") || EndsWithNoCase(host, ".home.arpa") ||
        EndsWithNoCase(host, ".lan"))
        return "private address";
    uint32_t a = 0;
    switch (ParseIpv4(host, a)) {
        case Ipv4::NotANumber:
            return nullptr;
        case Ipv4::Bad:
            return "bad host";
        case Ipv4::Address:
            break;
    }
    auto in = [a](uint32_t net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
    if (in(0x7F000000, 8)) return "loopback address";
    if (in(0xA9FE0000, 16)) return "link-local address";
    if (in(0x0A000000, 8) || in(0xAC100000, 12) || in(0xC0A80000, 16) || in(0x64400000, 10))
        return "private address";
    if (in(0x00000000, 8) || in(0xE0000000, 3))
        return "not a public address";  // "this host", multicast, reserved
    return nullptr;
}

const char* Ipv6Refusal(std::string_view rest) {
    const size_t close = rest.find(']');
    if (close == std::string_view::npos || close > 64) return "bad host";
    const std::string literal(rest.substr(1, close - 1));
    in6_addr a{};
    if (inet_pton(AF_INET6, literal.c_str(), &a) != 1) return "bad host";
    const uint8_t* b = a.s6_addr;
    if (IN6_IS_ADDR_LOOPBACK(&a)) return "loopback address";
    if (IN6_IS_ADDR_LINKLOCAL(&a)) return "link-local address";
    if ((b[0] & 0xFE) == 0xFC || IN6_IS_ADDR_SITELOCAL(&a)) return "private address";
    if (IN6_IS_ADDR_V4MAPPED(&a)) return "IPv4 address in IPv6 form";
    if (IN6_IS_ADDR_UNSPECIFIED(&a) || IN6_IS_ADDR_MULTICAST(&a)) return "not a public address";
    return "IPv6 address instead of a name";
}

const char* HostRefusal(std::string_view authority) {
    if (authority.find('@') != std::string_view::npos) return "user info in the address";
    std::string_view host = authority;
    if (size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        std::string_view port = authority.substr(colon + 1);
        host = authority.substr(0, colon);
        if (port.empty() || port.size() > 5) return "bad port";
        long value = 0;
        for (char c : port) {
            if (c < '0' || c > '9') return "bad port";
            value = value * 10 + (c - '0');
        }
        if (value < 1 || value > 65535) return "bad port";
    }
    if (host.empty()) return "no host";
    char previous = '.';
    for (char c : host) {
        if (!IsAlnum(c) && c != '-' && c != '.') return "bad host";
        if (c == '.' && (previous == '.' || previous == '-')) return "bad host";
        if (c == '-' && previous == '.') return "bad host";
        previous = c;
    }
    if (previous == '.' || previous == '-') return "bad host";
    return LocalHostRefusal(host);
}

// One log line per address, whatever it holds: control bytes are written as \xNN, and a long
// address ends in an ellipsis.
std::string Printable(std::string_view url, size_t limit) {
    std::string out;
    out.reserve(url.size() < limit ? url.size() : limit);
    for (unsigned char c : url) {
        if (out.size() >= limit) {
            out += "…";
            break;
        }
        if (c < 0x20 || c >= 0x7f || c == '\\') {
            char hex[8];
            snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
    return out;
}

}  // namespace

const char* UrlOpener::RefusalReason(std::string_view url) {
    if (url.empty()) return "empty address";
    if (url.size() > kMaxUrlLength) return "address too long";
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) return "control character";
        if (c == ' ') return "space";
        if (c >= 0x80) return "character outside ASCII";
    }
    size_t schemeLength = 0;
    if (StartsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (StartsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return "not an http or https address";
    // An IPv6 literal: the game's links are names, so none is opened, but the reason says which.
    if (url.size() > schemeLength && url[schemeLength] == '[') return Ipv6Refusal(url.substr(schemeLength));
    for (size_t i = schemeLength; i < url.size(); ++i) {
        char c = url[i];
        if (!IsPlainUrlChar(c)) return "shell character";
        if (c == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2])))
            return "bad percent escape";
    }
    std::string_view rest = url.substr(schemeLength);
    return HostRefusal(rest.substr(0, rest.find_first_of("/?#")));
}

UrlOpener::~UrlOpener() { ReapFinished(); }

double UrlOpener::Now() const {
    if (clock_) return clock_();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool UrlOpener::Open(const std::string& url) {
    ReapFinished();
    if (const char* reason = RefusalReason(url)) {
        const std::string shown = Printable(url, kShownRefused);
        Log::Info("url: refused %s", shown.c_str());
        if (warned_.insert(url).second) Log::Warning("url: not opening (%s): %s", reason, shown.c_str());
        return false;
    }
    const std::string shown = Printable(url, kShownOpened);
    const double now = Now();
    for (auto it = lastLaunch_.begin(); it != lastLaunch_.end();)
        it = now - it->second >= kRelaunchSeconds ? lastLaunch_.erase(it) : std::next(it);
    if (lastLaunch_.count(url)) {
        Log::Info("url: not launched again within 1 s: %s", shown.c_str());
        return false;
    }
    if (children_.size() >= kMaxOpenersRunning) {
        Log::Info("url: not launched while %zu openers are still starting: %s", children_.size(),
                  shown.c_str());
        return false;
    }
    lastLaunch_[url] = now;
    Log::Info("url: open %s", shown.c_str());
    return Launch(url);
}

bool UrlOpener::Launch(const std::string& url) {
#ifdef __EMSCRIPTEN__
    // A new tab of the player's browser; noopener keeps the outside page away from the game's
    // (and makes window.open answer null, so there is nothing to check).
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, url.c_str());
    return true;
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener's chatter must not mix into the run log on stderr.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int error = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Warning("url: cannot start xdg-open: %s", std::strerror(error));
        return false;
    }
    children_.push_back(pid);
    return true;
#endif
}

void UrlOpener::ReapFinished() {
    for (size_t i = 0; i < children_.size();) {
        int status = 0;
        pid_t done = waitpid(children_[i], &status, WNOHANG);
        if (done == 0 || (done < 0 && errno == EINTR)) {
            ++i;
            continue;
        }
        children_[i] = children_.back();
        children_.pop_back();
    }
}

}  // namespace sg
