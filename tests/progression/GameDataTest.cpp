#include "progression/GameData.h"

#include "progression/GameInitData.h"
#include "progression/IntValue.h"
#include "song/TavoCodec.h"

#include "engine/io/UserDefault.h"
#include "desktop/java/DesktopAdNetwork.h"
#include "desktop/java/DesktopJavaSide.h"
#include "engine/scene/Scene.h"
#include "platform/JavaCallFuncMgr.h"
#include "platform/UxAdsDelegate.h"
#include "tests/support/EngineTest.h"


#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Stands in for the ad bridge: answers the "loaded" query and records what the pacing asks of it.
struct FakeInterstitials {
    bool loaded = false;
    int shows = 0;
    int loads = 0;
    // Stays set after close(), so a test can report the same close twice and check that GameData
    // itself ignores the second one.
    std::function<void()> closedHandler;

    void install()
    {
        // The four hooks capture this, so the fake must outlive them; the fixture's TearDown
        // replaces the hooks before its member is destroyed.
        GameData::setInterstitialAdsHooks(InterstitialAdsHooks{
            [this]() { return loaded; },
            [this](std::function<void()> handler) { closedHandler = std::move(handler); },
            [this]() { ++shows; },
            [this]() { ++loads; },
        });
    }
    void close()
    {
        // Calling an empty std::function would throw, so a close with no registered handler does
        // nothing.
        if (closedHandler) {
            closedHandler();
        }
    }
};

class GameDataTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the later steps use the engine; initData() comes
        // last so that GameData holds what the store contains at the start of this test.
        EngineTest::SetUp();
        ads.install();
        data()->initData();
    }
    void TearDown() override
    {
        // The hooks must stop pointing at ads before the fixture goes away. The initData() that
        // follows drops a callback a test may have left waiting, which could hold references to
        // that test's finished locals.
        GameData::setInterstitialAdsHooks(GameData::bridgeInterstitialAds());
        data()->initData();
        EngineTest::TearDown();
    }
    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
    static GameData* data() { return GameData::getInstance(); }

    FakeInterstitials ads;
};

TEST_F(GameDataTest, FreshStoreStartsWithThirtyDiamondsAndNoStars)
{
    EXPECT_EQ(data()->getDiamondNum(), 30);
    EXPECT_EQ(data()->getStarsNum(), 0);
    EXPECT_TRUE(data()->getIsVoiceEnable());
    EXPECT_EQ(data()->getGameOverTimes(), 0);
    EXPECT_EQ(data()->getGameFailTimes(), 0);
    ASSERT_NE(data()->getGameInitData(), nullptr);
    EXPECT_FALSE(data()->getGameInitData()->getIsSongEncrypted());
    EXPECT_TRUE(data()->getGameInitData()->getIsImageEncrypted());
    // Reading the defaults writes nothing.
    EXPECT_EQ(store()->getStringForKey("diamonds_sec", "none"), "none");
}

TEST_F(GameDataTest, CurrencyIsStoredEncodedAndClampedAtZero)
{
    struct Case {
        const char* key;
        std::function<void(int)> set;
        std::function<int()> get;
    };
    const Case cases[] = {
        {"diamonds_sec", [](int v) { data()->setDiamondNum(v); }, [] { return data()->getDiamondNum(); }},
        {"stars_sec", [](int v) { data()->setStarsNum(v); }, [] { return data()->getStarsNum(); }},
    };
    for (const Case& c : cases) {
        c.set(1234);
        // Both checks are needed: the first ties the stored text to the codec, the second proves
        // that the codec changes the text, so the amount is not readable in the store.
        EXPECT_EQ(store()->getStringForKey(c.key, ""), tavoSaveData("1234")) << c.key;
        EXPECT_NE(store()->getStringForKey(c.key, ""), "1234") << c.key;
        // Clamping happens before saving: -5 leaves 0 in the getter and the encoded "0" in the
        // store, not an encoded negative.
        c.set(-5);
        EXPECT_EQ(c.get(), 0) << c.key;
        EXPECT_EQ(store()->getStringForKey(c.key, ""), tavoSaveData("0")) << c.key;
    }
    // Two different amounts are saved before the reload, so a mix-up of the two keys would show.
    data()->setDiamondNum(77);
    data()->setStarsNum(12);
    data()->initData();
    EXPECT_EQ(data()->getDiamondNum(), 77);
    EXPECT_EQ(data()->getStarsNum(), 12);
}

