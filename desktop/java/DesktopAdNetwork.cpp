/*
 * Simulates loading, showing and ending ads with scheduler timers and an overlay in the running
 * scene. The registered Java methods lead to requestLoad() or show(); a timer later marks a slot
 * as loaded, or ends the ad through finish(), which reports to the game and requests the next
 * load. Each kind has its own slot, but the showing flag, kind and reporter are shared, so one ad
 * runs at a time. The load, show and skip timers have this object as their target, which lets the
 * destructor cancel them together.
 */
#include "desktop/java/DesktopAdNetwork.h"

#include <cstdio>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/java/InProcessJava.h"
#include "engine/label/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "platform/JavaClasses.h"
#include "platform/JavaNatives.h"

using engine::JavaArgs;
using engine::JavaValue;

namespace {

// A key names one timer of its target, so skip() can cancel the show timer and leave pending loads
// running.
const char kShowKey[] = "desktop_ad_show";
const char kInitKey[] = "desktop_ad_init";
const char kSkipKey[] = "desktop_ad_skip";
// Used on the overlay's own nodes, once on the bar and once on the time label, not on the ad
// network.
const char kProgressKey[] = "desktop_ad_progress";
// Z order among the running scene's children; a child with a higher value would cover the overlay.
constexpr int kOverlayZ = 100000;
// The skip button sits in the top right corner, as on the usual ad screens.
constexpr float kSkipWidth = 180.0f;
constexpr float kSkipHeight = 80.0f;
constexpr float kSkipMargin = 24.0f;

// One key per kind, so that loads of different kinds can wait side by side.
const char* loadKey(DesktopAdNetwork::Kind kind)
{
    switch (kind) {
    case DesktopAdNetwork::Kind::Reward: return "desktop_ad_load_reward";
    case DesktopAdNetwork::Kind::Interstitial: return "desktop_ad_load_interstitial";
    case DesktopAdNetwork::Kind::OlderReward: return "desktop_ad_load_older";
    }
    return "desktop_ad_load";
}

const char* kindName(DesktopAdNetwork::Kind kind)
{
    switch (kind) {
    case DesktopAdNetwork::Kind::Reward: return "rewarded video";
    case DesktopAdNetwork::Kind::Interstitial: return "interstitial";
    case DesktopAdNetwork::Kind::OlderReward: return "rewarded video (older library)";
    }
    return "ad";
}

engine::Scheduler* scheduler()
{
    return engine::Director::getInstance()->getScheduler();
}

// Worked out afresh from the current visible area, and used both to draw the button and to test
// touches, so the two agree. With origin (0, 0) and a visible size of 1280 x 720 it starts at x =
// 1280 - 24 - 180 = 1076 and y = 720 - 24 - 80 = 616.
engine::Rect skipRect()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    return engine::Rect(origin.x + visible.width - kSkipMargin - kSkipWidth,
                        origin.y + visible.height - kSkipMargin - kSkipHeight, kSkipWidth, kSkipHeight);
}

}  // namespace

DesktopAdNetwork::DesktopAdNetwork(const DesktopJavaOptions& options) : m_options(options) {}

// The timers capture this, so they have to go before the object does. The scheduler is reached
// only while a Director exists; the overlay's reference is released either way.
DesktopAdNetwork::~DesktopAdNetwork()
{
    if (engine::Director::hasInstance())
        scheduler()->unscheduleAllForTarget(this);
    removeOverlay();
}

DesktopAdNetwork::Slot& DesktopAdNetwork::slot(Kind kind)
{
    return kind == Kind::Reward ? m_reward : kind == Kind::Interstitial ? m_interstitial : m_olderReward;
}

const DesktopAdNetwork::Slot& DesktopAdNetwork::slot(Kind kind) const
{
    return kind == Kind::Reward ? m_reward : kind == Kind::Interstitial ? m_interstitial : m_olderReward;
}

bool DesktopAdNetwork::isLoaded(Kind kind) const
{
    return slot(kind).loaded;
}

