#pragma once

#include <functional>

// The native-banner bridge over the app's AdmobNativeUtils. No screen uses it.
class NativeAdsDelegate {
public:
    using Callback = std::function<void()>;

    static NativeAdsDelegate* _instance;
    static NativeAdsDelegate* getInstance();
    // For tests.
    static void destroyInstance();

    void setVerticalGravity(int gravity);
    void showNativeBanner(bool flag);
    void hideNativeBanner();
    float getBannerHeight();
    void showNativeAppWall() {}

    // Runs the height-measured slot once and empties it.
    void onBannerHeightMeasured();
    void setBannerHeightMeasuredCallback(Callback cb) { m_bannerHeightMeasured = std::move(cb); }
    const Callback& getBannerHeightMeasuredCallback() const { return m_bannerHeightMeasured; }

private:
    NativeAdsDelegate() = default;
    Callback m_bannerHeightMeasured;
};
