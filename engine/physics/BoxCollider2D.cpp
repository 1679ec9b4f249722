/*
 * Builds a box collider's polygon from its size, angle and offset. The setters store a value and
 * mark the shape dirty; CreateShapes computes the corners from the stored values.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsMath.h"

namespace Engine {

void BoxCollider2D::SetSize(Vector2 value) {
    size = value;
    ReserveFixtures(1);
    MarkShapeDirty();
}

void BoxCollider2D::SetAngle(float degrees) {
    angle = degrees;
    MarkShapeDirty();
}

void BoxCollider2D::CreateShapes(const ColliderFrame& frame) {
    b2Rot turn(angle * PhysicsMath::DegreesToRadians);
    Vector2 half = size * 0.5f;
    const Vector2 corners[4] = {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    b2Vec2 points[4];
    for (int i = 0; i < 4; ++i) {
        // Turned before the offset is added, so the box spins about its own centre: at 90 degrees,
        // corner (1, 0.5) becomes (-0.5, 1).
        b2Vec2 turned = b2Mul(turn, PhysicsMath::ToB2(corners[i]));
        points[i] = frame.ToBody(Offset() + PhysicsMath::FromB2(turned));
    }
    AddPolygon(points, 4);
}

}  // namespace Engine
