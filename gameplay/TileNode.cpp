/*
 * Builds one tile of the field as a short, long, start or error tile and turns touches or key
 * presses into score, notes and callbacks. create stores type and length before init, since
 * initView picks the pictures from them. Touches and pressKey both go through TouchBeginImp, which
 * asks the check callback, marks the tile played and then reports the start; doTouchComplete
 * reports the end and drops the listener. A long tile also runs a scheduled update while held,
 * which raises the press top, plays the note markers it passes and completes the tile at the top.
 * Child sprites are kept as raw pointers and belong to the node tree.
 */
#include "gameplay/TileNode.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/NotificationCenter.h"
#include "engine/events/Touch.h"
#include "engine/label/Label.h"
#include "engine/render/Sprite.h"
#include "gameplay/BlockSpot.h"
#include "gameplay/GamePicture.h"
#include "ui/SpriteHelpers.h"
#include "gameplay/TileNoteNode.h"
#include "i18n/MultiLangLabelTTF.h"
#include "platform/SoundNotePlayer.h"
#include "song/SongDataManager.h"
#include "song/SongNoteData.h"
#include "song/SongTileData.h"
#include "theme/ThemeManager.h"

namespace {

constexpr const char* kLongUpdateKey = "long_tile_update";
constexpr const char* kSpinnerKey = "start_spinner";
constexpr const char* kPreloadNotification = "preload";
// Notes this close to the tile's start sound with the tap itself: a queue run would make them a
// frame late for no audible gain.
constexpr int kImmediateAppearTicks = 11;
// Out of 255, so a played tile stays faintly visible.
constexpr uint8_t kPlayedOpacity = 60;

bool notesLoaded()
{
    return SoundNotePlayer::getInstance()->getIsNotesPreloaded();
}

engine::Node* makeStartLabel(float fontSize)
{
    auto* label = MultiLangLabelTTF::create("game_start", fontSize, engine::Color3B(255, 255, 255));
    if (label)
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return label;
}

}  // namespace

TileNode* TileNode::create(SongTileData* data)
{
    auto* tile = new TileNode();
    tile->_blockType = BLOCK_TYPE_NORMAL;
    tile->_tileData = data;
    // Without data the tile counts as one unit long, which makes it a short tile.
    tile->_tileLength = data ? data->getTileLength() : 1.0f;
    if (!tile->init()) {
        delete tile;
        return nullptr;
    }
    tile->autorelease();
    return tile;
}

TileNode* TileNode::create(BLOCK_TYPE type, float length)
{
    auto* tile = new TileNode();
    tile->_blockType = type;
    tile->_tileLength = length;
    if (!tile->init()) {
        delete tile;
        return nullptr;
    }
    tile->autorelease();
    return tile;
}

TileNode::~TileNode()
{
    // The observer's lambda holds a bare this, so it must not outlive the tile.
    if (_observingPreload)
        engine::NotificationCenter::getInstance()->removeObserver(this, kPreloadNotification);
    // The listener's lambdas hold this as well. When the director is already gone there is no
    // dispatcher to remove it from.
    if (_listener && engine::Director::hasInstance())
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
}

bool TileNode::init()
{
    if (!engine::Node::init())
        return false;
    initView();
    return true;
}

void TileNode::initView()
{
    SongDataManager* songs = SongDataManager::getInstance();
    _unitHeight = static_cast<float>(static_cast<int>(songs->getBlockUnitHeight()));
    // Lengths below 1.5 become exactly 1, so 1.4 gives a short tile and 1.5 a long one. The test
    // for a short tile below relies on this.
    if (_tileLength < 1.5f)
        _tileLength = 1.0f;
    _width = static_cast<float>(static_cast<int>(songs->getBlockUnitWidth()));
    // Uses the unit height already cut to a whole number: a unit of 300.7 and a length of 2 give
    // 600, not 601.4.
    _height = _unitHeight * _tileLength;
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setContentSize(engine::Size(_width, _height));
    const engine::Vec2 centre(_width / 2, _height / 2);
    ThemeManager* theme = ThemeManager::getInstance();

    switch (_blockType) {
    case BLOCK_TYPE_NORMAL:
        if (_tileLength <= 1.0f) {
            _mainPicture = qev_CreateSprite(theme->getTileShort());
            fitPictureTo(_mainPicture, getContentSize());
            _mainPicture->setPosition(centre);
            addChild(_mainPicture);
        } else {
            buildLongTile();
        }
        break;
    case BLOCK_TYPE_START:
        buildStartTile();
        break;
    case BLOCK_TYPE_ERROR:
        _mainPicture = createGameNinePatch("block_red.png", engine::Rect(50, 50, 80, 182), getContentSize());
        _mainPicture->setPosition(centre);
        addChild(_mainPicture);
        break;
    }
}

