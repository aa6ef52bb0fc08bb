/*
 * Drives the CPlatformDelegate singleton from both sides: game code calls it and the outgoing Java
 * calls are inspected, or a Java report enters through JavaNatives and the registered callbacks
 * are watched. Java methods start out missing, so a test first sees the neutral answer or the
 * alert and gets a real answer once it has registered one with define or registerStatic. Delayed
 * effects are walked with step(frames(seconds)), usually stopping one frame short to pin the exact
 * moment. The order of effects is proved by letting the Java stubs, actions and observers append
 * to one shared vector.
 */
#include "platform/CPlatformDelegate.h"

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/GLView.h"
#include "platform/JavaClasses.h"
#include "platform/JavaNatives.h"
#include "tests/platform/PlatformTest.h"

namespace {

const std::string kLib = java_classes::kFunctionLibrary;

class CPlatformDelegateTest : public PlatformTest {
protected:
    // Fetches the instance at each use rather than keeping a pointer, because the shake test
    // destroys the singleton half way and a kept pointer would dangle.
    CPlatformDelegate* facade() { return CPlatformDelegate::getInstance(); }
};

// An instant action that counts how often it was run.
class CountingAction : public engine::FiniteTimeAction {
public:
    // The new object's first reference is handed to the autorelease pool, so whoever wants to keep
    // the action must retain it. The rate test relies on this: the pool's reference plus the
    // facade's makes 2.
    static CountingAction* create(std::function<void()> onRun)
    {
        auto* action = new CountingAction();
        action->m_onRun = std::move(onRun);
        action->autorelease();
        return action;
    }
    // The clone gets its own copy of the callable, but the tests' lambdas capture by reference, so
    // a clone still reports into the same test variable.
    CountingAction* clone() const override { return create(m_onRun); }
    // The progress argument is ignored: one call of update is one run, which lets a test read the
    // number and order of runs straight from its own records.
    void update(float) override { m_onRun(); }

private:
    std::function<void()> m_onRun;
};

}  // namespace

