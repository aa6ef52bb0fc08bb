/*
 * Runs the whole game scene, mostly with short generated songs, and checks what happens around the
 * playing field: revive dialog, results, diamonds, records, stars and challenge banner. Tests
 * install a song and set the player's state, then start the scene. After that some play through
 * taps, keys or Autoplay, while others set counts by hand and call the scene's own methods.
 * Outcomes are read from the scene and from shared singletons such as GameData and
 * GameOverDataManager.
 */
#include "gameplay/GameScene.h"

#include <gtest/gtest.h>

#include "desktop/Autoplay.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventKeyboard.h"
#include "engine/label/Label.h"
#include "gameplay/GameProgressBar.h"
#include "gameplay/SongKeyboardManager.h"
#include "gameplay/TileNode.h"
#include "gameplay/TilesView.h"
#include "i18n/CStrinCfg.h"
#include "progression/GameData.h"
#include "progression/GameOverDataManager.h"
#include "progression/GameReliveDialog.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "tests/gameplay/SongJson.h"
#include "tests/support/GameplayHarness.h"

namespace {

class GameSceneTest : public GameplayTest {
protected:
    // The scene plays the song installed with useSong or useShippedSong, so one of them has to be
    // called first.
    GameScene* play(SongData* song) {
        (void)song;
        GameScene* scene = startGameScene();
        // Holds a reference while the test uses the scene; the next call to play lets go of the
        // previous one.
        keep = scene;
        return scene;
    }
    void tapStart(GameScene* scene) {
        // The tile's x is its left edge, so half the width is added to hit the middle.
        TileNode* start = scene->getTilesView()->getNextBlockForPlay(true);
        tap(start->getPositionX() + start->getWidth() / 2, start->getPositionY() + 40, 9);
    }
    // Ends the run on a wrong tap beside the next tile and waits for the field's report.
    void failRun(GameScene* scene) {
        TilesView* field = scene->getTilesView();
        if (!field->getIsGameStarted()) tapStart(scene);
        TileNode* next = field->getNextBlockForPlay(false);
        // Two columns over, modulo 4, is a different column on the board: 3 becomes 1.
        const int column = (next->getColIndex() + 2) % 4;
        tap((column + 0.5f) * unitWidth(), next->getPositionY() + 10, 10);
        ASSERT_FALSE(field->getIsGameStarted());
        stepSeconds(1.05);
    }
    // A null result is how the tests tell that no revive was offered.
    GameReliveDialog* dialogOf(GameScene* scene) {
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<GameReliveDialog*>(child)) return dialog;
        return nullptr;
    }
    engine::RefPtr<GameScene> keep;
};

TEST_F(GameSceneTest, TheSpeedFollowsTheTempoAndTheFieldBarAndScoreAreBuilt) {
    useSong(songJson(shortTiles(30), 90));
    SongDataManager::getInstance()->setBlockMoveSpeed(1.0f);
    GameScene* scene = play(nullptr);
    // With a tempo of 90 this comes to three block heights, replacing the 1.0 set above.
    EXPECT_FLOAT_EQ(SongDataManager::getInstance()->getBlockMoveSpeed(),
                    90 * SongDataManager::getInstance()->getBlockUnitHeight() / 30);
    ASSERT_NE(scene->getTilesView(), nullptr);
    ASSERT_NE(scene->getProgressBar(), nullptr);
    EXPECT_EQ(scene->getProgressBar()->getTotalSteps(), 30);
    EXPECT_EQ(scene->getProgressBar()->getMaxStarNum(), 5);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "0");
    EXPECT_EQ(scene->getChildByName("keyboard_tips"), nullptr);
}

TEST_F(GameSceneTest, TheReviveDialogOpensOnTheDiamondOfferUnlessThereAreMoreDiamondsThanThePrice) {
    struct Case {
        int diamonds;
        int type;
    };
    // The first revive costs 10. Having exactly 10 still leads to the diamond offer (type 3); 11
    // is the first amount that opens type 1.
    for (const Case& c : {Case{0, 3}, Case{10, 3}, Case{11, 1}}) {
        GameData::getInstance()->setDiamondNum(c.diamonds);
        useSong(songJson(shortTiles(30)));
        GameScene* scene = play(nullptr);
        failRun(scene);
        GameReliveDialog* dialog = dialogOf(scene);
        ASSERT_NE(dialog, nullptr) << c.diamonds;
        EXPECT_EQ(static_cast<int>(dialog->getReliveType()), c.type) << c.diamonds;
        EXPECT_EQ(dialog->getLocalZOrder(), 101);
        EXPECT_FALSE(scene->isRunOver());
    }
}

