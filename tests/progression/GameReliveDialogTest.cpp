/*
 * Drives the revive dialog inside a running scene and checks what it reports to its owner. The
 * fixture opens the dialog under the name "relive" with callbacks that record confirms, cancels
 * and video cancels. A test then taps a button, lets time pass or ends a video, and reads those
 * records together with the dialog's flags and the scene's children. A confirm takes the dialog
 * out of the scene, while a cancel only hides it. The tests step time themselves, so the order of
 * taps, steps and video events matters.
 */
#include "progression/GameReliveDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label/Label.h"
#include "engine/render/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "i18n/CStrinCfg.h"
#include "engine/io/UserDefault.h"
#include "platform/UxAdsDelegate.h"
#include "progression/GameData.h"
#include "progression/GameReliveData.h"
#include "progression/ScreenLinks.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "tests/progression/DialogsTest.h"
#include "ui/MySprite.h"

using namespace engine;

namespace {

// Keeps what the callbacks report. confirms holds the revive type of each confirm in order, so
// comparing it with a one-element vector also proves that the dialog confirmed exactly once.
class GameReliveDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        scene = runScene();
        song = SongDataManager::getInstance()->loadSong(101);
        // A fatal failure in SetUp keeps gtest from running the test body, so the tests can use
        // song without a null check.
        ASSERT_NE(song, nullptr);
        ASSERT_GT(song->getTilesCount(), 0);
        // An empty node takes the place of the shop. That the shop was opened shows as a child of
        // the scene named "purchase".
        ScreenLinks::setPurchaseDialogMaker([] { return Node::create(); });
        // Laid over whatever the table holds; every test of this binary sees the same texts.
        const std::string xml =
            "<?xml version=\"1.0\"?><string>"
            "<item key=\"dialog_revive_close_record_1\" value=\"%d points:\"/>"
            "<item key=\"dialog_revive_close_record_2\" value=\"short of your best\"/>"
            "<item key=\"dialog_revive_close_record_3\" value=\"Give up at %d?\"/>"
            "<item key=\"dialog_revive_higher_record_1\" value=\"New best:\"/>"
            "<item key=\"dialog_revive_higher_record_2\" value=\"points (%d)\"/>"
            "<item key=\"dialog_revive_higher_record_3\" value=\"Keep going past %d?\"/>"
            "</string>";
        // The loader returns how many texts it took, so 6 means that no item was dropped. The
        // tests compare whole strings and depend on these formats.
        ASSERT_EQ(CStrinCfg::getInstance()->loadStringFromText(xml.data(), xml.size()), 6);
    }

    // Opens the dialog as the play scene does, and waits for the pop-in to end.
    GameReliveDialog* open(int reliveTimes, int curScore, int recordScore, int tiles = 5) {
        GameReliveDialog* dialog = GameReliveDialog::create(GAME_RELIVE_TYPE_DIAMOND);
        dialog->setReliveTimes(reliveTimes);
        dialog->setSongRecord(song);
        dialog->setTiles(tiles);
        dialog->setCurScore(curScore);
        dialog->setRecordScore(recordScore);
        // The sender is the dialog itself, and the unchecked cast relies on that. The type is read
        // at the moment of the call, because the dialog is created with the diamond type and
        // another choice, such as the video, replaces it.
        dialog->setConfirmCallback([this](Ref* sender) {
            confirms.push_back(static_cast<GameReliveDialog*>(sender)->getReliveType());
        });
        dialog->setCancelCallback([this](Ref*) { ++cancels; });
        dialog->setVideoCancelCallback([this](Ref*) { ++videoCancels; });
        scene->addChild(dialog, 101, "relive");
        // These 0.3 seconds already count against the five-second countdown. A test that measures
        // it must add them: 1.2 seconds more make 1.5.
        stepSeconds(0.3);
        return dialog;
    }
    // Looks the dialog up in the scene, not through the pointer from open(), because a confirm
    // removes it. A hidden dialog still counts as open.
    bool isOpen() const { return scene->getChildByName("relive") != nullptr; }
    std::vector<std::string> texts(const std::vector<Label*>& labels) const {
        std::vector<std::string> out;
        for (Label* label : labels) out.push_back(label->getString());
        return out;
    }

    Scene* scene = nullptr;
    SongData* song = nullptr;
    std::vector<int> confirms;
    int cancels = 0;
    int videoCancels = 0;
};

