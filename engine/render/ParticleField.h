#pragma once

#include <random>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Handle.h"

namespace Engine {

class ParticleEmitter;

// The moving particles of every emitter on screen. Emitters only say whether they emit and how many per
// second; this lets particles rise and spread from the emitter, fade over their lifetime, and keep
// fading after emission stops. It draws its randomness from a generator of its own, so what is drawn
// never changes the game's seeded random sequence (a windowed run and a headless run stay the same run).
class ParticleField {
  public:
    struct Particle {
        Vector2 position;  // world units
        Vector2 velocity;  // world units per second
        float age = 0;     // seconds
    };

    // Advances every emitter's particles by `seconds` of scaled time and emits new ones.
    void Advance(const std::vector<ParticleEmitter*>& emitters, float seconds);
    // Particles of one emitter, oldest first; empty for an emitter it has not seen.
    const std::vector<Particle>& ParticlesOf(const ParticleEmitter* emitter) const;
    // Fraction of its life a particle has left, 1 when born and 0 when it dies.
    static float Life(const Particle& particle) { return 1.0f - particle.age / kLifetime; }

    static constexpr float kLifetime = 0.8f;
    static constexpr int kMaxPerEmitter = 256;

  private:
    struct Cloud {
        Handle<ParticleEmitter> emitter;
        std::vector<Particle> particles;
        float owed = 0;  // particles due but not yet emitted
    };

    void Emit(Cloud& cloud, Vector2 origin);

    std::unordered_map<const ParticleEmitter*, Cloud> clouds;
    std::minstd_rand generator{20240601u};
};

}  // namespace Engine
