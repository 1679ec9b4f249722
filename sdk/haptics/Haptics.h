#pragma once

namespace Sdk {

// Haptic feedback stand-in. The game passes its vibration setting with every pulse; a disabled pulse
// does nothing. Pulses are counted per kind so tests can see them.
class Haptics {
  public:
    // A light tick, for purchases and rewards.
    static void Selection(bool enabled);
    // A firmer knock, once a frame while the turbo is held.
    static void MediumImpact(bool enabled);

    static int SelectionCount();
    static int MediumImpactCount();
    static void ResetCounts();
};

}  // namespace Sdk