// The registered bodies capture this, so the object must outlive every call made through java.
void DesktopAdNetwork::registerMethods(engine::InProcessJava& java)
{
    const std::string ads = java_classes::kAdsJniHelper;
    auto method = [&java](const std::string& cls, const char* name, const char* sig, engine::InProcessJava::Method body) {
        java.registerStatic(cls, name, sig, std::move(body));
    };
    // The body is copied into the wrapper, because the wrapper is stored and runs after
    // registerMethods() has returned.
    auto voidMethod = [&method](const std::string& cls, const char* name, const char* sig, std::function<void(const JavaArgs&)> body) {
        method(cls, name, sig, [body](const JavaArgs& args) { body(args); return JavaValue(); });
    };

    voidMethod(ads, "initAds", java_sig::kVoidVoid, [this](const JavaArgs&) {
        // Reported on the next frame, never inside the call that asked for it.
        scheduler()->schedule([](float) { JavaNatives::AdsJniHelper_onInitAdsCompleted(0, "desktop"); }, this, 0.0f, 0,
                              0.0f, false, kInitKey);
    });
    // Banners have no slot: loading does nothing and they count as loaded from the start.
    voidMethod(ads, "loadBannerAds", java_sig::kVoidVoid, [](const JavaArgs&) {});
    voidMethod(ads, "loadInterstitialAds", java_sig::kVoidVoid, [this](const JavaArgs&) { requestLoad(Kind::Interstitial); });
    voidMethod(ads, "loadRewardAds", java_sig::kVoidVoid, [this](const JavaArgs&) { requestLoad(Kind::Reward); });
    method(ads, "isBannerAdsLoaded", java_sig::kBoolVoid, [](const JavaArgs&) { return JavaValue(true); });
    method(ads, "isInterstitialAdsLoaded", java_sig::kBoolVoid,
           [this](const JavaArgs&) { return JavaValue(isLoaded(Kind::Interstitial)); });
    method(ads, "isRewardAdsLoaded", java_sig::kBoolVoid, [this](const JavaArgs&) { return JavaValue(isLoaded(Kind::Reward)); });
    voidMethod(ads, "showBannerAds", java_sig::kVoidBool, [this](const JavaArgs& args) {
        // Only the change from hidden to shown is reported: two calls with true give one callback,
        // and true reports again after a call with false.
        const bool wasShown = m_bannerShown;
        m_bannerShown = args[0].asBool();
        if (m_bannerShown && !wasShown)
            JavaNatives::AdsJniHelper_onBannerAdsShowed();
    });
    voidMethod(ads, "showInterstitialAds", java_sig::kVoidVoid, [this](const JavaArgs&) { show(Kind::Interstitial, Reporter::AdsJniHelper); });
    // The boolean argument has no effect here.
    voidMethod(ads, "showRewardAds", java_sig::kVoidBool, [this](const JavaArgs&) { show(Kind::Reward, Reporter::AdsJniHelper); });
    voidMethod(ads, "setTestMode", java_sig::kVoidBool, [](const JavaArgs&) {});

    const std::string older = java_classes::kRewardedAdsLibrary;
    voidMethod(older, "startLoadAds", java_sig::kVoidVoid, [this](const JavaArgs&) { requestLoad(Kind::OlderReward); });
    voidMethod(older, "requestAds", java_sig::kVoidVoid, [this](const JavaArgs&) { requestLoad(Kind::OlderReward); });
    method(older, "isRewardedAdLoaded", java_sig::kBoolVoid,
           [this](const JavaArgs&) { return JavaValue(isLoaded(Kind::OlderReward)); });
    voidMethod(older, "showReardedAd", java_sig::kVoidVoid, [this](const JavaArgs&) { show(Kind::OlderReward, Reporter::RewardedAdsLibrary); });

    const std::string native = java_classes::kAdmobNativeUtils;
    voidMethod(native, "setVerticalGravity", java_sig::kVoidInt, [](const JavaArgs&) {});
    voidMethod(native, "showBanner", java_sig::kVoidBool, [](const JavaArgs&) {});
    voidMethod(native, "hideBanner", java_sig::kVoidVoid, [](const JavaArgs&) {});
    method(native, "getBannerHeight", java_sig::kFloatVoid, [](const JavaArgs&) { return JavaValue(0.0f); });

    // FunctionLibrary's older ad path draws on the same network and reports through FunctionLibrary.
    const std::string lib = java_classes::kFunctionLibrary;
    voidMethod(lib, "startLoadAds", java_sig::kVoidVoid, [this](const JavaArgs&) {
        // These are the slots AdsJniHelper uses too, so an ad loaded through one class can be
        // shown through the other.
        requestLoad(Kind::Reward);
        requestLoad(Kind::Interstitial);
    });
    voidMethod(lib, "doRequestFullAd", java_sig::kVoidVoid, [this](const JavaArgs&) { requestLoad(Kind::Interstitial); });
    voidMethod(lib, "doShowFullAd", java_sig::kVoidVoid,
               [this](const JavaArgs&) { show(Kind::Interstitial, Reporter::FunctionLibrary); });
    // True whenever nothing is on screen, also before the first ad, and false while an ad of
    // another kind runs.
    method(lib, "isFullAdFinished", java_sig::kBoolVoid, [this](const JavaArgs&) { return JavaValue(!m_showing); });
    method(lib, "canShowVedioAd", java_sig::kBoolVoid, [this](const JavaArgs&) { return JavaValue(isLoaded(Kind::Reward)); });
    voidMethod(lib, "doShowVedioAd", java_sig::kVoidVoid,
               [this](const JavaArgs&) { show(Kind::Reward, Reporter::FunctionLibrary); });
}

