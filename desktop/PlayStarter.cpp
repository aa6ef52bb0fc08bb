#include "desktop/PlayStarter.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "gameplay/GameScene.h"
#include "i18n/MultiLanguageManager.h"
#include "resources/DataDecode.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "theme/ThemeManager.h"

bool startPlayOfSong(int id)
{
    SongDataManager* songs = SongDataManager::getInstance();
    if (id == 0) {
        if (songs->getSongList().empty()) {
            engine::log("play: the catalogue holds no song");
            return false;
        }
        id = songs->getSongList().front()->getID();
    }
    SongData* song = songs->loadSong(id);
    if (song == nullptr || !song->getIsLoaded()) {
        engine::log("play: song %d is not in the catalogue or its file does not load", id);
        return false;
    }
    // The start-up steps of the loading screen, as far as a run needs them; the language comes first,
    // since the run's labels take their texts as they are made.
    MultiLanguageManager::getInstance()->init("db/language_support.json");
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setDataDecodeFun(qev_DataDecodeFun);
    files->setEnableDataCrypto("png", OMBRELUNE_PICTURE_KEY);
    files->setEnableDataCrypto("jpg", OMBRELUNE_PICTURE_KEY);
    GameScene::preloadResources();
    ThemeManager::getInstance();
    songs->setIsCurrentDailyChallenge(false);
    songs->stopPlay();
    GameScene* scene = GameScene::create();
    if (scene == nullptr)
        return false;
    engine::Director::getInstance()->replaceScene(scene);
    return true;
}
