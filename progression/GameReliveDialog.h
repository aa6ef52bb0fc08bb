#pragma once

#include <functional>
#include <vector>

#include "ui/NinePNGBaseDialog.h"

namespace engine {
class Label;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine
class MySprite;
class SongData;

// How the player paid for a revive, reported to the owner in the confirm callback.
enum GAME_RELIVE_TYPE {
    GAME_RELIVE_TYPE_VIDEO = 2,
    GAME_RELIVE_TYPE_DIAMOND = 3,
    // Granted for rating the app; no button of the dialog offers it.
    GAME_RELIVE_TYPE_RATE = 4,
};

// Offered by the play scene when a run fails: a five-second countdown, a revive for a watched video
// and a revive for diamonds. It only reports the choice: confirm (ReliveType says how; the dialog
// then removes itself), cancel (declined or timed out; the dialog hides but stays) and video cancel
// (a revive video was not completed). The owner charges, revives and counts revives.
class GameReliveDialog : public NinePNGBaseDialog {
public:
    using ReliveCallback = std::function<void(engine::Ref* sender)>;

    static constexpr float kCountdownSeconds = 5.0f;
    static constexpr int kMaxReliveTimes = 3;

    static GameReliveDialog* create(GAME_RELIVE_TYPE type);
    // Diamonds for the revive after `reliveTimes` revives: 10, 15, 20.
    static int getReliveCost(int reliveTimes);

    GameReliveDialog();
    ~GameReliveDialog() override;

    void onEnter() override;
    void onExit() override;
    void initView() override;

    virtual GAME_RELIVE_TYPE getReliveType() const { return _reliveType; }
    virtual void setReliveType(GAME_RELIVE_TYPE type) { _reliveType = type; }
    virtual SongData* getSongRecord() const { return _songRecord; }
    virtual void setSongRecord(SongData* song) { _songRecord = song; }
    virtual int getTiles() const { return _tiles; }
    virtual void setTiles(int tiles) { _tiles = tiles; }
    virtual int getRecordScore() const { return _recordScore; }
    virtual void setRecordScore(int score) { _recordScore = score; }
    virtual int getCurScore() const { return _curScore; }
    virtual void setCurScore(int score) { _curScore = score; }
    virtual int getReliveTimes() const { return _reliveTimes; }
    virtual void setReliveTimes(int times) { _reliveTimes = times; }
    virtual bool getIsReliveCanceled() const { return _isReliveCanceled; }
    virtual void setIsReliveCanceled(bool canceled) { _isReliveCanceled = canceled; }
    virtual const ReliveCallback& getVideoCancelCallback() const { return _videoCancelCallback; }
    virtual void setVideoCancelCallback(const ReliveCallback& callback) { _videoCancelCallback = callback; }
    virtual bool getIsCanceledManually() const { return _isCanceledManually; }
    virtual void setIsCanceledManually(bool manual) { _isCanceledManually = manual; }
    virtual bool getIsDoubleCheck() const { return _isDoubleCheck; }
    virtual void setIsDoubleCheck(bool check) { _isDoubleCheck = check; }

    // The close button and the countdown's end; a close by hand near or above the record first
    // shows the confirm-again view.
    void onCancelClick(engine::Ref* sender) override;
    void onCountingDown(float dt);
    void onVideoBtnCallback(engine::Ref* sender);
    void onDiamondBtnCallback(engine::Ref* sender);
    // Confirms with GAME_RELIVE_TYPE_RATE; kept for the owner, no button calls it.
    void onRateBtnCallbakc(engine::Ref* sender);
    void initDoubleConfirmView();

    bool isCountingDown() const;
    float getCountdown() const { return _countdown; }
    engine::Label* getCountdownLabel() const { return _countdownLabel; }
    engine::ProgressTimer* getProgressTimer() const { return _progress; }
    MySprite* getVideoButton() const { return _videoBtn; }
    MySprite* getDiamondButton() const { return _diamondBtn; }
    // The title and countdown nodes that the confirm-again view hides.
    const std::vector<engine::Node*>& getViewNodes() const { return _viewNodes; }
    // The pieces of the confirm-again view, in reading order (empty until it shows).
    const std::vector<engine::Label*>& getDoubleCheckLabels() const { return _doubleCheckLabels; }

private:
    void stopCountingDown();
    // Lays labels out on one line centred on the container, 12 points apart.
    void layoutLine(const std::vector<engine::Label*>& pieces, float y);

    GAME_RELIVE_TYPE _reliveType = GAME_RELIVE_TYPE_VIDEO;
    SongData* _songRecord = nullptr;
    int _tiles = 0;
    int _recordScore = 0;
    int _curScore = 0;
    int _reliveTimes = 0;
    bool _isReliveCanceled = false;
    ReliveCallback _videoCancelCallback;
    bool _isCanceledManually = true;
    bool _isDoubleCheck = false;

    engine::Sprite* _bg = nullptr;
    float _countdown = kCountdownSeconds;
    engine::Label* _countdownLabel = nullptr;
    engine::ProgressTimer* _progress = nullptr;
    MySprite* _videoBtn = nullptr;
    MySprite* _diamondBtn = nullptr;
    std::vector<engine::Node*> _viewNodes;
    std::vector<engine::Label*> _doubleCheckLabels;
};
