/*
 * Runs the results screen through its timed sequence: the score counts up, the stars drop in and
 * raise the diamond label, then a reward offer, a next song and three buttons follow. The fixture
 * fills GameOverDataManager, shows the scene and steps frames, and the tests note the frame on
 * which each part first appears and compare the distances. Two static helpers, the count step and
 * the choice of offer, are also checked on their own through tables. Other tests cover the
 * variants that alter the sequence: no stars, a daily challenge, a catalogue of one song, and the
 * conditions for the rating prompt.
 */
#include "progression/GameOverScene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "platform/UxAdsDelegate.h"
#include "progression/GameData.h"
#include "progression/GameOverDataManager.h"
#include "progression/GameOverRewardItemBase.h"
#include "progression/GameOverRewardItemDiamondA.h"
#include "progression/GameOverRewardItemDiamondB.h"
#include "progression/GameOverRewardItemDiamondC.h"
#include "progression/GameOverRewardItemGift.h"
#include "progression/GameOverRewardItemLottery.h"
#include "progression/RateDataMgr.h"
#include "progression/RateUsDialog.h"
#include "progression/ScreenLinks.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "song/SongListItem.h"
#include "tests/progression/DialogsTest.h"
#include "ui/MySprite.h"

using namespace engine;

namespace {

class GameOverSceneTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        // Song 101 is the song just played in these tests; the next-song offer must differ from
        // it.
        song = SongDataManager::getInstance()->loadSong(101);
        ASSERT_NE(song, nullptr);
        // Replaces the real main scene with an empty one and counts how often it is asked for, so
        // leaving the screen can be checked without building the menu.
        ScreenLinks::setMainSceneMaker([this] {
            ++mainScenes;
            return Scene::create();
        });
        ScreenLinks::setPurchaseDialogMaker([] { return Node::create(); });
    }

    // Fills the hand-over as the play scene does and shows the results.
    GameOverScene* show(int score, int stars, bool newRecord = false) {
        // The hand-over is filled completely before the scene is created, since the scene takes
        // its score, stars and record from it. The score also serves as the tile count.
        GameOverDataManager* data = GameOverDataManager::getInstance();
        data->setRecord(song);
        data->setScore(score);
        data->setTiles(score);
        data->setStarsNum(stars);
        data->setIsNewRecord(newRecord);
        GameOverScene* scene = GameOverScene::create();
        runScene(scene);
        return scene;
    }
    // Steps until the score has counted up; returns the frames it took.
    int countUp(GameOverScene* scene) {
        int frames = 0;
        // The score alone is not enough: with a score of 0 the first condition is false from the
        // start, so the diamond label is what marks the end of counting. The limit of ten seconds
        // at 60 frames each keeps a stuck count from looping forever.
        while (scene->getDisplayedScore() < scene->getScore() || !scene->getDiamondLabel()) {
            step();
            if (++frames > 60 * 10) break;
        }
        return frames;
    }
    int starsOnScreen(Scene* scene) const {
        // Stars carry the tags 1 to 5, and each tag that is found adds one.
        int count = 0;
        for (int tag = 1; tag <= 5; ++tag) count += scene->getChildByTag(tag) != nullptr;
        return count;
    }
    // Runs one results screen to the end of its sequence.
    GameOverScene* showToTheEnd(int score, int stars) {
        GameOverScene* scene = show(score, stars);
        // Eight seconds leave room to spare. A score of 30 with five stars needs about 0.5 s to
        // count, 2.5 s for the stars, 0.5 s to the offer, 1 s to the next song and 0.6 s to the
        // buttons, roughly 5 s.
        stepSeconds(8);
        return scene;
    }
    bool rateShown() const {
        // Looks at whatever scene is running now, not at a stored pointer, and answers false when
        // there is none.
        Scene* running = Director::getInstance()->getRunningScene();
        return running && running->getChildByName("rate") != nullptr;
    }

    SongData* song = nullptr;
    int mainScenes = 0;
};

