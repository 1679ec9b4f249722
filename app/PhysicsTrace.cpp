#include "app/PhysicsTrace.h"

#include <box2d/box2d.h>

#include <bit>
#include <cinttypes>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

namespace Stonvik {

namespace {

// FNV-1a over the exact bits: a difference in the last place of one body's angle changes the line.
class BitHash {
  public:
    void Add(std::uint32_t word) {
        for (int shift = 0; shift < 32; shift += 8) {
            value = (value ^ ((word >> shift) & 0xffu)) * 0x100000001b3ull;
        }
    }
    void Add(float number) { Add(std::bit_cast<std::uint32_t>(number)); }
    void Add(b2Vec2 vector) {
        Add(vector.x);
        Add(vector.y);
    }
    std::uint64_t Value() const { return value; }

  private:
    std::uint64_t value = 0xcbf29ce484222325ull;
};

}  // namespace

PhysicsTrace::PhysicsTrace(Engine::Runtime& owner, Engine::PhysicsWorld& physics,
                           const std::filesystem::path& file)
    : runtime(owner), world(physics), out(file) {
    runtime.AddSystem(this);
}

PhysicsTrace::~PhysicsTrace() {
    runtime.RemoveSystem(this);
}

void PhysicsTrace::FixedStep(float dt) {
    (void)dt;
    ++step;
    BitHash hash;
    int bodies = 0;
    // Box2D's own list: the order bodies were made in, newest first, the same in every build.
    for (const b2Body* body = world.Box2DWorld().GetBodyList(); body != nullptr; body = body->GetNext()) {
        ++bodies;
        hash.Add(body->GetPosition());
        hash.Add(body->GetAngle());
        hash.Add(body->GetLinearVelocity());
        hash.Add(body->GetAngularVelocity());
        hash.Add(static_cast<std::uint32_t>((body->IsEnabled() ? 1u : 0u) | (body->IsAwake() ? 2u : 0u)));
    }
    char line[64];
    std::snprintf(line, sizeof line, "%" PRId64 " %d %016" PRIx64 "\n", step, bodies, hash.Value());
    out << line;
}

}  // namespace Stonvik
