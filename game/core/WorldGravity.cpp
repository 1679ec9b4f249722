/*
 * Passes gravity reads and writes to connected callbacks if there are any, otherwise to the
 * running physics world, and otherwise only to the log. The callbacks are shared static state, so
 * a connection lasts until the next Connect or Disconnect.
 */
#include "game/core/WorldGravity.h"

#include <cstdio>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace Stonvik::Core {

namespace {

// The line written into a buffer of its own: a gravity bought with a tap inside a frame allocates
// nothing for its log line.
void LogGravity(Engine::Vector2 vector) {
    char text[96];
    // A text longer than the buffer is cut and still terminated.
    std::snprintf(text, sizeof text, "Current Gravity : (%.2f, %.2f)", static_cast<double>(vector.x),
                  static_cast<double>(vector.y));
    Engine::Log::Info(text);
}

}  // namespace

// A local static is built on first use, so connecting does not depend on the initialization order
// of other source files.
WorldGravity::Reader& WorldGravity::ConnectedReader() {
    static Reader reader;
    return reader;
}

WorldGravity::Writer& WorldGravity::ConnectedWriter() {
    static Writer writer;
    return writer;
}

void WorldGravity::Connect(Reader reader, Writer writer) {
    ConnectedReader() = std::move(reader);
    ConnectedWriter() = std::move(writer);
}

// Empty functions test as false, which sends both directions back to the physics world.
void WorldGravity::Disconnect() {
    Connect(nullptr, nullptr);
}

void WorldGravity::LogCurrent() {
    if (ConnectedReader()) {
        LogGravity(ConnectedReader()());
    } else if (Engine::PhysicsWorld::Exists()) {
        LogGravity(Engine::PhysicsWorld::Current().Gravity());
    } else {
        Engine::Log::Info("Current Gravity : none (no physics world)");
    }
}

void WorldGravity::Set(float verticalPull) {
    Engine::Vector2 pull{0.0f, verticalPull};
    if (ConnectedWriter()) {
        ConnectedWriter()(pull);
    } else if (Engine::PhysicsWorld::Exists()) {
        Engine::PhysicsWorld::Current().SetGravity(pull);
    } else {
        Engine::Log::Warning("No physics world; the gravity upgrade changes the generator only");
    }
}

}  // namespace Stonvik::Core
