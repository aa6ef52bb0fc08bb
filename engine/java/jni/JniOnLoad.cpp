// Entry point the JVM calls when it loads the game's library.
#include <jni.h>

#include "engine/java/jni/JniBridge.h"

namespace {

// Any class of the app's own code works as anchor; the engine's helper is always there.
const char kAnchorClass[] = "com/ombrelune/engine/EngineHelper";

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    engine::JniBridge& bridge = engine::JniBridge::getInstance();
    bridge.attachVM(vm, kAnchorClass);
    engine::JavaBridge::setInstance(&bridge);
    return JNI_VERSION_1_6;
}
