/*
 * Extends the engine fixture with fresh gameplay singletons, a recording audio backend and helpers
 * that choose a song and start its scene. SetUp resets the managers, then registers picture
 * decoding before preloading the play resources. A test normally calls useSong or useShippedSong
 * first, since both set the current song and its speed, and then startGameScene. Sounds started
 * along the way collect in the recorder until takeSounds drains them.
 */
#include "tests/support/GameplayHarness.h"

#include "tests/support/GameAssets.h"

#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "gameplay/GameScene.h"
#include "gameplay/SongKeyboardManager.h"
#include "platform/SoundNotePlayer.h"
#include "progression/GameData.h"
#include "progression/GameOverDataManager.h"
#include "progression/GameReliveData.h"
#include "progression/ScreenLinks.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "theme/ThemeManager.h"

namespace enginetest {

void GameplayTest::SetUp() {
    EngineTest::SetUp();
    auto recorder = std::make_unique<engine::RecordingAudioBackend>();
    // The engine takes ownership of the recorder, so _audio is only a borrowed pointer and is
    // cleared in TearDown once the audio engine has ended.
    _audio = recorder.get();
    engine::AudioEngine::setBackend(std::move(recorder));
    SongDataManager::destroyInstance();
    SoundNotePlayer::destroyInstance();
    SongKeyboardManager::destroyInstance();
    SongKeyboardManager::setKeyboardModeSupportForTest(false);
    GameOverDataManager::destroyInstance();
    GameReliveData::destroyInstance();
    ScreenLinks::reset();
    GameData::getInstance()->setIsVoiceEnable(true);
    GameData::getInstance()->setDiamondNum(0);
    ThemeManager::getInstance()->init();
    useGamePictures();
    GameScene::preloadResources();
    SoundNotePlayer::getInstance()->setIsNotesPreloaded(true);
    SongDataManager::getInstance();
}

void GameplayTest::TearDown() {
    ScreenLinks::reset();
    SongKeyboardManager::setKeyboardModeSupportForTest(false);
    SongDataManager::destroyInstance();
    SongKeyboardManager::destroyInstance();
    SoundNotePlayer::destroyInstance();
    engine::AudioEngine::end();
    _audio = nullptr;
    EngineTest::TearDown();
    // The test's own references to its songs go last, after the managers and scenes that may still
    // point at them.
    _songs.clear();
}

SongData* GameplayTest::useSong(const std::string& json) {
    SongData* song = SongData::create();
    EXPECT_TRUE(song->loadFromJson(json)) << json;
    song->setIsLoaded(true);
    // The RefPtr keeps the song alive for the whole test, whatever the autorelease pool drops
    // between frames.
    _songs.emplace_back(song);
    SongDataManager* songs = SongDataManager::getInstance();
    songs->setSong(song);
    // With 60 beats per minute and a unit height of 320, the speed is 60 * 320 / 30 = 640.
    songs->setBlockMoveSpeed(song->getBeatsPerMinute() * songs->getBlockUnitHeight() / 30.0f);
    return song;
}

SongData* GameplayTest::useShippedSong(int id) {
    SongDataManager* songs = SongDataManager::getInstance();
    // With an empty catalogue the id stays 0 and loadSong decides the outcome.
    if (id == 0 && !songs->getSongList().empty()) id = songs->getSongList().front()->getID();
    SongData* song = songs->loadSong(id);
    EXPECT_NE(song, nullptr) << "no shipped song with id " << id;
    if (song) {
        EXPECT_TRUE(song->getIsLoaded()) << "song " << id << " did not load";
        songs->setBlockMoveSpeed(song->getBeatsPerMinute() * songs->getBlockUnitHeight() / 30.0f);
    }
    return song;
}

GameScene* GameplayTest::startGameScene() {
    GameScene* scene = GameScene::create();
    runScene(scene);
    return scene;
}

std::vector<engine::RecordingAudioBackend::Started> GameplayTest::takeSounds(const std::string& prefix) {
    std::vector<engine::RecordingAudioBackend::Started> out;
    // takeStarted empties the recorder, so sounds with another prefix are discarded too; a second
    // call with a different prefix will not find them.
    for (auto& started : _audio->takeStarted()) {
        if (started.file.rfind(prefix, 0) == 0) out.push_back(started);
    }
    return out;
}

float GameplayTest::unitWidth() const {
    // The cast to int drops the fraction, so a width of 180.5 is reported as 180.
    return static_cast<float>(static_cast<int>(SongDataManager::getInstance()->getBlockUnitWidth()));
}

float GameplayTest::unitHeight() const {
    return static_cast<float>(static_cast<int>(SongDataManager::getInstance()->getBlockUnitHeight()));
}

}  // namespace enginetest
