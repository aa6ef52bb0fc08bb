// Native side of com.ombrelune.test.NativeProbe: lets the JVM test make outbound calls through the
// game's call shapes and delegates, and see what the inbound callbacks did.
#include <jni.h>

#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"
#include "engine/java/JavaNativeRegistry.h"
#include "engine/java/JavaValue.h"
#include "engine/java/jni/JniBridge.h"
#include "engine/platform/Alert.h"
#include "platform/CAdsDelegate.h"
#include "platform/CJavaHelper.h"
#include "platform/CPlatformDelegate.h"
#include "platform/GDPRChecker.h"
#include "platform/NativeAdsDelegate.h"
#include "platform/SoundNotePlayer.h"
#include "platform/UxAdsDelegate.h"

using engine::JavaValue;
using engine::JniBridge;

namespace {

// Names of the callbacks that have run, in order. The recorders set by armSlots add to it and
// takeSlotRuns empties it. It has no lock, so callbacks must not run on another thread while it is
// being read.
std::vector<std::string> g_slotRuns;

// Carries no behaviour: it only gives addObserver a target to register, and the lambda passed with
// it does the work.
class PreloadObserver : public engine::Ref {};

// Builds a String array in the order of the lines. The result is a local reference, meant to be
// returned straight to Java. An empty vector gives an array of length zero, not null.
jobjectArray toJavaArray(JNIEnv* env, const std::vector<std::string>& lines)
{
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
    for (size_t i = 0; i < lines.size(); ++i) {
        jstring line = JniBridge::toJava(env, lines[i]);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), line);
        // The array keeps the string alive, so the local reference can go at once. Without this, a
        // long list would hold one reference per line until the native method returns.
        env->DeleteLocalRef(line);
    }
    env->DeleteLocalRef(stringClass);
    return array;
}

// The lambda keeps the pointer, not a copy of the text, so the name must outlive the callback.
// String literals, as used in armSlots, do.
std::function<void()> recorder(const char* name)
{
    return [name] { g_slotRuns.emplace_back(name); };
}

// Chooses a call by a shape name that gives the result type first and then the parameters:
// "VoidStringInt" returns nothing and takes a and value. Arguments a shape does not need are
// ignored. Void shapes give a default JavaValue, and an unknown shape gives a text value, so a
// misspelled name shows up in the caller's comparison.
JavaValue runShape(const std::string& shape, const std::string& method, const std::string& a, const std::string& b,
                   const std::string& c, bool flag, int value)
{
    CPlatformDelegate::getInstance();  // points the helper at FunctionLibrary
    CJavaHelper* java = CJavaHelper::getInstance();
    if (shape == "VoidVoid") { java->callStaticVoidVoidFunction(method); return JavaValue(); }
    if (shape == "BoolVoid") return JavaValue(java->callStaticBoolVoidFunction(method));
    // The braces refuse a narrowing conversion, so this compiles only while the helper's result
    // fits int32_t without loss.
    if (shape == "IntVoid") return JavaValue(int32_t{java->callStaticIntVoidFunction(method)});
    if (shape == "FloatVoid") return JavaValue(java->callStaticFloatVoidFunction(method));
    if (shape == "StringVoid") return JavaValue(java->callStaticStringVoidFunction(method));
    if (shape == "VoidString") { java->callStaticVoidStringFunction(method, a); return JavaValue(); }
    if (shape == "VoidBool") { java->callStaticVoidBoolFunction(method, flag); return JavaValue(); }
    if (shape == "VoidInt") { java->callStaticVoidIntFunction(method, value); return JavaValue(); }
    if (shape == "VoidStringInt") { java->callStaticVoidString_IntFunction(method, a, value); return JavaValue(); }
    if (shape == "VoidString3") { java->callStaticVoidString3Function(method, a, b, c); return JavaValue(); }
    if (shape == "StringString") return JavaValue(java->callStaticString_StringFunction(method, a));
    if (shape == "BoolString2") return JavaValue(java->callStaticBoolString2Function(method, a, b));
    return JavaValue("unknown shape " + shape);
}

