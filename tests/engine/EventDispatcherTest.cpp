/*
 * Feeds simulated touches and keys into the dispatcher and checks who hears them, in what order
 * and with what data. Listeners made by listen() append their name and a phase letter to the
 * shared trace (b began, m moved, e ended, c cancelled), so "Fb Fm Fe " shows both receivers and
 * order. The answer of onTouchBegan decides the rest of a touch: only listeners that claimed it
 * get the later phases, and a swallowing claim also hides it from the listeners behind.
 */
#include "engine/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Director.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class EventDispatcherTest : public EngineTest {
protected:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }
    std::string trace;

    // A listener on `node` that records "<name><phase>" and claims when `claim` is set.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claim, bool swallow) {
        // The callbacks copy name and claim because they run after this call has returned. The
        // returned pointer serves tests that remove the listener later.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            trace += name + "b ";
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { trace += name + "m "; };
        l->onTouchEnded = [this, name](Touch*, Event*) { trace += name + "e "; };
        l->onTouchCancelled = [this, name](Touch*, Event*) { trace += name + "c "; };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
};

TEST_F(EventDispatcherTest, FrontMostNodeInDrawingOrderIsAskedFirst) {
    Scene* scene = runScene();
    Node* back = Node::create();
    Node* front = Node::create();
    Node* middle = Node::create();
    Node* frontChild = Node::create();
    Node* behindParent = Node::create();
    scene->addChild(front, 5);
    scene->addChild(back, 0);
    scene->addChild(middle, 0);  // same z as back, added later: drawn above it
    front->addChild(frontChild, 0);
    front->addChild(behindParent, -1);  // negative z: drawn before its parent
    listen(back, "back", false, false);
    listen(middle, "mid", false, false);
    listen(front, "front", false, false);
    listen(frontChild, "fc", false, false);
    listen(behindParent, "bp", false, false);
    // Drawing order is back, middle, behindParent, front, frontChild, and the touch is offered in
    // the reverse of it. The listeners were registered in a different order, so registration plays
    // no part. Nobody claims, so all five are asked.
    touchDown(1, 1);
    EXPECT_EQ(trace, "fcb frontb bpb midb backb ");
}

TEST_F(EventDispatcherTest, SwallowingClaimHidesTheTouchAndRoutesLaterPhasesToTheClaimer) {
    Scene* scene = runScene();
    Node* back = Node::create();
    Node* front = Node::create();
    scene->addChild(back, 0);
    scene->addChild(front, 1);
    listen(back, "B", true, false);
    listen(front, "F", true, true);
    touchDown(10, 10);
    touchMove(12, 12);
    touchUp(12, 12);
    // B would have claimed too, but F's swallowing claim ends the search before B is asked.
    EXPECT_EQ(trace, "Fb Fm Fe ");
}

TEST_F(EventDispatcherTest, NonSwallowingClaimsShareTheTouchAndUnclaimedListenersHearNothingMore) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a, 0);
    scene->addChild(b, 1);
    scene->addChild(c, 2);
    listen(a, "A", true, false);
    listen(b, "B", false, false);
    listen(c, "C", true, false);
    touchDown(0, 0);
    touchMove(1, 1);
    touchCancel(1, 1);
    // B is asked but declines, so it is absent from the move and the cancel. C stays ahead of A in
    // each phase because it is in front.
    EXPECT_EQ(trace, "Cb Bb Ab Cm Am Cc Ac ");
    // A fresh touch starts over.
    trace.clear();
    // The cancel ended the earlier touch, so its claims no longer count and this move has no
    // owner.
    touchMove(2, 2);
    EXPECT_EQ(trace, "") << "a move without a down reaches nobody";
}

TEST_F(EventDispatcherTest, TouchesCarryIdsAndStartAndPreviousLocations) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    Vec2 start, prev, now;
    int id = -1;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        id = t->getId();
        start = t->getStartLocation();
        prev = t->getPreviousLocation();
        now = t->getLocation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    touchDown(10, 20, 3);
    touchMove(30, 40, 3);
    // The second move shows that "previous" means the last event, not the start: it reports (30,
    // 40) while the start stays (10, 20).
    touchMove(35, 45, 3);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(start, Vec2(10, 20));
    EXPECT_EQ(prev, Vec2(30, 40));
    EXPECT_EQ(now, Vec2(35, 45));
}

