// Small value types of the engine: vectors, rectangles and 8-bit colours.
#pragma once
#include <cmath>
#include <cstdint>

namespace eng {

// Equality on both vector types compares floats exactly, so two positions reached by different
// arithmetic may differ in the last bit, and a NaN component makes a vector unequal even to
// itself.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  // z may be left out, so a two-number position lies in the plane z = 0.
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
};

// Axis-aligned rectangle, y growing upwards (screen and world alike).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // All four edges count as inside, so a point on the border shared by two touching rectangles is
  // in both. A negative w or h contains nothing.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

// Red, green, blue, alpha bytes.
struct Color {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color() = default;
  constexpr Color(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {255, 255, 255, 255}; }
  static constexpr Color Black() { return {0, 0, 0, 255}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // Component-wise product, as a tint multiplies a sprite's colour.
  constexpr Color operator*(Color o) const {
    // The bytes widen to int before multiplying, so 255 * 255 does not overflow. The division
    // truncates: 200 * 128 / 255 gives 100, while a factor of 255 leaves a channel unchanged.
    return {static_cast<uint8_t>(r * o.r / 255), static_cast<uint8_t>(g * o.g / 255),
            static_cast<uint8_t>(b * o.b / 255), static_cast<uint8_t>(a * o.a / 255)};
  }
};

// t is not clamped, so values outside 0..1 extrapolate.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Color LerpColor(Color a, Color b, float t) {
  // The difference is taken as int and may be negative: from 200 to 100 at t = 0.25 gives 175.
  // Keep t within 0..1, since a result above 255 wraps in the cast, 310 becoming 54.
  auto l = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {l(a.r, b.r), l(a.g, b.g), l(a.b, b.b), l(a.a, b.a)};
}

}  // namespace eng
