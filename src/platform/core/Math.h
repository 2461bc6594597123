#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace wl {

/// A 2D point or vector in canvas or world units.
struct Vector2 {
    float x = 0, y = 0;
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vector2&) const = default;
};

/// A 3D vector; the game mostly uses x and y, z is kept where the layout asks for it.
struct Vector3 {
    float x = 0, y = 0, z = 0;
    Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    bool operator==(const Vector3&) const = default;
};

/// An RGBA colour with components in 0 … 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
    /// From 8-bit channels.
    static Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

namespace Mathf {
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
/// Rounds to the nearest integer, halves to the even neighbour (banker's rounding).
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
/// The smoothing step used all over the match: value moves toward target by clamp(k·dt, 0, 1).
inline float Smooth(float value, float target, float k, float dt) { return value + (target - value) * Clamp01(k * dt); }
}  // namespace Mathf

/// A float as text in its shortest round-trip form, without a decimal point when whole ("100", "97.5").
std::string FloatToText(float v);

/// Parses an HTML colour code: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA". False when it does not parse.
bool TryParseHtmlString(const std::string& code, Color& out);

}  // namespace wl
