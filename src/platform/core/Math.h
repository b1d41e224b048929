#pragma once

// Vectors, colours and the interpolation the game uses.

#include <algorithm>
#include <cmath>

namespace mg {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Compares floats exactly, so two results that differ only by rounding are unequal.
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Deliberately usable as an implicit conversion: a Vec2 can be passed where a Vec3 is expected
  // and lands on z = 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  // Multiplies component by component, unlike operator*, which takes a single factor.
  constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  constexpr Vec2 xy() const { return {x, y}; }
  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr bool operator==(const Vec3&) const = default;

  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
};

// Colour with float channels in [0, 1].
struct Color {
  // A default Color is opaque white, not transparent; use Clear() for that.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB.
  static constexpr Color Hex(unsigned rgb, float alpha = 1) {
    // 0xFF8000 splits into 255, 128 and 0, giving r = 1, g = about 0.502 and b = 0. Bits above the
    // low 24 are masked off.
    return {float((rgb >> 16) & 0xff) / 255.f, float((rgb >> 8) & 0xff) / 255.f,
            float(rgb & 0xff) / 255.f, alpha};
  }
};

// Axis-aligned rectangle: x, y of the top-left corner, then width and height.
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  // All four edges count as inside, so a point on a border shared by two rectangles lies in both.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

constexpr float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
// Expects lo <= hi; lo is tested first.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Interpolations clamp their factor to [0, 1].
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  t = Clamp01(t);
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}
constexpr Color Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Factors outside [0, 1] extrapolate: from 0 to 10 with t = 1.2 gives 12.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float from, float to) {
  // fmod keeps the sign of the difference, so d starts in (-360, 360) and one correction is
  // enough. From 350 to 10, d is -340 and becomes 20; exactly -180 becomes 180.
  float d = std::fmod(to - from, 360.f);
  if (d > 180.f) d -= 360.f;
  if (d <= -180.f) d += 360.f;
  return d;
}

// Spherical interpolation of rotations about z (angles in degrees): turns
// along the shorter arc; the factor is clamped.
inline float SlerpAngle(float from, float to, float t) { return from + DeltaAngle(from, to) * Clamp01(t); }

// Rotates (x, y) by `degrees` counter-clockwise (y up).
inline Vec2 Rotate(Vec2 v, float degrees) {
  float r = degrees * kDeg2Rad;
  float c = std::cos(r), s = std::sin(r);
  // (1, 0) turned by 90 degrees comes out as about (0, 1), not exactly, because the angle in
  // radians is rounded.
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace math
}  // namespace mg
