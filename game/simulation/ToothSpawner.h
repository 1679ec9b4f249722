#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/simulation/KeptTeeth.h"

namespace Stonvik {

class WheelHolder;

// Builds the teeth of one wheel from the wheel model: every bought tooth is drawn on the visual wheel,
// and at most six invisible teeth, spread evenly, ride the physics body and touch the ore.
class ToothSpawner : public Engine::Component {
  public:
    static constexpr float Radius = 1.42f;
    static constexpr int MaxPhysicsTeeth = 6;
    // Physics teeth stop growing at this length factor; drawn teeth keep growing.
    static constexpr float MaxPhysicsToothSize = 1.4f;
    // Drawn teeth keep their full width up to this many; more are drawn thinner in proportion, so a
    // late wheel with dozens of teeth still shows each one instead of a solid fringe.
    static constexpr int FullWidthDrawnTeeth = 16;
    // A build short of kept teeth makes spares for this many more teeth than it needs, so the purchases
    // that follow (new counts among them) build none: a build needs its count waiting while the teeth it
    // takes down are still leaving, so the spares cover twice the count.
    static constexpr int SpareTeethAhead = 64;
    // The width factor of each drawn tooth on a wheel of `count` teeth.
    static float DrawnToothWidth(int count);

    // The drawn wheel that carries the visible teeth.
    Engine::Handle<Engine::SceneObject> visualWheel;
    // A tooth: a sprite renderer and a box collider.
    Engine::Template tooth;
    // Teeth currently built, and the tooth length factor in use.
    std::int32_t toothSetup = 0;
    float toothSize = 1;
    // Mirrors the tooth sprites horizontally.
    bool left = true;
    // Every tooth built: visible teeth first, then physics teeth.
    std::vector<Engine::Handle<Engine::SceneObject>> currentTooths;
    // How many of currentTooths are drawn teeth.
    int drawnTeeth = 0;

    // Called by the wheel holder when the wheel starts: builds the teeth and follows the wheel model.
    void Init();
    // Point on the circle at `ang` degrees; 0 is straight up and angles grow clockwise.
    static Engine::Vector2 PlaceCircle(Engine::Vector2 center, float radius, float ang);
    // Takes every tooth down and builds the teeth anew from toothSetup and toothSize. Teeth taken down
    // are kept and come back in a later build, so a purchase in a warm game builds nothing.
    void SetupTooths();
    // Teeth kept for later builds (taken down ones still leaving count too).
    int SpareTeeth() const { return spareDrawn.Count() + sparePhysics.Count(); }

    // The start angle of the last build (degrees), shared by both layers.
    float StartAngle() const { return startAngle; }
    int Builds() const { return builds; }

  private:
    Engine::Routine CheckPlayerStats();
    void CheckStatsStep();
    void TakeDownTeeth();
    // Tops the kept teeth of both layers up, ahead of the counts to come, when this build would be short.
    void ReserveSpares();
    // A kept tooth of the layer back under `parent`, or a new one; placed and sized for `angle`.
    Engine::SceneObject* BringTooth(KeptTeeth& spares, Engine::SceneObject& parent, float angle,
                                    float lengthFactor, float widthFactor = 1);

    // Teeth taken down, per layer.
    KeptTeeth spareDrawn;
    KeptTeeth sparePhysics;

    Engine::Handle<WheelHolder> _WheelParent;
    Engine::RoutineHandle checkStats;
    float startAngle = 0;
    int builds = 0;
};

}  // namespace Stonvik
