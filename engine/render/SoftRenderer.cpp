#include "engine/render/SoftRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// x / 255 for x in 0..65025, exact.
inline uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline void blendPixel(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a, BlendMode mode) {
  if (a == 0) return;
  if (mode == BlendMode::Additive) {
    d[0] = static_cast<uint8_t>(std::min<uint32_t>(255, d[0] + div255(r * a)));
    d[1] = static_cast<uint8_t>(std::min<uint32_t>(255, d[1] + div255(g * a)));
    d[2] = static_cast<uint8_t>(std::min<uint32_t>(255, d[2] + div255(b * a)));
    return;
  }
  if (a == 255) {
    d[0] = static_cast<uint8_t>(r);
    d[1] = static_cast<uint8_t>(g);
    d[2] = static_cast<uint8_t>(b);
    d[3] = 255;
    return;
  }
  const uint32_t ia = 255 - a;
  d[0] = static_cast<uint8_t>(div255(r * a + d[0] * ia));
  d[1] = static_cast<uint8_t>(div255(g * a + d[1] * ia));
  d[2] = static_cast<uint8_t>(div255(b * a + d[2] * ia));
  d[3] = static_cast<uint8_t>(a + div255(d[3] * ia));
}

// Source over destination on a packed RGBA pixel (R in the low byte), two channels per multiply.
// alpha256 is 0..256; the result's alpha is a + d.a * (1 - a), as the window's blending gives.
inline uint32_t blendPacked(uint32_t d, uint32_t s, uint32_t alpha256) {
  s |= 0xFF000000u;
  const uint32_t ia = 256 - alpha256;
  const uint32_t rb = (((s & 0x00FF00FFu) * alpha256 + (d & 0x00FF00FFu) * ia) >> 8) & 0x00FF00FFu;
  const uint32_t ga = ((((s >> 8) & 0x00FF00FFu) * alpha256 + ((d >> 8) & 0x00FF00FFu) * ia) >> 8) & 0x00FF00FFu;
  return rb | (ga << 8);
}

// One row of a textured triangle with a single colour: the loop nearly every picture goes
// through, specialised so that the per-pixel work has no branches it does not need.
template <bool White, bool Additive, bool Clamp>
void texturedSpan(uint8_t* d, int n, int32_t uf, int32_t vf, int32_t duf, int32_t dvf, const uint8_t* texels,
                  int texW, int texH, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
  for (int i = 0; i < n; ++i, d += 4, uf += duf, vf += dvf) {
    int tx = uf >> 16, ty = vf >> 16;
    if (Clamp) {
      tx = tx < 0 ? 0 : (tx >= texW ? texW - 1 : tx);
      ty = ty < 0 ? 0 : (ty >= texH ? texH - 1 : ty);
    }
    const uint8_t* t = texels + (static_cast<size_t>(ty) * static_cast<size_t>(texW) + static_cast<size_t>(tx)) * 4;
    uint32_t texel;
    std::memcpy(&texel, t, 4);
    uint32_t a = texel >> 24;
    if (!White) {
      const uint32_t r = ((texel & 0xFF) * mr) >> 8, g = (((texel >> 8) & 0xFF) * mg) >> 8,
                     b = (((texel >> 16) & 0xFF) * mb) >> 8;
      a = (a * ma) >> 8;
      texel = r | (g << 8) | (b << 16);
    }
    if (a == 0) continue;
    if (Additive) {
      blendPixel(d, texel & 0xFF, (texel >> 8) & 0xFF, (texel >> 16) & 0xFF, a, BlendMode::Additive);
      continue;
    }
    if (a == 255) {
      texel |= 0xFF000000u;
      std::memcpy(d, &texel, 4);
      continue;
    }
    uint32_t out;
    std::memcpy(&out, d, 4);
    out = blendPacked(out, texel, a + (a >> 7));
    std::memcpy(d, &out, 4);
  }
}

template <bool White, bool Additive>
void texturedSpanChecked(uint8_t* d, int n, int32_t uf, int32_t vf, int32_t duf, int32_t dvf, const uint8_t* texels,
                         int texW, int texH, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma) {
  // Coordinates move linearly, so the span stays inside the texture when both ends do.
  const int64_t ufEnd = uf + static_cast<int64_t>(duf) * (n - 1), vfEnd = vf + static_cast<int64_t>(dvf) * (n - 1);
  const auto inside = [](int64_t f, int size) { return f >= 0 && (f >> 16) < size; };
  if (inside(uf, texW) && inside(ufEnd, texW) && inside(vf, texH) && inside(vfEnd, texH)) {
    texturedSpan<White, Additive, false>(d, n, uf, vf, duf, dvf, texels, texW, texH, mr, mg, mb, ma);
  } else {
    texturedSpan<White, Additive, true>(d, n, uf, vf, duf, dvf, texels, texW, texH, mr, mg, mb, ma);
  }
}