TEST_F(GameOverSceneTest, CountUpStepAndIntervalFollowTheScore) {
    struct Case {
        int score, step;
        float interval;
    };
    // The rows sit on both sides of each change: the interval alters between 4 and 5, 9 and 10, 19
    // and 20, and 40 and 41, and the step grows between 42 and 43 and between 82 and 83. At 1000
    // points a step of 25 makes 40 ticks, so large scores do not take longer in proportion. A
    // score of 0 has its own slow tick.
    const Case cases[] = {{0, 1, 0.3f},    {1, 1, 0.1f},    {4, 1, 0.1f},    {5, 1, 0.04f},    {9, 1, 0.04f},
                          {10, 1, 0.02f},  {19, 1, 0.02f},  {20, 1, 0.015f}, {40, 1, 0.015f},  {41, 1, 0.016f},
                          {42, 1, 0.016f}, {43, 2, 0.016f}, {82, 2, 0.016f}, {83, 3, 0.016f},  {1000, 25, 0.016f}};
    for (const Case& c : cases) {
        int stepSize = 0;
        float interval = 0;
        GameOverScene::getScoreCountStep(c.score, &stepSize, &interval);
        EXPECT_EQ(stepSize, c.step) << c.score;
        EXPECT_FLOAT_EQ(interval, c.interval) << c.score;
    }
}

TEST_F(GameOverSceneTest, ThousandPointsCountInStepsOfTwentyFive) {
    // The tick is shorter than a frame, so it runs once a frame, from the frame the scene enters.
    GameOverScene* scene = show(1000, 3);
    // The first tick has already run when show() returns, hence 25 and not 0.
    EXPECT_EQ(scene->getScoreLabel()->getString(), "25");
    step();
    EXPECT_EQ(scene->getScoreLabel()->getString(), "50");
    step();
    EXPECT_EQ(scene->getScoreLabel()->getString(), "75");
    countUp(scene);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "1000");
    EXPECT_EQ(takeSounds().front(), "audio/scoreUpdate.mp3");
}

TEST_F(GameOverSceneTest, ZeroScoreWithAStarCountsInOneTickOfThreeTenths) {
    GameOverScene* scene = show(0, 1);
    // The entering frame inside show() counts towards the 0.3 s, so this stops one frame short of
    // the tick and the single step after it completes the wait.
    step(framesFor(0.3) - 2);
    EXPECT_EQ(scene->getDiamondLabel(), nullptr);
    step(1);
    EXPECT_NE(scene->getDiamondLabel(), nullptr);
    EXPECT_EQ(scene->getScoreLabel()->getString(), "0");
}

