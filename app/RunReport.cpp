/*
 * Collects figures about the physics world and formats them as one text line per stretch of a run.
 * Sample adds to running sums and maxima; Line divides the sums by the number of samples, then
 * resets them and takes new starting marks. The stretches therefore follow each other without
 * overlap, and a caller takes its samples before asking for the line that covers them.
 */
#include "app/RunReport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Player.h"
#include "game/simulation/OreDebris.h"
#include "game/simulation/ProductionLine.h"

namespace Stonvik {

namespace {

// The steady clock is not moved by changes to the system time, so the difference of two readings
// is a true duration.
double WallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int EnabledDynamicBodies(b2World& world) {
    int count = 0;
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
        // The world's list also holds static, kinematic and disabled bodies, which are left out of
        // the count.
        if (body->GetType() == b2_dynamicBody && body->IsEnabled()) {
            ++count;
        }
    }
    return count;
}

// Small shards riding the belt outside the solver (not among the dynamic bodies counted above).
int RidingShards() {
    if (!Engine::Runtime::Exists()) {
        return 0;
    }
    const ProductionLine* line = Engine::ActiveScene().FindObjectOfType<ProductionLine>();
    return line != nullptr ? line->Riders() : 0;
}

}  // namespace

// Shards paid before this object was made are excluded by starting from the current count.
RunReport::RunReport() : stretchStartWall(WallNow()), paidAtStretchStart(OreDebris::PaidCount()) {}

void RunReport::Sample() {
    // Without a physics world nothing is added, not even to the sample count, so the means are not
    // pulled down.
    if (!Engine::PhysicsWorld::Exists()) {
        return;
    }
    b2World& world = Engine::PhysicsWorld::Current().Box2DWorld();
    int bodies = EnabledDynamicBodies(world);
    int contacts = world.GetContactCount();
    ++samples;
    ridingSum += RidingShards();
    bodiesSum += bodies;
    contactsSum += contacts;
    bodiesMost = std::max(bodiesMost, bodies);
    contactsMost = std::max(contactsMost, contacts);
}

std::string RunReport::Line(float simulatedSeconds) {
    double now = WallNow();
    std::int64_t paid = OreDebris::PaidCount();
    const Core::Player* player = Core::Player::Instance;
    const auto ore = player != nullptr ? player->CurrentOre() : nullptr;
    // 60 samples with a body sum of 2400 give a mean of 40.0; a stretch without samples prints
    // means of 0 instead of dividing by zero.
    double per = samples > 0 ? 1.0 / samples : 0.0;
    char text[256];
    std::snprintf(text, sizeof text,
                  "at %7.0f s  wall %7.2f s  dynamic bodies mean %6.1f most %4d  contacts mean %7.1f most "
                  "%6d  riding mean %6.1f  shards paid %7lld  ore %s",
                  static_cast<double>(simulatedSeconds), now - stretchStartWall,
                  static_cast<double>(bodiesSum) * per, bodiesMost, static_cast<double>(contactsSum) * per,
                  contactsMost, static_cast<double>(ridingSum) * per,
                  static_cast<long long>(paid - paidAtStretchStart), ore ? ore->name.c_str() : "-");
    // The same readings that closed this stretch open the next, so no time or payment between the
    // two is lost.
    stretchStartWall = now;
    paidAtStretchStart = paid;
    samples = 0;
    bodiesSum = contactsSum = ridingSum = 0;
    bodiesMost = contactsMost = 0;
    return text;
}

}  // namespace Stonvik
