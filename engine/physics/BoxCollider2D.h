#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

// A rectangle of Size() centred on Offset(), turned by Angle() within the object (a wheel tooth).
class BoxCollider2D : public Collider2D {
  public:
    // Full width and height in local units; (1, 1) by default.
    Vector2 Size() const { return size; }
    void SetSize(Vector2 value);
    // Degrees, counter-clockwise, about the box's own centre.
    float Angle() const { return angle; }
    void SetAngle(float degrees);

  protected:
    void CreateShapes(const ColliderFrame& frame) override;

  private:
    Vector2 size = Vector2::One();
    float angle = 0;
};

}  // namespace Engine