TEST_F(GameDataTest, StoredValuesThatDoNotDecodeToANumberReadAsZero)
{
    struct Case {
        std::string stored;
        int expected;
    };
    // The number is read from the leading digits of the decoded text: "17xyz" gives 17, "abc" has
    // none and gives 0, and twenty nines stop at 2147483647, the largest 32-bit int, instead of
    // wrapping.
    const Case cases[] = {
        {tavoSaveData("abc"), 0},
        {"", 0},
        {"%%%%", 0},
        {tavoSaveData("42"), 42},
        {tavoSaveData("17xyz"), 17},
        {tavoSaveData("99999999999999999999"), 2147483647},
    };
    for (const Case& c : cases) {
        store()->setStringForKey("diamonds_sec", c.stored);
        // The line above writes to the store behind GameData's back, so the value has to be read
        // again.
        data()->initData();
        EXPECT_EQ(data()->getDiamondNum(), c.expected) << c.stored;
    }
}

TEST_F(GameDataTest, EncodedIntegerStoreWorksForAnyKey)
{
    // A key that was not stored returns the caller's default. Unlike the currency setters, this
    // pair lets negative numbers through.
    EXPECT_EQ(data()->loadIntDataByKey("wallet_test_key", -8), -8);
    data()->saveDataByKeyValue("wallet_test_key", -123);
    EXPECT_EQ(store()->getStringForKey("wallet_test_key", ""), tavoSaveData("-123"));
    // The default of 5 differs from the saved -123, so a failed read could not pass by accident.
    EXPECT_EQ(data()->loadIntDataByKey("wallet_test_key", 5), -123);
}

TEST_F(GameDataTest, VoiceSwitchIsStoredAsABoolean)
{
    data()->setIsVoiceEnable(false);
    // The fallback is true, the opposite of what was saved, so a missing key fails here.
    EXPECT_FALSE(store()->getBoolForKey("voice_enable", true));
    data()->initData();
    EXPECT_FALSE(data()->getIsVoiceEnable());
}

TEST_F(GameDataTest, EachSongListTabKeepsItsOwnOffset)
{
    struct Case {
        int tab;
        int slot;
    };
    // Any tab other than 0 shares the second slot.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 1}, {-1, 1}};
    for (const Case& c : cases) {
        data()->initData();
        data()->setSelectSongListTab(c.tab);
        EXPECT_FLOAT_EQ(data()->getHomeListViewOffsetY(), GameData::NO_LIST_OFFSET);
        data()->setHomeListViewOffsetY(-250.0f);
        // Moves to the other slot, which must still be unset. The way back at the end goes through
        // tab 0 or 1 and not c.tab: for tab 2 the offset is written under 2 and read under 1,
        // which proves the sharing.
        data()->setSelectSongListTab(c.slot == 0 ? 1 : 0);
        EXPECT_FLOAT_EQ(data()->getHomeListViewOffsetY(), GameData::NO_LIST_OFFSET) << c.tab;
        data()->setSelectSongListTab(c.slot == 0 ? 0 : 1);
        EXPECT_FLOAT_EQ(data()->getHomeListViewOffsetY(), -250.0f) << c.tab;
    }
    data()->initData();
    EXPECT_FLOAT_EQ(data()->getHomeListViewOffsetY(), GameData::NO_LIST_OFFSET);
}

TEST_F(GameDataTest, LoadedInterstitialStandsBeforeTheCallback)
{
    ads.loaded = true;
    int ran = 0;
    EXPECT_TRUE(data()->showInterstitialAd([&] { ++ran; }));
    EXPECT_EQ(ads.shows, 1);
    // A true result means the ad is up and the callback is held until the close report.
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(data()->getGameFailTimes(), 0);
    ads.close();
    EXPECT_EQ(ran, 1);
    ads.close();  // a repeated close report runs nothing again
    EXPECT_EQ(ran, 1);

    // Every ended run tries again.
    EXPECT_TRUE(data()->showInterstitialAd([&] { ran += 10; }));
    EXPECT_EQ(ads.shows, 2);
    ads.close();
    // 1 from the first callback plus 10 from the second: the old one was replaced, not run again.
    EXPECT_EQ(ran, 11);
}

