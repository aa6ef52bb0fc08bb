// The generated catalogue and song files (build/assets) read through the real catalogue: every
// song loads, and the songs the asset tool wrote with the codec decode with ours.
#include "song/SongDataManager.h"

#include "song/SongData.h"
#include "song/SongTileData.h"

#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

class ShippedSongsTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        SongDataManager::destroyInstance();
    }
    void TearDown() override
    {
        SongDataManager::destroyInstance();
        EngineTest::TearDown();
    }
};

TEST_F(ShippedSongsTest, EveryCatalogueSongLoads)
{
    enginetest::LogCapture log;
    auto* catalogue = SongDataManager::getInstance();
    ASSERT_GT(catalogue->getSongCount(), 0) << "no db/song_list.csv under the generated assets";
    int encrypted = 0;
    for (int i = 0; i < catalogue->getSongCount(); ++i) {
        catalogue->loadOneSong(i);
        const SongData* song = catalogue->getSongAt(i);
        SCOPED_TRACE(song->getFileName());
        EXPECT_TRUE(song->getIsLoaded());
        EXPECT_GT(song->getTilesCount(), 0);
        EXPECT_GT(song->getBeatsPerMinute(), 0.0f);
        EXPECT_GT(song->getTickPerTile(), 0);
        EXPECT_GE(song->getMaxScore(), song->getTilesCount());
        EXPECT_FALSE(song->getTitle().empty());
        encrypted += song->getIsEncrypted() ? 1 : 0;
    }
    EXPECT_GT(encrypted, 0) << "no encrypted song left to check the decoder against the asset tool";
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}
