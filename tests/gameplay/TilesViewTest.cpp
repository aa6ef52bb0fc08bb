/*
 * Runs the whole playing field: laying out tiles from a song, scrolling, judging taps and keys,
 * ending a run and reviving it. The usual path is makeField, a tap on the start tile at index 0,
 * then frames that move the tiles down until one is missed, a wrong tap is made or the song runs
 * out. The field stops at once but calls the game-over callback about a second later, so tests
 * step past that delay before they check it or call relive. Song tiles begin at index 1 of
 * getTiles, one above their index in the song. Flags that change the layout, such as the daily
 * challenge, are set before the field is created.
 */
#include "gameplay/TilesView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "desktop/Autoplay.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/events/NotificationCenter.h"
#include "engine/label/Label.h"
#include "i18n/CStrinCfg.h"
#include "engine/scene/Scene.h"
#include "gameplay/TileNode.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "tests/gameplay/SongJson.h"
#include "tests/support/GameplayHarness.h"

namespace {

class TilesViewTest : public GameplayTest {
protected:
    // The song is loaded first because TilesView::create already places tiles. The callbacks only
    // count, which lets a test check that each event came and how often.
    TilesView* makeField(const std::vector<TileDef>& tiles, int bpm = 60) {
        useSong(songJson(tiles, bpm));
        engine::Scene* scene = runScene();
        TilesView* field = TilesView::create();
        field->setGameStartCallback([this](engine::Ref*) { ++starts; });
        field->setGameProgressCallback([this](engine::Ref*) { ++progress; });
        field->setGameScoringCallback([this](engine::Ref*) { ++scorings; });
        field->setGameOverCallback([this](engine::Ref*) { ++overs; });
        scene->addChild(field);
        return field;
    }
    TileNode* tileAt(TilesView* field, size_t i) { return field->getTiles().at(i); }
    // The default point is 30 above the bottom edge, not the middle of the height, so that it also
    // falls in the low part of a long tile that accepts touches.
    engine::Vec2 centreOf(TileNode* tile, float up = 30) {
        return {tile->getPositionX() + tile->getWidth() / 2, tile->getPositionY() + up};
    }
    // The position is read at the time of the tap because tiles move with each frame, and every
    // tap gets a fresh touch id.
    void tapTile(TileNode* tile) {
        const engine::Vec2 p = centreOf(tile);
        tap(p.x, p.y, nextTouchId++);
    }
    void tapStart(TilesView* field) { tapTile(tileAt(field, 0)); }
    // Steps until the field stops (or the limit), returning the frames stepped.
    int stepUntilStopped(TilesView* field, int limit = 60 * 60) {
        int frames = 0;
        while (field->getIsGameStarted() && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }

    int starts = 0, progress = 0, scorings = 0, overs = 0;
    int nextTouchId = 1;
};

TEST_F(TilesViewTest, StartTileTakesColumnOneOrTwoFromTheSharedGeneratorOneRowUp) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        // The generator is seeded twice: once to predict the draw, once so that the field gets the
        // same one. This holds only while the start column is the first number drawn after
        // seeding, so an extra draw in useSong or earlier in create would break it.
        engine::seedRandom(seed);
        const int expected = engine::random() % 2 + 1;
        engine::seedRandom(seed);
        useSong(songJson(shortTiles(8)));
        TilesView* field = TilesView::create();
        TileNode* start = field->getTiles().at(0);
        EXPECT_EQ(start->getBlockType(), BLOCK_TYPE_START);
        EXPECT_EQ(start->getColIndex(), expected) << "seed " << seed;
        EXPECT_FLOAT_EQ(start->getPositionX(), expected * unitWidth());
        EXPECT_FLOAT_EQ(start->getPositionY(), unitHeight());
        EXPECT_TRUE(start->hasListener());
    }
}