TEST_F(CPlatformDelegateTest, EveryOperationReachesItsFunctionLibraryMethod)
{
    struct Case {
        std::function<void(CPlatformDelegate*)> call;
        const char* signature;
        // The expected Java method and its arguments as rendered by describe(), with strings
        // quoted and numbers and booleans bare, such as doEventVaule("lvl", 3).
        std::string received;
    };
    // The Java name often differs from the facade's: doAlert becomes alert, startLoadBannerAd
    // becomes startLoadAds. Arguments can differ too: the third one of doCopyPictureToPhoto does
    // not reach Java, and kHAligmentRight arrives as 2. The order of the rows matters, since the
    // alert titles compared after the loop are listed in the order in which the calls were made.
    const Case cases[] = {
        {[](CPlatformDelegate* f) { f->doEventByName("video_hometop"); }, "(Ljava/lang/String;)V", "doEventByName(\"video_hometop\")"},
        {[](CPlatformDelegate* f) { f->doEventVaule("lvl", 3); }, "(Ljava/lang/String;I)V", "doEventVaule(\"lvl\", 3)"},
        {[](CPlatformDelegate* f) { f->doEventPageStart("p"); }, "(Ljava/lang/String;)V", "doEventPageStart(\"p\")"},
        {[](CPlatformDelegate* f) { f->doEventPageEnd("p"); }, "(Ljava/lang/String;)V", "doEventPageEnd(\"p\")"},
        {[](CPlatformDelegate* f) { f->setPlayerLevel(7); }, "(I)V", "setPlayerLevel(7)"},
        {[](CPlatformDelegate* f) { f->doAlert("Trial Finish!"); }, "(Ljava/lang/String;)V", "alert(\"Trial Finish!\")"},
        {[](CPlatformDelegate* f) { f->doRate(); }, "()V", "doRate()"},
        {[](CPlatformDelegate* f) { f->doOpenStoreUrl("id1"); }, "(Ljava/lang/String;)V", "doOpenStoreUrl(\"id1\")"},
        {[](CPlatformDelegate* f) { f->doOpenStoreUrlForMarlune("id2"); }, "(Ljava/lang/String;)V", "doOpenStoreUrlForMarlune(\"id2\")"},
        {[](CPlatformDelegate* f) { f->doListDeveloperApps("dev"); }, "(Ljava/lang/String;)V", "doListDeveloperApps(\"dev\")"},
        {[](CPlatformDelegate* f) { f->doSendEmail(); }, "()V", "doSendEmail()"},
        {[](CPlatformDelegate* f) { f->openWebUrl("https://x/t"); }, "(Ljava/lang/String;)V", "openWebUrl(\"https://x/t\")"},
        {[](CPlatformDelegate* f) { f->doShareText("s"); }, "(Ljava/lang/String;)V", "doShareText(\"s\")"},
        {[](CPlatformDelegate* f) { f->doShareImage("a", "b", "c"); },
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", "doShareImage(\"a\", \"b\", \"c\")"},
        {[](CPlatformDelegate* f) { f->doCopyPictureToPhoto("/p.png", "p", true); },
         "(Ljava/lang/String;Ljava/lang/String;)Z", "copyToPhoto(\"/p.png\", \"p\")"},
        {[](CPlatformDelegate* f) { f->onVibrate(30); }, "(I)V", "vibrate(30)"},
        {[](CPlatformDelegate* f) { f->onCancelVibrate(); }, "()V", "cancelVibrate()"},
        {[](CPlatformDelegate* f) { f->getCurVersionName(); }, "()Ljava/lang/String;", "getCurVersionName()"},
        {[](CPlatformDelegate* f) { f->getCurVersionCode(); }, "()I", "getCurVersionCode()"},
        {[](CPlatformDelegate* f) { f->getReleaseVersion(); }, "()Ljava/lang/String;", "GetReleaseVersion()"},
        {[](CPlatformDelegate* f) { f->getDeviceIdentify(); }, "()Ljava/lang/String;", "GetDeviceIdentify()"},
        {[](CPlatformDelegate* f) { f->getOnlineParam("k"); }, "(Ljava/lang/String;)Ljava/lang/String;", "GetOnlineParam(\"k\")"},
        {[](CPlatformDelegate* f) { f->getInstallAppPackages(); }, "()Ljava/lang/String;", "GetInstallApps()"},
        {[](CPlatformDelegate* f) { f->getTotalMemory(); }, "()Ljava/lang/String;", "getTotalMemory()"},
        {[](CPlatformDelegate* f) { f->getMemoryFree(); }, "()Ljava/lang/String;", "getMemoryFree()"},
        {[](CPlatformDelegate* f) { f->getInternalToatalSpace(); }, "()Ljava/lang/String;", "getInternalToatalSpace()"},
        {[](CPlatformDelegate* f) { f->showAppWall(); }, "()V", "showAppWall()"},
        {[](CPlatformDelegate* f) { f->startLoadBannerAd(); }, "()V", "startLoadAds()"},
        {[](CPlatformDelegate* f) { f->doShowInterstitialAd(); }, "()V", "doShowFullAd()"},
        {[](CPlatformDelegate* f) { f->doRequestFullAd(); }, "()V", "doRequestFullAd()"},
        {[](CPlatformDelegate* f) { f->isFullAdFinished(); }, "()Z", "isFullAdFinished()"},
        {[](CPlatformDelegate* f) { f->getCanPlayVedio(); }, "()Z", "canShowVedioAd()"},
        {[](CPlatformDelegate* f) { f->doShowVedioAd(); }, "()V", "doShowVedioAd()"},
        {[](CPlatformDelegate* f) { f->setBannerVisible(false); }, "(Z)V", "setBannerVisible(false)"},
        {[](CPlatformDelegate* f) { f->setHalfBannerAdVisiable(true); }, "(Z)V", "setHalfBannerAdVisiable(true)"},
        {[](CPlatformDelegate* f) { f->setBannerIsAtTop(false); }, "(Z)V", "setBannerIsTop(false)"},
        {[](CPlatformDelegate* f) { f->getBannerHeight(); }, "()F", "getBannerHeight()"},
        {[](CPlatformDelegate* f) { f->doSetHorizontalAlignment(kHAligmentRight); }, "(I)V", "setHorizontalAlignment(2)"},
    };
    for (const Case& c : cases) {
        c.call(facade());
        // Taking the calls also empties the record, so each case sees just its own call and the
        // size check below can demand exactly one.
        std::vector<engine::JavaCall> calls = java.takeCalls();
        // This has to be an ASSERT: the lines below index calls[0], which would be out of bounds
        // if the operation had sent nothing.
        ASSERT_EQ(calls.size(), 1u) << c.received;
        EXPECT_EQ(calls[0].classPath, kLib) << c.received;
        EXPECT_EQ(calls[0].signature, c.signature) << c.received;
        // Rebuilds the call as text, putting the separator before each argument but the first.
        // Three arguments give doShareImage("a", "b", "c"), and none gives doRate().
        std::string line = calls[0].method + "(";
        for (size_t i = 0; i < calls[0].args.size(); ++i)
            line += (i ? ", " : "") + calls[0].args[i].describe();
        EXPECT_EQ(line + ")", c.received);
    }
    // Missing methods: the int-taking operations alert, titled with the Java method; vibrate does not.
    EXPECT_EQ(alertTitles(), (std::vector<std::string>{"doEventVaule", "setPlayerLevel", "setHorizontalAlignment"}));
}

TEST_F(CPlatformDelegateTest, AnswersComeFromJavaOrAreNeutral)
{
    // Nothing is registered yet, so these four lines show the neutral answers: an empty string, 0,
    // false and, for the height, the bare offset.
    EXPECT_EQ(facade()->getCurVersionName(), "");
    EXPECT_EQ(facade()->getCurVersionCode(), 0);
    EXPECT_FALSE(facade()->doCopyPictureToPhoto("/p.png", "p", false));
    // The facade adds 15 to the height Java reports. A missing method counts as 0, giving 0 + 15 =
    // 15, and the 100 defined below gives 115.
    EXPECT_FLOAT_EQ(facade()->getBannerHeight(), 15.0f);
    define(kLib, "getCurVersionName", "()Ljava/lang/String;", engine::JavaValue("2.3.1"));
    define(kLib, "getCurVersionCode", "()I", engine::JavaValue(412));
    define(kLib, "copyToPhoto", "(Ljava/lang/String;Ljava/lang/String;)Z", engine::JavaValue(true));
    define(kLib, "getBannerHeight", "()F", engine::JavaValue(100.0f));
    // A method that exists but returns a null string must also end up as an empty std::string, the
    // same as a missing method.
    define(kLib, "GetReleaseVersion", "()Ljava/lang/String;", engine::JavaValue::nullString());
    EXPECT_EQ(facade()->getCurVersionName(), "2.3.1");
    EXPECT_EQ(facade()->getCurVersionCode(), 412);
    EXPECT_TRUE(facade()->doCopyPictureToPhoto("/p.png", "p", false));
    EXPECT_FLOAT_EQ(facade()->getBannerHeight(), 115.0f);
    EXPECT_EQ(facade()->getReleaseVersion(), "");
}

TEST_F(CPlatformDelegateTest, InstalledGamesAreParsedFromTheJavaList)
{
    // An entry ends at ',' and is cut at ';', and the last character before the ';' is dropped:
    // "a.b.cX;One" yields "a.b.c". The trailing "plain" has neither mark and disappears. The
    // surviving names are joined with ',' again.
    define(kLib, "GetInstallApps", "()Ljava/lang/String;", engine::JavaValue("a.b.cX;One,d.e.fY;Two,plain"));
    EXPECT_EQ(facade()->getInstalledGames(""), "a.b.c,d.e.f");
    // The filter is a substring match, so part of a package name is enough to select it. When
    // nothing matches, the answer is the text "null" and not an empty string, which callers have
    // to compare against.
    EXPECT_EQ(facade()->getInstalledGames("d.e"), "d.e.f");
    EXPECT_EQ(facade()->getInstalledGames("zzz"), "null");

    struct Case {
        const char* list;
        const char* filter;
        const char* result;
    };
    const Case cases[] = {
        {"", "", "null"},
        {"noSemicolon,", "", "null"},            // an entry without ';' is skipped
        {"x.yZ;A,", "", "x.y"},
        {"a.b.cX;One,d.e.fY;Two,", "One", "a.b.c"},  // the filter may match after ';'
        {"a.b.cX;One", "", "null"},              // no ',' at all: nothing is an entry
    };
    for (const Case& c : cases) {
        // Defining the same method again replaces its earlier answer, so each row works on its own
        // list.
        define(kLib, "GetInstallApps", "()Ljava/lang/String;", engine::JavaValue(c.list));
        EXPECT_EQ(facade()->getInstalledGames(c.filter), c.result) << c.list << " / " << c.filter;
    }
}

TEST_F(CPlatformDelegateTest, TallScreensGetTheirOffsets)
{
    struct Case {
        float width, height;
        bool tall;
    };
    // The third and fourth rows close in on the limit: 2100 / 1000 = 2.1 is tall, 2099 / 1000 =
    // 2.099 is not. The real screen shapes lie well to either side, 2340 / 1080 being about 2.17
    // and 1920 / 1080 about 1.78.
    const Case cases[] = {{1080, 2340, true}, {1080, 1920, false}, {1000, 2100, true}, {1000, 2099, false}, {720, 1280, false}};
    for (const Case& c : cases) {
        // The same facade instance serves all rows, so it has to read the frame size when asked; a
        // shape cached at creation would fail from the second row on.
        engine::Director::getInstance()->getGLView()->setFrameSize(c.width, c.height);
        EXPECT_EQ(facade()->isDeviceIPhoneX(), c.tall) << c.width << "x" << c.height;
        EXPECT_EQ(facade()->isDeviceIPhoneXSh(), c.tall ? -90 : 0) << c.width << "x" << c.height;
        EXPECT_EQ(facade()->isDeviceIPhoneXXh(), c.tall ? 70 : 0) << c.width << "x" << c.height;
    }
}

TEST_F(CPlatformDelegateTest, ShakeReachesJavaOnlyWhileTheSettingIsOn)
{
    EXPECT_FALSE(facade()->getEnableShake());
    // With the setting off the call stops inside the facade. The two checks below tell this apart
    // from a call that was sent but found no Java method.
    facade()->doShake(5);
    EXPECT_TRUE(java.takeCalls().empty());
    EXPECT_TRUE(alertTitles().empty());  // not even the missing-method alert

    facade()->setEnableShake(true);
    // Reads the store directly, with false as fallback, to prove that the setter wrote the value
    // and did not just change a member.
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("EnableShake", false));
    facade()->doShake(5);
    EXPECT_EQ(alertTitles(), std::vector<std::string>{"doShake"});  // missing on this Java side
    define(kLib, "doShake", "(I)V");
    facade()->doShake(6);
    // Both calls are listed although doShake was not registered when 5 was sent: the record also
    // keeps calls whose method is missing.
    EXPECT_EQ(takeCalls(kLib), (std::vector<std::string>{"doShake(5)", "doShake(6)"}));

    // The setting survives a restart of the facade.
    CPlatformDelegate::destroyInstance();
    // facade() builds a new instance here. Its shake flag can only have come from UserDefault,
    // because the object that was switched on is gone.
    facade()->doShake(7);
    EXPECT_EQ(takeCalls(kLib), std::vector<std::string>{"doShake(7)"});
    facade()->setEnableShake(false);
    facade()->doShake(8);
    EXPECT_TRUE(takeCalls(kLib).empty());
}

