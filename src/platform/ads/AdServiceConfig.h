#pragma once
// How the local stand-in ad service behaves: the delay of a load and, per ad kind, whether a
// load fills, fails or finds no fill.

#include <optional>
#include <string_view>

#include "platform/ads/AdTypes.h"

namespace sg {

class Config;

struct AdServiceConfig {
    float loadDelay = 1.0f;  // unscaled seconds from a load call to its outcome
    AdFill fill[kAdKindCount] = {AdFill::fill, AdFill::fill, AdFill::fill, AdFill::fill};

    AdFill FillOf(AdKind kind) const { return fill[int(kind)]; }
    void SetFill(AdKind kind, AdFill value) { fill[int(kind)] = value; }

    static std::optional<AdFill> ParseFill(std::string_view text);  // "fill", "fail", "noFill"
    // From the [ads.service] table; Config has put a bad value back to its default.
    static AdServiceConfig Read(const Config& config);
};

}  // namespace sg
