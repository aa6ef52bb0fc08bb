/*
 * Keeps the wallet, the sound switch and the pacing of interstitials in one shared instance.
 * Wallet numbers are turned to text, encoded and written to UserDefault with a flush at each
 * change, and come back by the reverse path. After an ended run, showInterstitialAd either shows
 * an ad and parks the caller's callback until the close report reaches onInterstitialClosed, or
 * runs the callback straight away. The ad calls go through a replaceable set of hooks, which leads
 * to UxAdsDelegate by default.
 */
#include "progression/GameData.h"

#include "progression/GameInitData.h"
#include "platform/UxAdsDelegate.h"
#include "song/TavoCodec.h"

#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

namespace {

const char* const kDiamondsKey = "diamonds_sec";
const char* const kStarsKey = "stars_sec";
const char* const kVoiceKey = "voice_enable";
const int kStartDiamonds = 30;

GameData* s_instance = nullptr;

// Frees the shared instance when the process exits.
struct InstanceGuard {
    ~InstanceGuard()
    {
        if (s_instance != nullptr) {
            s_instance->release();
        }
    }
};
InstanceGuard s_guard;

InterstitialAdsHooks& hooks()
{
    // Built at first use and returned by reference, so setInterstitialAdsHooks can replace the set
    // in place.
    static InterstitialAdsHooks installed = GameData::bridgeInterstitialAds();
    return installed;
}

std::string encodeNumber(int value)
{
    // Room enough: the longest 32-bit value, -2147483648, takes 11 characters and the terminator.
    char text[16];
    const int length = std::snprintf(text, sizeof(text), "%d", value);
    return tavoSaveData(std::string(text, static_cast<std::size_t>(length)));
}

// atoi semantics (leading number, else 0) without its undefined overflow.
int decodeNumber(const std::string& encoded)
{
    const std::string text = tavoParseData(encoded);
    // "12ab" gives 12 and text without a leading number gives 0; "3000000000" ends as 2147483647.
    const long v = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

GameData* GameData::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new GameData();
    }
    return s_instance;
}

GameData::GameData()
{
    initKey();
}

GameData::~GameData()
{
    if (m_gameInitData != nullptr) {
        m_gameInitData->release();
    }
    // The constructor is public, so other instances may exist; their end must not clear the shared
    // pointer.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void GameData::setGameInitData(GameInitData* data)
{
    // Retained before the old one is released: if both are the same object, the reverse order
    // could free it in between.
    if (data != nullptr) {
        data->retain();
    }
    if (m_gameInitData != nullptr) {
        m_gameInitData->release();
    }
    m_gameInitData = data;
}

void GameData::initKey()
{
    setGameOverTimes(0);
    setGameFailTimes(0);
    // Assigned directly rather than through setDiamondNum, so loading writes nothing back. With
    // nothing stored yet, the player starts with 30.
    m_diamondNum = loadIntDataByKey(kDiamondsKey, kStartDiamonds);
    m_starsNum = loadIntDataByKey(kStarsKey, 0);
    setLevelRankType(0);
    m_isVoiceEnable = engine::UserDefault::getInstance()->getBoolForKey(kVoiceKey, true);
    setGameInitData(GameInitData::create());
    m_homeListOffsetY[0] = NO_LIST_OFFSET;
    m_homeListOffsetY[1] = NO_LIST_OFFSET;
    setSelectSongListTab(0);
    setSelectHomeTab(0);
}

void GameData::initData()
{
    // Dropped so that a close report arriving after the reset finds no callback to run.
    m_pendingInterstitialCallback = nullptr;
    initKey();
}

void GameData::setDiamondNum(int diamonds)
{
    m_diamondNum = std::max(diamonds, 0);
    saveDataByKeyValue(kDiamondsKey, m_diamondNum);
}

void GameData::setStarsNum(int stars)
{
    m_starsNum = std::max(stars, 0);
    saveDataByKeyValue(kStarsKey, m_starsNum);
}

void GameData::setIsVoiceEnable(bool enable)
{
    m_isVoiceEnable = enable;
    auto* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kVoiceKey, enable);
    store->flush();
}

