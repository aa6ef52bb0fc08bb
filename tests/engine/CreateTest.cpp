/*
 * Checks the three outcomes of engine::createRef with a Probe whose destructor counts itself: the
 * init callback succeeds, fails, or is never reached because the object is null. Ownership is
 * judged from outside, by the contents of the autorelease pool and by g_destroyed, so the fixture
 * resets both before each test.
 */
#include "engine/base/Create.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

namespace {

int g_destroyed = 0;

class Probe : public engine::Ref {
public:
    Probe() = default;
    int initCalls = 0;

protected:
    // Not public, as in most engine classes: the helper must still be able to dispose of a failed object.
    ~Probe() override { ++g_destroyed; }
};

class CreateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pool goes first: a Probe left in it would die here and raise the counter after it
        // had been zeroed.
        engine::AutoreleasePool::getInstance()->clear();
        g_destroyed = 0;
    }
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

TEST_F(CreateTest, SuccessfulInitHandsTheObjectToThePool)
{
    Probe* probe = engine::createRef(new Probe(), [](Probe* p) {
        ++p->initCalls;
        return true;
    });
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->initCalls, 1);
    // The single reference is the pool's, so the clear below is enough to destroy the probe.
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(probe));
    EXPECT_EQ(g_destroyed, 0);

    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(g_destroyed, 1);
}

TEST_F(CreateTest, FailedInitDestroysTheObjectAndReturnsNull)
{
    const size_t pooled = engine::AutoreleasePool::getInstance()->size();
    Probe* probe = engine::createRef(new Probe(), [](Probe*) { return false; });
    EXPECT_EQ(probe, nullptr);
    EXPECT_EQ(g_destroyed, 1);
    EXPECT_EQ(engine::AutoreleasePool::getInstance()->size(), pooled);
}

TEST_F(CreateTest, NullObjectSkipsInit)
{
    bool called = false;
    Probe* probe = engine::createRef(static_cast<Probe*>(nullptr), [&](Probe*) {
        called = true;
        return true;
    });
    EXPECT_EQ(probe, nullptr);
    EXPECT_FALSE(called);
}

}  // namespace
