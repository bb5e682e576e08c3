#pragma once
// A full-screen ad shown between screens of the game.

#include <memory>

#include "platform/ads/FullScreenAd.h"

namespace sg {

class InterstitialAd : public FullScreenAd {
public:
    static std::shared_ptr<InterstitialAd> Create(std::string unitId);

    void LoadAd(const AdRequest& request) { BeginLoad(request); }
    void Show() { BeginShow(); }

private:
    explicit InterstitialAd(std::string unitId) : FullScreenAd(AdKind::interstitial, std::move(unitId)) {}
};

}  // namespace sg
