/*
 * Runs a Box2D world for the scene and keeps both sides in step. Rigidbody2D and Collider2D
 * objects register here, and each has one row across several parallel arrays, so the step's loops
 * read flat data. FixedStep pulls transforms and shapes into Box2D, applies pending moves, steps,
 * writes poses back and only then delivers the contacts that BeginContact queued. Queries call
 * SyncTransforms first, so they see the scene as it is now. The Note functions and the stamps tell
 * SyncTransforms which rows it may skip. One world exists at a time, created after the Runtime.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Assert.h"
#include "engine/core/KeepRoom.h"
#include "engine/core/Runtime.h"
#include "engine/physics/FixtureQuery.h"
#include "engine/physics/PairGate.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/PoseWatch.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Room for the contacts of a busy step, so the buffers do not grow during play: a late machine begins
// up to about 300 in one step.
constexpr std::size_t ExpectedContactsPerStep = 1024;
constexpr float DefaultGravity = -9.81f;

// Tests only the fixture's category. The fixture's own mask plays no part in queries, unlike in
// collisions, where both sides must agree.
bool InMask(const b2Fixture* fixture, std::uint16_t layerMask) {
    return (fixture->GetFilterData().categoryBits & layerMask) != 0;
}

b2AABB CircleBounds(b2Vec2 center, float radius) {
    b2AABB bounds;
    bounds.lowerBound = center - b2Vec2(radius, radius);
    bounds.upperBound = center + b2Vec2(radius, radius);
    return bounds;
}

}  // namespace

PhysicsWorld* PhysicsWorld::current = nullptr;

PhysicsWorld::PhysicsWorld() : PhysicsWorld(Runtime::Current()) {}

PhysicsWorld::PhysicsWorld(Runtime& owner)
    : runtime(&owner), world(std::make_unique<b2World>(b2Vec2(0, DefaultGravity))) {
    ENGINE_ASSERT(current == nullptr,
                  "A PhysicsWorld already exists. Create one per Runtime and destroy it with the Runtime.");
    current = this;
    PairGate::Prepare();
    world->SetContactListener(this);
    began.reserve(ExpectedContactsPerStep);
    receivers.reserve(16);
    runtime->AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    // The runtime may already be gone when the world is torn down after it.
    if (Runtime::Exists() && &Runtime::Current() == runtime) {
        runtime->RemoveSystem(this);
    }
    // The components may outlive this object. They are cut loose here, before the b2World member
    // is destroyed, or they would later hand dead fixtures and bodies to Box2D.
    DetachComponents();
    world->SetContactListener(nullptr);
    current = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() {
    ENGINE_ASSERT(current != nullptr,
                  "No PhysicsWorld exists. Create an Engine::PhysicsWorld right after the Runtime.");
    return *current;
}

bool PhysicsWorld::Exists() {
    return current != nullptr;
}

Vector2 PhysicsWorld::Gravity() const {
    return PhysicsMath::FromB2(world->GetGravity());
}

// Sleeping bodies are not integrated, so without the wake-up they would stay at rest whatever the
// new gravity is.
void PhysicsWorld::SetGravity(Vector2 value) {
    world->SetGravity(PhysicsMath::ToB2(value));
    WakeAllBodies();
}

void PhysicsWorld::SetIterations(int velocity, int position) {
    ENGINE_ASSERT(velocity > 0 && position > 0, "Solver iterations must be at least 1 each.");
    velocityIterations = velocity;
    positionIterations = position;
}

// Brings Box2D up to date with the scene: bodies first, then colliders. It runs before each step
// and query, so it must be cheap when nothing changed: rows that are off or whose stamps show no
// change are skipped. It must not run while Box2D is stepping.
void PhysicsWorld::SyncTransforms() {
    ENGINE_ASSERT(!stepping, "The physics world was changed during its own step. Wait for the step to end.");
    // Index loops: a collider that reattaches never adds or removes registrations.
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (bodySwitchedOn[i] == 0) {
            continue;
        }
        const std::uint32_t slot = bodyPoseSlots[i];
        // Without a slot of its own the body has no record of changes to its Transform, so the
        // pose is taken on each sync.
        if (slot == PoseWatch::None) {
            bodies[i]->TakePoseFromTransform();
        } else if (PoseWatch::MayDiffer(slot)) {
            bodies[i]->TakePoseFromTransform();
            PoseWatch::Settle(slot);
        }
    }
    const std::uint64_t hierarchy = runtime->SceneManager().HierarchyVersion();
    const std::uint64_t components = runtime->SceneManager().ComponentsVersion();
    // One stamp stands for all objects with children: a reshape there can change the scale of any
    // collider below, so a row settled before it has to be looked at again.
    const std::uint64_t parentReshape = Transform::NewestParentReshape();
    // Most colliders are settled shards: their check reads three flat arrays and the watch's stamps.
    // The arrays are read through pointers taken again after each resync, which may register bodies.
    const std::uint8_t* needsOf = colliderNeeds.data();
    const std::uint64_t* sinceOf = colliderSince.data();
    const std::uint32_t* slotOf = colliderPoseSlot.data();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const std::uint8_t needs = needsOf[i];
        if (needs == 0) {
            continue;
        }
        // A recheck flag skips these tests and goes straight to Resync. A `since` of 0 does the
        // same: that collider has to be looked at each time.
        if (needs == ColliderLive) {
            const std::uint64_t since = sinceOf[i];
            if (since != 0 && parentReshape <= since) {
                const std::uint32_t slot = slotOf[i];
                if (slot != PoseWatch::None ? PoseWatch::ReshapedAt(slot) <= since
                                            : StillSettledWithoutSlot(i, since, components)) {
                    continue;
                }
            }
        }
        Resync(i, needs, hierarchy, components);
        needsOf = colliderNeeds.data();
        sinceOf = colliderSince.data();
        slotOf = colliderPoseSlot.data();
    }
}

// The settled test for colliders without a pose slot. One on its parent's body must also not have
// moved, as that shifts its frame, and no component may have come or gone, as a nearer Rigidbody2D
// would take it over.
bool PhysicsWorld::StillSettledWithoutSlot(std::size_t index, std::uint64_t since,
                                           std::uint64_t components) const {
    const SettledCollider& settled = colliderSettled[index];
    return settled.pose->ReshapedAt() <= since &&
           (!settled.onParentsBody || (settled.components == components && settled.pose->MovedAt() <= since));
}

void PhysicsWorld::Resync(std::size_t index, std::uint8_t needs, std::uint64_t hierarchy,
                          std::uint64_t components) {
    // Cleared before Synchronize, so that a recheck asked for during the call is not lost.
    colliderNeeds[index] = needs & ColliderLive;
    Collider2D& collider = *colliders[index];
    collider.Synchronize(hierarchy);
    SettledCollider& settled = colliderSettled[index];
    const std::uint64_t since = collider.SettledSince();
    // Must be written after Synchronize: a rebuild in there goes through MarkShapeDirty, which
    // sets this same entry to 0.
    colliderSince[index] = since;
    settled.onParentsBody = since != 0 && collider.OnParentsBody();
    settled.components = components;
    // The slot path in SyncTransforms tests only ReshapedAt, so a collider on its parent's body
    // gets no slot and takes the fuller test in StillSettledWithoutSlot.
    colliderPoseSlot[index] =
        since != 0 && !settled.onParentsBody ? settled.pose->PoseWatchSlot() : PoseWatch::None;
}

// A released slot may be claimed for another Transform, whose stamps would then vouch for the
// wrong collider. Each row that used it goes back to unsettled, and its next Resync looks for a
// slot anew.
void PhysicsWorld::ForgetPoseSlot(std::uint32_t slot) {
    for (std::size_t i = 0; i < colliderPoseSlot.size(); ++i) {
        if (colliderPoseSlot[i] == slot) {
            colliderPoseSlot[i] = PoseWatch::None;
            colliderSince[i] = 0;
        }
    }
}

void PhysicsWorld::FixedStep(float dt) {
    SyncTransforms();
    movedThisStep.clear();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // A move asked of a switched-off body keeps its flag and waits for a step in which the
        // body is on.
        if (bodyMoves[i] != 0 && bodySwitchedOn[i] != 0) {
            bodyMoves[i] = 0;
            bodies[i]->ApplyPendingMoves(dt);
            movedThisStep.push_back(bodies[i]);
        }
    }
    stepping = true;
    world->Step(dt, velocityIterations, positionIterations);
    stepping = false;
    // Only a move gives a body a velocity to give back, in the same order as the moves.
    for (Rigidbody2D* body : movedThisStep) {
        body->RestoreVelocitiesAfterMoves();
    }
    // Poses go back before contacts are delivered, so handlers see the objects where this step
    // left them. `stepping` is off by now, which lets handlers query the world.
    WritePosesBack();
    DeliverContacts();
}

void PhysicsWorld::OnSceneUnloaded(Scene& scene) {
    (void)scene;
    // Contacts of a scene that is gone have no one left to hear them.
    began.clear();
}

// Box2D calls this in the middle of a step, when the world is locked. The pair is therefore only
// queued, and handlers run in DeliverContacts. A contact counts as a trigger if either fixture is
// a sensor.
void PhysicsWorld::BeginContact(b2Contact* contact) {
    Collider2D* first = ColliderOf(contact->GetFixtureA());
    Collider2D* second = ColliderOf(contact->GetFixtureB());
    if (first == nullptr || second == nullptr || PairAlreadyTouching(contact, first, second)) {
        return;
    }
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    began.push_back(ContactBegan{first, second, trigger});
}

bool PhysicsWorld::PairAlreadyTouching(b2Contact* contact, const Collider2D* first,
                                       const Collider2D* second) const {
    // Colliders of one piece each have one contact per pair; only split polygons can touch twice.
    if (first->fixtures.size() < 2 && second->fixtures.size() < 2) {
        return false;
    }
    // Fixtures of one collider share one body, so this body's list holds each contact the pair can
    // have. If two pieces of one polygon land on the same box, the first contact is queued; the
    // second finds it touching here and is dropped.
    for (b2ContactEdge* edge = contact->GetFixtureA()->GetBody()->GetContactList(); edge != nullptr;
         edge = edge->next) {
        b2Contact* other = edge->contact;
        // Box2D marks the new contact as touching before it reports it, so it must not count as
        // its own earlier touch.
        if (other == contact || !other->IsTouching()) {
            continue;
        }
        const Collider2D* a = ColliderOf(other->GetFixtureA());
        const Collider2D* b = ColliderOf(other->GetFixtureB());
        if ((a == first && b == second) || (a == second && b == first)) {
            return true;
        }
    }
    return false;
}

void PhysicsWorld::WritePosesBack() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // Sleeping bodies have not moved; static ones never do.
        const b2Body* body = bodyWritesBack[i];
        if (body != nullptr && body->IsAwake()) {
            bodies[i]->WritePoseToTransform();
            // The pose just written came from Box2D, so it is marked as seen and the next sync
            // does not feed it back.
            if (bodyPoseSlots[i] != PoseWatch::None) {
                PoseWatch::Settle(bodyPoseSlots[i]);
            }
        }
    }
}

void PhysicsWorld::DeliverContacts() {
    // Handlers may query the world or even step it. A step taken from a handler adds its contacts to
    // the end of this same queue, and this loop delivers them too, each exactly once.
    if (deliveringContacts) {
        return;
    }
    deliveringContacts = true;
    for (std::size_t i = 0; i < began.size(); ++i) {
        // A copy: a nested step may grow the queue and move its elements.
        const ContactBegan contact = began[i];
        Deliver(contact);
    }
    began.clear();
    deliveringContacts = false;
}

bool PhysicsWorld::TakesPart(const Collider2D& collider) {
    return collider.IsActiveAndEnabled() && !collider.IsDestroyed();
}

void PhysicsWorld::Deliver(const ContactBegan& contact) {
    Collider2D* first = contact.first.Get();
    Collider2D* second = contact.second.Get();
    // An earlier handler of this batch may have pooled, disabled or destroyed either side.
    if (first == nullptr || second == nullptr || !TakesPart(*first) || !TakesPart(*second)) {
        return;
    }
    SceneObject& firstObject = first->GameObject();
    SceneObject& secondObject = second->GameObject();
    // Each side hears of the other collider's own object, not of the body it rides on: a wheel's
    // tooth is passed as the tooth. After each object its body's owner is told, if that is another
    // object.
    DeliverToObject(firstObject, secondObject, contact.trigger);
    DeliverToBodyOwner(*first, secondObject, contact.trigger);
    DeliverToObject(secondObject, firstObject, contact.trigger);
    DeliverToBodyOwner(*second, firstObject, contact.trigger);
}

void PhysicsWorld::DeliverToBodyOwner(Collider2D& collider, SceneObject& other, bool trigger) {
    // A compound body hears what its child colliders touch (a wheel hears ore hitting its teeth).
    Rigidbody2D* body = collider.AttachedRigidbody();
    if (body != nullptr && !collider.attachedToOwnObject) {
        DeliverToObject(body->GameObject(), other, trigger);
    }
}

void PhysicsWorld::DeliverToObject(SceneObject& receiver, SceneObject& other, bool trigger) {
    if (!receiver.ActiveInHierarchy() || receiver.IsDestroyed() || other.IsDestroyed()) {
        return;
    }
    // Copy the list first: a handler may add components or destroy this object.
    std::size_t start = receivers.size();
    for (int i = 0; i < receiver.ComponentCount(); ++i) {
        receivers.emplace_back(receiver.ComponentAt(i));
    }
    Handle<SceneObject> otherHandle(&other);
    for (std::size_t i = start; i < receivers.size(); ++i) {
        Component* component = receivers[i].Get();
        if (component == nullptr || otherHandle.Get() == nullptr) {
            continue;
        }
        if (trigger) {
            component->DispatchTriggerEnter(other);
        } else {
            component->DispatchCollisionEnter(other);
        }
    }
    // `receivers` serves as a stack. A handler that causes another delivery adds its entries after
    // this call's and cuts them off again, so the range from `start` stays whole and the buffer is
    // reused.
    receivers.resize(start);
}

// Reads back the pointer that AddCircle and AddPolygon store in each fixture; a fixture made
// without one gives null.
Collider2D* PhysicsWorld::ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

void PhysicsWorld::WakeAllBodies() {
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody && body->IsEnabled()) {
            body->SetAwake(true);
        }
    }
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::uint16_t layerMask) {
    std::vector<Collider2D*> found;
    for (const CastHit2D& hit : CircleCast(center, radius, Vector2::Zero(), 0, layerMask)) {
        found.push_back(hit.collider);
    }
    return found;
}

// Returns the collider of the first fixture the broad phase offers that holds the point, so among
// overlapping colliders the choice follows no order of distance or layer. The box is only
// b2_epsilon wide on each side, since TestPoint does the real test.
Collider2D* PhysicsWorld::OverlapPoint(Vector2 point, std::uint16_t layerMask) {
    SyncTransforms();
    b2Vec2 at = PhysicsMath::ToB2(point);
    Collider2D* found = nullptr;
    FixtureQuery query([&](b2Fixture* fixture) {
        if (InMask(fixture, layerMask) && fixture->TestPoint(at)) {
            found = ColliderOf(fixture);
            return false;
        }
        return true;
    });
    world->QueryAABB(&query, CircleBounds(at, b2_epsilon));
    return found;
}

std::vector<CastHit2D> PhysicsWorld::CircleCast(Vector2 origin, float radius, Vector2 direction,
                                                float distance, std::uint16_t layerMask) {
    std::vector<CastHit2D> hits;
    CircleCastInto(hits, origin, radius, direction, distance, layerMask);
    return hits;
}

// Sweeps a circle and fills `hits` with at most one entry per collider, nearest first. The
// direction's length does not matter; a zero direction or a distance of 0 or less leaves only the
// overlap test at the start. Clearing `hits` instead of replacing it lets a caller reuse its
// memory.
void PhysicsWorld::CircleCastInto(std::vector<CastHit2D>& hits, Vector2 origin, float radius,
                                  Vector2 direction, float distance, std::uint16_t layerMask) {
    hits.clear();
    SyncTransforms();
    Vector2 heading = direction.Normalized();
    bool sweeps = distance > 0 && heading.Length() > 0;
    b2Vec2 start = PhysicsMath::ToB2(origin);
    b2Vec2 travel = sweeps ? PhysicsMath::ToB2(heading * distance) : b2Vec2_zero;

    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform circleAtStart(start, b2Rot(0));
    // The box covers the whole sweep: radius 1 from (0, 0) along x for 10 gives (-1, -1) to (11,
    // 1).
    b2AABB bounds = CircleBounds(start, radius);
    bounds.Combine(CircleBounds(start + travel, radius));

    // Keeps one hit per collider, the nearest: pieces of a split polygon met at 5 and at 3 leave
    // the hit at 3.
    auto record = [&](Collider2D* collider, const CastHit2D& hit) {
        auto same = std::find_if(hits.begin(), hits.end(),
                                 [&](const CastHit2D& h) { return h.collider == collider; });
        if (same == hits.end()) {
            hits.push_back(hit);
        } else if (hit.distance < same->distance) {
            *same = hit;
        }
    };
    FixtureQuery query([&](b2Fixture* fixture) {
        Collider2D* collider = ColliderOf(fixture);
        if (collider == nullptr || !InMask(fixture, layerMask)) {
            return true;
        }
        const b2Shape* shape = fixture->GetShape();
        const b2Transform& bodyPose = fixture->GetBody()->GetTransform();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            // Touching at the start beats anything further along, so no cast is needed. Such a hit
            // has distance 0, the origin as its point and a zero normal.
            if (b2TestOverlap(shape, child, &circle, 0, bodyPose, circleAtStart)) {
                record(collider, CastHit2D{collider, origin, Vector2::Zero(), 0, 0});
                continue;
            }
            if (!sweeps) {
                continue;
            }
            b2ShapeCastInput input;
            input.proxyA.Set(shape, child);
            input.proxyB.Set(&circle, 0);
            input.transformA = bodyPose;
            input.transformB = circleAtStart;
            // Only the circle moves, so lambda is the fraction of `travel` covered at impact: 0.25
            // of a distance of 8 is a hit at 2.
            input.translationB = travel;
            b2ShapeCastOutput output;
            if (b2ShapeCast(&output, &input) && output.lambda <= 1.0f) {
                record(collider, CastHit2D{collider, PhysicsMath::FromB2(output.point),
                                           PhysicsMath::FromB2(output.normal), output.lambda * distance,
                                           output.lambda});
            }
        }
        return true;
    });
    world->QueryAABB(&query, bounds);
    // Nearest first, hits at one distance in the order found. An insertion sort: as stable as
    // std::stable_sort without its buffer, and a cast meets a handful of shapes.
    for (std::size_t i = 1; i < hits.size(); ++i) {
        const CastHit2D hit = hits[i];
        std::size_t at = i;
        for (; at > 0 && hit.distance < hits[at - 1].distance; --at) {
            hits[at] = hits[at - 1];
        }
        hits[at] = hit;
    }
}

// Keeps the larger request instead of adding up: 50 and then 30 leaves 50.
void PhysicsWorld::ReserveMoreBodies(std::size_t count) {
    roomForRevivedBodies = std::max(roomForRevivedBodies, count);
    KeepRoomForRevivedBodies();
}

void PhysicsWorld::KeepRoomForRevivedBodies() {
    // Every body may move in one step.
    KeepRoomInStep(bodies.size(), roomForRevivedBodies, bodies, bodySwitchedOn, bodyMoves, bodyWritesBack,
                   bodyPoseSlots, movedThisStep);
    PoseWatch::ReserveMore(static_cast<std::uint32_t>(roomForRevivedBodies));
}

// Adds one row to each body array. The flags are read from the body now, because the Note
// functions ignore a body that is not registered yet. A Transform carries one slot, so a second
// body on it gets none.
void PhysicsWorld::Register(Rigidbody2D* body) {
    body->registryIndex = static_cast<int>(bodies.size());
    bodies.push_back(body);
    bodySwitchedOn.push_back(body->BodyEnabled() ? 1 : 0);
    bodyMoves.push_back(body->hasMovePosition || body->hasMoveRotation ? 1 : 0);
    bodyWritesBack.push_back(WritesBack(*body, body->BodyEnabled()));
    Transform& pose = body->Transform();
    std::uint32_t slot = PoseWatch::None;
    if (pose.PoseWatchSlot() == PoseWatch::None) {
        slot = PoseWatch::Claim();
        pose.SetPoseWatch(slot);
    }
    bodyPoseSlots.push_back(slot);
    if (!body->Revived()) {
        KeepRoomForRevivedBodies();
    }
}

void PhysicsWorld::StopWatching(std::size_t index) {
    const std::uint32_t slot = bodyPoseSlots[index];
    if (slot != PoseWatch::None) {
        bodies[index]->Transform().SetPoseWatch(PoseWatch::None);
        PoseWatch::Release(slot);
        ForgetPoseSlot(slot);
    }
}

// The body to copy poses from, or nullptr where there is nothing to write: static bodies do not
// move and switched-off ones are not stepped.
b2Body* PhysicsWorld::WritesBack(const Rigidbody2D& body, bool switchedOn) {
    return switchedOn && body.type != BodyType::Static ? body.body : nullptr;
}

// Removes a row by moving the last one into its place: with five bodies, taking out index 1 puts
// row 4 there and leaves four rows. All the arrays must do the same or rows would mix. A second
// call finds index -1 and does nothing.
void PhysicsWorld::Unregister(Rigidbody2D* body) {
    if (body->registryIndex < 0) {
        return;
    }
    auto index = static_cast<std::size_t>(body->registryIndex);
    // Has to come before the swap, while `index` still points at this body's slot and Transform.
    StopWatching(index);
    Rigidbody2D* last = bodies.back();
    bodies[index] = last;
    bodySwitchedOn[index] = bodySwitchedOn.back();
    bodyMoves[index] = bodyMoves.back();
    bodyWritesBack[index] = bodyWritesBack.back();
    bodyPoseSlots[index] = bodyPoseSlots.back();
    last->registryIndex = body->registryIndex;
    bodies.pop_back();
    bodySwitchedOn.pop_back();
    bodyMoves.pop_back();
    bodyWritesBack.pop_back();
    bodyPoseSlots.pop_back();
    // A body destroyed from a contact handler must not be given its velocity back.
    std::erase(movedThisStep, body);
    // Last on purpose: if the body was itself the last row, the swap has just written its old
    // index back.
    body->registryIndex = -1;
}

void PhysicsWorld::ReserveMoreColliders(std::size_t count) {
    roomForRevived = std::max(roomForRevived, count);
    KeepRoomForRevived();
}

void PhysicsWorld::KeepRoomForRevived() {
    KeepRoomInStep(colliders.size(), roomForRevived, colliders, colliderNeeds, colliderSince,
                   colliderPoseSlot, colliderSettled);
}

// A `since` of 0 sends the collider through Resync on its first sync once it is live. The address
// of its Transform is kept in the row.
void PhysicsWorld::Register(Collider2D* collider) {
    collider->registryIndex = static_cast<int>(colliders.size());
    colliders.push_back(collider);
    colliderNeeds.push_back(collider->IsActiveAndEnabled() ? ColliderLive : 0);
    colliderSince.push_back(0);
    colliderPoseSlot.push_back(PoseWatch::None);
    colliderSettled.push_back({&collider->GameObject().Transform(), 0, false});
    if (!collider->Revived()) {
        KeepRoomForRevived();
    }
}

// Swaps with the last row as for bodies; the moved collider's index has to follow.
void PhysicsWorld::Unregister(Collider2D* collider) {
    if (collider->registryIndex < 0) {
        return;
    }
    auto index = static_cast<std::size_t>(collider->registryIndex);
    Collider2D* last = colliders.back();
    colliders[index] = last;
    colliderNeeds[index] = colliderNeeds.back();
    colliderSince[index] = colliderSince.back();
    colliderPoseSlot[index] = colliderPoseSlot.back();
    colliderSettled[index] = colliderSettled.back();
    last->registryIndex = collider->registryIndex;
    colliders.pop_back();
    colliderNeeds.pop_back();
    colliderSince.pop_back();
    colliderPoseSlot.pop_back();
    colliderSettled.pop_back();
    collider->registryIndex = -1;
}

void PhysicsWorld::NoteBodySwitched(const Rigidbody2D& body, bool on) {
    if (body.registryIndex >= 0) {
        bodySwitchedOn[static_cast<std::size_t>(body.registryIndex)] = on ? 1 : 0;
        bodyWritesBack[static_cast<std::size_t>(body.registryIndex)] = WritesBack(body, on);
    }
}

void PhysicsWorld::NoteBodyType(const Rigidbody2D& body) {
    if (body.registryIndex >= 0) {
        const auto index = static_cast<std::size_t>(body.registryIndex);
        bodyWritesBack[index] = WritesBack(body, bodySwitchedOn[index] != 0);
    }
}

// The flag stays set until a FixedStep finds the body switched on and applies the move.
void PhysicsWorld::NoteBodyMoves(const Rigidbody2D& body) {
    if (body.registryIndex >= 0) {
        bodyMoves[static_cast<std::size_t>(body.registryIndex)] = 1;
    }
}

void PhysicsWorld::NoteColliderLive(const Collider2D& collider, bool live) {
    if (collider.registryIndex >= 0) {
        std::uint8_t& needs = colliderNeeds[static_cast<std::size_t>(collider.registryIndex)];
        needs = live ? (needs | ColliderLive) : (needs & ~ColliderLive);
    }
}

// Gets even an inactive collider one pass through Resync, where Synchronize can drop shapes kept
// on a body that is now switched on.
void PhysicsWorld::NoteColliderRecheck(const Collider2D& collider) {
    if (collider.registryIndex >= 0) {
        colliderNeeds[static_cast<std::size_t>(collider.registryIndex)] |= ColliderRecheck;
    }
}

void PhysicsWorld::NoteColliderUnsettled(const Collider2D& collider) {
    if (collider.registryIndex >= 0) {
        colliderSince[static_cast<std::size_t>(collider.registryIndex)] = 0;
    }
}

// Cuts all components loose without destroying anything in Box2D, because the b2World frees its
// bodies and fixtures itself. With `world` null a collider's later OnDestroy, destructor and
// Synchronize do nothing.
void PhysicsWorld::DetachComponents() {
    for (Collider2D* collider : colliders) {
        collider->fixtures.clear();
        collider->ownStaticBody = nullptr;
        collider->world = nullptr;
        collider->registryIndex = -1;
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        StopWatching(i);
        bodies[i]->ForgetWorld();
        bodies[i]->registryIndex = -1;
    }
    colliders.clear();
    bodies.clear();
    colliderNeeds.clear();
    colliderSince.clear();
    colliderPoseSlot.clear();
    colliderSettled.clear();
    bodySwitchedOn.clear();
    bodyMoves.clear();
    bodyWritesBack.clear();
    bodyPoseSlots.clear();
    movedThisStep.clear();
}

}  // namespace Engine

// Box2D times every step, island and solver pass for its profile, reading the clock each time (about a
// tenth of a busy step). Nothing reads that profile, so these definitions take the place of the
// library's own: the program's symbols come first when the library calls its timer, and the clock is
// not read at all.
b2Timer::b2Timer() {
    Reset();
}

// The start is never read; the timer's fields differ between platforms (the browser's Box2D has none).
void b2Timer::Reset() {}

// Box2D's profile times therefore read zero.
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