Image blankImage(int w, int h) {
  Image image;
  image.width = w;
  image.height = h;
  image.pixels.assign(static_cast<size_t>(w) * h * 4, 0);
  return image;
}

}  // namespace

SoftRenderer::SoftRenderer(int width, int height) { resize(width, height); }

void SoftRenderer::resize(int width, int height) {
  _target = blankImage(std::max(1, width), std::max(1, height));
  _layers.clear();
  _current = &_target;
}

void SoftRenderer::clear(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  uint8_t* p = _current->pixels.data();
  const size_t n = _current->pixels.size() / 4;
  if (r == g && g == b && b == a) {
    std::memset(p, r, n * 4);
    return;
  }
  for (size_t i = 0; i < n; ++i, p += 4) {
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = a;
  }
}

void SoftRenderer::applyClip(const PixelRect* rect) {
  _hasClip = rect != nullptr;
  if (rect != nullptr) _clip = *rect;
}

void SoftRenderer::drawGeometry(Texture2D* texture, const RenderVertex* vertices, size_t vertexCount,
                                const int* indices, size_t indexCount, BlendMode blend) {
  if (vertices == nullptr || vertexCount == 0) return;
  const Image* image = texture != nullptr ? &texture->getImage() : nullptr;
  if (image != nullptr && image->empty()) return;
  _scratch.assign(vertices, vertices + vertexCount);
  for (RenderVertex& v : _scratch) toPixel(v.x, v.y, v.x, v.y);
  if (indices != nullptr) {
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
      const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
      if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(std::max({a, b, c})) >= vertexCount) continue;
      drawTriangle(image, _scratch[a], _scratch[b], _scratch[c], blend);
    }
  } else {
    for (size_t i = 0; i + 2 < vertexCount; i += 3) drawTriangle(image, _scratch[i], _scratch[i + 1], _scratch[i + 2], blend);
  }
  ++_drawCalls;
}

