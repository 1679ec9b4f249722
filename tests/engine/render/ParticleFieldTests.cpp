/*
 * Checks the particles that a ParticleField keeps for emitters in the scene. An emitter supplies
 * the rate and the playing state; the field creates, ages and removes the particles when Advance
 * is called with the current emitters and a time step. The tests step the field by hand, so the
 * results do not depend on real time.
 */
#include "engine/core/Random.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleField.h"
#include "tests/engine/render/RenderFixture.h"

using namespace RenderTesting;

namespace {

class ParticleFieldTest : public RenderTest {
  protected:
    Engine::ParticleEmitter* AddEmitter(float rate) {
        auto* emitter = Scene().CreateObject("Sparks")->AddComponent<Engine::ParticleEmitter>();
        emitter->SetRate(rate);
        return emitter;
    }
    void Run(Engine::ParticleField& field, std::vector<Engine::ParticleEmitter*> emitters, float seconds) {
        // Fixed steps of 0.05 seconds. The small margin stops rounding errors in the sum from
        // adding a step: 0.5 seconds must give ten steps, even if ten additions end just below
        // 0.5.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
            field.Advance(emitters, 0.05f);
        }
    }
};

TEST_F(ParticleFieldTest, EmitsAtItsRateOnlyWhileEmittingAndParticlesDieAfterTheirLifetime) {
    Engine::ParticleEmitter* emitter = AddEmitter(20);
    Engine::ParticleField field;
    Run(field, {emitter}, 0.5f);
    EXPECT_TRUE(field.ParticlesOf(emitter).empty()) << "not played yet";

    emitter->Play();
    Run(field, {emitter}, 0.5f);
    // 20 per second for 0.5 seconds makes 10, with none of them dead yet.
    EXPECT_EQ(field.ParticlesOf(emitter).size(), 10u);

    emitter->Stop();
    Run(field, {emitter}, 0.4f);
    EXPECT_FALSE(field.ParticlesOf(emitter).empty()) << "particles out keep fading after a stop";
    // A full lifetime on top of the 0.4 seconds already passed since the stop, so even the
    // youngest particle is past its end.
    Run(field, {emitter}, Engine::ParticleField::kLifetime);
    EXPECT_TRUE(field.ParticlesOf(emitter).empty());
}

TEST_F(ParticleFieldTest, DrawingParticlesLeavesTheGamesRandomSequenceAlone) {
    Engine::ParticleEmitter* emitter = AddEmitter(100);
    emitter->Play();
    Engine::Random::Seed(99);
    float expected = Engine::Random::Value();
    // Seeding again rewinds the sequence, so the next value drawn must be `expected` unless the
    // field took one in between.
    Engine::Random::Seed(99);
    Engine::ParticleField field;
    Run(field, {emitter}, 0.5f);
    // Without particles the comparison below would prove nothing.
    ASSERT_FALSE(field.ParticlesOf(emitter).empty());
    EXPECT_EQ(Engine::Random::Value(), expected);
}

TEST_F(ParticleFieldTest, DestroyedEmitterTakesItsParticlesAlong) {
    Engine::ParticleEmitter* emitter = AddEmitter(50);
    emitter->Play();
    Engine::ParticleField field;
    Run(field, {emitter}, 0.2f);
    ASSERT_FALSE(field.ParticlesOf(emitter).empty());
    Scene().Destroy(&emitter->GameObject());
    runtime->Tick();
    // The emitter is no longer in the list, and that is what makes the field drop its particles.
    field.Advance({}, 0.05f);
    EXPECT_TRUE(field.ParticlesOf(emitter).empty());
}

}  // namespace