void TileNode::buildLongTile()
{
    _isLongTile = true;
    ThemeManager* theme = ThemeManager::getInstance();
    _mainPicture = createGameNinePatch(theme->getTileLong(), engine::Rect(50, 60, 80, 200), getContentSize());
    _mainPicture->setPosition(engine::Vec2(_width / 2, _height / 2));
    addChild(_mainPicture);

    _longHead = qev_CreateSprite(theme->getTileLongHead());
    _longHead->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    _longHead->setPosition(engine::Vec2(_width / 2, 0));
    if (_longHead->getContentSize().width > 0)
        _longHead->setScale(_width / _longHead->getContentSize().width);
    addChild(_longHead);

    _longCircle = qev_CreateSprite(theme->getTileLongCircle());
    _longCircle->setPosition(engine::Vec2(_width / 2, 83));
    addChild(_longCircle);

    _longLine = qev_CreateSprite("new_block/block_line.png");
    _longLine->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    _longLine->setPosition(engine::Vec2(_width / 2, 132));
    // The line starts at 132 and is stretched to the height less 170, so it ends 38 below the top:
    // on a tile 800 high it is 630 long and reaches 762.
    if (_longLine->getContentSize().height > 0)
        _longLine->setScaleY((_height - 170) / _longLine->getContentSize().height);
    addChild(_longLine);

    _blockSpot = BlockSpot::create();
    _blockSpot->setPosition(engine::Vec2(_width / 2, 0));
    addChild(_blockSpot, 2);

    if (_tileData) {
        // The lower bound of 1 keeps the marker positions below from dividing by zero.
        const float duration = static_cast<float>(std::max(1, _tileData->getDurationTick()));
        for (SongNoteData* note : _tileData->getNoteList()) {
            TileNoteNode* marker = nullptr;
            // Notes with the same start tick share one marker, so a chord sounds as a whole when
            // the press top reaches it.
            for (TileNoteNode* existing : _noteSpots) {
                if (existing->getAppearTick() == note->getAppearTick()) {
                    marker = existing;
                    break;
                }
            }
            if (marker == nullptr) {
                marker = TileNoteNode::create();
                if (marker == nullptr)
                    continue;
                marker->setAppearTick(note->getAppearTick());
                marker->setVisible(false);
                // Height stands for time here: on a tile 900 high lasting 96 ticks, a note at tick
                // 48 sits at 450. beginLongTouch later uses these heights as distances above the
                // press top.
                marker->setPosition(engine::Vec2(_width / 2, _height * note->getAppearTick() / duration));
                addChild(marker);
                _noteSpots.push_back(marker);
            }
            marker->addNote(note);
        }
    }
    // Sort before the played flags are made, because flags and markers are matched by index from
    // here on.
    sortNoteSpotsByAppear();
    _notePlayed.assign(_noteSpots.size(), false);
}