// Runs one named delegate call with fixed arguments, so the Java side needs only a string to reach
// it. Calls without a result give a default JavaValue.
JavaValue runOperation(const std::string& operation)
{
    // Built once, on the first call. The lambdas fetch their singletons only when run, so building
    // the table creates none of the delegates.
    static const std::map<std::string, std::function<JavaValue()>> operations = {
        {"ux.isRewardAdsLoaded", [] { return JavaValue(UxAdsDelegate::getInstance()->isRewardAdsLoaded()); }},
        {"ux.showBannerAds", [] { UxAdsDelegate::getInstance()->showBannerAds(true); return JavaValue(); }},
        {"ux.showRewardAds", [] { UxAdsDelegate::getInstance()->showRewardAds(false); return JavaValue(); }},
        {"cads.isRewardedAdLoaded", [] { return JavaValue(CAdsDelegate::getInstance()->isRewardedAdLoaded()); }},
        {"native.getBannerHeight", [] { return JavaValue(NativeAdsDelegate::getInstance()->getBannerHeight()); }},
        {"native.setVerticalGravity", [] { NativeAdsDelegate::getInstance()->setVerticalGravity(80); return JavaValue(); }},
        {"gdpr.isAdmobConstentInfoReceived", [] { return JavaValue(GDPRChecker::getInstance()->isAdmobConstentInfoReceived()); }},
        {"gdpr.getCurrentContryCode", [] { return JavaValue(GDPRChecker::getInstance()->getCurrentContryCode()); }},
        {"notes.startPreload", [] { SoundNotePlayer::getInstance()->startPreload(); return JavaValue(); }},
        {"notes.getIsNotesPreloaded", [] { return JavaValue(SoundNotePlayer::getInstance()->getIsNotesPreloaded()); }},
        {"platform.getInstalledGames", [] { return JavaValue(CPlatformDelegate::getInstance()->getInstalledGames("")); }},
    };
    auto it = operations.find(operation);
    return it == operations.end() ? JavaValue("unknown operation " + operation) : it->second();
}

}  // namespace

