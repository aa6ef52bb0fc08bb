/*
 * Checks one row of the song list and the purchase of the next song from the results scene. The
 * row's pictures, colours and labels follow the lock state of its song, and its buttons start,
 * like or preview that song. The purchase tests build on the same fixture: they hand a row to
 * GameOverScene and look at the diamonds, the song's lock and the scene that follows. Song
 * records, diamonds and the loaded video are shared state, so tests set what they need before they
 * act.
 */
#include "song/SongListItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/events/NotificationCenter.h"
#include "engine/label/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "i18n/CStrinCfg.h"
#include "i18n/MultiLangLabelTTF.h"
#include "progression/GameData.h"
#include "progression/GameOverDataManager.h"
#include "progression/GameOverScene.h"
#include "progression/IntValue.h"
#include "progression/ScreenLinks.h"
#include "progression/StarsView.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "tests/progression/DialogsTest.h"
#include "ui/MySprite.h"

using namespace engine;

namespace {

// Songs of the shipped catalogue in each lock state.
constexpr int kFreeSong = 101;
constexpr int kStarsSong = 106;    // 5 stars
constexpr int kDiamondSong = 109;  // 100 diamonds
constexpr int kVideoSong = 143;    // video, or 40 diamonds

// Puts rows into a running scene and records in started which of them asked to be played.
class SongListItemTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        scene = runScene();
        songs = SongDataManager::getInstance();
    }
    SongListItem* addItem(int id) {
        SongData* song = songs->getSongById(id);
        // Not an ASSERT, since gtest's fatal checks work only in functions that return void.
        EXPECT_NE(song, nullptr);
        SongListItem* item = SongListItem::create(Size(675, 150), song);
        // Every row goes to the same place, so rows added one after another lie on top of each
        // other. A test that taps should add just one.
        item->setPosition(20, 500);
        item->setStartCallback([this](Ref* sender) { started.push_back(static_cast<SongListItem*>(sender)); });
        scene->addChild(item);
        step();
        return item;
    }
    static bool showsFrame(Sprite* sprite, const char* frame) {
        // Compares pointers: the sprite must hold the very frame kept in the cache under that
        // name, not one that merely looks the same.
        return sprite->getSpriteFrame() == SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }

    Scene* scene = nullptr;
    SongDataManager* songs = nullptr;
    std::vector<SongListItem*> started;
};

TEST_F(SongListItemTest, AnAvailableSongShowsItsPlayButton) {
    SongListItem* item = addItem(kFreeSong);
    SongData* song = item->getSongRecord();
    EXPECT_EQ(item->getTitleLabel()->getString(), song->getTitle());
    EXPECT_EQ(item->getAuthorLabel()->getString(), song->getAuthor());
    EXPECT_EQ(item->getNumberLabel()->getString(), std::to_string(song->getIndex()));
    EXPECT_TRUE(item->getStartBtn()->isVisible());
    EXPECT_TRUE(showsFrame(item->getStartBtn(), "song/btn_start.png"));
    EXPECT_TRUE(item->getPlayLabel()->isVisible());
    EXPECT_FALSE(item->getPriceLabel()->isVisible());
    EXPECT_FALSE(item->getStarsRequiredLabel()->isVisible());
    EXPECT_TRUE(showsFrame(item->getBackground(), "song/item_bg_0.png"));
    // The background is 10 points larger than the 675 x 150 row in each direction.
    EXPECT_EQ(item->getBackground()->getContentSize(), Size(685, 160));
    EXPECT_EQ(item->getTitleLabel()->getTextColor(), Color4B(30, 90, 125, 255));
    EXPECT_EQ(item->getStarsView()->getMaxStarCount(), 5);
    EXPECT_EQ(item->getStarsView()->getStarCount(), song->getStarCount());

    tapNode(item->getStartBtn());
    stepSeconds(0.1);
    // Fatal, because the next line reads the first entry.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], item);
}