void TileNode::buildStartTile()
{
    ThemeManager* theme = ThemeManager::getInstance();
    const engine::Vec2 centre(_width / 2, _height / 2);
    _mainPicture = qev_CreateSprite(theme->getTileStart());
    fitPictureTo(_mainPicture, getContentSize());
    _mainPicture->setPosition(centre);
    addChild(_mainPicture);

    _startLabel = makeStartLabel(45);
    if (_startLabel) {
        _startLabel->setPosition(centre);
        addChild(_startLabel, 1);
    }
    // Until the notes are loaded the spinner takes the label's place, and onTouchBegan and
    // pressKey refuse the tile. onPreloadNotified swaps the two back.
    if (!notesLoaded()) {
        if (_startLabel)
            _startLabel->setVisible(false);
        _spinner = qev_CreateSprite("block_start_loading.png");
        _spinner->setPosition(engine::Vec2(_width / 2, _unitHeight / 2));
        addChild(_spinner, 1);
        engine::Sprite* spinner = _spinner;
        // Eight steps of 45 degrees make a full turn in 1.6 seconds. The captured sprite is a
        // child of this tile, and onExit stops the callback.
        schedule([spinner](float) { spinner->setRotation(spinner->getRotation() - 45.0f); }, 0.2f, kSpinnerKey);
        _observingPreload = true;
        engine::NotificationCenter::getInstance()->addObserver(
            this, [this](engine::Ref* sender) { onPreloadNotified(sender); }, kPreloadNotification);
    }

    // The ripples must start from the scale fitted to the tile, not from 1, to match the picture
    // beneath them.
    const float sx = _mainPicture->getScaleX();
    const float sy = _mainPicture->getScaleY();
    for (int copy = 0; copy < 2; ++copy) {
        engine::Sprite* ripple = qev_CreateSprite(theme->getTileStart());
        ripple->setPosition(centre);
        ripple->setScale(sx, sy);
        ripple->setOpacity(180);
        ripple->setVisible(false);
        addChild(ripple);
        // Each round ends enlarged and fully faded, so scale and opacity have to be put back
        // before the next one. It also shows the ripple, which stays hidden until its first round.
        auto reset = engine::CallFuncN::create([sx, sy](engine::Node* node) {
            node->setVisible(true);
            node->setScale(sx, sy);
            node->setOpacity(180);
        });
        auto grow = engine::Spawn::create(engine::ScaleTo::create(0.6f, 1.2f * sx, 1.2f * sy),
                                          engine::FadeOut::create(0.6f), nullptr);
        // Both loops last 1.6 seconds (0.6 + 1.0 and 0.4 + 0.6 + 0.6), so the second ripple stays
        // 0.4 seconds behind the first.
        engine::Sequence* loop = copy == 0
            ? engine::Sequence::create(reset, grow, engine::DelayTime::create(1.0f), nullptr)
            : engine::Sequence::create(engine::DelayTime::create(0.4f), reset, grow, engine::DelayTime::create(0.6f),
                                       nullptr);
        ripple->runAction(engine::RepeatForever::create(loop));
    }
}

void TileNode::onPreloadNotified(engine::Ref*)
{
    // The notification alone isn't proof: the spinner stays until the player reports the notes as
    // loaded.
    if (!notesLoaded())
        return;
    if (_startLabel)
        _startLabel->setVisible(true);
    if (_spinner)
        _spinner->setVisible(false);
    unschedule(kSpinnerKey);
}

void TileNode::addListener()
{
    // A second call keeps the existing listener; two of them would handle each touch twice.
    if (_listener)
        return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The widened hit areas of neighbouring tiles can overlap, so a claimed touch must not go on
    // to another tile.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    // A touch cancelled by the system ends the tile just like a lifted finger.
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    _listener = listener;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void TileNode::removeListener()
{
    if (!_listener)
        return;
    getEventDispatcher()->removeEventListener(_listener.get());
    _listener = nullptr;
}

// The point is in the tile's own coordinates, with the origin at its lower left corner. With a
// width of 200 and a unit height of 400, a normal tile accepts x from -20 to 220 and y from -200
// to 200 above its top; other types accept only their exact area.
bool TileNode::isInHitRect(const engine::Vec2& p) const
{
    if (_blockType == BLOCK_TYPE_NORMAL) {
        // Generous around a normal tile: a fast finger lands a little beside or below it.
        return p.x >= -0.1f * _width && p.x <= 1.1f * _width && p.y >= -0.5f * _unitHeight &&
               p.y <= _height + 0.5f * _unitHeight;
    }
    return p.x >= 0 && p.x <= _width && p.y >= 0 && p.y <= _height;
}

bool TileNode::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    // An error tile never claims a touch, so it passes on to whatever else listens.
    if (_blockType == BLOCK_TYPE_ERROR)
        return false;
    if (_blockType == BLOCK_TYPE_START && !notesLoaded())
        return false;
    const engine::Vec2 point = convertTouchToNodeSpace(touch);
    if (!isInHitRect(point))
        return false;
    // The touch is claimed even when TouchBeginImp turns the press down; _isPlayed tells whether
    // it was accepted.
    TouchBeginImp(point);
    return true;
}

void TileNode::onTouchMoved(engine::Touch* touch, engine::Event*)
{
    if (!_isTouching)
        return;
    if (!isInHitRect(convertTouchToNodeSpace(touch)))
        _isTouching = false;
}

void TileNode::onTouchEnded(engine::Touch*, engine::Event*)
{
    if (_isTouching)
        doTouchComplete();
}

