/*
 * Maps each ad kind to the fixed name used in log lines.
 */
#include "platform/ads/AdTypes.h"

namespace sg {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::banner:
            return "banner";
        case AdKind::interstitial:
            return "interstitial";
        case AdKind::rewarded:
            return "rewarded";
        case AdKind::rewardedInterstitial:
            return "rewardedInterstitial";
    }
    // Reached only by a value outside the enum.
    return "?";
}

}  // namespace sg