TEST_F(TilesViewTest, FillsOneAndAHalfScreensAndPlacesTilesByTheirTicks) {
    std::vector<TileDef> tiles = shortTiles(30);
    // The start moves from 1440 to 960 + 720 = 1680, and the loop below shifts the later tiles to
    // keep them 480 apart. In the field this tile has index 4, so it sits 720 / 480 = 1.5 heights
    // above index 3.
    tiles[3].start = tiles[2].start + 720;  // half a tile of gap after tile 3
    for (size_t i = 4; i < tiles.size(); ++i) tiles[i].start = tiles[i - 1].start + 480;
    TilesView* field = makeField(tiles);
    const auto& list = field->getTiles();
    ASSERT_GE(list.size(), 6u);
    // The first tile sits on the start tile; then each bottom edge follows the tick difference.
    EXPECT_FLOAT_EQ(list.at(1)->getPositionY(), 2 * unitHeight());
    EXPECT_FLOAT_EQ(list.at(2)->getPositionY(), 3 * unitHeight());
    EXPECT_FLOAT_EQ(list.at(4)->getPositionY(), list.at(3)->getPositionY() + 1.5f * unitHeight());
    // Filling goes on until the next free height reaches 1.5 * 1280 = 1920 and then stops, so the
    // last tile but one must still begin below that line.
    EXPECT_GE(field->getNextPlaceHeight(), 1.5f * 1280);
    EXPECT_LT(list.at(list.size() - 2)->getPositionY(), 1.5f * 1280);
    for (size_t i = 1; i < list.size(); ++i) {
        EXPECT_EQ(list.at(i)->getRowIndex(), static_cast<int>(i));
        EXPECT_NE(list.at(i)->getColIndex(), list.at(i - 1)->getColIndex()) << "tile " << i;
    }
}

TEST_F(TilesViewTest, TilesOfEqualStartAreStackedInAnotherColumn) {
    // Both tiles start at tick 0, so the tick difference alone would put them at the same height;
    // the second goes on top of the first instead.
    TilesView* field = makeField({{0, 480, {{40, 0}}}, {0, 480, {{44, 0}}}, {480, 480, {{47, 0}}}});
    TileNode* first = tileAt(field, 1);
    TileNode* second = tileAt(field, 2);
    EXPECT_FLOAT_EQ(second->getPositionY(), first->getPositionY() + first->getHeight());
    EXPECT_NE(second->getColIndex(), first->getColIndex());
}

TEST_F(TilesViewTest, ATileStartingInsideAShortTileGoesTwoColumnsAway) {
    // Duration 400 < 480 ticks makes every tile "short"; each next one starts 200 ticks in.
    std::vector<TileDef> tiles;
    for (int i = 0; i < 12; ++i) tiles.push_back({i * 200, 400, {{40, 0}}});
    TilesView* field = makeField(tiles);
    const auto& list = field->getTiles();
    // Two columns on, modulo 4, makes the tiles alternate, for instance 1, 3, 1, 3. The check
    // starts at index 2 because the first song tile follows the start tile, not an overlapping
    // one.
    for (size_t i = 2; i < list.size(); ++i)
        EXPECT_EQ(list.at(i)->getColIndex(), (list.at(i - 1)->getColIndex() + 2) % 4) << "tile " << i;
}

TEST_F(TilesViewTest, AOneTileSongWrapsOnceWithAGapOfThreeSecondsOfTravel) {
    TilesView* field = makeField({{0, 480, {{40, 0}}}});
    const auto& list = field->getTiles();
    // The start tile, the song's tile and the same tile again from the second pass.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(field->getSongPlayTimes(), 2);
    EXPECT_TRUE(field->getIsSongFinished());
    const float speed = SongDataManager::getInstance()->getBlockMoveSpeed();
    // The speed is in height per second, so three times the speed is three seconds of travel,
    // added on top of the first tile's own height.
    EXPECT_FLOAT_EQ(list.at(2)->getPositionY(), list.at(1)->getPositionY() + unitHeight() + 3 * speed);
    EXPECT_EQ(list.at(2)->getRowIndex(), 2);
}