TEST_F(GameOverSceneTest, StarsAppearHalfASecondApartAndRaiseTheDiamondLabel) {
    GameOverScene* scene = show(100, 5);
    countUp(scene);
    // Frames are numbered from the moment countUp() returns, so the end of the count is frame 0.
    const int countEnded = 0;
    std::vector<int> starFrames;
    std::vector<int> diamondFrames;
    std::vector<std::string> diamondTexts;
    int rewardFrame = -1;
    std::string last = scene->getDiamondLabel()->getString();
    EXPECT_EQ(last, "+0");
    // Five seconds cover five stars at half-second gaps and the offer that follows. Each pass
    // notes new stars, a changed diamond text and the first sight of the offer under the same
    // frame number, so the three can be compared afterwards.
    for (int frame = 1; frame <= framesFor(5); ++frame) {
        step();
        while (static_cast<int>(starFrames.size()) < starsOnScreen(scene)) starFrames.push_back(frame);
        if (scene->getDiamondLabel()->getString() != last) {
            last = scene->getDiamondLabel()->getString();
            diamondTexts.push_back(last);
            diamondFrames.push_back(frame);
        }
        if (rewardFrame < 0 && scene->getRewardItem()) rewardFrame = frame;
    }
    ASSERT_EQ(starFrames.size(), 5u);
    EXPECT_EQ(starFrames[0] - countEnded, framesFor(0.5));
    for (size_t i = 1; i < starFrames.size(); ++i) EXPECT_EQ(starFrames[i] - starFrames[i - 1], framesFor(0.5));
    // The label does not grow evenly: the first three stars add 5 each, the fourth adds 15 and the
    // fifth 10, for totals of 15, 30 and 40.
    EXPECT_EQ(diamondTexts, (std::vector<std::string>{"+5", "+10", "+15", "+30", "+40"}));
    // Each change of the label trails its own star by 0.2 s, which also proves that text and star
    // arrive in pairs.
    for (size_t i = 0; i < diamondFrames.size(); ++i) EXPECT_EQ(diamondFrames[i] - starFrames[i], framesFor(0.2));
    EXPECT_EQ(rewardFrame - starFrames.back(), framesFor(0.5));
    for (int tag = 1; tag <= 5; ++tag) {
        Node* star = scene->getChildByTag(tag);
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->getLocalZOrder(), tag);
        // For five stars this gives x = 160, 260, 360, 460 and 560, a row centred on 360.
        EXPECT_FLOAT_EQ(star->getPositionX(), 360 - 200 + 100 * (tag - 1));
        EXPECT_FLOAT_EQ(star->getPositionY(), 0.68f * 1280);
    }
}

TEST_F(GameOverSceneTest, NoStarsShowsTheScoreAtOnceAndTheOfferHalfASecondAfterTheCount) {
    GameOverScene* scene = show(37, 0);
    // Without stars there is no counting: the full score stands there at once and the failure
    // sound is the only one played.
    EXPECT_EQ(scene->getScoreLabel()->getString(), "37");
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"audio/game_over.mp3"});
    int countFrame = -1;
    int rewardFrame = -1;
    // The scene entered on frame 1, whose time its timers already count.
    for (int frame = 2; frame <= framesFor(3); ++frame) {
        step();
        if (countFrame < 0 && scene->getDiamondLabel()) countFrame = frame;
        if (rewardFrame < 0 && scene->getRewardItem()) rewardFrame = frame;
    }
    // The diamond label still marks the end of the count phase, here a fixed 0.2 s, and the offer
    // keeps its usual half second after that.
    EXPECT_EQ(countFrame, framesFor(0.2));
    EXPECT_EQ(rewardFrame - countFrame, framesFor(0.5));
    EXPECT_EQ(starsOnScreen(scene), 0);
    EXPECT_EQ(scene->getDiamondLabel()->getString(), "+0");
}

TEST_F(GameOverSceneTest, RewardOfferFollowsTheStarsAndTheDraw) {
    using K = GameOverScene::RewardKind;
    struct Case {
        int stars;
        double r;
        K kind;
    };
    // Up to three stars the bands are diamond B up to and including 0.33, C below 0.66, and the
    // gift from there on. With four or five stars they are the lottery below 0.5, diamond A below
    // 0.66, B below 0.83, then the gift. Note the one uneven edge: 0.33 still belongs to the lower
    // band, whereas 0.5, 0.66 and 0.83 already belong to the upper one.
    const Case cases[] = {
        {0, 0.0, K::kRewardDiamondB},   {3, 0.33, K::kRewardDiamondB}, {3, 0.331, K::kRewardDiamondC},
        {2, 0.659, K::kRewardDiamondC}, {1, 0.66, K::kRewardGift},     {3, 0.99, K::kRewardGift},
        {4, 0.0, K::kRewardLottery},    {5, 0.499, K::kRewardLottery}, {4, 0.5, K::kRewardDiamondA},
        {5, 0.659, K::kRewardDiamondA}, {4, 0.66, K::kRewardDiamondB}, {5, 0.829, K::kRewardDiamondB},
        {4, 0.83, K::kRewardGift},      {5, 0.999, K::kRewardGift},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameOverScene::chooseRewardKind(c.stars, c.r), c.kind) << c.stars << " " << c.r;
    }
}

