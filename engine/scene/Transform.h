#pragma once

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/scene/PoseWatch.h"

namespace Engine {

class SceneObject;

// The pose of a SceneObject: position, z rotation (degrees, counter-clockwise) and scale, each local
// (relative to the parent) and world. Part of every SceneObject, not a component.
class Transform {
  public:
    explicit Transform(SceneObject& ownerObject)
        : owner(&ownerObject), movedAt(++stampClock), reshapedAt(movedAt) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *owner; }

    Vector2 Position() const;
    void SetPosition(Vector2 world);
    Vector2 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector2 local) {
        localPosition = local;
        movedAt = ++stampClock;
        NoteWatcher();
    }

    float Rotation() const;
    void SetRotation(float worldDegrees);
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) {
        localRotation = degrees;
        movedAt = ++stampClock;
        NoteWatcher();
    }

    Vector2 LocalScale() const { return localScale; }
    void SetLocalScale(Vector2 scale) {
        localScale = scale;
        NoteReshaped();
    }
    // World scale as the product of the scales up the parent chain (exact without rotation between them).
    Vector2 LossyScale() const;

    // A point given in this transform's local space, in world space (scale, then rotate, then move).
    Vector2 TransformPoint(Vector2 local) const;
    // A world point in this transform's local space; the inverse of TransformPoint.
    Vector2 InverseTransformPoint(Vector2 world) const;
    // A direction turned by the world rotation (no scale): Right() is the local x axis in the world.
    Vector2 TransformDirection(Vector2 local) const;
    Vector2 Right() const { return TransformDirection({1, 0}); }
    Vector2 Up() const { return TransformDirection({0, 1}); }

    // Change stamps, so the physics can tell "not moved since I last looked" without computing the pose.
    // One counter for every transform: a stamp taken now is older than any later change anywhere.
    static std::uint64_t StampNow() { return stampClock; }
    // The newest change to the local position or rotation; to the local scale or the parent.
    std::uint64_t MovedAt() const { return movedAt; }
    std::uint64_t ReshapedAt() const { return reshapedAt; }
    // The newest change of anything the world pose depends on: this transform's or a parent's.
    std::uint64_t ChangedAtOrAbove() const;
    // The newest ReshapedAt of any transform that had children then. Together with an object's own
    // ReshapedAt it tells whether any scale or parent up its chain changed, without walking the chain:
    // pooled shards are reparented and scaled by the dozen, the objects above them almost never.
    static std::uint64_t NewestParentReshape() { return newestParentReshape; }
    // The object was given another parent (SceneObject calls this).
    void NoteReparented();

    // The PoseWatch slot told of every change from now on (PoseWatch::None for none); one watcher.
    std::uint32_t PoseWatchSlot() const { return poseWatch; }
    void SetPoseWatch(std::uint32_t slot);

  private:
    void NoteReshaped();
    void NoteWatcher() {
        if (poseWatch != PoseWatch::None) {
            PoseWatch::NoteChanged(poseWatch);
        }
    }
    const Transform* ParentTransform() const;
    Vector2 ToParentSpace(Vector2 local) const;
    Vector2 FromParentSpace(Vector2 parentPoint) const;

    SceneObject* owner;
    Vector2 localPosition;
    float localRotation = 0;
    Vector2 localScale = Vector2::One();
    std::uint64_t movedAt;
    std::uint64_t reshapedAt;
    std::uint32_t poseWatch = PoseWatch::None;

    static inline std::uint64_t stampClock = 0;
    static inline std::uint64_t newestParentReshape = 0;
};

}  // namespace Engine
