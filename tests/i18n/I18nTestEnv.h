/*
 * Puts the localisation singletons into a known state around a test: fixture files as resource
 * root, no string table, a US English device and an emptied support list. These objects outlive a
 * single test, so TearDown resets them as well. Derived fixtures call this SetUp first and then
 * change paths or device codes.
 */
#pragma once

#include "i18n/CStrinCfg.h"
#include "i18n/MultiLanguageManager.h"

#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"
#include "tests/support/EngineTest.h"

#include <memory>
#include <string>

// The localisation tests read only their own small files, start from an empty string table and a
// store without a language choice, and set the device codes themselves.
class I18nTestEnv : public EngineTest {
protected:
    // Has no behaviour of its own; its address is the identity under which a test registers for
    // notifications.
    struct Observer : engine::Ref {};
    struct DeviceApp : engine::Application {
        bool applicationDidFinishLaunching() override { return true; }
    };

    void SetUp() override
    {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(std::string(OMBRELUNE_SOURCE_DIR) + "/tests/i18n/fixtures");
        engine::FileUtils::getInstance()->setSearchPaths({});
        delete CSingleton<CStrinCfg>::m_this;
        CStrinCfg::setStringFile("config/strMap.xml");
        m_app = std::make_unique<DeviceApp>();
        setDeviceLocale("en", "US");
        // A load replaces the list instead of adding to it, so languages listed by an earlier test
        // are gone.
        MultiLanguageManager::getInstance()->loadSupportListFromText("", 0);
        MultiLanguageManager::getInstance()->setCurLanguageType(LANGUAGE_ENGLISH);
    }
    void TearDown() override
    {
        // Done first, because callbacks registered by a test may refer to its local variables,
        // which no longer exist here.
        engine::NotificationCenter::getInstance()->removeAllObservers(&m_observer);
        delete CSingleton<CStrinCfg>::m_this;
        CStrinCfg::setStringFile("config/strMap.xml");
        MultiLanguageManager::getInstance()->loadSupportListFromText("", 0);
        MultiLanguageManager::getInstance()->setCurLanguageType(LANGUAGE_ENGLISH);
        engine::Application::setLanguageOverride("");
        engine::Application::setCountryOverride("");
        m_app.reset();
        EngineTest::TearDown();
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    // Both overrides are static and would reach later tests, so TearDown sets them again. Call
    // this before init, which reads the device codes.
    static void setDeviceLocale(const std::string& language, const std::string& country)
    {
        engine::Application::setLanguageOverride(language);
        engine::Application::setCountryOverride(country);
    }

    engine::Ref& observer() { return m_observer; }

private:
    Observer m_observer;
    std::unique_ptr<DeviceApp> m_app;
};
