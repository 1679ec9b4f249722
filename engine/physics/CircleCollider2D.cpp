/*
 * Builds a circle fixture from radius and offset; setting the radius only schedules a rebuild.
 */
#include "engine/physics/CircleCollider2D.h"

namespace Engine {

void CircleCollider2D::SetRadius(float value) {
    radius = value;
    MarkShapeDirty();
}

void CircleCollider2D::CreateShapes(const ColliderFrame& frame) {
    AddCircle(frame.ToBody(Offset()), frame.ScaleRadius(radius));
}

}  // namespace Engine