void SoftRenderer::drawTriangle(const Image* tex, const RenderVertex& v0, const RenderVertex& v1In,
                                const RenderVertex& v2In, BlendMode blend) {
  // Counter-clockwise in pixel space (y down) so the edge functions are positive inside.
  const RenderVertex* p0 = &v0;
  const RenderVertex* p1 = &v1In;
  const RenderVertex* p2 = &v2In;
  float area = (p1->x - p0->x) * (p2->y - p0->y) - (p1->y - p0->y) * (p2->x - p0->x);
  if (std::fabs(area) < 1e-8f) return;
  if (area < 0) {
    std::swap(p1, p2);
    area = -area;
  }
  Image& dst = *_current;
  int minX = static_cast<int>(std::floor(std::min({p0->x, p1->x, p2->x})));
  int maxX = static_cast<int>(std::ceil(std::max({p0->x, p1->x, p2->x})));
  int minY = static_cast<int>(std::floor(std::min({p0->y, p1->y, p2->y})));
  int maxY = static_cast<int>(std::ceil(std::max({p0->y, p1->y, p2->y})));
  int clipX0 = 0, clipY0 = 0, clipX1 = dst.width, clipY1 = dst.height;
  if (_hasClip) {
    clipX0 = std::max(clipX0, _clip.x);
    clipY0 = std::max(clipY0, _clip.y);
    clipX1 = std::min(clipX1, _clip.x + _clip.w);
    clipY1 = std::min(clipY1, _clip.y + _clip.h);
  }
  minX = std::max(minX, clipX0);
  minY = std::max(minY, clipY0);
  maxX = std::min(maxX, clipX1 - 1);
  maxY = std::min(maxY, clipY1 - 1);
  if (minX > maxX || minY > maxY) return;

  // Edge i runs from vertex a to vertex b; inside when its function is >= 0 (> 0 on edges that are
  // not top or left, so two triangles sharing an edge never both draw its pixels).
  struct Edge {
    float a, b, c;
    bool inclusive;
  };
  auto makeEdge = [](const RenderVertex* from, const RenderVertex* to) {
    Edge e;
    // f(x, y) = (to.x - from.x) * (y - from.y) - (to.y - from.y) * (x - from.x)
    e.a = -(to->y - from->y);
    e.b = to->x - from->x;
    e.c = -(e.a * from->x + e.b * from->y);
    // With this winding (y down), the interior lies below a top edge, which runs toward +x.
    const bool top = to->y == from->y && to->x > from->x;
    const bool left = to->y < from->y;
    e.inclusive = top || left;
    return e;
  };
  const Edge e0 = makeEdge(p1, p2), e1 = makeEdge(p2, p0), e2 = makeEdge(p0, p1);

  // Attribute planes: value = base + dx * x + dy * y, from the barycentric weights.
  auto plane = [&](float a0, float a1, float a2, float& base, float& ddx, float& ddy) {
    ddx = (e0.a * a0 + e1.a * a1 + e2.a * a2) / area;
    ddy = (e0.b * a0 + e1.b * a1 + e2.b * a2) / area;
    base = (e0.c * a0 + e1.c * a1 + e2.c * a2) / area;
  };
  const float tw = tex != nullptr ? static_cast<float>(tex->width) : 0;
  const float th = tex != nullptr ? static_cast<float>(tex->height) : 0;
  float u0, udx, udy, w0, vdx, vdy;
  plane(p0->u * tw, p1->u * tw, p2->u * tw, u0, udx, udy);
  plane(p0->v * th, p1->v * th, p2->v * th, w0, vdx, vdy);
  const bool flat = p0->r == p1->r && p0->r == p2->r && p0->g == p1->g && p0->g == p2->g && p0->b == p1->b &&
                    p0->b == p2->b && p0->a == p1->a && p0->a == p2->a;
  float c0[4], cdx[4], cdy[4];
  const uint8_t* k0 = &p0->r;
  const uint8_t* k1 = &p1->r;
  const uint8_t* k2 = &p2->r;
  for (int k = 0; k < 4; ++k) plane(k0[k], k1[k], k2[k], c0[k], cdx[k], cdy[k]);
  const uint32_t fr = p0->r, fg = p0->g, fb = p0->b, fa = p0->a;
  const int texW = tex != nullptr ? tex->width : 0, texH = tex != nullptr ? tex->height : 0;
  const uint8_t* texels = tex != nullptr ? tex->pixels.data() : nullptr;

  for (int y = minY; y <= maxY; ++y) {
    const float cy = static_cast<float>(y) + 0.5f;
    // The span of this row inside all three edges, solved per edge rather than tested per pixel.
    float xl = static_cast<float>(minX), xr = static_cast<float>(maxX) + 1;
    bool empty = false;
    for (const Edge* e : {&e0, &e1, &e2}) {
      const float rowValue = e->b * cy + e->c;  // f at x = 0
      if (e->a == 0) {
        if (rowValue < 0 || (rowValue == 0 && !e->inclusive)) empty = true;
        continue;
      }
      // f(x) = a * x + rowValue >= 0 at pixel centre x + 0.5.
      const float bound = -rowValue / e->a - 0.5f;
      if (e->a > 0) {
        xl = std::max(xl, e->inclusive ? std::ceil(bound) : std::floor(bound) + 1);
      } else {
        xr = std::min(xr, e->inclusive ? std::floor(bound) + 1 : std::ceil(bound));
      }
    }
    if (empty) continue;
    const int x0 = std::max(minX, static_cast<int>(xl));
    const int x1 = std::min(maxX + 1, static_cast<int>(xr));
    if (x0 >= x1) continue;
    const float cx = static_cast<float>(x0) + 0.5f;
    uint8_t* d = dst.at(x0, y);
    if (texels != nullptr && flat) {
      // The common case, kept tight: nearest texel in 16.16 fixed point, one colour for the
      // whole triangle (white needs no modulation at all).
      const float u = u0 + udx * cx + udy * cy;
      const float v = w0 + vdx * cx + vdy * cy;
      int32_t uf = static_cast<int32_t>(u * 65536.0f), vf = static_cast<int32_t>(v * 65536.0f);
      const int32_t duf = static_cast<int32_t>(udx * 65536.0f), dvf = static_cast<int32_t>(vdx * 65536.0f);
      const bool white = fr == 255 && fg == 255 && fb == 255 && fa == 255;
      // Colour factors 0..256, so that a multiply and a shift replace a division by 255.
      const uint32_t mr = fr + (fr >> 7), mg = fg + (fg >> 7), mb = fb + (fb >> 7), ma = fa + (fa >> 7);
      const int n = x1 - x0;
      const bool additive = blend == BlendMode::Additive;
      if (white && !additive) {
        texturedSpanChecked<true, false>(d, n, uf, vf, duf, dvf, texels, texW, texH, mr, mg, mb, ma);
      } else if (white) {
        texturedSpanChecked<true, true>(d, n, uf, vf, duf, dvf, texels, texW, texH, mr, mg, mb, ma);
      } else if (!additive) {
        texturedSpanChecked<false, false>(d, n, uf, vf, duf, dvf, texels, texW, texH, mr, mg, mb, ma);
      } else {
        texturedSpanChecked<false, true>(d, n, uf, vf, duf, dvf, texels, texW, texH, mr, mg, mb, ma);
      }
      continue;
    }
    if (texels == nullptr && flat && blend == BlendMode::Normal) {
      if (fa == 0) continue;
      // Flat colour (colour layers, dimming behind dialogs): one packed colour for the whole row.
      const uint32_t colour = fr | (fg << 8) | (fb << 16) | 0xFF000000u;
      for (int x = x0; x < x1; ++x, d += 4) {
        uint32_t out = colour;
        if (fa < 255) {
          std::memcpy(&out, d, 4);
          out = blendPacked(out, colour, fa + (fa >> 7));
        }
        std::memcpy(d, &out, 4);
      }
      continue;
    }
    float u = u0 + udx * cx + udy * cy;
    float v = w0 + vdx * cx + vdy * cy;
    float col[4];
    for (int k = 0; k < 4; ++k) col[k] = c0[k] + cdx[k] * cx + cdy[k] * cy;
    for (int x = x0; x < x1; ++x, d += 4) {
      uint32_t r = fr, g = fg, b = fb, a = fa;
      if (!flat) {
        r = static_cast<uint32_t>(std::clamp(col[0], 0.0f, 255.0f));
        g = static_cast<uint32_t>(std::clamp(col[1], 0.0f, 255.0f));
        b = static_cast<uint32_t>(std::clamp(col[2], 0.0f, 255.0f));
        a = static_cast<uint32_t>(std::clamp(col[3], 0.0f, 255.0f));
        for (int k = 0; k < 4; ++k) col[k] += cdx[k];
      }
      if (texels != nullptr) {
        const int tx = std::clamp(static_cast<int>(u), 0, texW - 1);
        const int ty = std::clamp(static_cast<int>(v), 0, texH - 1);
        const uint8_t* t = texels + (static_cast<size_t>(ty) * texW + tx) * 4;
        r = div255(r * t[0]);
        g = div255(g * t[1]);
        b = div255(b * t[2]);
        a = div255(a * t[3]);
        u += udx;
        v += vdx;
      }
      blendPixel(d, r, g, b, a, blend);
    }
  }
}

