#include "platform/ads/AdServiceConfig.h"

namespace sg {

std::optional<AdFill> AdServiceConfig::ParseFill(std::string_view text) {
    if (text == "fill") return AdFill::fill;
    if (text == "fail") return AdFill::fail;
    if (text == "noFill") return AdFill::noFill;
    return std::nullopt;
}

}  // namespace sg