// The revive number counts from zero: 0 costs 10 diamonds, 1 costs 15 and 2 costs 20. The button
// text and getReliveCost() are checked side by side, so the price shown cannot drift from the
// price computed.
TEST_F(GameReliveDialogTest, DiamondPriceFollowsTheReviveNumber) {
    const int expected[] = {10, 15, 20};
    for (int times = 0; times < 3; ++times) {
        GameReliveDialog* dialog = open(times, 0, 0);
        auto* cost = static_cast<Label*>(dialog->getDiamondButton()->getChildByName("cost"));
        ASSERT_NE(cost, nullptr);
        EXPECT_EQ(cost->getString(), "x" + std::to_string(expected[times]));
        EXPECT_EQ(GameReliveDialog::getReliveCost(times), expected[times]);
        // Removed before the next round, since open() adds each dialog under the same name.
        dialog->removeFromParent();
    }
}

TEST_F(GameReliveDialogTest, DiamondReviveConfirmsWithTypeThreeAndRemovesItself) {
    // The second revive costs 15. If the dialog charged for it, 15 would be left at the end
    // instead of 30.
    GameData::getInstance()->setDiamondNum(30);
    GameReliveDialog* dialog = open(1, 10, 100);
    tapNode(dialog->getDiamondButton());
    stepSeconds(0.1);
    EXPECT_EQ(confirms, std::vector<int>{GAME_RELIVE_TYPE_DIAMOND});
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(cancels, 0);
    // The dialog only reports the choice: the owner charges.
    EXPECT_EQ(GameData::getInstance()->getDiamondNum(), 30);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"audio/diamond_reward.mp3"});
}

TEST_F(GameReliveDialogTest, TooFewDiamondsOpensTheShopAndStopsTheCountdown) {
    // 12 is too little for the second revive at 15 but would pay the first at 10, so the shop
    // opens only if the price follows the revive number.
    GameData::getInstance()->setDiamondNum(12);
    GameReliveDialog* dialog = open(1, 10, 100);
    ASSERT_TRUE(dialog->isCountingDown());
    tapNode(dialog->getDiamondButton());
    stepSeconds(0.1);
    EXPECT_NE(scene->getChildByName("purchase"), nullptr);
    EXPECT_EQ(scene->getChildByName("purchase")->getLocalZOrder(), 101);
    EXPECT_FALSE(dialog->isCountingDown());
    // Longer than the whole countdown: if it were still running, the dialog would have cancelled
    // and hidden itself by now.
    stepSeconds(6);
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(confirms.empty());
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(GameData::getInstance()->getDiamondNum(), 12);
}

TEST_F(GameReliveDialogTest, CountdownShowsSecondsLeftAndCancelsAtZeroWithoutAskingAgain) {
    // A score above the record would ask again on a close by hand; the countdown never does.
    GameReliveDialog* dialog = open(0, 500, 100);
    stepSeconds(1.2);  // 1.5 s since it opened
    // Of 5 seconds 3.5 are left. The label rounds them up to 4, and the bar stands at 3.5 / 5 = 70
    // percent, with some room because time moves in whole frames.
    EXPECT_EQ(dialog->getCountdownLabel()->getString(), "4");
    EXPECT_NEAR(dialog->getProgressTimer()->getPercentage(), 70, 1.0);
    stepSeconds(3.4);  // 4.9 s
    EXPECT_EQ(cancels, 0);
    // The last 0.1 seconds are rounded up too, so the label still reads 1.
    EXPECT_EQ(dialog->getCountdownLabel()->getString(), "1");
    stepSeconds(0.2);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(dialog->getIsDoubleCheck());
    EXPECT_FALSE(dialog->getIsCanceledManually());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(isOpen());  // hidden, not removed
    // The hidden dialog is still in the scene, so this checks that it does not report a second
    // cancel.
    stepSeconds(2);
    EXPECT_EQ(cancels, 1);
}

