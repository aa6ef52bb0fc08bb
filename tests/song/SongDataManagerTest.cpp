/*
 * Drives the song catalogue from stored data to play: CSV rows become songs, record strings
 * restore their locks, bests and likes, and tile files are read when a song is loaded. Tests
 * therefore write files and records before they open the catalogue. Star counts need a song's tile
 * count, so totals and levels are checked after loading, and saveBestRecord then moves both. The
 * catalogue is a shared instance; after reopen() the tests fetch it again instead of using the old
 * pointer.
 */
#include "song/SongDataManager.h"

#include "tests/song/CatalogueFixture.h"
#include "song/SongData.h"
#include "song/SongTileData.h"
#include "song/TavoCodec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// The header line yields no song and is not logged as a bad row. Rows follow this column order and
// may stop early, which leaves the remaining columns at their defaults.
const char* kHeader = "index,id,title,author,file,unlock_type,unlock_val,encrypted\n";

// Builds a song whose tiles lie end to end: tile i starts at i * 480 and lasts 480 ticks, exactly
// one tile unit. The tile count is thus the one thing that varies, and with it the star
// thresholds.
std::string songOfTiles(int tiles)
{
    std::string text = "{\"bpm\":100,\"tickPerTile\":480,\"tiles\":[";
    for (int i = 0; i < tiles; ++i)
        text += std::string(i ? "," : "") + "{\"start\":" + std::to_string(i * 480) +
                ",\"duration\":480,\"notes\":[{\"id\":40,\"appear\":0}]}";
    return text + "]}";
}

// Keeps the list's order, so one comparison checks both which songs were found and how they are
// sorted.
std::vector<int> ids(const std::vector<SongData*>& songs)
{
    std::vector<int> out;
    for (const auto* s : songs)
        out.push_back(s->getID());
    return out;
}

using SongDataManagerTest = CatalogueFixture;

} // namespace

TEST_F(SongDataManagerTest, ReadsTheCatalogueColumns)
{
    // Five lines after the header give four songs: the blank line is dropped, the row with nothing
    // but an id is kept as song 13, and the short row ending in \r\n still yields id 14.
    auto* m = openCatalogue(std::string(kHeader) +
                            "7,11,\"Ode, to Joy\",Beethoven,ode.json,2,100,0\n"
                            "8,12,Air,,air.txt,1,5,1\n"
                            "\n"
                            ",13,,,,,,\n"
                            "9,14\r\n");
    ASSERT_EQ(m->getSongCount(), 4);
    ASSERT_EQ(m->getSongList().size(), 4u);
    const SongData* ode = m->getSongAt(0);
    EXPECT_EQ(ode->getIndex(), 7);
    EXPECT_EQ(ode->getID(), 11);
    EXPECT_EQ(ode->getTitle(), "Ode, to Joy");
    EXPECT_EQ(ode->getAuthor(), "Beethoven");
    EXPECT_EQ(ode->getFileName(), "ode.json");
    EXPECT_EQ(ode->getUnlockType(), SONG_UNLOCK_TYPE_DIAMOND);
    EXPECT_EQ(ode->getUnlockVal(), 100);
    EXPECT_FALSE(ode->getIsEncrypted());
    EXPECT_EQ(ode->getIsFirstSong(), 1);
    const SongData* air = m->getSongAt(1);
    EXPECT_EQ(air->getIsFirstSong(), 0);
    // For an empty cell the pointer getter gives null while getAuthor gives an empty string, so
    // code using the pointer has to check it first.
    EXPECT_EQ(air->getAuthorName(), nullptr);
    EXPECT_EQ(air->getAuthor(), "");
    EXPECT_TRUE(air->getIsEncrypted());
    EXPECT_EQ(air->getUnlockType(), SONG_UNLOCK_TYPE_STARS);
    const SongData* bare = m->getSongAt(2);
    EXPECT_EQ(bare->getIndex(), 0);
    EXPECT_EQ(bare->getSongLanguage(), nullptr);
    EXPECT_EQ(bare->getFileName(), "");
    EXPECT_EQ(bare->getUnlockType(), SONG_UNLOCK_TYPE_FREE);
    // The stored lock starts out set even for a free song. Whether a song can be played is decided
    // from its unlock type as well, not from this flag alone.
    EXPECT_TRUE(bare->getIsLockedInDB());
    EXPECT_EQ(m->getSongAt(3)->getID(), 14);
    EXPECT_EQ(m->getSongById(12), air);
    EXPECT_EQ(m->getSongById(99), nullptr);
    EXPECT_EQ(m->getSongAt(4), nullptr);
}

