// Drawables and sprite bounds.
#include "engine/Render.h"

#include <cmath>

namespace eng {

namespace {
uint64_t nextDrawSeq = 1;
}

Drawable::Drawable() : seq_(nextDrawSeq++) {}

Rect SpriteRenderer::WorldBounds() const {
  if (!sprite) return {};
  Vec3 p = gameObject()->position();
  Vec3 s = gameObject()->lossyScale();
  // A 50-pixel-wide sprite at 100 pixels per unit under scale -2 covers 1 world unit; fabs keeps a
  // mirrored object's size positive.
  float w = sprite->width / sprite->pixelsPerUnit * std::fabs(s.x);
  float h = sprite->height / sprite->pixelsPerUnit * std::fabs(s.y);
  return {p.x - w / 2, p.y - h / 2, w, h};
}

}  // namespace eng
