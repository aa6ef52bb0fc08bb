/*
 * Drives single tiles through touches and frames and checks their score, sounds and callbacks. A
 * tile is built from a one-tile song, or directly as a start or error tile, put in a running scene
 * and given a listener. Touching a short tile finishes it at once; a long tile scores one on the
 * touch and then climbs frame by frame to its top for the rest. Notes that are not sounded
 * directly end up in the song manager's waiting queue, so the tests look at both places.
 */
#include "gameplay/TileNode.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "gameplay/TileNoteNode.h"
#include "platform/SoundNotePlayer.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "song/SongTileData.h"
#include "song/SoundWaitingForPlay.h"
#include "tests/gameplay/SongJson.h"
#include "tests/support/GameplayHarness.h"

namespace {

class TileNodeTest : public GameplayTest {
protected:
    // A tile of the song's first tile, listening, with its bottom-left corner at (x, y).
    TileNode* placeTile(const TileDef& def, float x = 180, float y = 100) {
        SongData* song = useSong(songJson({def}));
        engine::Scene* scene = runScene();
        TileNode* tile = TileNode::create(song->getTileList().front());
        tile->setPosition(x, y);
        tile->setTouchStartCallback([this](engine::Ref*) { ++started; });
        tile->setTouchEndCallback([this](engine::Ref*) { ++ended; });
        scene->addChild(tile);
        tile->addListener();
        return tile;
    }
    // Counts of the touch callbacks, summed over every tile a test places.
    int started = 0, ended = 0;
};

TEST_F(TileNodeTest, LengthDecidesShortOrLongAndTheHeight) {
    struct Case {
        int duration;
        bool isLong;
        float length;
    };
    // The length is duration over 480 ticks per tile. 672 ticks make 1.4, which still counts as
    // short and is drawn as exactly 1.0; 720 make 1.5, which is long and keeps its real length.
    for (const Case& c : {Case{480, false, 1.0f}, Case{672, false, 1.0f}, Case{720, true, 1.5f}, Case{1440, true, 3.0f}}) {
        TileNode* tile = placeTile({0, c.duration, {{40, 0}}});
        EXPECT_EQ(tile->getIsLongTile(), c.isLong) << c.duration;
        EXPECT_FLOAT_EQ(tile->getTileLength(), c.length) << c.duration;
        EXPECT_FLOAT_EQ(tile->getHeight(), c.length * unitHeight()) << c.duration;
        EXPECT_FLOAT_EQ(tile->getWidth(), unitWidth());
    }
}

TEST_F(TileNodeTest, AShortTilePlaysEarlyNotesAtTheTapAndQueuesLaterOnes) {
    // The cut lies between ticks 10 and 11: notes 40 and 44 sound with the tap, while 47 and 52
    // are queued with their appear tick times the seconds per tick as the wait.
    TileNode* tile = placeTile({0, 480, {{40, 0}, {44, 10}, {47, 11}, {52, 240}}});
    takeSounds("");
    tap(270, 150);
    EXPECT_TRUE(tile->getIsPlayed());
    EXPECT_EQ(tile->getScore(), 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, 1);
    const auto now = takeSounds("notes/");
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0].file, "notes/40.mp3");
    EXPECT_EQ(now[1].file, "notes/44.mp3");
    const auto& waiting = SongDataManager::getInstance()->getWaitingList();
    ASSERT_EQ(waiting.size(), 2u);
    const float spt = SongDataManager::getInstance()->getSecondPerTick();
    EXPECT_FLOAT_EQ(waiting[0]->getWaitingTime(), 11 * spt);
    EXPECT_FLOAT_EQ(waiting[1]->getWaitingTime(), 240 * spt);
    // A played short tile gives up its listener by itself.
    EXPECT_FALSE(tile->hasListener());
}

TEST_F(TileNodeTest, ASecondTouchOnAPlayedTileIsIgnored) {
    TileNode* tile = placeTile({0, 480, {{40, 0}}});
    // The field's answer for a tile that is not a start tile.
    tile->setTouchCheckCallback([](engine::Ref* sender) { return !static_cast<TileNode*>(sender)->getIsPlayed(); });
    tap(270, 150);
    // The first tap removed the listener. Without adding it again the second tap would not reach
    // the tile, and the touch check would go untested.
    tile->addListener();
    takeSounds("");
    tap(270, 150, 2);
    EXPECT_EQ(tile->getScore(), 1);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(takeSounds("notes/").empty());
}