// A request is dropped when ads are off or the slot is already loaded or loading, so repeated
// requests lead to one load and one report.
void DesktopAdNetwork::requestLoad(Kind kind)
{
    Slot& s = slot(kind);
    if (m_options.noAds || s.loaded || s.loading)
        return;
    s.loading = true;
    // An interval and a repeat count of 0 make the timer fire once, after the load delay.
    scheduler()->schedule([this, kind](float) { onLoaded(kind); }, this, 0.0f, 0, m_options.adLoadSeconds, false,
                          loadKey(kind));
}

// Both flags are set before the report, so a game callback that asks isLoaded() or shows the ad at
// once finds it ready.
void DesktopAdNetwork::onLoaded(Kind kind)
{
    Slot& s = slot(kind);
    s.loading = false;
    s.loaded = true;
    engine::log("desktop ads: %s loaded", kindName(kind));
    reportLoaded(kind);
}

void DesktopAdNetwork::reportLoaded(Kind kind)
{
    switch (kind) {
    case Kind::Reward: JavaNatives::AdsJniHelper_onRewardAdsLoaded(); break;
    case Kind::Interstitial: JavaNatives::AdsJniHelper_onInterstitialAdsLoaded(); break;
    case Kind::OlderReward: JavaNatives::RewardedAdsLibrary_onNativeRewardedAdLoaded(); break;
    }
}

// Starts an ad and remembers which Java class asked for it, since finish() picks the callback by
// that. A refused request is only logged; the game gets no callback for it.
void DesktopAdNetwork::show(Kind kind, Reporter reporter)
{
    Slot& s = slot(kind);
    if (m_showing || !s.loaded) {
        engine::log("desktop ads: no %s to show", kindName(kind));
        return;
    }
    // The ad is used up at the start, not at the end: isLoaded() turns false as soon as it is on
    // screen.
    s.loaded = false;
    m_showing = true;
    m_showingKind = kind;
    m_showingReporter = reporter;
    engine::log("desktop ads: showing a %s for %.1f s", kindName(kind), static_cast<double>(m_options.adShowSeconds));
    // The timer below starts even if there is no running scene to hold an overlay, so the end of
    // the ad is still reported.
    buildOverlay();
    scheduler()->schedule([this](float) { finish(true); }, this, 0.0f, 0, m_options.adShowSeconds, false, kShowKey);
}

// A skip scheduled by a tap can arrive when the ad has already run out; with nothing showing it
// returns, and no second end is reported.
void DesktopAdNetwork::skip()
{
    if (!m_showing)
        return;
    // Without this the timer would later call finish(true) for an ad that was already skipped.
    scheduler()->unschedule(kShowKey, this);
    finish(false);
}

// Clears the showing state and the overlay before calling the game, so the callback may ask
// whether the ad is finished or show another one.
void DesktopAdNetwork::finish(bool watched)
{
    m_showing = false;
    removeOverlay();
    // A copy, because the callback below may call show() and change m_showingKind, while the
    // reload at the end is for the kind that just ended.
    const Kind kind = m_showingKind;
    engine::log("desktop ads: %s %s", kindName(kind), watched ? "watched" : "skipped");
    // These callbacks carry no result, so watched and skipped look the same to the game on this
    // path.
    if (m_showingReporter == Reporter::FunctionLibrary) {
        if (kind == Kind::Interstitial)
            JavaNatives::FunctionLibrary_onInterstitialClosed();
        else
            JavaNatives::FunctionLibrary_onVedioAdEnd();
    } else if (m_showingReporter == Reporter::RewardedAdsLibrary) {
        if (watched)
            JavaNatives::RewardedAdsLibrary_onRewardedAdViewed();
        else
            JavaNatives::RewardedAdsLibrary_onRewardedAdCanceled();
    } else if (kind == Kind::Interstitial) {
        // The code is 0 even for a skipped interstitial; only the text tells the two apart.
        JavaNatives::AdsJniHelper_onInterstitialAdsClosed(0, watched ? "closed" : "skipped");
    } else {
        JavaNatives::AdsJniHelper_onRewardAdsClosed(watched ? 0 : 1, watched ? "watched" : "skipped");
    }
    // Like the SDKs the app wraps: the next ad of the kind starts loading once one was used.
    requestLoad(kind);
}

