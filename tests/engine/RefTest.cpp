/*
 * Counts live objects to check who keeps a reference-counted object alive: g_alive rises in the
 * constructor of Counted and falls in its destructor. create leaves the first reference to the
 * autorelease pool, so after the next clear an object lives on only if a container or pointer
 * holds it. Both tests share the counter and reset it first.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

using namespace engine;

namespace {
int g_alive = 0;
struct Counted : Ref {
    Counted() { ++g_alive; }
    ~Counted() override { --g_alive; }
    static Counted* create(bool ok = true) {
        auto* c = new Counted();
        if (!ok) {
            delete c;
            return nullptr;
        }
        c->autorelease();
        return c;
    }
};
}  // namespace

TEST(RefTest, ContainersAndPointersHoldReferences) {
    g_alive = 0;
    {
        Vector<Counted*> v;
        Counted* a = Counted::create();
        Counted* b = Counted::create();
        v.pushBack(a);
        v.pushBack(b);
        v.pushBack(a);
        // One reference from creation and two from the container; the clear below takes the first
        // away.
        EXPECT_EQ(a->getReferenceCount(), 3u);
        AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(g_alive, 2);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        v.eraseObject(a);
        EXPECT_EQ(v.size(), 2u);
        // Just the first match goes: a, b, a becomes b, a.
        EXPECT_EQ(v.at(1), a);
        Vector<Counted*> copy = v;
        EXPECT_EQ(b->getReferenceCount(), 2u);
        v.clear();
        EXPECT_EQ(g_alive, 2);
        RefPtr<Counted> held = copy.at(0);
        copy.clear();
        EXPECT_EQ(g_alive, 1);
        EXPECT_EQ(held.get(), b);
        held = held.get();  // self-assignment must not free it
        EXPECT_EQ(g_alive, 1);
    }
    EXPECT_EQ(g_alive, 0);
    EXPECT_EQ(Counted::create(false), nullptr);
}

TEST(RefTest, PoolDrainsObjectsAutoreleasedDuringTheDrainNextTime) {
    g_alive = 0;
    struct Chain : Counted {
        // Creates an object while the pool is draining, which is the one still alive after the
        // first clear.
        ~Chain() override { Counted::create(); }
    };
    (new Chain())->autorelease();
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(g_alive, 1);
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(g_alive, 0);
}
