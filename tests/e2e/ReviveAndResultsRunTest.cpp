// Runs of a shipped song that fail, are revived or not, and end on the results screen, played by the
// autoplay player and answered through injected taps on the dialogs' buttons.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "desktop/Autoplay.h"
#include "desktop/java/DesktopAdNetwork.h"
#include "desktop/java/DesktopJavaSide.h"
#include "engine/base/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/java/JavaBridge.h"
#include "engine/label/Label.h"
#include "gameplay/GameScene.h"
#include "gameplay/TilesView.h"
#include "platform/CPlatformDelegate.h"
#include "platform/JavaCallFuncMgr.h"
#include "platform/UxAdsDelegate.h"
#include "platform/VideoAdsHandler.h"
#include "progression/GameData.h"
#include "progression/GameOverDataManager.h"
#include "progression/GameOverScene.h"
#include "progression/GameReliveDialog.h"
#include "progression/RateDataMgr.h"
#include "song/SongData.h"
#include "tests/support/GameplayHarness.h"
#include "ui/MySprite.h"

namespace {

// Drives whole runs of song 101 by stepping frames, with limits written as 60 frames a second. A
// revive test starts a run that misses a chosen row, waits for the dialog, taps one of its buttons
// and then reads the wallet, the revive count or the results. The dialog is found as a visible
// child of the running scene, while the results are a running scene of their own. The autoplay
// player has to be off while a dialog is answered, and must be given its next miss and switched on
// again for the run to continue.
class ReviveAndResultsRunTest : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // The platform singletons go before the new Java side is installed, so that the one
        // requested below is created after it and not left over from an earlier test.
        dropPlatform();
        side = std::make_unique<DesktopJavaSide>();
        side->install();
        JavaCallFuncMgr::getInstance();
        // A fresh launch: no results screens yet (the rate prompt waits for the third), no failed runs.
        GameData::getInstance()->initData();
        RateDataMgr::destroyInstance();
        song = useShippedSong(101);
        ASSERT_NE(song, nullptr);
        // The misses reach row 60, so the song must have tiles well beyond that row.
        ASSERT_GE(song->getTilesCount(), 100);
    }
    void TearDown() override {
        player.setEnabled(false);
        // Gives up the reference to the scene first, so that the test does not hold it through the
        // rest of the teardown.
        scene = nullptr;
        // The singletons are destroyed while the Java side still exists. Only then is the side
        // freed, and the bridge is cleared so that nothing can reach the old side through it.
        dropPlatform();
        side.reset();
        engine::JavaBridge::setInstance(nullptr);
        RateDataMgr::destroyInstance();
        GameplayTest::TearDown();
    }
    static void dropPlatform() {
        VideoAdsHandler::destroyInstance();
        UxAdsDelegate::destroyInstance();
        JavaCallFuncMgr::destroyInstance();
        CPlatformDelegate::destroyInstance();
    }

    // Starts a run that the player plays until it misses the tile of `missRow`.
    void play(int missRow) {
        scene = startGameScene();
        // The row is set before the player is switched on, so no tile is played under an earlier
        // setting.
        player.setMissAt(missRow);
        player.setEnabled(true);
    }
    // Checks before each step, so a condition that already holds costs no frame, and once more
    // after the last step, so the result of that step counts too. The default limit is 7200
    // frames, or 120 seconds.
    bool stepUntil(const std::function<bool()>& done, int limit = 60 * 120) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    // Looks only at direct children of the running scene and skips a hidden dialog. Returns null
    // when there is no scene or no visible offer, which the tests use to check that a dialog has
    // closed.
    GameReliveDialog* reliveDialog() const {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* dialog = dynamic_cast<GameReliveDialog*>(child); dialog && dialog->isVisible()) return dialog;
        return nullptr;
    }
    // Null for as long as another kind of scene is running, so it also serves as the test for
    // whether the run has ended.
    GameOverScene* results() const {
        return dynamic_cast<GameOverScene*>(engine::Director::getInstance()->getRunningScene());
    }
    // Waits for the revive offer after a miss, with the player's hands off the screen.
    GameReliveDialog* waitForOffer() {
        // The results also end the wait. A run that ends without an offer thus returns null at
        // once, instead of stepping through the whole limit.
        if (!stepUntil([this] { return reliveDialog() != nullptr || results() != nullptr; })) return nullptr;
        player.setEnabled(false);
        stepSeconds(0.3);  // the pop-in
        return reliveDialog();
    }
    void tapNode(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        // Half the content size is the centre in the node's own space. Converting it to world
        // space takes in the position of its parents, so the tap lands on the button itself.
        const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        tap(centre.x, centre.y, 7);
    }
    void loadAd(bool interstitial) {
        UxAdsDelegate* ads = UxAdsDelegate::getInstance();
        auto loaded = [ads, interstitial] {
            return interstitial ? ads->isInterstitialAdsLoaded() : ads->isRewardAdsLoaded();
        };
        interstitial ? ads->loadInterstitialAds() : ads->loadRewardAds();
        // Loading takes frames, so the ad is awaited for up to 5 seconds. A failed assertion
        // leaves only this helper: the calling test goes on, but is marked as failed.
        ASSERT_TRUE(stepUntil(loaded, 60 * 5));
    }
    bool adShowing() const { return side->getAds().isShowing(); }

    std::unique_ptr<DesktopJavaSide> side;
    SongData* song = nullptr;
    engine::RefPtr<GameScene> scene;  // outlives its time as the running scene
    Autoplay player;
};