TEST_F(TilesViewTest, ADailyChallengeEndsAfterOnePass) {
    SongDataManager::getInstance()->setIsCurrentDailyChallenge(true);
    TilesView* field = makeField({{0, 480, {{40, 0}}}});
    EXPECT_EQ(field->getTiles().size(), 2u);
    // The pass count stays at 0 because the song ended without wrapping, unlike the same song in
    // endless repetition above.
    EXPECT_EQ(field->getSongPlayTimes(), 0);
    EXPECT_TRUE(field->getIsSongFinished());
}

TEST_F(TilesViewTest, TheSpeedGrowsEveryFrameOnceTheSongHasWrapped) {
    SongDataManager* songs = SongDataManager::getInstance();
    // Forty tiles more than fill the first 1.5 screens, so this song has not wrapped and must
    // scroll at a constant speed.
    TilesView* many = makeField(shortTiles(40));
    tapStart(many);
    const float v0 = songs->getBlockMoveSpeed();
    const float y0 = tileAt(many, 1)->getPositionY();
    step(10);
    EXPECT_EQ(many->getSongPlayTimes(), 0);
    EXPECT_FLOAT_EQ(songs->getBlockMoveSpeed(), v0);
    EXPECT_NEAR(tileAt(many, 1)->getPositionY(), y0 - 10 * v0 / 60, 1e-3);

    // A one-tile song has wrapped while filling the screen: every frame moves at the speed read
    // before that frame's increase.
    TilesView* wrapped = makeField({{0, 480, {{40, 0}}}});
    tapStart(wrapped);
    const float v = songs->getBlockMoveSpeed();
    TileNode* tile = tileAt(wrapped, 1);
    float y = tile->getPositionY();
    for (int frame = 0; frame < 5; ++frame) {
        // Read before the step, since the frame moves the tiles by this value over 60 and only
        // then adds 0.0003 standard heights to the speed.
        const float before = songs->getBlockMoveSpeed();
        step();
        EXPECT_NEAR(tile->getPositionY(), y - before / 60, 1e-3);
        EXPECT_NEAR(songs->getBlockMoveSpeed(), before + 0.0003f * unitHeight(), 1e-3);
        y = tile->getPositionY();
    }
    EXPECT_GT(songs->getBlockMoveSpeed(), v);
}

TEST_F(TilesViewTest, AMissedTileEndsTheRunBlinksAndReturnsToTheBottomEdge) {
    TilesView* field = makeField(shortTiles(20));
    tapStart(field);
    EXPECT_EQ(starts, 1);
    takeSounds("");
    // Nobody plays after the start, so the first song tile, row 1, falls off the screen and
    // remains the next tile to play.
    stepUntilStopped(field);
    TileNode* missed = field->getNextBlockForPlay(false);
    ASSERT_NE(missed, nullptr);
    EXPECT_EQ(missed->getRowIndex(), 1);
    EXPECT_LE(missed->getPositionY(), -unitHeight());
    // The miss is noticed in the very frame that crosses the line, so the overshoot is at most one
    // frame of travel.
    EXPECT_GT(missed->getPositionY(), -unitHeight() - SongDataManager::getInstance()->getBlockMoveSpeed() / 60 - 1e-3f);
    EXPECT_EQ(takeSounds("audio/error_piano.mp3").size(), 1u);
    EXPECT_GT(missed->getNumberOfRunningActions(), 0u);
    // The missed tile is back at the bottom edge after 0.6 s, but game over is reported only
    // during the following half second.
    stepSeconds(0.6);
    EXPECT_NEAR(missed->getPositionY(), 0.0f, 1e-2);
    EXPECT_EQ(overs, 0);
    stepSeconds(0.5);
    EXPECT_EQ(overs, 1);
}

