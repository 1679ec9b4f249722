#pragma once

#include <filesystem>

namespace Engine {

class Runtime;

// One picture of the running game without a display: the active scene is drawn as it stands (no frame
// is run, so taking it changes nothing in the game) by SDL's software renderer into a memory surface,
// and written as a PNG. Works under SDL's dummy and offscreen video drivers.
class Screenshot {
  public:
    // Draws at width x height pixels and writes `file`; false (and a logged reason) when the size is not
    // positive or the picture cannot be made or written.
    static bool Save(Runtime& runtime, const std::filesystem::path& file, int width, int height);

    static constexpr int kMaxSide = 8192;
};

}  // namespace Engine