TEST_F(GameOverSceneTest, TheSceneDrawsItsOfferFromTheCLibraryGenerator) {
    // Find seeds whose first draw falls in each band of the 4-and-5-stars row.
    auto firstDraw = [](unsigned seed) {
        // Seeding restarts the generator, and dividing by 2 to the power 31 brings a 31-bit draw
        // into the range from 0 up to but not including 1, the same scale the bands use.
        std::srand(seed);
        return static_cast<double>(std::rand()) / 2147483648.0;
    };
    auto kindOf = [](GameOverRewardItemBase* item) -> std::string {
        if (dynamic_cast<GameOverRewardItemLottery*>(item)) return "lottery";
        if (dynamic_cast<GameOverRewardItemDiamondA*>(item)) return "A";
        if (dynamic_cast<GameOverRewardItemDiamondB*>(item)) return "B";
        if (dynamic_cast<GameOverRewardItemDiamondC*>(item)) return "C";
        if (dynamic_cast<GameOverRewardItemGift*>(item)) return "gift";
        return "none";
    };
    // Indexed by the RewardKind value, so the order here must follow the enum: A, B, C, gift,
    // lottery.
    const char* names[] = {"A", "B", "C", "gift", "lottery"};
    for (unsigned seed = 1; seed < 6; ++seed) {
        const double r = firstDraw(seed);
        const std::string expected = names[GameOverScene::chooseRewardKind(4, r)];
        // firstDraw() has used up the first number, so the generator is seeded again to let the
        // scene draw the same one. Nothing between here and the scene's choice may call rand().
        std::srand(seed);
        GameOverScene* scene = show(20, 4);
        stepSeconds(4);
        ASSERT_NE(scene->getRewardItem(), nullptr);
        EXPECT_EQ(kindOf(scene->getRewardItem()), expected) << "seed " << seed << " r " << r;
        // The lottery decides its prize later and shows 0; the other kinds offer 15.
        EXPECT_EQ(scene->getRewardItem()->getDiamondNum(), expected == "lottery" ? 0 : 15);
    }
}

TEST_F(GameOverSceneTest, AWatchedRewardVideoAddsFifteenToTheLabelAndTheWallet) {
    GameData::getInstance()->setDiamondNum(7);
    std::srand(3);  // any draw: every kind of the 0-3 stars row pays through the scene
    GameOverScene* scene = show(60, 2);
    stepSeconds(4);
    GameOverRewardItemBase* item = scene->getRewardItem();
    ASSERT_NE(item, nullptr);
    // Two stars at 5 each are on the label before the video.
    EXPECT_EQ(scene->getDiamondLabel()->getString(), "+10");
    loadRewardedVideo();
    tapNode(item->getRewardButton());
    tapNode(item->getRewardButton());  // a second quick tap starts no second video
    stepSeconds(0.05);
    ASSERT_TRUE(adShowing());
    EXPECT_EQ(javaCallCount("showRewardAds"), 1);
    finishVideo();
    stepSeconds(0.2);
    // The video's 15 goes to both places, the label from 10 to 25 and the wallet from 7 to 22. The
    // ten diamonds for the stars are on the label but not part of the wallet's change here.
    EXPECT_EQ(scene->getDiamondLabel()->getString(), "+25");
    EXPECT_EQ(GameData::getInstance()->getDiamondNum(), 22);
    EXPECT_FALSE(item->getRewardButton()->isVisible());
    // Used up on this screen.
    tapNode(item->getRewardButton());
    // Long enough for a second ad to have come up if the hidden button still reacted to the tap.
    stepSeconds(0.5);
    EXPECT_FALSE(adShowing());
    EXPECT_EQ(GameData::getInstance()->getDiamondNum(), 22);
}