// Builds the whole node tree first and adds it to the scene last. Without a running scene
// m_overlay stays null and the ad runs without a picture or a button.
void DesktopAdNetwork::buildOverlay()
{
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running)
        return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();

    engine::LayerColor* overlay = engine::LayerColor::create(engine::Color4B(8, 10, 24, 235));
    overlay->setName(kOverlayName);
    overlay->setPosition(origin);

    // Time left, as a bar that shrinks along the bottom edge.
    engine::LayerColor* bar = engine::LayerColor::create(engine::Color4B(240, 200, 80, 255), visible.width, 16.0f);
    overlay->addChild(bar);
    // Keeps the division below defined when the show time is zero or negative.
    const float total = m_options.adShowSeconds > 0.0f ? m_options.adShowSeconds : 1.0f;
    float shown = 0.0f;
    // The elapsed time lives inside the mutable lambda. With a total of 2.0 s, 0.5 s gives a scale
    // of 1 - 0.25 = 0.75; past the end it stays at 0 instead of turning negative.
    bar->schedule([bar, total, shown](float dt) mutable {
        shown += dt;
        bar->setScaleX(shown >= total ? 0.0f : 1.0f - shown / total);
    }, kProgressKey);
    // Scaling works around the anchor, so the left end stays put and the bar shrinks from the
    // right.
    bar->setAnchorPoint(engine::Vec2(0, 0));

    const engine::Rect skipArea = skipRect();
    engine::LayerColor* skipButton =
        engine::LayerColor::create(engine::Color4B(255, 255, 255, 210), skipArea.size.width, skipArea.size.height);
    skipButton->setName("skip");
    // skipRect() includes the visible origin, but the overlay already stands there, so it is taken
    // off for the child.
    skipButton->setPosition(skipArea.origin.x - origin.x, skipArea.origin.y - origin.y);
    overlay->addChild(skipButton);
    // The touch test uses the rectangle, so the button works even if its text cannot be created.
    if (engine::Label* skipText = engine::Label::createWithTTF("Skip", "fonts/arial.ttf", 36)) {
        skipText->setTextColor(engine::Color4B(20, 20, 40, 255));
        skipText->setPosition(skipArea.size.width / 2, skipArea.size.height / 2);
        skipButton->addChild(skipText);
    }

    // What is on screen and for how long, so that a person at the window knows it is the stand-in.
    const std::string title = std::string("Desktop ") + kindName(m_showingKind);
    if (engine::Label* label = engine::Label::createWithTTF(title, "fonts/arial.ttf", 44)) {
        label->setPosition(visible.width / 2, visible.height / 2 + 40);
        overlay->addChild(label);
    }
    if (engine::Label* left = engine::Label::createWithTTF("", "fonts/arial.ttf", 32)) {
        left->setPosition(visible.width / 2, visible.height / 2 - 30);
        overlay->addChild(left);
        float remaining = total;
        left->schedule([left, remaining](float dt) mutable {
            remaining -= dt;
            char text[48];
            std::snprintf(text, sizeof text, "ends in %.1f s", static_cast<double>(remaining > 0 ? remaining : 0));
            left->setString(text);
        }, kProgressKey);
    }

    // The overlay is modal: it takes every touch; one on the skip button ends the ad early.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // Skipped on the next frame: removing the overlay from inside its own touch handler would
        // pull the listener away while the dispatcher is using it.
        if (skipRect().containsPoint(touch->getLocation()))
            scheduler()->schedule([this](float) { skip(); }, this, 0.0f, 0, 0.0f, false, kSkipKey);
        // Claims the touch; with swallowing on, it goes no further to the listeners behind the
        // overlay.
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, overlay);

    // An extra reference, so that m_overlay stays valid even if the scene goes away during the ad;
    // removeOverlay() gives it back.
    overlay->retain();
    m_overlay = overlay;
    running->addChild(overlay, kOverlayZ);
}

// The member is cleared first, so getOverlay() no longer returns the node during its removal and a
// repeated call does nothing.
void DesktopAdNetwork::removeOverlay()
{
    engine::Node* overlay = m_overlay;
    m_overlay = nullptr;
    if (!overlay)
        return;
    // The node may have lost its parent before the ad ended; then only the extra reference is left
    // to release.
    if (overlay->getParent())
        overlay->removeFromParent();
    overlay->release();
}
