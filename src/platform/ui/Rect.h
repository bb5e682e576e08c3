#pragma once
// An axis-aligned rectangle: lower-left corner and size (y up).

#include "platform/core/MathUtil.h"

namespace sg {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    Rect() = default;
    Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    Rect(Vec2 min, Vec2 size) : x(min.x), y(min.y), width(size.x), height(size.y) {}

    Vec2 min() const { return Vec2(x, y); }
    Vec2 max() const { return Vec2(x + width, y + height); }
    Vec2 size() const { return Vec2(width, height); }
    Vec2 center() const { return Vec2(x + width * 0.5f, y + height * 0.5f); }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    // Lower and left edges inside, upper and right outside, so neighbours never both claim a point.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    Rect Scaled(float s) const { return Rect(x * s, y * s, width * s, height * s); }
    bool operator==(const Rect&) const = default;
};

}  // namespace sg
