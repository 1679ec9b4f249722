#include "engine/physics/PolygonCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <utility>

namespace Engine {

namespace {
// The fixtures AddPiece makes of a piece of `count` points: one, or one per fan.
std::size_t FixturesOf(std::size_t count) {
    constexpr std::size_t fanPoints = b2_maxPolygonVertices - 2;
    return count <= b2_maxPolygonVertices ? 1 : (count - 2 + fanPoints - 1) / fanPoints;
}
}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    pieces.clear();
    pieces.push_back(std::move(points));
    ReserveRoomForPieces();
    MarkShapeDirty();
}

void PolygonCollider2D::SetPieces(std::vector<std::vector<Vector2>> value) {
    pieces = std::move(value);
    ReserveRoomForPieces();
    MarkShapeDirty();
}

void PolygonCollider2D::ReserveRoomForPieces() {
    std::size_t count = 0;
    for (const std::vector<Vector2>& piece : pieces) {
        count += FixturesOf(piece.size());
    }
    ReserveFixtures(count);
}

void PolygonCollider2D::CreateShapes(const ColliderFrame& frame) {
    for (const std::vector<Vector2>& piece : pieces) {
        AddPiece(frame, piece);
    }
}

void PolygonCollider2D::AddPiece(const ColliderFrame& frame, const std::vector<Vector2>& piece) {
    int count = static_cast<int>(piece.size());
    if (count <= b2_maxPolygonVertices) {
        b2Vec2 points[b2_maxPolygonVertices];
        for (int i = 0; i < count; ++i) {
            points[i] = frame.ToBody(Offset() + piece[i]);
        }
        AddPolygon(points, count);
        return;
    }
    // Fans around the first point: each takes the first point, then up to 7 consecutive ones, and the
    // next fan starts at the last point of this one, so together they cover the convex outline.
    for (int from = 1; from < count - 1; from += b2_maxPolygonVertices - 2) {
        int to = std::min(count - 1, from + b2_maxPolygonVertices - 2);
        b2Vec2 points[b2_maxPolygonVertices];
        int used = 0;
        points[used++] = frame.ToBody(Offset() + piece[0]);
        for (int i = from; i <= to; ++i) {
            points[used++] = frame.ToBody(Offset() + piece[i]);
        }
        AddPolygon(points, used);
    }
}

}  // namespace Engine
