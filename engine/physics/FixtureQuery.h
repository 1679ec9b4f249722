#pragma once

#include <box2d/box2d.h>

#include <utility>

namespace Engine {

// Hands every fixture whose bounding box meets a query box to `visit`; visit returns false to stop.
template <class Visit>
class FixtureQuery final : public b2QueryCallback {
  public:
    explicit FixtureQuery(Visit visitor) : visit(std::move(visitor)) {}
    bool ReportFixture(b2Fixture* fixture) override { return visit(fixture); }

  private:
    Visit visit;
};

}  // namespace Engine
