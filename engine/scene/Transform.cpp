/*
 * Works out world poses from local ones by recursing up the parent chain on each call; no world
 * value is stored, so a moved parent needs no update of its children. World setters convert to
 * local values and go through the local setters, which stamp the change and tell the watcher.
 * Changes of scale or parent are stamped apart from moves, in NoteReshaped, with numbers from the
 * same counter.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Trig.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {

Vector2 Rotate(Vector2 v, float degrees) {
    // Most parents are not turned (the ore pool, the machine's frames): the same sums without the trig,
    // whose sine of a zero is that zero and whose cosine is 1.
    if (degrees == 0) {
        const float s = degrees;
        return {v.x - s * v.y, s * v.x + v.y};
    }
    float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
    const Trig::SineCosine turn = Trig::SinCos(radians);
    const float c = turn.cosine;
    const float s = turn.sine;
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vector2 Scale(Vector2 v, Vector2 scale) {
    return {v.x * scale.x, v.y * scale.y};
}

// A zero scale cannot be undone; such a transform maps everything to its origin.
float SafeInverse(float value) {
    return value != 0 ? 1.0f / value : 0.0f;
}

Vector2 Unscale(Vector2 v, Vector2 scale) {
    return {v.x * SafeInverse(scale.x), v.y * SafeInverse(scale.y)};
}

}  // namespace

const Transform* Transform::ParentTransform() const {
    SceneObject* parent = owner->Parent();
    return parent != nullptr ? &parent->Transform() : nullptr;
}

// With position (5, 0), rotation 90 and scale (2, 2), the point (1, 0) is scaled to (2, 0), turned
// to (0, 2) and moved to (5, 2).
Vector2 Transform::ToParentSpace(Vector2 local) const {
    return localPosition + Rotate(Scale(local, localScale), localRotation);
}

// Undoes ToParentSpace in reverse order: (5, 2) goes back through (0, 2) and (2, 0) to (1, 0).
Vector2 Transform::FromParentSpace(Vector2 parentPoint) const {
    return Unscale(Rotate(parentPoint - localPosition, -localRotation), localScale);
}

Vector2 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector2 world) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
}

float Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->Rotation() + localRotation : localRotation;
}

// Under a parent turned 30 degrees, a world rotation of 90 is stored as a local 60. Angles are not
// wrapped.
void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = ParentTransform();
    SetLocalRotation(parent != nullptr ? worldDegrees - parent->Rotation() : worldDegrees);
}

// Must run after the owner has its new parent, since the watcher is told what `Parent()` returns
// now.
void Transform::NoteReparented() {
    NoteReshaped();
    if (poseWatch != PoseWatch::None) {
        PoseWatch::NoteParent(poseWatch, owner->Parent() != nullptr);
    }
}

void Transform::SetPoseWatch(std::uint32_t slot) {
    poseWatch = slot;
    // A new slot has heard none of the earlier changes, so it is given the current state at once.
    if (slot != PoseWatch::None) {
        PoseWatch::NoteParent(slot, owner->Parent() != nullptr);
        PoseWatch::NoteReshaped(slot, reshapedAt);
    }
}

void Transform::NoteReshaped() {
    NoteWatcher();
    reshapedAt = ++stampClock;
    if (poseWatch != PoseWatch::None) {
        PoseWatch::NoteReshaped(poseWatch, reshapedAt);
    }
    if (owner->ChildCount() > 0) {
        newestParentReshape = reshapedAt;
    }
}

// Own stamps of 5 and 3 under a parent moved at 9 give 9.
std::uint64_t Transform::ChangedAtOrAbove() const {
    std::uint64_t newest = 0;
    for (const Transform* level = this; level != nullptr; level = level->ParentTransform()) {
        newest = std::max({newest, level->movedAt, level->reshapedAt});
    }
    return newest;
}

Vector2 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? Scale(parent->LossyScale(), localScale) : localScale;
}

Vector2 Transform::TransformPoint(Vector2 local) const {
    Vector2 inParent = ToParentSpace(local);
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

// The recursion reaches the root first, so the outermost transform is undone first and this one
// last.
Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    const Transform* parent = ParentTransform();
    Vector2 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    return FromParentSpace(inParent);
}

Vector2 Transform::TransformDirection(Vector2 local) const {
    return Rotate(local, Rotation());
}

}  // namespace Engine