TEST_F(GameDataTest, WithoutInterstitialTheCallbackRunsAtOnce)
{
    ads.loaded = false;
    int ran = 0;
    EXPECT_FALSE(data()->showInterstitialAd([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ads.shows, 0);
    EXPECT_EQ(data()->getGameFailTimes(), 1);
    EXPECT_FALSE(data()->showInterstitialAd([&] { ++ran; }));
    EXPECT_EQ(data()->getGameFailTimes(), 2);
    EXPECT_EQ(ran, 2);

    ads.loaded = true;
    EXPECT_TRUE(data()->showInterstitialAd([&] { ++ran; }));
    // A shown interstitial sets the count of misses back from 2 to 0.
    EXPECT_EQ(data()->getGameFailTimes(), 0);
}

TEST_F(GameDataTest, EmptyCallbackNeverStartsAnInterstitialButCounts)
{
    ads.loaded = true;
    // With nothing to run afterwards no ad is started, even though one is loaded, and the attempt
    // counts as a miss.
    EXPECT_FALSE(data()->showInterstitialAd(nullptr));
    EXPECT_EQ(ads.shows, 0);
    EXPECT_EQ(data()->getGameFailTimes(), 1);
}

TEST_F(GameDataTest, InitDataDropsThePendingCallback)
{
    ads.loaded = true;
    int ran = 0;
    ASSERT_TRUE(data()->showInterstitialAd([&] { ++ran; }));
    data()->initData();
    ads.close();
    EXPECT_EQ(ran, 0);
}

TEST_F(GameDataTest, RequestAsksTheBridgeToLoad)
{
    data()->requestInterstitialAd();
    EXPECT_EQ(ads.loads, 1);
    GameData::setInterstitialAdsHooks(InterstitialAdsHooks{});
    data()->requestInterstitialAd();  // no bridge: nothing to call, nothing breaks
    EXPECT_FALSE(data()->showInterstitialAd(nullptr));
}

// The same pacing against the real ad delegate and the desktop program's simulated ad network,
// on the manual clock.
TEST_F(GameDataTest, PacingWithTheDesktopAdNetwork)
{
    engine::Scene* scene = runScene();
    // Both singletons are rebuilt so that no earlier state reaches this run, and the bridge hooks
    // then take the place of the fake that SetUp installed.
    UxAdsDelegate::destroyInstance();
    JavaCallFuncMgr::destroyInstance();
    JavaCallFuncMgr::getInstance();  // hands the Java reports over, as at start-up
    GameData::setInterstitialAdsHooks(GameData::bridgeInterstitialAds());
    DesktopJavaOptions options;
    options.adLoadSeconds = 1.0f;
    options.adShowSeconds = 2.0f;
    auto side = std::make_unique<DesktopJavaSide>(options);
    side->install();

    int ran = 0;
    EXPECT_FALSE(data()->showInterstitialAd([&] { ++ran; }));  // nothing loaded yet
    EXPECT_EQ(ran, 1);

    data()->requestInterstitialAd();
    // One second of loading is 60 frames, plus one for the report to arrive. The close further
    // down likewise allows two seconds and two frames.
    step(61);
    ASSERT_TRUE(UxAdsDelegate::getInstance()->isInterstitialAdsLoaded());
    EXPECT_TRUE(data()->showInterstitialAd([&] { ++ran; }));
    EXPECT_EQ(data()->getGameFailTimes(), 0);
    step(1);
    EXPECT_NE(scene->getChildByName(DesktopAdNetwork::kOverlayName), nullptr);
    EXPECT_EQ(ran, 1);  // the results wait behind the interstitial
    step(2 * 60 + 2);
    EXPECT_EQ(scene->getChildByName(DesktopAdNetwork::kOverlayName), nullptr);
    EXPECT_EQ(ran, 2);

    // The simulated Java side is removed first, then the singletons it reported to, so later tests
    // create new ones.
    side.reset();
    UxAdsDelegate::destroyInstance();
    JavaCallFuncMgr::destroyInstance();
}

TEST_F(GameDataTest, IntValueCarriesASignedChange)
{
    IntValue* change = IntValue::create(-300);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->getValue(), -300);
    change->setValue(15);
    EXPECT_EQ(change->getValue(), 15);
}

}  // namespace
