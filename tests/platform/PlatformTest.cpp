/*
 * Gives the platform tests a clean start and a clean end, plus helpers to script the Java side and
 * read back what it received. SetUp drops the platform singletons, points the bridge at the
 * fixture's own Java object and then creates JavaCallFuncMgr. TearDown drops the singletons again
 * before it clears the bridge, so nothing keeps pointing at a fixture that is about to go.
 */
#include "tests/platform/PlatformTest.h"

#include "engine/java/JavaBridge.h"
#include "engine/platform/Alert.h"
#include "platform/CAdsDelegate.h"
#include "platform/CPlatformDelegate.h"
#include "platform/GDPRChecker.h"
#include "platform/JavaCallFuncMgr.h"
#include "platform/NativeAdsDelegate.h"
#include "platform/SoundNotePlayer.h"
#include "platform/UxAdsDelegate.h"
#include "platform/VideoAdsHandler.h"

namespace {

void destroyPlatform()
{
    VideoAdsHandler::destroyInstance();
    UxAdsDelegate::destroyInstance();
    JavaCallFuncMgr::destroyInstance();
    CPlatformDelegate::destroyInstance();
    GDPRChecker::destroyInstance();
    SoundNotePlayer::destroyInstance();
    NativeAdsDelegate::destroyInstance();
    // This instance is kept, so only its callbacks are dropped; they may capture locals of a test
    // that has ended.
    CAdsDelegate::getInstance()->cleanRewardedCallbacks();
}

}  // namespace

void PlatformTest::SetUp()
{
    EngineTest::SetUp();
    // Dropping them here as well covers instances left by tests that don't use this fixture.
    destroyPlatform();
    engine::JavaBridge::setInstance(&java);
    JavaCallFuncMgr::getInstance();  // as the application delegate does at start-up
}

void PlatformTest::TearDown()
{
    destroyPlatform();
    engine::JavaBridge::setInstance(nullptr);
    EngineTest::TearDown();
}

void PlatformTest::define(const std::string& classPath, const std::string& method, const std::string& signature,
                          engine::JavaValue answer)
{
    // The answer is captured by copy and the arguments are ignored, so each call gets the same
    // value.
    java.registerStatic(classPath, method, signature, [answer](const engine::JavaArgs&) { return answer; });
}

std::vector<std::string> PlatformTest::takeCalls(const std::string& classPath)
{
    std::vector<std::string> lines;
    // The take empties the record for every class, and the filter comes afterwards. Calls to other
    // classes are therefore lost: asking for class A and then for B won't show B's earlier calls.
    for (engine::JavaCall& call : java.takeCalls()) {
        if (call.classPath != classPath) {
            continue;
        }
        std::string line = call.method + "(";
        for (size_t i = 0; i < call.args.size(); ++i)
            line += (i ? ", " : "") + call.args[i].describe();
        lines.push_back(line + ")");
    }
    return lines;
}

std::vector<std::string> PlatformTest::alertTitles()
{
    std::vector<std::string> titles;
    for (const engine::AlertRecord& alert : engine::getRecordedAlerts()) {
        // Each alert's text is checked here, so callers need to compare only titles. The record is
        // then emptied and the next call sees new alerts only.
        EXPECT_EQ(alert.message, "function not exist!");
        titles.push_back(alert.title);
    }
    engine::clearRecordedAlerts();
    return titles;
}
