#pragma once

namespace Engine {

// How the solver treats a Rigidbody2D.
enum class BodyType {
    // Moved by gravity, forces and contacts (ore lumps and shards).
    Dynamic,
    // Moved only by its velocity or MovePosition/MoveRotation; pushes dynamic bodies (wheels, collector
    // teeth).
    Kinematic,
    // Never moves by itself (walls, the collect zone).
    Static,
};

}  // namespace Engine
