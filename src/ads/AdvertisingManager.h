#pragma once
// When an ad occasion is served: the first of the run at once, later ones only after 10 s.

#include <cstdint>

namespace sg {

class AdvertisingManager {
public:
    static constexpr float kSecondsBetweenAds = 10.0f;

    static inline int32_t adsCounter = 0;                // occasions served this run
    static inline float timeElapsedSinceLastAds = 0.0f;  // grown each frame by MainManager

    // Serves the occasion if the spacing allows: a banner when asked for, and the
    // interstitial if one is ready. Counted as served either way.
    static void ShowAdvertising(bool showBanner);
    static void BannerHide();
};

}  // namespace sg
