#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "platform/ScreenLeaveWatch.h"

namespace engine {
class FiniteTimeAction;
class Node;
}

// Horizontal banner alignment handed to the Java side as an int.
enum EHAligment {
    kHAligmentLeft = 0,
    kHAligmentCenter = 1,
    kHAligmentRight = 2,
};

// The one facade through which screens reach the device and store services of the app's
// FunctionLibrary (analytics, alerts, rating, links, sharing, vibration, version queries and an
// older ad path), plus the little state the screens need around them.
class CPlatformDelegate : public engine::Ref {
public:
    using Callback = std::function<void()>;

    static CPlatformDelegate* getInstance();
    // For tests: the next getInstance() reads the stored settings again.
    static void destroyInstance();
    ~CPlatformDelegate() override;

    void doEventByName(const std::string& name);
    void doEventVaule(const std::string& name, int value);
    void doEventPageStart(const std::string& name);
    void doEventPageEnd(const std::string& name);
    void setPlayerLevel(int level);
    // Crash-report breadcrumb ("MainScene::onEnter"); dropped on this platform.
    void crashlyticsLog(const std::string& text);
    void doAlert(const std::string& text);
    // Runs RateTouchCallBack first when set.
    void doRate();
    void doOpenStoreUrl(const std::string& id);
    void doOpenStoreUrlForMarlune(const std::string& id);
    void doListDeveloperApps(const std::string& name);
    void doSendEmail();
    void openWebUrl(const std::string& address);
    void doShareText(const std::string& text);
    void doShareImage(const std::string& a, const std::string& b, const std::string& c);
    // `flag` is not passed to Java.
    bool doCopyPictureToPhoto(const std::string& path, const std::string& name, bool flag);
    void onCopyPictureToPhotoFinish();
    void onCopyPictureToPhotoDefeat();
    // Reaches the device only while the shake setting is on.
    void doShake(int value);
    bool getEnableShake();
    void setEnableShake(bool on);
    void onVibrate(int duration);
    void onCancelVibrate();
    std::string getCurVersionName();
    int getCurVersionCode();
    std::string getReleaseVersion();
    std::string getDeviceIdentify();
    std::string getOnlineParam(const std::string& key);
    std::string getInstallAppPackages();
    // Package names of installed apps containing `filter` (all when empty), joined by ",";
    // "null" when there is none.
    std::string getInstalledGames(const std::string& filter);
    std::string getTotalMemory();
    std::string getMemoryFree();
    std::string getInternalToatalSpace();
    // Tall screens (height / width >= 2.1) need the layout offsets below.
    bool isDeviceIPhoneX();
    int isDeviceIPhoneXSh();
    int isDeviceIPhoneXXh();
    void showAppWall();
    void startLoadBannerAd();
    void doShowInterstitialAd();
    void doRequestFullAd();
    bool isFullAdFinished();
    bool getCanPlayVedio();
    void doShowVedioAd();
    // Kept after running. With `screen`, dropped once that screen leaves the running scene.
    void setVedioPlayEnd_callBack(const Callback& cb, engine::Node* screen = nullptr);
    void doVedioPlayCallBack();
    // One-shot: runs 0.5 s after the Java side reports the interstitial closed, then is emptied.
    void setFullAdClosedCallback(const Callback& cb, engine::Node* screen = nullptr);
    void onFullAdClose();
    void setCopyPictureFinishedCallback(const Callback& cb, engine::Node* screen = nullptr);
    void setCopyPictureFailedCallback(const Callback& cb, engine::Node* screen = nullptr);
    void setBannerVisible(bool on);
    void setHalfBannerAdVisiable(bool on);
    void setBannerIsAtTop(bool on);
    // The Java height plus a 15 point margin.
    float getBannerHeight();
    void doSetHorizontalAlignment(EHAligment alignment);
    void onBannerShow();

    bool getIsBannerShow() const { return m_isBannerShow; }
    bool getBannerIsAtTop() const { return m_bannerIsAtTop; }
    bool getBannerIsVisible() const { return m_bannerIsVisible; }
    bool isShowBannerToPhone() const { return true; }

    // Instant actions, retained while stored.
    void setBannerShowCall(engine::FiniteTimeAction* action);
    engine::FiniteTimeAction* getBannerShowCall() const { return m_bannerShowCall; }
    void setRateTouchCallBack(engine::FiniteTimeAction* action);
    engine::FiniteTimeAction* getRateTouchCallBack() const { return m_rateTouchCallBack; }

private:
    CPlatformDelegate();
    void onDelayBannerShow();
    void onDelayFullAdClose();

    engine::FiniteTimeAction* m_bannerShowCall = nullptr;
    engine::FiniteTimeAction* m_rateTouchCallBack = nullptr;
    Callback m_copyPictureFinished;
    Callback m_copyPictureFailed;
    Callback m_fullAdClosed;
    bool m_isBannerShow = false;
    bool m_bannerIsAtTop = true;
    bool m_bannerIsVisible = true;
    bool m_enableShake = false;
    Callback m_videoPlayEnd;

    ScreenLeaveWatch m_copyPictureFinishedWatch;
    ScreenLeaveWatch m_copyPictureFailedWatch;
    ScreenLeaveWatch m_fullAdClosedWatch;
    ScreenLeaveWatch m_videoPlayEndWatch;
};
