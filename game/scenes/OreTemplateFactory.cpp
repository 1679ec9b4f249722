#include "game/scenes/OreTemplateFactory.h"

#include <cmath>
#include <string>

#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/simulation/OreBreak.h"
#include "game/simulation/OreDebris.h"
#include "game/simulation/OreTemplates.h"

namespace Stonvik {

namespace {

// A rough rock: a convex polygon with `corners` corners, some pulled in a little so shapes differ.
std::vector<Engine::Vector2> RockOutline(float radius, int corners, float phaseDegrees, float dent) {
    std::vector<Engine::Vector2> points;
    for (int i = 0; i < corners; ++i) {
        float angle =
            (phaseDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * 0.017453292f;
        float r = (i % 2 == 0) ? radius : radius * (1.0f - dent);
        points.push_back({std::cos(angle) * r, std::sin(angle) * r});
    }
    return points;
}

void AddRockBody(Engine::SceneObject& object, std::string sprite, float radius,
                 std::vector<Engine::Vector2> outline, int sortingOrder) {
    object.SetTag("Ore");
    auto* renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSize({radius * 2, radius * 2});
    renderer->SetSortingOrder(sortingOrder);
    auto* body = object.AddComponent<Engine::Rigidbody2D>();
    body->SetType(Engine::BodyType::Dynamic);
    auto* collider = object.AddComponent<Engine::PolygonCollider2D>();
    collider->SetPoints(std::move(outline));
    collider->SetDensity(1.0f);
    collider->SetFriction(0.4f);
    collider->SetBounciness(0.1f);
}

}  // namespace

std::string OreTemplateFactory::SpriteOf(const Core::Ore& ore, ObjectPool::OreSize size) {
    switch (size) {
        case ObjectPool::OreSize::MEDIUM_ORE:
            return ore.sprite + "Medium";
        case ObjectPool::OreSize::SMALL_ORE:
            return ore.sprite + "Small";
        default:
            return ore.sprite;
    }
}

void OreTemplateFactory::RegisterAll(const std::vector<std::shared_ptr<const Core::Ore>>& ores) {
    for (const auto& ore : ores) {
        if (ore) {
            Register(ore);
        }
    }
}

void OreTemplateFactory::Register(const std::shared_ptr<const Core::Ore>& ore) {
    std::vector<const Engine::Template*> smalls;
    for (int shape = 0; shape < 2; ++shape) {
        smalls.push_back(OreTemplates::Register(
            {ore->name + "Small" + std::to_string(shape), [ore, shape](Engine::SceneObject& object) {
                 AddRockBody(object, SpriteOf(*ore, ObjectPool::OreSize::SMALL_ORE), SmallRadius,
                             RockOutline(SmallRadius, 5 + shape, 15.0f * shape, 0.2f), 3);
                 object.AddComponent<OreDebris>()->currentOre = ore;
             }}));
    }
    std::vector<const Engine::Template*> mediums;
    for (int shape = 0; shape < 2; ++shape) {
        mediums.push_back(OreTemplates::Register(
            {ore->name + "Medium" + std::to_string(shape), [ore, shape, smalls](Engine::SceneObject& object) {
                 AddRockBody(object, SpriteOf(*ore, ObjectPool::OreSize::MEDIUM_ORE), MediumRadius,
                             RockOutline(MediumRadius, 5 + shape, 20.0f * shape, 0.25f), 2);
                 auto* oreBreak = object.AddComponent<OreBreak>();
                 oreBreak->remains = smalls;
                 oreBreak->ShardsAmount = SmallShardsPerMedium;
                 oreBreak->ShardSize = ObjectPool::OreSize::SMALL_ORE;
             }}));
    }
    OreTemplates::Register({ore->bigOre, [ore, mediums](Engine::SceneObject& object) {
                                AddRockBody(object, SpriteOf(*ore, ObjectPool::OreSize::BIG_ORE), LumpRadius,
                                            RockOutline(LumpRadius, 7, 0, 0.15f), 1);
                                auto* oreBreak = object.AddComponent<OreBreak>();
                                oreBreak->remains = mediums;
                                oreBreak->ShardsAmount = MediumShardsPerLump;
                                oreBreak->ShardSize = ObjectPool::OreSize::MEDIUM_ORE;
                            }});
}

}  // namespace Stonvik
