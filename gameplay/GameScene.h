#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "ui/BaseScene.h"

namespace engine {
class Event;
class Label;
class ParticleSystemQuad;
class Sprite;
}  // namespace engine

class GameProgressBar;
class SongData;
class TilesView;

enum GAME_PLAY_TIPS_TYPE : int {
    GAME_PLAY_TIPS_TYPE_SPEED_UP = 0,
    GAME_PLAY_TIPS_TYPE_ENDLESS = 1,
};

// The scene of one run of the current song: background, progress bar with its star marks, score
// and the tile field; it turns the field's reports into score and star displays, offers revives and
// at the end pays the run's diamonds, saves the record and hands over to the results.
class GameScene : public BaseScene {
public:
    static GameScene* create();
    GameScene();
    ~GameScene() override;

    // The sprite sheets the run's pictures come from; safe to call more than once.
    static void preloadResources();

    void onEnter() override;
    void onExit() override;
    void initView();

    void onGameStart(engine::Ref* sender);
    void onGameProgressing(engine::Ref* sender);
    void onGameScoring(engine::Ref* sender);
    void onGameOver(engine::Ref* sender);
    void showCrowns(int stars);
    void showAmazingTips(int stars);
    void changeBackground();
    void showLabelTilesTips(int type);
    void gameOver(bool withInterstitial);
    void onGameOverCallback();
    void onGameResumeNotified(engine::Ref*) {}
    void onGamePausedNotified(engine::Ref*) {}

    // The revive dialog's confirmation: 3 pays diamonds, 2 (video) and 4 (rating) are free.
    void onReliveConfirmed(int reliveType);
    static int getRelivePrice(int reliveTimes);
    static int getStarRewardDiamonds(int stars);

    // The results are paid and saved (the results scene may still be waiting for an advert).
    bool isRunOver() const { return _isRunOver; }

    TilesView* getTilesView() const { return _tilesView; }
    GameProgressBar* getProgressBar() const { return _progressBar; }
    engine::Label* getScoreLabel() const { return _scoreLabel; }
    int getBackgroundIndexInUse() const { return _bgIndexInUse; }

    virtual SongData* getSongRecord() const { return _songRecord; }
    virtual void setSongRecord(SongData* song) { _songRecord = song; }
    virtual int getScore() const { return _score; }
    virtual void setScore(int score) { _score = score; }
    virtual int getTiles() const { return _tiles; }
    virtual void setTiles(int tiles) { _tiles = tiles; }
    virtual int getReliveTimes() const { return _reliveTimes; }
    virtual void setReliveTimes(int times) { _reliveTimes = times; }
    virtual int getBgIndex() const { return _bgIndex; }
    virtual void setBgIndex(int index) { _bgIndex = index; }
    // Only keyboard play (when the mode is on) uses keys here; the back key does nothing in a run.
    void onKeyPressed(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;
    void onKeyReleased(engine::EventKeyboard::KeyCode keyCode, engine::Event* event) override;

private:
    void addBackground(int index, int z);
    void addParticles(int index);

    SongData* _songRecord = nullptr;
    int _score = 0;
    int _tiles = 0;
    int _reliveTimes = 0;
    int _bgIndex = 0;

    bool _isCrownPending = false;
    bool _isViewBuilt = false;
    bool _isRunOver = false;
    GameProgressBar* _progressBar = nullptr;
    engine::Label* _scoreLabel = nullptr;
    TilesView* _tilesView = nullptr;
    engine::Sprite* _background = nullptr;
    std::vector<engine::ParticleSystemQuad*> _particles;
    int _bgIndexInUse = 0;
};
