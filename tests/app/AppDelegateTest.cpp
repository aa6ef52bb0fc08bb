/*
 * Drives AppDelegate through launch, background and foreground on the shared engine fixture, and
 * reads the outcome from the engine's singletons. Each test builds its own delegate and launches
 * it before anything else is checked, apart from the GL attributes, which are set and read ahead
 * of launch.
 */
#include "app/AppDelegate.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class AppDelegateTest : public EngineTest {};

TEST_F(AppDelegateTest, LaunchMakesTheViewAndTheFirstScene) {
    Director* director = Director::getInstance();
    // With the view cleared first, one found after launch cannot be left over from the fixture.
    director->setGLView(nullptr);
    AppDelegate app;
    app.initGLContextAttrs();
    GLContextAttrs attrs = GLView::getGLContextAttrs();
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);

    ASSERT_TRUE(app.applicationDidFinishLaunching());
    GLView* view = director->getGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "My Game");
    EXPECT_EQ(view->getFrameSize(), Size(360, 640));
    EXPECT_FALSE(director->isDisplayStats());
    step();
    ASSERT_NE(director->getRunningScene(), nullptr);
    EXPECT_EQ(director->getRunningScene()->getTypeName(), "LoadingScene");

    // The stored pictures come out of the reader decoded: a JPEG starts with its FF D8 mark.
    const std::map<std::string, int> table = {{"jpg", OMBRELUNE_PICTURE_KEY}, {"png", OMBRELUNE_PICTURE_KEY}};
    EXPECT_EQ(FileUtils::getInstance()->getDataCryptoTable(), table);
    Data picture = FileUtils::getInstance()->getDataFromFile("ui/splash_bg.jpg");
    // An assertion rather than an expectation, because the next lines index the first two bytes.
    ASSERT_GE(picture.getSize(), 2u);
    EXPECT_EQ(picture.getBytes()[0], 0xFF);
    EXPECT_EQ(picture.getBytes()[1], 0xD8);
}

TEST_F(AppDelegateTest, BackgroundStopsTheLoopAndTellsObservers) {
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    step();
    // Both callbacks append to one string, so a repeated, lost or swapped notice changes the final
    // "bg fg ".
    std::string heard;
    struct Target : Ref {} target;
    NotificationCenter* nc = NotificationCenter::getInstance();
    nc->addObserver(&target, [&](Ref*) { heard += "bg "; }, "notification_app_enter_background");
    nc->addObserver(&target, [&](Ref*) { heard += "fg "; }, "notification_app_enter_foreground");
    app.enterBackground();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    app.enterForeground();
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_EQ(heard, "bg fg ");
    // The observers refer to the locals target and heard, so they have to go before the test
    // returns.
    nc->removeAllObservers(&target);
}
