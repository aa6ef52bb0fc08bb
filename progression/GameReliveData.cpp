/*
 * Keeps one persisted flag: the singleton, made on first use, reads it from UserDefault in its
 * constructor, and the setter changes memory and store together, so an instance made after
 * destroyInstance() starts from the last value set.
 */
#include "progression/GameReliveData.h"

#include "engine/io/UserDefault.h"

using namespace engine;

namespace {
const char* const kReliveRateKey = "relive_rate";
}

GameReliveData* GameReliveData::_instance = nullptr;

GameReliveData* GameReliveData::getInstance() {
    if (!_instance) {
        _instance = new GameReliveData();
    }
    return _instance;
}

void GameReliveData::destroyInstance() {
    if (_instance) {
        _instance->release();
        _instance = nullptr;
    }
}

GameReliveData::GameReliveData()
    : m_isReliveRated(UserDefault::getInstance()->getBoolForKey(kReliveRateKey, false)) {}

void GameReliveData::setIsReliveRated(bool rated) {
    m_isReliveRated = rated;
    UserDefault::getInstance()->setBoolForKey(kReliveRateKey, rated);
}