TEST_F(ReviveAndResultsRunTest, TheOfferOpensOnTheDiamondsOrTheVideoByTheWallet) {
    struct Case {
        int diamonds;
        GAME_RELIVE_TYPE type;
    };
    // The first revive costs 10: only a wallet above the price opens on the video offer.
    for (const Case& c : {Case{10, GAME_RELIVE_TYPE_DIAMOND}, Case{11, static_cast<GAME_RELIVE_TYPE>(1)}}) {
        // The wallet is filled before the run because the opening offer depends on it. The second
        // case starts a new scene with its own revive count of 0.
        GameData::getInstance()->setDiamondNum(c.diamonds);
        play(10);
        GameReliveDialog* dialog = waitForOffer();
        ASSERT_NE(dialog, nullptr) << c.diamonds;
        EXPECT_EQ(dialog->getReliveType(), c.type) << c.diamonds;
        EXPECT_EQ(dialog->getReliveTimes(), 0);
        // Missing row 10 leaves nine played tiles, so rows count from 1.
        EXPECT_EQ(dialog->getTiles(), 9);
        EXPECT_EQ(dialog->getCurScore(), scene->getScore());
        EXPECT_EQ(dialog->getLocalZOrder(), 101);
    }
}

TEST_F(ReviveAndResultsRunTest, DiamondRevivesCostTenFifteenTwentyAndTheFourthFailureEndsTheRun) {
    GameData::getInstance()->setDiamondNum(100);
    play(10);
    // One entry more than the costs: after revive i the next miss is misses[i + 1], and the last
    // entry is the failure that gets no offer.
    const int misses[] = {10, 20, 30, 40};
    const int costs[] = {10, 15, 20};
    int wallet = 100;
    for (int i = 0; i < 3; ++i) {
        GameReliveDialog* dialog = waitForOffer();
        ASSERT_NE(dialog, nullptr) << "revive " << i;
        EXPECT_EQ(dialog->getReliveTimes(), i);
        auto* price = static_cast<engine::Label*>(dialog->getDiamondButton()->getChildByName("cost"));
        EXPECT_EQ(price->getString(), "x" + std::to_string(costs[i]));
        tapNode(dialog->getDiamondButton());
        step(2);
        // The wallet goes from 100 to 90, 75 and 55, so a missing offer at the fourth failure is
        // not due to a lack of diamonds.
        wallet -= costs[i];
        EXPECT_EQ(GameData::getInstance()->getDiamondNum(), wallet);
        EXPECT_EQ(scene->getReliveTimes(), i + 1);
        EXPECT_EQ(reliveDialog(), nullptr);
        // The player has been off since the offer came up. Its next miss is set first, or it would
        // resume with the row it has already missed.
        player.setMissAt(misses[i + 1]);
        player.setEnabled(true);
    }
    // The fourth failure: no offer, the results.
    ASSERT_TRUE(stepUntil([this] { return results() != nullptr || reliveDialog() != nullptr; }));
    EXPECT_EQ(reliveDialog(), nullptr);
    ASSERT_NE(results(), nullptr);
    // Tiles played before and after the revives add up: missing row 40 leaves 39.
    EXPECT_EQ(GameOverDataManager::getInstance()->getTiles(), misses[3] - 1);
    EXPECT_FALSE(GameOverDataManager::getInstance()->getIsSongFinished());
}

TEST_F(ReviveAndResultsRunTest, TheCountdownEndsTheRunWithoutAskingAgainEvenAboveTheRecord) {
    play(60);
    // Kept past the end of the play scene that holds it.
    engine::RefPtr<GameReliveDialog> dialog(waitForOffer());
    ASSERT_NE(dialog.get(), nullptr);
    // A score of at least 50 that also reaches the record makes this a run where closing by hand
    // asks again, as the next test shows. The countdown must skip that question.
    ASSERT_GE(dialog->getCurScore(), 50);
    ASSERT_GE(dialog->getCurScore(), dialog->getRecordScore());
    ASSERT_TRUE(stepUntil([this] { return results() != nullptr; }, 60 * 6));
    EXPECT_FALSE(dialog->getIsDoubleCheck());
    EXPECT_FALSE(dialog->getIsCanceledManually());
    EXPECT_EQ(GameOverDataManager::getInstance()->getScore(), dialog->getCurScore());
}

