#pragma once

namespace engine {
class Node;
}

namespace enginetest {

// Adds under `parent` a node whose touch listener claims every touch that reaches it and counts it in
// `count`; tests use it to see whether something drawn above lets touches through.
void addTouchCounter(engine::Node* parent, int& count);

}  // namespace enginetest
