#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// An axis-aligned rectangle in canvas reference pixels: x grows to the right, y grows downwards, (x, y) is
// the top-left corner. Widgets are never rotated, so this is all a hit test or a renderer needs.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Half-open on the far edges, so two cells that touch never both take the same tap.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }

    bool operator==(const Rect&) const = default;
};

}  // namespace Engine
