#include "ads/AdvertisingManager.h"

#include "ads/AdMobManager.h"
#include "ads/AdsFixture.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"

namespace sg::test {
namespace {

using AdvertisingManagerTest = AdsFixture;

TEST_F(AdvertisingManagerTest, FirstOccasionAtOnceThenOnlyAfterMoreThanTenSeconds) {
    struct Case {
        int counter;
        float timer;
        bool served;
    };
    const Case cases[] = {
        {0, 0.0f, true},                                          // the first of the run, whatever the timer
        {0, 3.0f, true},   {1, 0.0f, false},  {1, 10.0f, false},  // strictly more than 10
        {1, 10.01f, true}, {5, 250.0f, true},                     // never capped
    };
    // Each row writes both statics directly and runs no frame, so the timer still holds the row's
    // value at the check. A refused occasion must leave both as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "counter " << c.counter << " timer " << c.timer);
        AdvertisingManager::adsCounter = c.counter;
        AdvertisingManager::timeElapsedSinceLastAds = c.timer;
        AdvertisingManager::ShowAdvertising(false);
        EXPECT_EQ(AdvertisingManager::adsCounter, c.served ? c.counter + 1 : c.counter);
        EXPECT_EQ(AdvertisingManager::timeElapsedSinceLastAds, c.served ? 0.0f : c.timer);
    }
}

TEST_F(AdvertisingManagerTest, MainManagerClockSpacesTheOccasions) {
    AdvertisingManager::ShowAdvertising(true);
    EXPECT_EQ(AdvertisingManager::adsCounter, 1);
    StepSeconds(9.0);
    AdvertisingManager::ShowAdvertising(true);
    EXPECT_EQ(AdvertisingManager::adsCounter, 1);
    EXPECT_NEAR(AdvertisingManager::timeElapsedSinceLastAds, 9.0f, 1e-3f);
    // 55 more frames make 10.1 s since the first occasion. The next call is served only because
    // the refused one at 9 s left the timer running; a reset there would leave it at 1.1.
    StepSeconds(1.1);
    AdvertisingManager::ShowAdvertising(true);
    EXPECT_EQ(AdvertisingManager::adsCounter, 2);
    EXPECT_EQ(AdvertisingManager::timeElapsedSinceLastAds, 0.0f);
}

TEST_F(AdvertisingManagerTest, OccasionBeforeAnyInterstitialLoadedShowsNothingButCounts) {
    AdvertisingManager::ShowAdvertising(true);
    AdMobManager& ads = AdMobManager::Instance();
    EXPECT_EQ(AdvertisingManager::adsCounter, 1);
    ASSERT_NE(ads.bannerView(), nullptr);
    ASSERT_NE(ads.interstitialAd(), nullptr);  // none was held: a load starts
    EXPECT_EQ(ads.interstitialAd()->state(), Ad::State::loading);
    EXPECT_EQ(service.fullScreenAd(), nullptr);
    StepSeconds(1.0);
    EXPECT_EQ(service.visibleBanner(), ads.bannerView());  // the banner is what shows
    EXPECT_EQ(service.fullScreenAd(), nullptr);
}

TEST_F(AdvertisingManagerTest, BannerHideWithNoBannerOnlyCreatesTheService) {
    // Asked first, because the hide below brings the manager into being.
    EXPECT_TRUE(AdMobManager::IsDestroyed());
    AdvertisingManager::BannerHide();
    AdvertisingManager::BannerHide();
    ASSERT_NE(world.Find("AdMobManager"), nullptr);
    EXPECT_EQ(AdMobManager::Instance().bannerView(), nullptr);
    std::vector<AdMobManager*> all;
    world.FindObjectsOfType(all);
    EXPECT_EQ(all.size(), 1u);
}

}  // namespace
}  // namespace sg::test