// Starts the tile from the keyboard, without a hit test. The point at the bottom centre passes the
// height limit for long tiles, and the result tells whether the press was accepted.
bool TileNode::pressKey()
{
    if (_isPlayed)
        return false;
    if (_blockType == BLOCK_TYPE_START && !notesLoaded())
        return false;
    TouchBeginImp(engine::Vec2(getContentSize().width / 2, 0));
    return _isPlayed;
}

void TileNode::releaseKey()
{
    // A long tile that reached its top has already completed itself and cleared _isTouching, so
    // letting go of the key later does nothing.
    if (_isPlayed && _isTouching)
        doTouchComplete();
}

void TileNode::TouchBeginImp(const engine::Vec2& point)
{
    if (_isTouching)
        return;
    // The check callback can refuse the press. It is asked before any state changes, so a refused
    // tile stays as it was.
    if (_touchCheckCallback && !_touchCheckCallback(this))
        return;
    // A long tile is caught near its bottom; a touch high up on it is a late tap.
    if (_isLongTile && point.y > 1.6f * _unitHeight)
        return;
    // Both flags are set before the notes and the start callback, so the callback already sees the
    // tile as played.
    _isPlayed = true;
    _isTouching = true;

    if (_blockType == BLOCK_TYPE_NORMAL && !_isLongTile) {
        _score += 1;
        if (_mainPicture)
            _mainPicture->setOpacity(kPlayedOpacity);
        if (_tileData) {
            SongDataManager* songs = SongDataManager::getInstance();
            for (SongNoteData* note : _tileData->getNoteList()) {
                // A note at tick 10 sounds at once, while one at tick 11 is queued. At 0.01
                // seconds per tick, a note at tick 48 waits 0.48 seconds.
                if (note->getAppearTick() < kImmediateAppearTicks)
                    songs->playSongNote(note);
                else
                    songs->addWaitingNote(note, static_cast<float>(note->getAppearTick()) * songs->getSecondPerTick());
            }
        }
    } else if (_blockType == BLOCK_TYPE_NORMAL) {
        // Only the point for the touch itself; the points for the length follow in
        // onLongTileUpdate if the press top reaches the end.
        _score += 1;
        beginLongTouch(point);
    } else if (_blockType == BLOCK_TYPE_START) {
        if (_mainPicture)
            _mainPicture->setOpacity(kPlayedOpacity);
    }
    // Runs after the score has been raised, so the receiver can read the new value.
    if (_touchStartCallback)
        _touchStartCallback(this);
}

