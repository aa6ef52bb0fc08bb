/*
 * Writes a node subtree as nested JSON and answers visibility questions about nodes. The dump
 * recurses through the children into one shared writer. The visibility check climbs parent links,
 * while the name search descends from its root.
 */
#include "engine/scene/SceneTree.h"

#include "engine/base/JsonWriter.h"
#include "engine/scene/Node.h"

namespace engine {

void writeSceneTree(JsonWriter& writer, const Node* root) {
    if (!root) {
        writer.null();
        return;
    }
    Rect r = root->getWorldBoundingBox();
    writer.startObject();
    writer.field("type", root->getTypeName());
    writer.field("name", root->getName());
    writer.field("tag", root->getTag());
    writer.field("z", root->getLocalZOrder());
    writer.key("rect").startObject();
    writer.field("x", static_cast<double>(r.origin.x));
    writer.field("y", static_cast<double>(r.origin.y));
    writer.field("w", static_cast<double>(r.size.width));
    writer.field("h", static_cast<double>(r.size.height));
    writer.endObject();
    writer.field("visible", root->isVisible());
    writer.field("opacity", static_cast<int>(root->getOpacity()));
    // The node's object is still open here, so these fields land beside the common ones.
    root->describe(writer);
    writer.key("children").startArray();
    for (const Node* child : root->getChildren()) writeSceneTree(writer, child);
    writer.endArray();
    writer.endObject();
}

std::string dumpSceneTree(const Node* root) {
    JsonWriter writer;
    writeSceneTree(writer, root);
    return writer.str();
}

bool isShownOnScreen(const Node* node) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    // Null skips the loop and must give false.
    return node != nullptr;
}

Node* findShownNodeByName(Node* root, const std::string& name) {
    // A hidden node ends its whole branch, so a descendant with the name isn't found there;
    // ancestors above the starting root aren't checked.
    if (!root || !root->isVisible()) return nullptr;
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren()) {
        if (Node* found = findShownNodeByName(child, name)) return found;
    }
    return nullptr;
}

}  // namespace engine
