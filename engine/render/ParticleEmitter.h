#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {

// A burst or stream of small sprites (steam, sparks, fire). The game only starts and stops it and
// switches its emission; the renderer animates the particles from this state.
class ParticleEmitter : public Component {
  public:
    // Starts emitting from the beginning; playing again restarts the effect.
    void Play() {
        playing = true;
        emitting = true;
        ++playCount;
    }
    // Stops emitting; particles already out fade on their own.
    void Stop() {
        playing = false;
        emitting = false;
    }
    bool IsPlaying() const { return playing; }

    // Emission can be switched while the effect keeps playing (the turbo's sparks).
    bool EmissionEnabled() const { return emitting; }
    void SetEmissionEnabled(bool value) {
        emitting = value;
        if (value) {
            playing = true;
        }
    }

    // How often Play was called, so tests can tell a restart from a steady effect.
    int PlayCount() const { return playCount; }

    const std::string& Sprite() const { return sprite; }
    void SetSprite(std::string name) { sprite = std::move(name); }
    Engine::Color Color() const { return color; }
    void SetColor(Engine::Color value) { color = value; }
    // Particles per second while emitting.
    float Rate() const { return rate; }
    void SetRate(float value) { rate = value; }

  protected:
    void OnDisable() override {
        playing = false;
        emitting = false;
    }

  private:
    bool playing = false;
    bool emitting = false;
    int playCount = 0;
    std::string sprite;
    Engine::Color color = Engine::Color::White();
    float rate = 20;
};

}  // namespace Engine
