/*
 * Creates rewarded ads that are owned by a shared_ptr from the start.
 */
#include "platform/ads/RewardedAd.h"

namespace sg {

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId) {
    return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(unitId)));
}

}  // namespace sg
