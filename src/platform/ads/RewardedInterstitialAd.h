#pragma once
// A rewarded ad shown between screens. Unlike the other kinds it is loaded through a static
// call whose call-back hands over the ad, or the error.

#include <functional>
#include <memory>

#include "platform/ads/FullScreenAd.h"

namespace sg {

class RewardedInterstitialAd : public FullScreenAd {
public:
    // ad is empty exactly when error is set.
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error)>;

    static void LoadAd(std::string unitId, const AdRequest& request, LoadCallback onLoaded);

    void Show(std::function<void(const Reward&)> onReward);

protected:
    void Deliver(AdNotice notice, const AdError& error) override;
    void OnClosedByUser() override;

private:
    explicit RewardedInterstitialAd(std::string unitId)
        : FullScreenAd(AdKind::rewardedInterstitial, std::move(unitId)) {}

    LoadCallback onLoaded_;
    std::function<void(const Reward&)> onReward_;
};

}  // namespace sg
