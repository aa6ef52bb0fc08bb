/*
 * Lays a song's tiles out from their ticks and scrolls them down until a miss, a wrong tap or the
 * end of the song stops the run. init places the start tile and a first stock of tiles; touching
 * the start tile calls start, which schedules updateOne. updateOne moves the tiles, drops those
 * below the screen and has addBlocks refill the top. Tile touches come back through the
 * onBlockTouch methods, while wrong taps and keys go to touchOnError. Play order rests on
 * _rowCounter and _playedTiles, which must stay in step.
 */
#include "gameplay/TilesView.h"

#include <cmath>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/label/Label.h"
#include "engine/scene/Scene.h"
#include "i18n/CStrinCfg.h"
#include "i18n/MultiLanguageManager.h"
#include "song/SongData.h"
#include "song/SongDataManager.h"
#include "song/SongTileData.h"

namespace {

constexpr const char* kUpdateKey = "tiles_update";
constexpr const char* kGameOverKey = "tiles_game_over";
constexpr const char* kErrorSound = "audio/error_piano.mp3";
// Lower bound for the stock of tiles, so a few long tiles that already fill the height still get
// successors.
constexpr int kMinTilesOnField = 6;

}  // namespace

TilesView* TilesView::create()
{
    auto* view = new TilesView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

TilesView::TilesView()
{
    SongDataManager* songs = SongDataManager::getInstance();
    _songRecord = songs->getSong();
    // Whole points keep every tile edge on the same pixel rows as its neighbours.
    _unitWidth = static_cast<float>(static_cast<int>(songs->getBlockUnitWidth()));
    _unitHeight = static_cast<float>(static_cast<int>(songs->getBlockUnitHeight()));
    const int ticks = _songRecord ? _songRecord->getTickPerTile() : 0;
    // Height of one tick: with 480 ticks per tile and a unit height of 240, a tick is 0.5 high. A
    // song without ticks gives 0 instead of a division by zero.
    _heightForTick = ticks > 0 ? _unitHeight / static_cast<float>(ticks) : 0.0f;
}

TilesView::~TilesView()
{
    // The listener's lambda holds a raw pointer to this view, so it must not outlive the view. The
    // instance check covers destruction after the director is gone.
    if (_listener && engine::Director::hasInstance())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
}

bool TilesView::init()
{
    if (!engine::Layer::init())
        return false;
    if (_songRecord == nullptr || _songRecord->getTileList().empty())
        engine::log("TilesView: no song with tiles is current, the field holds only the start tile");
    // The start tile has to come first: the first song tile is stacked on the last entry of
    // _tiles.
    addStartBlock();
    addBlocks();

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The field never claims a touch: it only judges taps that no tile took.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (_isGameStarted) {
            const engine::Vec2 point = convertTouchToNodeSpace(touch);
            const engine::Size& size = getContentSize();
            if (point.x >= 0 && point.y >= 0 && point.x <= size.width && point.y <= size.height)
                touchOnError(point);
        }
        return false;
    };
    _listener = listener;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void TilesView::onExit()
{
    unschedule(kUpdateKey);
    engine::Layer::onExit();
}

void TilesView::start()
{
    if (_isGameStarted)
        return;
    _isGameStarted = true;
    schedule([this](float dt) { updateOne(dt); }, kUpdateKey);
}

void TilesView::stop()
{
    if (!_isGameStarted)
        return;
    _isGameStarted = false;
    unschedule(kUpdateKey);
}

void TilesView::addStartBlock()
{
    // Picks column 1 or 2, one of the two middle ones.
    const int col = engine::random() % 2 + 1;
    TileNode* tile = TileNode::create(BLOCK_TYPE_START, 1.0f);
    if (tile == nullptr)
        return;
    tile->setPosition(col * _unitWidth, _unitHeight);
    tile->setColIndex(col);
    tile->setTouchCheckCallback([this](engine::Ref* sender) { return onBlockTouchCheck(sender); });
    tile->setTouchStartCallback([this](engine::Ref* sender) { onBlockTouchStarted(sender); });
    addChild(tile, 1);
    tile->addListener();
    _tiles.pushBack(tile);
    _colFlags.fill(false);
    // Marks the column as the latest used, so getNextBlockCol puts the first song tile elsewhere.
    _colFlags[static_cast<std::size_t>(col)] = true;
}

void TilesView::addBlocks()
{
    if (!_isGeneratingTiles)
        return;
    const float limit = 1.5f * getContentSize().height;
    // Both conditions must be met before filling stops: with a field 1920 high, the newest tile
    // starts at 2880 or above, and at least six tiles exist.
    while (_nextPlaceY < limit || _tiles.size() < kMinTilesOnField) {
        if (!addNextOneBlock())
            break;
    }
}

bool TilesView::addNextOneBlock()
{
    if (_isSongFinished)
        return false;
    SongDataManager* songs = SongDataManager::getInstance();
    const std::vector<SongTileData*> empty;
    const std::vector<SongTileData*>& songTiles = _songRecord ? _songRecord->getTileList() : empty;
    if (songTiles.empty()) {
        // Nothing to lay out: wrapping would spin for ever in endless play.
        _isSongFinished = true;
        return false;
    }
    // The end of the list starts another pass. A daily challenge gets one pass, a song without
    // endless mode two (_songPlayTimes reaches 2 at the second wrap), and endless play goes on.
    // _isSongFinished means that the last tile is laid out, not that it has been played.
    if (_nextTileIndex >= songTiles.size()) {
        if (songs->getIsCurrentDailyChallenge()) {
            _isSongFinished = true;
            return false;
        }
        _nextTileIndex = 0;
        _songPlayTimes += 1;
        if (!songs->getIsEndlessModeSupport() && _songPlayTimes >= 2) {
            _isSongFinished = true;
            return false;
        }
    }

    SongTileData* tile = songTiles[_nextTileIndex];
    SongTileData* previous = _lastTileData;
    // True when the previous tile is short and this one starts before it has ended, for example a
    // start 120 ticks later against a duration of 240. The column is then two away instead of
    // random.
    const bool opposite = previous != nullptr && previous->getDurationTick() < _songRecord->getTickPerTile() &&
                          tile->getStartTick() - previous->getStartTick() < previous->getDurationTick();
    const int col = getNextBlockCol(opposite);

    TileNode* last = _tiles.empty() ? nullptr : _tiles.back();
    float y = 0.0f;
    // A pass begins directly on top of the last tile. Within a pass the distance follows the start
    // ticks: 240 ticks at 0.5 per tick put the tile 120 above the last one's bottom edge. Equal or
    // falling ticks stack it on top, so the two don't overlap.
    if (_nextTileIndex == 0) {
        y = last ? last->getPositionY() + last->getHeight() : 0.0f;
    } else if (last && last->getBlockType() == BLOCK_TYPE_NORMAL && last->getTileData()) {
        const int d = tile->getStartTick() - last->getTileData()->getStartTick();
        y = d < 1 ? last->getPositionY() + last->getHeight() : last->getPositionY() + _heightForTick * d;
    }
    if ((_songPlayTimes == 1 || _songPlayTimes == 2) && _nextTileIndex == 0)
        y += 3.0f * songs->getBlockMoveSpeed(); // three seconds of travel before the next pass

    TileNode* node = TileNode::create(tile);
    if (node == nullptr)
        return false;
    node->setTouchCheckCallback([this](engine::Ref* sender) { return onBlockTouchCheck(sender); });
    node->setTouchStartCallback([this](engine::Ref* sender) { onBlockTouchStarted(sender); });
    node->setTouchEndCallback([this](engine::Ref* sender) { onBlockTouchEnded(sender); });
    node->setPosition(col * _unitWidth, y);
    node->setColIndex(col);
    // Rows count from 1 and go on across passes; onBlockTouchCheck compares them with _playedTiles
    // + 1.
    node->setRowIndex(++_rowCounter);
    addChild(node);
    _tiles.pushBack(node);
    _colFlags[static_cast<std::size_t>(col)] = true;
    _lastTileData = tile;
    _nextPlaceY = y;
    _nextTileIndex += 1;
    return true;
}

// Finds the column used last and returns another one. From column 3, the random offsets 1 to 3
// give 0, 1 or 2; with opposite set, column 1 gives 3. The flags are cleared here, so the caller
// has to mark the column it really uses before the next call.
int TilesView::getNextBlockCol(bool opposite)
{
    int k = -1;
    for (int i = 0; i < 4; ++i) {
        if (_colFlags[static_cast<std::size_t>(i)]) {
            k = i;
            break;
        }
    }
    int result = 0;
    if (k < 0)
        result = engine::random() % 4;
    else if (opposite)
        result = (k + 2) % 4;
    else
        result = (k + engine::random() % 3 + 1) % 4;
    _colFlags.fill(false);
    return result;
}

void TilesView::updateOne(float)
{
    if (!_isGameStarted)
        return;
    SongDataManager* songs = SongDataManager::getInstance();
    const float v = songs->getBlockMoveSpeed();
    if (_songPlayTimes > 0)
        songs->setBlockMoveSpeed(v + 0.0003f * _unitHeight);
    // The game assumes 60 frames per second: a fixed step keeps the field exact on any clock.
    const float s = v / 60.0f;

    // _pressedTiles doesn't own its tiles, so entries are cleared once out of sight, and again
    // below before a tile is removed, or a later key release would use a dead pointer.
    for (TileNode*& pressed : _pressedTiles) {
        if (pressed && pressed->getPositionY() < -pressed->getHeight())
            pressed = nullptr;
    }

    bool missed = false;
    bool removed = false;
    float missDistance = 0.0f;
    // Runs backwards, so erasing an entry doesn't shift the ones still to be visited.
    for (std::size_t i = _tiles.size(); i-- > 0;) {
        TileNode* tile = _tiles.at(i);
        const float y = tile->getPositionY() - s;
        // A normal tile counts as missed when its bottom edge is a full unit below the field. With
        // several misses in one frame, the oldest is visited last and sets missDistance.
        if (tile->getBlockType() == BLOCK_TYPE_NORMAL && !tile->getIsPlayed() && y <= -_unitHeight) {
            tile->runAction(engine::Blink::create(1.0f, 4));
            playErrorSound();
            tile->setPositionY(y);
            missDistance = std::fabs(y);
            missed = true;
        } else if (y > -tile->getHeight()) {
            tile->setPositionY(y);
        } else {
            for (TileNode*& pressed : _pressedTiles) {
                if (pressed == tile)
                    pressed = nullptr;
            }
            tile->removeFromParent();
            _tiles.erase(i);
            removed = true;
        }
    }
    _nextPlaceY -= s;

    if (missed || (_isSongFinished && _tiles.empty())) {
        stop();
        // Brings the missed tile back into view: one at -250 rises by 250 to 0, and all others
        // move along to keep their spacing. _nextPlaceY takes the same shift.
        for (TileNode* tile : _tiles)
            tile->runAction(engine::MoveBy::create(0.5f, engine::Vec2(0, missDistance)));
        _nextPlaceY += missDistance;
        // The one second delay matches the length of the blinking, so the owner hears of the end
        // after the player has seen the mistake.
        scheduleOnce([this](float) { onGameOver(); }, 1.0f, kGameOverKey);
        if (songs->getIsCurrentDailyChallenge() && _isSongFinished) {
            const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
            showChallengeTips(getLocalString("challenge_over_success"), 0.765f * visibleHeight, 0.3f);
        }
        return;
    }
    if (removed && _isGeneratingTiles)
        addBlocks();
}

void TilesView::onGameOver()
{
    _isGameStarted = false;
    if (_gameOverCallback)
        _gameOverCallback(this);
}

void TilesView::playErrorSound()
{
    SongDataManager::getInstance()->playEffect(kErrorSound);
}

void TilesView::touchOnError(const engine::Vec2& point)
{
    if (!_isGameStarted)
        return;
    TileNode* found = nullptr;
    for (TileNode* tile : _tiles) {
        // Only the height is compared, not the column: the first unplayed tile level with the tap
        // sets the place and length of the red marker.
        if (!tile->getIsPlayed() && point.y >= tile->getPositionY() &&
            point.y <= tile->getPositionY() + tile->getHeight()) {
            found = tile;
            break;
        }
    }
    // Empty space above every unplayed tile is harmless.
    if (found == nullptr)
        return;
    // Stopping first makes further wrong taps return at the check above, so one mistake schedules
    // one game over.
    stop();
    playErrorSound();
    int col = static_cast<int>(point.x / _unitWidth);
    // A tap exactly on the right edge would give column 4: x = 1080 with columns 270 wide. It's
    // clamped to 3.
    col = col < 0 ? 0 : col > 3 ? 3 : col;
    TileNode* error = TileNode::create(BLOCK_TYPE_ERROR, found->getTileLength());
    if (error) {
        error->setColIndex(col);
        error->setPosition(col * _unitWidth, found->getPositionY());
        // The marker isn't put into _tiles, so it takes no part in scrolling or play order and
        // removes itself after blinking.
        addChild(error, 1);
        error->runAction(engine::Sequence::create(engine::Blink::create(1.0f, 4), engine::RemoveSelf::create(), nullptr));
    }
    scheduleOnce([this](float) { onGameOver(); }, 1.0f, kGameOverKey);
}

TileNode* TilesView::getNextBlockForPlay(bool withStart) const
{
    // Creation order is also play order, so the first unplayed match is the next tile; null means
    // that none is left.
    for (TileNode* tile : _tiles) {
        if (tile->getIsPlayed())
            continue;
        if (tile->getBlockType() == BLOCK_TYPE_NORMAL || (withStart && tile->getBlockType() == BLOCK_TYPE_START))
            return tile;
    }
    return nullptr;
}

// Decides whether a tile may take a touch. Start tiles, including one made by a revive, are
// accepted while the field stands still. Other normal tiles need a running game and their turn:
// after four played tiles only row 5 passes.
bool TilesView::onBlockTouchCheck(engine::Ref* sender)
{
    auto* tile = static_cast<TileNode*>(sender);
    if (tile->getBlockType() == BLOCK_TYPE_START)
        return !tile->getIsPlayed();
    if (tile->getBlockType() != BLOCK_TYPE_NORMAL)
        return _isGameStarted;
    if (tile->getIsStartTile())
        return !tile->getIsPlayed();
    return _isGameStarted && !tile->getIsPlayed() && tile->getRowIndex() == _playedTiles + 1;
}

void TilesView::onBlockTouchStarted(engine::Ref* sender)
{
    auto* tile = static_cast<TileNode*>(sender);
    // The next tile starts listening while this one may still be held. A normal tile must already
    // be marked as played here, or the search would return it again.
    if (TileNode* next = getNextBlockForPlay(false))
        next->addListener();

    if (tile->getBlockType() == BLOCK_TYPE_START) {
        tile->setIsPlayed(true);
        start();
        if (_gameStartCallback)
            _gameStartCallback(this);
        engine::NotificationCenter::getInstance()->postNotification("game_start");
        // Leaves before _playedTiles is raised, because the start tile has no row number; counting
        // it would put each later row check off by one.
        return;
    }
    if (tile->getBlockType() == BLOCK_TYPE_NORMAL) {
        if (tile->getIsStartTile()) {
            start();
            if (_gameStartCallback)
                _gameStartCallback(this);
        }
        // Short tiles score on touch; long tiles score in onBlockTouchEnded.
        if (!tile->getIsLongTile()) {
            _score += tile->getScore();
            if (_gameScoringCallback)
                _gameScoringCallback(this);
        }
    }
    _playedTiles += 1;
    if (_gameProgressCallback)
        _gameProgressCallback(this);
}

void TilesView::onBlockTouchEnded(engine::Ref* sender)
{
    auto* tile = static_cast<TileNode*>(sender);
    if (!tile->getIsLongTile())
        return;
    _score += tile->getScore();
    if (_gameScoringCallback)
        _gameScoringCallback(this);
}

// Prepares the field but doesn't start it: the touch on the prepared tile does that through
// onBlockTouchStarted. If that tile lies at -300, all tiles and _nextPlaceY go up by 300, so
// spacing and later placement still agree.
void TilesView::relive()
{
    if (_isGameStarted)
        return;
    TileNode* next = getNextBlockForPlay(false);
    if (next == nullptr)
        return;
    next->enableStartMode();
    next->addListener();
    const float y = next->getPositionY();
    if (y < 0) {
        for (TileNode* tile : _tiles)
            tile->setPositionY(tile->getPositionY() - y);
        _nextPlaceY -= y;
    }
}

void TilesView::showChallengeTips(const std::string& text, float y, float holdTime)
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr)
        return;
    engine::Label* label = engine::Label::createWithTTF(text, MultiLanguageManager::getInstance()->getLanguageFont(), 60,
                                                        engine::Size::ZERO, engine::TextHAlignment::CENTER);
    if (label == nullptr)
        return;
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    label->setPosition(visibleWidth / 2, y);
    label->setScale(0.1f);
    scene->addChild(label, 101);
    // Pops up to 1.1, settles at 1.0, waits, then grows and fades together before removing itself.
    // The whole run takes holdTime plus 0.5 seconds, so 0.8 for a hold of 0.3.
    label->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f), engine::DelayTime::create(holdTime),
        engine::Spawn::create(engine::ScaleTo::create(0.2f, 2.0f), engine::FadeOut::create(0.2f), nullptr),
        engine::RemoveSelf::create(), nullptr));
}

