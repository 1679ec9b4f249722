#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Engine {

// A sound emitter on a scene object. Clips are named by their asset path without extension
// ("Audio/Stone"); the audio system plays them through SDL_mixer when a device exists. With no device
// (headless, CI) the state still changes, so the game and its tests behave the same.
class AudioSource : public Component {
  public:
    const std::string& Clip() const { return clip; }
    // Copied into the source's own string; the clip last played gets room for it too, so playing a clip
    // set here allocates nothing.
    // Room for a clip name this long, in the clip, the clip last played and the latest one-shots.
    void ReserveClipName(std::size_t length) {
        clip.reserve(length);
        lastPlayed.reserve(length);
        for (std::string& name : recentOneShots) {
            name.reserve(length);
        }
    }
    void SetClip(std::string_view name) {
        clip.assign(name);
        lastPlayed.reserve(clip.size());
    }

    // 0 = silent, 1 = full.
    float Volume() const { return volume; }
    void SetVolume(float value);

    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }

    // Plays the current clip from its start.
    void Play();
    // Plays `name` once over whatever is playing, without changing the current clip or its channel.
    void PlayOneShot(const std::string& name);
    void Stop() { playing = false; }
    // The current clip is sounding: started by Play, not stopped, and either looping or not yet at its
    // end (its length in seconds of the runtime's clock, so headless runs keep the same timing).
    bool IsPlaying() const;

    // Plays started on this source (Play and PlayOneShot), for tests and the debug overlay.
    int PlayCount() const { return ownPlays + oneShots; }
    const std::string& LastPlayedClip() const { return lastPlayed; }

    // For the audio system: starts of the current clip, and one-shots with the names of the latest few.
    static constexpr int RememberedOneShots = 4;
    int OwnPlayCount() const { return ownPlays; }
    int OneShotCount() const { return oneShots; }
    // The one-shot started as number `index` (0-based), while it is among the latest few.
    const std::string& OneShotClip(int index) const { return recentOneShots[index % RememberedOneShots]; }

  protected:
    // Learns its clip's length before the first play, so a sound first heard mid-game (an achievement's)
    // reads no file then.
    void Start() override;
    void OnDisable() override { playing = false; }

  private:
    std::string clip;
    std::string lastPlayed;
    float volume = 1;
    bool loop = false;
    bool playing = false;
    double endsAt = 0;
    int ownPlays = 0;
    int oneShots = 0;
    std::array<std::string, RememberedOneShots> recentOneShots;
};

}  // namespace Engine
