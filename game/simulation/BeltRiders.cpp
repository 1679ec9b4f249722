#include "game/simulation/BeltRiders.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/simulation/OreDebris.h"

namespace Stonvik {

namespace {

// A shard rests on the belt when its centre is within this of one radius above the surface...
constexpr float RestHeightTolerance = 0.03f;
// ...and it moves up or down slower than this (world units per second); along the belt slower than
// this counts as still.
constexpr float RestSpeed = 0.1f;
// Under strong gravity a shard lying on the belt still hops a little every step: each step's fall is
// faster than the speed below which Box2D lets nothing bounce. A shard landing from any height comes
// down far faster than this share of one step's fall.
constexpr float RestHopShare = 0.5f;
// A tooth face this close behind a shard's back is pushing it.
constexpr float PushTolerance = 0.03f;
// Lumps and medium shards lower than this above the belt (plus their reach) may meet a rider.
constexpr float ObstacleHeight = 0.3f;
// A shard moving along the belt rolls on it, not slides, when its outline slips over the belt slower
// than this (world units per second) plus this share of its speed. The solver's contact point lies
// halfway through the overlap it leaves between resting shapes: a shard that landed from a fall rests
// overlapping the belt by the solver's slop (half a hundredth), so it touches this far inside its
// outline, and a rolling shard's outline still slips by a few hundredths of its speed.
constexpr float RollSlip = 0.02f;
constexpr float RollSlipShare = 0.04f;
constexpr float RollContactInset = 0.0025f;
// So slow, what is left of a shard's roll is a few hundredths of a unit: it lies still from then on.
constexpr float RollStopSpeed = 0.02f;
constexpr float DegreesPerRadian = 57.29578f;

// Degrees per second of a shard rolling at `speed` about a contact point `arm` below its centre.
float RollingSpin(float speed, float arm) {
    return -speed / arm * DegreesPerRadian;
}

}  // namespace

inline Engine::Rigidbody2D* BeltRiders::BodyOf(Slot& slot, OreDebris& shard) {
    Engine::Rigidbody2D* body = slot.body.Get();
    if (body == nullptr) {
        body = shard.Body();
        slot.body = Engine::Handle<Engine::Rigidbody2D>(body);
    }
    return body;
}

void BeltRiders::Step(ObjectPool& pool, const Line& line, const std::vector<Tooth>& teeth) {
    count = 0;
    if (line.zone == nullptr) {
        return;
    }
    // Room kept for every small object the pool holds, so a warm step allocates nothing: it grows only
    // in the step after the pool itself grew.
    if (slots.size() < pool.Objects(ObjectPool::OreSize::SMALL_ORE).size()) {
        slots.resize(pool.Objects(ObjectPool::OreSize::SMALL_ORE).size());
    }
    FindObstacles(pool, line);
    const Box zone = BoxOf(*line.zone);
    // By index, the size read anew each time: a payment may level the player up, and whatever follows
    // from that may grow the pool's list or even refill it with another ore's shards.
    const ObjectPool::ObjectList& smalls = pool.Objects(ObjectPool::OreSize::SMALL_ORE);
    for (std::size_t i = 0; i < smalls.size(); ++i) {
        Engine::SceneObject* object = smalls[i].Get();
        if (object == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        if (i >= slots.size()) {
            slots.resize(i + 1);  // the pool grew during this step
        }
        Slot& slot = slots[i];
        OreDebris* shard = slot.shard.Get();
        // A live shard part stays on the object it was found on, so the same object means the same shard.
        if (shard == nullptr || slot.object != object) {
            shard = Bind(slot, *object);
            if (shard == nullptr) {
                continue;
            }
        }
        Engine::Rigidbody2D* body = BodyOf(slot, *shard);
        if (body == nullptr) {
            continue;
        }
        const float radius = slot.radius;
        if (shard->Riding()) {
            const Engine::Vector2 at = object->Transform().Position();
            if (NearObstacle(at.x, radius)) {
                const bool pushed = shard->pushedBy >= 0;
                const float speed = pushed ? line.toothSpeed : shard->rollSpeed;
                shard->StopRiding({speed, 0}, pushed ? 0.0f : RollingSpin(speed, shard->rollArm));
                continue;
            }
            Carry(*shard, radius, at, line, teeth, zone);
        } else if (Board(*shard, *body, radius, line, teeth)) {
            Carry(*shard, radius, object->Transform().Position(), line, teeth, zone);
        } else {
            continue;
        }
        if (shard->Riding()) {
            ++count;
        }
    }
}

OreDebris* BeltRiders::Bind(Slot& slot, Engine::SceneObject& object) {
    OreDebris* shard = object.GetComponent<OreDebris>();
    slot.object = &object;
    slot.shard = Engine::Handle<OreDebris>(shard);
    slot.body = Engine::Handle<Engine::Rigidbody2D>(shard != nullptr ? shard->Body() : nullptr);
    slot.radius = shard != nullptr ? shard->Radius() : 0;
    return shard;
}

void BeltRiders::FindObstacles(ObjectPool& pool, const Line& line) {
    obstacles.clear();
    // Room for the press head and every pooled lump and medium shard: the list grows only with the pool.
    obstacles.reserve(1 + pool.Objects(ObjectPool::OreSize::MEDIUM_ORE).size() +
                      pool.Objects(ObjectPool::OreSize::BIG_ORE).size());
    if (line.pressHead != nullptr && line.pressHead->ActiveInHierarchy()) {
        const Box head = BoxOf(*line.pressHead);
        obstacles.push_back({head.min.x, head.max.x});
    }
    for (ObjectPool::OreSize size : {ObjectPool::OreSize::MEDIUM_ORE, ObjectPool::OreSize::BIG_ORE}) {
        for (const auto& handle : pool.Objects(size)) {
            const Engine::SceneObject* ore = handle.Get();
            if (ore == nullptr || !ore->ActiveInHierarchy()) {
                continue;
            }
            const Engine::Vector2 at = ore->Transform().Position();
            if (at.y - line.oreReach < line.surfaceY + ObstacleHeight) {
                obstacles.push_back({at.x - line.oreReach, at.x + line.oreReach});
            }
        }
    }
}

bool BeltRiders::NearObstacle(float x, float radius) const {
    for (const Span& span : obstacles) {
        if (x + radius >= span.from && x - radius <= span.to) {
            return true;
        }
    }
    return false;
}

bool BeltRiders::Board(OreDebris& shard, Engine::Rigidbody2D& body, float radius, const Line& line,
                       const std::vector<Tooth>& teeth) {
    if (!body.Simulated()) {
        return false;
    }
    const Engine::Vector2 at = body.Position();
    const Engine::Vector2 velocity = body.Velocity();
    const float restY = line.surfaceY + radius;
    const float hop = std::max(RestSpeed, RestHopShare * line.fallPerStep);
    if (std::fabs(at.y - restY) > RestHeightTolerance || std::fabs(velocity.y) > hop) {
        return false;
    }
    // Left of where the teeth come back, on the corner's plate, only the solver moves it on.
    if (at.x - radius < line.startX + line.toothHalfWidth || NearObstacle(at.x, radius)) {
        return false;
    }
    // One the tooth pushes rides on with it; one rolling freely rolls on outside the solver; one still
    // sliding (its contact point slipping over the belt) stays in the solver until it rolls.
    const bool moving = std::fabs(velocity.x) > RestSpeed;
    const int pushing = moving ? ToothPushing(at.x - radius, line, teeth) : -1;
    float roll = 0;
    float arm = radius;
    if (moving && pushing < 0) {
        const float spin = body.AngularVelocity() / DegreesPerRadian;
        if (std::fabs(velocity.x + spin * radius) > RollSlip + RollSlipShare * std::fabs(velocity.x)) {
            return false;
        }
        roll = velocity.x;
        arm = radius - RollContactInset;
    }
    shard.pushedBy = pushing;
    shard.pushedInBuild = line.teethBuild;
    shard.rollSpeed = roll;
    shard.rollArm = arm;
    shard.rollKeptPerStep = RollKeptPerStep(body, arm / radius, line.stepSeconds);
    shard.StartRiding();
    return true;
}

// A round shard rolling on the flat belt, as the solver steps it: damping slows its speed and its spin
// apart, then the belt's friction makes it roll again, the slip shared by its mass and its inertia (a
// disc's: half its mass times its radius squared) about the contact point's arm.
float BeltRiders::RollKeptPerStep(const Engine::Rigidbody2D& body, float armShare, float stepSeconds) {
    const float ownKept = 1.0f / (1.0f + stepSeconds * body.LinearDamping());
    const float spinKept = 1.0f / (1.0f + stepSeconds * body.AngularDamping());
    return ownKept - (ownKept - spinKept) / (1.0f + 2.0f * armShare * armShare);
}

bool BeltRiders::Roll(OreDebris& shard, float radius, Engine::Vector2& at, const Line& line,
                      const std::vector<Tooth>& teeth, Engine::SceneObject*& bumped) {
    float speed = shard.rollSpeed * shard.rollKeptPerStep;
    // So slow, what is left of its roll is a few hundredths of a unit: it lies still from now on.
    if (std::fabs(speed) <= RollStopSpeed) {
        speed = 0;
    }
    at.x += speed * line.stepSeconds;
    Engine::Transform& pose = shard.GameObject().Transform();
    pose.SetRotation(pose.Rotation() + RollingSpin(speed, shard.rollArm) * line.stepSeconds);
    // A slower tooth ahead: the shard bumps into its back and rolls on behind it at its speed.
    for (const Tooth& tooth : teeth) {
        const float back = tooth.x - line.toothHalfWidth;
        if (tooth.x > at.x && back <= at.x + radius) {
            at.x = back - radius;
            speed = std::min(speed, line.toothSpeed);
            bumped = tooth.object;
        }
    }
    if (at.x - radius < line.startX + line.toothHalfWidth) {
        shard.GameObject().Transform().SetPosition(at);
        shard.StopRiding({speed, 0}, RollingSpin(speed, shard.rollArm));
        return false;
    }
    shard.rollSpeed = speed;
    return true;
}

int BeltRiders::ToothPushing(float back, const Line& line, const std::vector<Tooth>& teeth) {
    for (std::size_t i = 0; i < teeth.size(); ++i) {
        // Its face before this step's move.
        const float face = teeth[i].x - line.toothTravel + line.toothHalfWidth;
        if (!teeth[i].jumped && std::fabs(face - back) <= PushTolerance) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int BeltRiders::ToothReaching(float x, float radius, const Line& line, const std::vector<Tooth>& teeth) {
    const float back = x - radius;
    int reaching = -1;
    float nearestFace = 0;
    for (std::size_t i = 0; i < teeth.size(); ++i) {
        const float face = teeth[i].x + line.toothHalfWidth;
        // A tooth behind the shard whose face has come up to its back.
        if (teeth[i].x < x && face >= back && (reaching < 0 || face > nearestFace)) {
            reaching = static_cast<int>(i);
            nearestFace = face;
        }
    }
    return reaching;
}

void BeltRiders::Carry(OreDebris& shard, float radius, Engine::Vector2 at, const Line& line,
                       const std::vector<Tooth>& teeth, const Box& zone) {
    Engine::SceneObject& object = shard.GameObject();
    int pushing = shard.pushedBy;
    if (pushing >= 0 && (shard.pushedInBuild != line.teethBuild ||
                         pushing >= static_cast<int>(teeth.size()) || teeth[pushing].jumped)) {
        pushing = -1;
    }
    bool touched = false;
    const bool rolls = pushing < 0 && shard.rollSpeed != 0;
    Engine::SceneObject* bumped = nullptr;
    if (rolls && !Roll(shard, radius, at, line, teeth, bumped)) {
        return;
    }
    if (pushing < 0) {
        pushing = ToothReaching(at.x, radius, line, teeth);
        touched = pushing >= 0;
    }
    shard.pushedBy = pushing;
    shard.pushedInBuild = line.teethBuild;
    if (pushing < 0 && !rolls) {
        return;
    }
    if (pushing >= 0) {
        shard.rollSpeed = 0;
        at.x = teeth[pushing].x + line.toothHalfWidth + radius;
    }
    object.Transform().SetPosition(at);
    // Bumping into the tooth ahead is a touch, as the solver would report it.
    if (bumped != nullptr) {
        Deliver(object, *bumped, false);
        if (!object.ActiveInHierarchy()) {
            return;
        }
    }
    if (touched) {
        Deliver(object, *teeth[pushing].object, false);
        if (!object.ActiveInHierarchy()) {
            return;
        }
    }
    if (at.x + radius >= zone.min.x && at.x - radius <= zone.max.x && at.y + radius >= zone.min.y &&
        at.y - radius <= zone.max.y) {
        Deliver(object, *line.zone, true);
    }
}

BeltRiders::Box BeltRiders::BoxOf(const Engine::SceneObject& object) {
    const Engine::Vector2 centre = object.Transform().Position();
    const auto* box = object.GetComponent<Engine::BoxCollider2D>();
    if (box == nullptr) {
        return {centre, centre};
    }
    const Engine::Vector2 half = box->Size() * 0.5f;
    const Engine::Vector2 middle = centre + box->Offset();
    return {middle - half, middle + half};
}

void BeltRiders::Deliver(Engine::SceneObject& shard, Engine::SceneObject& other, bool trigger) {
    // Both sides hear it, as they would from the physics.
    Engine::Handle<Engine::SceneObject> otherHandle(&other);
    DeliverTo(shard, other, trigger);
    if (otherHandle.Get() != nullptr) {
        DeliverTo(other, shard, trigger);
    }
}

void BeltRiders::DeliverTo(Engine::SceneObject& receiver, Engine::SceneObject& other, bool trigger) {
    if (!receiver.ActiveInHierarchy() || receiver.IsDestroyed() || other.IsDestroyed()) {
        return;
    }
    for (int i = 0; i < receiver.ComponentCount(); ++i) {
        Engine::Component* component = receiver.ComponentAt(i);
        if (trigger) {
            component->DispatchTriggerEnter(other);
        } else {
            component->DispatchCollisionEnter(other);
        }
    }
}

}  // namespace Stonvik
