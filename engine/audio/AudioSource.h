#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Engine {

// A sound emitter on a scene object. Clips are named by their asset path without extension
// ("Audio/Stone"); the audio system plays them through SDL_mixer when a device exists. With no device
// (headless, CI) the state still changes, so the game and its tests behave the same.
class AudioSource : public Component {
  public:
    const std::string& Clip() const { return clip; }
    void SetClip(std::string name) { clip = std::move(name); }

    // 0 = silent, 1 = full.
    float Volume() const { return volume; }
    void SetVolume(float value);

    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }

    // Plays the current clip from its start.
    void Play();
    // Plays `name` once over whatever is playing, without changing the current clip.
    void PlayOneShot(const std::string& name);
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }

    // Plays started on this source (Play and PlayOneShot), for tests and the debug overlay.
    int PlayCount() const { return playCount; }
    const std::string& LastPlayedClip() const { return lastPlayed; }

  protected:
    void OnDisable() override { playing = false; }

  private:
    std::string clip;
    std::string lastPlayed;
    float volume = 1;
    bool loop = false;
    bool playing = false;
    int playCount = 0;
};

}  // namespace Engine
