#include "game/core/WorldGravity.h"

#include <cstdio>
#include <string>

#include "engine/platform/Log.h"

namespace Stonvik::Core {

namespace {

// Earth-like pull of a world nobody has changed yet, shown when no physics world is connected.
constexpr Engine::Vector2 kDefaultGravity{0.0f, -9.81f};

std::string VectorText(Engine::Vector2 vector) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(vector.x),
                  static_cast<double>(vector.y));
    return text;
}

}  // namespace

WorldGravity::Reader& WorldGravity::CurrentReader() {
    static Reader reader;
    return reader;
}

WorldGravity::Writer& WorldGravity::CurrentWriter() {
    static Writer writer;
    return writer;
}

void WorldGravity::Connect(Reader reader, Writer writer) {
    CurrentReader() = std::move(reader);
    CurrentWriter() = std::move(writer);
}

void WorldGravity::Disconnect() {
    Connect(nullptr, nullptr);
}

bool WorldGravity::Connected() {
    return CurrentReader() && CurrentWriter();
}

void WorldGravity::LogCurrent() {
    Engine::Vector2 current = Connected() ? CurrentReader()() : kDefaultGravity;
    Engine::Log::Info("Current Gravity : " + VectorText(current));
}

void WorldGravity::Set(float verticalPull) {
    if (!Connected()) {
        Engine::Log::Warning("No physics world connected; the gravity upgrade changes the generator only");
        return;
    }
    CurrentWriter()(Engine::Vector2{0.0f, verticalPull});
}

}  // namespace Stonvik::Core
