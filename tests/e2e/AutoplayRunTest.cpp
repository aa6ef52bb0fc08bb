// Whole runs of shipped songs, played by the autoplay player through injected touches only.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "desktop/Autoplay.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "gameplay/GameScene.h"
#include "gameplay/TileNode.h"
#include "gameplay/TilesView.h"
#include "progression/GameData.h"
#include "progression/GameOverDataManager.h"
#include "progression/GameOverScene.h"
#include "progression/GameReliveDialog.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "song/SongNoteData.h"
#include "song/SongTileData.h"
#include "tests/support/GameplayHarness.h"

namespace {

// Puts a shipped song on a running game scene and leaves the autoplay player switched off until a
// test enables it. Tests then advance frames with stepUntil or stepSeconds and read the outcome
// from the scene, the field and the result singletons.
class AutoplayRunTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        song = useShippedSong();
        ASSERT_NE(song, nullptr);
        scene = startGameScene();
        // The results scene takes the game scene's place at the end of a run, yet tests go on
        // reading scene and field afterwards. This extra reference keeps both pointers valid until
        // TearDown.
        scene->retain();
        field = scene->getTilesView();
        ASSERT_NE(field, nullptr);
    }
    void TearDown() override {
        player.setEnabled(false);
        // gtest calls TearDown even when an ASSERT ended SetUp early, so scene can still be null
        // here.
        if (scene) scene->release();
        GameplayTest::TearDown();
    }
    // Steps until `done` holds or `limit` frames have passed; true when it held.
    bool stepUntil(const std::function<bool()>& done, int limit = 60 * 60 * 10) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    // Asks for the running scene too, because the end of a run may be seen either as the flag on
    // the game scene or as the results scene already in its place.
    bool runIsOver() {
        return scene->isRunOver() || dynamic_cast<GameOverScene*>(engine::Director::getInstance()->getRunningScene());
    }
    // Looks at the scene's direct children and returns null while no dialog is open.
    GameReliveDialog* reliveDialog() {
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<GameReliveDialog*>(child)) return dialog;
        return nullptr;
    }
    // Rows count from 1. The type check keeps an error tile placed in the same row from being
    // returned, and null means that no such tile is on the field at the moment.
    TileNode* tileOfRow(int row) {
        for (TileNode* tile : field->getTiles())
            if (tile->getBlockType() == BLOCK_TYPE_NORMAL && tile->getRowIndex() == row) return tile;
        return nullptr;
    }
    // Depth-first search for a sprite by picture name. Visibility is tested on the sprite itself,
    // not on its parents.
    static engine::Node* findPicture(engine::Node* node, const std::string& picture) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
            if (sprite->getPictureName() == picture && sprite->isVisible()) return sprite;
        for (engine::Node* child : node->getChildren())
            if (engine::Node* found = findPicture(child, picture)) return found;
        return nullptr;
    }
    void tapNode(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        // The middle is computed in the node's own space and then converted, so the tap lands
        // correctly however deep the node is nested.
        const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        tap(centre.x, centre.y, 7);
    }

    SongData* song = nullptr;
    GameScene* scene = nullptr;
    TilesView* field = nullptr;
    Autoplay player;
};

