#include "platform/ads/AdServiceConfig.h"

#include <string>

#include "platform/app/Config.h"
#include "platform/core/Log.h"

namespace sg {

std::optional<AdFill> AdServiceConfig::ParseFill(std::string_view text) {
    if (text == "fill") return AdFill::fill;
    if (text == "fail") return AdFill::fail;
    if (text == "noFill") return AdFill::noFill;
    return std::nullopt;
}

AdServiceConfig AdServiceConfig::Read(const Config& config) {
    AdServiceConfig out;
    const double delay = config.GetNumber("ads.service.load_delay", out.loadDelay);
    if (delay >= 0.0) {
        out.loadDelay = float(delay);
    } else {
        Log::Warning("config: ads.service.load_delay must not be negative; using %.1f s", out.loadDelay);
    }
    const char* keys[kAdKindCount] = {"ads.service.banner", "ads.service.interstitial",
                                      "ads.service.rewarded", "ads.service.rewarded_interstitial"};
    for (int k = 0; k < kAdKindCount; ++k) {
        if (!config.Has(keys[k])) continue;
        const std::string text = config.GetString(keys[k]);
        if (auto fill = ParseFill(text)) {
            out.fill[k] = *fill;
        } else {
            Log::Warning("config: %s is \"%s\"; expected \"fill\", \"fail\" or \"noFill\"", keys[k],
                         text.c_str());
        }
    }
    return out;
}

}  // namespace sg
