#pragma once
// A banner: loading it is what puts it on screen, as a strip at its position.

#include <memory>

#include "platform/ads/Ad.h"

namespace sg {

class BannerView : public Ad {
public:
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size, AdPosition position);
    ~BannerView() override;

    void LoadAd(const AdRequest& request) { BeginLoad(request); }
    void Hide();  // keeps it loaded, off screen
    void Show();  // back on screen once loaded

    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool isVisible() const { return IsLoaded() && !hidden_; }

    AdEvent<> onAdOpening;  // the user opened its landing page
    AdEvent<> onAdClosed;   // and came back

protected:
    void Deliver(AdNotice notice, const AdError& error) override;
    void OnDestroyed() override;

private:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    void SetVisible(bool visible);

    AdSize size_;
    AdPosition position_;
    bool hidden_ = false;
    bool onScreen_ = false;
};

}  // namespace sg
