/*
 * Checks the notification centre: who receives a post, how name and sender narrow it down, and
 * what happens when callbacks change the observer list while a post is under way. An observer is
 * registered under a target node, which is also the handle for removing it, and the tests read the
 * outcome from a trace string or a counter.
 */
#include "engine/events/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class NotificationCenterTest : public EngineTest {
protected:
    NotificationCenter* center() { return NotificationCenter::getInstance(); }
};

TEST_F(NotificationCenterTest, PostsReachObserversOfThatNameWithTheObject) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* payload = Node::create();
    std::string trace;
    center()->addObserver(a, [&](Ref* obj) { trace += obj == payload ? "a+ " : "a- "; }, "update_diamond");
    center()->addObserver(b, [&](Ref*) { trace += "b "; }, "update_star");
    // The same target, name and sender twice counts once.
    center()->addObserver(a, [&](Ref*) { trace += "dup "; }, "update_diamond");
    center()->postNotification("update_diamond", payload);
    center()->postNotification("update_diamond");
    center()->postNotification("nobody");
    // The first post carries payload and gives "a+", the second carries none and gives "a-". "dup"
    // is absent because the repeated registration was ignored.
    EXPECT_EQ(trace, "a+ a- ");
}

TEST_F(NotificationCenterTest, SenderFilterAndRemoval) {
    Node* target = Node::create();
    Node* wanted = Node::create();
    Node* other = Node::create();
    int heard = 0;
    center()->addObserver(target, [&](Ref*) { ++heard; }, "n", wanted);
    center()->postNotification("n", other);
    center()->postNotification("n", wanted);
    // Only the post sent by wanted passes the filter.
    EXPECT_EQ(heard, 1);

    center()->addObserver(target, [&](Ref*) { heard += 10; }, "m");
    center()->removeObserver(target, "n");
    center()->postNotification("n", wanted);
    center()->postNotification("m");
    EXPECT_EQ(heard, 11);
    // The result is the number removed: just "m" is left, as "n" went above.
    EXPECT_EQ(center()->removeAllObservers(target), 1);
    center()->postNotification("m");
    EXPECT_EQ(heard, 11);
}

TEST_F(NotificationCenterTest, ObserversMayAddAndRemoveDuringAPost) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    std::string trace;
    center()->addObserver(a, [&](Ref*) {
        trace += "a ";
        center()->removeAllObservers(a);  // itself
        center()->removeObserver(b, "x");  // a later observer of the same post
        center()->addObserver(c, [&](Ref*) { trace += "c "; }, "x");
    }, "x");
    center()->addObserver(b, [&](Ref*) { trace += "b "; }, "x");
    center()->postNotification("x");
    // The registration of b was removed before its turn and c joined too late for this post, so a
    // is heard alone.
    EXPECT_EQ(trace, "a ");
    center()->postNotification("x");
    EXPECT_EQ(trace, "a c ");
    EXPECT_EQ(center()->getObserverCount(), 1u);
}

TEST_F(NotificationCenterTest, NestedPostsAreSafe) {
    Node* a = Node::create();
    Node* b = Node::create();
    std::string trace;
    center()->addObserver(a, [&](Ref*) {
        trace += "outer ";
        center()->postNotification("inner");
    }, "outer");
    center()->addObserver(b, [&](Ref*) {
        trace += "inner ";
        center()->removeAllObservers(a);
    }, "inner");
    center()->postNotification("outer");
    // During the first outer post the inner one removed a, so this post reaches nobody; b still
    // listens for "inner".
    center()->postNotification("outer");
    EXPECT_EQ(trace, "outer inner ");
}