extern "C" {

// The JVM finds this function by its name, which spells out the package, the class NativeProbe and
// the method shape. Renaming only one side makes the Java call fail to link.
JNIEXPORT jstring JNICALL Java_com_ombrelune_test_NativeProbe_shape(JNIEnv* env, jclass, jstring shape, jstring method,
                                                                    jstring a, jstring b, jstring c, jboolean flag,
                                                                    jint value)
{
    // The Java strings become std::string before the call, so runShape needs no JNIEnv.
    JavaValue result = runShape(JniBridge::toUtf8(env, shape), JniBridge::toUtf8(env, method), JniBridge::toUtf8(env, a),
                                JniBridge::toUtf8(env, b), JniBridge::toUtf8(env, c), flag == JNI_TRUE, value);
    // describe() lets one String return type carry any result. Text comes back in quotes and a
    // null string as the bare word null, so the two cannot be confused.
    return JniBridge::toJava(env, result.describe());
}

JNIEXPORT void JNICALL Java_com_ombrelune_test_NativeProbe_callFromNewThread(JNIEnv* env, jclass, jstring method,
                                                                            jstring text)
{
    // A thread the JVM has never seen: the bridge must attach it, find the class and detach it at exit.
    const std::string name = JniBridge::toUtf8(env, method);
    // Both strings are converted on this thread, because a JNIEnv and its local references are
    // valid only on the thread they belong to. The lambda captures plain copies.
    const std::string argument = JniBridge::toUtf8(env, text);
    // Done before the thread starts, so the helper already points at its Java class when the new
    // thread uses it.
    CPlatformDelegate::getInstance();
    // Joining makes the call synchronous: the Java method has returned and the thread has ended,
    // exit work included, before the test goes on.
    std::thread([name, argument] { CJavaHelper::getInstance()->callStaticVoidStringFunction(name, argument); }).join();
}

JNIEXPORT jstring JNICALL Java_com_ombrelune_test_NativeProbe_run(JNIEnv* env, jclass, jstring operation)
{
    return JniBridge::toJava(env, runOperation(JniBridge::toUtf8(env, operation)).describe());
}

// Returns each recorded alert as "title|message", in the order recorded.
JNIEXPORT jobjectArray JNICALL Java_com_ombrelune_test_NativeProbe_takeAlerts(JNIEnv* env, jclass)
{
    std::vector<std::string> lines;
    for (const engine::AlertRecord& alert : engine::getRecordedAlerts())
        lines.push_back(alert.title + "|" + alert.message);
    // Cleared only after the copy is made, so the next call reports just the alerts raised since
    // this one.
    engine::clearRecordedAlerts();
    return toJavaArray(env, lines);
}

// Returns one described line for each call in the registry's trace, which shows the test what Java
// called on the native side and with what arguments.
JNIEXPORT jobjectArray JNICALL Java_com_ombrelune_test_NativeProbe_takeInbound(JNIEnv* env, jclass)
{
    std::vector<std::string> lines;
    for (const engine::JavaCall& call : engine::JavaNativeRegistry::getInstance().takeTrace())
        lines.push_back(call.describe());
    return toJavaArray(env, lines);
}

// Puts a recorder in each of these callback slots, so a callback that arrives leaves its name in
// g_slotRuns. It has to run before the event under test, since earlier events leave no trace here.
JNIEXPORT void JNICALL Java_com_ombrelune_test_NativeProbe_armSlots(JNIEnv*, jclass)
{
    UxAdsDelegate* ads = UxAdsDelegate::getInstance();
    ads->setInitCompletedCallback(recorder("initCompleted"));
    ads->setInterstitialLoadedCallback(recorder("interstitialLoaded"));
    ads->setInterstitialClickedCallback(recorder("interstitialClicked"));
    ads->setInterstitialClosedCallback(recorder("interstitialClosed"));
    ads->setRewardLoadedCallback(recorder("rewardLoaded"));
    ads->setRewardClickedCallback(recorder("rewardClicked"));
    ads->setRewardedCallback(recorder("rewarded"));
    ads->setRewardCanceledCallback(recorder("rewardCanceled"));
    // The "cads." prefix keeps these names apart from the similar events of the other ads delegate
    // in the shared list.
    CAdsDelegate* older = CAdsDelegate::getInstance();
    older->setLoadedCallback(recorder("cads.loaded"));
    older->setViewedCallback(recorder("cads.viewed"));
    older->setClickedCallback(recorder("cads.clicked"));
    older->setCanceledCallback(recorder("cads.canceled"));
    NativeAdsDelegate::getInstance()->setBannerHeightMeasuredCallback(recorder("bannerHeightMeasured"));
    // The Java test must compare with the recorded text "videoPlayEnd", which is spelled
    // differently from the setter.
    CPlatformDelegate::getInstance()->setVedioPlayEnd_callBack(recorder("videoPlayEnd"));
    CPlatformDelegate::getInstance()->setFullAdClosedCallback(recorder("fullAdClosed"));
    // Static and never released, so the pointer given to the notification center stays valid for
    // the whole process, and a repeated call registers the same object.
    static PreloadObserver* observer = new PreloadObserver();
    engine::NotificationCenter::getInstance()->addObserver(observer, [](engine::Ref*) { g_slotRuns.emplace_back("preload"); },
                                                           "preload");
}

JNIEXPORT jobjectArray JNICALL Java_com_ombrelune_test_NativeProbe_takeSlotRuns(JNIEnv* env, jclass)
{
    std::vector<std::string> runs;
    // Swapping with an empty vector takes the names and resets the list in one step, so no name is
    // reported twice.
    runs.swap(g_slotRuns);
    return toJavaArray(env, runs);
}

// Runs n frames on the calling thread before returning, so Java can check the effects straight
// afterwards. Zero or a negative n runs none.
JNIEXPORT void JNICALL Java_com_ombrelune_test_NativeProbe_stepFrames(JNIEnv*, jclass, jint n)
{
    for (jint i = 0; i < n; ++i)
        engine::Director::getInstance()->stepFrame();
}

}  // extern "C"