TEST_F(TilesViewTest, AMissedLongTileIsCaughtOneStandardHeightBelowTheScreen) {
    // 1440 ticks make the tile three heights long; when its bottom is one height below the screen,
    // two heights are still above the edge.
    std::vector<TileDef> tiles = {{0, 1440, {{40, 0}, {42, 480}}}};
    for (int i = 0; i < 10; ++i) tiles.push_back({1440 + i * 480, 480, {{40, 0}}});
    TilesView* field = makeField(tiles);
    TileNode* longTile = tileAt(field, 1);
    ASSERT_TRUE(longTile->getIsLongTile());
    tapStart(field);
    float lastY = longTile->getPositionY();
    while (field->getIsGameStarted()) {
        // Keeps the height from before the last step, which proves that the run stopped in the
        // frame that crossed the line and not some frames late.
        lastY = longTile->getPositionY();
        step();
    }
    EXPECT_GT(lastY, -unitHeight());
    EXPECT_LE(longTile->getPositionY(), -unitHeight());
    // Its upper part was still on the screen.
    EXPECT_GT(longTile->getPositionY() + longTile->getHeight(), 0.0f);
}

TEST_F(TilesViewTest, WrongTapsBesideTheNextTileEndTheRunAndEmptySpaceIsHarmless) {
    TilesView* field = makeField(shortTiles(20));
    tapStart(field);
    step(30);
    TileNode* next = field->getNextBlockForPlay(false);
    ASSERT_NE(next, nullptr);
    // Above every unplayed tile on the field: nothing happens.
    float top = 0;
    for (TileNode* tile : field->getTiles()) top = std::max(top, tile->getPositionY() + tile->getHeight());
    if (top < 1270) {
        tap(10, top + 5);
        EXPECT_TRUE(field->getIsGameStarted());
    }
    // The neighbouring column, wrapping from 3 to 0, at half the tile's height: the same row, but
    // beside the tile.
    const int column = (next->getColIndex() + 1) % 4;
    const float y = next->getPositionY() + next->getHeight() / 2;
    takeSounds("");
    tap((column + 0.5f) * unitWidth(), y);
    EXPECT_FALSE(field->getIsGameStarted());
    EXPECT_EQ(takeSounds("audio/error_piano.mp3").size(), 1u);
    TileNode* error = nullptr;
    for (engine::Node* child : field->getChildren()) {
        // The field may hold other kinds of children, so the cast filters out tiles before the
        // type is compared.
        auto* tile = dynamic_cast<TileNode*>(child);
        if (tile && tile->getBlockType() == BLOCK_TYPE_ERROR) error = tile;
    }
    ASSERT_NE(error, nullptr);
    engine::RefPtr<TileNode> keepError(error);  // looked at again after it removed itself
    EXPECT_EQ(error->getColIndex(), column);
    // The error marker lines up with the row of the tile that should have been played, not with
    // the exact point of the tap.
    EXPECT_FLOAT_EQ(error->getPositionY(), next->getPositionY());
    stepSeconds(1.05);
    EXPECT_EQ(overs, 1);
    EXPECT_EQ(error->getParent(), nullptr);
}

TEST_F(TilesViewTest, TappingALaterTileBeforeTheNextOneEndsTheRun) {
    TilesView* field = makeField(shortTiles(20));
    tapStart(field);
    // Index 1 is the next tile to play, so index 2 is out of turn: the tap ends the run and scores
    // nothing.
    TileNode* later = tileAt(field, 2);
    tapTile(later);
    EXPECT_FALSE(later->getIsPlayed());
    EXPECT_FALSE(field->getIsGameStarted());
    EXPECT_EQ(field->getPlayedTiles(), 0);
}

TEST_F(TilesViewTest, TilesAreScoredInOrderAndOnlyTheNextOneListens) {
    TilesView* field = makeField(shortTiles(20));
    TileNode* first = tileAt(field, 1);
    TileNode* second = tileAt(field, 2);
    EXPECT_FALSE(first->hasListener());
    tapStart(field);
    EXPECT_TRUE(first->hasListener());
    EXPECT_FALSE(second->hasListener());
    // Asked directly, the field also refuses the second tile while the first is unplayed.
    EXPECT_FALSE(field->onBlockTouchCheck(second));
    tapTile(first);
    EXPECT_TRUE(first->getIsPlayed());
    EXPECT_EQ(field->getPlayedTiles(), 1);
    EXPECT_EQ(field->getScore(), 1);
    EXPECT_EQ(progress, 1);
    EXPECT_EQ(scorings, 1);
    // Playing a tile hands listening on to its successor, which keeps the order.
    EXPECT_TRUE(second->hasListener());
    EXPECT_FALSE(first->hasListener());
}

