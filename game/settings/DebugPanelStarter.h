#pragma once

#include "sdk/debug/DebugPanelInitializer.h"

namespace Stonvik {

// Brings the debug panel up with the main scene, filled with the game's options.
class DebugPanelStarter : public Sdk::DebugPanelInitializer {};

}  // namespace Stonvik
