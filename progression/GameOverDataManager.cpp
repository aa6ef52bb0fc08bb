/*
 * Creates the shared result holder on first request; destroyInstance also nulls the pointer, so
 * calling it twice does no harm.
 */
#include "progression/GameOverDataManager.h"

GameOverDataManager* GameOverDataManager::_instance = nullptr;

GameOverDataManager* GameOverDataManager::getInstance() {
    if (!_instance) {
        _instance = new GameOverDataManager();
    }
    return _instance;
}

void GameOverDataManager::destroyInstance() {
    if (_instance) {
        _instance->release();
        _instance = nullptr;
    }
}
