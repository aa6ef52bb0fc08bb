#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour (dialog masks, backgrounds). Colour and opacity come from Color4B.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    void draw(Renderer* renderer, const AffineTransform& transform) override;
    void describe(JsonWriter& writer) const override;

protected:
    LayerColor() = default;
};

}  // namespace engine