TEST_F(SongDataManagerTest, SkipsRowsWithoutASongId)
{
    // An empty id, a non-numeric one and 0 all count as missing, and each rejected row logs one
    // line.
    auto* m = openCatalogue(std::string(kHeader) + "1,,Nameless,,a.json\n2,abc,Broken\n3,0,Zero\n4,5,Kept,,k.json\n");
    ASSERT_EQ(m->getSongCount(), 1);
    EXPECT_EQ(m->getSongAt(0)->getID(), 5);
    // The flag goes to the first song that is kept, not to the first row of the file, so the three
    // rejected rows do not use it up.
    EXPECT_EQ(m->getSongAt(0)->getIsFirstSong(), 1);
    EXPECT_EQ(countLogLines("has no song id"), 3);
}

TEST_F(SongDataManagerTest, MissingCatalogueGivesNoSongs)
{
    // No catalogue is written here, so the list is empty. The lookups that pick at random or wrap
    // around have no song to land on and must return null, and the star queries must answer 0
    // without any level to read.
    auto* m = SongDataManager::getInstance();
    EXPECT_EQ(m->getSongCount(), 0);
    EXPECT_EQ(m->getHomeSelectSong(), nullptr);
    EXPECT_EQ(m->loadSong(1), nullptr);
    EXPECT_EQ(m->getNextSongAtOver(1), nullptr);
    EXPECT_EQ(m->getNextSongForListen(1, true, false), nullptr);
    EXPECT_EQ(m->getNextSongForListen(1, false, true), nullptr);
    EXPECT_EQ(m->startLoadThemeTrialSong(), nullptr);
    m->loadAllSongs();
    EXPECT_EQ(m->getTotalStarsNum(), 0);
    EXPECT_EQ(m->getCurLevelStars(), 0);
    EXPECT_EQ(m->getNextLevelStars(), 0);
    // One line in total: the missing file is reported once, not again by the calls above.
    EXPECT_EQ(countLogLines("db/song_list.csv"), 1);
}

TEST_F(SongDataManagerTest, RecordsLoadAndRoundTrip)
{
    // A record is four pieces split by semicolons: locked flag, best tiles, best score, liked
    // flag. This one reads as unlocked, 120 tiles, 350 points, liked.
    setString("song_record_1", "0;120;350;1");
    setString("song_record_2", "1;7");
    // A single bad piece discards the whole record: x is no number and 9999999999 does not fit a
    // 32-bit int. The leading 0 of these two records therefore does not unlock the song.
    setString("song_record_3", "0;12;x;1");
    setString("song_record_4", "0;9999999999;1;1");
    auto* m = openCatalogue(std::string(kHeader) + "1,1,A\n2,2,B\n3,3,C\n4,4,D\n5,5,E\n");
    const SongData* a = m->getSongById(1);
    EXPECT_FALSE(a->getIsLockedInDB());
    EXPECT_EQ(a->getBestTiles(), 120);
    EXPECT_EQ(a->getBestScore(), 350);
    EXPECT_TRUE(a->getIsLiked());
    const SongData* b = m->getSongById(2); // fewer pieces set fewer fields
    EXPECT_TRUE(b->getIsLockedInDB());
    EXPECT_EQ(b->getBestTiles(), 7);
    EXPECT_EQ(b->getBestScore(), 0);
    EXPECT_FALSE(b->getIsLiked());
    for (int id : {3, 4, 5}) { // damaged records and no record keep every default
        const SongData* s = m->getSongById(id);
        EXPECT_TRUE(s->getIsLockedInDB()) << id;
        EXPECT_EQ(s->getBestTiles(), 0) << id;
        EXPECT_EQ(s->getBestScore(), 0) << id;
        EXPECT_FALSE(s->getIsLiked()) << id;
    }
    EXPECT_EQ(countLogLines("song_record_3"), 1);
    EXPECT_EQ(countLogLines("song_record_4"), 1);

    // Saving writes the four pieces in full, so a record read as "1;7" comes back with its
    // defaults filled in.
    m->saveRecord(m->getSongById(2));
    EXPECT_EQ(getString("song_record_2"), "1;7;0;0");
    m->saveIsLiked(5, true);
    EXPECT_EQ(getString("song_record_5"), "1;0;0;1");
    reopen();
    EXPECT_TRUE(SongDataManager::getInstance()->getSongById(5)->getIsLiked());
    EXPECT_EQ(getString("song_record_1"), "0;120;350;1");
}