TEST_F(GameOverSceneTest, ASkippedRewardVideoGrantsNothingAndReArmsTheOffer) {
    GameData::getInstance()->setDiamondNum(0);
    GameOverScene* scene = show(60, 2);
    stepSeconds(4);
    GameOverRewardItemBase* item = scene->getRewardItem();
    ASSERT_NE(item, nullptr);
    loadRewardedVideo();
    tapNode(item->getRewardButton());
    stepSeconds(0.05);
    skipVideo();
    stepSeconds(0.3);
    EXPECT_EQ(GameData::getInstance()->getDiamondNum(), 0);
    EXPECT_TRUE(item->getRewardButton()->isVisible());
    // The button accepts a single click, so its count of used clicks must return to 0 after a
    // skipped video; otherwise the second attempt below would be ignored.
    EXPECT_EQ(item->getRewardButton()->getCallbackActiveTimes(), 0);
    loadRewardedVideo();
    tapNode(item->getRewardButton());
    stepSeconds(0.05);
    EXPECT_TRUE(adShowing());
}

TEST_F(GameOverSceneTest, NextSongAndButtonsFollowTheOffer) {
    GameOverScene* scene = show(60, 2);
    int rewardFrame = -1;
    int nextFrame = -1;
    // Stops at the frame where the next song appears, because the checks after the loop need the
    // buttons in their state at that moment: already created, still hidden.
    for (int frame = 1; frame <= framesFor(6) && nextFrame < 0; ++frame) {
        step();
        if (rewardFrame < 0 && scene->getRewardItem()) rewardFrame = frame;
        if (scene->getNextSongItem()) nextFrame = frame;
    }
    EXPECT_EQ(nextFrame - rewardFrame, framesFor(1.0));
    SongListItem* next = scene->getNextSongItem();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->getSongRecord(), song);
    EXPECT_EQ(next->getContentSize(), Size(675, 151));
    ASSERT_EQ(scene->getButtons().size(), 3u);
    for (MySprite* button : scene->getButtons()) EXPECT_FALSE(button->isVisible());
    // The buttons become visible within 0.6 s, and the song card needs longer to slide to its
    // resting place at y = 448.
    stepSeconds(0.6);
    for (MySprite* button : scene->getButtons()) EXPECT_TRUE(button->isVisible());
    stepSeconds(1.5);
    EXPECT_EQ(next->getPosition(), Vec2(360, 0.35f * 1280));

    // Sharing is tried first because it leaves the screen in place; the second button starts the
    // play scene and ends the results.
    tapNode(scene->getButtons()[0]);
    stepSeconds(0.1);
    EXPECT_EQ(javaCallCount("doShareText"), 1);
    tapNode(scene->getButtons()[1]);
    stepSeconds(0.1);
    EXPECT_TRUE(playSceneRunning());
}

TEST_F(GameOverSceneTest, NoNextSongOfferWhenTheCatalogueHasNoOtherSong) {
    // A catalogue of one song, laid over the shipped one.
    const std::string dir = enginetest::makeTempDir("ombrelune-one-song");
    ASSERT_TRUE(FileUtils::createDirectory(dir + "/db"));
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // on disk before the catalogue is read.
    std::ofstream(dir + "/db/song_list.csv") << "index,id,title,author,file,unlock_type,unlock_val,encrypted\n"
                                                "1,101,Twinkle Twinkle Little Star,Traditional,twinkle_twinkle.json,0,0,0\n";
    FileUtils::getInstance()->addSearchPath(dir);
    // Lookups made earlier may have remembered the shipped list, so the cache is emptied after the
    // new folder is added. The manager is then destroyed to make it load the catalogue again.
    FileUtils::getInstance()->purgeCachedEntries();
    SongDataManager::destroyInstance();
    // The pointer from SetUp came from the destroyed manager, so it is replaced before show()
    // hands it to the scene.
    song = SongDataManager::getInstance()->loadSong(101);
    ASSERT_NE(song, nullptr);
    ASSERT_EQ(SongDataManager::getInstance()->getSongList().size(), 1u);

    GameOverScene* scene = show(60, 2);
    stepSeconds(6);
    EXPECT_EQ(scene->getNextSongItem(), nullptr);
    // The panel and the buttons still appear; just the song card is left out, so the sequence does
    // not stall on a missing song.
    EXPECT_NE(scene->getChildByName("next_song_bg"), nullptr);
    EXPECT_EQ(scene->getButtons().size(), 3u);
    enginetest::removeTree(dir);
}