TEST_F(GameReliveDialogTest, ClosingByHandAsksAgainOnlyNearOrAboveTheRecord) {
    struct Case {
        int cur, record;
        bool asksAgain;
        // In label order: lead text, number, the text after it, and the question. Below the record
        // the number is the gap to it, above the record it is the score itself.
        std::vector<std::string> texts;
    };
    // 49 beats its record of 40 and still does not ask, so a new best alone is not enough: the
    // score itself must be high enough, as 60 is. Below the record the gap decides: 75 - 60 = 15
    // asks, 76 - 60 = 16 does not.
    const Case cases[] = {
        {49, 40, false, {}},
        {60, 75, true, {"60 points:", "15", "short of your best", "Give up at 60?"}},
        {100, 80, true, {"New best:", "100", "points (100)", "Keep going past 100?"}},
        {60, 76, false, {}},  // 16 below the record is not close
    };
    for (const Case& c : cases) {
        // The fixture's counter would otherwise run on from the case before.
        cancels = 0;
        GameReliveDialog* dialog = open(0, c.cur, c.record);
        tapNode(dialog->getCloseButton());
        stepSeconds(0.1);
        SCOPED_TRACE("cur=" + std::to_string(c.cur) + " record=" + std::to_string(c.record));
        if (!c.asksAgain) {
            EXPECT_EQ(cancels, 1);
            EXPECT_FALSE(dialog->isVisible());
            dialog->removeFromParent();
            continue;
        }
        EXPECT_EQ(cancels, 0);
        // Fatal, because the checks below index into the labels of the second view.
        ASSERT_TRUE(dialog->getIsDoubleCheck());
        EXPECT_FALSE(dialog->isCountingDown());
        for (Node* node : dialog->getViewNodes()) EXPECT_FALSE(node->isVisible());
        EXPECT_EQ(texts(dialog->getDoubleCheckLabels()), c.texts);
        // Blue while short of the record, red otherwise. The number in the middle is red in both
        // cases.
        const Color4B textColor = c.cur < c.record ? Color4B(65, 135, 250, 255) : Color4B(255, 90, 90, 255);
        EXPECT_EQ(dialog->getDoubleCheckLabels()[0]->getTextColor(), textColor);
        EXPECT_EQ(dialog->getDoubleCheckLabels()[2]->getTextColor(), textColor);
        EXPECT_EQ(dialog->getDoubleCheckLabels()[1]->getTextColor(), Color4B(255, 90, 90, 255));
        // Countdown stays stopped; the second close cancels.
        stepSeconds(6);
        EXPECT_EQ(cancels, 0);
        tapNode(dialog->getCloseButton());
        stepSeconds(0.1);
        EXPECT_EQ(cancels, 1);
        EXPECT_FALSE(dialog->isVisible());
        dialog->removeFromParent();
    }
}

TEST_F(GameReliveDialogTest, ConfirmAgainLineIsCentredWithTwelvePointGaps) {
    GameReliveDialog* dialog = open(0, 60, 75);
    tapNode(dialog->getCloseButton());
    stepSeconds(0.1);
    ASSERT_EQ(dialog->getDoubleCheckLabels().size(), 4u);
    // Pieces lie on one line, left to right, 12 points apart.
    const auto& labels = dialog->getDoubleCheckLabels();
    // The condition gives the pairs (0, 1) and (1, 2). Label 3 is the question on a line of its
    // own and stays out. The sum works because a label's x is its left edge.
    for (size_t i = 0; i + 1 < 3; ++i) {
        EXPECT_FLOAT_EQ(labels[i]->getPositionY(), labels[i + 1]->getPositionY());
        EXPECT_NEAR(labels[i]->getPositionX() + labels[i]->getContentSize().width + 12, labels[i + 1]->getPositionX(),
                    0.01);
    }
    EXPECT_FLOAT_EQ(labels[0]->getPositionY(), 572 - 205);
    EXPECT_FLOAT_EQ(labels[3]->getPositionY(), 572 - 278);
    const float left = labels[0]->getPositionX();
    const float right = labels[2]->getPositionX() + labels[2]->getContentSize().width;
    // The three pieces are centred as one block over a width of 677, so their outer edges average
    // 338.5 however wide the texts are.
    EXPECT_NEAR((left + right) / 2, 677 / 2.0, 0.01);
}

TEST_F(GameReliveDialogTest, WatchedVideoConfirmsWithTypeTwoATenthAfterItCloses) {
    loadRewardedVideo();
    GameReliveDialog* dialog = open(0, 10, 100);
    tapNode(dialog->getVideoButton());
    stepSeconds(0.05);
    ASSERT_TRUE(adShowing());
    EXPECT_FALSE(dialog->isCountingDown());
    // The flag goes up when the video takes over. It does not mean that the revive is lost, as the
    // confirm further down shows.
    EXPECT_TRUE(dialog->getIsReliveCanceled());
    // Taps during the video change nothing.
    dialog->onDiamondBtnCallback(dialog);
    dialog->onCancelClick(dialog);
    EXPECT_EQ(cancels, 0);
    finishVideo();
    // One frame short of a tenth of a second nothing may be confirmed, and the next frame must do
    // it. This pins the delay to the frame.
    step(framesFor(0.1) - 1);
    EXPECT_TRUE(confirms.empty());
    step(1);
    EXPECT_EQ(confirms, std::vector<int>{GAME_RELIVE_TYPE_VIDEO});
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(videoCancels, 0);
    EXPECT_EQ(javaCallCount("doEventByName"), 1);
}

TEST_F(GameReliveDialogTest, SkippedVideoReportsVideoCancelAndNeverConfirms) {
    loadRewardedVideo();
    GameReliveDialog* dialog = open(2, 10, 100);
    tapNode(dialog->getVideoButton());
    stepSeconds(0.05);
    skipVideo();
    // Well past the tenth of a second after which a watched video confirms, so a late confirm
    // would be caught here.
    stepSeconds(0.5);
    EXPECT_EQ(videoCancels, 1);
    EXPECT_TRUE(confirms.empty());
    EXPECT_EQ(cancels, 0);
    stepSeconds(6);
    EXPECT_TRUE(confirms.empty());
    EXPECT_EQ(videoCancels, 1);
}

