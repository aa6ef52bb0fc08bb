/*
 * Maps four stored key codes to columns 0 to 3 and draws an animated tip for each column. The
 * single instance is made on first use, and init reads the codes then, so a later change to the
 * stored string shows only after destroyInstance. getKeyboardGuideInfo has to run before
 * pressKeyOnCol or releaseKeyOnCol can show anything, because it fills the tip pointers they use.
 * The mode flag is a separate static that these methods don't check, so callers ask for it
 * themselves.
 */
#include "gameplay/SongKeyboardManager.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vector.h"
#include "engine/io/UserDefault.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "gameplay/GamePicture.h"
#include "ui/SpriteHelpers.h"
#include "song/SongDataManager.h"

namespace {

constexpr const char* kKeyCodeKey = "key_code";
SongKeyboardManager* s_instance = nullptr;
bool s_modeSupported = false;

std::string tipName(int col, bool down)
{
    char name[32];
    std::snprintf(name, sizeof name, down ? "key_tip_%d_down.png" : "key_tip_%d.png", col + 1);
    return name;
}

}  // namespace

SongKeyboardManager* SongKeyboardManager::getInstance()
{
    if (s_instance == nullptr) {
        // The new object's own reference is the one destroyInstance releases.
        s_instance = new SongKeyboardManager();
        s_instance->init();
    }
    return s_instance;
}

void SongKeyboardManager::destroyInstance()
{
    if (s_instance)
        s_instance->release();
    s_instance = nullptr;
}

bool SongKeyboardManager::init()
{
    char fallback[64];
    std::snprintf(fallback, sizeof fallback, "%d;%d;%d;%d", 124, 142, 127, 129);
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(kKeyCodeKey, fallback);
    std::size_t col = 0;
    std::size_t begin = 0;
    // When the last piece has no ';' after it, begin ends up one past the string's size, which
    // stops the loop.
    while (col < 4 && begin <= stored.size()) {
        std::size_t end = stored.find(';', begin);
        if (end == std::string::npos)
            end = stored.size();
        const std::string piece = stored.substr(begin, end - begin);
        // Empty pieces don't use up a column: "5;;6" sets columns 0 and 1 and leaves 2 and 3 at
        // their defaults. Text that isn't a number becomes 0.
        if (!piece.empty())
            _keyCodes[col++] = std::atoi(piece.c_str());
        begin = end + 1;
    }
    return true;
}

int SongKeyboardManager::getBlockColIndex(int keyCode) const
{
    for (int col = 0; col < 4; ++col) {
        if (_keyCodes[static_cast<std::size_t>(col)] == keyCode)
            return col;
    }
    return -1;
}

engine::Node* SongKeyboardManager::getKeyboardGuideInfo()
{
    SongDataManager* songs = SongDataManager::getInstance();
    const float width = songs->getBlockUnitWidth();
    engine::Node* guide = engine::Node::create();
    guide->setContentSize(engine::Size(4 * width, songs->getBlockUnitHeight()));
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* tip = qev_CreateSprite(tipName(i, true));
        tip->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        tip->setPosition((i + 0.5f) * width, 0);
        tip->setOpacity(160);
        tip->setScale(0.6f);
        guide->addChild(tip);
        _tips[static_cast<std::size_t>(i)] = tip;

        engine::Vector<engine::SpriteFrame*> sequence;
        for (bool down : {true, false, true}) {
            if (engine::SpriteFrame* frame = frames->getSpriteFrameByName(tipName(i, down)))
                sequence.pushBack(frame);
        }
        // The tips light up one after another, one a second.
        engine::Vector<engine::FiniteTimeAction*> steps;
        steps.pushBack(engine::DelayTime::create(static_cast<float>(i)));
        if (!sequence.empty())
            steps.pushBack(engine::Animate::create(engine::Animation::createWithSpriteFrames(sequence, 0.1f)));
        // The two delays add up to 4 seconds for every column, so the loops have equal length when
        // their frames are found (4.3 s with three frames) and the tips keep their one-second
        // spacing.
        steps.pushBack(engine::DelayTime::create(static_cast<float>(4 - i)));
        tip->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
    }
    // Holding the guide keeps the raw pointers in _tips valid after it leaves the scene. Another
    // call replaces guide and tips together.
    _guide = guide;
    return guide;
}

void SongKeyboardManager::showTip(int col, bool down)
{
    if (col < 0 || col > 3)
        return;
    engine::Sprite* tip = _tips[static_cast<std::size_t>(col)];
    // No guide has been built yet, so there is nothing to light.
    if (tip == nullptr)
        return;
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(tipName(col, down)))
        tip->setSpriteFrame(tipName(col, down));
}

void SongKeyboardManager::pressKeyOnCol(int col)
{
    showTip(col, true);
}

void SongKeyboardManager::releaseKeyOnCol(int col)
{
    showTip(col, false);
}

bool SongKeyboardManager::isKeyboardModeSupport()
{
    return s_modeSupported;
}

void SongKeyboardManager::setKeyboardModeSupportForTest(bool enabled)
{
    s_modeSupported = enabled;
}
