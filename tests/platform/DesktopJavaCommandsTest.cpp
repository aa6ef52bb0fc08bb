/*
 * Feeds JSON command lines to an AutomationDriver and checks the two Java commands. java_calls
 * hands over what the game has sent to Java since the last time it was asked, and java_callback
 * plays a call from Java into the native handlers. The fixture runs a scene, installs a
 * DesktopJavaSide and then registers the commands with it, so the game's calls find real methods
 * here.
 */
#include "desktop/java/DesktopJavaCommands.h"

#include <memory>

#include "desktop/AutomationDriver.h"
#include "desktop/java/DesktopJavaSide.h"
#include "platform/CPlatformDelegate.h"
#include "platform/UxAdsDelegate.h"
#include "tests/platform/PlatformTest.h"

namespace {

class DesktopJavaCommandsTest : public PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        runScene();
        side = std::make_unique<DesktopJavaSide>();
        side->install();
        registerDesktopJavaCommands(driver, *side);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse, dropping the side before the base fixture is torn down. The
        // commands were registered with this object, so no line may be sent to the driver
        // afterwards.
        side.reset();
        PlatformTest::TearDown();
    }
    std::unique_ptr<DesktopJavaSide> side;
    AutomationDriver driver;
};

}  // namespace

TEST_F(DesktopJavaCommandsTest, JavaCallsReturnsTheOutboundCallsOnce)
{
    driver.handleLine(R"({"cmd":"java_calls"})");  // whatever start-up sent
    CPlatformDelegate::getInstance()->doEventVaule("lévél", 3);
    CPlatformDelegate::getInstance()->doCopyPictureToPhoto("/nonexistent.png", "p.png", true);
    const std::string answer = driver.handleLine(R"({"cmd":"java_calls"})");
    // Strings come back as plain UTF-8 without escapes, and the integer stays a bare JSON number.
    EXPECT_NE(answer.find(R"({"class":"com/ombrelune/game/FunctionLibrary","method":"doEventVaule",)"
                          R"("signature":"(Ljava/lang/String;I)V","args":["lévél",3],"found":true})"),
              std::string::npos)
        << answer;
    // "found" tells whether the Java method exists, not whether it succeeded: the picture path
    // does not exist, yet the value is true.
    EXPECT_NE(answer.find(R"("method":"copyToPhoto","signature":"(Ljava/lang/String;Ljava/lang/String;)Z",)"
                          R"("args":["/nonexistent.png","p.png"],"found":true)"),
              std::string::npos)
        << answer;
    // The previous answer already took the calls away, so asking again gives an empty list.
    EXPECT_NE(driver.handleLine(R"({"cmd":"java_calls"})").find(R"("calls":[])"), std::string::npos);
}

TEST_F(DesktopJavaCommandsTest, JavaCallbackReachesTheNativeHandlerAsJavaWould)
{
    std::vector<std::string> outcomes;
    UxAdsDelegate::getInstance()->setRewardedCallback([&] { outcomes.push_back("rewarded"); });
    UxAdsDelegate::getInstance()->setRewardCanceledCallback([&] { outcomes.push_back("cancelled"); });

    // Code 1 selects the cancelled callback, while 0 would mean rewarded. The outcome is there
    // without stepping a frame, since the app is in the foreground.
    const std::string answer =
        driver.handleLine(R"({"cmd":"java_callback","class":"AdsJniHelper","method":"onRewardAdsClosed","args":[1,""]})");
    EXPECT_NE(answer.find(R"("ok":true)"), std::string::npos) << answer;
    EXPECT_EQ(outcomes, std::vector<std::string>{"cancelled"});
}

TEST_F(DesktopJavaCommandsTest, JavaCallbackRefusesUnknownCallbacksAndMisfitArguments)
{
    struct Case {
        const char* line;
        const char* error;
    };
    // Arguments are not converted to fit: the text "0" and the fraction 0.5 are both refused for
    // an integer, and a list that is too short is not filled up. The error column holds just a
    // fragment of the expected message.
    const Case cases[] = {
        {R"({"cmd":"java_callback","class":"AdsJniHelper","method":"onNothing"})", "no native callback"},
        {R"({"cmd":"java_callback","method":"onRewardAdsClosed"})", "needs"},
        {R"({"cmd":"java_callback","class":"AdsJniHelper","method":"onRewardAdsClosed","args":["0",""]})", "do not fit"},
        {R"({"cmd":"java_callback","class":"AdsJniHelper","method":"onRewardAdsClosed","args":[0.5,""]})", "do not fit"},
        {R"({"cmd":"java_callback","class":"AdsJniHelper","method":"onRewardAdsClosed","args":[0]})", "do not fit"},
        {R"({"cmd":"java_callback","class":"AdsJniHelper","method":"onRewardAdsClosed","args":{"a":1}})", "array"},
        {R"({"cmd":"java_callback","class":"AdsJniHelper","method":"onRewardAdsClosed","args":[[0],""]})", "arguments must be"},
    };
    // Several refused lines carry a 0, the code for a reward, so a callback that was dispatched in
    // spite of the error would show up in this counter.
    int rewarded = 0;
    UxAdsDelegate::getInstance()->setRewardedCallback([&] { ++rewarded; });
    for (const Case& c : cases) {
        const std::string answer = driver.handleLine(c.line);
        EXPECT_NE(answer.find(R"("ok":false)"), std::string::npos) << c.line;
        EXPECT_NE(answer.find(c.error), std::string::npos) << answer;
    }
    EXPECT_EQ(rewarded, 0);
}
