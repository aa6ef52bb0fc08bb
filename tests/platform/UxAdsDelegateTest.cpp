/*
 * Tests the callback slots of UxAdsDelegate and its calls to the Java ad helper. A test fills
 * slots through the setters, makes reports by calling the on... methods directly, and then checks
 * which callables ran and which slots are still filled. Most slots are one-shot, but the
 * interstitial closed slot stays filled until it is cleared or the screen it was registered with
 * leaves. The delegate is a singleton, so callables left in it last until a clear function or the
 * fixture drops them.
 */
#include "platform/UxAdsDelegate.h"

#include <functional>

#include "engine/scene/Scene.h"
#include "platform/JavaClasses.h"
#include "tests/platform/PlatformTest.h"

namespace {

using Slot = void (UxAdsDelegate::*)(UxAdsDelegate::Callback);
using Getter = const UxAdsDelegate::Callback& (UxAdsDelegate::*)() const;

class UxAdsDelegateTest : public PlatformTest {};

}  // namespace

TEST_F(UxAdsDelegateTest, EachReportRunsItsSlotAndOneShotSlotsEmpty)
{
    // One row per slot: how to fill it, how to read it, which report runs it, and whether it is
    // still filled afterwards. Member pointers let a single loop drive all the rows.
    struct Case {
        const char* name;
        Slot set;
        Getter get;
        std::function<void(UxAdsDelegate*)> report;
        bool kept;
    };
    // Only the interstitial closed row has kept set. The two reward outcomes share
    // onRewardAdsClosed and differ in the code: 0 for rewarded, 3 for cancelled.
    const Case cases[] = {
        {"init", &UxAdsDelegate::setInitCompletedCallback, &UxAdsDelegate::getInitCompletedCallback,
         [](UxAdsDelegate* a) { a->onInitAdsCompleted(5, "m"); }, false},
        {"interstitial loaded", &UxAdsDelegate::setInterstitialLoadedCallback,
         &UxAdsDelegate::getInterstitialLoadedCallback, [](UxAdsDelegate* a) { a->onInterstitialAdsLoaded(); }, false},
        {"interstitial clicked", &UxAdsDelegate::setInterstitialClickedCallback,
         &UxAdsDelegate::getInterstitialClickedCallback, [](UxAdsDelegate* a) { a->onInterstitialAdsClicked(); }, false},
        {"interstitial closed", &UxAdsDelegate::setInterstitialClosedCallback,
         &UxAdsDelegate::getInterstitialClosedCallback, [](UxAdsDelegate* a) { a->onInterstitialAdsClosed(1, ""); }, true},
        {"reward loaded", &UxAdsDelegate::setRewardLoadedCallback, &UxAdsDelegate::getRewardLoadedCallback,
         [](UxAdsDelegate* a) { a->onRewardAdsLoaded(); }, false},
        {"reward clicked", &UxAdsDelegate::setRewardClickedCallback, &UxAdsDelegate::getRewardClickedCallback,
         [](UxAdsDelegate* a) { a->onRewardAdsClicked(); }, false},
        {"rewarded", &UxAdsDelegate::setRewardedCallback, &UxAdsDelegate::getRewardedCallback,
         [](UxAdsDelegate* a) { a->onRewardAdsClosed(0, ""); }, false},
        {"reward cancelled", &UxAdsDelegate::setRewardCanceledCallback, &UxAdsDelegate::getRewardCanceledCallback,
         [](UxAdsDelegate* a) { a->onRewardAdsClosed(3, ""); }, false},
    };
    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    for (const Case& c : cases) {
        int runs = 0;
        (ads->*c.set)([&] { ++runs; });
        // Reporting twice separates the two kinds: a one-shot slot runs once, a kept one twice.
        c.report(ads);
        c.report(ads);
        EXPECT_EQ(runs, c.kept ? 2 : 1) << c.name;
        // The slot itself must agree with the count, so a one-shot slot is really empty and not
        // merely skipped.
        EXPECT_EQ(static_cast<bool>((ads->*c.get)()), c.kept) << c.name;
        // The kept slot still refers to this round's runs, which ends with the loop body, so it
        // has to be emptied here.
        ads->clearAllAdCallbacks();
    }
}

TEST_F(UxAdsDelegateTest, TheRewardCodeChoosesTheOutcome)
{
    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    std::vector<std::string> runs;
    ads->setRewardedCallback([&] { runs.push_back("rewarded"); });
    ads->setRewardCanceledCallback([&] { runs.push_back("cancelled"); });
    // Code 2 counts as a cancel, like the 3 used in the table above; 0 is the code that rewards.
    ads->onRewardAdsClosed(2, "skipped");
    EXPECT_EQ(runs, std::vector<std::string>{"cancelled"});
    EXPECT_TRUE(ads->getRewardedCallback());  // a cancel leaves the rewarded slot

    // The first cancel emptied this slot. It is filled again to show that a reward empties it
    // without running it.
    ads->setRewardCanceledCallback([&] { runs.push_back("cancelled"); });
    ads->onRewardAdsClosed(0, "");
    EXPECT_EQ(runs, (std::vector<std::string>{"cancelled", "rewarded"}));
    EXPECT_FALSE(ads->getRewardCanceledCallback());  // a reward empties both
}

