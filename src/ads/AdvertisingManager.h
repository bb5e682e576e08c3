#pragma once
// When an ad occasion is served: the first of the run at once, later ones only after 10 s.

namespace sg {

class AdvertisingManager {
public:
    static inline float timeElapsedSinceLastAds = 0.0f;  // grown each frame by MainManager
};

}  // namespace sg
