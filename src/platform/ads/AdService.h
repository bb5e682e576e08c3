#pragma once
// The local stand-in for the mobile ads SDK. It loads every ad after a short delay of real
// frame time, fills, fails or finds no fill as configured, and raises the ads' events on the
// main thread during Update. Initialisation reports back from a worker thread of its own, as
// the SDK does, so callers must hand their follow-up to RunOnMainThread.
//
// Service pattern: the engine owns one and installs it. Each frame: HandleInput in the input
// step, right after the UI event system; Update after the frame's hooks (with the render step).

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads/Ad.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdServiceConfig.h"
#include "platform/ads/AdTypes.h"
#include "platform/core/Ref.h"

namespace sg {

class BannerView;
class Button;
class FullScreenAd;
class Input;

class AdService {
public:
    static AdService& Get();  // the installed service, else an idle one that nobody updates
    static void Install(AdService* service);

    explicit AdService(AdServiceConfig config = {});
    ~AdService();  // joins the initialisation worker
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // ---- SDK -------------------------------------------------------------------------------
    // onComplete runs on the service's worker thread (inline in a build without threads).
    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool isInitialized() const { return initialized_; }
    void SetRequestConfiguration(const RequestConfiguration& configuration);
    const RequestConfiguration& requestConfiguration() const { return requestConfiguration_; }
    void SetiOSAppPauseOnBackground(bool pause) { iOSAppPauseOnBackground_ = pause; }
    bool iOSAppPauseOnBackground() const { return iOSAppPauseOnBackground_; }
    // From any thread: the action runs on the main thread in the next Update.
    void RunOnMainThread(std::function<void()> action);

    // ---- Per frame ------------------------------------------------------------------------
    // While a full-screen ad covers the screen it has the input, as the SDK's own screen has
    // on a phone: Escape (the back key) or the gamepad's east, back or start button close it,
    // and the frame's presses are dropped so the game beneath sees none. True when it had it.
    bool HandleInput(Input& input);
    void Update(float unscaledDelta);  // main thread; every ad event is raised from here

    // ---- Screen ---------------------------------------------------------------------------
    void CloseFullScreenAd();  // the close control; nothing if none is showing
    AdOverlay& overlay() { return overlay_; }
    // The app runs in a head-mounted viewer: the ads become panels before the head, closed by the
    // gaze (AdOverlay). From the next ad shown.
    void SetViewer(bool inViewer, float dwellSeconds) { overlay_.SetViewer(inViewer, dwellSeconds); }
    FullScreenAd* fullScreenAd() const { return showing_.get(); }
    BannerView* visibleBanner() const { return banner_; }

    const AdServiceConfig& config() const { return config_; }
    void SetConfig(const AdServiceConfig& config) { config_ = config; }
    int loadsInFlight() const { return int(loads_.size()); }

private:
    friend class Ad;
    friend class FullScreenAd;
    friend class BannerView;

    struct Posted {
        std::shared_ptr<Ad> ad;
        AdNotice notice;
        AdError error;
    };

    void StartLoad(Ad& ad);
    void Post(Ad& ad, AdNotice notice, AdError error = {});
    void Present(FullScreenAd& ad);
    void Forget(Ad& ad);
    void SetBannerOnScreen(BannerView& banner, bool onScreen);
    void FinishInitWorker();
    void RunQueuedActions();
    void AdvanceLoads(float unscaledDelta);
    void DeliverPosted();

    AdServiceConfig config_;
    RequestConfiguration requestConfiguration_;
    bool iOSAppPauseOnBackground_ = false;
    bool warnedEmptyUnit_[kAdKindCount] = {};

    std::atomic<bool> initialized_{false};
    std::thread initWorker_;
    std::mutex queueMutex_;
    std::vector<std::function<void()>> queued_;
    std::vector<std::function<void()>> running_;

    std::vector<std::shared_ptr<Ad>> loads_;
    std::vector<std::shared_ptr<Ad>> due_;
    std::vector<Posted> posted_;
    std::vector<Posted> delivering_;
    std::shared_ptr<FullScreenAd> showing_;
    BannerView* banner_ = nullptr;  // the banner on screen; it tells us before it goes
    AdOverlay overlay_;
    bool covering_ = false;         // a full-screen ad was up at the last update or since
    Ref<Button> selectedBeforeAd_;  // given back to the game when the ad closes
};

}  // namespace sg
