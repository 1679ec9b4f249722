#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/physics/ColliderFrame.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {

class PhysicsWorld;
class Rigidbody2D;

// The shape of an object for collisions, triggers and queries. It rides on the Rigidbody2D of its own
// object, else on the nearest one among its parents (a compound body: teeth as children of a wheel),
// else on a static body of its own. Shape changes, scale changes and new parents take effect before
// the next physics step or query.
class Collider2D : public Component {
  public:
    // Every category bit: the default mask (collides with everything).
    static constexpr std::uint16_t AllLayers = 0xFFFF;

    ~Collider2D() override;

    // A trigger reports OnTriggerEnter and lets bodies pass through (the collect zone).
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);
    // Coulomb friction, usually 0..1; 0.4 by default.
    float Friction() const { return friction; }
    void SetFriction(float value);
    // Restitution: 0 is a dead stop, 1 a perfect bounce.
    float Bounciness() const { return bounciness; }
    void SetBounciness(float value);
    // Mass per square world unit; the body's mass is the sum over its colliders unless it sets one.
    float Density() const { return density; }
    void SetDensity(float value);
    // Centre of the shape in the object's local space (before the object's scale).
    Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value);

    // Collision filtering: two colliders touch only when each one's category is in the other's mask.
    std::uint16_t CategoryBits() const { return categoryBits; }
    std::uint16_t MaskBits() const { return maskBits; }
    void SetCollisionFilter(std::uint16_t category, std::uint16_t mask);

    // The body this collider moves with; nullptr when it sits on its own static body.
    Rigidbody2D* AttachedRigidbody() const { return attachedBody.Get(); }
    // Whether a world point lies inside the shape (false while the collider is inactive).
    bool OverlapPoint(Vector2 worldPoint) const;
    // Box2D fixtures made for the shape now (polygons split into convex pieces of up to 8 points).
    int FixtureCount() const { return static_cast<int>(fixtures.size()); }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Adds the shape's fixtures through AddCircle/AddPolygon; `frame` maps local points to the body.
    virtual void CreateShapes(const ColliderFrame& frame) = 0;
    void AddCircle(const b2Vec2& center, float radius);
    // Points in the body's frame; refused with a warning when they span no area.
    void AddPolygon(const b2Vec2* points, int count);
    // Room for the fixtures the shape makes, made when the shape is set (while the object is built), so
    // a collider's first shapes allocate no room in a later frame (a kept object brought in).
    void ReserveFixtures(std::size_t count) { fixtures.reserve(count); }
    // A shape setting changed: rebuild before the next step or query.
    void MarkShapeDirty() {
        shapeDirty = true;
        NoteUnsettled();
    }

  private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    // Before a step or query: attach to the right body, rebuild the shape if it changed, follow a
    // moved static collider.
    // `hierarchy` is the scene manager's hierarchy version now.
    void Synchronize(std::uint64_t hierarchy);
    // The transform stamp since which Synchronize has nothing to do unless this object or an object with
    // children changes scale or parent: on its body's own object with its shapes built, nothing dirty.
    // On the body of its parent (a wheel's tooth) it also holds while this object does not move and no
    // component comes or goes. 0 when it must look every step.
    std::uint64_t SettledSince() const;
    // Attached to the body on its parent object, not its own.
    bool OnParentsBody() const;
    // Something the shapes depend on changed: the world stops passing this collider by.
    void NoteUnsettled();
    void ResolveAttachment(std::uint64_t hierarchy);
    void AttachTo(Rigidbody2D* body);
    ColliderFrame CurrentFrame() const;
    // No transform the frame is built from changed after `stamp`.
    bool FrameUnchangedSince(std::uint64_t stamp) const;
    void RebuildFixtures(const ColliderFrame& frame);
    void DestroyFixtures();
    // The body was destroyed under us: its fixtures went with it.
    void ForgetBody();
    b2Body* TargetBody() const;
    bool TargetBodyEnabled() const;
    void CreateOwnStaticBody();
    void DestroyOwnStaticBody();
    void SyncOwnStaticBodyPose();
    void ApplyFixtureSettings();
    void ApplyFilter();

    PhysicsWorld* world = nullptr;
    int registryIndex = -1;
    Handle<Rigidbody2D> attachedBody;
    bool attachedToOwnObject = false;
    b2Body* ownStaticBody = nullptr;
    Vector2 staticPosition;
    float staticRotation = 0;
    std::vector<b2Fixture*> fixtures;
    // The frame the fixtures were built in; a changed scale or relative pose rebuilds them.
    std::optional<ColliderFrame> builtFrame;
    // Transform stamps of the last frame check and of the last look at the own static body's pose.
    std::uint64_t frameCheckedAt = 0;
    std::uint64_t staticCheckedAt = 0;
    bool shapeDirty = true;
    bool attachmentDirty = true;
    std::uint64_t attachmentCheckedAt = 0;

    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0;
    float density = 1;
    Vector2 offset;
    std::uint16_t categoryBits = 0x0001;
    std::uint16_t maskBits = AllLayers;
};

}  // namespace Engine
