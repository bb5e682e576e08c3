#include "platform/ads/AdService.h"

#include <algorithm>

#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace sg {

namespace {
AdService* gInstalled = nullptr;
}

AdService& AdService::Get() {
    if (gInstalled) return *gInstalled;
    static AdService idle;
    return idle;
}

void AdService::Install(AdService* service) { gInstalled = service; }

AdService::AdService(AdServiceConfig config) : config_(config) {
    overlay_.SetOnClose([this] { CloseFullScreenAd(); });
    loads_.reserve(8);
    due_.reserve(8);
    posted_.reserve(8);
    delivering_.reserve(8);
}

AdService::~AdService() {
    FinishInitWorker();
    if (gInstalled == this) gInstalled = nullptr;
}

// ---- SDK ------------------------------------------------------------------------------------

void AdService::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    FinishInitWorker();
    auto report = [this, onComplete = std::move(onComplete)] {
        initialized_ = true;
        if (onComplete) onComplete(InitializationStatus{});
    };
#ifdef SG_NO_THREADS
    report();
#else
    // The SDK calls back from a thread of its own; so do we, to keep callers honest about it.
    initWorker_ = std::thread(std::move(report));
#endif
}

void AdService::SetRequestConfiguration(const RequestConfiguration& configuration) {
    requestConfiguration_ = configuration;
}

void AdService::RunOnMainThread(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    queued_.push_back(std::move(action));
}

// ---- Per frame --------------------------------------------------------------------------------

bool AdService::HandleInput(Input& input) {
    // In a viewer, the trigger: the gamepad's or keyboard's fire, or a tap (the viewer's button).
    bool trigger = input.GetButtonDown("Fire1");
    for (int i = 0; i < input.touchCount(); ++i) trigger |= input.GetTouch(i).phase == TouchPhase::Began;
    if (overlay_.FollowHead(trigger && showing_, Time::unscaledDeltaTime())) CloseFullScreenAd();
    // Also in the frame in which the close control was clicked: that click was the ad's.
    if (!covering_ && !showing_) return false;
    const bool back = input.GetKeyDown(Key::Escape) || input.GetKeyDown(Key::AcBack) ||
                      input.GetGamepadButtonDown(GamepadButton::East) ||
                      input.GetGamepadButtonDown(GamepadButton::Back) ||
                      input.GetGamepadButtonDown(GamepadButton::Start);
    // Keys and the d-pad reach the close control only: keep it selected.
    EventSystem& events = EventSystem::Get();
    Button* close = overlay_.closeButton();
    if (showing_ && close && events.selected() != close) events.SetSelected(close);
    if (back) CloseFullScreenAd();
    input.BeginFrame();  // drops this frame's edges and deltas; held keys stay held
    return true;
}

void AdService::Update(float unscaledDelta) {
    // Joining here makes the hand-off land in the same frame on every run, so a fixed-step run
    // logs its first interstitial at the same frame whatever the thread's timing.
    FinishInitWorker();
    RunQueuedActions();
    AdvanceLoads(unscaledDelta);
    DeliverPosted();
    covering_ = showing_ != nullptr;
}

void AdService::FinishInitWorker() {
    if (initWorker_.joinable()) initWorker_.join();
}

void AdService::RunQueuedActions() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        running_.swap(queued_);
    }
    for (auto& action : running_) action();
    running_.clear();
}

void AdService::AdvanceLoads(float unscaledDelta) {
    // A frame step such as 0.02 is not exact in binary; a load of 1 s must still finish on
    // the 50th frame of them.
    constexpr double kSlack = 1e-5;
    for (auto& ad : loads_) {
        if (ad->state() != Ad::State::loading) continue;
        ad->loadRemaining_ -= unscaledDelta;
        if (ad->loadRemaining_ <= kSlack) due_.push_back(ad);
    }
    loads_.erase(std::remove_if(loads_.begin(), loads_.end(),
                                [](const std::shared_ptr<Ad>& ad) {
                                    return ad->state() != Ad::State::loading || ad->loadRemaining_ <= kSlack;
                                }),
                 loads_.end());
    // Handlers may start new loads; those join loads_ and wait their full delay.
    for (auto& ad : due_) {
        switch (config_.FillOf(ad->kind())) {
            case AdFill::fill:
                ad->Deliver(AdNotice::loaded, {});
                break;
            case AdFill::fail:
                ad->Deliver(AdNotice::failedToLoad, {0, "internal error"});
                break;
            case AdFill::noFill:
                ad->Deliver(AdNotice::failedToLoad, {3, "no fill"});
                break;
        }
    }
    due_.clear();
}

void AdService::DeliverPosted() {
    delivering_.swap(posted_);
    for (auto& p : delivering_)
        if (!p.ad->isDestroyed()) p.ad->Deliver(p.notice, p.error);
    delivering_.clear();
}

// ---- From the ad objects ------------------------------------------------------------------------

void AdService::StartLoad(Ad& ad) {
    if (ad.unitId().empty()) {
        // Not an outcome of the load, so no event: a failure handler that reloads would spin.
        bool& warned = warnedEmptyUnit_[int(ad.kind())];
        if (!warned) Log::Warning("ads: the %s unit id is empty; not requested", AdKindName(ad.kind()));
        warned = true;
        return;
    }
    if (ad.state() == Ad::State::loading) return;
    ad.SetState(Ad::State::loading);
    ad.loadRemaining_ = config_.loadDelay;
    loads_.push_back(ad.shared_from_this());
}

void AdService::Post(Ad& ad, AdNotice notice, AdError error) {
    posted_.push_back(Posted{ad.shared_from_this(), notice, std::move(error)});
}

void AdService::Present(FullScreenAd& ad) {
    ad.SetState(Ad::State::showing);
    showing_ = std::static_pointer_cast<FullScreenAd>(ad.shared_from_this());
    covering_ = true;
    overlay_.ShowFullScreen(ad.kind());
    EventSystem& events = EventSystem::Get();
    selectedBeforeAd_ = events.selected();
    if (Button* close = overlay_.closeButton()) events.SetSelected(close);
    Post(ad, AdNotice::opened);
}

void AdService::CloseFullScreenAd() {
    if (!showing_) return;
    showing_->SetState(Ad::State::used);
    Post(*showing_, AdNotice::closed);
    showing_.reset();
    overlay_.HideFullScreen();
    EventSystem& events = EventSystem::Get();
    if (!events.selected() || events.selected() == overlay_.closeButton()) {
        Button* back = selectedBeforeAd_.get();
        events.SetSelected(back && back->isActiveAndEnabled() ? back : nullptr);
    }
}

void AdService::Forget(Ad& ad) {
    if (showing_.get() != &ad) return;
    showing_.reset();
    overlay_.HideFullScreen();
}

void AdService::SetBannerOnScreen(BannerView& banner, bool onScreen) {
    if (onScreen) {
        banner_ = &banner;
    } else if (banner_ == &banner) {
        banner_ = nullptr;
    }
    overlay_.ShowBanner(banner_ != nullptr);
}

}  // namespace sg
