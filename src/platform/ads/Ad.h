#pragma once
// Base of the SDK's ad objects: a unit id, a load through the service, and the events every
// kind raises. Ads are made with their kind's Create and held by shared_ptr; the service keeps
// one alive while its load is in flight or while it is on screen.
//
// Events are raised by AdService::Update on the main thread, never inside the call that
// started the load or the show.

#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdTypes.h"

namespace sg {

enum class AdNotice { loaded, failedToLoad, opened, closed, failedToShow };

class Ad : public std::enable_shared_from_this<Ad> {
public:
    enum class State { idle, loading, loaded, failed, showing, used, destroyed };

    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    AdKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    State state() const { return state_; }
    bool IsLoaded() const { return state_ == State::loaded; }
    bool isDestroyed() const { return state_ == State::destroyed; }

    // Takes it off screen and out of any load; a repeated call does nothing.
    void Destroy();

    AdEvent<> onAdLoaded;
    AdEvent<const AdError&> onAdFailedToLoad;
    AdEvent<const AdValue&> onAdPaid;

protected:
    Ad(AdKind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {}

    void BeginLoad(const AdRequest& request);
    void SetState(State state) { state_ = state; }

    // From the service's update. Overrides call the base first, which logs and sets state.
    virtual void Deliver(AdNotice notice, const AdError& error);
    virtual void OnDestroyed() {}

private:
    friend class AdService;
    AdKind kind_;
    std::string unitId_;
    State state_ = State::idle;
    double loadRemaining_ = 0.0;  // seconds; double so a run of fixed steps adds up exactly
};

}  // namespace sg