TEST_F(SongDataManagerTest, LikedAndLockedAreSavedOnlyWhenTheyChange)
{
    auto* m = openCatalogue(std::string(kHeader) + "1,1,A,,,2,50\n2,2,B,,,1,5\n");
    m->saveIsLiked(1, false);
    EXPECT_EQ(getString("song_record_1"), "");
    m->saveIsLocked(1, true); // already locked
    EXPECT_EQ(getString("song_record_1"), "");
    m->saveIsLocked(1, false);
    // The lock is not stored by itself: changing it writes the complete record, here with bests of
    // 0 and no like.
    EXPECT_EQ(getString("song_record_1"), "0;0;0;0");
    EXPECT_FALSE(m->getSongById(1)->getIsLockedActually());
    // A stars song is compared by its actual lock: with 0 stars it is locked, so "unlock" saves.
    m->saveIsLocked(2, true);
    EXPECT_EQ(getString("song_record_2"), "");
    m->saveIsLocked(2, false);
    EXPECT_EQ(getString("song_record_2"), "0;0;0;0");
    m->saveIsLiked(99, true); // unknown id: nothing to save
}

TEST_F(SongDataManagerTest, StarLevelsComeFromRisingUnlockValues)
{
    auto* m = openCatalogue(std::string(kHeader) + "1,1,A,,,1,5\n2,2,B,,,1,10\n3,3,C,,,0,0\n4,4,D,,,1,8\n5,5,E,,,2,12\n"
                                                   "6,6,F,,,1,15\n7,7,G,,,1,10\n");
    m->setTotalStarsNum(10);
    m->calculateStarsLevel();
    // Songs are taken in catalogue order and a stars value becomes a level only if it is above the
    // last one: 5, then 10, then 15. The 8 comes after 10 and is skipped, the second 10 adds
    // nothing, and the free and diamond songs do not take part. The leading 0 is the level before
    // any star is earned.
    EXPECT_EQ(m->getStarsLevels(), (std::vector<int>{0, 5, 10, 15}));
    EXPECT_EQ(m->getCurStarsLevelIndex(), 2);
    EXPECT_EQ(m->getCurLevelStars(), 10);
    EXPECT_EQ(m->getNextLevelStars(), 15);
    EXPECT_EQ(ids(m->getSongsByUnlockStars(10)), (std::vector<int>{2, 7}));
    // Song 4 is found by its own unlock value, although 8 did not become a level.
    EXPECT_EQ(ids(m->getSongsByUnlockStars(8)), (std::vector<int>{4}));
    EXPECT_TRUE(m->getSongsByUnlockStars(12).empty()); // a diamond song is not a stars song

    const struct {
        // Meeting a threshold exactly reaches its level: 4 stars stay at index 0 and 5 give index
        // 1. At the last level there is nothing further to aim for, so the next value repeats the
        // current one, 15.
        int total, index, current, next;
    } cases[] = {{0, 0, 0, 5}, {4, 0, 0, 5}, {5, 1, 5, 10}, {14, 2, 10, 15}, {15, 3, 15, 15}, {99, 3, 15, 15}};
    for (const auto& c : cases) {
        m->setTotalStarsNum(c.total);
        m->calculateStarsLevel();
        EXPECT_EQ(m->getCurStarsLevelIndex(), c.index) << c.total;
        EXPECT_EQ(m->getCurLevelStars(), c.current) << c.total;
        EXPECT_EQ(m->getNextLevelStars(), c.next) << c.total;
    }
    // An index outside the list must not read past its ends: -1 counts as standing before the
    // first level, and 9 is answered with the last one.
    m->setCurStarsLevelIndex(-1);
    EXPECT_EQ(m->getCurLevelStars(), 0);
    EXPECT_EQ(m->getNextLevelStars(), 0); // the first level
    m->setCurStarsLevelIndex(9);
    EXPECT_EQ(m->getCurLevelStars(), 15);
}

