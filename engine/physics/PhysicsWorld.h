#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Vector2.h"
#include "engine/physics/CastHit2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Handle.h"

namespace Engine {

class Runtime;
class Rigidbody2D;
class SceneObject;
class Transform;

// The 2D physics of one Runtime, on Box2D. Create one right after the Runtime (it registers itself
// and unregisters when destroyed); Rigidbody2D and Collider2D components find it through Current().
//
// Each fixed step: bodies take poses set by game code, kinematic moves are turned into velocities,
// Box2D steps, dynamic and kinematic bodies write their poses back, and only then the contacts that
// began during the step are delivered as OnCollisionEnter / OnTriggerEnter to every component of both
// objects (and of a compound collider's body object). An event is skipped when either object was
// destroyed or deactivated by an earlier handler. With time scale 0 no step runs at all.
class PhysicsWorld final : public EngineSystem, private b2ContactListener {
  public:
    explicit PhysicsWorld(Runtime& runtime);
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running game; asserts when none was created.
    static PhysicsWorld& Current();
    static bool Exists();

    // World units per second squared; (0, -9.81) by default. Wakes resting bodies so they feel it.
    Vector2 Gravity() const;
    void SetGravity(Vector2 value);
    // Solver passes per step: more is stiffer and slower. 8 and 3 by default.
    void SetIterations(int velocityIterations, int positionIterations);
    int VelocityIterations() const { return velocityIterations; }
    int PositionIterations() const { return positionIterations; }

    // Colliders a circle of `radius` meets when swept from `origin` along `direction` for `distance`
    // world units, nearest first. A zero direction or distance is an overlap test at `origin`.
    // Only colliders whose category is in `layerMask` count; triggers count too.
    std::vector<CastHit2D> CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                      std::uint16_t layerMask = Collider2D::AllLayers);
    // The same into a list the caller keeps (emptied first), so a cast made again and again allocates
    // nothing once the list has held that many hits.
    void CircleCastInto(std::vector<CastHit2D>& hits, Vector2 origin, float radius, Vector2 direction,
                        float distance, std::uint16_t layerMask = Collider2D::AllLayers);
    // Colliders overlapping the circle, each once.
    std::vector<Collider2D*> OverlapCircle(Vector2 center, float radius,
                                           std::uint16_t layerMask = Collider2D::AllLayers);
    // A collider containing the point, or nullptr.
    Collider2D* OverlapPoint(Vector2 point, std::uint16_t layerMask = Collider2D::AllLayers);

    // Brings Box2D up to date with the scene now (attachments, shapes, moved transforms). Steps and
    // queries do this themselves.
    void SyncTransforms();

    // Runs one step as the runtime does; for benchmarks and tools that drive the world themselves.
    void FixedStep(float dt) override;
    void OnSceneUnloaded(Scene& scene) override;

    // The underlying world, for debug drawing and measurements.
    b2World& Box2DWorld() { return *world; }

    // Room for this many more colliders than are registered now, so colliders joining later (a kept
    // object revived) allocate no room; colliders built anew afterwards (a new pooled shard) keep that
    // much room free as they join, in their own frame.
    void ReserveMoreColliders(std::size_t count);
    // The same for bodies (a kept object with its own body, a collector tooth).
    void ReserveMoreBodies(std::size_t count);

  private:
    friend class Rigidbody2D;
    friend class Collider2D;

    struct ContactBegan {
        Handle<Collider2D> first;
        Handle<Collider2D> second;
        bool trigger = false;
    };

    void BeginContact(b2Contact* contact) override;
    bool PairAlreadyTouching(b2Contact* contact, const Collider2D* first, const Collider2D* second) const;
    void WritePosesBack();
    void DeliverContacts();
    void Deliver(const ContactBegan& contact);
    void DeliverToObject(SceneObject& receiver, SceneObject& other, bool trigger);
    void DeliverToBodyOwner(Collider2D& collider, SceneObject& other, bool trigger);
    static bool TakesPart(const Collider2D& collider);
    static Collider2D* ColliderOf(b2Fixture* fixture);
    void WakeAllBodies();

