/*
 * Values here are small structs of floats passed by copy; operators build new values, and the
 * compound assignments are written in terms of them. Rotations are quaternions: a product composes
 * two of them, and multiplying one by a vector turns that vector. Matrix4x4 takes points through a
 * full 4x4 transform, dividing by w where needed, and Mathf holds the scalar helpers.
 * Interpolators named Lerp clamp their parameter to 0..1, while LerpUnclamped lets it run past the
 * ends.
 */
#pragma once
// Vector, quaternion and colour types with the phone engine's conventions:
// left-handed, Y up, Euler angles in degrees applied Z, then X, then Y.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Compares components exactly, with no tolerance, so values reached by different arithmetic
    // can differ in the last bit and compare unequal.
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Clamping first stops overshoot: going from 0 to 10, t = 1.5 gives 10 rather than 15.
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
};
inline constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    // z defaults to 0, so a two-argument call makes a point in the XY plane.
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Converts implicitly, so a Vector2 can go where a Vector3 is taken; the way back drops z and
    // therefore has to be spelled out.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vector3&) const = default;
    // Index 0 is x, 1 is y, and any other value reaches z, so callers must keep to 0..2.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    explicit operator Vector2() const { return {x, y}; }

    // Skips the square root, which is enough for comparing lengths: a length is within 5 when its
    // square is within 25.
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        float m = Magnitude();
        // Lengths of 1e-5 or less give the zero vector, which avoids dividing by almost nothing,
        // so callers can't count on a unit-length result.
        return m > 1e-5f ? *this / m : Vector3{};
    }
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, with the sign set by argument order: Cross(Right, Up) is (0,
    // 0, 1), which is Forward, and swapping them gives Back. Parallel inputs give zero.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    // Takes t as it comes: 1.2 lands 20% beyond b, and -0.1 lands before a.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // Returns the target once it is within maxDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    // Turns by at most maxRadians and changes length by at most maxMagnitude.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitude);
    static float Angle(Vector3 from, Vector3 to);  // degrees, 0..180
};
inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vector4&) const = default;
};

struct Quaternion {
    // A zero vector part with w = 1 is the identity, so a default quaternion leaves vectors
    // unturned.
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    // Degrees, applied Z then X then Y (the phone engine's order).
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // t outside 0..1 keeps turning past the ends (elastic and back eases).
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Negating the vector part gives the conjugate, which equals the inverse only at unit length,
    // so q must be normalised.
    static Quaternion Inverse(Quaternion q) { return {-q.x, -q.y, -q.z, q.w}; }
    // For unit quaternions this is the cosine of half the angle between them, up to sign, since q
    // and -q describe the same turn.
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b);  // degrees
    // Degrees in 0..360, the decomposition the engine reports for eulerAngles.
    Vector3 EulerAngles() const;
    Quaternion Normalized() const;
    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
    // Compares components, so q and -q are unequal although they rotate alike.
    constexpr bool operator==(const Quaternion&) const = default;
};

// The products and the normalisation are inline: poses are composed and
// written with them for every moving object every step, and a call passing a
// quaternion through memory costs more than its arithmetic.
inline Quaternion Quaternion::operator*(Quaternion o) const {
    // The right-hand rotation acts first: for unit quaternions (a * b) * v equals a * (b * v), up
    // to rounding. Swapping the operands generally changes the result.
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

inline Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    // Holds for unit quaternions only. A 90 degree turn about Y is about (0, 0.7071, 0, 0.7071);
    // for v = (0, 0, 1), t is (1.4142, 0, 0), t * w adds (1, 0, 0), and the last cross product
    // adds (0, 0, -1), giving (1, 0, 0).
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

inline Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A quaternion of almost no length has no direction to keep, so it becomes the identity
    // instead of being divided by nearly zero.
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Alpha is scaled with the other channels, and nothing is limited to 0..1. Lerp relies on
    // that, because b - a can be negative.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    static Color Lerp(Color a, Color b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return a + (b - a) * t;
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // "#RRGGBB" or "#RRGGBBAA" (leading # optional); false when malformed.
    static bool TryParseHtml(const std::string& text, Color& out);
    std::string ToHtmlRGBA() const;  // "RRGGBBAA"
};

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    // The left and bottom edges are inside and the far edges are not, so rectangles that share an
    // edge never both claim a point on it. With x = 0 and width = 10, 0 is in and 10 is out; a
    // zero width or height contains nothing.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

