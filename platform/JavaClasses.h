#pragma once

// JNI paths of the app's Java classes. The app's package is com.ombrelune.game; the exported
// native callbacks in platform/jni/ carry the same package in their names, so a change here
// must be made there too.
namespace java_classes {

inline constexpr const char* kFunctionLibrary = "com/ombrelune/game/FunctionLibrary";
inline constexpr const char* kAdsJniHelper = "com/ombrelune/game/ads/AdsJniHelper";
inline constexpr const char* kRewardedAdsLibrary = "com/ombrelune/game/reward/RewardedAdsLibrary";
// Outbound calls go to the class in the package root, its callback is declared on the class of
// the same name in the reward sub-package; the app provides both.
inline constexpr const char* kAdmobNativeUtils = "com/ombrelune/game/AdmobNativeUtils";
inline constexpr const char* kAdmobNativeUtilsCallbacks = "com/ombrelune/game/reward/AdmobNativeUtils";
inline constexpr const char* kAdmobConsentLibrary = "com/ombrelune/game/AdmobConsentLibrary";
inline constexpr const char* kSoundNotePlayer = "com/ombrelune/game/SoundNotePlayer";
// The engine's own helper class (device country code); also the class whose loader the JNI
// bridge keeps for lookups from other threads.
inline constexpr const char* kEngineHelper = "com/ombrelune/engine/EngineHelper";

}  // namespace java_classes

// JNI descriptors of the call shapes.
namespace java_sig {

inline constexpr const char* kVoidVoid = "()V";
inline constexpr const char* kBoolVoid = "()Z";
inline constexpr const char* kIntVoid = "()I";
inline constexpr const char* kFloatVoid = "()F";
inline constexpr const char* kStringVoid = "()Ljava/lang/String;";
inline constexpr const char* kVoidString = "(Ljava/lang/String;)V";
inline constexpr const char* kVoidBool = "(Z)V";
inline constexpr const char* kVoidInt = "(I)V";
inline constexpr const char* kVoidStringInt = "(Ljava/lang/String;I)V";
inline constexpr const char* kVoidString3 = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
inline constexpr const char* kStringString = "(Ljava/lang/String;)Ljava/lang/String;";
inline constexpr const char* kBoolString2 = "(Ljava/lang/String;Ljava/lang/String;)Z";
inline constexpr const char* kVoidIntString = "(ILjava/lang/String;)V";

}  // namespace java_sig
