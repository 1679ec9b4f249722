/*
 * Turns ore definitions into object templates for three sizes of piece and links them into a chain
 * of breaks. Register works from the smallest piece up, because each larger template captures
 * pointers to the templates it breaks into. The functions run later, when an object is made, and
 * put the sprite, body, collider and break or debris component on it. With the present counts a
 * lump ends as 4 * 4 = 16 small shards.
 */
#include "game/scenes/OreTemplateFactory.h"

#include <cmath>
#include <string>

#include "engine/core/Trig.h"
#include "engine/physics/CircleCollider2D.h"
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
    // Corners are spaced evenly by angle, with the odd ones pulled in. The shape stays convex
    // while 1 - dent is greater than the cosine of 360 / corners: for 6 corners and a dent of
    // 0.25, 0.75 against 0.5. Many corners with a deep dent would break that.
    std::vector<Engine::Vector2> points;
    for (int i = 0; i < corners; ++i) {
        // The last factor turns degrees into radians. With 5 corners and no phase the angles are
        // 0, 72, 144, 216 and 288 degrees.
        float angle =
            (phaseDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(corners)) * 0.017453292f;
        float r = (i % 2 == 0) ? radius : radius * (1.0f - dent);
        points.push_back({Engine::Trig::Cos(angle) * r, Engine::Trig::Sin(angle) * r});
    }
    return points;
}

// Adds what rocks and pebbles share and leaves the collider to the caller. The picture is a square
// of twice the radius, so the collider should be made for about the same radius. The body is
// returned for further settings.
Engine::Rigidbody2D* AddPiece(Engine::SceneObject& object, std::string sprite, float radius,
                              int sortingOrder) {
    object.SetTag("Ore");
    auto* renderer = object.AddComponent<Engine::SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSize({radius * 2, radius * 2});
    renderer->SetSortingOrder(sortingOrder);
    auto* body = object.AddComponent<Engine::Rigidbody2D>();
    body->SetType(Engine::BodyType::Dynamic);
    return body;
}

// One density for all sizes makes a piece's mass follow the area of its collider.
void SetOreSurface(Engine::Collider2D& collider) {
    collider.SetDensity(1.0f);
    collider.SetFriction(0.4f);
    collider.SetBounciness(0.1f);
}

// The outline must be built with the same radius as is passed here, or the picture and the
// touching shape drift apart.
void AddRockBody(Engine::SceneObject& object, std::string sprite, float radius,
                 std::vector<Engine::Vector2> outline, int sortingOrder) {
    AddPiece(object, std::move(sprite), radius, sortingOrder);
    auto* collider = object.AddComponent<Engine::PolygonCollider2D>();
    collider->SetPoints(std::move(outline));
    SetOreSurface(*collider);
    collider->SetCollisionFilter(OreBreak::Layer, OreBreak::MaskAmongTheWheels);
}

// Small shards are the most numerous bodies by far, so they touch as circles, a fraction of the cost
// of polygons; the picture still shows a rough stone. Damped turning keeps a round shard from rolling
// on along the flat belt once the collector tooth has left it.
void AddPebbleBody(Engine::SceneObject& object, std::string sprite, float collisionRadius, int sortingOrder) {
    // Drawn at the full SmallRadius of 0.11 whatever the collision radius, so the picture reaches
    // slightly past the circle that touches.
    Engine::Rigidbody2D* body =
        AddPiece(object, std::move(sprite), OreTemplateFactory::SmallRadius, sortingOrder);
    body->SetAngularDamping(OreTemplateFactory::SmallAngularDamping);
    auto* collider = object.AddComponent<Engine::CircleCollider2D>();
    collider->SetRadius(collisionRadius);
    SetOreSurface(*collider);
    collider->SetCollisionFilter(OreDebris::SmallShardLayer, OreDebris::SmallShardMask);
}

}  // namespace

// A sprite "Rock" gives "RockMedium" and "RockSmall"; any other size, the big one included, gets
// the plain name.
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

// Empty entries are skipped here because Register reads the ore without checking it.
void OreTemplateFactory::RegisterAll(const std::vector<std::shared_ptr<const Core::Ore>>& ores) {
    for (const auto& ore : ores) {
        if (ore) {
            Register(ore);
        }
    }
}

// Names are built from the ore's name, size and shape, such as "RockSmall0" and "RockMedium1",
// while the lump goes under bigOre. Two ores with the same name would therefore claim the same
// shard names. The ore must not be null.
void OreTemplateFactory::Register(const std::shared_ptr<const Core::Ore>& ore) {
    std::vector<const Engine::Template*> smalls;
    for (int shape = 0; shape < 2; ++shape) {
        // The shared pointer is captured by value, so the definition lives as long as the template
        // does. The returned pointer is kept by the medium templates, so a registered template
        // must not move.
        smalls.push_back(OreTemplates::Register(
            {ore->name + "Small" + std::to_string(shape), [ore, shape](Engine::SceneObject& object) {
                 // The two shapes differ a little in size, as broken stone does.
                 float radius = OreTemplateFactory::SmallCollisionRadius * (shape == 0 ? 1.0f : 0.9f);
                 // Shape 0 touches at 0.1, shape 1 at 0.09. Sorting order 3 draws small shards
                 // over mediums (2) and lumps (1).
                 AddPebbleBody(object, SpriteOf(*ore, ObjectPool::OreSize::SMALL_ORE), radius, 3);
                 object.AddComponent<OreDebris>()->currentOre = ore;
             }}));
    }
    std::vector<const Engine::Template*> mediums;
    for (int shape = 0; shape < 2; ++shape) {
        mediums.push_back(OreTemplates::Register(
            {ore->name + "Medium" + std::to_string(shape), [ore, shape, smalls](Engine::SceneObject& object) {
                 // Shape 0 has 5 corners, shape 1 has 6 and is turned by 20 degrees; pulled-in
                 // corners lie at 0.22 * 0.75 = 0.165.
                 AddRockBody(object, SpriteOf(*ore, ObjectPool::OreSize::MEDIUM_ORE), MediumRadius,
                             RockOutline(MediumRadius, 5 + shape, 20.0f * shape, 0.25f), 2);
                 auto* oreBreak = object.AddComponent<OreBreak>();
                 // This lists the two possible shapes, not the shards themselves: how many come
                 // out is ShardsAmount.
                 oreBreak->remains = smalls;
                 oreBreak->ShardsAmount = SmallShardsPerMedium;
                 oreBreak->ShardSize = ObjectPool::OreSize::SMALL_ORE;
             }}));
    }
    // Seven corners is an odd number, so the last and the first are both at full radius and stand
    // side by side; the pulled-in ones lie at 0.42 * 0.85 = 0.357.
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