TEST_F(GameSceneTest, ConfirmingARevivePaysByTypeAndCountsIt) {
    struct Case {
        int type;
        int diamondsLeft;
    };
    // Paying with diamonds leaves 20 - 15 = 5; the video leaves the 20 untouched. Either way the
    // revive count goes from 1 to 2.
    for (const Case& c : {Case{GAME_RELIVE_TYPE_DIAMOND, 5}, Case{GAME_RELIVE_TYPE_VIDEO, 20}}) {
        GameData::getInstance()->setDiamondNum(20);  // the second revive costs 15
        useSong(songJson(shortTiles(30)));
        GameScene* scene = play(nullptr);
        scene->setReliveTimes(1);
        failRun(scene);
        scene->onReliveConfirmed(c.type);
        EXPECT_EQ(GameData::getInstance()->getDiamondNum(), c.diamondsLeft) << c.type;
        EXPECT_EQ(scene->getReliveTimes(), 2);
        // The field waits on a start tile again, as at the beginning of a run.
        EXPECT_TRUE(scene->getTilesView()->getNextBlockForPlay(false)->getIsStartTile());
    }
}

TEST_F(GameSceneTest, TheFourthFailureAndAFinishedSongGoStraightToTheResults) {
    useSong(songJson(shortTiles(30)));
    GameScene* failed = play(nullptr);
    // Three revives are used up, so this failure is the fourth.
    failed->setReliveTimes(3);
    failRun(failed);
    EXPECT_EQ(dialogOf(failed), nullptr);
    EXPECT_TRUE(failed->isRunOver());

    useSong(songJson({{0, 480, {{40, 0}}}}));
    GameScene* finished = play(nullptr);
    Autoplay player;
    player.setEnabled(true);
    // The bound of 1800 steps, 30 s at 60 frames a second, keeps a run that does not end from
    // hanging the test.
    for (int i = 0; i < 60 * 30 && !finished->isRunOver(); ++i) step();
    player.setEnabled(false);
    EXPECT_TRUE(finished->isRunOver());
    EXPECT_EQ(dialogOf(finished), nullptr);
    EXPECT_TRUE(GameOverDataManager::getInstance()->getIsSongFinished());
    EXPECT_EQ(GameOverDataManager::getInstance()->getTiles(), 2);
}

TEST_F(GameSceneTest, TheRunPaysDiamondsForItsStars) {
    struct Case {
        int tiles;
        int stars;
        int diamonds;
    };
    // The star thresholds match those of the progress bar for a normal 30-tile song. The reward
    // adds up as 5 for each of the first three stars, 15 for the fourth and 10 for the fifth.
    for (const Case& c : {Case{0, 0, 0}, Case{9, 0, 0}, Case{10, 1, 5}, Case{20, 2, 10}, Case{30, 3, 15},
                          Case{45, 4, 30}, Case{60, 5, 40}}) {
        GameData::getInstance()->setDiamondNum(100);
        useSong(songJson(shortTiles(30)));
        GameScene* scene = play(nullptr);
        scene->setTiles(c.tiles);
        scene->setScore(c.tiles);
        scene->gameOver(false);
        EXPECT_EQ(GameData::getInstance()->getDiamondNum(), 100 + c.diamonds) << c.tiles;
        EXPECT_EQ(GameOverDataManager::getInstance()->getStarsNum(), c.stars) << c.tiles;
        EXPECT_EQ(GameOverDataManager::getInstance()->getRewardDiamond(), c.diamonds) << c.tiles;
    }
}

TEST_F(GameSceneTest, ABetterScoreWithFewerTilesIsANewRecordAndIsSaved) {
    SongData* song = useShippedSong();
    ASSERT_NE(song, nullptr);
    // The old best has more tiles and fewer points than the coming run, so the two measures
    // disagree.
    song->setBestTiles(50);
    song->setBestScore(10);
    GameScene* scene = play(song);
    scene->setTiles(20);
    scene->setScore(30);
    scene->gameOver(false);
    EXPECT_TRUE(GameOverDataManager::getInstance()->getIsNewRecord());
    EXPECT_EQ(song->getBestScore(), 30);
    // The bests are kept apart: the score rises to 30, while 50 tiles stay because 20 is less.
    EXPECT_EQ(song->getBestTiles(), 50);
}

TEST_F(GameSceneTest, AStarFliesToItsMarkBeforeTheMarkLightsAndTheScoreLabelFollows) {
    useSong(songJson(shortTiles(30)));
    GameScene* scene = play(nullptr);
    TilesView* field = scene->getTilesView();
    // 10 of 30 tiles in a normal run are 20%, exactly the first star.
    field->setPlayedTiles(10);
    scene->onGameProgressing(field);
    EXPECT_EQ(scene->getTiles(), 10);
    // The child with tag 1 is the star in flight; it is gone once the mark is lit.
    EXPECT_NE(scene->getChildByTag(1), nullptr);
    GameProgressBar* bar = scene->getProgressBar();
    EXPECT_NEAR(bar->getPercentage(), 20.0f, 1e-3);
    EXPECT_EQ(bar->getStarMarkPicture(0), "progressbar/star_0.png");
    // A further report during the flight must not light the mark early.
    field->setPlayedTiles(11);
    scene->onGameProgressing(field);
    EXPECT_EQ(bar->getStarMarkPicture(0), "progressbar/star_0.png");  // still in flight
    stepSeconds(1.3);
    EXPECT_EQ(bar->getStarMarkPicture(0), "progressbar/star_1.png");
    EXPECT_EQ(scene->getChildByTag(1), nullptr);

    field->setScore(7);
    scene->onGameScoring(field);
    EXPECT_EQ(scene->getScore(), 7);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "7");
}

