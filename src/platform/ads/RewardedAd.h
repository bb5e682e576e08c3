#pragma once
// A full-screen ad that grants a reward when the user has watched it through.

#include <functional>
#include <memory>

#include "platform/ads/FullScreenAd.h"

namespace sg {

class RewardedAd : public FullScreenAd {
public:
    static std::shared_ptr<RewardedAd> Create(std::string unitId);

    void LoadAd(const AdRequest& request) { BeginLoad(request); }
    void Show() { BeginShow(); }

    AdEvent<const Reward&> onUserEarnedReward;

protected:
    void OnClosedByUser() override { onUserEarnedReward.Raise(Reward{}); }

private:
    explicit RewardedAd(std::string unitId) : FullScreenAd(AdKind::rewarded, std::move(unitId)) {}
};

}  // namespace sg