    void Register(Rigidbody2D* body);
    void Unregister(Rigidbody2D* body);
    void Register(Collider2D* collider);
    void Unregister(Collider2D* collider);
    // Kept in step by the components, so the per-step loops pass over pooled pieces without touching them.
    void NoteBodySwitched(const Rigidbody2D& body, bool on);
    // The body became static or stopped being static.
    void NoteBodyType(const Rigidbody2D& body);
    // A kinematic move was asked for: the body takes part in the next step's moves.
    void NoteBodyMoves(const Rigidbody2D& body);
    void NoteColliderLive(const Collider2D& collider, bool live);
    // A body switched on with this collider's shapes on it: an inactive collider must take them off.
    void NoteColliderRecheck(const Collider2D& collider);
    // The collider's shapes or attachment changed: it is synchronized again at the next step.
    void NoteColliderUnsettled(const Collider2D& collider);
    // The world goes away before the components: they let go of their Box2D objects.
    void DetachComponents();

    static PhysicsWorld* current;

    Runtime* runtime;
    std::unique_ptr<b2World> world;
    int velocityIterations = 8;
    int positionIterations = 3;
    bool stepping = false;
    std::vector<Rigidbody2D*> bodies;
    // Registry room kept free for colliders revived in a warm frame (ReserveMoreColliders).
    std::size_t roomForRevived = 0;
    std::size_t roomForRevivedBodies = 0;
    void KeepRoomForRevived();
    void KeepRoomForRevivedBodies();
    std::vector<Collider2D*> colliders;
    // By the same index as `bodies` and `colliders`: whether the Box2D body is switched on, and what a
    // collider needs before a step (ColliderLive, ColliderRecheck bits). Pooled ore waits by the hundred,
    // and reading these is one byte where asking the components is several cache misses each.
    static constexpr std::uint8_t ColliderLive = 1;
    static constexpr std::uint8_t ColliderRecheck = 2;
    std::vector<std::uint8_t> bodySwitchedOn;
    // By the index of `bodies`: a move is pending (MovePosition, MoveRotation). Only the machine's moving
    // parts move so; the step's moves and the velocities given back after them visit only those.
    std::vector<std::uint8_t> bodyMoves;
    // By the index of `bodies`: the Box2D body of a body switched on that is not static, else nullptr. The
    // write-back after a step asks only these whether they are awake, without touching the components.
    std::vector<b2Body*> bodyWritesBack;
    // By the index of `bodies`: the PoseWatch slot of the body's transform (PoseWatch::None when another
    // body watches that transform). A body whose transform has not changed since it took or wrote its
    // pose is passed over at the step's start.
    std::vector<std::uint32_t> bodyPoseSlots;
    void StopWatching(std::size_t index);
    static b2Body* WritesBack(const Rigidbody2D& body, bool switchedOn);
    std::vector<Rigidbody2D*> movedThisStep;
    std::vector<std::uint8_t> colliderNeeds;
    // By the same index: the stamp a collider is settled since (Collider2D::SettledSince, 0 for none),
    // and for one settled on its own object's body the PoseWatch slot of that object's transform
    // (PoseWatch::None otherwise), whose reshape stamp the watch keeps in a flat table. Checking these
    // touches neither the collider nor its object: a busy machine has a hundred settled shards in play.
    std::vector<std::uint64_t> colliderSince;
    std::vector<std::uint32_t> colliderPoseSlot;
    // The rest of a settled collider's check, for one without a slot: its object's transform, and for one
    // on its parent's body (Collider2D::OnParentsBody), settled only while its own object has not moved
    // and no component came or went since its body was found, the scene's components version then. A
    // change of parent on its chain shows in the stamps (its own ReshapedAt, or
    // Transform::NewestParentReshape above it), so pooled ore moving between the pool and the roots, a
    // few times every step, leaves the wheels' teeth settled.
    struct SettledCollider {
        const Transform* pose = nullptr;
        std::uint64_t components = 0;
        bool onParentsBody = false;
    };
    std::vector<SettledCollider> colliderSettled;
    // The settled check of a collider without a slot (on its parent's body, a wheel's tooth).
    bool StillSettledWithoutSlot(std::size_t index, std::uint64_t since, std::uint64_t components) const;
    // The collider takes its object's frame again and is settled anew (or not).
    void Resync(std::size_t index, std::uint8_t needs, std::uint64_t hierarchy, std::uint64_t components);
    // A slot given up: no collider may check against it once another transform takes it.
    void ForgetPoseSlot(std::uint32_t slot);
    std::vector<ContactBegan> began;
    bool deliveringContacts = false;
    std::vector<Handle<Component>> receivers;
};

}  // namespace Engine
