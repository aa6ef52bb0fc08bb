#pragma once
#include "engine/base/Types.h"
#include "engine/render/Renderer.h"

namespace engine {

class Node;
class SpriteFrame;

// Texture coordinates (0..1, v down) of a quad's corners: bottom-left, bottom-right, top-left, top-right.
struct QuadUv {
  float u[4] = {0, 1, 0, 1};
  float v[4] = {1, 1, 0, 0};
};

// The corners of the axis-aligned rectangle local (node space, y up) mapped through t.
void buildQuad(RenderVertex out[4], const AffineTransform& t, const Rect& local, const QuadUv& uv, const Color4B& color);

// Corners of a texture region given in texture pixels (origin top-left). A rotated region is stored
// turned 90 degrees clockwise: it spans rect.height pixels across and rect.width down.
QuadUv regionUv(float textureWidth, float textureHeight, const Rect& rect, bool rotated);
// Part of a region: fx0..fx1 and fy0..fy1 are fractions of the upright picture (y up).
QuadUv subRegionUv(float textureWidth, float textureHeight, const Rect& rect, bool rotated, float fx0, float fy0,
                   float fx1, float fy1);
// The same with the part given in pixels of the upright picture (x right, y up from its bottom);
// whole pixel positions stay exact, which matters where a backend turns coordinates back into pixels.
QuadUv pictureRegionUv(float textureWidth, float textureHeight, const Rect& rect, bool rotated, float x0, float y0,
                       float x1, float y1);
QuadUv flipUv(const QuadUv& uv, bool flipX, bool flipY);

// The node's displayed colour with its displayed opacity.
Color4B displayedColor4B(const Node* node);

}  // namespace engine
