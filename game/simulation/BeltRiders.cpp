#include "game/simulation/BeltRiders.h"

#include <algorithm>
#include <cmath>

#include <limits>

#include "engine/core/Trig.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/simulation/OreBreak.h"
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
// A medium shard lies on the belt when its outline's lowest corner is this close to the belt's top...
constexpr float MediumRestTolerance = 0.03f;
// ...and the tooth pushes it steadily when it moves this close to the tooth's speed (plus this share
// of that speed) and turns slower than this (degrees per second).
constexpr float MediumSpeedTolerance = 0.03f;
constexpr float MediumSpeedShare = 0.05f;
constexpr float MediumTurnTolerance = 5.0f;
// It lies still when it moves slower than this and turns slower than this: a shard still rocking
// after its fall passes through such slow moments only at the top of a rock, and then it turns.
constexpr float MediumStillSpeed = 0.02f;
constexpr float MediumStillTurn = 1.0f;
// Only medium shards whose centre is lower than this over the belt can lie on it.
constexpr float MediumLowHeight = 0.3f;
// The small shards between a tooth and the medium shard it pushes fill a gap of at most this.
constexpr float PushersGap = 0.25f;
// Anything this close to a riding medium shard's outline sends it back to the solver; a falling piece
// this far above it already (a shard thrown hard falls nearly half a unit in one step).
constexpr float ClusterMargin = 0.1f;
constexpr float ClusterFallMargin = 0.6f;
// Small shards this high over the belt may meet a cluster.
constexpr float BeltSmallHeight = 1.2f;
// The solver's polygons keep this skin round their outline.
constexpr float PolygonSkin = 0.01f;
constexpr float RadiansPerDegree = 0.017453292f;
// How far from its centre a medium shard's cluster looks for small shards: its outline, the margin
// and the shards' own size.
constexpr float CandidateReach = 0.5f;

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

