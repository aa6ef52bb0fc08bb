#pragma once

#include <string>

namespace engine {

class JsonWriter;
class Node;

// The scene-tree dump used by the automation driver and by tests: one JSON object per node with its
// "type" (class name), "name", "tag", "z", "rect" (world bounding box in design points: x, y, w, h),
// "visible", "opacity", the fields its describe() adds (a label's "text", a sprite's "frame"), and
// "children" in drawing order.
void writeSceneTree(JsonWriter& writer, const Node* root);
std::string dumpSceneTree(const Node* root);

// True when the node and every ancestor are visible.
bool isShownOnScreen(const Node* node);
// The first node named `name`, depth first in drawing order from `root` (root included), that is shown.
Node* findShownNodeByName(Node* root, const std::string& name);

}  // namespace engine