TEST_F(AutoplayRunTest, TwoPassesOfTheFirstSongEarnFiveStarsAndTwiceTheMaxScore) {
    player.setEnabled(true);
    ASSERT_TRUE(stepUntil([this] { return runIsOver(); }));
    GameOverDataManager* result = GameOverDataManager::getInstance();
    EXPECT_TRUE(result->getIsSongFinished());
    EXPECT_EQ(result->getStarsNum(), 5);
    // The song is played through twice, so both the tile count and the score come to double those
    // of one pass.
    EXPECT_EQ(result->getTiles(), 2 * song->getTilesCount());
    EXPECT_EQ(result->getScore(), 2 * song->getMaxScore());
    EXPECT_EQ(song->getBestScore(), 2 * song->getMaxScore());
    EXPECT_EQ(GameData::getInstance()->getDiamondNum(), 40);
    // A finished song offers no revive; the results scene takes over.
    EXPECT_EQ(reliveDialog(), nullptr);
    stepSeconds(0.1);
    EXPECT_NE(dynamic_cast<GameOverScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(AutoplayRunTest, AMissAtTileTenStopsTheFieldAndScrollsTheMissedTileBackToTheBottomEdge) {
    player.setMissAt(10);
    player.setEnabled(true);
    // The field also counts as not started before the first touch. Without the check for played
    // tiles the wait would end at once instead of at the miss.
    ASSERT_TRUE(stepUntil([this] { return field->getPlayedTiles() > 0 && !field->getIsGameStarted(); }));
    TileNode* missed = tileOfRow(10);
    ASSERT_NE(missed, nullptr);
    EXPECT_FALSE(missed->getIsPlayed());
    // Tiles 1 to 9 were played; the missed tenth does not count.
    EXPECT_EQ(field->getPlayedTiles(), 9);
    const float missY = missed->getPositionY();
    EXPECT_LE(missY, -(float)(int)SongDataManager::getInstance()->getBlockUnitHeight());
    TileNode* above = tileOfRow(11);
    ASSERT_NE(above, nullptr);
    const float aboveY = above->getPositionY();
    EXPECT_GT(missed->getNumberOfRunningActions(), 0u);  // blinking and moving back
    stepSeconds(0.6);
    EXPECT_NEAR(missed->getPositionY(), 0.0f, 0.05f);
    // The field scrolls back as a whole, so this tile rises by the same distance as the missed
    // one. With missY at -300 and aboveY at 20, the two end at 0 and 320.
    EXPECT_NEAR(above->getPositionY(), aboveY - missY, 0.05f);
    stepSeconds(0.5);
    GameReliveDialog* dialog = reliveDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getReliveType(), GAME_RELIVE_TYPE_DIAMOND);  // no diamonds yet: the diamond offer
    EXPECT_EQ(dialog->getTiles(), 9);
    // While the revive offer is open the run is not over yet.
    EXPECT_FALSE(runIsOver());
}

TEST_F(AutoplayRunTest, AReviveForDiamondsContinuesFromTheStartModeTileToTheEnd) {
    // Exactly the price of one revive, as the balance of 0 after the tap shows.
    GameData::getInstance()->setDiamondNum(10);
    player.setMissAt(10);
    player.setEnabled(true);
    ASSERT_TRUE(stepUntil([this] { return reliveDialog() != nullptr; }));
    stepSeconds(0.5);
    engine::Node* button = findPicture(reliveDialog(), "relive/btn_diamond.png");
    ASSERT_NE(button, nullptr);
    // Clears the ordered miss so that tile ten gets played after the revive, and switches the
    // player off so that it cannot touch the restart tile before the checks below.
    player.setMissAt(0);
    player.setEnabled(false);
    tapNode(button);
    step(2);
    EXPECT_EQ(GameData::getInstance()->getDiamondNum(), 0);
    EXPECT_EQ(scene->getReliveTimes(), 1);
    TileNode* restart = tileOfRow(10);
    ASSERT_NE(restart, nullptr);
    EXPECT_TRUE(restart->getIsStartTile());
    EXPECT_NEAR(restart->getPositionY(), 0.0f, 0.05f);
    step(30);
    EXPECT_FALSE(field->getIsGameStarted());  // waits for the touch
    player.setEnabled(true);
    ASSERT_TRUE(stepUntil([this] { return runIsOver(); }));
    GameOverDataManager* result = GameOverDataManager::getInstance();
    EXPECT_TRUE(result->getIsSongFinished());
    // The total is that of a full run, so the nine tiles from before the revive are kept.
    EXPECT_EQ(result->getTiles(), 2 * song->getTilesCount());
    EXPECT_EQ(result->getStarsNum(), 5);
}

TEST_F(AutoplayRunTest, AWrongTapEndsTheRunWithTheErrorTileInTheTappedColumn) {
    player.setWrongAt(5);
    player.setEnabled(true);
    ASSERT_TRUE(stepUntil([this] { return field->getPlayedTiles() > 0 && !field->getIsGameStarted(); }));
    EXPECT_EQ(field->getPlayedTiles(), 4);
    TileNode* error = nullptr;
    // Searches the field's children directly, because tileOfRow skips tiles that are not of the
    // normal type.
    for (engine::Node* child : field->getChildren()) {
        auto* tile = dynamic_cast<TileNode*>(child);
        if (tile && tile->getBlockType() == BLOCK_TYPE_ERROR) error = tile;
    }
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->getColIndex(), player.getWrongColumn());
    TileNode* fifth = tileOfRow(5);
    ASSERT_NE(fifth, nullptr);
    EXPECT_NE(error->getColIndex(), fifth->getColIndex());
    // The error tile sits level with the fifth tile, the one that should have been tapped, but in
    // another column.
    EXPECT_FLOAT_EQ(error->getPositionY(), fifth->getPositionY());
    stepSeconds(1.05);
    EXPECT_NE(reliveDialog(), nullptr);
}

