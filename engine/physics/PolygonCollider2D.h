#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace Engine {

// One or more convex pieces (an ore shard's outline). Each piece is a list of points in local units,
// shifted by Offset(); a piece of more than 8 points is cut into fans of at most 8, which keeps a
// convex outline exact. Pieces without area are skipped with a warning.
class PolygonCollider2D : public Collider2D {
  public:
    const std::vector<std::vector<Vector2>>& Pieces() const { return pieces; }
    // Replaces the shape by one convex piece.
    void SetPoints(std::vector<Vector2> points);
    // Replaces the shape by several convex pieces.
    void SetPieces(std::vector<std::vector<Vector2>> value);

  protected:
    void CreateShapes(const ColliderFrame& frame) override;

  private:
    void AddPiece(const ColliderFrame& frame, const std::vector<Vector2>& piece);
    void ReserveRoomForPieces();

    // A unit square until the game gives an outline.
    std::vector<std::vector<Vector2>> pieces{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace Engine
