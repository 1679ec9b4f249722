#pragma once

#include "engine/core/Vector2.h"
#include "engine/input/Camera2D.h"
#include "engine/scene/Component.h"

namespace Stonvik {

// Keeps the whole machine (hopper, both wheels with their longest teeth, slope, belt and collectors) in
// view between the read-outs at the top and the upgrades at the bottom, on any screen shape. The machine
// keeps one size against the interface: the largest at which it fits the free band of the reference
// 9:16 screen, walls to walls and hopper to belt. A taller screen shows more above and below, the machine
// centred in its longer free band (the read-outs and the upgrades stay on the screen's edges); a wider
// screen shows the housing beyond the walls at its sides. Reframes whenever the camera's screen size
// changes (window, screenshot).
class MachineFraming : public Engine::Component {
  public:
    // Before the first framing (and for a camera with no screen size).
    static constexpr float ReferenceOrthographicSize = 5.5f;
    static constexpr Engine::Vector2 ReferenceScreen{1080, 1920};

    // Reference pixels of the interface along the top and the bottom of the screen, which the machine
    // is kept clear of.
    float topBandHeight = 310;
    float bottomBandHeight = 360;
    // The machine's outline in world units (outer faces of the walls, belt's underside, hopper's top).
    float left = -3.3f;
    float right = 3.3f;
    float bottom = -3.7f;
    float top = 3.95f;

    // Reference pixels per world unit, on every screen.
    float ReferencePixelsPerUnit() const;

    // The camera's half height and centre for a screen of `pixels`.
    struct View {
        float orthographicSize;
        Engine::Vector2 centre;
    };
    View ViewFor(Engine::Vector2 pixels) const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void Frame(Engine::Vector2 pixels);

    int listener = 0;
};

}  // namespace Stonvik