// Three rows overlap here, which does no harm because this test only reads their state and taps
// nothing.
TEST_F(SongListItemTest, LockStatesChangeButtonPicturesAndColours) {
    SongListItem* stars = addItem(kStarsSong);
    EXPECT_FALSE(stars->getStartBtn()->isVisible());
    EXPECT_TRUE(stars->getStarsRequiredLabel()->isVisible());
    EXPECT_TRUE(stars->getStarsRequiredIcon()->isVisible());
    EXPECT_TRUE(showsFrame(stars->getBackground(), "song/item_bg_2.png"));
    EXPECT_TRUE(showsFrame(stars->getIcon(), "song/song_icon_2.png"));
    EXPECT_EQ(stars->getTitleLabel()->getTextColor(), Color4B(84, 105, 125, 255));
    // The label is anchored at its right edge, so its left edge is x minus the width. The icon has
    // to follow that edge, as the text's width changes with the language.
    const float labelLeft =
        stars->getStarsRequiredLabel()->getPositionX() - stars->getStarsRequiredLabel()->getContentSize().width;
    EXPECT_FLOAT_EQ(stars->getStarsRequiredIcon()->getPositionX(), labelLeft - 22);

    SongListItem* diamonds = addItem(kDiamondSong);
    EXPECT_TRUE(showsFrame(diamonds->getStartBtn(), "song/btn_buy.png"));
    EXPECT_TRUE(diamonds->getPriceLabel()->isVisible());
    EXPECT_EQ(diamonds->getPriceLabel()->getString(), "100");
    EXPECT_TRUE(diamonds->getDiamondIcon()->isVisible());
    EXPECT_FALSE(diamonds->getVideoIcon()->isVisible());
    EXPECT_EQ(diamonds->getTitleLabel()->getTextColor(), Color4B(235, 90, 90, 255));
    // Diamond and price make one pair centred on the button, 8 points apart.
    const float buttonWidth = diamonds->getStartBtn()->getContentSize().width;
    // The icon's x is its centre and the label's x is its left edge, hence half a width on one
    // side and a full width on the other.
    const float left = diamonds->getDiamondIcon()->getPositionX() - diamonds->getDiamondIcon()->getContentSize().width / 2;
    const float right = diamonds->getPriceLabel()->getPositionX() + diamonds->getPriceLabel()->getContentSize().width;
    EXPECT_NEAR((left + right) / 2, buttonWidth / 2, 0.01);

    // A video song shows the video only while a video is loaded; otherwise its diamond price.
    SongListItem* video = addItem(kVideoSong);
    // No video is loaded yet, so the row falls back to the price of 40 diamonds.
    EXPECT_FALSE(video->getVideoIcon()->isVisible());
    EXPECT_EQ(video->getPriceLabel()->getString(), "40");
    loadRewardedVideo();
    // The row is refreshed after the video has loaded; icon and price then change places.
    video->updateView();
    EXPECT_TRUE(video->getVideoIcon()->isVisible());
    EXPECT_FALSE(video->getPriceLabel()->isVisible());
}

TEST_F(SongListItemTest, TheLikeToggleFlipsTheStoredLike) {
    SongListItem* item = addItem(kFreeSong);
    EXPECT_FALSE(item->getSongRecord()->getIsLiked());
    EXPECT_TRUE(showsFrame(item->getLikeButton(), "song/like_0.png"));
    tapNode(item->getLikeButton());
    stepSeconds(0.1);
    EXPECT_TRUE(item->getSongRecord()->getIsLiked());
    EXPECT_TRUE(showsFrame(item->getLikeButton(), "song/like_1.png"));
    // The second tap must bring the like back to where it began. Neither tap may count as a start
    // of the song.
    tapNode(item->getLikeButton());
    stepSeconds(0.1);
    EXPECT_FALSE(item->getSongRecord()->getIsLiked());
    EXPECT_TRUE(started.empty());
}

TEST_F(SongListItemTest, ListenOpensThePreviewOfItsSong) {
    SongData* previewed = nullptr;
    // Replaces the preview dialog with an empty node and notes which song it was asked for.
    ScreenLinks::setSongListenDialogMaker([&](SongData* song) {
        previewed = song;
        return Node::create();
    });
    SongListItem* item = addItem(kFreeSong);
    // A point given in the row's own coordinates, halfway up its 150 points. tap() is given the
    // converted position, so the test still works if the row is moved.
    Vec2 listen = item->convertToWorldSpace(Vec2(80, 75));
    tap(listen.x, listen.y);
    stepSeconds(0.1);
    EXPECT_EQ(previewed, item->getSongRecord());
    ASSERT_NE(scene->getChildByName("listen"), nullptr);
    EXPECT_EQ(scene->getChildByName("listen")->getLocalZOrder(), 101);
    EXPECT_TRUE(started.empty());
}

TEST_F(SongListItemTest, ALanguageChangeReTextsTheStarsRequirement) {
    SongListItem* item = addItem(kStarsSong);
    const std::string before = item->getStarsRequiredLabel()->getString();
    // Looks only for the number 5, because the wording comes from the string table.
    EXPECT_NE(before.find("5"), std::string::npos) << before;
    const std::string xml =
        "<?xml version=\"1.0\"?><string><item key=\"song_stars_required\" value=\"%d stars needed here\"/></string>";
    ASSERT_EQ(CStrinCfg::getInstance()->loadStringFromText(xml.data(), xml.size()), 1);
    // The new text is in the table already, but the row rebuilds its label only on this
    // notification. It does so within the call, so no step is needed.
    NotificationCenter::getInstance()->postNotification("notify_language");
    EXPECT_EQ(item->getStarsRequiredLabel()->getString(), "5 stars needed here");
    const float labelLeft =
        item->getStarsRequiredLabel()->getPositionX() - item->getStarsRequiredLabel()->getContentSize().width;
    // The new text has another width, so the icon must have been placed again.
    EXPECT_FLOAT_EQ(item->getStarsRequiredIcon()->getPositionX(), labelLeft - 22);
}

