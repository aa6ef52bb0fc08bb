#include "engine/scene/Scene.h"

#include "engine/base/Create.h"
#include "engine/base/Director.h"

namespace engine {

Scene* Scene::create() {
    return createRef(new Scene(), [](auto* scene) { return scene->init(); });
}

bool Scene::init() {
    if (!Node::init()) return false;
    // Pivot in the middle for scaling and rotation, but place by the bottom-left corner.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
