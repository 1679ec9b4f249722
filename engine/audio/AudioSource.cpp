#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace Engine {

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || clip.empty()) {
        return;
    }
    playing = true;
    lastPlayed = clip;
    ++playCount;
}

void AudioSource::PlayOneShot(const std::string& name) {
    if (!IsActiveAndEnabled() || name.empty()) {
        return;
    }
    lastPlayed = name;
    ++playCount;
}

}  // namespace Engine
