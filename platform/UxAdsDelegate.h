#pragma once

#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "platform/ScreenLeaveWatch.h"

namespace engine {
class Node;
}

// The native face of the app's AdsJniHelper: starts the ad SDK, loads and shows banners,
// interstitials and rewarded videos, and turns the Java reports into calls of the callbacks that
// native code registered in its slots.
class UxAdsDelegate : public engine::Ref {
public:
    using Callback = std::function<void()>;

    static UxAdsDelegate* getInstance();
    // For tests: the next getInstance() starts with empty slots.
    static void destroyInstance();

    void initAds();
    void loadBannerAds();
    void loadInterstitialAds();
    void loadRewardAds();
    bool isBannerAdsLoaded();
    bool isInterstitialAdsLoaded();
    bool isRewardAdsLoaded();
    void showBannerAds(bool show);
    void showInterstitialAds();
    // The game always passes false.
    void showRewardAds(bool flag);
    void setTestMode(bool on);

    void clearAllBannerAdCallbacks();
    void clearAllInterstitialAdCallbacks();
    void clearAllRewardAdCallbacks();
    void clearAllAdCallbacks();

    // Native side of the AdsJniHelper reports (reached through JavaCallFuncMgr). One-shot slots
    // are emptied before their callable runs, so a callable may register its successor.
    void onInitAdsCompleted(int code, const std::string& message);
    void onInterstitialAdsLoaded();
    void onInterstitialAdsClicked();
    void onInterstitialAdsClosed(int code, const std::string& message);
    void onRewardAdsLoaded();
    void onRewardAdsClicked();
    // Code 0: the reward was earned (rewarded slot; both outcome slots are emptied); any other
    // code: cancelled (reward-cancelled slot, emptied).
    void onRewardAdsClosed(int code, const std::string& message);
    void onAdsClicked(const std::string& text);
    void onBannerAdsShowed();
    void onRewardAdsChangeState();

    // Slots, assigned directly by native code.
    void setInitCompletedCallback(Callback cb) { m_initCompleted = std::move(cb); }
    const Callback& getInitCompletedCallback() const { return m_initCompleted; }
    void setBannerShowedCallback(Callback cb) { m_bannerShowed = std::move(cb); }
    const Callback& getBannerShowedCallback() const { return m_bannerShowed; }
    void setRewardLoadedCallback(Callback cb) { m_rewardLoaded = std::move(cb); }
    const Callback& getRewardLoadedCallback() const { return m_rewardLoaded; }
    void setRewardSpareCallback(Callback cb) { m_rewardSpare = std::move(cb); }
    const Callback& getRewardSpareCallback() const { return m_rewardSpare; }
    void setRewardClickedCallback(Callback cb) { m_rewardClicked = std::move(cb); }
    const Callback& getRewardClickedCallback() const { return m_rewardClicked; }
    void setRewardedCallback(Callback cb) { m_rewarded = std::move(cb); }
    const Callback& getRewardedCallback() const { return m_rewarded; }
    void setRewardCanceledCallback(Callback cb) { m_rewardCanceled = std::move(cb); }
    const Callback& getRewardCanceledCallback() const { return m_rewardCanceled; }
    void setInterstitialLoadedCallback(Callback cb) { m_interstitialLoaded = std::move(cb); }
    const Callback& getInterstitialLoadedCallback() const { return m_interstitialLoaded; }
    void setInterstitialSpareCallback(Callback cb) { m_interstitialSpare = std::move(cb); }
    const Callback& getInterstitialSpareCallback() const { return m_interstitialSpare; }
    void setInterstitialClickedCallback(Callback cb) { m_interstitialClicked = std::move(cb); }
    const Callback& getInterstitialClickedCallback() const { return m_interstitialClicked; }
    // Kept after running: it runs for every interstitial that closes until replaced or cleared.
    void setInterstitialClosedCallback(Callback cb) { setInterstitialClosedCallback(std::move(cb), nullptr); }
    // With `screen`: emptied as soon as that screen leaves the running scene.
    void setInterstitialClosedCallback(Callback cb, engine::Node* screen);
    const Callback& getInterstitialClosedCallback() const { return m_interstitialClosed; }

private:
    UxAdsDelegate() = default;

    Callback m_initCompleted;
    Callback m_bannerShowed;
    Callback m_rewardLoaded;
    Callback m_rewardSpare;
    Callback m_rewardClicked;
    Callback m_rewarded;
    Callback m_rewardCanceled;
    Callback m_interstitialLoaded;
    Callback m_interstitialSpare;
    Callback m_interstitialClicked;
    Callback m_interstitialClosed;
    ScreenLeaveWatch m_interstitialClosedWatch;
};
