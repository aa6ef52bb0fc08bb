#pragma once

#include "i18n/CStrinCfg.h"
#include "i18n/MultiLanguageManager.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Shared set-up of the localisation tests: the fixture files on the search path, a fresh string
// table, no stored language, captured log lines.
class I18nTestEnv : public ::testing::Test {
protected:
    struct Observer : engine::Ref {};

    void SetUp() override
    {
        engine::FileUtils::getInstance()->setSearchPaths({std::string(OMBRELUNE_SOURCE_DIR) + "/tests/i18n/fixtures/"});
        delete CSingleton<CStrinCfg>::m_this;
        CStrinCfg::setStringFile("config/strMap.xml");
        store()->deleteValueForKey("game_lang");
        MultiLanguageManager::getInstance()->setCurLanguageType(LANGUAGE_ENGLISH);
        engine::setLogCapture([this](const std::string& line) { m_log.push_back(line); });
    }
    void TearDown() override
    {
        engine::setLogCapture(nullptr);
        engine::AutoreleasePool::getInstance()->clear();
        engine::NotificationCenter::getInstance()->removeAllObservers(&m_observer);
        store()->deleteValueForKey("game_lang");
        delete CSingleton<CStrinCfg>::m_this;
        CStrinCfg::setStringFile("config/strMap.xml");
        MultiLanguageManager::getInstance()->loadSupportListFromText("", 0);
        MultiLanguageManager::getInstance()->setCurLanguageType(LANGUAGE_ENGLISH);
    }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

    static void setDeviceLocale(const std::string& language, const std::string& country)
    {
        engine::Application::getInstance()->lang = language;
        engine::Application::getInstance()->country = country;
    }

    int logLinesContaining(const std::string& part) const
    {
        int n = 0;
        for (const auto& line : m_log) {
            n += line.find(part) != std::string::npos;
        }
        return n;
    }

    engine::Ref& observer() { return m_observer; }

private:
    Observer m_observer;
    std::vector<std::string> m_log;
};
