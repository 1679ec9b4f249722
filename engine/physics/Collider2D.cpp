/*
 * Keeps a collider's Box2D fixtures in step with its settings, its place in the scene and the body
 * it rides on. Setters either change live fixtures in place or mark the shape dirty; that work
 * then waits for Synchronize, which PhysicsWorld calls before a step or query. Synchronize finds
 * the body, moves the collider's own static body if it has one, and rebuilds the fixtures through
 * CreateShapes when the shape or the frame changed. Fixtures sit on TargetBody(), so they must be
 * destroyed or dropped before that body changes. Awake registers with the world; OnDestroy or the
 * destructor takes the collider out again.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

// Points closer than Box2D's welding distance count as one.
constexpr float WeldDistanceSquared = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
// Box2D refuses polygons that enclose (almost) no area.
constexpr float MinimumArea = 1e-5f;

// Enough distinct points spread over enough area for Box2D to build a convex hull.
bool SpansArea(const b2Vec2* points, int count) {
    if (count < 3) {
        return false;
    }
    int farthest = 0;
    float farthestSquared = 0;
    for (int i = 1; i < count; ++i) {
        float squared = b2DistanceSquared(points[0], points[i]);
        if (squared > farthestSquared) {
            farthestSquared = squared;
            farthest = i;
        }
    }
    if (farthestSquared <= WeldDistanceSquared) {
        return false;
    }
    b2Vec2 axis = points[farthest] - points[0];
    float widestDoubleArea = 0;
    for (int i = 1; i < count; ++i) {
        // The cross product is twice the area of the triangle between point 0, the farthest point
        // and point i. For (0,0), (1,0), (0,1) the widest value is 1, so the area is 0.5 and
        // passes; points on one line give 0 and fail.
        widestDoubleArea = std::max(widestDoubleArea, std::fabs(b2Cross(axis, points[i] - points[0])));
    }
    return widestDoubleArea * 0.5f > MinimumArea;
}

}  // namespace

// OnDestroy clears `world`, so this does its work only for a collider that is still registered.
// Unregister comes last because DestroyFixtures still reports to the world through registryIndex.
Collider2D::~Collider2D() {
    if (world != nullptr) {
        DestroyFixtures();
        DestroyOwnStaticBody();
        world->Unregister(this);
    }
}

void Collider2D::SetIsTrigger(bool value) {
    isTrigger = value;
    ApplyFixtureSettings();
}

void Collider2D::SetFriction(float value) {
    friction = value;
    ApplyFixtureSettings();
}

void Collider2D::SetBounciness(float value) {
    bounciness = value;
    ApplyFixtureSettings();
}

void Collider2D::SetDensity(float value) {
    density = value;
    // Density only matters through the body's mass, which is computed from the shapes.
    MarkShapeDirty();
}

void Collider2D::SetOffset(Vector2 value) {
    offset = value;
    MarkShapeDirty();
}

void Collider2D::SetCollisionFilter(std::uint16_t category, std::uint16_t mask) {
    categoryBits = category;
    maskBits = mask;
    ApplyFilter();
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (world == nullptr) {
        return false;
    }
    // Applies pending moves and shape changes first, so the answer matches the scene as it is now.
    // SyncTransforms asserts when this is called from inside the step.
    world->SyncTransforms();
    if (!TargetBodyEnabled()) {
        return false;
    }
    b2Vec2 point = PhysicsMath::ToB2(worldPoint);
    return std::any_of(fixtures.begin(), fixtures.end(), [&](b2Fixture* f) { return f->TestPoint(point); });
}

void Collider2D::Awake() {
    ENGINE_ASSERT(PhysicsWorld::Exists(),
                  "A collider was added but no PhysicsWorld exists. Create an Engine::PhysicsWorld after the "
                  "Runtime.");
    world = &PhysicsWorld::Current();
    world->Register(this);
}

void Collider2D::OnEnable() {
    if (world != nullptr) {
        world->NoteColliderLive(*this, true);
    }
    // The pose is set before the body is switched on, so that Box2D enters its fixtures in the
    // broad phase at the right place.
    if (ownStaticBody != nullptr) {
        SyncOwnStaticBodyPose();
        ownStaticBody->SetEnabled(true);
    }
    if (fixtures.empty()) {
        MarkShapeDirty();
    }
}

void Collider2D::OnDisable() {
    if (world == nullptr) {
        return;
    }
    world->NoteColliderLive(*this, false);
    // The static body carries nothing but this collider, so switching it off is enough and the
    // fixtures stay for the next OnEnable.
    if (ownStaticBody != nullptr) {
        ownStaticBody->SetEnabled(false);
        return;
    }
    // A whole pooled shard going inactive switches its body off; its shapes wait on the body so that
    // the next activation costs nothing. A collider going away on its own leaves the body at once.
    Rigidbody2D* body = attachedBody.Get();
    bool bodySwitchesOff = body != nullptr && !body->IsActiveAndEnabled();
    if (!bodySwitchesOff) {
        DestroyFixtures();
    }
}

void Collider2D::OnDestroy() {
    if (world == nullptr) {
        return;
    }
    DestroyFixtures();
    DestroyOwnStaticBody();
    world->Unregister(this);
    world = nullptr;
}

void Collider2D::AddCircle(const b2Vec2& center, float radius) {
    // Written as a negation so that NaN is refused along with zero and negative radii.
    if (!(radius > 0)) {
        Log::Warning("Collider on '" + GameObject().Name() + "' has no radius; it collides with nothing.");
        return;
    }
    b2CircleShape circle;
    circle.m_p = center;
    circle.m_radius = radius;
    b2FixtureDef definition;
    definition.shape = &circle;
    definition.density = density;
    definition.friction = friction;
    definition.restitution = bounciness;
    definition.isSensor = isTrigger;
    definition.filter.categoryBits = categoryBits;
    definition.filter.maskBits = maskBits;
    // PhysicsWorld::ColliderOf reads this pointer back to turn a fixture into its collider.
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fixtures.push_back(TargetBody()->CreateFixture(&definition));
}

void Collider2D::AddPolygon(const b2Vec2* points, int count) {
    if (count > b2_maxPolygonVertices || !SpansArea(points, count)) {
        Log::Warning("Collider on '" + GameObject().Name() +
                     "' has a piece with fewer than 3 distinct points, more than 8, or no area; that piece "
                     "collides with nothing.");
        return;
    }
    b2PolygonShape polygon;
    polygon.Set(points, count);
    b2FixtureDef definition;
    definition.shape = &polygon;
    definition.density = density;
    definition.friction = friction;
    definition.restitution = bounciness;
    definition.isSensor = isTrigger;
    definition.filter.categoryBits = categoryBits;
    definition.filter.maskBits = maskBits;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fixtures.push_back(TargetBody()->CreateFixture(&definition));
}

void Collider2D::Synchronize(std::uint64_t hierarchy) {
    if (world == nullptr) {
        return;
    }
    if (!IsActiveAndEnabled()) {
        // Shapes kept for a switched-off body must not come back with it while this collider is off.
        if (!fixtures.empty() && TargetBodyEnabled()) {
            DestroyFixtures();
        }
        return;
    }
    // Attachment goes first: it decides which body the frame is measured against, and a change of
    // body marks the shape dirty.
    ResolveAttachment(hierarchy);
    SyncOwnStaticBodyPose();
    if (!shapeDirty && builtFrame && FrameUnchangedSince(frameCheckedAt)) {
        return;
    }
    frameCheckedAt = Engine::Transform::StampNow();
    ColliderFrame frame = CurrentFrame();
    // When the frames match within rounding, builtFrame stays as it was. Each comparison is thus
    // with the frame the fixtures were really built in, and small drifts cannot add up unseen.
    if (shapeDirty || !builtFrame || !builtFrame->SameAs(frame)) {
        RebuildFixtures(frame);
    }
}

// A collider on its own static body is never settled, since its pose must be looked at on each
// sync. Neither is one without fixtures, nor one riding on a body further up than its parent.
std::uint64_t Collider2D::SettledSince() const {
    const bool settled = !attachmentDirty && !shapeDirty && builtFrame && !fixtures.empty() &&
                         ownStaticBody == nullptr && (attachedToOwnObject || OnParentsBody());
    return settled ? frameCheckedAt : 0;
}

bool Collider2D::OnParentsBody() const {
    const Rigidbody2D* body = attachedBody.Get();
    return body != nullptr && !attachedToOwnObject && &body->GameObject() == GameObject().Parent();
}

void Collider2D::NoteUnsettled() {
    if (world != nullptr) {
        world->NoteColliderUnsettled(*this);
    }
}

bool Collider2D::FrameUnchangedSince(std::uint64_t stamp) const {
    // The frame is built from the local poses between this object and the body's, and the scales from
    // the body's object up: the body's own motion (written back every step) does not change it.
    Rigidbody2D* body = attachedBody.Get();
    // With no Rigidbody2D the collider's own object stands in for the body's, so the first loop
    // does nothing and just the scales count.
    const SceneObject* bodyObject = body != nullptr ? &body->GameObject() : &GameObject();
    const SceneObject* level = &GameObject();
    for (; level != nullptr && level != bodyObject; level = level->Parent()) {
        const Engine::Transform& pose = level->Transform();
        if (pose.MovedAt() > stamp || pose.ReshapedAt() > stamp) {
            return false;
        }
    }
    for (; level != nullptr; level = level->Parent()) {
        if (level->Transform().ReshapedAt() > stamp) {
            return false;
        }
    }
    return true;
}

void Collider2D::ResolveAttachment(std::uint64_t hierarchy) {
    Rigidbody2D* current = attachedBody.Get();
    // A body on the collider's own object can only go away by being destroyed, which clears the handle.
    if (!attachmentDirty && attachedToOwnObject && current != nullptr) {
        return;
    }
    // The body a collider belongs to changes only when components come or go or objects change parent;
    // until then the search up the parent chain would find the same answer every step.
    bool resolved = current != nullptr || ownStaticBody != nullptr;
    if (!attachmentDirty && resolved && hierarchy == attachmentCheckedAt) {
        return;
    }
    attachmentDirty = false;
    attachmentCheckedAt = hierarchy;
    Rigidbody2D* wanted = GameObject().GetComponentInParent<Rigidbody2D>();
    // A Rigidbody2D without a Box2D body cannot carry fixtures, so it counts as absent and the
    // collider uses a static body of its own.
    if (wanted != nullptr && wanted->Box2DBody() == nullptr) {
        wanted = nullptr;
    }
    bool alreadyThere =
        wanted != nullptr ? wanted == current : (current == nullptr && ownStaticBody != nullptr);
    if (!alreadyThere) {
        AttachTo(wanted);
    }
}

// Moves the collider to `body`, or to its own static body when that is null. The fixtures go
// first, while TargetBody() still returns the body that holds them; once the handle changes they
// would be looked for on the wrong one.
void Collider2D::AttachTo(Rigidbody2D* body) {
    DestroyFixtures();
    if (body != nullptr) {
        DestroyOwnStaticBody();
        attachedBody = body;
        attachedToOwnObject = &body->GameObject() == &GameObject();
    } else {
        attachedBody = Handle<Rigidbody2D>();
        attachedToOwnObject = false;
        CreateOwnStaticBody();
    }
    MarkShapeDirty();
}

ColliderFrame Collider2D::CurrentFrame() const {
    Rigidbody2D* body = attachedBody.Get();
    return ColliderFrame(GameObject(), body != nullptr ? body->GameObject() : GameObject());
}

// Replaces all fixtures with new ones built in `frame`. DestroyFixtures marks the shape dirty, so
// the flag is cleared only after CreateShapes; without a target body it stays set and the next
// sync tries again. The mass is refreshed last, when the new shapes are on the body.
void Collider2D::RebuildFixtures(const ColliderFrame& frame) {
    DestroyFixtures();
    if (TargetBody() == nullptr) {
        return;
    }
    CreateShapes(frame);
    builtFrame = frame;
    shapeDirty = false;
    if (Rigidbody2D* body = attachedBody.Get()) {
        body->RefreshMass();
    }
}

// Leaves the shape dirty, so the next sync of an active collider builds it again. An attached
// Rigidbody2D has its mass refreshed only if something was removed; without a body the pointers
// are just dropped.
void Collider2D::DestroyFixtures() {
    b2Body* body = TargetBody();
    if (body != nullptr) {
        for (b2Fixture* fixture : fixtures) {
            body->DestroyFixture(fixture);
        }
        if (!fixtures.empty()) {
            if (Rigidbody2D* owner = attachedBody.Get()) {
                owner->RefreshMass();
            }
        }
    }
    fixtures.clear();
    builtFrame.reset();
    MarkShapeDirty();
}

// Drops the fixture pointers without handing them to Box2D, which has already freed them, and
// makes the next ResolveAttachment search again.
void Collider2D::ForgetBody() {
    fixtures.clear();
    builtFrame.reset();
    attachedBody = Handle<Rigidbody2D>();
    attachedToOwnObject = false;
    attachmentDirty = true;
    MarkShapeDirty();
}

b2Body* Collider2D::TargetBody() const {
    if (Rigidbody2D* body = attachedBody.Get()) {
        return body->Box2DBody();
    }
    return ownStaticBody;
}

bool Collider2D::TargetBodyEnabled() const {
    b2Body* body = TargetBody();
    return body != nullptr && body->IsEnabled();
}

void Collider2D::CreateOwnStaticBody() {
    if (ownStaticBody != nullptr || world == nullptr) {
        return;
    }
    b2BodyDef definition;
    definition.type = b2_staticBody;
    definition.enabled = IsActiveAndEnabled();
    ownStaticBody = world->world->CreateBody(&definition);
    // Values left from an earlier static body must not make the sync skip this new one, so the
    // stamp is zeroed and the position set far outside any real scene.
    staticPosition = Vector2(1e30f, 1e30f);
    staticCheckedAt = 0;
    SyncOwnStaticBodyPose();
}

void Collider2D::DestroyOwnStaticBody() {
    if (ownStaticBody == nullptr) {
        return;
    }
    // Box2D destroys the body's fixtures with it.
    fixtures.clear();
    builtFrame.reset();
    world->world->DestroyBody(ownStaticBody);
    ownStaticBody = nullptr;
}

// Moves the static body after its object. The stamp check covers parents too; the exact comparison
// after it skips SetTransform when a stamp is newer but the world pose is the same, for instance
// after a move there and back. Scale is left to the frame check.
void Collider2D::SyncOwnStaticBodyPose() {
    if (ownStaticBody == nullptr) {
        return;
    }
    const Engine::Transform& pose = GameObject().Transform();
    if (pose.ChangedAtOrAbove() <= staticCheckedAt) {
        return;
    }
    staticCheckedAt = Engine::Transform::StampNow();
    Vector2 position = pose.Position();
    float rotation = pose.Rotation();
    if (position == staticPosition && rotation == staticRotation) {
        return;
    }
    staticPosition = position;
    staticRotation = rotation;
    ownStaticBody->SetTransform(PhysicsMath::ToB2(position), rotation * PhysicsMath::DegreesToRadians);
}

// Density is absent because it changes the body's mass and goes through a rebuild. Box2D mixes
// friction and restitution when a contact is created, so contacts that exist already keep their
// old values.
void Collider2D::ApplyFixtureSettings() {
    for (b2Fixture* fixture : fixtures) {
        fixture->SetSensor(isTrigger);
        fixture->SetFriction(friction);
        fixture->SetRestitution(bounciness);
    }
}

void Collider2D::ApplyFilter() {
    b2Filter filter;
    filter.categoryBits = categoryBits;
    filter.maskBits = maskBits;
    for (b2Fixture* fixture : fixtures) {
        fixture->SetFilterData(filter);
    }
}

}  // namespace Engine
