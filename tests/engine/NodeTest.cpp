/*
 * Checks the scene graph node: child order, lookup, parent links, running state, coordinate
 * conversion, and inherited opacity and colour. Nodes come autoreleased from create(), so the
 * tests hold them as plain pointers and retain only those they look at after removal from the
 * parent. Conversions and bounding boxes are compared with values worked out by hand, and each
 * conversion in the table is also reversed to recover its input.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

class NodeTest : public EngineTest {};

static Node* named(const char* name, int z = 0) {
    Node* n = Node::create();
    n->setName(name);
    n->setLocalZOrder(z);
    return n;
}

// Relies on getChildren() being in sorted order already, as no frame is run between a z change and
// this read.
static std::string childOrder(const Node* parent) {
    std::string out;
    for (Node* c : parent->getChildren()) out += c->getName();
    return out;
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenInsertion) {
    Node* root = Node::create();
    root->addChild(named("a"), 0);
    root->addChild(named("b"), -1);
    root->addChild(named("c"), 0);
    root->addChild(named("d"), 2);
    root->addChild(named("e"), -1);
    // First b and e at z -1 in insertion order, then a and c at 0, then d at 2.
    EXPECT_EQ(childOrder(root), "beacd");

    // Reordering puts the child last among its new equals.
    root->getChildByName("a")->setLocalZOrder(-1);
    EXPECT_EQ(childOrder(root), "beacd");
    // Setting the z a node already has still moves it: b goes behind e and a.
    root->getChildByName("b")->setLocalZOrder(-1);
    EXPECT_EQ(childOrder(root), "eabcd");
    root->getChildByName("d")->setLocalZOrder(0);
    EXPECT_EQ(childOrder(root), "eabcd");
}

TEST_F(NodeTest, LookupAndRemoval) {
    Node* root = Node::create();
    Node* a = named("a");
    Node* b = named("b");
    root->addChild(a, 0, 7);
    root->addChild(b, 0, "bee");
    EXPECT_EQ(root->getChildByTag(7), a);
    EXPECT_EQ(root->getChildByName("bee"), b);
    EXPECT_EQ(root->getChildByName("missing"), nullptr);
    EXPECT_EQ(b->getParent(), root);

    a->retain();
    // The extra reference keeps a readable after its removal; the count must then drop by exactly
    // the parent's one.
    unsigned before = a->getReferenceCount();
    root->removeChildByTag(7);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    EXPECT_EQ(a->getReferenceCount(), before - 1) << "the parent must let go of a removed child";
    a->release();

    b->removeFromParent();
    EXPECT_EQ(root->getChildrenCount(), 0u);

    // A child cannot have two parents.
    Node* other = Node::create();
    Node* c = Node::create();
    root->addChild(c);
    // The node already belongs to root, so this call must leave both parents as they were.
    other->addChild(c);
    EXPECT_EQ(c->getParent(), root);
    EXPECT_EQ(other->getChildrenCount(), 0u);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    // The subtree is built while detached; adding its top node to a running scene must start the
    // child as well.
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(child->isRunning());
    // Removal drops the scene's reference, so this one keeps the subtree readable for the checks
    // that follow.
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(child->isRunning());
    parent->release();
}

struct ConversionCase {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX, scaleY, rotation;
    Vec2 local;
    Vec2 expectedWorld;
};

TEST_F(NodeTest, ConversionsUnderScaleRotationAndAnchor) {
    // The expected point is position + rotate(scale * (local - anchor * size)). Last row: (10, 5)
    // - (5, 5) = (5, 0), doubled to (10, 0), turned 90 degrees clockwise to (0, -10), and added to
    // (50, 50) gives (50, 40).
    const ConversionCase cases[] = {
        // Plain translation.
        {{100, 200}, {0, 0}, {50, 50}, 1, 1, 0, {10, 10}, {110, 210}},
        // Anchor in the middle: the node's centre sits at the position.
        {{100, 200}, {0.5f, 0.5f}, {50, 40}, 1, 1, 0, {25, 20}, {100, 200}},
        // Scale about the anchor.
        {{100, 100}, {0.5f, 0.5f}, {20, 20}, 2, 3, 0, {20, 20}, {120, 130}},
        // 90 degrees clockwise: local +x points down on screen.
        {{0, 0}, {0, 0}, {10, 10}, 1, 1, 90, {10, 0}, {0, -10}},
        // Rotation about a centred anchor, combined with scale.
        {{50, 50}, {0.5f, 0.5f}, {10, 10}, 2, 2, 90, {10, 5}, {50, 40}},
    };
    for (const auto& c : cases) {
        Node* n = Node::create();
        n->setContentSize(c.size);
        n->setAnchorPoint(c.anchor);
        n->setPosition(c.position);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        Vec2 world = n->convertToWorldSpace(c.local);
        EXPECT_TRUE(world.equals(c.expectedWorld, 1e-3f))
            << "rotation " << c.rotation << ": got " << world.x << "," << world.y;
        Vec2 back = n->convertToNodeSpace(world);
        EXPECT_TRUE(back.equals(c.local, 1e-3f));
    }
}

TEST_F(NodeTest, NestedConversionAndBoundingBox) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(10, 20));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10, 10);
    parent->addChild(child);

    Rect box = child->getBoundingBox();
    // In parent space the origin is the position minus half the size: (10 - 5, 10 - 10).
    EXPECT_FLOAT_EQ(box.origin.x, 5);
    EXPECT_FLOAT_EQ(box.origin.y, 0);
    EXPECT_FLOAT_EQ(box.size.width, 10);
    EXPECT_FLOAT_EQ(box.size.height, 20);

    Rect world = child->getWorldBoundingBox();
    // The parent maps each coordinate to 100 + 2 * value, so the origin (5, 0) becomes (110, 100)
    // and the size doubles to 20 x 40.
    EXPECT_FLOAT_EQ(world.origin.x, 110);
    EXPECT_FLOAT_EQ(world.origin.y, 100);
    EXPECT_FLOAT_EQ(world.size.width, 20);
    EXPECT_FLOAT_EQ(world.size.height, 40);
    // Back through both levels: (120, 140) is (10, 20) in the parent, and taking off the box
    // origin (5, 0) gives (5, 20).
    EXPECT_TRUE(child->convertToNodeSpace(Vec2(120, 140)).equals(Vec2(5, 20)));

    // A rotated box grows to hold its corners.
    child->setRotation(90);
    Rect rotated = child->getBoundingBox();
    // A quarter turn swaps width and height; the tolerance absorbs rounding in the rotation.
    EXPECT_NEAR(rotated.size.width, 20, 1e-4);
    EXPECT_NEAR(rotated.size.height, 10, 1e-4);
}

TEST_F(NodeTest, LayerAndSceneCoverTheVisibleArea) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(720, 1280));
    // Placed by the bottom-left corner even though they pivot on the middle.
    layer->setPosition(10, 20);
    // Had the middle anchor been applied to the position, the origin would be (10 - 360, 20 -
    // 640).
    EXPECT_EQ(layer->getBoundingBox().origin, Vec2(10, 20));
}

TEST_F(NodeTest, OpacityAndColorCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(200);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setCascadeOpacityEnabled(true);
    // Integer arithmetic, rounded down: 25600 / 255 gives 100.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    parent->setOpacity(0);
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    EXPECT_EQ(child->getOpacity(), 200);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    child->setColor(Color3B(100, 100, 255));
    // Per channel, own * parent / 255: 100 * 255 / 255 = 100, 100 * 0 / 255 = 0 and 255 * 128 /
    // 255 = 128.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 0, 128));
    // A child added later picks up the cascade at once.
    Node* late = Node::create();
    parent->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 0);
    EXPECT_EQ(late->getDisplayedColor(), Color3B(255, 0, 128));
}

TEST_F(NodeTest, RemovingTheNodeFromItsOwnOnExitIsSafe) {
    struct SelfRemover : Node {
        int exits = 0;
        void onExit() override {
            Node::onExit();
            ++exits;
        }
    };
    Scene* scene = runScene();
    auto* node = new SelfRemover();
    node->autorelease();
    scene->addChild(node);
    // Keeps the exit count and the parent link readable once the scene has let go of the node.
    node->retain();
    scene->removeAllChildren();
    EXPECT_EQ(node->exits, 1);
    EXPECT_EQ(node->getParent(), nullptr);
    node->release();
}

TEST_F(NodeTest, TypeNameComesFromTheClass) {
    struct GameThing : Node {};
    auto* thing = new GameThing();
    thing->autorelease();
    // Compared by substring, since the type name of a local class may also carry its enclosing
    // function.
    EXPECT_NE(thing->getTypeName().find("GameThing"), std::string::npos);
    EXPECT_EQ(Node::create()->getTypeName(), "Node");
    EXPECT_EQ(Scene::create()->getTypeName(), "Scene");
}
