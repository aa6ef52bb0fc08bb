// What a run sounds like: the recorded effects of an autoplayed shipped song, frame by frame.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "desktop/Autoplay.h"
#include "engine/base/Director.h"
#include "gameplay/GameScene.h"
#include "gameplay/TileNode.h"
#include "gameplay/TileNoteNode.h"
#include "gameplay/TilesView.h"
#include "progression/GameData.h"
#include "progression/GameOverDataManager.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "song/SongNoteData.h"
#include "song/SongTileData.h"
#include "tests/support/GameplayHarness.h"

namespace {

class RunSoundTest : public GameplayTest {
protected:
    struct Touched {
        SongTileData* data = nullptr;
        long frame = 0;
        bool isLong = false;
        bool compressed = false;  // a long tile whose late markers were squeezed towards its top
    };

    // Plays the first pass of a shipped song with the autoplay player and notes the frame of every
    // tile's touch. The second pass speeds up every frame, so its timing is not compared here.
    void playFirstPass(int songId) {
        SongData* song = useShippedSong(songId);
        ASSERT_NE(song, nullptr);
        GameScene* scene = startGameScene();
        TilesView* field = scene->getTilesView();
        Autoplay player;
        player.setEnabled(true);
        std::set<int> seen;  // rows: a freed tile's address may come back for a new one
        const float unitH = static_cast<float>(static_cast<int>(SongDataManager::getInstance()->getBlockUnitHeight()));
        for (int i = 0; i < 60 * 60 * 5 && field->getSongPlayTimes() == 0 && (field->getIsGameStarted() || i < 600); ++i) {
            step();
            for (TileNode* tile : field->getTiles()) {
                if (tile->getBlockType() != BLOCK_TYPE_NORMAL || !tile->getIsPlayed() || seen.count(tile->getRowIndex())) continue;
                seen.insert(tile->getRowIndex());
                Touched t;
                t.data = tile->getTileData();
                // The touch came during the frame just stepped, which the recorder numbers one less.
                t.frame = static_cast<long>(engine::Director::getInstance()->getTotalFrames()) - 1;
                t.isLong = tile->getIsLongTile();
                if (t.isLong && !tile->getNoteSpots().empty()) {
                    const float top = tile->getNoteSpots().back()->getPositionY();
                    t.compressed = top > tile->getHeight() + 1.0f ||
                                   tile->getPressTopHeight() + unitH * tile->getNoteSpots().back()->getAppearTick() /
                                                                      song->getTickPerTile() >
                                       1.25f * tile->getHeight();
                }
                touched.push_back(t);
            }
        }
        player.setEnabled(false);
        spt = SongDataManager::getInstance()->getSecondPerTick();
    }

    std::vector<Touched> touched;
    float spt = 0;
};

TEST_F(RunSoundTest, EveryNoteSoundsAtTheTouchOrWithinAFrameOfItsTime) {
    playFirstPass(0);
    ASSERT_GT(touched.size(), 30u);
    std::multimap<std::string, long> heard;
    for (const auto& s : takeSounds("notes/")) heard.emplace(s.file, static_cast<long>(s.frame));

    int checked = 0, atTouch = 0;
    for (const Touched& t : touched) {
        if (t.compressed) continue;
        for (SongNoteData* note : t.data->getNoteList()) {
            const std::string file = "notes/" + std::to_string(note->getNoteID()) + ".mp3";
            const bool immediate = !t.isLong && note->getAppearTick() < 11;
            const double nominal = t.frame + note->getAppearTick() * spt * 60.0;
            // Take the closest unclaimed start of that sample.
            auto best = heard.end();
            for (auto it = heard.lower_bound(file); it != heard.upper_bound(file); ++it)
                if (best == heard.end() || std::fabs(it->second - nominal) < std::fabs(best->second - nominal)) best = it;
            ASSERT_NE(best, heard.end()) << file << " of the tile touched on frame " << t.frame << " never sounded";
            if (immediate) {
                EXPECT_EQ(best->second, t.frame) << file << " should sound on the touch's frame";
                ++atTouch;
            } else {
                EXPECT_LE(std::fabs(best->second - nominal), 1.0 + 1e-6)
                    << file << " at frame " << best->second << ", nominal " << nominal;
            }
            heard.erase(best);
            ++checked;
        }
    }
    EXPECT_GT(checked, 60);
    EXPECT_GT(atTouch, 20);
}

TEST_F(RunSoundTest, WithTheSoundSwitchOffARunIsSilentButScoresTheSame) {
    GameData::getInstance()->setIsVoiceEnable(false);
    SongData* song = useShippedSong();
    ASSERT_NE(song, nullptr);
    GameScene* scene = startGameScene();
    scene->retain();
    Autoplay player;
    player.setEnabled(true);
    for (int i = 0; i < 60 * 60 * 10 && !scene->isRunOver(); ++i) step();
    player.setEnabled(false);
    EXPECT_TRUE(scene->isRunOver());
    EXPECT_TRUE(audio()->takeStarted().empty());
    EXPECT_EQ(GameOverDataManager::getInstance()->getScore(), 2 * song->getMaxScore());
    EXPECT_TRUE(SongDataManager::getInstance()->getWaitingList().empty());
    scene->release();
}

}  // namespace
