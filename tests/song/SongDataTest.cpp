/*
 * Exercises a song without the catalogue: JSON text is parsed into tempo, tick unit, tiles and
 * notes, and from these come tile lengths, the maximum score and the star thresholds. A load
 * either succeeds as a whole and replaces the tiles or fails and leaves the song as it was. Star
 * and lock rules that need no tiles are tested through setters alone. Songs, tiles and notes are
 * reference counted, so the tests release what they create.
 */
#include "song/SongData.h"

#include "song/SongNoteData.h"
#include "song/SongTileData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Owns a fresh song for one test.
struct Song {
    // Holds the one reference that new gives, and the destructor gives it up. Do not copy the
    // struct: the copy would release the same reference again.
    SongData* song = new SongData();
    ~Song() { song->release(); }
    SongData* operator->() const { return song; }
};

// The notes are raw JSON objects joined by commas; an empty string gives a tile with an empty note
// list.
std::string tile(int start, int duration, const std::string& notes)
{
    return "{\"start\":" + std::to_string(start) + ",\"duration\":" + std::to_string(duration) + ",\"notes\":[" +
           notes + "]}";
}

// The head holds the keys before the tiles, so a test can change or leave out tempo and tick unit.
std::string songJson(const std::string& tiles, const std::string& head = "\"bpm\":120,\"tickPerTile\":480")
{
    return "{" + head + ",\"tiles\":[" + tiles + "]}";
}

// A song of n one-note tiles.
std::string plainSong(int n)
{
    std::string tiles;
    for (int i = 0; i < n; ++i)
        tiles += (i ? "," : "") + tile(i * 480, 480, "{\"id\":40,\"appear\":0}");
    return songJson(tiles);
}

} // namespace

TEST(SongData, ReadsTempoTicksTilesAndNotes)
{
    Song s;
    // The keys "extra" and "x" are unknown to the reader and must not make the load fail.
    ASSERT_TRUE(s->loadFromJson(songJson(tile(0, 720, "{\"id\":39,\"appear\":0,\"main\":true},{\"id\":43,\"appear\":240}") +
                                             "," + tile(720, 480, "{\"id\":44,\"appear\":10,\"main\":false,\"x\":1}"),
                                         "\"bpm\":120.9,\"tickPerTile\":480,\"extra\":[1]")));
    EXPECT_EQ(s->getBeatsPerMinute(), 120.0f);
    EXPECT_EQ(s->getTickPerTile(), 480);
    ASSERT_EQ(s->getTilesCount(), 2);
    const SongTileData* first = s->getTileAt(0);
    EXPECT_EQ(first->getStartTick(), 0);
    EXPECT_EQ(first->getDurationTick(), 720);
    EXPECT_FLOAT_EQ(first->getTileLength(), 1.5f);
    EXPECT_EQ(first->getNoteDataCount(), 2);
    ASSERT_EQ(first->getNoteList().size(), 2u);
    const SongNoteData* main = first->getNoteList()[0];
    EXPECT_EQ(main->getNoteID(), 39);
    // "main" affects just the volume: true gives 1.0, while false or a missing key gives 0.0. The
    // main-note flag asked for next stays false even here.
    EXPECT_EQ(main->getVolume(), 1.0f);
    EXPECT_FALSE(main->getIsMainNote());
    EXPECT_EQ(main->getDurationTick(), 0);
    const SongNoteData* plain = first->getNoteList()[1];
    EXPECT_EQ(plain->getNoteID(), 43);
    EXPECT_EQ(plain->getAppearTick(), 240);
    EXPECT_EQ(plain->getVolume(), 0.0f);
    EXPECT_EQ(s->getTileAt(1)->getNoteList()[0]->getVolume(), 0.0f); // "main": false
    EXPECT_EQ(s->getTileAt(2), nullptr);
    EXPECT_FALSE(s->getIsLoaded()); // the catalogue sets it
}

TEST(SongData, TempoIsTruncatedTowardZero)
{
    // The case of -3.7 tells cutting off the fraction from rounding down, which would give -4.
    const std::pair<std::string, float> cases[] = {{"120.9", 120.0f}, {"120", 120.0f}, {"-3.7", -3.0f}, {"0.99", 0.0f}};
    for (const auto& [bpm, expected] : cases) {
        Song s;
        ASSERT_TRUE(s->loadFromJson(songJson("", "\"bpm\":" + bpm + ",\"tickPerTile\":480"))) << bpm;
        EXPECT_EQ(s->getBeatsPerMinute(), expected) << bpm;
    }
}