TileNode* TilesView::getPressedTile(int col) const
{
    return col >= 0 && col < 4 ? _pressedTiles[static_cast<std::size_t>(col)] : nullptr;
}

void TilesView::pressKeyOnCol(int col)
{
    if (col < 0 || col > 3)
        return;
    TileNode* tile = getNextBlockForPlay(true);
    if (tile == nullptr)
        return;
    const bool isStart = tile->getBlockType() == BLOCK_TYPE_START;
    // A wrong key before the start is ignored instead of being judged.
    if (isStart && tile->getColIndex() != col)
        return;
    if (isStart || tile->getColIndex() == col) {
        if (tile->pressKey())
            _pressedTiles[static_cast<std::size_t>(col)] = tile;
        return;
    }
    // Turns the key into a tap at the middle of its column, level with the next tile: column 2
    // with a width of 270 gives x = 675, which touchOnError maps back to 2.
    touchOnError(engine::Vec2((col + 0.5f) * _unitWidth, tile->getPositionY()));
}

void TilesView::releaseKeyOnCol(int col)
{
    if (col < 0 || col > 3)
        return;
    TileNode*& pressed = _pressedTiles[static_cast<std::size_t>(col)];
    if (pressed == nullptr)
        return;
    pressed->releaseKey();
    // Cleared so that a second release of the same key does nothing.
    pressed = nullptr;
}