TEST_F(CPlatformDelegateTest, RateRunsTheRateTouchActionFirst)
{
    // The Java stub and the action write to the same vector, so its contents show which of them
    // ran first.
    std::vector<std::string> order;
    java.registerStatic(kLib, "doRate", "()V", [&](const engine::JavaArgs&) {
        order.push_back("java");
        return engine::JavaValue();
    });
    CountingAction* action = CountingAction::create([&] { order.push_back("action"); });
    facade()->setRateTouchCallBack(action);
    EXPECT_EQ(action->getReferenceCount(), 2u);  // retained by the facade (and the pool)
    facade()->doRate();
    EXPECT_EQ(order, (std::vector<std::string>{"action", "java"}));
    // Replacing the action releases the facade's reference, taking the count from 2 to 1. The
    // pool's remaining reference keeps the pointer valid for the check that follows.
    facade()->setRateTouchCallBack(nullptr);
    EXPECT_EQ(action->getReferenceCount(), 1u);
}

TEST_F(CPlatformDelegateTest, InterstitialCloseRunsTheCallbackOnceAfterHalfASecond)
{
    int runs = 0;
    facade()->setFullAdClosedCallback([&] { ++runs; });
    JavaNatives::FunctionLibrary_onInterstitialClosed();
    // Stopping one frame short and then adding a single frame pins the delay to exactly half a
    // second, which a longer step would not show.
    step(frames(0.5) - 1);
    EXPECT_EQ(runs, 0);
    step(1);
    EXPECT_EQ(runs, 1);
    JavaNatives::FunctionLibrary_onInterstitialClosed();
    step(frames(1.0));
    EXPECT_EQ(runs, 1);  // one-shot: cleared after running
}