TEST(SongData, MaxScoreCountsLongTilesByTheirRoundedUpLength)
{
    // A short tile scores 1; from a length of 1.5 the score is the length rounded up, plus 1. So
    // 700 / 480 = 1.46 gives 1, 720 / 480 = 1.5 gives 2 + 1 = 3, and 1000 / 480 = 2.08 gives 3 + 1
    // = 4.
    const struct {
        int duration;
        float length;
        int score;
    } cases[] = {
        {480, 1.0f, 1}, {700, 700.0f / 480.0f, 1}, {720, 1.5f, 3}, {960, 2.0f, 3}, {1000, 1000.0f / 480.0f, 4},
        {240, 0.5f, 1},
    };
    for (const auto& c : cases) {
        Song s;
        ASSERT_TRUE(s->loadFromJson(songJson(tile(0, c.duration, "{\"id\":1,\"appear\":0}"))));
        EXPECT_FLOAT_EQ(s->getTileAt(0)->getTileLength(), c.length) << c.duration;
        EXPECT_EQ(s->getMaxScore(), c.score) << c.duration;
    }
    Song sum;
    ASSERT_TRUE(sum->loadFromJson(songJson(tile(0, 720, "{\"id\":1}") + "," + tile(720, 700, "{\"id\":2}") + "," +
                                           tile(1420, 1000, "{\"id\":3}"))));
    EXPECT_EQ(sum->getMaxScore(), 3 + 1 + 4);
}

TEST(SongData, TilesWithoutNotesAreDropped)
{
    Song s;
    ASSERT_TRUE(s->loadFromJson(songJson(tile(0, 480, "") + "," + tile(480, 480, "{\"id\":5,\"appear\":0}") + "," +
                                         "{\"start\":960,\"duration\":960}" + "," + tile(1920, 960, "{\"id\":6}"))));
    // An empty note list and a missing one both drop the tile. The tiles left keep their own start
    // ticks; they do not move up to close the gap.
    ASSERT_EQ(s->getTilesCount(), 2);
    EXPECT_EQ(s->getTileAt(0)->getStartTick(), 480);
    EXPECT_EQ(s->getTileAt(1)->getStartTick(), 1920);
    EXPECT_EQ(s->getMaxScore(), 1 + 3);
}

TEST(SongData, MissingKeysReadAsZeroOrEmpty)
{
    Song s;
    // The tick unit is given because a tile with notes needs one. The "{}" below has no tiles and
    // loads without it.
    ASSERT_TRUE(s->loadFromJson("{\"tickPerTile\":480,\"tiles\":[{\"notes\":[{}]}]}"));
    EXPECT_EQ(s->getBeatsPerMinute(), 0.0f);
    ASSERT_EQ(s->getTilesCount(), 1);
    EXPECT_EQ(s->getTileAt(0)->getStartTick(), 0);
    EXPECT_EQ(s->getTileAt(0)->getDurationTick(), 0);
    EXPECT_EQ(s->getTileAt(0)->getNoteList()[0]->getNoteID(), 0);
    Song empty;
    ASSERT_TRUE(empty->loadFromJson("{}"));
    EXPECT_EQ(empty->getTilesCount(), 0);
}

