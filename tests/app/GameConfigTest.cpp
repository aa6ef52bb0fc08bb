/*
 * Checks how GameConfig derives its design resolution and scales from the size of the GL view.
 * Each test sets a frame size, calls initData on the shared instance and reads the results back.
 * The design size is static and the instance outlives a test, so the order of setting, recomputing
 * and restoring matters.
 */
#include "app/GameConfig.h"

#include "engine/base/Director.h"
#include "engine/platform/GLView.h"

#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

// One screen size in pixels with the results expected for it. In each row of the table bgScale is
// the larger of wScale and hScale, and designScale the smaller.
struct Screen {
    float width, height;
    float resolutionWidth, resolutionHeight;
    float bgScale, wScale, hScale, designScale;
};

// The headless engine's GL view stands in for the device screen.
class GameConfigTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The design size is class-wide, so each test starts from 720 x 1280 whatever the one
        // before it set.
        GameConfig::setDesignDeviceSize(engine::Size(720.0f, 1280.0f));
        view = engine::Director::getInstance()->getGLView();
        ASSERT_NE(view, nullptr);
    }
    engine::GLView* view = nullptr;
};

} // namespace

TEST_F(GameConfigTest, DesignResolutionKeepsOneDesignSideExact)
{
    // For 1080 x 2340 the width is kept: 1080 / 720 = 1.5, 2340 / 1.5 = 1560 and 1560 / 1280 =
    // 1.21875. For 1536 x 2048 the height is kept: 2048 / 1280 = 1.6 and 1536 / 1.6 = 960.
    const Screen screens[] = {
        {1080, 1920, 720, 1280, 1.0f, 1.0f, 1.0f, 1.0f},
        {1080, 2340, 720, 1560, 1.21875f, 1.0f, 1.21875f, 1.0f},
        {1536, 2048, 960, 1280, 960.0f / 720.0f, 960.0f / 720.0f, 0.75f, 0.75f},
        {720, 1280, 720, 1280, 1.0f, 1.0f, 1.0f, 1.0f},
        {1440, 3200, 720, 1600, 1.25f, 1.0f, 1.25f, 1.0f},
        // Landscape: far wider than 9:16, so the height is fitted.
        {2048, 1536, 1706.6667f, 1280, 2.3703704f, 2.3703704f, 0.421875f, 0.421875f},
    };
    GameConfig* config = GameConfig::getInstance();
    for (const auto& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        view->setFrameSize(s.width, s.height);
        config->initData();
        EXPECT_NEAR(config->getDesignResolutionSize().width, s.resolutionWidth, 1e-3);
        EXPECT_NEAR(config->getDesignResolutionSize().height, s.resolutionHeight, 1e-3);
        EXPECT_NEAR(config->getBgScale(), s.bgScale, 1e-5);
        EXPECT_NEAR(config->getDesignWScale(), s.wScale, 1e-5);
        EXPECT_NEAR(config->getDesignHScale(), s.hScale, 1e-5);
        EXPECT_NEAR(config->getDesignScale(), s.designScale, 1e-5);
        // Below 1, a background of the design size would no longer cover the design area.
        EXPECT_GE(config->getBgScale(), 1.0f);
    }
}

TEST_F(GameConfigTest, AdaptiveScreenHandsTheResolutionToTheView)
{
    view->setFrameSize(1080, 2340);
    GameConfig::getInstance()->initData();
    GameConfig::adpativeScreen();
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().width, 720.0f);
    EXPECT_FLOAT_EQ(view->getDesignResolutionSize().height, 1560.0f);
    // Show-all with the computed size leaves no border: the whole screen is design area.
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getVisibleSize().width, 720.0f);
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getVisibleSize().height, 1560.0f);
}

TEST_F(GameConfigTest, DesignDeviceSizeIsClassWide)
{
    GameConfig::setDesignDeviceSize(engine::Size(360.0f, 640.0f));
    // This screen has the same 9:16 shape as 360 x 640, so the resolution equals the design size
    // itself.
    view->setFrameSize(1080, 1920);
    GameConfig::getInstance()->initData();
    EXPECT_FLOAT_EQ(GameConfig::getDesignDeviceSize().width, 360.0f);
    EXPECT_FLOAT_EQ(GameConfig::getInstance()->getDesignResolutionSize().height, 640.0f);
    // Restored here because SetUp resets the value only for tests of this fixture.
    GameConfig::setDesignDeviceSize(engine::Size(720.0f, 1280.0f));
}

TEST_F(GameConfigTest, WithoutAScreenTheScalesStay)
{
    view->setFrameSize(1080, 2340);
    GameConfig* config = GameConfig::getInstance();
    config->initData();
    // Capturing starts after the good initData, so only the calls without a usable screen are
    // counted.
    enginetest::LogCapture log;
    view->setFrameSize(0, 0); // a view not sized yet
    config->initData();
    engine::Director::getInstance()->setGLView(nullptr);
    config->initData();
    GameConfig::adpativeScreen();
    // These are still the figures for 1080 x 2340, since 2340 / 1.5 = 1560.
    EXPECT_FLOAT_EQ(config->getDesignResolutionSize().height, 1560.0f);
    EXPECT_FLOAT_EQ(config->getBgScale(), 1.21875f);
    // Three calls had no usable screen: initData with a zero size, initData without a view, and
    // adpativeScreen without a view.
    EXPECT_EQ(log.lines().size(), 3u);
}