TEST_F(GameReliveDialogTest, NoVideoYetLeavesTheDialogUsable) {
    // Exactly the price of the first revive, which the last part of the test buys.
    GameData::getInstance()->setDiamondNum(10);
    GameReliveDialog* dialog = open(0, 10, 100);
    // The network is asked only now: the video handler waits for it behind its own indicator.
    startJavaSide(DesktopJavaOptions{true, 1.0f, 2.0f});
    tapNode(dialog->getVideoButton());
    stepSeconds(0.1);
    EXPECT_NE(scene->getChildByName("progress"), nullptr);
    // No video has started, so the flag that shuts out the other choices stays down. The countdown
    // is stopped all the same; otherwise it would run out during the wait below.
    EXPECT_FALSE(dialog->getIsReliveCanceled());
    EXPECT_FALSE(dialog->isCountingDown());
    stepSeconds(6);
    EXPECT_EQ(scene->getChildByName("progress"), nullptr);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(cancels + videoCancels, 0);
    tapNode(dialog->getDiamondButton());
    stepSeconds(0.1);
    EXPECT_EQ(confirms, std::vector<int>{GAME_RELIVE_TYPE_DIAMOND});
}

TEST_F(GameReliveDialogTest, TitleTellsTheTilesForTheNextStar) {
    const int tiles = 3;
    // Taken from the song, so the test does not depend on where its stars lie.
    const int need = song->getNextStarMoreTilesNeed(tiles);
    ASSERT_GT(need, 0);
    GameReliveDialog* dialog = open(0, 10, 100, tiles);
    bool foundNumber = false;
    for (Node* node : dialog->getViewNodes()) {
        // The view nodes are of mixed types; the cast picks out the labels.
        if (auto* label = dynamic_cast<Label*>(node); label && label->getString() == std::to_string(need)) {
            foundNumber = true;
            EXPECT_EQ(label->getTextColor(), Color4B(255, 90, 90, 255));
        }
    }
    EXPECT_TRUE(foundNumber);
    // The last view node is the row of stars that the next star would make.
    Node* stars = dialog->getViewNodes().back();
    EXPECT_EQ(static_cast<int>(stars->getChildrenCount()), song->getNextStarCount(tiles));
    EXPECT_EQ(stars->getContentSize(), Size(677, 100));

    // With every star earned there is nothing left to reach: "revive now".
    dialog->removeFromParent();
    // Twice the song's tiles is the count used here for having every star.
    GameReliveDialog* done = open(0, 10, 100, song->getTilesCount() * 2);
    bool now = false;
    for (Node* node : done->getViewNodes()) {
        auto* label = dynamic_cast<Label*>(node);
        if (label && label->getString() == getLocalString("game_revive_now")) now = true;
    }
    EXPECT_TRUE(now);
}

TEST_F(GameReliveDialogTest, AVideoFromTheConfirmAgainViewHidesTheDialogAndStillConfirms) {
    loadRewardedVideo();
    GameReliveDialog* dialog = open(0, 60, 75);
    tapNode(dialog->getCloseButton());
    stepSeconds(0.1);
    ASSERT_TRUE(dialog->getIsDoubleCheck());
    tapNode(dialog->getVideoButton());
    stepSeconds(0.05);
    ASSERT_TRUE(adShowing());
    // Hiding here is not a cancel: the revive is still to come, and cancels must stay at 0.
    EXPECT_FALSE(dialog->isVisible());
    finishVideo();
    stepSeconds(0.2);
    EXPECT_EQ(confirms, std::vector<int>{GAME_RELIVE_TYPE_VIDEO});
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(isOpen());
}

TEST_F(GameReliveDialogTest, TheRatingReviveConfirmsWithTypeFour) {
    GameReliveDialog* dialog = open(0, 10, 100);
    dialog->onRateBtnCallbakc(dialog);
    // The confirm and the removal both happen within the call, so no step is needed before these
    // checks.
    EXPECT_EQ(confirms, std::vector<int>{GAME_RELIVE_TYPE_RATE});
    EXPECT_FALSE(isOpen());
}

TEST_F(GameReliveDialogTest, RatedFlagIsStoredUnderReliveRate) {
    EXPECT_FALSE(GameReliveData::getInstance()->getIsReliveRated());
    GameReliveData::getInstance()->setIsReliveRated(true);
    EXPECT_TRUE(UserDefault::getInstance()->getBoolForKey("relive_rate", false));
    // Dropping the instance makes the next getInstance() build a new one, so the flag must come
    // from the store and not from memory.
    GameReliveData::destroyInstance();
    EXPECT_TRUE(GameReliveData::getInstance()->getIsReliveRated());
}

}  // namespace