TEST(SongData, BrokenFilesFailAndLeaveTheSongAsItWas)
{
    // Integer keys accept no strings, no fractions and no number beyond 32 bits such as
    // 3000000000. One bad value anywhere fails the whole text.
    const char* broken[] = {
        "",
        "[]",
        "42",
        "{\"bpm\":120,\"tickPerTile\":480,\"tiles\":[",
        "{\"bpm\":\"fast\",\"tiles\":[]}",
        "{\"tickPerTile\":480,\"tiles\":{}}",
        "{\"tickPerTile\":480,\"tiles\":[1]}",
        "{\"tickPerTile\":480,\"tiles\":[{\"start\":\"0\",\"notes\":[{}]}]}",
        "{\"tickPerTile\":480,\"tiles\":[{\"start\":0.5,\"notes\":[{}]}]}",
        "{\"tickPerTile\":480,\"tiles\":[{\"notes\":{}}]}",
        "{\"tickPerTile\":480,\"tiles\":[{\"notes\":[7]}]}",
        "{\"tickPerTile\":480,\"tiles\":[{\"notes\":[{\"id\":3000000000}]}]}",
        // Lengths divide by the tick unit: without one the tiles cannot be laid out.
        "{\"tickPerTile\":0,\"tiles\":[{\"notes\":[{}]}]}",
        "{\"tiles\":[{\"notes\":[{}]}]}",
        "{\"tickPerTile\":-480,\"tiles\":[{\"notes\":[{}]}]}",
    };
    for (const char* text : broken) {
        Song s;
        // Loads a good song first, so that a failed load which had already cleared or replaced
        // something would show up in the comparisons below.
        ASSERT_TRUE(s->loadFromJson(plainSong(3)));
        const std::string before = s->toJson();
        std::string error;
        EXPECT_FALSE(s->loadFromJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(s->getTilesCount(), 3) << text;
        EXPECT_EQ(s->getMaxScore(), 3) << text;
        EXPECT_EQ(s->toJson(), before) << text;
    }
}

TEST(SongData, DeeplyNestedTextDoesNotExhaustTheStack)
{
    Song s;
    // A parser that calls itself once per bracket would overflow the stack and end the whole test
    // run, so the depth has to be refused before that.
    EXPECT_FALSE(s->loadFromJson("{\"tiles\":" + std::string(200000, '[')));
}

TEST(SongData, LoadingAgainReplacesTheTiles)
{
    Song s;
    ASSERT_TRUE(s->loadFromJson(plainSong(4)));
    // The same four tiles again: if a load appended, the list would hold 8 and the score would be
    // 8.
    ASSERT_TRUE(s->loadFromJson(plainSong(4)));
    EXPECT_EQ(s->getTilesCount(), 4);
    EXPECT_EQ(s->getTileList().size(), 4u);
    EXPECT_EQ(s->getMaxScore(), 4);
    ASSERT_TRUE(s->loadFromJson(plainSong(2)));
    EXPECT_EQ(s->getTileList().size(), 2u);
}

TEST(SongData, WriterOutputLoadsBackToTheSameTiles)
{
    Song s;
    ASSERT_TRUE(s->loadFromJson(songJson(tile(0, 720, "{\"id\":39,\"appear\":0,\"main\":true},{\"id\":43,\"appear\":240}") +
                                         "," + tile(720, 480, "{\"id\":44,\"appear\":10}"), "\"bpm\":98.6,\"tickPerTile\":240")));
    const std::string json = s->toJson();
    // rfind from position 0 can match just at the start, so this checks a prefix. The tempo is
    // written as it was stored, 98 and not 98.6.
    EXPECT_EQ(json.rfind("{\"bpm\":98,\"tickPerTile\":240,\"author\":\"\",\"tiles\":[{\"start\":0,\"duration\":720,", 0), 0u)
        << json;
    // The writer leaves out "main", so a note's volume of 1.0 does not survive a round trip.
    EXPECT_EQ(json.find("main"), std::string::npos);
    Song copy;
    ASSERT_TRUE(copy->loadFromJson(json));
    EXPECT_EQ(copy->toJson(), json);
    EXPECT_EQ(copy->getMaxScore(), s->getMaxScore());
    Song noTempo;
    ASSERT_TRUE(noTempo->loadFromJson("{\"tickPerTile\":480}"));
    // A missing tempo reads as 0 but is written as 90, so this song would load back with a
    // different tempo.
    EXPECT_EQ(noTempo->toJson().rfind("{\"bpm\":90,", 0), 0u);
}

TEST(SongData, StarsFollowTheThresholdTable)
{
    Song s;
    ASSERT_TRUE(s->loadFromJson(plainSong(30)));
    // Thresholds for 30 tiles: 9.99999, 19.99998, 30, 45, 60.
    const struct {
        // The need is the gap to the next threshold with its fraction cut off: at 10 tiles
        // 19.99998 - 10 gives 9. At 9 tiles 0.99999 gives 0 although the star is still one tile
        // away. At five stars the next count stays 5 and the need 0.
        int tiles, stars, next, need;
    } cases[] = {
        {-1, 0, 1, 10}, {0, 0, 1, 9},  {9, 0, 1, 0},  {10, 1, 2, 9},  {19, 1, 2, 0},  {20, 2, 3, 10},
        {29, 2, 3, 1},  {30, 3, 4, 15}, {44, 3, 4, 1}, {45, 4, 5, 15}, {59, 4, 5, 1}, {60, 5, 5, 0},
        {75, 5, 5, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(s->getStarCountByTiles(c.tiles), c.stars) << c.tiles;
        EXPECT_EQ(s->getNextStarCount(c.tiles), c.next) << c.tiles;
        EXPECT_EQ(s->getNextStarMoreTilesNeed(c.tiles), c.need) << c.tiles;
    }
    s->setBestTiles(45);
    EXPECT_EQ(s->getStarCount(), 4);
}

TEST(SongData, ThresholdsUseTheStoredFractionsNotExactThirds)
{
    // 0.333333 x 3,000,000 = 999,999 (float 999998.94); an exact third would give 1,000,000.
    Song s;
    // The count alone feeds the thresholds, so there is no need to build three million tiles.
    s->setTilesCount(3000000);
    EXPECT_EQ(s->getStarCountByTiles(999999), 1);
    EXPECT_EQ(s->getStarCountByTiles(999998), 0);
}

TEST(SongData, ASongWithoutTilesEarnsNoStars)
{
    Song s;
    ASSERT_TRUE(s->loadFromJson("{\"bpm\":100,\"tickPerTile\":480,\"tiles\":[]}"));
    // With no tiles the thresholds would all be 0 and any run would pass them; the song must earn
    // nothing instead.
    for (int tiles : {0, 1, 100}) {
        EXPECT_EQ(s->getStarCountByTiles(tiles), 0);
        EXPECT_EQ(s->getNextStarMoreTilesNeed(tiles), 0);
    }
    s->setBestTiles(12);
    EXPECT_EQ(s->getStarCount(), 0);
}

TEST(SongData, LockAndAvailabilityByUnlockType)
{
    // Locked and available are not opposites: a diamond song with a price of 0 is locked yet
    // playable, and type 7 is neither. Stars songs open once the total reaches their value, while
    // types 2 and 3 follow the stored lock however many stars there are.
    const struct {
        int type, value;
        bool lockedInDb;
        int totalStars;
        bool lockedActually, available;
    } cases[] = {
        {0, 0, true, 0, false, true},    {1, 10, true, 9, true, false},   {1, 10, false, 10, false, true},
        {2, 100, true, 50, true, false}, {2, 100, false, 0, false, true}, {2, 0, true, 0, true, true},
        {3, 60, true, 99, true, false},  {3, 60, false, 0, false, true},  {7, 0, false, 99, false, false},
    };
    for (const auto& c : cases) {
        Song s;
        s->setUnlockType(static_cast<SONG_UNLOCK_TYPE>(c.type));
        s->setUnlockVal(c.value);
        s->setIsLockedInDB(c.lockedInDb);
        EXPECT_EQ(s->getIsLockedActually(c.totalStars), c.lockedActually) << c.type << " " << c.value;
        EXPECT_EQ(s->isAvailableForPlay(c.totalStars), c.available) << c.type << " " << c.value;
    }
}

TEST(SongData, DefaultsOfAFreshSong)
{
    Song s;
    EXPECT_EQ(s->getModelType(), DATA_MODEL_TYPE_SONG);
    EXPECT_TRUE(s->getIsLockedInDB());
    EXPECT_FALSE(s->getIsLoaded());
    EXPECT_EQ(s->getTitle(), "");
    EXPECT_EQ(s->getAuthor(), "");
    EXPECT_EQ(s->getUnlockType(), SONG_UNLOCK_TYPE_FREE);
}

TEST(SongTileData, MainNoteQueries)
{
    auto* tile = new SongTileData();
    // A tile without main notes has nothing left to finish, so it counts as completed.
    EXPECT_TRUE(tile->isMainCompleted());
    const struct {
        int id, appear, duration;
        bool main, completed;
    } notes[] = {{40, 0, 100, true, true}, {41, 50, 400, true, false}, {40, 300, 50, false, false},
                 {42, 200, 120, true, true}};
    for (const auto& n : notes) {
        auto* note = new SongNoteData();
        note->setNoteID(n.id);
        note->setAppearTick(n.appear);
        note->setDurationTick(n.duration);
        note->setIsMainNote(n.main);
        note->setIsMainCompleted(n.completed);
        tile->addNote(note);
        // The tile takes its own reference. Releasing ours afterwards leaves the tile as the sole
        // owner, and the note lives on in its list.
        EXPECT_EQ(note->getReferenceCount(), 2u);
        note->release();
    }
    EXPECT_FALSE(tile->isMainCompleted());
    // Id 40 occurs twice, so the main and completed flags decide which note is returned. Both must
    // match: note 41 is main but unfinished, so asking for a completed one gives null.
    EXPECT_EQ(tile->getNoteByNum(40, false, false), tile->getNoteList()[2]);
    EXPECT_EQ(tile->getNoteByNum(40, true, true), tile->getNoteList()[0]);
    EXPECT_EQ(tile->getNoteByNum(41, true, true), nullptr);
    tile->calcDurationTickByMainNotes();
    EXPECT_EQ(tile->getDurationTick(), 320); // 200 + 120; the unfinished 450 does not count
    // With 41 finished the tile is complete, although the third note is still open: it is not a
    // main note.
    tile->getNoteList()[1]->setIsMainCompleted(true);
    EXPECT_TRUE(tile->isMainCompleted());
    tile->release();
}