TEST_F(AutoplayRunTest, ALongTileHeldToItsTopScoresOnePlusItsLengthAndOneReleasedEarlyScoresOne) {
    // Holds row numbers, that is list index plus one, so 0 can stand for "not found". The loop
    // fills firstLong first, then secondLong, and stops.
    int firstLong = 0, secondLong = 0;
    for (size_t i = 0; i < song->getTileList().size(); ++i) {
        if (song->getTileList()[i]->getTileLength() >= 1.5f) {
            (firstLong == 0 ? firstLong : secondLong) = static_cast<int>(i) + 1;
            if (secondLong) break;
        }
    }
    ASSERT_GT(secondLong, 0) << "the first song has two long tiles";
    const float length = song->getTileList()[firstLong - 1]->getTileLength();
    player.setEnabled(true);
    ASSERT_TRUE(stepUntil([&] { return tileOfRow(firstLong) && tileOfRow(firstLong)->getIsPlayed(); }));
    TileNode* held = tileOfRow(firstLong);
    // Read after the tile was touched, yet the whole award is still to come: the total grows by
    // one plus the length by the time the top is reached.
    const int before = field->getScore();
    ASSERT_TRUE(stepUntil([&] { return held->getIsReachedTop(); }, 600));
    // The cast drops the fraction, so a length of 2.5 would give 1 + 2 = 3 points.
    EXPECT_EQ(held->getScore(), 1 + static_cast<int>(length));
    EXPECT_EQ(field->getScore(), before + 1 + static_cast<int>(length));

    // The next long tile: a finger of our own, lifted after five frames.
    player.setMissAt(secondLong);
    // Waits until the rows before it are done and the tile has come down to 300 or lower. The tile
    // is looked up afresh on each frame because it may not be on the field yet.
    ASSERT_TRUE(stepUntil([&] {
        TileNode* t = tileOfRow(secondLong);
        return t && field->getPlayedTiles() == secondLong - 1 && t->getPositionY() <= 300;
    }));
    TileNode* early = tileOfRow(secondLong);
    engine::RefPtr<TileNode> keep(early);  // it may scroll away before the last look
    const int scoreBefore = field->getScore();
    // Touches 30 above the tile's lower edge but never below y = 2: a tile at 100 is touched at
    // 130, one at -50 at 2 rather than -20.
    touchDown(early->getPositionX() + early->getWidth() / 2, std::max(early->getPositionY() + 30, 2.0f), 42);
    EXPECT_TRUE(early->getIsPlayed());
    step(5);
    touchUp(early->getPositionX() + early->getWidth() / 2, 40, 42);
    // Lifts the order to skip this row, so the player carries on with the tiles that follow.
    player.setMissAt(0);
    EXPECT_EQ(early->getScore(), 1);
    EXPECT_EQ(field->getScore(), scoreBefore + 1);
    step(60);
    EXPECT_EQ(early->getScore(), 1);
    EXPECT_FALSE(early->getIsReachedTop());
    // Letting go early costs the length bonus but is no miss: the field is still running a second
    // later.
    EXPECT_TRUE(field->getIsGameStarted());
}

}  // namespace
