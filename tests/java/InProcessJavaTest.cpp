/*
 * Checks both directions of the Java link without a Java machine: static methods called from C++
 * through InProcessJava, and native functions that Java would call, kept by JavaNativeRegistry. A
 * static call is looked up by class, method and descriptor, its arguments are compared with the
 * descriptor, and then the registered body runs. A failed lookup comes back as an empty optional,
 * and found or not, the call is recorded until takeCalls fetches it. The installed bridge and the
 * native registry are process-wide.
 */
#include "engine/java/InProcessJava.h"
#include "engine/java/JavaNativeRegistry.h"

#include <gtest/gtest.h>

using engine::InProcessJava;
using engine::JavaArgs;
using engine::JavaBridge;
using engine::JavaNativeRegistry;
using engine::JavaType;
using engine::JavaValue;

namespace {
const std::string kClass = "com/ombrelune/game/FunctionLibrary";
}

TEST(InProcessJava, CallsTheRegisteredMethodAndRecordsEveryCall)
{
    InProcessJava java;
    // The descriptor is part of the lookup key. This one takes a string and returns a string.
    java.registerStatic(kClass, "GetOnlineParam", "(Ljava/lang/String;)Ljava/lang/String;",
                        [](const JavaArgs& args) { return JavaValue("v:" + args[0].asString()); });

    std::optional<JavaValue> answer =
        java.callStatic(kClass, "GetOnlineParam", "(Ljava/lang/String;)Ljava/lang/String;", {JavaValue("k")});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->asString(), "v:k");

    // Same name with another descriptor, and an unknown class: both missing, both recorded.
    EXPECT_FALSE(java.callStatic(kClass, "GetOnlineParam", "()Ljava/lang/String;", {}));
    EXPECT_FALSE(java.callStatic("com/x/Nope", "GetOnlineParam", "(Ljava/lang/String;)Ljava/lang/String;",
                                 {JavaValue("k")}));

    std::vector<engine::JavaCall> calls = java.takeCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_TRUE(calls[0].found);
    EXPECT_EQ(calls[0].args, JavaArgs{JavaValue("k")});
    EXPECT_FALSE(calls[1].found);
    EXPECT_EQ(calls[2].classPath, "com/x/Nope");
    // The first take handed over all three calls and cleared the record.
    EXPECT_TRUE(java.takeCalls().empty());
}

TEST(InProcessJava, ArgumentsThatDoNotFitCountAsMissing)
{
    InProcessJava java;
    int runs = 0;
    java.registerStatic(kClass, "vibrate", "(I)V", [&](const JavaArgs&) { ++runs; return JavaValue(); });
    // "(I)V" asks for exactly one int. A string or a missing argument makes the call fail before
    // the body runs, so runs is still 0 here.
    EXPECT_FALSE(java.callStatic(kClass, "vibrate", "(I)V", {JavaValue("long")}));
    EXPECT_FALSE(java.callStatic(kClass, "vibrate", "(I)V", {}));
    // Checks that the optional holds something. A void method that ran also returns a value, which
    // sets it apart from a missing one.
    EXPECT_TRUE(java.callStatic(kClass, "vibrate", "(I)V", {JavaValue(40)}));
    EXPECT_EQ(runs, 1);
}

TEST(InProcessJava, AWrongResultTypeGivesTheNeutralValue)
{
    InProcessJava java;
    java.registerStatic(kClass, "canShowVedioAd", "()Z", [](const JavaArgs&) { return JavaValue(1); });
    java.registerStatic(kClass, "getCurVersionName", "()Ljava/lang/String;", [](const JavaArgs&) { return JavaValue(); });
    // The call counts as found, yet the int 1 is not converted to true: a result of the wrong type
    // becomes false for "Z" and an empty text for a string.
    EXPECT_EQ(java.callStatic(kClass, "canShowVedioAd", "()Z", {}), JavaValue(false));
    EXPECT_EQ(java.callStatic(kClass, "getCurVersionName", "()Ljava/lang/String;", {})->asString(), "");
}

TEST(InProcessJava, ABodyMayChangeTheRegistryWhileItRuns)
{
    InProcessJava java;
    // The body removes its own entry and then goes on using its captures, so callStatic has to
    // keep the function alive until it returns and may not rely on the registry entry.
    java.registerStatic(kClass, "once", "()V", [&](const JavaArgs&) {
        java.unregisterStatic(kClass, "once", "()V");
        java.registerStatic(kClass, "later", "()I", [](const JavaArgs&) { return JavaValue(5); });
        return JavaValue();
    });
    EXPECT_TRUE(java.callStatic(kClass, "once", "()V", {}));
    EXPECT_FALSE(java.callStatic(kClass, "once", "()V", {}));
    EXPECT_EQ(java.callStatic(kClass, "later", "()I", {})->asInt(), 5);
}

TEST(JavaBridgeSeam, WithoutAnInstalledBridgeEveryLookupFails)
{
    InProcessJava java;
    java.registerStatic(kClass, "doRate", "()V", [](const JavaArgs&) { return JavaValue(); });
    // Returns the bridge installed before. It is put back at the end, because java is a local
    // object and must not stay installed after the test.
    JavaBridge* before = JavaBridge::setInstance(nullptr);
    // getInstance can be used even with nothing installed, so callers see a failed lookup and need
    // no null check.
    EXPECT_FALSE(JavaBridge::getInstance()->callStatic(kClass, "doRate", "()V", {}));
    JavaBridge::setInstance(&java);
    EXPECT_TRUE(JavaBridge::getInstance()->callStatic(kClass, "doRate", "()V", {}));
    JavaBridge::setInstance(before);
}

TEST(JavaNativeRegistry, InvokesByFullPathOrSimpleNameWithFittedArguments)
{
    JavaNativeRegistry& natives = JavaNativeRegistry::getInstance();
    JavaArgs received;
    natives.add("com/test/pkg/ads/Probe", "onClosed", "(ILjava/lang/String;)V",
                [&](const JavaArgs& args) { received = args; });

    // The simple name is the last part of the class path and finds the same function as the full
    // path.
    EXPECT_TRUE(natives.invoke("Probe", "onClosed", {JavaValue(1), JavaValue("x")}));
    EXPECT_EQ(received, (JavaArgs{JavaValue(1), JavaValue("x")}));
    EXPECT_TRUE(natives.invoke("com/test/pkg/ads/Probe", "onClosed", {JavaValue(0), JavaValue("")}));
    EXPECT_EQ(received[0], JavaValue(0));

    // Emptied so that the check below proves that none of the three failing calls reached the
    // function.
    received.clear();
    // Swapped arguments do not fit the descriptor, the next call names an unknown method, and the
    // last one a full path in another package. A full path has to match as a whole, even if its
    // simple name is registered.
    EXPECT_FALSE(natives.invoke("Probe", "onClosed", {JavaValue("x"), JavaValue(1)}));
    EXPECT_FALSE(natives.invoke("Probe", "onOpened", {}));
    EXPECT_FALSE(natives.invoke("com/test/other/Probe", "onClosed", {JavaValue(1), JavaValue("x")}));
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(natives.signatureOf("Probe", "onClosed"), "(ILjava/lang/String;)V");
}