TEST_F(ReviveAndResultsRunTest, ClosingByHandAboveTheRecordAsksAgainThenEndsTheRun) {
    play(60);
    GameReliveDialog* dialog = waitForOffer();
    ASSERT_NE(dialog, nullptr);
    const int score = dialog->getCurScore();
    ASSERT_GE(score, 50);
    tapNode(dialog->getCloseButton());
    stepSeconds(0.1);
    ASSERT_TRUE(dialog->getIsDoubleCheck());
    ASSERT_EQ(dialog->getDoubleCheckLabels().size(), 4u);
    // The record is 0 on a first run: the higher-record texts, with the score as the number.
    EXPECT_EQ(dialog->getDoubleCheckLabels()[1]->getString(), std::to_string(score));
    // The previous test allows the countdown 6 seconds to end the run. Waiting as long here shows
    // that the second view stays until it is answered.
    stepSeconds(6);
    EXPECT_EQ(results(), nullptr);  // no countdown on the second view
    // The same button now closes for good, as the question has already been asked.
    tapNode(dialog->getCloseButton());
    ASSERT_TRUE(stepUntil([this] { return results() != nullptr; }, 60 * 2));
}

TEST_F(ReviveAndResultsRunTest, AWatchedVideoRevivesATenthAfterItClosesWithCodeZero) {
    loadAd(false);
    play(10);
    GameReliveDialog* dialog = waitForOffer();
    ASSERT_NE(dialog, nullptr);
    tapNode(dialog->getVideoButton());
    step();
    ASSERT_TRUE(adShowing());
    ASSERT_TRUE(stepUntil([this] { return !adShowing(); }, 60 * 5));
    // The network has reported code 0; the revive follows 0.1 s later.
    step(5);
    EXPECT_EQ(scene->getReliveTimes(), 0);
    step(1);
    EXPECT_EQ(scene->getReliveTimes(), 1);
    EXPECT_EQ(reliveDialog(), nullptr);
    // A revive by video takes nothing from the wallet, which was empty from the start.
    EXPECT_EQ(GameData::getInstance()->getDiamondNum(), 0);
    // With 0 the player misses no further row, so the revived run can reach the end of the song.
    player.setMissAt(0);
    player.setEnabled(true);
    ASSERT_TRUE(stepUntil([this] { return results() != nullptr; }, 60 * 300));
    EXPECT_TRUE(GameOverDataManager::getInstance()->getIsSongFinished());
}

TEST_F(ReviveAndResultsRunTest, ASkippedVideoEndsTheRunWithoutAnInterstitial) {
    loadAd(false);
    // The interstitial is loaded as well, so its absence later comes from the skipped video and
    // not from having none to show.
    loadAd(true);
    play(10);
    GameReliveDialog* dialog = waitForOffer();
    ASSERT_NE(dialog, nullptr);
    tapNode(dialog->getVideoButton());
    step();
    ASSERT_TRUE(adShowing());
    side->getAds().skip();
    ASSERT_TRUE(stepUntil([this] { return results() != nullptr; }, 60 * 2));
    EXPECT_FALSE(adShowing());
    EXPECT_TRUE(UxAdsDelegate::getInstance()->isInterstitialAdsLoaded());  // not used
    EXPECT_EQ(scene->getReliveTimes(), 0);
}

TEST_F(ReviveAndResultsRunTest, DecliningShowsTheDueInterstitialBeforeTheResults) {
    loadAd(true);
    play(10);
    GameReliveDialog* dialog = waitForOffer();
    ASSERT_NE(dialog, nullptr);
    // One tap is enough after nine tiles: the run goes straight on to the ad, without the second
    // question.
    tapNode(dialog->getCloseButton());
    step(2);
    EXPECT_TRUE(adShowing());
    // The results are held back while the ad is up, and follow once it has closed by itself.
    EXPECT_EQ(results(), nullptr);
    ASSERT_TRUE(stepUntil([this] { return results() != nullptr; }, 60 * 5));
}

TEST_F(ReviveAndResultsRunTest, AFinishedSongCountsUpToItsStarsAndDiamonds) {
    scene = startGameScene();
    player.setEnabled(true);
    ASSERT_TRUE(stepUntil([this] { return results() != nullptr; }, 60 * 300));
    player.setEnabled(false);
    GameOverScene* over = results();
    EXPECT_EQ(over->getStarsNum(), 5);
    // A run without a miss scores the song's maximum in each of two passes.
    EXPECT_EQ(over->getScore(), 2 * song->getMaxScore());
    // The reward item marks the end of the counting, so the labels are read only after it appears,
    // when they hold their final values.
    ASSERT_TRUE(stepUntil([over] { return over->getRewardItem() != nullptr; }, 60 * 10));
    EXPECT_EQ(over->getScoreLabel()->getString(), std::to_string(over->getScore()));
    EXPECT_EQ(over->getDiamondLabel()->getString(), "+40");
    stepSeconds(2);
    ASSERT_NE(over->getNextSongItem(), nullptr);
    ASSERT_EQ(over->getButtons().size(), 3u);
    // Replay starts the same song again.
    tapNode(over->getButtons()[1]);
    step(3);
    auto* again = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getSongRecord(), song);
}

}  // namespace
