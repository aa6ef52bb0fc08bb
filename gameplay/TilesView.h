#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/scene/Layer.h"
#include "gameplay/TileNode.h"

namespace engine {
class EventListenerTouchOneByOne;
}

class SongData;
class SongTileData;

// The play field: lays the song's tiles out from their ticks in four columns, scrolls them, judges
// misses and wrong taps, speeds up after the first pass and ends the run. It reports to its owner
// through four callbacks, each receiving the field.
class TilesView : public engine::Layer {
public:
    using ViewCallback = std::function<void(engine::Ref*)>;

    static TilesView* create();
    TilesView();
    ~TilesView() override;

    bool init() override;
    void onExit() override;

    void start();
    void stop();
    // Continues after a revive: the next tile becomes a start tile at the bottom edge.
    void relive();

    // The first tile not yet played that is normal (or, with `withStart`, the start tile).
    TileNode* getNextBlockForPlay(bool withStart) const;
    int getLeftTileCountOnLayer() const { return static_cast<int>(_tiles.size()); }
    // The tiles on the field in creation order, bottom first.
    const engine::Vector<TileNode*>& getTiles() const { return _tiles; }
    // A tap beside the next tile, in layer coordinates.
    void touchOnError(const engine::Vec2& point);
    // A banner that pops up at height y, stays `holdTime` seconds and flies off.
    void showChallengeTips(const std::string& text, float y, float holdTime);

    void pressKeyOnCol(int col);
    void releaseKeyOnCol(int col);

    bool onBlockTouchCheck(engine::Ref* sender);
    void onBlockTouchStarted(engine::Ref* sender);
    void onBlockTouchEnded(engine::Ref* sender);

    // One frame of scrolling; scheduled every frame while started.
    void updateOne(float dt);
    // The field's random column choice, public so its rule can be checked on its own.
    int getNextBlockCol(bool opposite);

    virtual SongData* getSongRecord() const { return _songRecord; }
    virtual void setSongRecord(SongData* song) { _songRecord = song; }
    virtual int getTotoalScore() const { return _totoalScore; }
    virtual void setTotoalScore(int score) { _totoalScore = score; }
    virtual bool getIsSongFinished() const { return _isSongFinished; }
    virtual void setIsSongFinished(bool finished) { _isSongFinished = finished; }
    virtual bool getIsGeneratingTiles() const { return _isGeneratingTiles; }
    virtual void setIsGeneratingTiles(bool generating) { _isGeneratingTiles = generating; }
    virtual float getHeightForTick() const { return _heightForTick; }
    virtual void setHeightForTick(float height) { _heightForTick = height; }
    virtual int getSongPlayTimes() const { return _songPlayTimes; }
    virtual void setSongPlayTimes(int times) { _songPlayTimes = times; }
    virtual int getPlayedTiles() const { return _playedTiles; }
    virtual void setPlayedTiles(int tiles) { _playedTiles = tiles; }
    virtual int getScore() const { return _score; }
    virtual void setScore(int score) { _score = score; }
    virtual bool getIsGameStarted() const { return _isGameStarted; }
    virtual void setIsGameStarted(bool started) { _isGameStarted = started; }
    virtual ViewCallback getGameStartCallback() const { return _gameStartCallback; }
    virtual void setGameStartCallback(const ViewCallback& callback) { _gameStartCallback = callback; }
    virtual ViewCallback getGameProgressCallback() const { return _gameProgressCallback; }
    virtual void setGameProgressCallback(const ViewCallback& callback) { _gameProgressCallback = callback; }
    virtual ViewCallback getGameScoringCallback() const { return _gameScoringCallback; }
    virtual void setGameScoringCallback(const ViewCallback& callback) { _gameScoringCallback = callback; }
    virtual ViewCallback getGameOverCallback() const { return _gameOverCallback; }
    virtual void setGameOverCallback(const ViewCallback& callback) { _gameOverCallback = callback; }

    // Where the next tile's bottom edge goes (the newest tile's bottom, moved with the scrolling).
    float getNextPlaceHeight() const { return _nextPlaceY; }
    TileNode* getPressedTile(int col) const;

private:
    void addStartBlock();
    void addBlocks();
    bool addNextOneBlock();
    void onGameOver();
    void playErrorSound();

    SongData* _songRecord = nullptr;
    int _totoalScore = 0;
    bool _isSongFinished = false;
    bool _isGeneratingTiles = true;
    float _heightForTick = 0.0f;
    int _songPlayTimes = 0;
    int _playedTiles = 0;
    int _score = 0;
    bool _isGameStarted = false;
    ViewCallback _gameStartCallback;
    ViewCallback _gameProgressCallback;
    ViewCallback _gameScoringCallback;
    ViewCallback _gameOverCallback;

    float _unitWidth = 0.0f;
    float _unitHeight = 0.0f;
    int _rowCounter = 0;
    engine::Vector<TileNode*> _tiles;
    std::array<bool, 4> _colFlags{};
    std::size_t _nextTileIndex = 0;
    float _nextPlaceY = 0.0f;
    SongTileData* _lastTileData = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
    std::array<TileNode*, 4> _pressedTiles{};
};
