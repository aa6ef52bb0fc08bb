#pragma once

#include <functional>
#include <string>

// The older rewarded-video bridge over the app's RewardedAdsLibrary. No screen uses it; its four
// Java reports run the matching slot and leave it set.
class CAdsDelegate {
public:
    using Callback = std::function<void()>;

    static CAdsDelegate* getInstance();

    void startLoadAds();
    void requestAds();
    bool isRewardedAdLoaded();
    void showReardedAd();
    // Only cancels a pending onTestRewardedAdShowed.
    void showInterstitialAd();
    void cleanRewardedCallbacks();

    // Native side of the RewardedAdsLibrary reports.
    void onNativeRewardedAdLoaded();
    void onRewardedAdViewed();
    void onRewardedAdClicked();
    void onRewardedAdCanceled();

    // Timer targets that stand in for the Java reports (the first also marks an ad loaded).
    void onTestRewardedAdLoaded(float dt);
    void onTestRewardedAdShowed(float dt);
    void onTestRewardedAdCanceled(float dt);

    void setLoadedCallback(Callback cb) { m_loaded = std::move(cb); }
    const Callback& getLoadedCallback() const { return m_loaded; }
    void setViewedCallback(Callback cb) { m_viewed = std::move(cb); }
    const Callback& getViewedCallback() const { return m_viewed; }
    void setClickedCallback(Callback cb) { m_clicked = std::move(cb); }
    const Callback& getClickedCallback() const { return m_clicked; }
    void setCanceledCallback(Callback cb) { m_canceled = std::move(cb); }
    const Callback& getCanceledCallback() const { return m_canceled; }

    const std::string& getJavaClassPath() const { return m_javaClassPath; }
    bool getIsLoaded() const { return m_isLoaded; }

    // Key of the onTestRewardedAdShowed timer (target: this delegate).
    static const char* const kTestShowedTimerKey;

private:
    CAdsDelegate();

    Callback m_loaded;
    Callback m_viewed;
    Callback m_clicked;
    Callback m_canceled;
    std::string m_javaClassPath;
    bool m_isLoaded = true;
};
