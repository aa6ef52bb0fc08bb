/*
 * Plays the game by injecting touches, from a tick that the scheduler runs while the player is on.
 * A tick first lifts the fingers whose time is up, then may tap the start tile or press the next
 * tile once it is low enough. The finger list links the ticks: a press adds an entry, later ticks
 * age it, and lifting sends the matching end event and drops it.
 */
#include "desktop/Autoplay.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventTouch.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "gameplay/TileNode.h"
#include "gameplay/TilesView.h"

namespace {

constexpr const char* kTickKey = "autoplay_tick";

void touch(engine::EventTouch::EventCode code, int id, float x, float y)
{
    if (engine::GLView* view = engine::Director::getInstance()->getGLView())
        view->handleTouchInDesign(code, id, engine::Vec2(x, y));
}

}  // namespace

Autoplay::Autoplay() = default;

Autoplay::~Autoplay()
{
    setEnabled(false);
}

void Autoplay::setEnabled(bool enabled)
{
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    // Checked because the destructor also comes through here and may run when the director is
    // already gone. The flag has changed by then, but the finger list stays as it was.
    if (!engine::Director::hasInstance())
        return;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    if (enabled) {
        scheduler->schedule([this](float) { tick(); }, this, 0.0f, false, kTickKey);
    } else {
        scheduler->unschedule(kTickKey, this);
        // A finger still down would otherwise get no end event, since no tick follows to lift it.
        for (Finger& finger : _fingers)
            touch(engine::EventTouch::EventCode::ENDED, finger.id, finger.x, finger.y);
        _fingers.clear();
    }
}

TilesView* Autoplay::findTilesView(engine::Scene* scene)
{
    if (scene == nullptr)
        return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* field = dynamic_cast<TilesView*>(child))
            return field;
    }
    return nullptr;
}

bool Autoplay::fieldHolds(TilesView* field, TileNode* tile) const
{
    return field && tile && field->getTiles().contains(tile);
}

bool Autoplay::isPressed(TileNode* tile) const
{
    return std::any_of(_fingers.begin(), _fingers.end(), [tile](const Finger& f) { return f.tile == tile; });
}

void Autoplay::press(TileNode* tile, float x, float y)
{
    Finger finger;
    finger.id = _nextId++;
    finger.tile = tile;
    finger.x = x;
    finger.y = y;
    finger.isLong = tile && tile->getIsLongTile();
    touch(engine::EventTouch::EventCode::BEGAN, finger.id, x, y);
    _touchesDown += 1;
    _fingers.push_back(finger);
}

void Autoplay::release(Finger& finger)
{
    touch(engine::EventTouch::EventCode::ENDED, finger.id, finger.x, finger.y);
}

void Autoplay::tick()
{
    engine::Director* director = engine::Director::getInstance();
    TilesView* field = findTilesView(director->getRunningScene());

    // Lift the fingers whose tile is done: a short tile after a few frames, a long one once it has
    // completed (held to its top) or left the field.
    for (auto it = _fingers.begin(); it != _fingers.end();) {
        // A finger pressed in one tick counts 1 in the next, so with kShortHoldFrames at 3 a short
        // tile is let go in the third tick after the press.
        it->framesHeld += 1;
        // Must come before any use of the pointer: the tile is dereferenced below only if the
        // field still holds it. A null field or tile counts as gone, so a deliberate wrong tap,
        // which has no tile, is lifted on the next tick.
        const bool tileGone = !fieldHolds(field, it->tile);
        bool lift = false;
        if (it->isLong && !tileGone)
            lift = it->tile->getIsReachedTop() || !it->tile->getIsTouching();
        else
            lift = it->framesHeld >= kShortHoldFrames || tileGone;
        if (lift) {
            release(*it);
            it = _fingers.erase(it);
        } else {
            ++it;
        }
    }
    if (field == nullptr)
        return;

    const engine::Vec2 origin = field->convertToWorldSpace(engine::Vec2(0, 0));
    const float lowerQuarter = 0.25f * director->getVisibleSize().height;

    if (!field->getIsGameStarted()) {
        // Waiting for the start tile (or, after a revive, the tile in start mode). A start tile that
        // does not take touches yet (samples still loading) lets the tap fall on a stopped field,
        // which ignores it; try again a little later.
        if (_startCooldown > 0) {
            // After a tap, ten ticks are spent counting down from 10, so the eleventh is the first
            // that may tap again.
            _startCooldown -= 1;
            return;
        }
        TileNode* start = field->getNextBlockForPlay(true);
        if (start == nullptr || start->getIsPlayed() || isPressed(start))
            return;
        if (start->getBlockType() != BLOCK_TYPE_START && !start->getIsStartTile())
            return;
        const float x = origin.x + start->getPositionX() + start->getWidth() / 2;
        // Middle of the tile, but at most 40 above its bottom: height 60 gives 30, height 200
        // gives 40.
        const float y = origin.y + start->getPositionY() + std::min(start->getHeight() / 2, 40.0f);
        press(start, x, y);
        _startCooldown = 10;
        return;
    }

    TileNode* next = field->getNextBlockForPlay(false);
    if (next == nullptr || isPressed(next))
        return;
    const float bottom = origin.y + next->getPositionY();
    if (bottom > lowerQuarter)
        return;
    if (next->getRowIndex() == _missAt)
        return;
    // Low on the tile: a long tile takes a touch only near its bottom.
    const float y = std::max(bottom + 30.0f, 2.0f);
    if (next->getRowIndex() == _wrongAt && _wrongDone != _wrongAt) {
        // Marked as done before the tap, so the row gets one wrong tap and a later tick plays the
        // tile properly if it is still next.
        _wrongDone = _wrongAt;
        // Two columns on, wrapping at four: column 3 gives 1, and with a tile width of 90 the tap
        // lands 135 right of the field's origin.
        _wrongColumn = (next->getColIndex() + 2) % 4;
        const float x = origin.x + (_wrongColumn + 0.5f) * next->getWidth();
        press(nullptr, x, origin.y + next->getPositionY() + next->getHeight() / 2);
        return;
    }
    press(next, origin.x + next->getPositionX() + next->getWidth() / 2, y);
}
