/*
 * Checks a label that holds a text key instead of a fixed text and listens to "notify_language" to
 * fetch its text again. The fixture initialises the language manager with an English device, so
 * labels start with English texts, and a changeLanguage call then drives the update. The size
 * limit tests cover the scale, which a limit can lower but not raise.
 */
#include "i18n/MultiLangLabelTTF.h"

#include "i18n/MultiLanguageManager.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "tests/i18n/I18nTestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class MultiLangLabelTTFTest : public I18nTestEnv {
protected:
    void SetUp() override
    {
        // Has to run first: the base setup clears the search paths, which would undo the ones set
        // below.
        I18nTestEnv::SetUp();
        // The fixture texts first; the shipped font comes from the generated assets.
        const char* assets = std::getenv("OMBRELUNE_ASSETS");
        // An unset or empty environment variable falls back to the directory compiled into the
        // test.
        engine::FileUtils::getInstance()->setSearchPaths(
            {std::string(OMBRELUNE_SOURCE_DIR) + "/tests/i18n/fixtures", assets && *assets ? assets : OMBRELUNE_ASSETS_DIR});
        setDeviceLocale("en", "US");
        // Comes after the device codes, because without a stored choice init takes the language
        // from them.
        MultiLanguageManager::getInstance()->init("db/language_support.json");
    }
};

TEST_F(MultiLangLabelTTFTest, ShowsTheTextOfItsKey)
{
    MultiLangLabelTTF* label = MultiLangLabelTTF::create("greeting", 30, engine::Color3B(10, 20, 30));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getLocalStringKey(), "greeting");
    EXPECT_EQ(label->getColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(label->getFontFile(), "fonts/arial.ttf");
    EXPECT_FLOAT_EQ(label->getMaxLabelWidth(), 0.0f);
    EXPECT_FLOAT_EQ(label->getMaxLabelHeight(), 0.0f);
    EXPECT_GT(label->getContentSize().width, 0.0f);

    // The key has no text, so the lookup hands the key back and the label shows it as it stands.
    MultiLangLabelTTF* boxed = MultiLangLabelTTF::create("no_such_key", 24, engine::Size(300, 80),
                                                         engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getString(), "no_such_key");
    EXPECT_EQ(boxed->getHorizontalAlignment(), engine::TextHAlignment::CENTER);
    EXPECT_FLOAT_EQ(boxed->getDimensions().width, 300.0f);
}

TEST_F(MultiLangLabelTTFTest, RetextsOnLanguageChangeAndKeepsItsScale)
{
    MultiLangLabelTTF* label = MultiLangLabelTTF::create("long_title", 40, engine::Color3B(255, 255, 255));
    ASSERT_NE(label, nullptr);
    const float width = label->getContentSize().width;
    ASSERT_GT(width, 0.0f);
    // The scale is the limit divided by the content width, so two thirds of the measured width
    // gives 2/3.
    label->setMaxLabelWidth(width * 2.0f / 3.0f);
    EXPECT_NEAR(label->getScale(), 2.0f / 3.0f, 1e-4);

    MultiLanguageManager::getInstance()->changeLanguage(LANGUAGE_FRENCH);
    EXPECT_EQ(label->getString(), "Jouer encore une fois, et puis une autre");
    // The content width grows while the scale stays, so the drawn text is now wider than the limit
    // set earlier. Code that relies on the fit has to account for this after a language change.
    EXPECT_GT(label->getContentSize().width, width);
    // The limit is not applied again: the longer text keeps the earlier scale.
    EXPECT_NEAR(label->getScale(), 2.0f / 3.0f, 1e-4);
}

TEST_F(MultiLangLabelTTFTest, SizeLimitsOnlyEverShrink)
{
    MultiLangLabelTTF* label = MultiLangLabelTTF::create("greeting", 30, engine::Color3B(255, 255, 255));
    ASSERT_NE(label, nullptr);
    const engine::Size size = label->getContentSize();
    // Four times the width would allow a scale of 4, but the label stays at 1. The limit itself is
    // still remembered.
    label->setMaxLabelWidth(size.width * 4);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(label->getMaxLabelWidth(), size.width * 4);

    label->setMaxLabelHeight(size.height / 2);
    EXPECT_NEAR(label->getScale(), 0.5f, 1e-4);
    // A wider limit afterwards leaves the shrink in place.
    label->setMaxLabelWidth(size.width * 10);
    EXPECT_NEAR(label->getScale(), 0.5f, 1e-4);
    // The ratio is taken from the unscaled width and replaces the present scale: a quarter of the
    // width gives 0.25, not 0.5 times 0.25.
    label->setMaxLabelWidth(size.width / 4);
    EXPECT_NEAR(label->getScale(), 0.25f, 1e-4);
}

TEST_F(MultiLangLabelTTFTest, ADestroyedLabelStopsListening)
{
    auto* center = engine::NotificationCenter::getInstance();
    MultiLangLabelTTF* label = MultiLangLabelTTF::create("greeting", 30, engine::Color3B(255, 255, 255));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(center->hasObserver(label, "notify_language"));
    // Counted while the label is still registered, so the drop by one belongs to its destruction.
    // After the pool is cleared the label pointer must not be used.
    const size_t observers = center->getObserverCount();
    engine::AutoreleasePool::getInstance()->clear();  // the only reference goes
    EXPECT_EQ(center->getObserverCount(), observers - 1);
    MultiLanguageManager::getInstance()->changeLanguage(LANGUAGE_FRENCH);  // reaches no dead label
    EXPECT_STREQ(getLocalString("greeting"), "Bonjour");
}

}  // namespace
