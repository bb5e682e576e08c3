/*
 * Passes ad occasions on to AdMobManager, spaced by a shared counter and timer.
 */
#include "ads/AdvertisingManager.h"

#include "ads/AdMobManager.h"

namespace sg {

void AdvertisingManager::ShowAdvertising(bool showBanner) {
    // The comparison is strict: at exactly 10 s the occasion is still refused.
    if (adsCounter != 0 && !(timeElapsedSinceLastAds > kSecondsBetweenAds)) return;
    timeElapsedSinceLastAds = 0.0f;
    adsCounter += 1;
    if (showBanner) AdMobManager::Instance().RequestBannerAd();
    AdMobManager::Instance().ShowInterstitialAd();
}

void AdvertisingManager::BannerHide() { AdMobManager::Instance().DestroyBannerAd(); }

}  // namespace sg
