/*
 * Turns each device, store or ad request into a static Java call by pairing a Java method name
 * with the call shape that fits its parameters. It keeps no data of its own: arguments go to the
 * shared CJavaHelper and results come straight back. That helper must already hold the class path,
 * which CPlatformDelegate's constructor sets. The quoted string, not the C++ name, is what has to
 * match the Java side, and several of the two differ.
 */
#include "platform/CAndroidIosDelegate.h"

#include "platform/CJavaHelper.h"
#include "platform/JavaClasses.h"
#include "platform/JavaStaticCall.h"

namespace {

// Looked up for each call, so every request uses the class path the helper holds at that moment.
CJavaHelper* java()
{
    return CJavaHelper::getInstance();
}

}  // namespace

void CAndroidIosDelegate::doEventByName(const std::string& name) { java()->callStaticVoidStringFunction("doEventByName", name); }
// Uses the string and int shape, so a missing Java method shows an alert, while the plain string
// events around it stay silent.
void CAndroidIosDelegate::doEventVaule(const std::string& name, int value) { java()->callStaticVoidString_IntFunction("doEventVaule", name, value); }
void CAndroidIosDelegate::doEventPageStart(const std::string& name) { java()->callStaticVoidStringFunction("doEventPageStart", name); }
void CAndroidIosDelegate::doEventPageEnd(const std::string& name) { java()->callStaticVoidStringFunction("doEventPageEnd", name); }
// The int shape also raises the alert when the Java method is missing.
void CAndroidIosDelegate::setPlayerLevel(int level) { java()->callStaticVoidIntFunction("setPlayerLevel", level); }
// The Java method is called "alert"; renaming the C++ method must leave this string as it is.
void CAndroidIosDelegate::doAlert(const std::string& text) { java()->callStaticVoidStringFunction("alert", text); }
void CAndroidIosDelegate::doRate() { java()->callStaticVoidVoidFunction("doRate"); }
void CAndroidIosDelegate::doOpenStoreUrl(const std::string& id) { java()->callStaticVoidStringFunction("doOpenStoreUrl", id); }
void CAndroidIosDelegate::doOpenStoreUrlForMarlune(const std::string& id) { java()->callStaticVoidStringFunction("doOpenStoreUrlForMarlune", id); }
void CAndroidIosDelegate::doListDeveloperApps(const std::string& name) { java()->callStaticVoidStringFunction("doListDeveloperApps", name); }
void CAndroidIosDelegate::doSendEmail() { java()->callStaticVoidVoidFunction("doSendEmail"); }
void CAndroidIosDelegate::openWebUrl(const std::string& address) { java()->callStaticVoidStringFunction("openWebUrl", address); }
void CAndroidIosDelegate::doShareText(const std::string& text) { java()->callStaticVoidStringFunction("doShareText", text); }
void CAndroidIosDelegate::doShareImage(const std::string& a, const std::string& b, const std::string& c) { java()->callStaticVoidString3Function("doShareImage", a, b, c); }
// Calls "copyToPhoto". A false result can mean that Java answered false or that the method is
// missing, and the caller cannot tell which.
bool CAndroidIosDelegate::doCopyPictureToPhoto(const std::string& path, const std::string& name) { return java()->callStaticBoolString2Function("copyToPhoto", path, name); }
void CAndroidIosDelegate::doShake(int value) { java()->callStaticVoidIntFunction("doShake", value); }

// Goes round callStaticVoidIntFunction, using the same class path and signature but dropping the
// result which that function would turn into an alert.
void CAndroidIosDelegate::onVibrate(int duration)
{
    // Vibration is best effort: a device without it shows no alert, unlike the other int calls.
    java_call::callVoid(java()->getClassPath(), "vibrate", java_sig::kVoidInt, {engine::JavaValue(int32_t{duration})});
}

void CAndroidIosDelegate::onCancelVibrate() { java()->callStaticVoidVoidFunction("cancelVibrate"); }
std::string CAndroidIosDelegate::getCurVersionName() { return java()->callStaticStringVoidFunction("getCurVersionName"); }
int CAndroidIosDelegate::getCurVersionCode() { return java()->callStaticIntVoidFunction("getCurVersionCode"); }
// Java method names are case-sensitive, so the capital G here and in the next calls that have it
// must stay.
std::string CAndroidIosDelegate::getReleaseVersion() { return java()->callStaticStringVoidFunction("GetReleaseVersion"); }
std::string CAndroidIosDelegate::getDeviceIdentify() { return java()->callStaticStringVoidFunction("GetDeviceIdentify"); }
std::string CAndroidIosDelegate::getOnlineParam(const std::string& key) { return java()->callStaticString_StringFunction("GetOnlineParam", key); }
// Hands back the raw text from "GetInstallApps"; CPlatformDelegate::getInstalledGames is what
// splits it into names.
std::string CAndroidIosDelegate::getInstallAppPackages() { return java()->callStaticStringVoidFunction("GetInstallApps"); }
std::string CAndroidIosDelegate::getTotalMemory() { return java()->callStaticStringVoidFunction("getTotalMemory"); }
std::string CAndroidIosDelegate::getMemoryFree() { return java()->callStaticStringVoidFunction("getMemoryFree"); }
std::string CAndroidIosDelegate::getInternalToatalSpace() { return java()->callStaticStringVoidFunction("getInternalToatalSpace"); }
void CAndroidIosDelegate::showAppWall() { java()->callStaticVoidVoidFunction("showAppWall"); }
// Java knows this as "startLoadAds", and the interstitial below as "doShowFullAd".
void CAndroidIosDelegate::startLoadBannerAd() { java()->callStaticVoidVoidFunction("startLoadAds"); }
void CAndroidIosDelegate::doShowInterstitialAd() { java()->callStaticVoidVoidFunction("doShowFullAd"); }
void CAndroidIosDelegate::doRequestFullAd() { java()->callStaticVoidVoidFunction("doRequestFullAd"); }
// A missing Java method reads as false here, the same as an ad that is not finished.
bool CAndroidIosDelegate::isFullAdFinished() { return java()->callStaticBoolVoidFunction("isFullAdFinished"); }
bool CAndroidIosDelegate::getCanPlayVedio() { return java()->callStaticBoolVoidFunction("canShowVedioAd"); }
void CAndroidIosDelegate::doShowVedioAd() { java()->callStaticVoidVoidFunction("doShowVedioAd"); }
void CAndroidIosDelegate::setBannerVisible(bool on) { java()->callStaticVoidBoolFunction("setBannerVisible", on); }
void CAndroidIosDelegate::setHalfBannerAdVisiable(bool on) { java()->callStaticVoidBoolFunction("setHalfBannerAdVisiable", on); }
// The Java name is "setBannerIsTop", without the "At" of the C++ name.
void CAndroidIosDelegate::setBannerIsAtTop(bool on) { java()->callStaticVoidBoolFunction("setBannerIsTop", on); }
// The height as Java reports it; CPlatformDelegate adds its margin on top.
float CAndroidIosDelegate::getBannerHeight() { return java()->callStaticFloatVoidFunction("getBannerHeight"); }
// The int carries an EHAligment value, 0 to 2, and is passed on without a range check.
void CAndroidIosDelegate::doSetHorizontalAlignment(int alignment) { java()->callStaticVoidIntFunction("setHorizontalAlignment", alignment); }
