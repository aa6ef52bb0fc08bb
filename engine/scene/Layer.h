#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-screen container: its content size is the visible size.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine
