#pragma once

#include <box2d/box2d.h>

#include "engine/core/Vector2.h"

namespace Engine {

class SceneObject;

// Maps a collider's local shape points into the frame of the body it is fixed to, as one affine map
// built from the local poses between the collider's object and the body's object. Built from local
// values only, so a wheel that has turned for hours gives its teeth the same frame as at the start.
// A body has no scale: the scale of the body's object and of everything below it is baked in here.
class ColliderFrame {
  public:
    // `bodyObject` is the collider's own object or one of its parents.
    ColliderFrame(const SceneObject& colliderObject, const SceneObject& bodyObject);

    // A point in the collider object's local space, in the body's frame.
    b2Vec2 ToBody(Vector2 local) const;
    // A radius in local units, in world units: circles grow with the larger scale axis.
    float ScaleRadius(float radius) const;
    // Same map within rounding: the fixtures built for one still fit the other.
    bool SameAs(const ColliderFrame& other) const;

  private:
    // Column-major 2x2 linear part and translation: body = linear * local + translation.
    float m00 = 1, m10 = 0, m01 = 0, m11 = 1;
    b2Vec2 translation{0, 0};
};

}  // namespace Engine