TEST_F(TilesViewTest, TheRunEndsWithoutAMissWhenTheSongIsOverAndTheLastTileHasGone) {
    TilesView* field = makeField({{0, 480, {{40, 0}}}});
    tapStart(field);
    Autoplay player;
    player.setEnabled(true);
    takeSounds("");
    stepUntilStopped(field, 60 * 30);
    player.setEnabled(false);
    EXPECT_TRUE(field->getIsSongFinished());
    EXPECT_EQ(field->getLeftTileCountOnLayer(), 0);
    // The song has one tile but is laid out twice, so a full run plays two.
    EXPECT_EQ(field->getPlayedTiles(), 2);
    EXPECT_EQ(field->getScore(), 2);
    EXPECT_TRUE(takeSounds("audio/error_piano.mp3").empty());
    stepSeconds(1.05);
    EXPECT_EQ(overs, 1);
}

TEST_F(TilesViewTest, AReviveTurnsTheNextTileIntoAStartTileThatRestartsTheField) {
    TilesView* field = makeField(shortTiles(20));
    tapStart(field);
    tapTile(tileAt(field, 1));
    stepUntilStopped(field);
    // Lets the delayed game-over callback fire before the revive.
    stepSeconds(1.1);
    ASSERT_EQ(overs, 1);
    field->relive();
    TileNode* next = field->getNextBlockForPlay(false);
    ASSERT_NE(next, nullptr);
    // Row 1 was played, so the missed row 2 is the one turned into a start tile, resting at the
    // bottom edge.
    EXPECT_EQ(next->getRowIndex(), 2);
    EXPECT_TRUE(next->getIsStartTile());
    EXPECT_NEAR(next->getPositionY(), 0.0f, 1e-2);
    // After a revive the field waits for the tap on this tile; time alone must not restart it.
    step(5);
    EXPECT_FALSE(field->getIsGameStarted());
    tapTile(next);
    EXPECT_TRUE(field->getIsGameStarted());
    EXPECT_EQ(starts, 2);
    // A revived tile still counts as played, unlike the original start tile, so the total goes
    // from 1 to 2.
    EXPECT_EQ(field->getPlayedTiles(), 2);
}

TEST_F(TilesViewTest, KeysPlayTheNextTileInTheirColumnAndAnotherColumnIsAWrongTap) {
    TilesView* field = makeField(shortTiles(20));
    TileNode* start = tileAt(field, 0);
    // Before the game has started, a key in the wrong column is simply ignored; once it runs, as
    // at the end of this test, the same mistake ends it.
    field->pressKeyOnCol((start->getColIndex() + 1) % 4);
    EXPECT_FALSE(start->getIsPlayed());
    field->pressKeyOnCol(start->getColIndex());
    field->releaseKeyOnCol(start->getColIndex());
    EXPECT_TRUE(field->getIsGameStarted());
    TileNode* first = tileAt(field, 1);
    field->pressKeyOnCol(first->getColIndex());
    // The field remembers the pressed tile per column until the key is released.
    EXPECT_EQ(field->getPressedTile(first->getColIndex()), first);
    field->releaseKeyOnCol(first->getColIndex());
    EXPECT_EQ(field->getPressedTile(first->getColIndex()), nullptr);
    EXPECT_EQ(field->getPlayedTiles(), 1);
    TileNode* second = tileAt(field, 2);
    field->pressKeyOnCol((second->getColIndex() + 1) % 4);
    EXPECT_FALSE(field->getIsGameStarted());
    EXPECT_FALSE(second->getIsPlayed());
}