float GameData::getHomeListViewOffsetY() const
{
    // Tab 0 uses slot 0 and any other value slot 1, so a tab of 5 or -1 still stays inside the
    // array.
    return m_homeListOffsetY[getSelectSongListTab() == 0 ? 0 : 1];
}

void GameData::setHomeListViewOffsetY(float offset)
{
    m_homeListOffsetY[getSelectSongListTab() == 0 ? 0 : 1] = offset;
}

int GameData::loadIntDataByKey(const std::string& key, int defaultValue) const
{
    // The default is encoded as well, because whatever comes back, stored or default, goes through
    // decodeNumber.
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(key.c_str(), encodeNumber(defaultValue));
    return decodeNumber(stored);
}

void GameData::saveDataByKeyValue(const std::string& key, int value) const
{
    auto* store = engine::UserDefault::getInstance();
    store->setStringForKey(key.c_str(), encodeNumber(value));
    store->flush();
}

bool GameData::showInterstitialAd(const std::function<void()>& callback)
{
    setGameFailTimes(getGameFailTimes() + 1);
    engine::log("mGameFailTimes = %d, FAIL_TIMES_FOR_ADS = %d", getGameFailTimes(), FAIL_TIMES_FOR_ADS);
    // With a limit of 1 the first ended run is already due. The count is reset only when an ad is
    // shown, so if none was loaded for two runs it stands at 2 and the third run is due as well.
    if (getGameFailTimes() >= FAIL_TIMES_FOR_ADS) {
        const InterstitialAdsHooks& ads = hooks();
        const bool loaded = ads.isLoaded && ads.isLoaded();
        if (loaded && callback) {
            engine::log("showInterstitialAd 222");
            setGameFailTimes(0);
            // Stored before show is called, so a close report that comes early still finds it.
            m_pendingInterstitialCallback = callback;
            if (ads.setClosedHandler) {
                // Looks the instance up when the report comes instead of keeping this pointer alive in
                // the bridge.
                ads.setClosedHandler([]() {
                    if (s_instance != nullptr) {
                        s_instance->onInterstitialClosed();
                    }
                });
            }
            if (ads.show) {
                ads.show();
            }
            return true;
        }
        engine::log("showInterstitialAd 333");
    }
    if (callback) {
        callback();
    }
    return false;
}

void GameData::onInterstitialClosed()
{
    // Emptied before it runs: the callback may start the next run, and a second close report
    // from the bridge must find nothing to do.
    std::function<void()> pending = std::move(m_pendingInterstitialCallback);
    m_pendingInterstitialCallback = nullptr;
    if (pending) {
        pending();
    }
}

void GameData::requestInterstitialAd()
{
    if (hooks().load) {
        hooks().load();
    }
}

void GameData::setInterstitialAdsHooks(InterstitialAdsHooks installed)
{
    hooks() = std::move(installed);
}

InterstitialAdsHooks GameData::bridgeInterstitialAds()
{
    // The order must follow the fields of InterstitialAdsHooks. The last two, show and load, have
    // the same type, so swapping them would still compile. Each lambda looks up UxAdsDelegate when
    // called, so none holds a pointer that destroyInstance could leave stale.
    return InterstitialAdsHooks{
        []() { return UxAdsDelegate::getInstance()->isInterstitialAdsLoaded(); },
        [](std::function<void()> handler) { UxAdsDelegate::getInstance()->setInterstitialClosedCallback(std::move(handler)); },
        []() { UxAdsDelegate::getInstance()->showInterstitialAds(); },
        []() { UxAdsDelegate::getInstance()->loadInterstitialAds(); },
    };
}

const InterstitialAdsHooks& GameData::getInterstitialAdsHooks()
{
    return hooks();
}
