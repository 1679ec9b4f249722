#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

class Collider2D;

// One collider met by a query. The pointer is for use right away, in the same frame.
struct CastHit2D {
    Collider2D* collider = nullptr;
    // Where the cast first touches the collider; the cast's origin for colliders it starts inside.
    Vector2 point;
    // Surface normal at the hit, pointing back at the cast; zero for colliders it starts inside.
    Vector2 normal;
    // World units travelled before touching (0 when it starts inside) and that distance over the
    // cast's length.
    float distance = 0;
    float fraction = 0;
};

}  // namespace Engine