TEST_F(TilesViewTest, TouchingTheStartTileAnnouncesTheGameStart) {
    TilesView* field = makeField(shortTiles(20));
    int posts = 0;
    engine::NotificationCenter::getInstance()->addObserver(field, [&posts](engine::Ref*) { ++posts; }, "game_start");
    tapStart(field);
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(tileAt(field, 0)->getIsPlayed());
    EXPECT_EQ(field->getPlayedTiles(), 0);  // the start tile is not counted
    // The observer refers to the local posts and is registered on the field, so it is removed
    // through the field before the test returns.
    engine::NotificationCenter::getInstance()->removeAllObservers(field);
}

TEST_F(TilesViewTest, AFinishedDailyChallengeShowsItsBannerAndEndsWithoutAMiss) {
    SongDataManager::getInstance()->setIsCurrentDailyChallenge(true);
    TilesView* field = makeField(shortTiles(3));
    tapStart(field);
    Autoplay player;
    player.setEnabled(true);
    stepUntilStopped(field, 60 * 30);
    player.setEnabled(false);
    EXPECT_TRUE(field->getIsSongFinished());
    EXPECT_EQ(field->getPlayedTiles(), 3);
    engine::Label* banner = nullptr;
    // The banner is a child of the running scene, not of the field.
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) banner = label;
    ASSERT_NE(banner, nullptr);
    engine::RefPtr<engine::Label> keepBanner(banner);  // looked at again after it removed itself
    EXPECT_EQ(banner->getLocalZOrder(), 101);
    EXPECT_EQ(banner->getString(), getLocalString("challenge_over_success"));
    EXPECT_FLOAT_EQ(banner->getPositionY(), 0.765f * 1280);
    stepSeconds(1.0);  // pops up, holds 0.3 s and flies off
    EXPECT_EQ(banner->getParent(), nullptr);
    EXPECT_EQ(overs, 1);
}

TEST_F(TilesViewTest, AReviveOfALongTileKeepsItLongWithTheStartLabelLow) {
    // The second tile is 960 / 480 = two heights long. The first is tapped and this one is left to
    // be missed, so the revive applies to it.
    std::vector<TileDef> tiles = {{0, 480, {{40, 0}}}, {480, 960, {{42, 0}}}};
    for (int i = 0; i < 10; ++i) tiles.push_back({1440 + i * 480, 480, {{40, 0}}});
    TilesView* field = makeField(tiles);
    tapStart(field);
    tapTile(tileAt(field, 1));
    stepUntilStopped(field);
    stepSeconds(1.1);
    field->relive();
    TileNode* next = field->getNextBlockForPlay(false);
    ASSERT_TRUE(next->getIsLongTile());
    EXPECT_TRUE(next->getIsStartTile());
    engine::Node* label = nullptr;
    for (engine::Node* child : next->getChildren())
        if (dynamic_cast<engine::Label*>(child)) label = child;
    ASSERT_NE(label, nullptr);
    // On a long tile the label sits at a tenth of one standard height, not of the tile's full
    // height.
    EXPECT_FLOAT_EQ(label->getPositionY(), 0.1f * unitHeight());
    EXPECT_GT(label->getNumberOfRunningActions(), 0u);
}

// Endless play wraps the generator at the song's end; a song without tiles must not wrap for ever.
TEST_F(TilesViewTest, ASongWithoutTilesGivesOnlyTheStartTileEvenInEndlessPlay) {
    SongDataManager::getInstance()->setIsEndlessModeSupport(true);
    TilesView* field = makeField({});
    // The start tile is the only one left on the layer, and the song already counts as finished.
    EXPECT_EQ(field->getLeftTileCountOnLayer(), 1);
    EXPECT_TRUE(field->getIsSongFinished());
    EXPECT_EQ(field->getTiles().at(0)->getBlockType(), BLOCK_TYPE_START);
}

}  // namespace