TEST_F(SongListItemTest, UpdateRecordShowsAnotherSong) {
    SongListItem* item = addItem(kFreeSong);
    item->updateRecord(songs->getSongById(kDiamondSong));
    EXPECT_EQ(item->getTitleLabel()->getString(), songs->getSongById(kDiamondSong)->getTitle());
    EXPECT_TRUE(showsFrame(item->getStartBtn(), "song/btn_buy.png"));
    // The row takes on another song, but its background keeps its size.
    EXPECT_EQ(item->getBackground()->getContentSize(), Size(685, 160));
}

// A bare Ref that serves as the key for registering the notification callback and for removing it
// again.
struct Observer : Ref {};

// The results scene's next-song offer buys a diamond-priced song with exactly its price.
class NextSongPurchaseTest : public SongListItemTest {
protected:
    void SetUp() override {
        SongListItemTest::SetUp();
        ScreenLinks::setPurchaseDialogMaker([] { return Node::create(); });
        // Starts with one reference, which TearDown gives back.
        observer = new Observer();
        // Collects each posted diamond change in order, as a signed amount.
        NotificationCenter::getInstance()->addObserver(
            observer, [this](Ref* payload) { posted.push_back(static_cast<IntValue*>(payload)->getValue()); },
            "update_diamond");
        // The results scene is created for this song, so the record is set first.
        GameOverDataManager::getInstance()->setRecord(songs->getSongById(kFreeSong));
        over = GameOverScene::create();
        // The scene is never run, so nothing else holds it. Without this reference the engine's
        // autorelease could free it between steps.
        over->retain();
    }
    void TearDown() override {
        // Done before the release and before the fixture goes away, because the callback writes to
        // posted.
        NotificationCenter::getInstance()->removeAllObservers(observer);
        observer->release();
        over->release();
        SongListItemTest::TearDown();
    }
    GameOverScene* over = nullptr;
    Ref* observer = nullptr;
    std::vector<int> posted;
};

TEST_F(NextSongPurchaseTest, ExactlyThePriceUnlocksAndStartsOneLessOpensTheShop) {
    SongListItem* item = addItem(kDiamondSong);
    GameData::getInstance()->setDiamondNum(99);
    // 99 is one short of the price. The shop must open on the running scene, with no charge and no
    // change of scene.
    over->onNextSongCallback(item);
    EXPECT_NE(scene->getChildByName("purchase"), nullptr);
    EXPECT_EQ(GameData::getInstance()->getDiamondNum(), 99);
    EXPECT_FALSE(Director::getInstance()->isSceneChangePending());

    GameData::getInstance()->setDiamondNum(100);
    over->onNextSongCallback(item);
    EXPECT_EQ(GameData::getInstance()->getDiamondNum(), 0);
    // Just one entry for the whole test: the failed attempt with 99 posted nothing, and neither
    // did setting the number of diamonds.
    EXPECT_EQ(posted, std::vector<int>{-100});
    EXPECT_FALSE(songs->getSongById(kDiamondSong)->getIsLockedInDB());
    // The bought song becomes both the song to play and the one selected on the home screen.
    EXPECT_EQ(songs->getSong(), songs->getSongById(kDiamondSong));
    EXPECT_EQ(songs->getHomeSelectSong(), songs->getSongById(kDiamondSong));
    EXPECT_TRUE(playSceneRunning());
}

TEST_F(NextSongPurchaseTest, AStarsLockedSongDoesNothing) {
    SongListItem* item = addItem(kStarsSong);
    // More than enough for any price in these tests, so it is the stars lock that stops the
    // purchase and not a lack of diamonds.
    GameData::getInstance()->setDiamondNum(500);
    over->onNextSongCallback(item);
    EXPECT_FALSE(Director::getInstance()->isSceneChangePending());
    EXPECT_EQ(GameData::getInstance()->getDiamondNum(), 500);
    EXPECT_EQ(scene->getChildByName("purchase"), nullptr);
}

TEST_F(NextSongPurchaseTest, AVideoSongUnlocksAfterAWatchedVideo) {
    SongListItem* item = addItem(kVideoSong);
    loadRewardedVideo();
    // Also enough for the price of 40. The loaded video must be preferred, and the last check
    // shows that no diamonds were spent.
    GameData::getInstance()->setDiamondNum(500);
    over->onNextSongCallback(item);
    step();
    ASSERT_TRUE(adShowing());
    finishVideo();
    // The unlock is not expected at the moment the video ends, so the test lets some time pass
    // first.
    stepSeconds(0.2);
    EXPECT_FALSE(songs->getSongById(kVideoSong)->getIsLockedInDB());
    EXPECT_TRUE(playSceneRunning());
    EXPECT_EQ(GameData::getInstance()->getDiamondNum(), 500);
}

}  // namespace