TEST_F(SongDataManagerTest, TotalStarsCountPlayedAvailableSongsInOrder)
{
    // 30 tiles each: 10 tiles = 1 star, 30 = 3, 60 = 5.
    writeFile("tiles/s.json", songOfTiles(30));
    setString("song_record_1", "0;30;0;0");  // free, 3 stars
    setString("song_record_2", "1;60;0;0");  // needs 3 stars: opened by song 1, 5 stars
    setString("song_record_3", "1;60;0;0");  // needs 99: still locked, does not count
    setString("song_record_4", "1;60;0;0");  // diamond song still locked: not available
    setString("song_record_5", "0;10;0;0");  // bought diamond song, 1 star
    auto* m = openCatalogue(std::string(kHeader) + "1,1,A,,s.json,0,0\n2,2,B,,s.json,1,3\n3,3,C,,s.json,1,99\n"
                                                   "4,4,D,,s.json,2,10\n5,5,E,,s.json,2,10\n");
    // Loads the songs one at a time instead of through loadAllSongs, so the totals below have to
    // be right after the last single load.
    for (int i = 0; i < m->getSongCount(); ++i)
        m->loadOneSong(i);
    // The running total decides what opens next: song 1 brings 3 stars, which open song 2, and its
    // 5 make 8. Song 5 adds 1 for a total of 9, too few for song 3.
    EXPECT_EQ(m->getTotalStarsNum(), 3 + 5 + 1);
    // The diamond songs' price of 10 is not a level. A total of 9 lies between 3 and 99, hence
    // index 1.
    EXPECT_EQ(m->getStarsLevels(), (std::vector<int>{0, 3, 99}));
    EXPECT_EQ(m->getCurStarsLevelIndex(), 1);
}

TEST_F(SongDataManagerTest, SongsWithoutTilesAddNoStars)
{
    writeFile("tiles/empty.json", "{\"bpm\":90,\"tickPerTile\":480,\"tiles\":[]}");
    setString("song_record_1", "0;5;0;0");
    setString("song_record_2", "0;5;0;0");
    auto* m = openCatalogue(std::string(kHeader) + "1,1,Missing,,missing.json\n2,2,Empty,,empty.json\n");
    m->loadAllSongs();
    EXPECT_FALSE(m->getSongById(1)->getIsLoaded());
    EXPECT_TRUE(m->getSongById(2)->getIsLoaded());
    EXPECT_EQ(m->getTotalStarsNum(), 0);
    // Beats the stored best of 5 tiles, but without tiles in the song the star count stays 0, so
    // there is nothing to add to the total.
    EXPECT_FALSE(m->saveBestRecord(2, 9, 9, true));
    EXPECT_EQ(m->getTotalStarsNum(), 0);
}

