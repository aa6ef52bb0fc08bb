/*
 * Computes the positions and texture coordinates of textured quads. The functions share one corner
 * order (bottom-left, bottom-right, top-left, top-right), so index i means the same corner in a
 * QuadUv and in the vertices, and Renderer::drawQuad() builds its triangles on that order. Region
 * functions turn picture points into texture pixels and then divide by the texture size.
 */
#include "engine/render/Quad.h"

#include <utility>

#include "engine/scene/Node.h"

namespace engine {

void buildQuad(RenderVertex out[4], const AffineTransform& t, const Rect& local, const QuadUv& uv,
               const Color4B& color) {
  const float xs[4] = {local.getMinX(), local.getMaxX(), local.getMinX(), local.getMaxX()};
  const float ys[4] = {local.getMinY(), local.getMinY(), local.getMaxY(), local.getMaxY()};
  for (int i = 0; i < 4; ++i) {
    RenderVertex& v = out[i];
    v.x = t.a * xs[i] + t.c * ys[i] + t.tx;
    v.y = t.b * xs[i] + t.d * ys[i] + t.ty;
    v.u = uv.u[i];
    v.v = uv.v[i];
    v.r = color.r;
    v.g = color.g;
    v.b = color.b;
    v.a = color.a;
  }
}

QuadUv subRegionUv(float tw, float th, const Rect& rect, bool rotated, float fx0, float fy0, float fx1, float fy1) {
  QuadUv uv;
  // An empty texture would divide by zero; the default coordinates, covering the whole texture,
  // are returned instead.
  if (tw <= 0 || th <= 0) return uv;
  const float fx[4] = {fx0, fx1, fx0, fx1};
  const float fy[4] = {fy0, fy0, fy1, fy1};
  for (int i = 0; i < 4; ++i) {
    // (px, py): texture pixel of the upright picture's point (fx, fy), y up in the picture.
    float px, py;
    if (!rotated) {
      // For rect (10, 20, 30 x 40) the bottom-left corner is pixel (10, 60): picture y runs up and
      // texture y runs down, hence 1 - fy.
      px = rect.origin.x + fx[i] * rect.size.width;
      py = rect.origin.y + (1 - fy[i]) * rect.size.height;
    } else {
      // Turned clockwise: the picture's top edge runs down the region's right side,
      // its left edge along the region's top.
      px = rect.origin.x + fy[i] * rect.size.height;
      py = rect.origin.y + fx[i] * rect.size.width;
    }
    uv.u[i] = px / tw;
    uv.v[i] = py / th;
  }
  return uv;
}

QuadUv pictureRegionUv(float tw, float th, const Rect& rect, bool rotated, float x0, float y0, float x1, float y1) {
  QuadUv uv;
  if (tw <= 0 || th <= 0) return uv;
  const float xs[4] = {x0, x1, x0, x1};
  const float ys[4] = {y0, y0, y1, y1};
  for (int i = 0; i < 4; ++i) {
    float px, py;
    if (!rotated) {
      px = rect.origin.x + xs[i];
      // Subtracting pixels avoids a rounded fraction: y 10 in a picture 30 high is exactly 20
      // below the region's top.
      py = rect.origin.y + (rect.size.height - ys[i]);
    } else {
      px = rect.origin.x + ys[i];
      py = rect.origin.y + xs[i];
    }
    uv.u[i] = px / tw;
    uv.v[i] = py / th;
  }
  return uv;
}

QuadUv regionUv(float tw, float th, const Rect& rect, bool rotated) {
  return subRegionUv(tw, th, rect, rotated, 0, 0, 1, 1);
}

QuadUv flipUv(const QuadUv& in, bool flipX, bool flipY) {
  QuadUv uv = in;
  // u and v are swapped together because in a rotated region the picture's x axis runs along v,
  // and swapping u alone would change nothing there.
  if (flipX) {
    std::swap(uv.u[0], uv.u[1]);
    std::swap(uv.v[0], uv.v[1]);
    std::swap(uv.u[2], uv.u[3]);
    std::swap(uv.v[2], uv.v[3]);
  }
  if (flipY) {
    std::swap(uv.u[0], uv.u[2]);
    std::swap(uv.v[0], uv.v[2]);
    std::swap(uv.u[1], uv.u[3]);
    std::swap(uv.v[1], uv.v[3]);
  }
  return uv;
}

Color4B displayedColor4B(const Node* node) {
  const Color3B& c = node->getDisplayedColor();
  return Color4B(c.r, c.g, c.b, node->getDisplayedOpacity());
}

}  // namespace engine
