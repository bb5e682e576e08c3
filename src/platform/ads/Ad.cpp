/*
 * Keeps the state shared by all ad kinds: loads go out to the service, and its notices come back
 * through Deliver.
 */
#include "platform/ads/Ad.h"

#include "platform/ads/AdService.h"
#include "platform/core/Log.h"

namespace sg {

void Ad::BeginLoad(const AdRequest&) {
    // Destruction is final; a later load request is dropped.
    if (state_ == State::destroyed) return;
    AdService::Get().StartLoad(*this);
}

void Ad::Destroy() {
    if (state_ == State::destroyed) return;
    // Runs before the state changes, so an override can still see whether the ad was showing.
    OnDestroyed();
    state_ = State::destroyed;
    AdService::Get().Forget(*this);
}

void Ad::Deliver(AdNotice notice, const AdError& error) {
    const char* kind = AdKindName(kind_);
    switch (notice) {
        case AdNotice::loaded:
            // Set before the event, so a handler that asks IsLoaded gets true.
            state_ = State::loaded;
            Log::Info("ad: %s loaded", kind);
            onAdLoaded.Raise();
            break;
        case AdNotice::failedToLoad:
            state_ = State::failed;
            Log::Info("ad: %s failed %s", kind, error.message.c_str());
            onAdFailedToLoad.Raise(error);
            break;
        case AdNotice::opened:
        case AdNotice::closed:
        case AdNotice::failedToShow:
            break;  // full-screen kinds only
    }
}

}  // namespace sg
