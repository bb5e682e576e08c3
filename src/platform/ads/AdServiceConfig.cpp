/*
 * Turns the ads.service settings into the load delay and per-kind outcomes that the ad service
 * works from.
 */
#include "platform/ads/AdServiceConfig.h"

#include <string>

#include "platform/app/Config.h"

namespace sg {

// Exact, case-sensitive match; any other text gives nullopt, and Read then keeps the default fill.
std::optional<AdFill> AdServiceConfig::ParseFill(std::string_view text) {
    if (text == "fill") return AdFill::fill;
    if (text == "fail") return AdFill::fail;
    if (text == "noFill") return AdFill::noFill;
    return std::nullopt;
}

AdServiceConfig AdServiceConfig::Read(const Config& config) {
    // Config has already checked each value against its declared range and choices.
    AdServiceConfig out;
    out.loadDelay = float(config.Number("ads.service.load_delay"));
    // The order must follow AdKind, whose value is the index: keys[2] sets fill[2], which
    // FillOf(AdKind::rewarded) returns.
    const char* keys[kAdKindCount] = {"ads.service.banner", "ads.service.interstitial",
                                      "ads.service.rewarded", "ads.service.rewarded_interstitial"};
    for (int k = 0; k < kAdKindCount; ++k)
        if (auto fill = ParseFill(config.Text(keys[k]))) out.fill[k] = *fill;
    return out;
}

}  // namespace sg