// Sets up the held state of a long tile: the pressed body, the press top above the finger, the
// hidden score label and the markers at their playing heights. It then schedules the update that
// moves them.
void TileNode::beginLongTouch(const engine::Vec2& point)
{
    ThemeManager* theme = ThemeManager::getInstance();
    _pressedBody = createGameNinePatch(theme->getTilePressed(), engine::Rect(50, 60, 80, 200),
                                       engine::Size(_width, 0));
    _pressedBody->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    _pressedBody->setPosition(engine::Vec2(_width / 2, 0));
    addChild(_pressedBody, 1);

    _pressTop = qev_CreateSprite(theme->getTileLongPressTop());
    float s = 1.0f;
    if (_pressTop->getContentSize().width > 0)
        s = (_width + 2) / _pressTop->getContentSize().width;
    // The fixed distances below are in picture pixels and need the same scale. A tile 268 wide
    // with a picture 180 wide gives 1.5, so the offset is 270 and the inset 48.
    _pressTop->setScale(s);
    // Anchored at its upper edge, so _pressTopY is the height of that edge and can be compared
    // directly with markers and tile top.
    _pressTop->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    addChild(_pressTop, 1);
    _pressTopOffset = 180.0f * s;
    _bodyInset = 32.0f * s;

    const float contentHeight = getContentSize().height;
    float y = point.y + _pressTopOffset;
    if (point.y >= _height - _pressTopOffset)
        y = contentHeight;
    else if (point.y < 0)
        y = _pressTopOffset;
    // Limits the head start of a high touch. With an offset of 180 and a unit height of 400 on a
    // tile 800 high, a touch at 100 starts at 280, but one at 400 would start at 580 and is held
    // to 500.
    y = std::min(y, 1.25f * _unitHeight);
    _pressTopY = y;
    _pressTop->setPosition(engine::Vec2(_width / 2, y));

    char text[16];
    // Matches the full score: a tile of length 3 earns 1 on touch and 3 at the top, so the text is
    // "/4".
    std::snprintf(text, sizeof text, "/%d", static_cast<int>(_tileLength) + 1);
    // The last argument is the sheet's first character: 47 is '/', with the digits directly after
    // it in ASCII.
    _scoreLabel = engine::Label::createWithCharMap("ui/number/long_tile_score.png", 51, 87, 47);
    if (_scoreLabel) {
        _scoreLabel->setString(text);
        _scoreLabel->setColor(theme->getThemeScoreColor());
        _scoreLabel->setOpacity(static_cast<uint8_t>(theme->getThemeScoreOpacity()));
        _scoreLabel->setScale(0.9f);
        _scoreLabel->setPosition(engine::Vec2(getContentSize().width / 2,
                                              contentHeight + _scoreLabel->getContentSize().height / 2 + 20));
        // Shown by onLongTileUpdate only when the press top reaches the end.
        _scoreLabel->setVisible(false);
        addChild(_scoreLabel, 2);
    }

    // Markers follow the finger: the note at tick 0 sits where the press top starts.
    if (!_noteSpots.empty()) {
        // The markers are sorted by tick, so the last one is also the highest.
        const float topMarker = _noteSpots.back()->getPositionY();
        float f = 1.0f;
        if (topMarker > 0 && y + topMarker > contentHeight + 0.25f * contentHeight)
            f = (contentHeight + 0.25f * _width - y) / topMarker;
        for (TileNoteNode* marker : _noteSpots) {
            // One factor for all markers keeps their order, which onLongTileUpdate depends on. A
            // marker at 100 with y at 280 and a factor of 1 moves to 380.
            marker->setPositionY(y + f * marker->getPositionY());
            // Markers pushed beyond the tile's top stay hidden, but their notes are still kept.
            marker->setVisible(marker->getPositionY() <= contentHeight);
        }
    }
    // The body ends below the upper edge of the press top; the lower bound keeps its height from
    // going negative.
    _pressedBody->setContentSize(engine::Size(_width, std::max(0.0f, y - _bodyInset)));
    schedule([this](float dt) { onLongTileUpdate(dt); }, kLongUpdateKey);
}

// Plays all notes of one marker at once and sets its flag, which keeps the update from playing it
// again.
void TileNode::playMarker(std::size_t index)
{
    SongDataManager* songs = SongDataManager::getInstance();
    for (SongNoteData* note : _noteSpots[index]->getNotes())
        songs->playSongNote(note);
    _noteSpots[index]->setVisible(false);
    _notePlayed[index] = true;
}

void TileNode::onLongTileUpdate(float)
{
    // The tile may have been completed already; its score and picture must then stay as they are.
    if (_isTouchEnded)
        return;
    SongDataManager* songs = SongDataManager::getInstance();
    const float speed = songs->getBlockMoveSpeed();
    // The press top climbs at the field's speed, so it stays still on the screen under the finger.
    float y = _pressTopY + speed / 60.0f;
    const float contentHeight = getContentSize().height;

    // At most one marker is played per call, in tick order.
    if (_nextNoteIndex < _noteSpots.size() && !_notePlayed[_nextNoteIndex] &&
        _noteSpots[_nextNoteIndex]->getPositionY() <= y) {
        playMarker(_nextNoteIndex);
        // The index stops at the last marker instead of running past the end, so the played flag
        // is what prevents that marker from sounding again.
        if (_nextNoteIndex + 1 < _noteSpots.size())
            _nextNoteIndex += 1;
        if (_blockSpot)
            _blockSpot->startSpot();
    }

    if (y >= contentHeight) {
        // Flag and score must be set before doTouchComplete: it hides the long parts only if the
        // top was reached, and its end callback can then read the full score.
        _isReachedTop = true;
        y = contentHeight;
        // The fraction is dropped, so a length of 2.5 adds 2.
        _score += static_cast<int>(_tileLength);
        if (_scoreLabel) {
            _scoreLabel->setVisible(true);
            _scoreLabel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.05f),
                                                            engine::ScaleTo::create(0.3f, 0.85f),
                                                            engine::FadeTo::create(0.5f, 80), nullptr));
        }
        // Markers compressed above the top still sound, as if the finger had gone on climbing.
        if (speed > 0) {
            for (std::size_t i = _nextNoteIndex; i < _noteSpots.size(); ++i) {
                if (_notePlayed[i] || _noteSpots[i]->getPositionY() <= contentHeight)
                    continue;
                // Distance over speed gives the delay in seconds: a marker 300 above the top at a
                // speed of 1200 sounds after 0.25 seconds.
                const float wait = (_noteSpots[i]->getPositionY() - contentHeight) / speed;
                for (SongNoteData* note : _noteSpots[i]->getNotes())
                    songs->addWaitingNote(note, wait);
                _notePlayed[i] = true;
            }
        }
        doTouchComplete();
    }
    _pressTopY = y;
    if (_pressTop)
        _pressTop->setPositionY(y);
    if (_blockSpot)
        _blockSpot->setPositionY(y);
    if (_pressedBody)
        _pressedBody->setContentSize(engine::Size(_width, std::max(0.0f, y + 1 - _bodyInset)));
}