TEST_F(TileNodeTest, ALongTileTouchedHighUpDoesNothingButStillTakesTheTouch) {
    TileNode* tile = placeTile({0, 1440, {{40, 0}}});
    int behind = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Counts the touches that get past the tile. A count of zero shows that the tile swallowed the
    // touch although it did not play.
    listener->onTouchBegan = [&behind](engine::Touch*, engine::Event*) {
        ++behind;
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    // The limit is 1.6 standard heights above the tile's bottom edge at y = 100: 10 above it is
    // refused, 10 below it plays.
    touchDown(270, 100 + 1.6f * unitHeight() + 10);
    EXPECT_FALSE(tile->getIsPlayed());
    EXPECT_EQ(behind, 0);
    touchUp(270, 100 + 1.6f * unitHeight() + 10);
    touchDown(270, 100 + 1.6f * unitHeight() - 10, 1);
    EXPECT_TRUE(tile->getIsPlayed());
    // The listener refers to the local behind, so it must not outlive this test.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(TileNodeTest, ALongTileHeldToItsTopScoresOnePlusItsLengthAndSoundsEveryMarker) {
    // Notes with the same appear tick share a marker, so ticks 0, 0, 400 and 800 give three spots,
    // the first with two notes.
    TileNode* tile = placeTile({0, 1200, {{40, 0}, {44, 0}, {47, 400}, {52, 800}}});
    ASSERT_EQ(tile->getNoteSpots().size(), 3u);
    EXPECT_EQ(tile->getNoteSpots()[0]->getNotes().size(), 2u);
    takeSounds("");
    touchDown(270, 110);
    EXPECT_EQ(tile->getScore(), 1);
    std::vector<std::string> heard;
    int frames = 0;
    while (!tile->getIsReachedTop() && frames < 600) {
        step();
        ++frames;
        // Sounds are collected every frame to keep their order; the first pass also picks up those
        // started by the touch itself.
        for (const auto& s : takeSounds("notes/")) heard.push_back(s.file);
    }
    ASSERT_TRUE(tile->getIsReachedTop());
    EXPECT_EQ(ended, 1);
    // One for the touch and 2 for the length: 1200 / 480 = 2.5, of which the half earns nothing.
    EXPECT_EQ(tile->getScore(), 1 + 2);
    // Markers compressed above the top are queued rather than lost.
    const size_t queued = SongDataManager::getInstance()->getWaitingList().size();
    EXPECT_EQ(heard.size() + queued, 4u);
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0], "notes/40.mp3");
    EXPECT_EQ(heard[1], "notes/44.mp3");
    // Letting go after the top was reached must not report the end a second time.
    touchUp(270, 110);
    EXPECT_EQ(ended, 1);
}

TEST_F(TileNodeTest, ALongTileReleasedEarlyScoresOne) {
    TileNode* tile = placeTile({0, 1440, {{40, 0}, {44, 960}}});
    touchDown(270, 110);
    step(5);
    touchUp(270, 110);
    EXPECT_EQ(ended, 1);
    // Releasing freezes the climb: 30 more frames change neither the pressed height nor the score.
    const float top = tile->getPressTopHeight();
    step(30);
    EXPECT_EQ(tile->getScore(), 1);
    EXPECT_FALSE(tile->getIsReachedTop());
    EXPECT_FLOAT_EQ(tile->getPressTopHeight(), top);
}

TEST_F(TileNodeTest, SlidingOffAHeldLongTileLetsItClimbToItsTopForTheFullScore) {
    TileNode* tile = placeTile({0, 960, {{40, 0}}});
    touchDown(270, 110);
    // x = 600 is well to the right of the tile. Sliding off ends the touch but not the climb, so
    // the later touchUp reports nothing and the end callback waits for the top, unlike a release
    // on the tile.
    touchMove(600, 110);
    EXPECT_FALSE(tile->getIsTouching());
    touchUp(600, 110);
    EXPECT_EQ(ended, 0);
    step(120);
    EXPECT_TRUE(tile->getIsReachedTop());
    EXPECT_EQ(tile->getScore(), 1 + 2);
    EXPECT_EQ(ended, 1);
}

TEST_F(TileNodeTest, TheStartTileWaitsForTheSamplesAndThePreloadNotice) {
    // The flag has to be down before the start tile is made, so that it comes up with its spinner
    // showing.
    SoundNotePlayer::getInstance()->setIsNotesPreloaded(false);
    useSong(songJson(shortTiles(2)));
    engine::Scene* scene = runScene();
    TileNode* start = TileNode::create(BLOCK_TYPE_START, 1.0f);
    start->setPosition(180, 320);
    scene->addChild(start);
    start->addListener();
    engine::Node* spinner = start->getChildByName("block_start_loading.png");
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisible());
    // Each turn is -45 degrees and takes 12 frames, so 25 frames hold two turns and end at -90.
    step(25);  // two turns of the spinner at one every 0.2 s
    EXPECT_FLOAT_EQ(spinner->getRotation(), -90.0f);
    tap(270, 400);
    EXPECT_FALSE(start->getIsPlayed());

    SoundNotePlayer::getInstance()->onNotesPreloadCompleted();
    stepSeconds(0.55);  // the notice follows the flag by half a second
    EXPECT_FALSE(spinner->isVisible());
    // The spinner must stop turning as well as hide, which the unchanged rotation after 30 frames
    // shows.
    const float turned = spinner->getRotation();
    step(30);
    EXPECT_FLOAT_EQ(spinner->getRotation(), turned);
    tap(270, 400);
    EXPECT_TRUE(start->getIsPlayed());
}

TEST_F(TileNodeTest, AnErrorMarkerNeverTakesATouch) {
    useSong(songJson(shortTiles(2)));
    engine::Scene* scene = runScene();
    TileNode* error = TileNode::create(BLOCK_TYPE_ERROR, 1.0f);
    error->setPosition(0, 0);
    scene->addChild(error);
    error->addListener();
    // The point lies inside the marker placed at the origin, and addListener was called, so only
    // the tile's type can keep it from being played.
    tap(90, 100);
    EXPECT_FALSE(error->getIsPlayed());
}

}  // namespace
