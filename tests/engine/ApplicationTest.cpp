/*
 * Checks how the application picks its language and country codes, and what happens to an alert
 * once it is shown. Locale variables, overrides and the alert handler outlive a single object, so
 * each is put back after use: the variables by a scope guard, the overrides in TearDown and the
 * handler within its test.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Alert.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
class QuietApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

// Sets the locale variables for one case and puts the old values back afterwards.
class LocaleEnv {
public:
    LocaleEnv(const char* lcAll, const char* lcMessages, const char* lang) {
        for (const char* var : kVars) {
            const char* v = std::getenv(var);
            // An unset variable is kept apart from an empty one, so that it is unset again at the
            // end. The value is copied because later changes to the environment may invalidate the
            // pointer.
            _saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        set("LC_ALL", lcAll);
        set("LC_MESSAGES", lcMessages);
        set("LANG", lang);
    }
    ~LocaleEnv() {
        for (size_t i = 0; i < 3; ++i) set(kVars[i], _saved[i] ? _saved[i]->c_str() : nullptr);
    }

private:
    static void set(const char* var, const char* value) {
        if (value) {
            ::setenv(var, value, 1);
        } else {
            ::unsetenv(var);
        }
    }
    // The saved values follow this order, and the destructor matches them by index.
    static constexpr const char* kVars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> _saved;
};
}  // namespace

class ApplicationTest : public EngineTest {
protected:
    void TearDown() override {
        Application::setLanguageOverride("");
        Application::setCountryOverride("");
        EngineTest::TearDown();
    }
};

TEST_F(ApplicationTest, LanguageAndCountryComeFromOverridesThenTheLocale) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expectLang;
        const char* expectCountry;
    };
    // LC_ALL goes before LC_MESSAGES, and that before LANG, but "C" is passed over, as the German
    // row shows. Encoding and modifier are cut off, a missing territory gives an empty country,
    // and no usable locale gives "en".
    const Case cases[] = {
        {nullptr, nullptr, "pt_BR.UTF-8", "pt", "BR"},
        {nullptr, "zh_CN", "en_US.UTF-8", "zh", "CN"},
        {"ja_JP.UTF-8@x", "zh_CN", "en_US", "ja", "JP"},
        {"C", nullptr, "de_DE.UTF-8", "de", "DE"},
        {nullptr, nullptr, "fr", "fr", ""},
        {nullptr, nullptr, "C", "en", ""},
        {nullptr, nullptr, nullptr, "en", ""},
    };
    QuietApp app;
    for (const auto& c : cases) {
        // Lives for one round of the loop, so each case starts from the original variables.
        LocaleEnv env(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(app.getCurrentLanguageCode(), c.expectLang) << (c.lang ? c.lang : "(none)");
        EXPECT_EQ(app.getCurrentCountryCode(), c.expectCountry) << (c.lang ? c.lang : "(none)");
    }
    LocaleEnv env(nullptr, nullptr, "pt_BR.UTF-8");
    // The overrides win over the Brazilian locale, and their case is normalised: "AR" becomes "ar"
    // and "eg" becomes "EG".
    Application::setLanguageOverride("AR");
    Application::setCountryOverride("eg");
    EXPECT_EQ(app.getCurrentLanguageCode(), "ar");
    EXPECT_EQ(app.getCurrentCountryCode(), "EG");
    EXPECT_EQ(Application::getInstance(), &app);
}

TEST_F(ApplicationTest, AlertsAreRecordedAndLogged) {
    enginetest::LogCapture capture;
    showAlert("function not exist!", "getVersionName");
    ASSERT_EQ(getRecordedAlerts().size(), 1u);
    EXPECT_EQ(getRecordedAlerts()[0].title, "getVersionName");
    EXPECT_EQ(getRecordedAlerts()[0].message, "function not exist!");
    EXPECT_TRUE(capture.contains("function not exist!"));
    int shown = 0;
    setAlertHandler([&](const std::string&, const std::string&) { ++shown; });
    showAlert("b", "t");
    // The handler refers to a local counter, so it must be removed before the test returns.
    setAlertHandler(nullptr);
    EXPECT_EQ(shown, 1);
    // An alert passed to a handler is still recorded.
    EXPECT_EQ(getRecordedAlerts().size(), 2u);
}
