#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/Rigidbody2D.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/simulation/BeltRiders.h"
#include "game/simulation/KeptTeeth.h"

namespace Stonvik {

// The collector teeth of the production line: a row of kinematic teeth that push the small shards along
// the belt into the collect zone and circulate from the end marker back to the start marker. Follows the
// production line model (Core::ProductionLine) for count, speed and size.
class ProductionLine : public Engine::Component {
  public:
    // A collector tooth: a kinematic body with a collider.
    Engine::Template collectorTooth;
    // Where a tooth re-enters the line, where it leaves it, and where the first tooth is placed.
    Engine::Handle<Engine::SceneObject> startPosition;
    Engine::Handle<Engine::SceneObject> endPosition;
    Engine::Handle<Engine::SceneObject> generatePosition;
    std::vector<Engine::Handle<Engine::Rigidbody2D>> collectorTooths;
    std::int32_t toothCount = 1;
    // World units per second.
    float toothSpeed = 1;
    // Tooth height factor.
    float toothSize = 1;

    // What the shards riding the belt need to know of the scene (see BeltRiders); without a collect
    // zone every shard stays in the solver.
    Engine::Handle<Engine::SceneObject> collectZone;
    Engine::Handle<Engine::SceneObject> pressHead;
    float beltSurfaceY = 0;
    float toothHalfWidth = 0;
    float oreReach = 0;
    // Lumps and medium shards lower than this touch the small shards (see OreBreak); the main scene puts
    // it at the bottom of the wheels.
    float oreMeetsShardsBelowY = std::numeric_limits<float>::infinity();

    // Takes the teeth down and lays toothCount teeth leftwards from the generate marker: teeth taken
    // down by an earlier build come back before any is built anew.
    void SetupCollectorTooths();
    int SpareTeeth() const { return spares.Count(); }
    int Builds() const { return builds; }
    // Small shards carried along the belt outside the solver after the last step.
    int Riders() const { return riders.Count(); }

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    Engine::Routine CheckPlayerStats();
    void CheckStatsStep();
    void CarryRiders(float startX, float dt);

    Engine::SceneObject* BringTooth(Engine::Vector2 at);
    // Spare teeth for every count the panel sells, made when a build would be short of kept ones.
    void ReserveSpares();

    int builds = 0;
    KeptTeeth spares;
    BeltRiders riders;
    std::vector<BeltRiders::Tooth> teethAfterStep;
};

}  // namespace Stonvik