// The returned value says whether the call moved the stars level up, not whether a best was kept:
// several calls below return false and still save the record. The expectations build on one
// another, so the order of the calls matters.
TEST_F(SongDataManagerTest, SaveBestRecordBranches)
{
    writeFile("tiles/s.json", songOfTiles(30));
    setString("song_record_1", "0;12;500;0"); // 1 star
    // The unlock values give the levels 0, 3 and 6. Song 1 starts with 12 of 30 tiles, worth 1
    // star, so the index is 0.
    auto* m = openCatalogue(std::string(kHeader) + "1,1,A,,s.json,0,0\n2,2,B,,s.json,1,3\n3,3,C,,s.json,1,6\n");
    m->loadAllSongs();
    ASSERT_EQ(m->getTotalStarsNum(), 1);
    ASSERT_EQ(m->getCurStarsLevelIndex(), 0);
    SongData* a = m->getSongById(1);

    EXPECT_FALSE(m->saveBestRecord(42, 100, 100, true)); // unknown song
    EXPECT_FALSE(m->saveBestRecord(1, 12, 500, true));   // nothing better
    EXPECT_FALSE(m->saveBestRecord(1, 5, 100, true));
    EXPECT_EQ(getString("song_record_1"), "0;12;500;0"); // and nothing saved

    // More tiles, lower score: only the tiles change, and the record is still saved.
    EXPECT_FALSE(m->saveBestRecord(1, 19, 100, true)); // still 1 star
    EXPECT_EQ(a->getBestTiles(), 19);
    EXPECT_EQ(a->getBestScore(), 500);
    EXPECT_EQ(getString("song_record_1"), "0;19;500;0");
    EXPECT_EQ(m->getTotalStarsNum(), 1);

    // Better score, fewer tiles: only the score changes.
    EXPECT_FALSE(m->saveBestRecord(1, 3, 900, true));
    EXPECT_EQ(a->getBestTiles(), 19);
    EXPECT_EQ(a->getBestScore(), 900);
    EXPECT_EQ(getString("song_record_1"), "0;19;900;0");

    // A daily-challenge run keeps its bests without counting stars.
    EXPECT_FALSE(m->saveBestRecord(1, 30, 900, false));
    EXPECT_EQ(a->getBestTiles(), 30);
    EXPECT_EQ(m->getTotalStarsNum(), 1);

    // Stars counted: 0 -> 5 stars takes the total from 1 to 6, past the levels 3 and 6, but a
    // call reaches one level at most.
    EXPECT_TRUE(m->saveBestRecord(2, 60, 10, true));
    EXPECT_EQ(m->getTotalStarsNum(), 6);
    // The total of 6 would already match index 2. The index lags behind until a later call that
    // earns stars moves it on.
    EXPECT_EQ(m->getCurStarsLevelIndex(), 1);
    // 3 -> 5 stars on song A adds 2 (the daily run's stars were never counted) and the next level.
    EXPECT_TRUE(m->saveBestRecord(1, 60, 900, true));
    EXPECT_EQ(m->getTotalStarsNum(), 8);
    EXPECT_EQ(m->getCurStarsLevelIndex(), 2);
    EXPECT_FALSE(m->saveBestRecord(2, 70, 10, true)); // no more stars, no level past the last
    EXPECT_EQ(m->getCurStarsLevelIndex(), 2);
    // The leading 1 remains: earning enough stars opens a stars song without changing its stored
    // lock.
    EXPECT_EQ(getString("song_record_2"), "1;70;10;0");
}

TEST_F(SongDataManagerTest, HomeSongIsStoredAnnouncedAndRestored)
{
    const std::string csv = std::string(kHeader) + "1,3,A\n2,4,B\n3,5,C\n";
    auto* m = openCatalogue(csv);
    EXPECT_EQ(m->getHomeSelectSong(), m->getSongAt(0)); // nothing stored yet
    // Taken after the catalogue is open, so that posts made while opening do not count towards the
    // one expected below.
    int posts = homeSongPosts();
    m->setHomeSelectSong(m->getSongById(5));
    EXPECT_EQ(getInt("song_home"), 5);
    EXPECT_EQ(homeSongPosts(), posts + 1);
    reopen();
    EXPECT_EQ(SongDataManager::getInstance()->getHomeSelectSong()->getID(), 5);

    setInt("song_home", 77); // a song that left the catalogue
    reopen();
    EXPECT_EQ(SongDataManager::getInstance()->getHomeSelectSong()->getID(), 3);
    // Zero cannot be a song's id, so it falls back to the first song just like an id that is not
    // in the catalogue.
    setInt("song_home", 0);
    reopen();
    EXPECT_EQ(SongDataManager::getInstance()->getHomeSelectSong()->getID(), 3);
}

