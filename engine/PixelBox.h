// The renderer's small shared pieces: half-open pixel rectangles, premultiplying a colour, and the rounding of a
// placement to whole pixels. Every other piece of the renderer (pictures, caches, the frame diff, the band
// compositor, lines) speaks in these.
#pragma once
#include <algorithm>
#include <cstdint>

namespace eng::render {

inline uint32_t Mul255(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

inline uint32_t Premul(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (Mul255(r, a) << 16) | (Mul255(g, a) << 8) | Mul255(b, a);
}

// --- Boxes: half-open pixel rectangles ---

struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x0 >= x1 || y0 >= y1; }
  long long Area() const { return Empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
  bool operator==(const Box&) const = default;
};

inline Box Intersect(Box a, Box b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
inline Box Union(Box a, Box b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Pixel-exact equality of placements: the state records the rounded pixels. Halves round away from zero, as
// lround does; a float plus a half is exact in a double, so this is lround without the library call.
inline int Round(float v) {
  if (v != v) return 0;
  double d = std::clamp(static_cast<double>(v), -1e9, 1e9);
  return static_cast<int>(d < 0 ? d - 0.5 : d + 0.5);
}

}  // namespace eng::render
