#pragma once

#include <string>

namespace Engine {

// How long each sound clip lasts, read once from its WAV file. A source uses it to know when its clip
// has ended, with or without an audio device, so a headless run keeps the same sound timing as a window.
class ClipDurations {
  public:
    // Seconds that `clip` ("Audio/RockCrush", see AudioSystem::FileOf) plays; 0 for a clip that cannot
    // be read. Cached per name.
    static double SecondsOf(const std::string& clip);
};

}  // namespace Engine
