/*
 * Creates interstitial ads under shared ownership; make_shared could not reach the private
 * constructor.
 */
#include "platform/ads/InterstitialAd.h"

namespace sg {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
    return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(unitId)));
}

}  // namespace sg