// Common end for a lifted finger, a released key and a press top that reached the end.
void TileNode::doTouchComplete()
{
    // Lets the end callback run only once, even if completion is requested again.
    if (!_isTouchEnded) {
        _isTouchEnded = true;
        if (_touchEndCallback)
            _touchEndCallback(this);
    }
    _isTouching = false;
    if (_isLongTile) {
        unschedule(kLongUpdateKey);
        // Let go early, a long tile keeps its parts as they stand; only one held to the top is
        // cleared and dimmed like a played short tile.
        if (_isReachedTop) {
            for (engine::Node* part : {static_cast<engine::Node*>(_longHead), static_cast<engine::Node*>(_longCircle),
                                       static_cast<engine::Node*>(_longLine), static_cast<engine::Node*>(_pressedBody),
                                       static_cast<engine::Node*>(_pressTop)}) {
                if (part)
                    part->setVisible(false);
            }
            if (_mainPicture)
                _mainPicture->setOpacity(kPlayedOpacity);
        }
    }
    removeListener();
}

// Makes a normal tile show the start label. The block type stays normal, so scoring and notes work
// as before, and other types are left alone.
void TileNode::enableStartMode()
{
    if (_blockType != BLOCK_TYPE_NORMAL)
        return;
    engine::Node* label = makeStartLabel(39);
    if (label) {
        // The label sits near the bottom of a long tile, where it has to be caught, and in the
        // middle of a short one.
        label->setPosition(engine::Vec2(_width / 2, (_isLongTile ? 0.1f : 0.5f) * _unitHeight));
        addChild(label, 2);
        label->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.5f, 1.05f), engine::ScaleTo::create(0.3f, 0.85f), nullptr)));
    }
    _isStartTile = true;
    // Only a short tile gets the start picture. The pointer is replaced right after the old sprite
    // is removed, and the label stays in front through its higher z order.
    if (!_isLongTile && _mainPicture) {
        _mainPicture->removeFromParent();
        _mainPicture = qev_CreateSprite(ThemeManager::getInstance()->getTileStart());
        fitPictureTo(_mainPicture, getContentSize());
        _mainPicture->setPosition(engine::Vec2(_width / 2, _height / 2));
        addChild(_mainPicture);
    }
}

void TileNode::setOpacity(uint8_t opacity)
{
    engine::Node::setOpacity(opacity);
    // On a long tile the picture keeps its own opacity. On the others this also overwrites the
    // dimming of a played tile.
    if (_mainPicture && !_isLongTile)
        _mainPicture->setOpacity(opacity);
}

void TileNode::onExit()
{
    // Stops the spinner and the long tile update, whose callbacks use this tile and its children.
    unscheduleAllCallbacks();
    engine::Node::onExit();
}

// Compares ticks itself, so it doesn't depend on the sort order. The result is null for a tile
// without markers, such as a short one.
TileNoteNode* TileNode::getMaxAppearNoteSpot() const
{
    TileNoteNode* best = nullptr;
    for (TileNoteNode* marker : _noteSpots) {
        if (best == nullptr || marker->getAppearTick() > best->getAppearTick())
            best = marker;
    }
    return best;
}

// onLongTileUpdate walks the markers by index and beginLongTouch takes the last as the highest, so
// both need ascending ticks whatever order the song data has.
void TileNode::sortNoteSpotsByAppear()
{
    std::stable_sort(_noteSpots.begin(), _noteSpots.end(),
                     [](TileNoteNode* a, TileNoteNode* b) { return a->getAppearTick() < b->getAppearTick(); });
}
