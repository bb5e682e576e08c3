#pragma once
// The small value types of the ads layer, as the mobile ads SDK names them.

#include <cstdint>
#include <string>

namespace sg {

enum class AdKind { banner, interstitial, rewarded, rewardedInterstitial };
constexpr int kAdKindCount = 4;
const char* AdKindName(AdKind kind);  // "banner", "interstitial", …: the run log's KIND

// What the stand-in service does with a load of one kind (set in config).
enum class AdFill { fill, fail, noFill };

struct AdError {
    int code = 0;         // 0 internal error, 3 no fill, as the SDK numbers them
    std::string message;  // goes into the run log's reason
};

struct AdRequest {};  // no keywords, no extras: every request is an empty one

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode = "USD";
};

struct Reward {
    std::string type = "coins";
    double amount = 1.0;
};

enum class AdPosition { top, bottom };

struct AdSize {
    int width = 320;  // density-independent pixels
    int height = 50;
    static AdSize Banner() { return {}; }
};

// Child-directed treatment: -1 unspecified, 0 false, 1 true.
constexpr int kTagForChildDirectedTreatmentUnspecified = -1;

struct RequestConfiguration {
    int tagForChildDirectedTreatment = kTagForChildDirectedTreatmentUnspecified;
};

struct InitializationStatus {
    bool ready = true;
};

}  // namespace sg
