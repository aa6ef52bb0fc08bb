// Whole runs of shipped songs, played by the autoplay player through injected touches only.

#include <gtest/gtest.h>

#include "desktop/Autoplay.h"
#include "engine/base/Director.h"
#include "gameplay/GameScene.h"
#include "gameplay/TileNode.h"
#include "gameplay/TilesView.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "tests/support/GameplayHarness.h"

namespace {

class AutoplayRunTest : public GameplayTest {
protected:
    // Steps until the run is over (or a limit of frames), returning the frames stepped.
    int playUntilOver(GameScene* scene, int limit) {
        int frames = 0;
        while (!scene->isRunOver() && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }
};

TEST_F(AutoplayRunTest, TwoPassesOfTheFirstSongEarnFiveStarsAndTwiceTheMaxScore) {
    SongData* song = useShippedSong();
    ASSERT_NE(song, nullptr);
    GameScene* scene = startGameScene();
    Autoplay player;
    player.setEnabled(true);
    playUntilOver(scene, 60 * 60 * 20);
    ASSERT_TRUE(scene->isRunOver());
    const GameRunResult& result = GameScene::getLastRunResult();
    EXPECT_TRUE(result.isSongFinished);
    EXPECT_EQ(result.stars, 5);
    EXPECT_EQ(result.tiles, 2 * song->getTilesCount());
    EXPECT_EQ(result.score, 2 * song->getMaxScore());
    EXPECT_EQ(song->getBestScore(), 2 * song->getMaxScore());
}

}  // namespace
