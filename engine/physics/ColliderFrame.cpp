/*
 * Builds the affine map from a collider's local space to its body's frame and compares two such
 * maps. The constructor multiplies in one level at a time on the way up to the body's object, then
 * applies that object's world scale. ToBody and ScaleRadius read the result, and SameAs tells
 * Collider2D whether its fixtures still fit.
 */
#include "engine/physics/ColliderFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsMath.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

constexpr float FrameTolerance = 1e-5f;

// Absolute below magnitude 1 and relative above: 100 may differ by 0.001, while 0.5 may differ by
// 0.00001.
bool Near(float a, float b) {
    return std::fabs(a - b) <= FrameTolerance * std::max(1.0f, std::fabs(a));
}

}  // namespace

ColliderFrame::ColliderFrame(const SceneObject& colliderObject, const SceneObject& bodyObject) {
    // Walk up from the collider, applying each level's local scale, rotation and position, until the
    // body's own object; the body frame itself carries that object's world position and rotation.
    for (const SceneObject* level = &colliderObject; level != nullptr && level != &bodyObject;
         level = level->Parent()) {
        const Transform& pose = level->Transform();
        Vector2 scale = pose.LocalScale();
        b2Rot turn(pose.LocalRotation() * PhysicsMath::DegreesToRadians);
        // Rotation times scale: a point is scaled first, then turned, then moved.
        float s00 = turn.c * scale.x, s01 = -turn.s * scale.y;
        float s10 = turn.s * scale.x, s11 = turn.c * scale.y;
        float n00 = s00 * m00 + s01 * m10, n01 = s00 * m01 + s01 * m11;
        float n10 = s10 * m00 + s11 * m10, n11 = s10 * m01 + s11 * m11;
        b2Vec2 moved(s00 * translation.x + s01 * translation.y, s10 * translation.x + s11 * translation.y);
        m00 = n00, m01 = n01, m10 = n10, m11 = n11;
        translation = moved + PhysicsMath::ToB2(pose.LocalPosition());
    }
    Vector2 bodyScale = bodyObject.Transform().LossyScale();
    m00 *= bodyScale.x, m01 *= bodyScale.x, translation.x *= bodyScale.x;
    m10 *= bodyScale.y, m11 *= bodyScale.y, translation.y *= bodyScale.y;
}

b2Vec2 ColliderFrame::ToBody(Vector2 local) const {
    return b2Vec2(m00 * local.x + m01 * local.y + translation.x,
                  m10 * local.x + m11 * local.y + translation.y);
}

float ColliderFrame::ScaleRadius(float radius) const {
    // The lengths of the columns are the scales of the two axes: scale (2, 3) turns radius 0.5
    // into 1.5.
    float xAxis = std::sqrt(m00 * m00 + m10 * m10);
    float yAxis = std::sqrt(m01 * m01 + m11 * m11);
    return radius * std::max(xAxis, yAxis);
}

bool ColliderFrame::SameAs(const ColliderFrame& other) const {
    return Near(m00, other.m00) && Near(m01, other.m01) && Near(m10, other.m10) && Near(m11, other.m11) &&
           Near(translation.x, other.translation.x) && Near(translation.y, other.translation.y);
}

}  // namespace Engine