TEST_F(SongDataManagerTest, LoadSongReadsTheFileOnceAndMakesItCurrent)
{
    writeFile("tiles/a.json", songOfTiles(4));
    // The file holds encoded text, and the last column of song 2's row is 1. That flag is what
    // tells the loader to decode it.
    writeFile("tiles/b.txt", tavoSaveData(songOfTiles(6)));
    writeFile("tiles/bad.json", "{\"tiles\":[");
    writeFile("outside.json", songOfTiles(2)); // present, but a song name may not climb out of tiles/
    auto* m = openCatalogue(std::string(kHeader) + "1,1,A,,a.json\n2,2,B,,b.txt,0,0,1\n3,3,C,,bad.json\n4,4,D,,gone.json\n"
                                                   "5,5,E,,../outside.json\n");
    SongData* a = m->loadSong(1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(m->getSong(), a);
    EXPECT_EQ(m->getCurPlayingSongId(), 1);
    EXPECT_TRUE(a->getIsLoaded());
    EXPECT_EQ(a->getTilesCount(), 4);
    // A second load, even after the file changed, keeps the tiles read the first time.
    writeFile("tiles/a.json", songOfTiles(9));
    m->loadSong(1);
    // loadSong takes a song id but loadOneSong a position in the list: id 1 and position 0 are the
    // same song here.
    m->loadOneSong(0);
    EXPECT_EQ(a->getTilesCount(), 4);
    EXPECT_EQ(a->getTileList().size(), 4u);

    SongData* b = m->loadSong(2); // encrypted with the codec
    EXPECT_TRUE(b->getIsLoaded());
    EXPECT_EQ(b->getTilesCount(), 6);

    // A failed read still returns the song and makes it current, so a non-null result does not
    // mean there are tiles to play. Callers have to look at getIsLoaded.
    for (int id : {3, 4, 5}) { // broken, missing, outside the resources: current but unloaded
        SongData* s = m->loadSong(id);
        ASSERT_NE(s, nullptr) << id;
        EXPECT_EQ(m->getSong(), s);
        EXPECT_FALSE(s->getIsLoaded()) << id;
        EXPECT_EQ(s->getTilesCount(), 0) << id;
    }
    EXPECT_EQ(countLogLines("tiles/bad.json"), 1);
    EXPECT_EQ(countLogLines("tiles/gone.json"), 1);

    // An unknown id does not leave the previous song in place: the current song is cleared and its
    // id reads as 0.
    EXPECT_EQ(m->loadSong(99), nullptr);
    EXPECT_EQ(m->getSong(), nullptr);
    EXPECT_EQ(m->getCurPlayingSongId(), 0);
    // Works with no current song set: it picks the first song of the catalogue and makes it
    // current.
    EXPECT_EQ(m->startLoadThemeTrialSong(), a);
    EXPECT_EQ(m->getSong(), a);
}

TEST_F(SongDataManagerTest, NextSongAfterAGame)
{
    // Songs 1 and 4 are free, 2 costs diamonds and 3 is a video song, so from song 1 there are two
    // locked songs to offer.
    auto* m = openCatalogue(std::string(kHeader) + "1,1,A\n2,2,B,,,2,50\n3,3,C,,,3,20\n4,4,D,,,0,0\n");
    // A locked diamond or video song after this one is offered first.
    EXPECT_EQ(m->getNextSongAtOver(1)->getID(), 2);
    m->getSongById(2)->setIsLockedInDB(false);
    EXPECT_EQ(m->getNextSongAtOver(1)->getID(), 3);
    // Song 2 is unlocked by now, so a search from the start also stops at song 3.
    EXPECT_EQ(m->getNextSongAtOver(99)->getID(), 3); // unknown id: searched from the start
    // Past the locked ones (or from the last song) a random other song is drawn.
    for (int seed = 0; seed < 20; ++seed) {
        // Different seeds try different draws, since a single one could miss the finished song by
        // luck. Starting from song 3 draws at random too: it is locked itself, but the search
        // covers just the songs after it, and song 4 is free.
        seedRandom(static_cast<unsigned>(seed));
        const SongData* next = m->getNextSongAtOver(4);
        ASSERT_NE(next, nullptr);
        EXPECT_NE(next->getID(), 4);
        seedRandom(static_cast<unsigned>(seed));
        const SongData* afterC = m->getNextSongAtOver(3);
        ASSERT_NE(afterC, nullptr);
        EXPECT_NE(afterC->getID(), 3);
    }
}

TEST_F(SongDataManagerTest, NextSongAfterAGameWithNoOtherSong)
{
    auto* m = openCatalogue(std::string(kHeader) + "1,8,Only\n");
    // The finished song is not offered again, which leaves nothing to draw. An unknown id rules
    // out no song, so 9 still gets song 8.
    EXPECT_EQ(m->getNextSongAtOver(8), nullptr);
    EXPECT_EQ(m->getNextSongAtOver(9)->getID(), 8);
}

TEST_F(SongDataManagerTest, NextSongForListening)
{
    auto* m = openCatalogue(std::string(kHeader) + "1,1,A\n2,2,B\n3,3,C\n");
    // Both directions wrap around: back from song 1 is 3, forward from 3 is 1. An unknown id acts
    // as if the first song were playing, so 99 gives the same answers as 1.
    const struct {
        int id;
        bool forward;
        int expected;
    } cases[] = {{1, false, 3}, {1, true, 2}, {3, true, 1}, {2, false, 1}, {99, true, 2}, {99, false, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(m->getNextSongForListen(c.id, c.forward, false)->getID(), c.expected) << c.id << c.forward;
    // With the last argument true no particular song is expected, just that there is one; the seed
    // keeps the run repeatable.
    seedRandom(5);
    EXPECT_NE(m->getNextSongForListen(1, true, true), nullptr);
}

TEST_F(SongDataManagerTest, PlayFieldConstants)
{
    writeFile("tiles/a.json", songOfTiles(2));
    auto* m = openCatalogue(std::string(kHeader) + "1,1,A,,a.json\n");
    const auto visible = visibleSize();
    EXPECT_FLOAT_EQ(m->getBlockUnitWidth(), visible.width * 0.25f);
    EXPECT_FLOAT_EQ(m->getBlockUnitHeight(), visible.height * 0.25f);
    // A song has to be loaded first, because the time per tick depends on its 480 ticks per tile.
    // With a unit height of 320 and a speed of 640, one unit takes 0.5 seconds and one tick 0.5 /
    // 480, about 0.00104 seconds.
    m->loadSong(1);
    m->setBlockMoveSpeed(640.0f);
    EXPECT_FLOAT_EQ(m->getBlockMoveSpeed(), 640.0f);
    EXPECT_FLOAT_EQ(m->getSecondPerTick(), m->getBlockUnitHeight() / 640.0f / 480.0f);
    EXPECT_FALSE(m->getIsEndlessModeSupport());
    EXPECT_FALSE(m->getIsCurrentDailyChallenge());
}

TEST_F(SongDataManagerTest, GarbageCatalogueAndRecordsAreSurvived)
{
    // A fixed seed makes a failing round come back with the same text on the next run.
    std::mt19937 rng(11);
    // Mixes digits with the characters that steer the parsers: commas, quotes, line ends,
    // semicolons and two bytes outside ASCII. The repeated commas are drawn more often, and the -
    // 1 used when drawing leaves out the terminating zero.
    const char alphabet[] = "0123456789,,,\"\"\n\r;-x ./\\\xff\x80";
    for (int round = 0; round < 6; ++round) {
        std::string csv = kHeader;
        for (int i = 0; i < 2000; ++i)
            csv += alphabet[rng() % (sizeof alphabet - 1)];
        for (int id = 1; id < 8; ++id) {
            std::string record;
            for (int i = 0; i < 12; ++i)
                record += alphabet[rng() % (sizeof alphabet - 1)];
            setString(("song_record_" + std::to_string(id)).c_str(), record);
        }
        auto* m = openCatalogue(csv);
        m->loadAllSongs();
        for (const SongData* song : m->getSongList()) {
            // Whatever the text holds, a row has to carry an id above zero to become a song, so
            // negative ids are rejected too.
            EXPECT_GT(song->getID(), 0);
            EXPECT_FALSE(song->getIsLoaded());
        }
        // The results are ignored because the list may hold any number of songs; what matters is
        // that the calls return.
        m->getNextSongAtOver(1);
        m->getNextSongForListen(1, false, false);
    }
}
