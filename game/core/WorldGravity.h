#pragma once

#include <functional>

#include "engine/core/Vector2.h"

namespace Stonvik::Core {

// The generator's way to the physics world's gravity. The scene that owns the physics world connects
// it; until then (headless tests of the models, the loading scene) gravity upgrades change only the
// model, and the first one says so in the log.
class WorldGravity {
  public:
    using Reader = std::function<Engine::Vector2()>;
    using Writer = std::function<void(Engine::Vector2)>;

    static void Connect(Reader reader, Writer writer);
    static void Disconnect();
    static bool Connected();

    // Logs "Current Gravity : (x, y)" with the world's gravity as it stands.
    static void LogCurrent();
    // Pulls the world straight down with `verticalPull` units per second squared (negative is down).
    static void Set(float verticalPull);

  private:
    static Reader& CurrentReader();
    static Writer& CurrentWriter();
};

}  // namespace Stonvik::Core
