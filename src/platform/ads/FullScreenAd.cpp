/*
 * Starts a full-screen show and turns the service's notices into log lines and events. BeginShow
 * raises nothing itself; its outcome is posted and reaches Deliver during the service's Update.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/AdService.h"
#include "platform/core/Log.h"

namespace sg {

void FullScreenAd::BeginShow() {
    if (isDestroyed()) return;
    AdService& service = AdService::Get();
    // Tested first, so an ad that is not loaded reports "not ready" even while another one is
    // showing.
    if (!IsLoaded()) {
        service.Post(*this, AdNotice::failedToShow, {0, "not ready"});
    } else if (service.fullScreenAd()) {
        service.Post(*this, AdNotice::failedToShow, {0, "another ad is showing"});
    } else {
        // Takes the screen at once, so a second ad shown in the same frame is refused above.
        service.Present(*this);
    }
}

void FullScreenAd::Deliver(AdNotice notice, const AdError& error) {
    Ad::Deliver(notice, error);
    const char* name = AdKindName(kind());
    switch (notice) {
        case AdNotice::opened:
            Log::Info("ad: %s shown", name);
            onAdOpening.Raise();
            onAdPaid.Raise(AdValue{});
            break;
        case AdNotice::closed:
            Log::Info("ad: %s closed", name);
            OnClosedByUser();
            onAdClosed.Raise();
            break;
        case AdNotice::failedToShow:
            Log::Info("ad: %s failed %s", name, error.message.c_str());
            onAdFailedToShow.Raise(error);
            break;
        case AdNotice::loaded:
        case AdNotice::failedToLoad:
            break;
    }
}

}  // namespace sg
