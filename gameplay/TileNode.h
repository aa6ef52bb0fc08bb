#pragma once

#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Sprite;
class Touch;
class Event;
}  // namespace engine

class SongTileData;
class TileNoteNode;
class BlockSpot;

enum BLOCK_TYPE : int {
    BLOCK_TYPE_NORMAL = 0,
    BLOCK_TYPE_START = 3,
    BLOCK_TYPE_ERROR = 4,
};

// One tile of the play field: a short tile (tap), a long tile (hold while its notes sound one after
// another), the start tile, or the red marker of a wrong tap. Its position is its bottom-left corner.
class TileNode : public engine::Node {
public:
    using CheckCallback = std::function<bool(engine::Ref*)>;
    using TileCallback = std::function<void(engine::Ref*)>;

    static TileNode* create(SongTileData* data);
    static TileNode* create(BLOCK_TYPE type, float length);
    ~TileNode() override;

    bool init() override;
    void initView();

    // Only the next tile to be played (and the start tile) listens, so a tap on any other tile
    // falls through to the field, which judges it a wrong tap.
    void addListener();
    void removeListener();
    bool hasListener() const { return _listener != nullptr; }

    // Keyboard play: a touch at the bottom centre; true when it was taken.
    bool pressKey();
    void releaseKey();
    // After a revive: the tile waits for the touch that restarts the field.
    void enableStartMode();

    void setOpacity(uint8_t opacity) override;
    void onExit() override;

    TileNoteNode* getMaxAppearNoteSpot() const;
    void sortNoteSpotsByAppear();
    const std::vector<TileNoteNode*>& getNoteSpots() const { return _noteSpots; }
    bool getIsTouching() const { return _isTouching; }
    bool getIsReachedTop() const { return _isReachedTop; }
    // The climbing press top of a held long tile, in the tile's coordinates.
    float getPressTopHeight() const { return _pressTopY; }

    // Entry points of the touch listener; public for keyboard play and for the field's checks.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    virtual BLOCK_TYPE getBlockType() const { return _blockType; }
    virtual void setBlockType(BLOCK_TYPE type) { _blockType = type; }
    virtual SongTileData* getTileData() const { return _tileData; }
    virtual void setTileData(SongTileData* data) { _tileData = data; }
    virtual int getRowIndex() const { return _rowIndex; }
    virtual void setRowIndex(int row) { _rowIndex = row; }
    virtual int getColIndex() const { return _colIndex; }
    virtual void setColIndex(int col) { _colIndex = col; }
    virtual float getTileLength() const { return _tileLength; }
    virtual void setTileLength(float length) { _tileLength = length; }
    virtual bool getIsLongTile() const { return _isLongTile; }
    virtual void setIsLongTile(bool isLong) { _isLongTile = isLong; }
    virtual bool getIsStartTile() const { return _isStartTile; }
    virtual void setIsStartTile(bool isStart) { _isStartTile = isStart; }
    virtual float getWidth() const { return _width; }
    virtual void setWidth(float width) { _width = width; }
    virtual float getHeight() const { return _height; }
    virtual void setHeight(float height) { _height = height; }
    virtual bool getIsPlayed() const { return _isPlayed; }
    virtual void setIsPlayed(bool played) { _isPlayed = played; }
    virtual int getScore() const { return _score; }
    virtual void setScore(int score) { _score = score; }
    virtual CheckCallback getTouchCheckCallback() const { return _touchCheckCallback; }
    virtual void setTouchCheckCallback(const CheckCallback& callback) { _touchCheckCallback = callback; }
    virtual TileCallback getTouchStartCallback() const { return _touchStartCallback; }
    virtual void setTouchStartCallback(const TileCallback& callback) { _touchStartCallback = callback; }
    virtual TileCallback getTouchEndCallback() const { return _touchEndCallback; }
    virtual void setTouchEndCallback(const TileCallback& callback) { _touchEndCallback = callback; }

private:
    TileNode() = default;

    bool isInHitRect(const engine::Vec2& local) const;
    void TouchBeginImp(const engine::Vec2& point);
    void beginLongTouch(const engine::Vec2& point);
    void onLongTileUpdate(float dt);
    void doTouchComplete();
    void playMarker(std::size_t index);
    void onPreloadNotified(engine::Ref* sender);
    void buildStartTile();
    void buildLongTile();

    BLOCK_TYPE _blockType = BLOCK_TYPE_NORMAL;
    SongTileData* _tileData = nullptr; // the song owns it for the whole process
    int _rowIndex = 0;
    int _colIndex = 0;
    float _tileLength = 1.0f;
    bool _isLongTile = false;
    bool _isStartTile = false;
    float _width = 0.0f;
    float _height = 0.0f;
    bool _isPlayed = false;
    int _score = 0;
    CheckCallback _touchCheckCallback;
    TileCallback _touchStartCallback;
    TileCallback _touchEndCallback;

    bool _isTouching = false;
    bool _isTouchEnded = false;
    bool _isReachedTop = false;
    bool _observingPreload = false;
    float _unitHeight = 0.0f;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;

    engine::Sprite* _mainPicture = nullptr; // short, start or error picture; the long body
    engine::Sprite* _longHead = nullptr;
    engine::Sprite* _longCircle = nullptr;
    engine::Sprite* _longLine = nullptr;
    engine::Sprite* _pressedBody = nullptr;
    engine::Sprite* _pressTop = nullptr;
    BlockSpot* _blockSpot = nullptr;
    engine::Node* _startLabel = nullptr;
    engine::Sprite* _spinner = nullptr;
    engine::Label* _scoreLabel = nullptr;

    std::vector<TileNoteNode*> _noteSpots; // children, sorted by AppearTick
    std::vector<bool> _notePlayed;
    std::size_t _nextNoteIndex = 0;
    float _pressTopY = 0.0f;
    float _pressTopOffset = 0.0f;
    float _bodyInset = 0.0f;
};
