#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <string>

namespace engine {
class SpriteFrame;
}
class GameInitData;

// The ad bridge calls the interstitial pacing needs; replaceable so that the pacing can be
// driven by a stand-in.
struct InterstitialAdsHooks {
    std::function<bool()> isLoaded;
    // Installs the handler the bridge runs when the shown interstitial closes.
    std::function<void(std::function<void()>)> setClosedHandler;
    std::function<void()> show;
    std::function<void()> load;
};

// The wallet (diamonds and stars, stored encoded), the sound switch and a few counters and UI
// memories shared by the screens.
class GameData : public engine::Ref {
public:
    static constexpr int FAIL_TIMES_FOR_ADS = 1;
    // A list offset at or above this means none was saved.
    static constexpr float NO_LIST_OFFSET = 99999.0f;

    static GameData* getInstance();

    GameData();
    ~GameData() override;

    virtual GameInitData* getGameInitData() const { return m_gameInitData; }
    virtual void setGameInitData(GameInitData* data);
    // Held for the tile field, not owned.
    virtual engine::SpriteFrame* getParticleDisappearFrame() const { return m_particleDisappearFrame; }
    virtual void setParticleDisappearFrame(engine::SpriteFrame* frame) { m_particleDisappearFrame = frame; }
    virtual float getArcadeTilesSpeed() const { return m_arcadeTilesSpeed; }
    virtual void setArcadeTilesSpeed(float speed) { m_arcadeTilesSpeed = speed; }
    virtual int getDiamondNum() const { return m_diamondNum; }
    // Clamps below at 0 and stores; posts nothing, the caller announces the change.
    virtual void setDiamondNum(int diamonds);
    virtual int getStarsNum() const { return m_starsNum; }
    virtual void setStarsNum(int stars);
    virtual bool getIsVoiceEnable() const { return m_isVoiceEnable; }
    virtual void setIsVoiceEnable(bool enable);
    virtual int getLevelRankType() const { return m_levelRankType; }
    virtual void setLevelRankType(int type) { m_levelRankType = type; }
    virtual int getGameOverTimes() const { return m_gameOverTimes; }
    virtual void setGameOverTimes(int times) { m_gameOverTimes = times; }
    virtual int getGameFailTimes() const { return m_gameFailTimes; }
    virtual void setGameFailTimes(int times) { m_gameFailTimes = times; }
    virtual int getSelectSongListTab() const { return m_selectSongListTab; }
    virtual void setSelectSongListTab(int tab) { m_selectSongListTab = tab; }
    virtual int getSelectHomeTab() const { return m_selectHomeTab; }
    virtual void setSelectHomeTab(int tab) { m_selectHomeTab = tab; }

    // The scroll offset of the song-list tab named by SelectSongListTab (tab 0, or any other).
    virtual float getHomeListViewOffsetY() const;
    virtual void setHomeListViewOffsetY(float offset);

    // Drops the pending interstitial callback and reloads every field as at creation.
    void initData();

    int loadIntDataByKey(const std::string& key, int defaultValue) const;
    void saveDataByKeyValue(const std::string& key, int value) const;

    // Counts one ended run; when an interstitial is due and loaded, shows it and runs callback
    // once it closes (returns true); otherwise runs callback at once (returns false).
    bool showInterstitialAd(const std::function<void()>& callback);
    // Asks the ad bridge to load the next interstitial.
    void requestInterstitialAd();

    // The pacing talks to UxAdsDelegate unless other hooks are installed; empty hooks mean no ads.
    static void setInterstitialAdsHooks(InterstitialAdsHooks hooks);
    static InterstitialAdsHooks bridgeInterstitialAds();
    static const InterstitialAdsHooks& getInterstitialAdsHooks();

private:
    void initKey();
    void onInterstitialClosed();

    GameInitData* m_gameInitData = nullptr;  // retained
    engine::SpriteFrame* m_particleDisappearFrame = nullptr;
    float m_arcadeTilesSpeed = 0.0f;
    int m_diamondNum = 0;
    int m_starsNum = 0;
    bool m_isVoiceEnable = true;
    int m_levelRankType = 0;
    int m_gameOverTimes = 0;
    int m_gameFailTimes = 0;
    int m_selectSongListTab = 0;
    int m_selectHomeTab = 0;
    std::function<void()> m_pendingInterstitialCallback;
    float m_homeListOffsetY[2] = {NO_LIST_OFFSET, NO_LIST_OFFSET};
};