TEST_F(GameSceneTest, TheThirdStarShowsGreatAndChangesTheBackground) {
    useSong(songJson(shortTiles(30)));
    GameScene* scene = play(nullptr);
    EXPECT_EQ(scene->getBackgroundIndexInUse(), 0);
    TilesView* field = scene->getTilesView();
    // 30 tiles fill 60%, the third star's threshold.
    field->setPlayedTiles(30);
    takeSounds("");
    scene->onGameProgressing(field);
    EXPECT_EQ(takeSounds("audio/amazing.mp3").size(), 1u);
    stepSeconds(1.3);
    EXPECT_EQ(scene->getBackgroundIndexInUse(), 1);
}

TEST_F(GameSceneTest, KeyboardPlayWhenSwitchedOnPlaysTheColumnsOfTheKeys) {
    // The mode is switched on before the scene starts, because the guide is expected in it right
    // away.
    SongKeyboardManager::setKeyboardModeSupportForTest(true);
    useSong(songJson(shortTiles(30)));
    GameScene* scene = play(nullptr);
    engine::Node* guide = scene->getChildByName("keyboard_tips");
    ASSERT_NE(guide, nullptr);
    // Until the start the guide sits one block height up; starting moves it down to 0, with its
    // tips at opacity 100.
    EXPECT_FLOAT_EQ(guide->getPositionY(), SongDataManager::getInstance()->getBlockUnitHeight());
    TilesView* field = scene->getTilesView();
    SongKeyboardManager* keys = SongKeyboardManager::getInstance();
    const int startCol = field->getNextBlockForPlay(true)->getColIndex();
    keyDown(keys->getKeyCode(startCol));
    keyUp(keys->getKeyCode(startCol));
    EXPECT_TRUE(field->getIsGameStarted());
    EXPECT_FLOAT_EQ(guide->getPositionY(), 0.0f);
    for (engine::Node* tip : guide->getChildren()) EXPECT_EQ(tip->getOpacity(), 100);
    for (int i = 0; i < 3; ++i) {
        const int col = field->getNextBlockForPlay(false)->getColIndex();
        keyDown(keys->getKeyCode(col));
        step(2);
        keyUp(keys->getKeyCode(col));
    }
    // The start tile is not counted, so four key presses give three played tiles.
    EXPECT_EQ(field->getPlayedTiles(), 3);
    // The neighbouring column, wrapping from 3 to 0; its key ends the run on the press, before any
    // release.
    const int wrong = (field->getNextBlockForPlay(false)->getColIndex() + 1) % 4;
    keyDown(keys->getKeyCode(wrong));
    EXPECT_FALSE(field->getIsGameStarted());
}

TEST_F(GameSceneTest, ADailyChallengeHasThreeMarksAndOpensWithItsBanner) {
    SongDataManager::getInstance()->setIsCurrentDailyChallenge(true);
    useSong(songJson(shortTiles(30)));
    GameScene* scene = play(nullptr);
    EXPECT_EQ(scene->getProgressBar()->getMaxStarNum(), 3);
    engine::Label* banner = nullptr;
    // The banner is found by its type together with its z-order, since the revive dialog uses 101
    // as well.
    for (engine::Node* child : scene->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child))
            if (label->getLocalZOrder() == 101) banner = label;
    ASSERT_NE(banner, nullptr);
    engine::RefPtr<engine::Label> keepBanner(banner);  // looked at again after it removed itself
    EXPECT_EQ(banner->getString(), getLocalString("challenge_start"));
    EXPECT_FLOAT_EQ(banner->getPositionY(), 0.84f * 1280);
    // The three phases take 1.5 s, which leaves a margin of 0.2 s.
    stepSeconds(1.7);  // 0.3 s in, 1.0 s held, 0.2 s out
    EXPECT_EQ(banner->getParent(), nullptr);
    // Reaching the third star in a challenge shows no celebration.
    TilesView* field = scene->getTilesView();
    // In a challenge 30 tiles fill the whole bar and reach the last star; the same count in a
    // normal run plays the sound.
    field->setPlayedTiles(30);
    takeSounds("");
    scene->onGameProgressing(field);
    EXPECT_TRUE(takeSounds("audio/amazing.mp3").empty());
}

}  // namespace
