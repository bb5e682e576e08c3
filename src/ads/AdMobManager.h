#pragma once
// Wraps the ads SDK for the whole run: initialises it, keeps one ad object of each kind, and
// reloads the interstitial after it closes or fails, so one is normally loading or ready.
// Created by its first lookup if no scene holds it; it survives every scene load.

#include <memory>
#include <string>

#include "game/SingletonComponent.h"
#include "platform/ads/AdTypes.h"
#include "platform/core/Ref.h"

namespace sg {

class BannerView;
class InterstitialAd;
class RewardedAd;
class RewardedInterstitialAd;

class AdMobManager : public SingletonComponent<AdMobManager> {
public:
    // Unit ids: the Android ones are in use. From the [ads] table of the config, falling back
    // to the service's sample units, which only ever show test ads.
    std::string androidAdmobBannerID;
    std::string androidAdmobInterstitialID;
    std::string androidRewardedID;
    std::string iosAdmobBannerID;
    std::string iosAdmobInterstitialID;
    std::string iosRewardedID;

    AdMobManager();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void RequestBannerAd();
    void DestroyBannerAd();
    void RequestAndLoadInterstitialAd();
    void ShowInterstitialAd();
    void DestroyInterstitialAd();
    void RequestAndLoadRewardedAd();
    void ShowRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();

    // What it holds, for tests and the state report.
    const BannerView* bannerView() const { return bannerView_.get(); }
    const InterstitialAd* interstitialAd() const { return interstitialAd_.get(); }
    const RewardedAd* rewardedAd() const { return rewardedAd_.get(); }
    const RewardedInterstitialAd* rewardedInterstitialAd() const { return rewardedInterstitialAd_.get(); }

private:
    // Runs on the SDK's thread: it may touch nothing of ours, only queue to the main thread.
    static void HandleInitCompleteAction(Ref<AdMobManager> manager, const InitializationStatus& status);
    static AdRequest CreateAdRequest() { return AdRequest{}; }
    // Ads show as the phone is held: in VR mode it is in a viewer, and the ads are panels before
    // the head, closed by the gaze with the player's dwell time.
    static void PresentForDisplayMode();

    std::shared_ptr<BannerView> bannerView_;
    std::shared_ptr<InterstitialAd> interstitialAd_;
    std::shared_ptr<RewardedAd> rewardedAd_;
    std::shared_ptr<RewardedInterstitialAd> rewardedInterstitialAd_;
};

}  // namespace sg
