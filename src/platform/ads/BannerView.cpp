/*
 * Keeps a banner's screen state in step with its load state and the Hide and Show calls. All
 * changes pass through SetVisible, which tells the service.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdService.h"
#include "platform/core/Log.h"

namespace sg {

std::shared_ptr<BannerView> BannerView::Create(std::string unitId, AdSize size, AdPosition position) {
    // Held by shared_ptr from birth, because the service calls shared_from_this on ads it loads.
    return std::shared_ptr<BannerView>(new BannerView(std::move(unitId), size, position));
}

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : Ad(AdKind::banner, std::move(unitId)), size_(size), position_(position) {}

// A banner dropped without Destroy must not stay painted over the game.
BannerView::~BannerView() { SetVisible(false); }

void BannerView::Hide() {
    hidden_ = true;
    SetVisible(false);
}

void BannerView::Show() {
    hidden_ = false;
    // Before loading ends, only the cleared hidden_ counts: Deliver then puts the banner up.
    if (!isVisible() || onScreen_) return;
    Log::Info("ad: banner shown");  // appearing on load is the "loaded" line
    SetVisible(true);
}

void BannerView::Deliver(AdNotice notice, const AdError& error) {
    Ad::Deliver(notice, error);
    if (notice == AdNotice::loaded) {
        if (!hidden_) onAdPaid.Raise(AdValue{});
        // Asked afresh, as a paid handler may have called Hide.
        SetVisible(isVisible());
    }
}

void BannerView::OnDestroyed() { SetVisible(false); }

void BannerView::SetVisible(bool visible) {
    // Repeated calls stop here, so destruction after Hide neither logs nor notifies twice.
    if (visible == onScreen_) return;
    onScreen_ = visible;
    if (!visible) Log::Info("ad: banner hidden");
    AdService::Get().SetBannerOnScreen(*this, visible);
}

}  // namespace sg
