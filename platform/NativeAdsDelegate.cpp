/*
 * Forwards banner requests as static Java calls and passes the report that comes back, the
 * measured height, to a callback slot that works once.
 */
#include "platform/NativeAdsDelegate.h"

#include "platform/JavaClasses.h"
#include "platform/JavaStaticCall.h"

NativeAdsDelegate* NativeAdsDelegate::_instance = nullptr;

NativeAdsDelegate* NativeAdsDelegate::getInstance()
{
    if (!_instance)
        _instance = new NativeAdsDelegate();
    return _instance;
}

void NativeAdsDelegate::destroyInstance()
{
    // Deleting a null pointer does nothing, so this may be called without an instance; the next
    // getInstance() starts with an empty slot.
    delete _instance;
    _instance = nullptr;
}

void NativeAdsDelegate::setVerticalGravity(int gravity)
{
    java_call::callVoid(java_classes::kAdmobNativeUtils, "setVerticalGravity", java_sig::kVoidInt,
                        {engine::JavaValue(int32_t{gravity})});
}

void NativeAdsDelegate::showNativeBanner(bool flag)
{
    java_call::callVoid(java_classes::kAdmobNativeUtils, "showBanner", java_sig::kVoidBool, {engine::JavaValue(flag)});
}

void NativeAdsDelegate::hideNativeBanner()
{
    java_call::callVoid(java_classes::kAdmobNativeUtils, "hideBanner", java_sig::kVoidVoid);
}

float NativeAdsDelegate::getBannerHeight()
{
    // Gives 0.0 when the call cannot be made.
    return java_call::callFloat(java_classes::kAdmobNativeUtils, "getBannerHeight", java_sig::kFloatVoid);
}

void NativeAdsDelegate::onBannerHeightMeasured()
{
    Callback callable = std::move(m_bannerHeightMeasured);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly, and before
    // the call, so that a callback set during it survives.
    m_bannerHeightMeasured = nullptr;
    if (callable)
        callable();
}
