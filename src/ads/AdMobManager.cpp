/*
 * Connects the game's ad calls to the ads SDK. OnStart configures and initialises the SDK; its
 * completion is passed to the main thread, which loads the first interstitial, and that ad's own
 * events then replace it. The banner and the two rewarded kinds load only when their request
 * methods are called. Showing an ad, or requesting the banner, first passes the current display
 * mode to the ad service. The held ad pointers are the shared state: a null one means no ad of
 * that kind has been created or delivered yet.
 */
#include "ads/AdMobManager.h"

#include "game/GameGlobal.h"
#include "game/PlayerOptions.h"
#include "platform/ads/AdService.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/ads/RewardedInterstitialAd.h"
#include "platform/app/Config.h"
#include "platform/core/SceneObject.h"

namespace sg {

namespace {
// The ads service's published sample units: they serve test ads only.
constexpr const char* kSampleBannerID = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kSampleInterstitialID = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kSampleRewardedInterstitialID = "ca-app-pub-3940256099942544/5354046379";
}  // namespace

AdMobManager::AdMobManager() {
    // These ids are read once, at construction; the rewarded interstitial's is looked up again at
    // each request.
    const Config& config = Config::Get();
    androidAdmobBannerID = config.GetString("ads.android_banner", kSampleBannerID);
    androidAdmobInterstitialID = config.GetString("ads.android_interstitial", kSampleInterstitialID);
    androidRewardedID = config.GetString("ads.android_rewarded");
    iosAdmobBannerID = config.GetString("ads.ios_banner");
    iosAdmobInterstitialID = config.GetString("ads.ios_interstitial");
    iosRewardedID = config.GetString("ads.ios_rewarded");
}

// In place of the singleton base's creation step: the first lookup registers it.
void AdMobManager::OnCreate() { sceneObject().SurviveSceneLoads(); }

void AdMobManager::OnStart() {
    AdService& sdk = AdService::Get();
    sdk.SetiOSAppPauseOnBackground(true);
    sdk.SetRequestConfiguration(
        RequestConfiguration{.tagForChildDirectedTreatment = kTagForChildDirectedTreatmentUnspecified});
    // Initialisation may finish after this component is gone, so the callback carries a Ref that
    // can be tested instead of a bare this.
    Ref<AdMobManager> self(this);
    sdk.Initialize([self](const InitializationStatus& status) { HandleInitCompleteAction(self, status); });
}

// Its handlers call back into this component; none may fire once it is gone.
void AdMobManager::OnDestroy() {
    if (bannerView_) bannerView_->Destroy();
    if (interstitialAd_) interstitialAd_->Destroy();
    if (rewardedAd_) rewardedAd_->Destroy();
    if (rewardedInterstitialAd_) rewardedInterstitialAd_->Destroy();
}

void AdMobManager::HandleInitCompleteAction(Ref<AdMobManager> manager, const InitializationStatus&) {
    // The Ref is tested inside the queued call, not before queuing, because the component can be
    // destroyed between the two.
    AdService::Get().RunOnMainThread([manager] {
        if (manager) manager->RequestAndLoadInterstitialAd();
    });
}

// ---- Banner -------------------------------------------------------------------------------------

// Loading the banner is what puts it on screen; its events need no handling.
void AdMobManager::PresentForDisplayMode() {
    // Read afresh before each presentation, since the mode and the dwell time can change between
    // two ads.
    AdService::Get().SetViewer(GameGlobal::gameMode == Enums::GameMode::vr, PlayerOptions::DwellSeconds());
}

void AdMobManager::RequestBannerAd() {
    PresentForDisplayMode();
    // The old banner has to be taken down while bannerView_ still points to it; after the
    // assignment this class could no longer reach it.
    if (bannerView_) bannerView_->Destroy();
    bannerView_ = BannerView::Create(androidAdmobBannerID, AdSize::Banner(), AdPosition::top);
    bannerView_->LoadAd(CreateAdRequest());
}

void AdMobManager::DestroyBannerAd() {
    // The pointer stays set, so a later RequestBannerAd or OnDestroy calls Destroy on this same
    // banner again.
    if (bannerView_) bannerView_->Destroy();
}

// ---- Interstitial -------------------------------------------------------------------------------

void AdMobManager::RequestAndLoadInterstitialAd() {
    if (interstitialAd_) interstitialAd_->Destroy();
    interstitialAd_ = InterstitialAd::Create(androidAdmobInterstitialID);
    // A failed load retries at once and a closed ad is replaced, so the next one is ready.
    interstitialAd_->onAdFailedToLoad.Subscribe([this](const AdError&) { RequestAndLoadInterstitialAd(); });
    interstitialAd_->onAdClosed.Subscribe([this] { RequestAndLoadInterstitialAd(); });
    // Loading comes last, so that both handlers are in place before a result can arrive.
    interstitialAd_->LoadAd(CreateAdRequest());
}

// Shows an ad only if one is loaded at this moment. With none created yet it starts a load and
// shows nothing this time; while one is still loading the call does nothing, so callers can't
// count on an ad appearing.
void AdMobManager::ShowInterstitialAd() {
    PresentForDisplayMode();
    if (!interstitialAd_) {
        RequestAndLoadInterstitialAd();
    } else if (interstitialAd_->IsLoaded()) {
        interstitialAd_->Show();
    }
}

void AdMobManager::DestroyInterstitialAd() {
    if (interstitialAd_) interstitialAd_->Destroy();
}

// ---- Rewarded kinds -----------------------------------------------------------------------------

void AdMobManager::RequestAndLoadRewardedAd() {
    rewardedAd_ = RewardedAd::Create(androidRewardedID);
    rewardedAd_->LoadAd(CreateAdRequest());
}

void AdMobManager::ShowRewardedAd() {
    PresentForDisplayMode();
    if (rewardedAd_) rewardedAd_->Show();
}

// The ad object comes from the load callback rather than from a Create call, so until the callback
// runs rewardedInterstitialAd_ keeps its earlier value.
void AdMobManager::RequestAndLoadRewardedInterstitialAd() {
    const std::string unitId =
        Config::Get().GetString("ads.rewarded_interstitial", kSampleRewardedInterstitialID);
    Ref<AdMobManager> self(this);
    RewardedInterstitialAd::LoadAd(unitId, CreateAdRequest(),
                                   [self](std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error) {
                                       // A failed load leaves any ad already held in place, and
                                       // nothing is retried.
                                       if (error || !self) return;
                                       self->rewardedInterstitialAd_ = ad;
                                       // Each ad serves one showing: closing it or failing to show
                                       // it clears the pointer, and ShowRewardedInterstitialAd
                                       // then does nothing until another request delivers a new
                                       // ad.
                                       ad->onAdClosed.Subscribe([self] {
                                           if (self) self->rewardedInterstitialAd_.reset();
                                       });
                                       ad->onAdFailedToShow.Subscribe([self](const AdError&) {
                                           if (self) self->rewardedInterstitialAd_.reset();
                                       });
                                   });
}

void AdMobManager::ShowRewardedInterstitialAd() {
    PresentForDisplayMode();
    // The reward callback is empty: watching the ad to the end grants nothing in the game.
    if (rewardedInterstitialAd_) rewardedInterstitialAd_->Show([](const Reward&) {});
}

}  // namespace sg
