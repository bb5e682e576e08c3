#pragma once
// The ad kinds that cover the whole screen until the user closes them: interstitial, rewarded,
// rewarded interstitial. Only one is on screen at a time; each object is shown at most once.

#include "platform/ads/Ad.h"

namespace sg {

class FullScreenAd : public Ad {
public:
    AdEvent<> onAdOpening;                     // on screen
    AdEvent<> onAdClosed;                      // the user closed it
    AdEvent<const AdError&> onAdFailedToShow;  // not loaded, used, or another ad covers the screen

protected:
    using Ad::Ad;

    void BeginShow();
    void Deliver(AdNotice notice, const AdError& error) override;
    virtual void OnClosedByUser() {}  // before onAdClosed: the rewarded kinds grant here
};

}  // namespace sg