TEST_F(UxAdsDelegateTest, AOneShotCallableMayRegisterItsSuccessor)
{
    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    int second = 0;
    // The slot has to be emptied before its callable runs. Emptying it afterwards would wipe the
    // successor registered inside the call, and second would stay 0.
    ads->setRewardLoadedCallback([&] { ads->setRewardLoadedCallback([&] { ++second; }); });
    ads->onRewardAdsLoaded();
    // The first report only registers the successor; this one runs it.
    ads->onRewardAdsLoaded();
    EXPECT_EQ(second, 1);
}

TEST_F(UxAdsDelegateTest, ClearFunctionsEmptyTheirGroupOnly)
{
    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    // Fills ten slots: one for the banner, five for rewards and four for interstitials. Each clear
    // function below starts from this full state.
    auto fillAll = [ads] {
        auto f = [] {};
        ads->setBannerShowedCallback(f);
        ads->setRewardLoadedCallback(f);
        ads->setRewardSpareCallback(f);
        ads->setRewardClickedCallback(f);
        ads->setRewardedCallback(f);
        ads->setRewardCanceledCallback(f);
        ads->setInterstitialLoadedCallback(f);
        ads->setInterstitialSpareCallback(f);
        ads->setInterstitialClickedCallback(f);
        ads->setInterstitialClosedCallback(f);
    };
    // True if at least one reward slot is filled. A false result therefore proves that all five
    // are empty, while a true one proves only that something is left.
    auto rewardSet = [ads] {
        return ads->getRewardLoadedCallback() || ads->getRewardSpareCallback() || ads->getRewardClickedCallback() ||
               ads->getRewardedCallback() || ads->getRewardCanceledCallback();
    };
    auto interstitialSet = [ads] {
        return ads->getInterstitialLoadedCallback() || ads->getInterstitialSpareCallback() ||
               ads->getInterstitialClickedCallback() || ads->getInterstitialClosedCallback();
    };
    fillAll();
    ads->clearAllRewardAdCallbacks();
    EXPECT_FALSE(rewardSet());
    EXPECT_TRUE(interstitialSet());
    // The banner slot belongs to neither group; of the clears tested here, clearAllAdCallbacks is
    // the one expected to empty it.
    EXPECT_TRUE(ads->getBannerShowedCallback());
    fillAll();
    ads->clearAllInterstitialAdCallbacks();
    EXPECT_FALSE(interstitialSet());
    EXPECT_TRUE(rewardSet());
    fillAll();
    ads->clearAllAdCallbacks();
    EXPECT_FALSE(rewardSet() || interstitialSet() || ads->getBannerShowedCallback());
}

TEST_F(UxAdsDelegateTest, OperationsCallAdsJniHelperAndQueriesAnswerFalseWhenMissing)
{
    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    // No helper method is defined yet, so all three queries fall back to false.
    EXPECT_FALSE(ads->isRewardAdsLoaded());
    EXPECT_FALSE(ads->isInterstitialAdsLoaded());
    EXPECT_FALSE(ads->isBannerAdsLoaded());
    define(java_classes::kAdsJniHelper, "isInterstitialAdsLoaded", "()Z", engine::JavaValue(true));
    EXPECT_TRUE(ads->isInterstitialAdsLoaded());
    // Throws away the queries made so far, so that the list below starts at initAds.
    takeCalls(java_classes::kAdsJniHelper);

    ads->initAds();
    ads->loadRewardAds();
    ads->loadInterstitialAds();
    ads->loadBannerAds();
    ads->showBannerAds(true);
    ads->showInterstitialAds();
    ads->showRewardAds(false);
    ads->setTestMode(true);
    // Except for the one query, no method is defined, yet each call is recorded with its argument
    // and in order.
    EXPECT_EQ(takeCalls(java_classes::kAdsJniHelper),
              (std::vector<std::string>{"initAds()", "loadRewardAds()", "loadInterstitialAds()", "loadBannerAds()",
                                        "showBannerAds(true)", "showInterstitialAds()", "showRewardAds(false)",
                                        "setTestMode(true)"}));
    EXPECT_TRUE(alertTitles().empty());  // missing ad methods are skipped silently
}

TEST_F(UxAdsDelegateTest, AnInterstitialSlotFilledByAScreenEmptiesWhenTheScreenLeaves)
{
    engine::Scene* scene = runScene();
    engine::Node* screen = engine::Node::create();
    scene->addChild(screen);
    // Lets a frame pass with the screen in the running scene before the slot is tied to it.
    step(1);
    int runs = 0;
    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    // The second argument names the screen the slot depends on; without it, nothing would link the
    // slot to the screen leaving.
    ads->setInterstitialClosedCallback([&] { ++runs; }, screen);
    ads->onInterstitialAdsClosed(0, "");
    EXPECT_EQ(runs, 1);  // kept while the screen is there

    screen->removeFromParent();
    ads->onInterstitialAdsClosed(0, "");  // even before a frame has passed
    EXPECT_EQ(runs, 1);
    // The callable has been dropped, not just held back for this report.
    EXPECT_FALSE(ads->getInterstitialClosedCallback());
}
