#pragma once

// A headless engine ready for play: the game's singletons back at a first start, the sprite sheets
// of the play screens loaded, the note samples reported loaded, the sound switch on, and a fresh
// recording audio backend whose started effects tests read.
//
//   class MyTest : public GameplayTest {};
//   TEST_F(MyTest, Something) {
//       SongData* song = useSong(R"({"bpm":60,"tickPerTile":480,"tiles":[...]})");
//       auto* field = TilesView::create();
//   }

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/RefPtr.h"
#include "song/SongData.h"
#include "tests/support/EngineTest.h"

class SongData;
class GameScene;

namespace enginetest {

class GameplayTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes a song from its JSON text the catalogue's current song, with a speed of
    // BeatsPerMinute x standard tile height / 30 as the game scene sets it.
    SongData* useSong(const std::string& json);
    // Loads a shipped song by catalogue id (or the first song when id is 0) and makes it current.
    SongData* useShippedSong(int id = 0);
    // A new game scene of the current song, running.
    GameScene* startGameScene();

    engine::RecordingAudioBackend* audio() const { return _audio; }
    // Started effects whose file begins with `prefix`, drained from the recorder.
    std::vector<engine::RecordingAudioBackend::Started> takeSounds(const std::string& prefix);

    float unitWidth() const;
    float unitHeight() const;

private:
    engine::RecordingAudioBackend* _audio = nullptr;
    std::vector<engine::RefPtr<SongData>> _songs;
};

}  // namespace enginetest

using enginetest::GameplayTest;