TEST_F(EventDispatcherTest, ScreenPixelsAreConvertedThroughTheView) {
    // A 1080 x 2340 phone showing the 720 x 1280 design area with borders above and below.
    GLView* view = Director::getInstance()->getGLView();
    view->setFrameSize(1080, 2340);
    view->setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    Vec2 got;
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        got = t->getLocation();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    // Scale 1.5; the 1920-pixel-high design area is centred, leaving 210 pixels above and below.
    backend()->touchAtScreen(EventTouch::EventCode::BEGAN, 0, 540, 210);
    // Screen y runs down from the top, design y up from the bottom: x = 540 / 1.5 = 360 and y =
    // (2340 - 210 - 210) / 1.5 = 1280, the top edge of the design area.
    EXPECT_TRUE(got.equals(Vec2(360, 1280), 1e-3f)) << got.x << "," << got.y;
    backend()->touchAtScreen(EventTouch::EventCode::BEGAN, 1, 0, 2130);
    // Here y = (2340 - 2130 - 210) / 1.5 = 0, so this is the bottom-left corner.
    EXPECT_TRUE(got.equals(Vec2(0, 0), 1e-3f)) << got.x << "," << got.y;
}

TEST_F(EventDispatcherTest, ListenersOfNodesOutsideTheRunningSceneAreSkipped) {
    runScene();
    // Never added to the scene, so even a claiming, swallowing listener on it must not be asked.
    Node* loose = Node::create();
    listen(loose, "L", true, true);
    touchDown(0, 0);
    EXPECT_EQ(trace, "");
}

TEST_F(EventDispatcherTest, RemovingListenersDuringDispatchIsSafe) {
    Scene* scene = runScene();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a, 0);
    scene->addChild(b, 1);
    scene->addChild(c, 2);
    EventListenerTouchOneByOne* la = listen(a, "A", false, false);
    (void)la;
    // C removes itself and B's listener; B is not called afterwards; A still is.
    auto* lc = EventListenerTouchOneByOne::create();
    // Must be declared before C's callback is set, since that callback captures lb by reference
    // and removes it in mid-dispatch.
    EventListenerTouchOneByOne* lb = listen(b, "B", false, false);
    lc->onTouchBegan = [&](Touch*, Event*) {
        trace += "Cb ";
        dispatcher()->removeEventListener(lc);
        dispatcher()->removeEventListener(lb);
        // Added during dispatch: takes part from the next touch on.
        listen(c, "N", false, false);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(lc, c);
    touchDown(0, 0);
    touchUp(0, 0);
    EXPECT_EQ(trace, "Cb Ab ");
    trace.clear();
    touchDown(0, 0);
    // N now answers from C's node, ahead of A; the listeners of C and B stay gone.
    EXPECT_EQ(trace, "Nb Ab ");
}

TEST_F(EventDispatcherTest, RemovingTheClaimersNodeDuringItsHandlerIsSafe) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    int ended = 0;
    // The callback is still running when its own node goes away, so the dispatcher has to keep the
    // listener alive until it returns. Nothing may use n after the removal.
    l->onTouchEnded = [&](Touch*, Event*) {
        ++ended;
        n->removeFromParent();  // destroys the node and with it the listener registration
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    touchDown(0, 0);
    touchUp(0, 0);
    step(1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    listen(n, "G", false, false);
    auto fixed = [&](const std::string& name, int priority) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            trace += name + " ";
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
    };
    fixed("p1", 1);
    fixed("m1", -1);
    fixed("m5", -5);
    touchDown(0, 0);
    // Negative priorities run before the scene graph and positive ones after it, lowest number
    // first: -5, -1, then G, then 1.
    EXPECT_EQ(trace, "m5 m1 Gb p1 ");
}

TEST_F(EventDispatcherTest, KeysReachKeyboardListenersWithTheirCodes) {
    Scene* scene = runScene();
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<int> pressed, released;
    auto* l = EventListenerKeyboard::create();
    l->onKeyPressed = [&](int code, Event*) { pressed.push_back(code); };
    l->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) { released.push_back(code); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    keyDown(6);
    keyDown(EventKeyboard::KEY_S);
    keyUp(EventKeyboard::KEY_F);
    // The letter codes used here count on from KEY_A = 124: F is 124 + 5 = 129 and S is 124 + 18 =
    // 142. The int and the KeyCode callback signatures both yield plain numbers.
    EXPECT_EQ(pressed, (std::vector<int>{6, 142}));
    EXPECT_EQ(released, (std::vector<int>{129}));
    EXPECT_EQ(EventKeyboard::KEY_BACK, 6);
    EXPECT_EQ(EventKeyboard::KEY_A, 124);
    EXPECT_EQ(EventKeyboard::KEY_D, 127);
}
