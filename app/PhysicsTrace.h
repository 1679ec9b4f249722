#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/EngineSystem.h"

namespace Engine {
class PhysicsWorld;
class Runtime;
}  // namespace Engine

namespace Stonvik {

// Headless: one line per physics step, "step bodies hash", the hash taken over every body's pose and
// velocity bits. Two builds (or two machines) that should play the same game are compared line by line,
// and the first line that differs names the step where they part.
class PhysicsTrace final : public Engine::EngineSystem {
  public:
    PhysicsTrace(Engine::Runtime& runtime, Engine::PhysicsWorld& world, const std::filesystem::path& file);
    ~PhysicsTrace() override;
    PhysicsTrace(const PhysicsTrace&) = delete;
    PhysicsTrace& operator=(const PhysicsTrace&) = delete;

    bool Opened() const { return static_cast<bool>(out); }

    void FixedStep(float dt) override;
    // After the physics world's own step.
    int Order() const override { return 100; }

  private:
    Engine::Runtime& runtime;
    Engine::PhysicsWorld& world;
    std::ofstream out;
    std::int64_t step = 0;
};

}  // namespace Stonvik
