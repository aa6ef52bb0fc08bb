/*
 * Builds a dimmed layer that blocks touches and counts down with a repeating timer while it is in
 * the scene. create() stores the image name and builds the children, onEnter loads the countdown
 * and starts the timer, and onExit stops it. onProgressTick turns the picture until the time is
 * up, then runs the timeout callback and removes the dialog.
 */
#include "platform/ProgressTouchDialog.h"

#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"

namespace {

const char kTickKey[] = "progress_tick";
constexpr float kTickInterval = 0.1f;
constexpr unsigned kMaxTicks = 1000;
constexpr float kTurnPerTick = 20.0f;

}  // namespace

ProgressTouchDialog* ProgressTouchDialog::create(const std::string& image)
{
    return engine::createRef(new ProgressTouchDialog(), [&](ProgressTouchDialog* dialog) {
        // Stored before initView(), which looks up the sprite frame by this name.
        dialog->m_progressImage = image;
        return dialog->init() && dialog->initView();
    });
}

bool ProgressTouchDialog::initView()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    if (engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 135))) {
        shade->setPosition(origin);
        addChild(shade);
    }
    m_progressSprite = engine::Sprite::createWithSpriteFrameName(m_progressImage);
    if (!m_progressSprite)
        m_progressSprite = engine::Node::create();  // without its sheet the dialog still waits and blocks
    if (m_progressSprite) {
        // The centre of the visible area: origin (0, 40) and size 640 x 1000 give (320, 540).
        m_progressSprite->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(m_progressSprite);
    }

    // Modal: every touch is taken here, so nothing below can be touched while the dialog waits.
    m_touchListener = engine::EventListenerTouchOneByOne::create();
    m_touchListener->setSwallowTouches(true);
    m_touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, this);
    return true;
}

void ProgressTouchDialog::onEnter()
{
    engine::Layer::onEnter();
    // Reloaded on each entry, so a dialog added again waits the full time; a timeout set while it
    // is showing counts only from the next entry.
    m_secondsLeft = static_cast<float>(m_timeoutSeconds);
    // The repeat count leaves out the first tick, hence the minus one. 1000 ticks of 0.1 s last
    // about 100 s, so the timeout has to stay below that.
    schedule([this](float dt) { onProgressTick(dt); }, kTickInterval, kMaxTicks - 1, 0.0f, kTickKey);
}

void ProgressTouchDialog::onExit()
{
    unschedule(kTickKey);
    engine::Layer::onExit();
}

void ProgressTouchDialog::onProgressTick(float dt)
{
    if (m_progressSprite)
        m_progressSprite->setRotation(m_progressSprite->getRotation() + kTurnPerTick);
    // A timeout of 10 s takes about 100 ticks; zero or a negative value ends on the first tick.
    if (m_secondsLeft > 0.0f)
        m_secondsLeft -= dt;
    if (m_secondsLeft > 0.0f)
        return;
    unschedule(kTickKey);
    // The callback or the removal may drop the last reference to this dialog.
    retain();
    // Copied, so the callback may replace itself through setTimeoutCallback while it runs.
    TimeoutCallback timeout = m_timeoutCallback;
    if (timeout)
        timeout(this);
    removeFromParent();
    release();
}
