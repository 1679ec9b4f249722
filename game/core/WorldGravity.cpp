#include "game/core/WorldGravity.h"

#include <cstdio>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace Stonvik::Core {

namespace {

std::string VectorText(Engine::Vector2 vector) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(vector.x),
                  static_cast<double>(vector.y));
    return text;
}

}  // namespace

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

void WorldGravity::Disconnect() {
    Connect(nullptr, nullptr);
}

void WorldGravity::LogCurrent() {
    if (ConnectedReader()) {
        Engine::Log::Info("Current Gravity : " + VectorText(ConnectedReader()()));
    } else if (Engine::PhysicsWorld::Exists()) {
        Engine::Log::Info("Current Gravity : " + VectorText(Engine::PhysicsWorld::Current().Gravity()));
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
