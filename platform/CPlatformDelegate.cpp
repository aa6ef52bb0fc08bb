/*
 * Forwards most requests straight to CAndroidIosDelegate and adds the state they need on the C++
 * side: the shake setting, banner flags, two retained actions and four callbacks. Reports come in
 * through methods such as onFullAdClose and doVedioPlayCallBack. Banner shows and ad closes are
 * put off through the scheduler, while the video and picture reports run their callback at once.
 * Each callback is paired with a ScreenLeaveWatch that is asked first, so a callback whose screen
 * has left is not run. The constructor sets the Java class path, so the instance must exist before
 * CAndroidIosDelegate is used.
 */
#include "platform/CPlatformDelegate.h"

#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/GLView.h"
#include "platform/CAndroidIosDelegate.h"
#include "platform/CJavaHelper.h"
#include "platform/JavaClasses.h"

namespace {

// Names the stored setting; changing the text would make players' saved choice unreadable.
const char kEnableShakeKey[] = "EnableShake";
// This key and the next name timers. Together with the target they identify the timer to remove,
// so they must differ from each other.
const char kBannerShowKey[] = "banner_show_delay";
const char kFullAdCloseKey[] = "full_ad_close_delay";
constexpr float kTallScreenRatio = 2.1f;
constexpr float kBannerMargin = 15.0f;

CAndroidIosDelegate* android()
{
    return CAndroidIosDelegate::getInstance();
}

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

// Pieces of `text` that end in `separator`; text after the last separator is not a piece.
std::vector<std::string> splitTerminated(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    // For "ab,,c" the separators at 2 and 3 give "ab" and an empty piece, and "c" is left out.
    // Text without a separator gives no pieces.
    for (size_t pos = text.find(separator); pos != std::string::npos; pos = text.find(separator, start)) {
        pieces.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    return pieces;
}

// Takes the action to its end by calling update with the final progress value, without running it
// on a node. That suits only instant actions which need no target. Null does nothing.
void runInstant(engine::FiniteTimeAction* action)
{
    if (action)
        action->update(1.0f);
}

void replaceRetained(engine::FiniteTimeAction*& slot, engine::FiniteTimeAction* action)
{
    // Retaining the new action before releasing the old one keeps it alive when both are the same
    // object.
    if (action)
        action->retain();
    engine::FiniteTimeAction* old = slot;
    // The slot is changed before the release, so it never points to an action that has just been
    // freed.
    slot = action;
    if (old)
        old->release();
}

// Runs a copy, so the callable may replace or clear its own slot.
void runIfSet(const CPlatformDelegate::Callback& cb)
{
    CPlatformDelegate::Callback copy = cb;
    if (copy)
        copy();
}

}  // namespace

static CPlatformDelegate* g_platformInstance = nullptr;

CPlatformDelegate* CPlatformDelegate::getInstance()
{
    if (!g_platformInstance)
        g_platformInstance = new CPlatformDelegate();
    return g_platformInstance;
}

// Gives up the reference held since creation. Pointers fetched earlier must not be used afterwards
// unless they were retained.
void CPlatformDelegate::destroyInstance()
{
    if (g_platformInstance)
        g_platformInstance->release();
    g_platformInstance = nullptr;
}

// The shake setting is cached here and defaults to off when nothing is stored.
CPlatformDelegate::CPlatformDelegate()
{
    CJavaHelper::getInstance()->setClassPath(java_classes::kFunctionLibrary);
    m_enableShake = engine::UserDefault::getInstance()->getBoolForKey(kEnableShakeKey, false);
}

CPlatformDelegate::~CPlatformDelegate()
{
    // The timer lambdas hold a bare this, so pending ones must go before the object does. The
    // Director is asked for only if it still exists.
    if (engine::Director::hasInstance()) {
        scheduler()->unschedule(kBannerShowKey, this);
        scheduler()->unschedule(kFullAdCloseKey, this);
    }
    // Passing null releases the stored action and empties the slot.
    replaceRetained(m_bannerShowCall, nullptr);
    replaceRetained(m_rateTouchCallBack, nullptr);
}

void CPlatformDelegate::doEventByName(const std::string& name) { android()->doEventByName(name); }
void CPlatformDelegate::doEventVaule(const std::string& name, int value) { android()->doEventVaule(name, value); }
void CPlatformDelegate::doEventPageStart(const std::string& name) { android()->doEventPageStart(name); }
void CPlatformDelegate::doEventPageEnd(const std::string& name) { android()->doEventPageEnd(name); }
void CPlatformDelegate::setPlayerLevel(int level) { android()->setPlayerLevel(level); }
void CPlatformDelegate::crashlyticsLog(const std::string&) {}
void CPlatformDelegate::doAlert(const std::string& text) { android()->doAlert(text); }

void CPlatformDelegate::doRate()
{
    // The action stays stored, so it runs again on each later doRate().
    runInstant(m_rateTouchCallBack);
    android()->doRate();
}

void CPlatformDelegate::doOpenStoreUrl(const std::string& id) { android()->doOpenStoreUrl(id); }
void CPlatformDelegate::doOpenStoreUrlForMarlune(const std::string& id) { android()->doOpenStoreUrlForMarlune(id); }
void CPlatformDelegate::doListDeveloperApps(const std::string& name) { android()->doListDeveloperApps(name); }
void CPlatformDelegate::doSendEmail() { android()->doSendEmail(); }
void CPlatformDelegate::openWebUrl(const std::string& address) { android()->openWebUrl(address); }
void CPlatformDelegate::doShareText(const std::string& text) { android()->doShareText(text); }
void CPlatformDelegate::doShareImage(const std::string& a, const std::string& b, const std::string& c) { android()->doShareImage(a, b, c); }

bool CPlatformDelegate::doCopyPictureToPhoto(const std::string& path, const std::string& name, bool)
{
    return android()->doCopyPictureToPhoto(path, name);
}

// The callback is not cleared after it runs, so a second report runs it again unless it was
// replaced or its screen has left.
void CPlatformDelegate::onCopyPictureToPhotoFinish()
{
    if (!m_copyPictureFinishedWatch.checkNow())
        runIfSet(m_copyPictureFinished);
}

void CPlatformDelegate::onCopyPictureToPhotoDefeat()
{
    if (!m_copyPictureFailedWatch.checkNow())
        runIfSet(m_copyPictureFailed);
}

void CPlatformDelegate::doShake(int value)
{
    // Tests the cached flag, while getEnableShake() reads the store. The two agree as long as
    // changes go through setEnableShake(), which writes both.
    if (m_enableShake)
        android()->doShake(value);
}

bool CPlatformDelegate::getEnableShake()
{
    return engine::UserDefault::getInstance()->getBoolForKey(kEnableShakeKey, false);
}

void CPlatformDelegate::setEnableShake(bool on)
{
    m_enableShake = on;
    engine::UserDefault::getInstance()->setBoolForKey(kEnableShakeKey, on);
}

void CPlatformDelegate::onVibrate(int duration) { android()->onVibrate(duration); }
void CPlatformDelegate::onCancelVibrate() { android()->onCancelVibrate(); }
std::string CPlatformDelegate::getCurVersionName() { return android()->getCurVersionName(); }
int CPlatformDelegate::getCurVersionCode() { return android()->getCurVersionCode(); }
std::string CPlatformDelegate::getReleaseVersion() { return android()->getReleaseVersion(); }
std::string CPlatformDelegate::getDeviceIdentify() { return android()->getDeviceIdentify(); }
std::string CPlatformDelegate::getOnlineParam(const std::string& key) { return android()->getOnlineParam(key); }
std::string CPlatformDelegate::getInstallAppPackages() { return android()->getInstallAppPackages(); }

// With an empty filter, "com.a#;1,com.b#;2," becomes "com.a,com.b": in the first entry ';' is at
// 6, so the name is the first 5 characters.
std::string CPlatformDelegate::getInstalledGames(const std::string& filter)
{
    std::string result;
    for (const std::string& entry : splitTerminated(android()->getInstallAppPackages(), ',')) {
        // The filter is looked for in the whole entry, including the part after ';', and case
        // matters.
        if (!filter.empty() && entry.find(filter) == std::string::npos)
            continue;
        // An entry without ';' is skipped. One that starts with ';' gives an empty name; the test
        // for 0 below keeps 0 - 1 from wrapping round in size_t and taking the whole entry.
        const size_t semicolon = entry.find(';');
        if (semicolon == std::string::npos)
            continue;
        // The character right before ';' is a marker of the Java side's entry format, not part of the name.
        const std::string name = entry.substr(0, semicolon == 0 ? 0 : semicolon - 1);
        if (!result.empty())
            result += ",";
        result += name;
    }
    // The caller gets the four-letter text "null", not an empty string, and has to compare with
    // that.
    return result.empty() ? "null" : result;
}

std::string CPlatformDelegate::getTotalMemory() { return android()->getTotalMemory(); }
std::string CPlatformDelegate::getMemoryFree() { return android()->getMemoryFree(); }
std::string CPlatformDelegate::getInternalToatalSpace() { return android()->getInternalToatalSpace(); }

bool CPlatformDelegate::isDeviceIPhoneX()
{
    // Without a GL view the Director's window size is used instead. A 1080 x 2340 frame gives
    // about 2.17 and counts as tall; 1080 x 1920 gives about 1.78 and does not.
    engine::Director* director = engine::Director::getInstance();
    engine::Size size = director->getGLView() ? director->getGLView()->getFrameSize() : director->getWinSize();
    // Prevents a division by zero while the size is not known yet.
    if (size.width <= 0.0f)
        return false;
    return size.height / size.width >= kTallScreenRatio;
}

// Gives 0 on other screens, so a layout can add the offset without testing first.
int CPlatformDelegate::isDeviceIPhoneXSh()
{
    return isDeviceIPhoneX() ? -90 : 0;
}

int CPlatformDelegate::isDeviceIPhoneXXh()
{
    return isDeviceIPhoneX() ? 70 : 0;
}

void CPlatformDelegate::showAppWall() { android()->showAppWall(); }
void CPlatformDelegate::startLoadBannerAd() { android()->startLoadBannerAd(); }
void CPlatformDelegate::doShowInterstitialAd() { android()->doShowInterstitialAd(); }
void CPlatformDelegate::doRequestFullAd() { android()->doRequestFullAd(); }
bool CPlatformDelegate::isFullAdFinished() { return android()->isFullAdFinished(); }
bool CPlatformDelegate::getCanPlayVedio() { return android()->getCanPlayVedio(); }
void CPlatformDelegate::doShowVedioAd() { android()->doShowVedioAd(); }

void CPlatformDelegate::setVedioPlayEnd_callBack(const Callback& cb, engine::Node* screen)
{
    // Callback and watch are set together because the watch's lambda clears whatever this slot
    // holds when the screen leaves. A new callback must therefore not be stored without renewing
    // the watch.
    m_videoPlayEnd = cb;
    m_videoPlayEndWatch.watch(screen, [this] { m_videoPlayEnd = nullptr; });
}

void CPlatformDelegate::doVedioPlayCallBack()
{
    // A true answer means the screen has left, so its callback must not run.
    if (!m_videoPlayEndWatch.checkNow())
        runIfSet(m_videoPlayEnd);
}

void CPlatformDelegate::setFullAdClosedCallback(const Callback& cb, engine::Node* screen)
{
    m_fullAdClosed = cb;
    m_fullAdClosedWatch.watch(screen, [this] { m_fullAdClosed = nullptr; });
}

void CPlatformDelegate::onFullAdClose()
{
    // Interval 0 and repeat 0 with a delay of 0.5 make a single run.
    scheduler()->schedule([this](float) { onDelayFullAdClose(); }, this, 0.0f, 0, 0.5f, false, kFullAdCloseKey);
}

void CPlatformDelegate::onDelayFullAdClose()
{
    scheduler()->unschedule(kFullAdCloseKey, this);
    if (m_fullAdClosedWatch.checkNow())
        return;
    // The callback is taken out and both slot and watch are cleared before it runs. If it
    // registers a follow-up through setFullAdClosedCallback(), that new callback and its watch
    // survive. The explicit nullptr is needed because a moved-from std::function has no guaranteed
    // content.
    Callback callable = std::move(m_fullAdClosed);
    m_fullAdClosed = nullptr;
    m_fullAdClosedWatch.cancel();
    if (callable)
        callable();
}

void CPlatformDelegate::setCopyPictureFinishedCallback(const Callback& cb, engine::Node* screen)
{
    m_copyPictureFinished = cb;
    m_copyPictureFinishedWatch.watch(screen, [this] { m_copyPictureFinished = nullptr; });
}

void CPlatformDelegate::setCopyPictureFailedCallback(const Callback& cb, engine::Node* screen)
{
    m_copyPictureFailed = cb;
    m_copyPictureFailedWatch.watch(screen, [this] { m_copyPictureFailed = nullptr; });
}

void CPlatformDelegate::setBannerVisible(bool on)
{
    // Remembers the game's wish, which onDelayBannerShow() checks when a banner appears later.
    m_bannerIsVisible = on;
    android()->setBannerVisible(on);
}

void CPlatformDelegate::setHalfBannerAdVisiable(bool on) { android()->setHalfBannerAdVisiable(on); }

void CPlatformDelegate::setBannerIsAtTop(bool on)
{
    m_bannerIsAtTop = on;
    android()->setBannerIsAtTop(on);
}

float CPlatformDelegate::getBannerHeight()
{
    // A Java height of 50 gives 65, and a height of 0 still gives 15.
    return android()->getBannerHeight() + kBannerMargin;
}

void CPlatformDelegate::doSetHorizontalAlignment(EHAligment alignment)
{
    // The enum's numbers are what Java receives, so reordering EHAligment changes the meaning of
    // the call.
    android()->doSetHorizontalAlignment(static_cast<int>(alignment));
}

void CPlatformDelegate::onBannerShow()
{
    // Set at once, ahead of the delayed work, and not reset on hiding: it tells that a banner has
    // been reported, not that one is visible now.
    m_isBannerShow = true;
    scheduler()->schedule([this](float) { onDelayBannerShow(); }, this, 0.0f, 0, 0.1f, false, kBannerShowKey);
}

void CPlatformDelegate::onDelayBannerShow()
{
    scheduler()->unschedule(kBannerShowKey, this);
    engine::NotificationCenter::getInstance()->postNotification("BannerShow");
    engine::NotificationCenter::getInstance()->postNotification("BannerShow2");
    // The Java side may have shown the banner against the game's wish; hide it again.
    if (!m_bannerIsVisible)
        android()->setBannerVisible(false);
    // Runs even when the banner was just hidden again, and the action stays stored for the next
    // show.
    runInstant(m_bannerShowCall);
}

// Null clears the stored action; the caller keeps its own reference, as this one is separate.
void CPlatformDelegate::setBannerShowCall(engine::FiniteTimeAction* action)
{
    replaceRetained(m_bannerShowCall, action);
}

void CPlatformDelegate::setRateTouchCallBack(engine::FiniteTimeAction* action)
{
    replaceRetained(m_rateTouchCallBack, action);
}
