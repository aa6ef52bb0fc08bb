#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "platform/CAdsDelegate.h"
#include "platform/JavaClasses.h"
#include "platform/JavaNatives.h"
#include "platform/NativeAdsDelegate.h"
#include "tests/platform/PlatformTest.h"

namespace {

class OlderAdBridgesTest : public PlatformTest {};

}  // namespace

TEST_F(OlderAdBridgesTest, RewardedLibraryReportsRunTheirSlotsAndKeepThem)
{
    CAdsDelegate* ads = CAdsDelegate::getInstance();
    std::vector<std::string> runs;
    ads->setLoadedCallback([&] { runs.push_back("loaded"); });
    ads->setViewedCallback([&] { runs.push_back("viewed"); });
    ads->setClickedCallback([&] { runs.push_back("clicked"); });
    ads->setCanceledCallback([&] { runs.push_back("cancelled"); });
    // Two rounds show that a report leaves its slot filled: slots that emptied after one run would
    // give four entries instead of eight.
    for (int round = 0; round < 2; ++round) {
        JavaNatives::RewardedAdsLibrary_onNativeRewardedAdLoaded();
        JavaNatives::RewardedAdsLibrary_onRewardedAdViewed();
        JavaNatives::RewardedAdsLibrary_onRewardedAdClicked();
        JavaNatives::RewardedAdsLibrary_onRewardedAdCanceled();
    }
    EXPECT_EQ(runs, (std::vector<std::string>{"loaded", "viewed", "clicked", "cancelled", "loaded", "viewed", "clicked",
                                              "cancelled"}));
    // After the clean, a further viewed report must add nothing, so the count stays at 8. The
    // callbacks capture locals by reference and must not outlive the test.
    ads->cleanRewardedCallbacks();
    JavaNatives::RewardedAdsLibrary_onRewardedAdViewed();
    EXPECT_EQ(runs.size(), 8u);
}

TEST_F(OlderAdBridgesTest, RewardedLibraryCallsAndTheTestTimer)
{
    CAdsDelegate* ads = CAdsDelegate::getInstance();
    EXPECT_EQ(ads->getJavaClassPath(), java_classes::kRewardedAdsLibrary);
    // The Java side has no such method, so the query answers false, yet the attempt is still
    // recorded and heads the list below.
    EXPECT_FALSE(ads->isRewardedAdLoaded());
    ads->startLoadAds();
    ads->requestAds();
    ads->showReardedAd();
    EXPECT_EQ(takeCalls(java_classes::kRewardedAdsLibrary),
              (std::vector<std::string>{"isRewardedAdLoaded()", "startLoadAds()", "requestAds()", "showReardedAd()"}));

    int viewed = 0;
    ads->setViewedCallback([&] { ++viewed; });
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    scheduler->schedule([ads](float dt) { ads->onTestRewardedAdShowed(dt); }, ads, 0.0f, 0, 1.0f, false,
                        CAdsDelegate::kTestShowedTimerKey);
    ads->showInterstitialAd();
    // 120 frames go well past the 1.0f given to schedule, so a test timer that was still alive
    // after showInterstitialAd would have had time to raise viewed.
    step(frames(2.0));
    EXPECT_EQ(viewed, 0);
}

TEST_F(OlderAdBridgesTest, NativeBannerHeightSlotRunsOnceAndCallsGoToTheRootClass)
{
    NativeAdsDelegate* banner = NativeAdsDelegate::getInstance();
    int runs = 0;
    banner->setBannerHeightMeasuredCallback([&] { ++runs; });
    JavaNatives::AdmobNativeUtils_onBannerHeightMeasured();
    JavaNatives::AdmobNativeUtils_onBannerHeightMeasured();
    // Unlike the rewarded slots above, this one empties after its first run: two reports give 1,
    // not 2.
    EXPECT_EQ(runs, 1);

    EXPECT_FLOAT_EQ(banner->getBannerHeight(), 0.0f);
    banner->setVerticalGravity(48);
    banner->showNativeBanner(true);
    banner->hideNativeBanner();
    banner->showNativeAppWall();
    // Five operations give four entries, because showNativeAppWall sends nothing to this class.
    EXPECT_EQ(takeCalls(java_classes::kAdmobNativeUtils),
              (std::vector<std::string>{"getBannerHeight()", "setVerticalGravity(48)", "showBanner(true)", "hideBanner()"}));
    // The missing methods raise no "function not exist!" alert.
    EXPECT_TRUE(alertTitles().empty());
}
