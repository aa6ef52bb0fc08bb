/*
 * Passes the figures of an ended run between scenes through one shared object, so neither scene
 * needs a pointer to the other. Values stay until they are overwritten and are neither checked nor
 * clamped, so the writer has to set each field anew for every run.
 */
#pragma once

#include "engine/base/Ref.h"

class SongData;

// Carries one run's result from the play scene to the results scene.
class GameOverDataManager : public engine::Ref {
public:
    static GameOverDataManager* getInstance();
    // For tests: the next getInstance() starts zero-filled.
    static void destroyInstance();

    // Separate from the counter of the same name in GameData; setting one does not change the
    // other.
    virtual int getGameOverTimes() const { return m_gameOverTimes; }
    virtual void setGameOverTimes(int times) { m_gameOverTimes = times; }
    // The song just played; not owned (the catalogue keeps its songs).
    virtual SongData* getRecord() const { return m_record; }
    // Not retained, so the song must stay alive for as long as it may be read here.
    virtual void setRecord(SongData* song) { m_record = song; }
    virtual int getScore() const { return m_score; }
    virtual void setScore(int score) { m_score = score; }
    virtual int getTiles() const { return m_tiles; }
    virtual void setTiles(int tiles) { m_tiles = tiles; }
    // A figure for the results only: setting it does not touch the stored stars in GameData.
    virtual int getStarsNum() const { return m_starsNum; }
    virtual void setStarsNum(int stars) { m_starsNum = stars; }
    virtual int getRewardDiamond() const { return m_rewardDiamond; }
    virtual void setRewardDiamond(int diamonds) { m_rewardDiamond = diamonds; }
    virtual bool getIsNewRecord() const { return m_isNewRecord; }
    virtual void setIsNewRecord(bool newRecord) { m_isNewRecord = newRecord; }
    virtual bool getIsSongFinished() const { return m_isSongFinished; }
    virtual void setIsSongFinished(bool finished) { m_isSongFinished = finished; }
    virtual bool getIsLevelUp() const { return m_isLevelUp; }
    virtual void setIsLevelUp(bool levelUp) { m_isLevelUp = levelUp; }

private:
    GameOverDataManager() = default;

    static GameOverDataManager* _instance;
    int m_gameOverTimes = 0;
    SongData* m_record = nullptr;
    int m_score = 0;
    int m_tiles = 0;
    int m_starsNum = 0;
    int m_rewardDiamond = 0;
    // These flags do not fall back by themselves: a true left from one run is still true in the
    // next unless it is set to false.
    bool m_isNewRecord = false;
    bool m_isSongFinished = false;
    bool m_isLevelUp = false;
};