TEST_F(GameOverSceneTest, DailyChallengeCapsAtThreeStarsWithoutNextSongSoundOrPrompt) {
    // More than the two earlier screens that the rating prompt asks for, so its absence at the end
    // is due to the daily challenge and not to the count.
    GameData::getInstance()->setGameOverTimes(5);
    SongDataManager::getInstance()->setIsCurrentDailyChallenge(true);
    std::srand(1);
    const double r = static_cast<double>(std::rand()) / 2147483648.0;
    // The first draw was spent on r, so seeding again makes the scene repeat it and the expected
    // offer can be worked out in advance.
    std::srand(1);
    GameOverScene* scene = show(120, 5);
    // Five stars were handed over; the cap of three then governs the stars drawn, the 15 diamonds
    // and the row used for the offer.
    EXPECT_EQ(scene->getStarsNum(), 3);
    EXPECT_NE(scene->getChildByName("challenge_banner"), nullptr);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"audio/overNewRecord.mp3"});
    stepSeconds(8);
    EXPECT_EQ(starsOnScreen(scene), 3);
    EXPECT_EQ(scene->getDiamondLabel()->getString(), "+15");
    // A row of three starts at 260 instead of 160, so it stays centred on 360.
    EXPECT_FLOAT_EQ(scene->getChildByTag(1)->getPositionX(), 260);
    for (const std::string& sound : takeSounds()) EXPECT_NE(sound, "audio/scoreUpdate.mp3");
    ASSERT_NE(scene->getRewardItem(), nullptr);
    // Pictures in the order of the RewardKind values, because the chosen kind is used as the
    // index.
    const char* expected[] = {"over/reward/diamond_a_bg.png", "over/reward/diamond_b_bg.png",
                              "over/reward/diamond_c_bg.png", "over/reward/gift_bg.png", "over/reward/lottery_bg.png"};
    EXPECT_EQ(scene->getRewardItem()->getBgFileName(), expected[GameOverScene::chooseRewardKind(3, r)]);
    EXPECT_EQ(scene->getNextSongItem(), nullptr);
    EXPECT_EQ(scene->getButtons().size(), 3u);
    EXPECT_FALSE(rateShown());
}

TEST_F(GameOverSceneTest, AFailedDailyChallengeShowsTheFailBannerAndCountsAtOnce) {
    SongDataManager::getInstance()->setIsCurrentDailyChallenge(true);
    // Two stars fall short of the challenge, while the same daily flag with three or more shows
    // the success variant in the test above.
    GameOverScene* scene = show(40, 2);
    auto* banner = static_cast<Sprite*>(scene->getChildByName("challenge_banner"));
    ASSERT_NE(banner, nullptr);
    // Compares frame objects from the shared cache, which tells the failure picture from the
    // success one without looking at pixels.
    EXPECT_EQ(banner->getSpriteFrame(), SpriteFrameCache::getInstance()->getSpriteFrameByName("over/challenge_fail.png"));
    // No banner animation to wait for: the score label is there from the first frame.
    ASSERT_NE(scene->getScoreLabel(), nullptr);
    EXPECT_FLOAT_EQ(scene->getScoreLabel()->getPositionY(), 0.653f * 1280);
    EXPECT_TRUE(takeSounds().empty());  // neither the success sound nor the score sound
    stepSeconds(5);
    EXPECT_EQ(starsOnScreen(scene), 2);
    EXPECT_EQ(scene->getDiamondLabel()->getString(), "+10");
    EXPECT_FLOAT_EQ(scene->getRewardItem()->getPositionY(), 0.365f * 1280);
}