// Column-major 4x4 matrix for transforms and the renderer.
struct Matrix4x4 {
    // Starts as the identity. Columns lie one after another, so m[12], m[13] and m[14] hold the
    // translation that MultiplyPoint adds.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    // Inline: every tweened or physics-moved child transform goes through it.
    // The four rows at once, column by column: each lane adds its products in
    // the order the row-by-row sums do, so the results are the same bits.
    Vector3 MultiplyPoint(Vector3 p) const {
        using Lanes = float __attribute__((vector_size(16)));
        Lanes c0, c1, c2, c3;
        // Copying puts no alignment demand on m, which as a float array need not start on the
        // 16-byte boundary the vector type expects.
        std::memcpy(&c0, &m[0], sizeof c0);
        std::memcpy(&c1, &m[4], sizeof c1);
        std::memcpy(&c2, &m[8], sizeof c2);
        std::memcpy(&c3, &m[12], sizeof c3);
        // The point counts as having w = 1, so c3 is added whole: an identity matrix with c3 = (5,
        // 0, 0, 1) takes (1, 2, 3) to (6, 2, 3).
        const Lanes r = c0 * p.x + c1 * p.y + c2 * p.z + c3;
        const float x = r[0], y = r[1], z = r[2], w = r[3];
        // Affine matrices leave w at 1 and skip the divide, while a projection needs it. A w of 0
        // has no finite point, so the components come back undivided.
        if (w != 0 && w != 1) return {x / w, y / w, z / w};
        return {x, y, z};
    }
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 Inverse() const;
    // The column picks a group of four and the row a place in it: At(1, 3) is m[13], the y
    // translation.
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
};

namespace Mathf {
inline float Clamp(float v, float lo, float hi) {
    // std::clamp requires lo <= hi; reversed bounds are undefined behaviour.
    return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline int Clamp(int v, int lo, int hi) {
    return std::clamp(v, lo, hi);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float Abs(float v) {
    return std::fabs(v);
}
inline float Sign(float v) {
    // Zero counts as positive, so the result is never 0.
    return v >= 0 ? 1.0f : -1.0f;
}
inline float Sqrt(float v) {
    return std::sqrt(v);
}
// The engine works these in double and hands back a float.
inline float Ceil(float v) {
    return static_cast<float>(std::ceil(static_cast<double>(v)));
}
inline float Floor(float v) {
    return static_cast<float>(std::floor(static_cast<double>(v)));
}
inline int CeilToInt(float v) {
    // Rounds upwards: 2.1 gives 3 and -2.1 gives -2. The result must fit an int, because the
    // conversion is undefined outside that range.
    return static_cast<int>(std::ceil(static_cast<double>(v)));
}
inline int FloorToInt(float v) {
    // Rounds down below zero too: -0.5 gives -1, where a bare cast would give 0.
    return static_cast<int>(std::floor(static_cast<double>(v)));
}
// Half to even, as the engine rounds.
inline float Round(float v) {
    // nearbyint follows the current rounding mode; under the default one, 0.5 gives 0 while 1.5
    // and 2.5 both give 2.
    return static_cast<float>(std::nearbyint(static_cast<double>(v)));
}
inline int RoundToInt(float v) {
    return static_cast<int>(std::nearbyint(static_cast<double>(v)));
}
inline float Min(float a, float b) {
    // Comparisons with NaN are false, so b is returned when either argument is NaN; Max behaves
    // the same way.
    return a < b ? a : b;
}
inline float Max(float a, float b) {
    return a > b ? a : b;
}
inline bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude, with a tiny floor so that two zeros
    // still pass the strict comparison. Near 1000 it is about 0.001, but 0 and 1e-7 count as
    // different because theirs is only about 1e-13.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8);
}
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float PingPong(float t, float length);
}  // namespace Mathf

}  // namespace engine
