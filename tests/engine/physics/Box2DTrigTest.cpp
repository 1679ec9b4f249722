// Box2D turns every rotating body with sinf and cosf inside its own library; those calls must reach the
// game's own functions, or the same seed would crush ore differently on the desktop and in the browser.
#include <box2d/box2d.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/Trig.h"

namespace {

// Angles where the C library's sinf gives another float than the game's.
std::vector<float> AnglesWhereTheCLibraryDiffers() {
    using Unary = float (*)(float);
    auto librarySin = reinterpret_cast<Unary>(dlsym(RTLD_NEXT, "sinf"));
    std::vector<float> angles;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> turns(-40.0f, 40.0f);
    for (int i = 0; i < 2000000 && angles.size() < 20 && librarySin != nullptr; ++i) {
        const float angle = turns(random);
        if (librarySin(angle) != Engine::Trig::Sin(angle)) {
            angles.push_back(angle);
        }
    }
    return angles;
}

TEST(Box2DTrigTest, BodiesTurnWithTheGamesSineAndCosine) {
    const std::vector<float> angles = AnglesWhereTheCLibraryDiffers();
    if (angles.empty()) {
        GTEST_SKIP() << "this C library's sinf already agrees with the game's";
    }
    b2World world(b2Vec2(0.0f, -9.8f));
    b2BodyDef definition;
    definition.type = b2_kinematicBody;
    b2Body* wheel = world.CreateBody(&definition);
    for (float angle : angles) {
        wheel->SetTransform(b2Vec2(0.0f, 0.0f), angle);  // b2Rot::Set inside the library
        EXPECT_EQ(wheel->GetTransform().q.s, Engine::Trig::Sin(angle)) << angle;
        EXPECT_EQ(wheel->GetTransform().q.c, Engine::Trig::Cos(angle)) << angle;
    }
    // A step integrates the turning wheel and rotates it again in the library.
    wheel->SetTransform(b2Vec2(0.0f, 0.0f), angles[0]);
    wheel->SetAngularVelocity(3.0f);
    world.Step(0.02f, 8, 3);
    EXPECT_EQ(wheel->GetTransform().q.s, Engine::Trig::Sin(wheel->GetAngle()));
    EXPECT_EQ(wheel->GetTransform().q.c, Engine::Trig::Cos(wheel->GetAngle()));
}

}  // namespace
