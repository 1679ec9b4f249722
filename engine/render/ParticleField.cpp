/*
 * Moves, ages, drops and spawns particles, held in one cloud per emitter address. Advance first
 * discards clouds whose emitter is gone, which is what lets the later loop use the handle
 * unchecked, and then adds the emitters it was given. It updates every cloud it holds, so an
 * emitter left out of the list still has its old particles fade.
 */
#include "engine/render/ParticleField.h"

#include <algorithm>

#include "engine/render/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
const std::vector<ParticleField::Particle> kNone;
}  // namespace

void ParticleField::Advance(const std::vector<ParticleEmitter*>& emitters, float seconds) {
    // A destroyed emitter takes its particles with it; its address may be reused by a new one.
    std::erase_if(clouds, [](const auto& item) { return item.second.emitter.Get() == nullptr; });
    for (ParticleEmitter* emitter : emitters) {
        Cloud& cloud = clouds[emitter];
        cloud.emitter = Handle<ParticleEmitter>(emitter);
    }
    for (auto& [key, cloud] : clouds) {
        ParticleEmitter* emitter = cloud.emitter.Get();
        for (Particle& particle : cloud.particles) {
            particle.age += seconds;
            particle.position = particle.position + particle.velocity * seconds;
        }
        std::erase_if(cloud.particles, [](const Particle& particle) { return particle.age >= kLifetime; });
        bool emitting = emitter->IsActiveAndEnabled() && emitter->EmissionEnabled();
        if (!emitting) {
            cloud.owed = 0;
            continue;
        }
        // The fraction carries over between frames: at rate 20 and 0.016 s each frame adds 0.32,
        // so the fourth reaches 1.28, emits one particle and leaves 0.28 owed.
        cloud.owed += std::max(0.0f, emitter->Rate()) * seconds;
        Vector2 origin = emitter->Transform().Position();
        while (cloud.owed >= 1) {
            cloud.owed -= 1;
            Emit(cloud, origin);
        }
    }
}

void ParticleField::Emit(Cloud& cloud, Vector2 origin) {
    // Particles are appended in birth order, so the front is the oldest and gives up its place at
    // the limit.
    if (static_cast<int>(cloud.particles.size()) >= kMaxPerEmitter) {
        cloud.particles.erase(cloud.particles.begin());
    }
    std::uniform_real_distribution<float> spread(-0.6f, 0.6f);
    std::uniform_real_distribution<float> rise(0.4f, 1.2f);
    cloud.particles.push_back({origin, {spread(generator), rise(generator)}, 0});
}

const std::vector<ParticleField::Particle>& ParticleField::ParticlesOf(const ParticleEmitter* emitter) const {
    auto found = clouds.find(emitter);
    return found != clouds.end() ? found->second.particles : kNone;
}

}  // namespace Engine
