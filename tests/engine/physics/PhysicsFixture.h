#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

// Writes down every contact and trigger event its object hears, with what the world looked like then.
class ContactLog : public Engine::Component {
  public:
    struct Entry {
        bool trigger = false;
        std::string otherName;
        std::string otherTag;
        Engine::Vector2 ownPosition;
        bool worldLocked = false;
    };

    std::vector<Entry> entries;

    int Collisions() const { return Count(false); }
    int Triggers() const { return Count(true); }

  protected:
    void OnCollisionEnter(Engine::SceneObject& other) override { Record(false, other); }
    void OnTriggerEnter(Engine::SceneObject& other) override { Record(true, other); }

  private:
    void Record(bool trigger, Engine::SceneObject& other) {
        entries.push_back({trigger, other.Name(), other.Tag(), Transform().Position(),
                           Engine::PhysicsWorld::Current().Box2DWorld().IsLocked()});
    }
    int Count(bool trigger) const {
        int count = 0;
        for (const Entry& entry : entries) {
            count += entry.trigger == trigger ? 1 : 0;
        }
        return count;
    }
};

// A real runtime and physics world with one fixed step per frame, and builders for the few bodies the
// tests need: balls, boxes and static floors.
class PhysicsFixture : public ::testing::Test {
  protected:
    static constexpr float Step = 0.02f;

    Engine::Runtime runtime;
    Engine::PhysicsWorld physics{runtime};

    PhysicsFixture() { runtime.SetFrameTime(Step); }

    Engine::Scene& Scene() { return runtime.SceneManager().ActiveScene(); }

    Engine::SceneObject* Object(const std::string& name, Engine::Vector2 position,
                                Engine::SceneObject* parent = nullptr) {
        Engine::SceneObject* object = Scene().CreateObject(name, parent);
        object->Transform().SetPosition(position);
        return object;
    }

    Engine::SceneObject* Ball(const std::string& name, Engine::Vector2 position, float radius = 0.5f,
                              Engine::BodyType type = Engine::BodyType::Dynamic) {
        Engine::SceneObject* object = Object(name, position);
        object->AddComponent<Engine::Rigidbody2D>()->SetType(type);
        object->AddComponent<Engine::CircleCollider2D>()->SetRadius(radius);
        return object;
    }

    // A static box without a body of its own: the collider makes its static body.
    Engine::SceneObject* StaticBox(const std::string& name, Engine::Vector2 center, Engine::Vector2 size,
                                   const std::string& tag = "Untagged") {
        Engine::SceneObject* object = Object(name, center);
        object->SetTag(tag);
        object->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
        return object;
    }

    // A floor whose top surface is at y = 0.
    Engine::SceneObject* Floor(const std::string& tag = "Floor") {
        return StaticBox("Floor", {0, -0.5f}, {20, 1}, tag);
    }

    static Engine::Rigidbody2D& Body(Engine::SceneObject* object) {
        return *object->GetComponent<Engine::Rigidbody2D>();
    }

    void Steps(int count) { runtime.RunFrames(count); }
};