TEST_F(CPlatformDelegateTest, VideoEndCallbackIsKept)
{
    int runs = 0;
    // Unlike the interstitial callback, this one runs inside the report itself, with no frame
    // stepped, and stays registered, so two reports make two runs.
    facade()->setVedioPlayEnd_callBack([&] { ++runs; });
    JavaNatives::FunctionLibrary_onVedioAdEnd();
    JavaNatives::FunctionLibrary_onVedioAdEnd();
    EXPECT_EQ(runs, 2);
}

TEST_F(CPlatformDelegateTest, BannerShowPostsNotificationsAndHidesAnUnwantedBanner)
{
    std::vector<std::string> order;
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->addObserver(facade(), [&](engine::Ref*) { order.push_back("BannerShow"); }, "BannerShow");
    center->addObserver(facade(), [&](engine::Ref*) { order.push_back("BannerShow2"); }, "BannerShow2");
    // Records the visibility that Java is told, so that the hide call can be placed in the
    // sequence with the notifications and the action.
    java.registerStatic(kLib, "setBannerVisible", "(Z)V", [&](const engine::JavaArgs& args) {
        order.push_back(args[0].asBool() ? "visible" : "hidden");
        return engine::JavaValue();
    });
    facade()->setBannerShowCall(CountingAction::create([&] { order.push_back("action"); }));
    // Marks the banner as unwanted before it appears. This already sends one "hidden" to Java,
    // which is why the record is cleared before the part under test.
    facade()->setBannerVisible(false);
    order.clear();

    // The shown flag changes at once, while the notifications, the hide call and the action wait
    // for a timer of 0.1 seconds.
    facade()->onBannerShow();
    EXPECT_TRUE(facade()->getIsBannerShow());
    step(frames(0.1) - 1);
    EXPECT_TRUE(order.empty());
    step(1);
    // Observers hear of the banner before it is hidden again, and the action runs last.
    EXPECT_EQ(order, (std::vector<std::string>{"BannerShow", "BannerShow2", "hidden", "action"}));
    step(frames(1.0));
    EXPECT_EQ(order.size(), 4u);  // the timer ran once
    // The observer lambdas refer to the local vector, so they must be removed before it goes out
    // of scope; a later notification would write through a dead reference.
    center->removeAllObservers(facade());
}
