/*
 * Builds small node trees and checks two ways of walking them. One dumps the tree to JSON, which
 * is parsed back with rapidjson so that the assertions see values and not text layout. The other
 * looks up a node by name among those that are shown.
 */
#include "engine/scene/SceneTree.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "engine/base/JsonWriter.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
// A node type that adds its own field, as labels and sprites do.
class Caption : public Node {
public:
    static Caption* create(const std::string& text) {
        auto* c = new Caption();
        c->_text = text;
        c->autorelease();
        return c;
    }
    // The dump reaches this through the virtual call, which is how the text ends up beside the
    // common fields.
    void describe(JsonWriter& w) const override { w.field("text", _text); }

private:
    std::string _text;
};
}  // namespace

class SceneTreeTest : public EngineTest {};

TEST_F(SceneTreeTest, DumpHoldsEveryNodeInDrawingOrderWithWorldRects) {
    Scene* scene = Scene::create();
    Node* panel = Node::create();
    panel->setPosition(100, 200);
    panel->setScale(2);
    panel->setName("panel");
    scene->addChild(panel, 1);
    Caption* caption = Caption::create("Play \"now\"");
    caption->setContentSize(Size(10, 5));
    caption->setPosition(1, 1);
    panel->addChild(caption);
    // Added last but with order -1, so it has to come before the panel in the dump.
    scene->addChild(LayerColor::create(Color4B(0, 0, 0, 128)), -1);

    rapidjson::Document doc;
    std::string json = dumpSceneTree(scene);
    doc.Parse(json.c_str());
    ASSERT_FALSE(doc.HasParseError()) << json;
    const auto& kids = doc["children"];
    ASSERT_EQ(kids.Size(), 2u);
    EXPECT_STREQ(kids[0]["type"].GetString(), "LayerColor");
    EXPECT_EQ(kids[0]["opacity"].GetInt(), 128);
    const auto& c = kids[1]["children"][0];
    // The class sits in an unnamed namespace, so the type string may carry more than the bare
    // name.
    EXPECT_NE(std::string(c["type"].GetString()).find("Caption"), std::string::npos);
    EXPECT_STREQ(c["text"].GetString(), "Play \"now\"");
    // The panel's scale applies to the child's offset and size: 100 + 2 * 1 = 102, and the width
    // is 2 * 10 = 20.
    EXPECT_DOUBLE_EQ(c["rect"]["x"].GetDouble(), 102);
    EXPECT_DOUBLE_EQ(c["rect"]["y"].GetDouble(), 202);
    EXPECT_DOUBLE_EQ(c["rect"]["w"].GetDouble(), 20);
    EXPECT_DOUBLE_EQ(c["rect"]["h"].GetDouble(), 10);
}

TEST_F(SceneTreeTest, FindShownNodeSkipsHiddenBranches) {
    Scene* scene = Scene::create();
    Node* hiddenParent = Node::create();
    hiddenParent->setVisible(false);
    Node* first = Node::create();
    first->setName("ok");
    hiddenParent->addChild(first);
    scene->addChild(hiddenParent);
    Node* second = Node::create();
    second->setName("ok");
    scene->addChild(second);
    EXPECT_EQ(findShownNodeByName(scene, "ok"), second);
    // This node was not hidden itself; its parent's flag decides.
    EXPECT_FALSE(isShownOnScreen(first));
    second->setVisible(false);
    EXPECT_EQ(findShownNodeByName(scene, "ok"), nullptr);
}
