#pragma once

#include <vector>

#include "ui/BaseScene.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine
class GameOverRewardItemBase;
class MySprite;
class SongData;
class SongListItem;

// The results of one run, shown as a timed sequence: title (and the daily challenge's banner), the
// score counting up, the stars one by one with the diamonds they are worth, a random reward offer,
// the next song (not in the daily challenge), the share / replay / home buttons and, when allowed,
// the rate prompt. The run's result comes from GameOverDataManager.
class GameOverScene : public BaseScene {
public:
    // The reward offers; which one a results screen shows depends on its stars and a random draw.
    enum RewardKind {
        kRewardDiamondA,
        kRewardDiamondB,
        kRewardDiamondC,
        kRewardGift,
        kRewardLottery,
    };
    static constexpr int kRewardVideoDiamonds = 15;

    static GameOverScene* create();
    // The sheets of the results, the rate prompt and the next-song row; a run started straight into
    // play (the desktop program's --play) has not loaded the home sheet. Cheap once loaded.
    static void preloadResources();
    // Diamonds that a run's stars are worth: 5, 10, 15, 30, 40 for 1 to 5 stars, none for 0.
    static int getDiamondsForStars(int stars);
    // The offer for `stars` and a draw `r` in [0, 1).
    static RewardKind chooseRewardKind(int stars, double r);
    static GameOverRewardItemBase* createRewardItem(RewardKind kind);
    // Count-up step and interval (seconds) for a score.
    static void getScoreCountStep(int score, int* step, float* interval);

    GameOverScene();
    ~GameOverScene() override;

    void onEnter() override;
    void onExit() override;

    virtual SongData* getRecord() const { return _record; }
    virtual void setRecord(SongData* song) { _record = song; }
    virtual int getStarsNum() const { return _starsNum; }
    virtual void setStarsNum(int stars) { _starsNum = stars; }
    virtual int getScore() const { return _score; }
    virtual void setScore(int score) { _score = score; }
    virtual int getTiles() const { return _tiles; }
    virtual void setTiles(int tiles) { _tiles = tiles; }
    virtual int getRewardDiamond() const { return _rewardDiamond; }
    virtual void setRewardDiamond(int diamonds) { _rewardDiamond = diamonds; }
    virtual bool getIsNewRecord() const { return _isNewRecord; }
    virtual void setIsNewRecord(bool newRecord) { _isNewRecord = newRecord; }
    virtual bool getIsLevelUp() const { return _isLevelUp; }
    virtual void setIsLevelUp(bool levelUp) { _isLevelUp = levelUp; }

    void initView();
    void initChallengeOverView();
    void initScoreView();
    void onScoreUpdating(float dt);
    void onScoreUpdateSoundEnd(float dt);
    void onStarsAppear();
    void onStarsAppearing(float dt);
    void onDiamondLabelAppear();
    void onDiamondRewardAppear();
    void onNextSongAppear(float dt);
    void onButtonsBarAppear();
    void onDelayShowRateDialog(float dt);
    void onShareClick(engine::Ref* sender);
    void onReplayClick(engine::Ref* sender);
    void onHomeClick(engine::Ref* sender);
    void onNextSongCallback(engine::Ref* item);
    void onVideoRewarded(engine::Ref* sender);

    bool isDailyChallenge() const { return _isDailyChallenge; }
    int getDisplayedScore() const { return _displayedScore; }
    int getScoreStep() const { return _scoreStep; }
    int getStarsShown() const { return _starsShown; }
    int getDiamondsShown() const { return _diamondsShown; }
    engine::Label* getScoreLabel() const { return _scoreLabel; }
    engine::Label* getDiamondLabel() const { return _diamondLabel; }
    GameOverRewardItemBase* getRewardItem() const { return _rewardItem; }
    SongListItem* getNextSongItem() const { return _nextSongItem; }
    const std::vector<MySprite*>& getButtons() const { return _buttons; }

private:
    void startSong(SongData* song);
    void pulseDiamondLabel();
    void showDiamonds(int diamonds);

    SongData* _record = nullptr;
    int _starsNum = 0;
    int _score = 0;
    int _tiles = 0;
    int _rewardDiamond = 0;
    bool _isNewRecord = false;
    bool _isLevelUp = false;

    bool _isDailyChallenge = false;
    engine::Label* _scoreLabel = nullptr;
    int _displayedScore = 0;
    int _scoreStep = 0;
    int _scoreSoundId = -1;
    std::vector<float> _starSlotX;
    float _starSlotY = 0.0f;
    int _starsShown = 0;
    int _diamondsShown = 0;
    engine::Label* _diamondLabel = nullptr;
    GameOverRewardItemBase* _rewardItem = nullptr;
    SongListItem* _nextSongItem = nullptr;
    std::vector<MySprite*> _buttons;
};
