/*
 * Declares the layer between CPlatformDelegate, which holds the state and callbacks, and
 * CJavaHelper, which makes the call. It has no data members, so a method's outcome depends on its
 * arguments, the helper's class path and the Java side. Settings such as the shake switch are
 * applied before a request gets here.
 */
#pragma once

#include <string>

#include "app/CSingleton.h"

// The Android side of CPlatformDelegate: each operation is one static call on the app's
// FunctionLibrary, with the missing-method rules of CJavaHelper.
class CAndroidIosDelegate : public CSingleton<CAndroidIosDelegate> {
public:
    void doEventByName(const std::string& name);
    // This and the methods taking a lone int alert when the Java method is missing, except
    // onVibrate.
    void doEventVaule(const std::string& name, int value);
    void doEventPageStart(const std::string& name);
    void doEventPageEnd(const std::string& name);
    void setPlayerLevel(int level);
    void doAlert(const std::string& text);
    void doRate();
    void doOpenStoreUrl(const std::string& id);
    void doOpenStoreUrlForMarlune(const std::string& id);
    void doListDeveloperApps(const std::string& name);
    void doSendEmail();
    void openWebUrl(const std::string& address);
    void doShareText(const std::string& text);
    void doShareImage(const std::string& a, const std::string& b, const std::string& c);
    bool doCopyPictureToPhoto(const std::string& path, const std::string& name);
    // Does not look at the shake setting; CPlatformDelegate::doShake does that first.
    void doShake(int value);
    void onVibrate(int duration);
    void onCancelVibrate();
    std::string getCurVersionName();
    int getCurVersionCode();
    std::string getReleaseVersion();
    std::string getDeviceIdentify();
    std::string getOnlineParam(const std::string& key);
    std::string getInstallAppPackages();
    std::string getTotalMemory();
    std::string getMemoryFree();
    std::string getInternalToatalSpace();
    void showAppWall();
    void startLoadBannerAd();
    void doShowInterstitialAd();
    void doRequestFullAd();
    bool isFullAdFinished();
    bool getCanPlayVedio();
    void doShowVedioAd();
    void setBannerVisible(bool on);
    void setHalfBannerAdVisiable(bool on);
    void setBannerIsAtTop(bool on);
    // Without the margin that CPlatformDelegate::getBannerHeight adds.
    float getBannerHeight();
    void doSetHorizontalAlignment(int alignment);
};
