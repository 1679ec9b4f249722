#pragma once

#include <box2d/box2d.h>

#include "engine/core/Vector2.h"

// Conversions between the engine's types and Box2D's: positions are the same world units, angles are
// degrees in the engine and radians in Box2D.
namespace Engine::PhysicsMath {

inline constexpr float DegreesToRadians = 0.017453292f;
inline constexpr float RadiansToDegrees = 57.29578f;

inline b2Vec2 ToB2(Vector2 v) {
    return b2Vec2(v.x, v.y);
}
inline Vector2 FromB2(const b2Vec2& v) {
    return Vector2(v.x, v.y);
}

// A world point expressed in the frame of a body at `bodyPosition` turned by `bodyDegrees`.
inline Vector2 WorldToBodyFrame(Vector2 world, Vector2 bodyPosition, float bodyDegrees) {
    b2Transform frame(ToB2(bodyPosition), b2Rot(bodyDegrees * DegreesToRadians));
    return FromB2(b2MulT(frame, ToB2(world)));
}

}  // namespace Engine::PhysicsMath
