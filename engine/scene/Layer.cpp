/*
 * Sizes a layer to the visible area and positions it by its bottom-left corner, while scaling and
 * rotation still pivot on its middle.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Create.h"
#include "engine/base/Director.h"

namespace engine {

Layer* Layer::create() {
    return createRef(new Layer(), [](auto* layer) { return layer->init(); });
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
