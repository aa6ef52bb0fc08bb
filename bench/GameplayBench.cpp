// Cost of one frame of the game scene during play (update only, nothing drawn), and how it grows
// with the length of the song: the field only holds what is on the screen, so it should not.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "desktop/Autoplay.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/GLView.h"
#include "gameplay/GameScene.h"
#include "gameplay/TilesView.h"
#include "platform/SoundNotePlayer.h"
#include "progression/GameData.h"
#include "resources/DataDecode.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "theme/ThemeManager.h"

namespace {

// A song of `tiles` tiles in the shipped songs' shape: mostly one-beat tiles with two-note chords,
// every fifth a two-beat long tile with a second note halfway.
std::string makeSong(int tiles) {
    std::string json = "{\"bpm\":90,\"tickPerTile\":480,\"tiles\":[";
    int tick = 0;
    for (int i = 0; i < tiles; ++i) {
        const bool isLong = i % 5 == 4;
        const int duration = isLong ? 960 : 480;
        const int note = 30 + (i * 7) % 40;
        if (i) json += ",";
        json += "{\"start\":" + std::to_string(tick) + ",\"duration\":" + std::to_string(duration) + ",\"notes\":[" +
                "{\"id\":" + std::to_string(note) + ",\"appear\":0},{\"id\":" + std::to_string(note + 4) +
                ",\"appear\":" + (isLong ? "480" : "0") + "}]}";
        tick += duration;
    }
    return json + "]}";
}

void setUpEngine() {
    engine::Director::destroyInstance();
    engine::AutoreleasePool::getInstance()->clear();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(OMBRELUNE_ASSETS_DIR);
    files->setDataDecodeFun(qev_DataDecodeFun);
    files->setEnableDataCrypto("png", OMBRELUNE_PICTURE_KEY);
    files->setEnableDataCrypto("jpg", OMBRELUNE_PICTURE_KEY);
    engine::seedRandom(1);
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(std::make_unique<engine::HeadlessBackend>());
    engine::GLView* view = engine::GLView::createWithRect("bench", engine::Rect(0, 0, 720, 1280));
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::SHOW_ALL);
    director->setGLView(view);
    // The recorder stands in for the sound device; its list is emptied as the run goes.
    engine::AudioEngine::setBackend(std::make_unique<engine::RecordingAudioBackend>());
    SongDataManager::destroyInstance();
    SoundNotePlayer::getInstance()->setIsNotesPreloaded(true);
    GameData::getInstance()->setIsVoiceEnable(true);
    ThemeManager::getInstance()->init();
    GameScene::preloadResources();
}

// Starts a run of `song` played by the autoplay player and steps past the start.
GameScene* startRun(SongData* song) {
    SongDataManager::getInstance()->setSong(song);
    GameScene* scene = GameScene::create();
    engine::Director::getInstance()->replaceScene(scene);
    for (int i = 0; i < 90; ++i) engine::Director::getInstance()->stepFrame();
    return scene;
}

void BM_GameSceneFrameDuringPlay(benchmark::State& state) {
    setUpEngine();
    engine::RefPtr<SongData> song(SongData::create());
    song->loadFromJson(makeSong(static_cast<int>(state.range(0))));
    song->setIsLoaded(true);
    Autoplay player;
    player.setEnabled(true);
    engine::Director* director = engine::Director::getInstance();
    auto* recorder = static_cast<engine::RecordingAudioBackend*>(engine::AudioEngine::getBackend());
    GameScene* scene = startRun(song.get());
    TilesView* field = scene->getTilesView();
    long frames = 0;
    for (auto _ : state) {
        director->updateFrame();
        ++frames;
        // Both lengths are measured in the first pass at the song's own speed: once the field has
        // wrapped it speeds up every frame, which says nothing about the song's length.
        const bool restart = field->getSongPlayTimes() > 0 || !field->getIsGameStarted();
        if (restart || (frames & 1023) == 0) {
            state.PauseTiming();
            recorder->takeStarted();
            engine::AutoreleasePool::getInstance()->clear();
            if (restart) {
                scene = startRun(song.get());
                field = scene->getTilesView();
            }
            state.ResumeTiming();
        }
    }
    state.counters["tiles_on_field"] = static_cast<double>(field->getLeftTileCountOnLayer());
    player.setEnabled(false);
    engine::Director::destroyInstance();
    SongDataManager::destroyInstance();
}
BENCHMARK(BM_GameSceneFrameDuringPlay)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
