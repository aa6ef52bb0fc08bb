/*
 * Fills a layer's rectangle by sending one untextured quad whenever it is drawn. The create
 * overloads lead to the three-argument initWithColor, which splits the Color4B into the node's
 * colour and opacity. Drawing reads the displayed values instead, so whatever the parents cascade
 * tints and fades the fill.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/Director.h"
#include "engine/base/JsonWriter.h"
#include "engine/render/Renderer.h"

namespace engine {

LayerColor* LayerColor::create() {
    LayerColor* layer = new LayerColor();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// Fully transparent black, so draw returns early until an opacity is set.
bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    Size visible = Director::getInstance()->getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a plain init() would reach LayerColor::init and come back here
    // without end. It also sets the visible size, which setContentSize below replaces.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || _displayedOpacity == 0) return;
    const float w = _contentSize.width;
    const float h = _contentSize.height;
    // Corners in the renderer's order: bottom-left, bottom-right, top-left, top-right.
    const Vec2 corners[4] = {Vec2(0, 0), Vec2(w, 0), Vec2(0, h), Vec2(w, h)};
    RenderVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        // The corners are moved one by one, so a rotated layer stays a rotated shape rather than
        // its bounding box.
        Vec2 p = PointApplyAffineTransform(corners[i], transform);
        quad[i].x = p.x;
        quad[i].y = p.y;
        quad[i].r = _displayedColor.r;
        quad[i].g = _displayedColor.g;
        quad[i].b = _displayedColor.b;
        quad[i].a = _displayedOpacity;
    }
    renderer->drawQuad(nullptr, quad, BlendMode::Normal);
}

void LayerColor::describe(JsonWriter& writer) const {
    // This is the colour after the parents' tint, not the one passed to setColor.
    writer.key("color").startArray().value(_displayedColor.r).value(_displayedColor.g).value(_displayedColor.b).endArray();
}

}  // namespace engine
