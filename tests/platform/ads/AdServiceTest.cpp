/*
 * Checks the ad service without a world or UI: load outcomes, showing and closing, rewards,
 * start-up threading and config reading. Time moves only through Step, so a test can stand on
 * either side of a delay. Requests and closes are made directly, while their events arrive in a
 * later update, which is why many checks come in pairs around a Step. The captured log lines are
 * the second witness, since they fix the order of what happened and show that nothing extra was
 * reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/ads/RewardedInterstitialAd.h"
#include "platform/app/Config.h"
#include "platform/core/Log.h"

namespace sg {
namespace {

// An installed service and the log lines it wrote, without their frame stamps.
class AdServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AdService::Install(&service);
        // Drops everything up to and including the first "] ", so expected lines can be compared
        // without depending on the frame. A level word such as "warning: " comes after the stamp
        // and stays.
        Log::SetSink(
            [this](LogLevel, const std::string& line) { lines.push_back(line.substr(line.find("] ") + 2)); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it is removed before the fixture goes away.
        Log::SetSink({});
        AdService::Install(nullptr);
    }
    // Each update is given the full number of seconds: Step(1.0f) is one jump of a second, not
    // fifty small frames.
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) service.Update(seconds);
    }
    // One second covers the default load delay. The load also writes a line to lines, which tests
    // comparing the whole log must count.
    std::shared_ptr<InterstitialAd> LoadedInterstitial() {
        auto ad = InterstitialAd::Create("unit/interstitial");
        ad->LoadAd({});
        Step(1.0f);
        return ad;
    }

    AdService service{AdServiceConfig{}};
    std::vector<std::string> lines;
};

TEST_F(AdServiceTest, LoadOutcomeFollowsConfigAfterTheDelayAndNeverInsideTheCall) {
    struct Case {
        AdFill fill;
        const char* line;
        int errorCode;
    };
    const Case cases[] = {
        {AdFill::fill, "ad: interstitial loaded", -1},
        {AdFill::fail, "ad: interstitial failed internal error", 0},
        {AdFill::noFill, "ad: interstitial failed no fill", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The service and the log are shared by the three cases, so earlier lines would spoil the
        // exact comparison below.
        lines.clear();
        AdServiceConfig config;
        config.loadDelay = 1.0f;
        config.SetFill(AdKind::interstitial, c.fill);
        service.SetConfig(config);
        // -1 stands for no failure reported; 0 would not do, because it is the code of the
        // internal error case.
        int loaded = 0, failedCode = -1;
        auto ad = InterstitialAd::Create("unit/interstitial");
        ad->onAdLoaded.Subscribe([&] { ++loaded; });
        ad->onAdFailedToLoad.Subscribe([&](const AdError& e) { failedCode = e.code; });

        ad->LoadAd({});
        EXPECT_EQ(loaded, 0);
        Step(0.5f);  // half the delay: still loading
        EXPECT_EQ(ad->state(), Ad::State::loading);
        EXPECT_TRUE(lines.empty());
        // Two halves reach exactly the 1.0 s delay, so a load is due at the delay itself and not
        // only beyond it.
        Step(0.5f);
        EXPECT_EQ(loaded, c.fill == AdFill::fill ? 1 : 0);
        EXPECT_EQ(failedCode, c.errorCode);
        EXPECT_EQ(ad->IsLoaded(), c.fill == AdFill::fill);
        EXPECT_EQ(lines, std::vector<std::string>{c.line});
        // Failed loads must leave the in-flight count too, not just filled ones.
        EXPECT_EQ(service.loadsInFlight(), 0);
    }
}

TEST_F(AdServiceTest, InitialisationReportsFromAnotherThreadAndQueuedActionsRunInUpdate) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id reportedOn, actionOn;
    int actions = 0;
    service.Initialize([&](const InitializationStatus&) {
        reportedOn = std::this_thread::get_id();
        // The report may come on another thread, so work that touches the test's state is queued;
        // the counter is changed only by that queued action.
        service.RunOnMainThread([&] {
            actionOn = std::this_thread::get_id();
            ++actions;
        });
    });
    EXPECT_EQ(actions, 0);  // never inside the call
    // A single update both delivers the report and runs the action queued from within it.
    Step(0.02f);
    EXPECT_TRUE(service.isInitialized());
#ifdef SG_NO_THREADS
    EXPECT_EQ(reportedOn, mainThread) << "no threads: the report comes inline";
#else
    EXPECT_NE(reportedOn, mainThread);
#endif
    EXPECT_EQ(actionOn, mainThread);
    EXPECT_EQ(actions, 1);
    Step(0.02f);
    EXPECT_EQ(actions, 1);  // run once
}

TEST_F(AdServiceTest, EmptyUnitIdIsNotRequestedAndWarnsOncePerKind) {
    int events = 0;
    // Two rounds with both kinds: the second must add no line, which leaves two warnings from four
    // requests.
    for (int i = 0; i < 2; ++i) {
        auto ad = InterstitialAd::Create("");
        ad->onAdFailedToLoad.Subscribe([&](const AdError&) { ++events; });
        ad->LoadAd({});
        BannerView::Create("", AdSize::Banner(), AdPosition::top)->LoadAd({});
        // Twice the default delay, so a load started by mistake would have finished and shown up.
        // The silence covers the failure event as well.
        Step(2.0f);
    }
    EXPECT_EQ(events, 0);
    EXPECT_EQ(service.loadsInFlight(), 0);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"warning: ads: the interstitial unit id is empty; not requested",
                                        "warning: ads: the banner unit id is empty; not requested"}));
}

TEST_F(AdServiceTest, InterstitialShowsOnceUntilClosedByTheUser) {
    // Never loaded, so Show has nothing to display; the refusal arrives as an event in the next
    // update, not inside the call.
    auto notReady = InterstitialAd::Create("unit/interstitial");
    std::string showError;
    notReady->onAdFailedToShow.Subscribe([&](const AdError& e) { showError = e.message; });
    notReady->Show();
    EXPECT_TRUE(showError.empty());
    Step(0.02f);
    EXPECT_EQ(showError, "not ready");
    EXPECT_EQ(service.fullScreenAd(), nullptr);

    auto ad = LoadedInterstitial();
    int opened = 0, closed = 0;
    ad->onAdOpening.Subscribe([&] { ++opened; });
    ad->onAdClosed.Subscribe([&] { ++closed; });
    // Removes the "not ready" and "loaded" lines written so far, so the list at the end begins
    // with the show.
    lines.clear();
    ad->Show();
    EXPECT_EQ(service.fullScreenAd(), ad.get());  // covers the screen at once
    EXPECT_EQ(opened, 0);
    Step(0.02f);
    EXPECT_EQ(opened, 1);

    // Loading is allowed while another ad covers the screen; only showing is refused, and the
    // first ad keeps its place.
    auto second = LoadedInterstitial();
    second->Show();  // one full-screen ad at a time
    Step(0.02f);
    EXPECT_EQ(service.fullScreenAd(), ad.get());

    service.CloseFullScreenAd();
    // The screen is free at once while onAdClosed waits for the update, the same split as between
    // Show and onAdOpening.
    EXPECT_EQ(service.fullScreenAd(), nullptr);
    EXPECT_EQ(closed, 0);
    Step(0.02f);
    EXPECT_EQ(closed, 1);
    // A shown interstitial is spent. Showing it again needs a new load, so opened stays at 1.
    EXPECT_FALSE(ad->IsLoaded());
    ad->Show();  // used up
    Step(0.02f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"ad: interstitial shown", "ad: interstitial loaded",
                                        "ad: interstitial failed another ad is showing",
                                        "ad: interstitial closed", "ad: interstitial failed not ready"}));
}

TEST_F(AdServiceTest, BannerIsOnScreenFromItsLoadUntilHiddenOrDestroyed) {
    auto banner = BannerView::Create("unit/banner", AdSize::Banner(), AdPosition::top);
    banner->LoadAd({});
    EXPECT_EQ(service.visibleBanner(), nullptr);
    // No Show call is needed: a banner appears as soon as its load completes.
    Step(1.0f);
    EXPECT_EQ(service.visibleBanner(), banner.get());
    // Hide, Show and Destroy change the visible banner within the call, so no Step stands between
    // them and their checks.
    banner->Hide();
    EXPECT_EQ(service.visibleBanner(), nullptr);
    banner->Show();
    EXPECT_EQ(service.visibleBanner(), banner.get());
    banner->Destroy();
    banner->Destroy();  // the menu hides twice; a repeated destroy is accepted
    EXPECT_EQ(service.visibleBanner(), nullptr);

    // Destroyed mid-load: it never appears.
    auto early = BannerView::Create("unit/banner", AdSize::Banner(), AdPosition::top);
    early->LoadAd({});
    early->Destroy();
    Step(1.0f);
    EXPECT_EQ(service.visibleBanner(), nullptr);
    // Four lines in all: the last hidden comes from the first Destroy, the repeated one writes
    // nothing, and the banner destroyed mid-load leaves no trace.
    EXPECT_EQ(lines, (std::vector<std::string>{"ad: banner loaded", "ad: banner hidden", "ad: banner shown",
                                               "ad: banner hidden"}));
}

TEST_F(AdServiceTest, RewardedKindsGrantOnCloseAndRewardedInterstitialHandsOverThroughItsCallBack) {
    auto rewarded = RewardedAd::Create("unit/rewarded");
    int rewards = 0;
    rewarded->onUserEarnedReward.Subscribe([&](const Reward&) { ++rewards; });
    rewarded->LoadAd({});
    Step(1.0f);
    rewarded->Show();
    Step(0.02f);
    // The reward is counted after the close and the update that follows, so code waiting for it
    // must keep stepping the service.
    service.CloseFullScreenAd();
    Step(0.02f);
    EXPECT_EQ(rewards, 1);

    // This kind has no object until its load completes; the callback hands it over, and held keeps
    // it alive for the show.
    std::shared_ptr<RewardedInterstitialAd> held;
    RewardedInterstitialAd::LoadAd("unit/ri", {},
                                   [&](std::shared_ptr<RewardedInterstitialAd> ad, const AdError* e) {
                                       EXPECT_EQ(e, nullptr);
                                       held = std::move(ad);
                                   });
    EXPECT_EQ(held, nullptr);
    Step(1.0f);
    ASSERT_NE(held, nullptr);
    held->Show([&](const Reward&) { ++rewards; });
    Step(0.02f);
    service.CloseFullScreenAd();
    Step(0.02f);
    // One reward from each kind; the shared counter also shows that the first ad did not pay
    // twice.
    EXPECT_EQ(rewards, 2);

    AdServiceConfig config;
    config.SetFill(AdKind::rewardedInterstitial, AdFill::noFill);
    service.SetConfig(config);
    // Tells three outcomes apart: "none" if the callback never ran, "missing" if it ran without an
    // error, otherwise the error's own message.
    std::string error = "none";
    RewardedInterstitialAd::LoadAd("unit/ri", {},
                                   [&](std::shared_ptr<RewardedInterstitialAd> ad, const AdError* e) {
                                       EXPECT_EQ(ad, nullptr);
                                       error = e ? e->message : "missing";
                                   });
    Step(1.0f);
    EXPECT_EQ(error, "no fill");
}

TEST_F(AdServiceTest, ConfigTableSetsDelayAndFillAndBadValuesKeepTheirDefault) {
    Config config;
    // A false result means the text was accepted. The unknown word "sometimes" is still valid text
    // there and is only questioned when Read interprets the table.
    ASSERT_FALSE(
        config.LoadString("[ads.service]\nload_delay = 0.25\ninterstitial = \"noFill\"\n"
                          "banner = \"fail\"\nrewarded = \"sometimes\"\n"));
    const AdServiceConfig c = AdServiceConfig::Read(config);
    EXPECT_FLOAT_EQ(c.loadDelay, 0.25f);
    EXPECT_EQ(c.FillOf(AdKind::interstitial), AdFill::noFill);
    EXPECT_EQ(c.FillOf(AdKind::banner), AdFill::fail);
    // The bad value falls back to fill. The next kind has no entry at all and gets the same
    // default, but without a warning, hence the single line.
    EXPECT_EQ(c.FillOf(AdKind::rewarded), AdFill::fill);
    EXPECT_EQ(c.FillOf(AdKind::rewardedInterstitial), AdFill::fill);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("string:5: ads.service.rewarded = \"sometimes\": expected one of"),
              std::string::npos)
        << lines[0];
}

}  // namespace
}  // namespace sg
