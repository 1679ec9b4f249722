/*
 * Keeps a source's play state as counters, names and an end time, sounding nothing itself; the
 * audio system notices a start by the counters going up.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/ClipDurations.h"
#include "engine/core/Time.h"

namespace Engine {

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
}

void AudioSource::Start() {
    if (!clip.empty()) {
        ClipDurations::SecondsOf(clip);
        lastPlayed.reserve(clip.size());
    }
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || clip.empty()) {
        return;
    }
    playing = true;
    endsAt = Time::RealtimeSinceStartup() + ClipDurations::SecondsOf(clip);
    lastPlayed = clip;
    ++ownPlays;
}

bool AudioSource::IsPlaying() const {
    return playing && (loop || Time::RealtimeSinceStartup() < endsAt);
}

void AudioSource::PlayOneShot(const std::string& name) {
    if (!IsActiveAndEnabled() || name.empty()) {
        return;
    }
    lastPlayed = name;
    // A ring of four: the sixth one-shot (oneShots is 5) goes to slot 5 % 4 = 1, over the second.
    recentOneShots[oneShots % RememberedOneShots] = name;
    ++oneShots;
}

}  // namespace Engine