void SoftRenderer::pushLayer() {
  _layers.push_back(blankImage(_target.width, _target.height));
  // Growing the vector moves the layers, so the current target is re-pointed after every push.
  _current = &_layers.back();
}

void SoftRenderer::popMaskedLayers(float alphaThreshold, bool inverted, const PixelRect& region) {
  if (_layers.size() < 2) return;
  Image content = std::move(_layers.back());
  _layers.pop_back();
  Image mask = std::move(_layers.back());
  _layers.pop_back();
  _current = _layers.empty() ? &_target : &_layers.back();
  Image& below = *_current;
  const int x0 = std::max(0, region.x), y0 = std::max(0, region.y);
  const int x1 = std::min(below.width, region.x + region.w), y1 = std::min(below.height, region.y + region.h);
  const int threshold = static_cast<int>(alphaThreshold * 255.0f);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const int m = mask.at(x, y)[3];
      if (inverted ? m > threshold : m <= threshold) continue;
      const uint8_t* s = content.at(x, y);
      const uint32_t a = s[3];
      if (a == 0) continue;
      // Drawing onto a transparent layer leaves colour multiplied by alpha; undo it before blending.
      uint32_t r = s[0], g = s[1], b = s[2];
      if (a < 255) {
        r = std::min<uint32_t>(255, r * 255 / a);
        g = std::min<uint32_t>(255, g * 255 / a);
        b = std::min<uint32_t>(255, b * 255 / a);
      }
      blendPixel(below.at(x, y), r, g, b, a, BlendMode::Normal);
    }
  }
}

bool SoftRenderer::readPixels(Image& out) {
  out = _target;
  return !out.empty();
}

}  // namespace engine
