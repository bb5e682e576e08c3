/*
 * Loads a rewarded interstitial and reports through a one-time call-back that receives either the
 * ad or the error; the reward call-back given to Show is kept until OnClosedByUser runs it.
 */
#include "platform/ads/RewardedInterstitialAd.h"

namespace sg {

void RewardedInterstitialAd::LoadAd(std::string unitId, const AdRequest& request, LoadCallback onLoaded) {
    std::shared_ptr<RewardedInterstitialAd> ad(new RewardedInterstitialAd(std::move(unitId)));
    ad->onLoaded_ = std::move(onLoaded);
    ad->BeginLoad(request);
}

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> onReward) {
    onReward_ = std::move(onReward);
    BeginShow();
}

void RewardedInterstitialAd::Deliver(AdNotice notice, const AdError& error) {
    FullScreenAd::Deliver(notice, error);
    if (notice != AdNotice::loaded && notice != AdNotice::failedToLoad) return;
    // The call-back is the only owner-to-be; hand over and let go of it.
    LoadCallback callback = std::move(onLoaded_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    onLoaded_ = nullptr;
    if (!callback) return;
    if (notice == AdNotice::loaded) {
        callback(std::static_pointer_cast<RewardedInterstitialAd>(shared_from_this()), nullptr);
    } else {
        // Points at the caller's object; a receiver that needs it later must copy it.
        callback(nullptr, &error);
    }
}

void RewardedInterstitialAd::OnClosedByUser() {
    if (onReward_) onReward_(Reward{});
}

}  // namespace sg
