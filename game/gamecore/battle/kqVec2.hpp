#pragma once
// A place and a size on the battlefield, in the field's space: the origin is the bottom-left
// corner and y grows upwards, the space the screen draws in, so a place goes onto a node as it
// is. Every operation is the plain float arithmetic the screen's own points do, one operation
// for one, in the same order: the recorded fights replay bit for bit whether a place was
// computed by the rules or read back from a picture.
#include <cmath>

struct kqVec2 {
    float x = 0, y = 0;
    constexpr kqVec2() = default;
    constexpr kqVec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr kqVec2 operator+(kqVec2 o) const { return {x + o.x, y + o.y}; }
    constexpr kqVec2 operator-(kqVec2 o) const { return {x - o.x, y - o.y}; }
    constexpr kqVec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr kqVec2 operator/(float s) const { return {x / s, y / s}; }
    kqVec2& operator+=(kqVec2 o) { x += o.x; y += o.y; return *this; }
    kqVec2& operator-=(kqVec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const kqVec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(kqVec2 o) const { return (*this - o).length(); }
};

struct kqSize {
    float width = 0, height = 0;
    constexpr kqSize() = default;
    constexpr kqSize(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const kqSize&) const = default;
};