TEST_F(GameOverSceneTest, EveryStarPlaysTheDiamondSound) {
    show(100, 3);
    stepSeconds(5);
    int diamondSounds = 0;
    // Each comparison adds 0 or 1, so other sounds in the list do not disturb the count.
    for (const std::string& sound : takeSounds()) diamondSounds += sound == "audio/diamond_reward.mp3";
    EXPECT_EQ(diamondSounds, 3);
}

TEST_F(GameOverSceneTest, RatePromptFromTheThirdResultsScreenOnceADayNeverAfterYes) {
    struct Visit {
        int stars;
        int dayShift;
        bool prompt;
    };
    // GameOverTimes counts results screens since launch; the prompt needs more than two.
    const Visit visits[] = {
        {5, 0, false},  // first screen
        {5, 0, false},  // second
        {1, 0, false},  // third, but one star
        {2, 0, true},   // fourth: first prompt (answered no)
        {5, 0, false},  // same day
        {5, 1, true},   // next day: second prompt (answered yes)
        {5, 2, false},  // never again
    };
    int index = 0;
    for (const Visit& v : visits) {
        // The shift is added to the clock in seconds and accumulates: the last visit lies two days
        // after the sixth, not two days after the first.
        today += v.dayShift * 24 * 3600;
        showToTheEnd(30, v.stars);
        EXPECT_EQ(rateShown(), v.prompt) << "visit " << index;
        if (rateShown()) {
            auto* dialog =
                dynamic_cast<RateUsDialog*>(Director::getInstance()->getRunningScene()->getChildByName("rate"));
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->getLocalZOrder(), 101);
            // Visit 5 answers yes and visit 3 no. A no silences the prompt for the same day, and a
            // yes silences it for good, as the final row shows two days later.
            tapNode(index == 5 ? dialog->getYesButton() : dialog->getNoButton());
            stepSeconds(0.1);
            EXPECT_FALSE(rateShown());
        }
        ++index;
    }
    // Seven visits were counted whether or not they prompted, and the single yes led to one rating
    // request.
    EXPECT_EQ(GameData::getInstance()->getGameOverTimes(), 7);
    EXPECT_EQ(javaCallCount("doRate"), 1);
}

TEST_F(GameOverSceneTest, ALevelUpHoldsThePromptBack) {
    GameData::getInstance()->setGameOverTimes(5);
    GameOverDataManager::getInstance()->setIsLevelUp(true);
    showToTheEnd(30, 5);
    EXPECT_FALSE(rateShown());
    // Everything but the level-up flag stays the same for the second screen. That the prompt now
    // appears also shows that the held-back one did not use up the day's chance.
    GameOverDataManager::getInstance()->setIsLevelUp(false);
    showToTheEnd(30, 5);
    EXPECT_TRUE(rateShown());
}

TEST_F(GameOverSceneTest, HomeAndReplayLeaveOnceAndTheNewRecordShowsBest) {
    GameOverScene* scene = show(80, 3, true);
    stepSeconds(0.5);
    // The score may still be counting after half a second; the "best" mark is looked up once the
    // count is done.
    countUp(scene);
    Node* best = scene->getChildByName("best");
    ASSERT_NE(best, nullptr);
    // 0.8125 of 1280 is 1040, so the mark sits at y = 955.
    EXPECT_FLOAT_EQ(best->getPositionY(), 0.8125f * 1280 - 85);
    stepSeconds(4);
    // The third button asks ScreenLinks for the main scene, and the maker must have been called
    // once.
    tapNode(scene->getButtons()[2]);
    stepSeconds(0.1);
    EXPECT_EQ(mainScenes, 1);
}

}  // namespace