inline OreDebris* BeltRiders::ShardAt(std::size_t i, Engine::SceneObject& object) {
    if (i >= slots.size()) {
        slots.resize(i + 1);  // the pool grew during this step
    }
    Slot& slot = slots[i];
    OreDebris* shard = slot.shard.Get();
    // A live shard part stays on the object it was found on, so the same object means the same shard.
    if (shard == nullptr || slot.object != &object) {
        shard = Bind(slot, object);
    }
    return shard;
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
        beltSmalls.reserve(slots.size());
    }
    FindObstacles(pool, line);
    const Box zone = BoxOf(*line.zone);
    CarryMediums(pool, line, teeth, zone);
    // By index, the size read anew each time: a payment may level the player up, and whatever follows
    // from that may grow the pool's list or even refill it with another ore's shards.
    const ObjectPool::ObjectList& smalls = pool.Objects(ObjectPool::OreSize::SMALL_ORE);
    for (std::size_t i = 0; i < smalls.size(); ++i) {
        Engine::SceneObject* object = smalls[i].Get();
        if (object == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        OreDebris* shard = ShardAt(i, *object);
        if (shard == nullptr) {
            continue;
        }
        Slot& slot = slots[i];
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
        } else {
            if (!body->Simulated()) {
                continue;
            }
            const Engine::Vector2 at = body->Position();
            if (!Board(*shard, *body, at, radius, line, teeth)) {
                continue;
            }
            Carry(*shard, radius, object->Transform().Position(), line, teeth, zone);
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
    highObstacles.clear();
    smallObstacleBelowY = line.surfaceY + ObstacleHeight;
    // Room for the press head and every pooled lump and medium shard: the list grows only with the pool.
    const std::size_t pieces = 1 + pool.Objects(ObjectPool::OreSize::MEDIUM_ORE).size() +
                               pool.Objects(ObjectPool::OreSize::BIG_ORE).size();
    obstacles.reserve(pieces);
    highObstacles.reserve(pieces);
    if (line.pressHead != nullptr && line.pressHead->ActiveInHierarchy()) {
        const Box head = BoxOf(*line.pressHead);
        obstacles.push_back({head.min.x, head.max.x, -std::numeric_limits<float>::infinity(), nullptr});
    }
    // Low enough to meet a small rider, or to come down on a riding medium shard within a step.
    const float lowY = line.surfaceY + MediumLowHeight + line.oreReach + ClusterFallMargin;
    for (ObjectPool::OreSize size : {ObjectPool::OreSize::MEDIUM_ORE, ObjectPool::OreSize::BIG_ORE}) {
        for (const auto& handle : pool.Objects(size)) {
            const Engine::SceneObject* ore = handle.Get();
            if (ore == nullptr || !ore->ActiveInHierarchy()) {
                continue;
            }
            const Engine::Vector2 at = ore->Transform().Position();
            const float bottom = at.y - line.oreReach;
            if (bottom < smallObstacleBelowY) {
                obstacles.push_back({at.x - line.oreReach, at.x + line.oreReach, bottom, ore});
            } else if (bottom < lowY) {
                highObstacles.push_back({at.x - line.oreReach, at.x + line.oreReach, bottom, ore});
            }
        }
    }
}

bool BeltRiders::NearObstacle(float x, float radius) const {
    for (const Span& span : obstacles) {
        if (!span.riding && x + radius >= span.from && x - radius <= span.to) {
            return true;
        }
    }
    return false;
}

bool BeltRiders::Board(OreDebris& shard, Engine::Rigidbody2D& body, Engine::Vector2 at, float radius,
                       const Line& line, const std::vector<Tooth>& teeth) {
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
        shard.chainOffset = 0;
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
        at.x = shard.chainOffset != 0 ? teeth[pushing].x + shard.chainOffset
                                      : teeth[pushing].x + line.toothHalfWidth + radius;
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

bool BeltRiders::BindMedium(MediumSlot& slot, Engine::SceneObject& object) {
    slot.object = &object;
    auto* piece = object.GetComponent<OreBreak>();
    auto* body = object.GetComponent<Engine::Rigidbody2D>();
    const auto* polygon = object.GetComponent<Engine::PolygonCollider2D>();
    slot.piece = Engine::Handle<OreBreak>(piece);
    slot.body = Engine::Handle<Engine::Rigidbody2D>(body);
    slot.cornerCount = 0;
    // Only a single outline of a few corners is followed here; any other piece stays in the solver.
    if (polygon == nullptr || polygon->Pieces().size() != 1 || polygon->Pieces().front().size() < 3 ||
        polygon->Pieces().front().size() > slot.corners.size() || polygon->Offset() != Engine::Vector2{}) {
        return false;
    }
    for (const Engine::Vector2& corner : polygon->Pieces().front()) {
        slot.corners[slot.cornerCount++] = corner;
    }
    return piece != nullptr && body != nullptr;
}

void BeltRiders::CarryMediums(ObjectPool& pool, const Line& line, const std::vector<Tooth>& teeth,
                              const Box& zone) {
    const ObjectPool::ObjectList& mediums = pool.Objects(ObjectPool::OreSize::MEDIUM_ORE);
    if (mediumSlots.size() < mediums.size()) {
        mediumSlots.resize(mediums.size());
        candidates.reserve(mediums.size());
    }
    if (!FindCandidates(mediums, line, teeth)) {
        return;
    }
    float fromX = std::numeric_limits<float>::infinity();
    float toX = -std::numeric_limits<float>::infinity();
    for (const Candidate& candidate : candidates) {
        fromX = std::min(fromX, candidate.at.x);
        toX = std::max(toX, candidate.at.x);
    }
    GatherBeltSmalls(pool, line, fromX - CandidateReach, toX + CandidateReach);
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        Candidate& candidate = candidates[c];
        candidate.ok = candidate.kind == Kind::PUSHED ? PushedMayRide(c, line, teeth, zone)
                                                      : StillMayLie(c, line, teeth);
    }
    KeepOnlyWholeGroups();
    for (const Candidate& candidate : candidates) {
        Commit(candidate, line, teeth, zone);
    }
}

bool BeltRiders::FindCandidates(const ObjectPool::ObjectList& mediums, const Line& line,
                                const std::vector<Tooth>& teeth) {
    candidates.clear();
    for (std::size_t i = 0; i < mediums.size() && i < mediumSlots.size(); ++i) {
        Engine::SceneObject* object = mediums[i].Get();
        if (object == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        MediumSlot& slot = mediumSlots[i];
        if (slot.object != object || slot.piece.Get() == nullptr || slot.body.Get() == nullptr) {
            if (!BindMedium(slot, *object)) {
                continue;
            }
        }
        if (slot.cornerCount == 0) {
            continue;
        }
        OreBreak& piece = *slot.piece.Get();
        Engine::Rigidbody2D& body = *slot.body.Get();
        Candidate candidate;
        candidate.index = static_cast<std::uint32_t>(i);
        candidate.riding = piece.Riding();
        // Most are falling or among the wheels: their pose alone tells.
        if (!candidate.riding && object->Transform().Position().y - line.surfaceY > MediumLowHeight) {
            continue;
        }
        if (candidate.riding) {
            const Engine::Transform& pose = object->Transform();
            candidate.at = pose.Position();
            candidate.outline = OutlineAt(slot, candidate.at, pose.Rotation());
            candidate.kind = piece.pushedBy >= 0 ? Kind::PUSHED : Kind::STILL;
            candidate.tooth = piece.pushedBy;
        } else {
            // Only one low on the belt and not turning, lying still or moving with a tooth, is worth a
            // closer look.
            if (!body.Simulated()) {
                continue;
            }
            const Engine::Vector2 at = body.Position();
            const Engine::Vector2 velocity = body.Velocity();
            const float turn = std::fabs(body.AngularVelocity());
            if (at.y - line.surfaceY > MediumLowHeight ||
                std::fabs(velocity.y) > std::max(RestSpeed, RestHopShare * line.fallPerStep) ||
                turn > MediumTurnTolerance) {
                continue;
            }
            if (std::fabs(velocity.x) <= MediumStillSpeed && std::fabs(velocity.y) <= MediumStillSpeed &&
                turn <= MediumStillTurn) {
                candidate.kind = Kind::STILL;
            } else if (std::fabs(velocity.x - line.toothSpeed) <=
                       MediumSpeedTolerance + MediumSpeedShare * line.toothSpeed) {
                candidate.kind = Kind::PUSHED;
                candidate.tooth = ToothBehind(at.x, line, teeth);
                if (candidate.tooth < 0) {
                    continue;
                }
            } else {
                continue;
            }
            candidate.at = at;
            candidate.outline = OutlineAt(slot, at, body.Rotation());
        }
        // Its span tells the others it may be one of their group.
        for (std::vector<Span>* spans : {&obstacles, &highObstacles}) {
            for (Span& span : *spans) {
                if (span.owner == object) {
                    span.candidate = static_cast<int>(candidates.size());
                }
            }
        }
        candidates.push_back(candidate);
    }
    return !candidates.empty();
}

int BeltRiders::ToothBehind(float x, const Line& line, const std::vector<Tooth>& teeth) {
    int behind = -1;
    for (std::size_t i = 0; i < teeth.size(); ++i) {
        const float before = teeth[i].x - line.toothTravel;
        if (!teeth[i].jumped && before < x && (behind < 0 || before > teeth[behind].x - line.toothTravel)) {
            behind = static_cast<int>(i);
        }
    }
    return behind;
}

bool BeltRiders::Mates(const Candidate& a, const Candidate& b) {
    if (a.kind != b.kind || (a.kind == Kind::PUSHED && a.tooth != b.tooth)) {
        return false;
    }
    return a.outline.bounds.max.x + ClusterMargin >= b.outline.bounds.min.x &&
           b.outline.bounds.max.x + ClusterMargin >= a.outline.bounds.min.x;
}

bool BeltRiders::ClearOfOthers(std::size_t c, const Outline& outline) const {
    const Candidate& self = candidates[c];
    const Engine::SceneObject* own = mediumSlots[self.index].object;
    for (const std::vector<Span>* spans : {&obstacles, &highObstacles}) {
        for (const Span& span : *spans) {
            if (span.owner == own || span.bottom >= outline.bounds.max.y + ClusterFallMargin ||
                outline.bounds.max.x + ClusterMargin < span.from ||
                outline.bounds.min.x - ClusterMargin > span.to) {
                continue;
            }
            if (span.candidate < 0 || span.candidate == static_cast<int>(c) ||
                !Mates(self, candidates[static_cast<std::size_t>(span.candidate)])) {
                return false;
            }
        }
    }
    return true;
}

bool BeltRiders::PushedMayRide(std::size_t c, const Line& line, const std::vector<Tooth>& teeth,
                               const Box& zone) {
    Candidate& self = candidates[c];
    const int tooth = self.tooth;
    if (tooth < 0 || tooth >= static_cast<int>(teeth.size()) || teeth[tooth].jumped) {
        return false;
    }
    const OreBreak& piece = *mediumSlots[self.index].piece.Get();
    if (self.riding) {
        if (piece.pushedInBuild != line.teethBuild) {
            return false;
        }
        // Where the tooth takes it in this step; its group moves with it.
        self.to = OutlineAt(mediumSlots[self.index], {teeth[tooth].x + piece.pushOffset, self.at.y},
                            piece.Transform().Rotation());
        if (!ClearOfOthers(c, self.to)) {
            return false;
        }
        for (const BeltSmall& small : beltSmalls) {
            if (!Near(small, self.to, small.riding ? ClusterMargin : ClusterFallMargin)) {
                continue;
            }
            const OreDebris& shard = *small.shard;
            const bool inTheCluster =
                small.riding && shard.pushedBy == tooth && shard.pushedInBuild == line.teethBuild;
            const bool lyingAhead =
                small.riding && shard.pushedBy < 0 && shard.rollSpeed == 0 && small.at.x > self.to.at.x;
            if (!inTheCluster && !lyingAhead) {
                return false;
            }
        }
        return true;
    }
    const Outline& outline = self.outline;
    if (std::fabs(outline.bounds.min.y - line.surfaceY) > MediumRestTolerance ||
        outline.bounds.min.x - ClusterMargin < line.startX + line.toothHalfWidth ||
        outline.bounds.max.x + ClusterMargin >= zone.min.x || !ClearOfOthers(c, outline)) {
        return false;
    }
    // Pushed through the small shards against the tooth's face, or by a medium shard of its group
    // behind it.
    const float face = teeth[tooth].x - line.toothTravel + line.toothHalfWidth;
    int pushers = 0;
    for (const BeltSmall& small : beltSmalls) {
        const Member member = MemberOf(small, self.at, outline, face, tooth, line);
        if (member == Member::REFUSES) {
            return false;
        }
        pushers += member == Member::PUSHER ? 1 : 0;
    }
    if (pushers > 0 && outline.bounds.min.x - face <= PushersGap) {
        return true;
    }
    for (const Candidate& other : candidates) {
        if (&other != &self && other.at.x < self.at.x && Mates(self, other)) {
            return true;
        }
    }
    return false;
}

bool BeltRiders::StillMayLie(std::size_t c, const Line& line, const std::vector<Tooth>& teeth) const {
    const Candidate& self = candidates[c];
    const Outline& outline = self.outline;
    if (!self.riding && (std::fabs(outline.bounds.min.y - line.surfaceY) > MediumRestTolerance ||
                         outline.bounds.min.x - ClusterMargin < line.startX + line.toothHalfWidth)) {
        return false;
    }
    if (!ClearOfOthers(c, outline)) {
        return false;
    }
    // A tooth about to touch it breaks it: that is the solver's to tell.
    for (const Tooth& tooth : teeth) {
        if (tooth.x + line.toothHalfWidth >= outline.bounds.min.x - ClusterMargin &&
            tooth.x - line.toothHalfWidth <= outline.bounds.max.x + ClusterMargin) {
            return false;
        }
    }
    // Only small shards lying still on the belt beside it leave it lying; those still in the solver
    // ride from this step on.
    const float hop = std::max(RestSpeed, RestHopShare * line.fallPerStep);
    for (const BeltSmall& small : beltSmalls) {
        if (!Near(small, outline, ClusterFallMargin)) {
            continue;
        }
        const OreDebris& shard = *small.shard;
        if (small.riding ? shard.pushedBy >= 0 || shard.rollSpeed != 0
                         : self.riding || std::fabs(small.velocity.x) > RestSpeed ||
                               std::fabs(small.velocity.y) > hop ||
                               std::fabs(small.at.y - (line.surfaceY + small.radius)) > RestHeightTolerance) {
            return false;
        }
    }
    return true;
}

bool BeltRiders::Near(const BeltSmall& small, const Outline& outline, float above) {
    return small.at.x + small.radius >= outline.bounds.min.x - ClusterMargin &&
           small.at.x - small.radius <= outline.bounds.max.x + ClusterMargin &&
           small.at.y - small.radius <= outline.bounds.max.y + above;
}

void BeltRiders::KeepOnlyWholeGroups() {
    // A group rides whole or not at all: one that may not ride keeps every medium shard touching it in
    // the solver too.
    for (bool changed = true; changed;) {
        changed = false;
        for (Candidate& candidate : candidates) {
            if (!candidate.ok) {
                continue;
            }
            for (const Candidate& other : candidates) {
                if (!other.ok && Mates(candidate, other)) {
                    candidate.ok = false;
                    changed = true;
                    break;
                }
            }
        }
    }
}

void BeltRiders::Commit(const Candidate& candidate, const Line& line, const std::vector<Tooth>& teeth,
                        const Box& zone) {
    MediumSlot& slot = mediumSlots[candidate.index];
    OreBreak* piece = slot.piece.Get();
    // A payment earlier in this pass may have taken it out of play.
    if (piece == nullptr || !piece->GameObject().ActiveInHierarchy()) {
        return;
    }
    Engine::SceneObject& object = piece->GameObject();
    if (candidate.riding && !candidate.ok) {
        // From now on an obstacle to the riders again: its span was found before this step.
        if (candidate.kind == Kind::PUSHED) {
            piece->StopRiding({line.toothSpeed, 0});
            if (candidate.tooth >= 0) {
                ReleaseClusterAhead(candidate.tooth, line);
            }
        } else {
            piece->StopRiding({0, 0});
        }
    } else if (candidate.riding && candidate.kind == Kind::PUSHED) {
        CarryPushed(*piece, candidate, line, teeth, zone);
    } else if (!candidate.riding && candidate.ok) {
        if (candidate.kind == Kind::PUSHED) {
            BoardPushed(*piece, candidate, line, teeth);
        } else {
            piece->pushedBy = -1;
            piece->StartRiding();
        }
    }
    const bool riding = piece->Riding() && object.ActiveInHierarchy();
    for (Span& span : obstacles) {
        if (span.owner == &object) {
            span.riding = riding;
        }
    }
}

void BeltRiders::BoardPushed(OreBreak& piece, const Candidate& candidate, const Line& line,
                             const std::vector<Tooth>& teeth) {
    const int tooth = candidate.tooth;
    const float face = teeth[tooth].x - line.toothTravel + line.toothHalfWidth;
    const float toothBefore = teeth[tooth].x - line.toothTravel;
    for (const BeltSmall& small : beltSmalls) {
        OreDebris& shard = *small.shard;
        const Member member = MemberOf(small, candidate.at, candidate.outline, face, tooth, line);
        if (shard.Riding() || (member != Member::PUSHER && member != Member::CARRIED)) {
            continue;
        }
        shard.pushedBy = tooth;
        shard.pushedInBuild = line.teethBuild;
        shard.rollSpeed = 0;
        shard.chainOffset = small.at.x - toothBefore;
        shard.StartRiding();
    }
    piece.pushedBy = tooth;
    piece.pushedInBuild = line.teethBuild;
    piece.pushOffset = candidate.at.x - toothBefore;
    piece.StartRiding();
    // It moves with the tooth in this step already, as its cluster does.
    piece.Transform().SetPosition({teeth[tooth].x + piece.pushOffset, candidate.at.y});
}

void BeltRiders::CarryPushed(OreBreak& piece, const Candidate& candidate, const Line& line,
                             const std::vector<Tooth>& teeth, const Box& zone) {
    const int tooth = candidate.tooth;
    const Outline& outline = candidate.to;
    // A still shard lying ahead joins the cluster once the medium shard's front reaches it.
    for (const BeltSmall& small : beltSmalls) {
        OreDebris& shard = *small.shard;
        if (!small.riding || shard.pushedBy >= 0 || shard.rollSpeed != 0 || small.at.x <= outline.at.x ||
            !Near(small, outline, ClusterMargin)) {
            continue;
        }
        const float contact = ContactFromRight(outline, small.at.y, small.radius + PolygonSkin);
        if (small.at.x <= contact) {
            shard.pushedBy = tooth;
            shard.pushedInBuild = line.teethBuild;
            shard.chainOffset = contact - teeth[tooth].x;
        }
    }
    Engine::SceneObject& object = piece.GameObject();
    object.Transform().SetPosition(outline.at);
    if (outline.bounds.max.x + PolygonSkin >= zone.min.x &&
        outline.bounds.min.x - PolygonSkin <= zone.max.x &&
        outline.bounds.max.y + PolygonSkin >= zone.min.y &&
        outline.bounds.min.y - PolygonSkin <= zone.max.y) {
        Deliver(object, *line.zone, true);
        if (!object.ActiveInHierarchy()) {
            ReleaseClusterAhead(tooth, line);
        }
    }
}

void BeltRiders::GatherBeltSmalls(ObjectPool& pool, const Line& line, float fromX, float toX) {
    beltSmalls.clear();
    const ObjectPool::ObjectList& smalls = pool.Objects(ObjectPool::OreSize::SMALL_ORE);
    const auto gather = [&](std::size_t i) {
        Engine::SceneObject* object = i < smalls.size() ? smalls[i].Get() : nullptr;
        if (object == nullptr || !object->ActiveInHierarchy()) {
            return;
        }
        OreDebris* shard = ShardAt(i, *object);
        Engine::Rigidbody2D* body = shard != nullptr ? BodyOf(slots[i], *shard) : nullptr;
        if (body == nullptr) {
            return;
        }
        BeltSmall small;
        small.shard = shard;
        small.radius = slots[i].radius;
        small.riding = shard->Riding();
        if (small.riding) {
            small.at = object->Transform().Position();
        } else if (body->Simulated()) {
            small.at = body->Position();
            small.velocity = body->Velocity();
        } else {
            return;
        }
        if (small.at.y - line.surfaceY < BeltSmallHeight) {
            beltSmalls.push_back(small);
        }
    };
    // Their poses first: only those low over the belt near a candidate are read in full.
    for (std::size_t i = 0; i < smalls.size(); ++i) {
        const Engine::SceneObject* object = smalls[i].Get();
        // Idle shards wait under the pool: their poses are not worth working out.
        if (object == nullptr || !object->ActiveInHierarchy()) {
            continue;
        }
        const Engine::Vector2 at = object->Transform().Position();
        if (at.x >= fromX && at.x <= toX && at.y - line.surfaceY < BeltSmallHeight) {
            gather(i);
        }
    }
}

BeltRiders::Member BeltRiders::MemberOf(const BeltSmall& small, Engine::Vector2 mediumAt,
                                        const Outline& outline, float face, int tooth,
                                        const Line& line) const {
    if (small.at.x + small.radius < outline.bounds.min.x - ClusterMargin ||
        small.at.x - small.radius > outline.bounds.max.x + ClusterMargin ||
        small.at.y - small.radius > outline.bounds.max.y + ClusterFallMargin) {
        return Member::OUTSIDE;
    }
    const OreDebris& shard = *small.shard;
    const bool onBelt = std::fabs(small.at.y - (line.surfaceY + small.radius)) <= RestHeightTolerance;
    if (small.riding) {
        if (shard.pushedBy == tooth && shard.rollSpeed == 0) {
            return Member::PUSHER;
        }
        return shard.pushedBy < 0 && shard.rollSpeed == 0 && small.at.x > mediumAt.x &&
                       small.at.x >
                           ContactFromRight(outline, small.at.y, small.radius + PolygonSkin) + PushTolerance
                   ? Member::LYING
                   : Member::REFUSES;
    }
    const float hop = std::max(RestSpeed, RestHopShare * line.fallPerStep);
    if (std::fabs(small.velocity.y) > hop) {
        return Member::REFUSES;
    }
    const bool withTheTooth = std::fabs(small.velocity.x - line.toothSpeed) <=
                              MediumSpeedTolerance + MediumSpeedShare * line.toothSpeed;
    if (onBelt && std::fabs(small.at.x - small.radius - face) <= PushTolerance) {
        return withTheTooth ? Member::PUSHER : Member::REFUSES;
    }
    if (withTheTooth) {
        return Member::CARRIED;
    }
    // Still on the belt ahead and clear of the medium shard's front: it rides as a still shard.
    return onBelt && std::fabs(small.velocity.x) <= RestSpeed && small.at.x > mediumAt.x &&
                   small.at.x >
                       ContactFromRight(outline, small.at.y, small.radius + PolygonSkin) + PushTolerance
               ? Member::LYING
               : Member::REFUSES;
}

void BeltRiders::ReleaseClusterAhead(int tooth, const Line& line) {
    for (const BeltSmall& small : beltSmalls) {
        OreDebris& shard = *small.shard;
        if (!shard.Riding() || shard.pushedBy != tooth || shard.pushedInBuild != line.teethBuild ||
            shard.chainOffset == 0 || !shard.GameObject().ActiveInHierarchy()) {
            continue;
        }
        // Those against the tooth's face go on with it; the rest moved only with the medium shard.
        const float y = shard.Transform().Position().y;
        if (shard.chainOffset - small.radius - line.toothHalfWidth > PushTolerance ||
            std::fabs(y - (line.surfaceY + small.radius)) > RestHeightTolerance) {
            shard.StopRiding({line.toothSpeed, 0}, RollingSpin(line.toothSpeed, small.radius));
        }
    }
}

BeltRiders::Outline BeltRiders::OutlineAt(const MediumSlot& slot, Engine::Vector2 at, float degrees) {
    const Engine::Trig::SineCosine turn = Engine::Trig::SinCos(degrees * RadiansPerDegree);
    Outline outline;
    outline.at = at;
    outline.cornerCount = slot.cornerCount;
    outline.bounds = {at, at};
    for (int i = 0; i < slot.cornerCount; ++i) {
        const Engine::Vector2 local = slot.corners[i];
        const Engine::Vector2 corner{at.x + turn.cosine * local.x - turn.sine * local.y,
                                     at.y + turn.sine * local.x + turn.cosine * local.y};
        outline.corners[i] = corner;
        outline.bounds.min = {std::min(outline.bounds.min.x, corner.x),
                              std::min(outline.bounds.min.y, corner.y)};
        outline.bounds.max = {std::max(outline.bounds.max.x, corner.x),
                              std::max(outline.bounds.max.y, corner.y)};
    }
    return outline;
}

float BeltRiders::ContactFromRight(const Outline& outline, float y, float radius) {
    float contact = std::numeric_limits<float>::lowest();
    const Engine::Vector2 middle = (outline.bounds.min + outline.bounds.max) * 0.5f;
    for (int i = 0; i < outline.cornerCount; ++i) {
        const Engine::Vector2 a = outline.corners[i];
        const Engine::Vector2 b = outline.corners[(i + 1) % outline.cornerCount];
        // Against the corner.
        const float rise = y - a.y;
        if (std::fabs(rise) <= radius) {
            contact = std::max(contact, a.x + std::sqrt(radius * radius - rise * rise));
        }
        // Against the side, from outside the outline.
        const Engine::Vector2 along = b - a;
        const float length = std::sqrt(along.x * along.x + along.y * along.y);
        if (length <= 0) {
            continue;
        }
        Engine::Vector2 normal{along.y / length, -along.x / length};
        if ((a.x - middle.x) * normal.x + (a.y - middle.y) * normal.y < 0) {
            normal = {-normal.x, -normal.y};
        }
        if (normal.x <= 0 || along.y == 0) {
            continue;
        }
        const float share = (y - radius * normal.y - a.y) / along.y;
        if (share >= 0 && share <= 1) {
            contact = std::max(contact, a.x + share * along.x + radius * normal.x);
        }
    }
    return contact;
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
