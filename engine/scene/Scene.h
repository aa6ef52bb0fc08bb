#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Root of a screen. Covers the visible area; the Director runs one scene at a time.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
