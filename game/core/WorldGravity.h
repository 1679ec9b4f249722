#pragma once

#include <functional>

#include "engine/core/Vector2.h"

namespace Stonvik::Core {

// The generator's way to the physics world's gravity: the running Engine::PhysicsWorld, unless a
// scene connected a world of its own. Without either (the loading scene, tools that only price
// upgrades) a gravity upgrade changes the model alone and says so in the log.
class WorldGravity {
  public:
    using Reader = std::function<Engine::Vector2()>;
    using Writer = std::function<void(Engine::Vector2)>;

    // Sends gravity reads and writes to `reader` / `writer` instead of the running physics world.
    static void Connect(Reader reader, Writer writer);
    static void Disconnect();

    // Logs "Current Gravity : (x, y)" with the world's gravity as it stands.
    static void LogCurrent();
    // Pulls the world straight down with `verticalPull` units per second squared (negative is down).
    static void Set(float verticalPull);

  private:
    static Reader& ConnectedReader();
    static Writer& ConnectedWriter();
};

}  // namespace Stonvik::Core
