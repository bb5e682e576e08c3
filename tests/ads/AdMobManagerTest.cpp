/*
 * Checks the ad manager against the fixture's ad service: when the SDK's callback takes effect,
 * what follows a failed load, a closed ad or a replaced banner, and what happens when an ad cannot
 * be shown. The tests step frames, then read the service's state and count log lines. The first
 * test goes through start-up by hand to look between the callback and its hand-over; the others
 * begin with the manager from ReadyManager.
 */
#include "ads/AdMobManager.h"

#include <chrono>
#include <thread>

#include "ads/AdsFixture.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedInterstitialAd.h"

namespace sg::test {
namespace {

using AdMobManagerTest = AdsFixture;

TEST_F(AdMobManagerTest, InitialisationCallBackIsHandedToTheMainThread) {
    AdMobManager& ads = AdMobManager::Instance();
    world.BeginFrame();
    world.RunStarts();  // its first frame: configures and initialises the SDK
    EXPECT_EQ(service.requestConfiguration().tagForChildDirectedTreatment, -1);
    EXPECT_TRUE(service.iOSAppPauseOnBackground());
    // Initialisation finishes on another thread, so real time must pass here; stepping frames
    // would not do. The limit is 500 waits of at least 2 ms, about a second or more.
    for (int i = 0; i < 500 && !service.isInitialized(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(service.isInitialized());
    // The SDK has called back on its own thread, yet nothing of ours has run.
    EXPECT_EQ(ads.interstitialAd(), nullptr);
    // This update runs the handed-over callback on the test's thread, and the first interstitial
    // is requested as a result.
    service.Update(0.02f);
    ASSERT_NE(ads.interstitialAd(), nullptr);
    EXPECT_EQ(ads.interstitialAd()->state(), Ad::State::loading);
    world.EndFrame();
}

TEST_F(AdMobManagerTest, FailedOrEmptyLoadsRetryAtOnceAndNeverBlockTheOccasions) {
    for (AdFill fill : {AdFill::fail, AdFill::noFill}) {
        SCOPED_TRACE(int(fill));
        SetFill(AdKind::interstitial, fill);
        AdMobManager& ads = ReadyManager();
        // Cleared so that the count below covers just the next three seconds.
        log.Clear();
        StepSeconds(3.0);
        EXPECT_EQ(log.Count("ad: interstitial failed"), 3);  // one per load delay, each retried
        ASSERT_NE(ads.interstitialAd(), nullptr);
        EXPECT_EQ(ads.interstitialAd()->state(), Ad::State::loading);

        const int before = AdvertisingManager::adsCounter;
        AdvertisingManager::timeElapsedSinceLastAds = 11.0f;
        AdvertisingManager::ShowAdvertising(true);
        // The occasion is counted although no ad could be shown.
        EXPECT_EQ(AdvertisingManager::adsCounter, before + 1);
        EXPECT_EQ(service.fullScreenAd(), nullptr);
    }
}

TEST_F(AdMobManagerTest, ClosedInterstitialIsReplacedSoTheNextOccasionHasOne) {
    AdMobManager& ads = ReadyManager();
    StepSeconds(1.0);
    ASSERT_TRUE(ads.interstitialAd()->IsLoaded());
    AdvertisingManager::ShowAdvertising(true);
    const InterstitialAd* first = ads.interstitialAd();
    EXPECT_EQ(service.fullScreenAd(), first);
    Step();
    service.CloseFullScreenAd();
    Step();
    // The old pointer serves for comparison only; it must not be dereferenced once the ad has been
    // replaced.
    EXPECT_NE(ads.interstitialAd(), first);
    EXPECT_EQ(ads.interstitialAd()->state(), Ad::State::loading);
    StepSeconds(11.0);
    AdvertisingManager::ShowAdvertising(false);
    EXPECT_EQ(service.fullScreenAd(), ads.interstitialAd());
    Step();
    EXPECT_EQ(log.Count("ad: interstitial shown"), 2);
    // Two shown but one closed, because the second is still on screen when the test ends.
    EXPECT_EQ(log.Count("ad: interstitial closed"), 1);
}

TEST_F(AdMobManagerTest, BannerRequestReplacesTheOldOneAndSurvivesSceneLoads) {
    AdMobManager& ads = ReadyManager();
    ads.RequestBannerAd();
    StepSeconds(1.0);
    const BannerView* first = ads.bannerView();
    ads.RequestBannerAd();
    EXPECT_NE(first, ads.bannerView()) << "a new banner replaces the old one (which is gone)";
    world.scenes().LoadSceneNow("Other");
    StepSeconds(1.0);
    EXPECT_EQ(&AdMobManager::Instance(), &ads);  // the same one, across the load
    EXPECT_EQ(service.visibleBanner(), ads.bannerView());
    ads.DestroyBannerAd();
    // The repeated call must change nothing: the two hidden entries below come from the
    // replacement and the first destroy.
    ads.DestroyBannerAd();
    EXPECT_EQ(service.visibleBanner(), nullptr);
    EXPECT_EQ(log.Count("ad: banner loaded"), 2);
    EXPECT_EQ(log.Count("ad: banner hidden"), 2);
}

TEST_F(AdMobManagerTest, RewardedInterstitialIsDroppedWhenItCannotBePresented) {
    AdMobManager& ads = ReadyManager();
    ads.RequestAndLoadRewardedInterstitialAd();
    StepSeconds(1.0);
    ASSERT_NE(ads.rewardedInterstitialAd(), nullptr);
    ads.ShowInterstitialAd();  // the interstitial covers the screen
    ads.ShowRewardedInterstitialAd();
    Step();
    EXPECT_EQ(ads.rewardedInterstitialAd(), nullptr);
    ads.ShowRewardedInterstitialAd();  // nothing held: nothing happens
    Step();
    // Only the attempt made while an ad was held logs a failure; the second call adds none.
    EXPECT_EQ(log.Count("ad: rewardedInterstitial failed"), 1);
}

TEST_F(AdMobManagerTest, EmptyRewardedUnitIsNeverRequested) {
    AdMobManager& ads = ReadyManager();
    // The test rests on this id being empty by default, so giving the manager one makes it fail
    // here.
    EXPECT_TRUE(ads.androidRewardedID.empty());
    ads.RequestAndLoadRewardedAd();
    ads.ShowRewardedAd();
    StepSeconds(2.0);
    // The request and the show together must leave one warning, not one each.
    EXPECT_EQ(log.Count("warning: ads: the rewarded unit id is empty"), 1);
    EXPECT_EQ(service.fullScreenAd(), nullptr);
}

}  // namespace
}  // namespace sg::test
