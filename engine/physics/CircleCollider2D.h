#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

// A disc around Offset(); the object's larger scale axis scales the radius.
class CircleCollider2D : public Collider2D {
  public:
    // World units before scale; 0.5 by default.
    float Radius() const { return radius; }
    void SetRadius(float value);

  protected:
    void CreateShapes(const ColliderFrame& frame) override;

  private:
    float radius = 0.5f;
};

}  // namespace Engine
