#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/EngineSystem.h"
#include "engine/scene/Handle.h"

struct Mix_Chunk;

namespace Engine {

class AudioSource;
class Runtime;

// Plays the sounds the scene's AudioSources start. Each frame it looks at every source: a new start of
// the source's own clip plays on the source's own channel (looping when the source loops), replacing
// what that channel played; a looping source that stopped, or went away, is silenced. One-shots play
// on channels of their own, so they never cut the source's own (looping) sound. Each channel follows its
// source's volume times the global volume. Clips are WAV files, "Audio/RockCrush" being
// assets/Audio/RockCrush.wav, loaded once; a missing one is logged once and stays silent.
// Without an audio device (a server, CI) one info line is logged and the game runs silent; sources keep
// their state either way. Construct one per runtime (it registers itself).
class AudioSystem : public EngineSystem {
  public:
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The volume of all sounds, 0 (silent) to 1; applies to what is playing at once (the sound setting).
    static void SetGlobalVolume(float volume);
    static float GlobalVolume();

    // An audio device is open and sounds are heard.
    bool HasDevice() const { return deviceOpen; }
    // Clips started on the device since this system was made.
    int ClipsStarted() const { return clipsStarted; }
    // The mixer volume (0..128) of the channel playing `source`, or -1 when it plays nothing.
    int ChannelVolumeOf(const AudioSource& source) const;

    // assets/<clip>.wav; a bare name ("RockCrush") is looked for in assets/Audio. Empty for a name that
    // leaves the asset folder.
    static std::filesystem::path FileOf(const std::string& clip);

    void AfterFrame() override;
    int Order() const override { return 900; }

  private:
    struct Channel {
        int number = -1;
        Mix_Chunk* chunk = nullptr;  // what it plays there, to tell it from a reused channel
    };
    struct Tracked {
        Handle<AudioSource> source;
        int seenOwnPlays = 0;
        int seenOneShots = 0;
        Channel own;  // the source's own clip, while it plays
        bool looping = false;
        // One-shots still sounding, so their volume follows the source and the global volume.
        Channel oneShots[4];
    };

    void Follow(AudioSource& source, Tracked& tracked);
    void StartOwnClip(AudioSource& source, Tracked& tracked);
    void StartOneShots(AudioSource& source, Tracked& tracked);
    bool StillPlays(const Channel& channel) const;
    int PlayOnFreeChannel(Mix_Chunk* chunk, bool loops, float volume);
    void ApplyVolumes();
    Mix_Chunk* Clip(const std::string& name);

    Runtime& runtime;
    bool deviceOpen = false;
    bool audioStarted = false;
    int clipsStarted = 0;
    std::unordered_map<const AudioSource*, Tracked> tracked;
    std::unordered_map<std::string, Mix_Chunk*> clips;
    std::unordered_set<std::string> missing;
};

}  // namespace Engine
