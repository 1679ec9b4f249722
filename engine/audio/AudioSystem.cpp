/*
 * Turns the play counters of audio sources into sounds on SDL_mixer channels by polling. Once a
 * frame AfterFrame drops the entries of sources that are gone, lets Follow compare each source's
 * counts with those it last saw, and sets the volumes again. Follow forgets finished channels
 * before it starts or halts anything, since the mixer hands their numbers out again. Loaded clips
 * stay in one map until the destructor frees them. The global volume belongs to the process and
 * outlives a system.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace Engine {

namespace {

float globalVolume = 1;
// Channels of the running system, so the global volume can reach them from anywhere.
AudioSystem* liveSystem = nullptr;

constexpr int kChannels = 16;

}  // namespace

AudioSystem::AudioSystem(Runtime& owner) : runtime(owner) {
    // Two flags, since the subsystem can start and the device still fail to open; the destructor
    // then undoes just the steps that worked.
    audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (audioStarted && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        deviceOpen = true;
        Mix_AllocateChannels(kChannels);
    } else {
        Log::Info(std::string("No audio device; the game runs silent (") + SDL_GetError() + ")");
    }
    liveSystem = this;
    runtime.AddSystem(this);
}

AudioSystem::~AudioSystem() {
    runtime.RemoveSystem(this);
    // A system made later may have taken the pointer over; then it must stay.
    if (liveSystem == this) {
        liveSystem = nullptr;
    }
    if (deviceOpen) {
        // Channels stop before their chunks are freed, and the chunks go while the mixer is still
        // open.
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : clips) {
            Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
    }
    if (audioStarted) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioSystem::SetGlobalVolume(float volume) {
    // clamp would let a NaN through, as its comparisons are both false, so NaN keeps the old
    // volume.
    globalVolume = std::isnan(volume) ? globalVolume : std::clamp(volume, 0.0f, 1.0f);
    if (liveSystem != nullptr) {
        liveSystem->ApplyVolumes();
    }
}

float AudioSystem::GlobalVolume() {
    return globalVolume;
}

std::filesystem::path AudioSystem::FileOf(const std::string& clip) {
    if (clip.empty() || clip.front() == '/' || clip.find('\\') != std::string::npos) {
        return {};
    }
    for (const auto& part : std::filesystem::path(clip)) {
        if (part == "..") {
            return {};
        }
    }
    std::filesystem::path relative = clip.find('/') == std::string::npos
                                         ? std::filesystem::path("Audio") / clip
                                         : std::filesystem::path(clip);
    // Appended, not set as an extension, so a dot in the name survives: "hit.v2" gives
    // Audio/hit.v2.wav.
    relative += ".wav";
    return Paths::AssetPath() / relative;
}

void AudioSystem::AfterFrame() {
    // Dead entries go first: the map is keyed by address, and a new source at a reused address
    // would otherwise inherit the old one's counts and channels.
    std::erase_if(tracked, [](const auto& item) {
        if (item.second.source.Get() != nullptr) {
            return false;
        }
        // The source went away: a loop it started must not play on forever.
        if (item.second.looping && item.second.own.number >= 0) {
            Mix_HaltChannel(item.second.own.number);
        }
        return true;
    });
    for (Component* component : runtime.SceneManager().Components()) {
        if (auto* source = dynamic_cast<AudioSource*>(component)) {
            auto [entry, added] = tracked.try_emplace(source);
            if (added) {
                entry->second.source = Handle<AudioSource>(source);
            }
            Follow(*source, entry->second);
        }
    }
    ApplyVolumes();
}

bool AudioSystem::StillPlays(const Channel& channel) const {
    // Mix_GetChunk still names the last chunk after a channel ends, so both tests are needed.
    return channel.number >= 0 && deviceOpen && Mix_Playing(channel.number) != 0 &&
           Mix_GetChunk(channel.number) == channel.chunk;
}

void AudioSystem::Follow(AudioSource& source, Tracked& state) {
    // After this check looping implies a valid own channel, so the halt below can't get -1, which
    // would silence every channel.
    if (!StillPlays(state.own)) {
        state.own = {};
        state.looping = false;
    }
    for (Channel& shot : state.oneShots) {
        if (!StillPlays(shot)) {
            shot = {};
        }
    }
    // Several plays since the last frame make one start: a count going from 3 to 5 starts the clip
    // once.
    if (source.OwnPlayCount() != state.seenOwnPlays) {
        state.seenOwnPlays = source.OwnPlayCount();
        StartOwnClip(source, state);
    } else if (state.looping && !source.IsPlaying()) {
        Mix_HaltChannel(state.own.number);
        state.own = {};
        state.looping = false;
    }
    StartOneShots(source, state);
}

void AudioSystem::StartOwnClip(AudioSource& source, Tracked& state) {
    if (!deviceOpen) {
        return;
    }
    Mix_Chunk* chunk = Clip(source.Clip());
    if (chunk == nullptr) {
        return;
    }
    // Play restarts the source's own sound on its own channel.
    if (state.own.number >= 0) {
        // Halting first frees this channel, so a restart finds one even when all 16 are in use.
        Mix_HaltChannel(state.own.number);
    }
    const int channel = PlayOnFreeChannel(chunk, source.Loop(), source.Volume());
    if (channel < 0) {
        state.own = {};
        return;  // every channel busy: a crushing sound more or less is not missed
    }
    state.own = {channel, chunk};
    state.looping = source.Loop();
}

void AudioSystem::StartOneShots(AudioSource& source, Tracked& state) {
    // With 2 seen and 9 started, first is max(2, 9 - 4) = 5, so shots 5 to 8 are played and 2 to 4
    // dropped.
    const int started = source.OneShotCount();
    // Only the latest few are remembered; more in one frame would be noise anyway.
    int first = std::max(state.seenOneShots, started - AudioSource::RememberedOneShots);
    state.seenOneShots = started;
    if (!deviceOpen) {
        return;
    }
    for (int index = first; index < started; ++index) {
        Mix_Chunk* chunk = Clip(source.OneShotClip(index));
        if (chunk == nullptr) {
            continue;
        }
        const int channel = PlayOnFreeChannel(chunk, false, source.Volume());
        if (channel < 0) {
            continue;
        }
        for (Channel& shot : state.oneShots) {
            if (shot.number < 0) {
                shot = {channel, chunk};
                break;
            }
        }
    }
}

int AudioSystem::PlayOnFreeChannel(Mix_Chunk* chunk, bool loops, float volume) {
    const int channel = Mix_PlayChannel(-1, chunk, loops ? -1 : 0);
    if (channel >= 0) {
        ++clipsStarted;
        // A channel keeps the volume of its last sound, so each start sets it: source 0.5 and
        // global 0.5 give 0.25 * 128 = 32.
        Mix_Volume(channel, static_cast<int>(std::lround(volume * globalVolume * MIX_MAX_VOLUME)));
    }
    return channel;
}

void AudioSystem::ApplyVolumes() {
    if (!deviceOpen) {
        return;
    }
    for (auto& [key, state] : tracked) {
        AudioSource* source = state.source.Get();
        // SetGlobalVolume can come between frames, before AfterFrame has dropped a source that is
        // gone.
        if (source == nullptr) {
            continue;
        }
        const int volume = static_cast<int>(std::lround(source->Volume() * globalVolume * MIX_MAX_VOLUME));
        if (state.own.number >= 0) {
            Mix_Volume(state.own.number, volume);
        }
        for (const Channel& shot : state.oneShots) {
            if (shot.number >= 0) {
                Mix_Volume(shot.number, volume);
            }
        }
    }
}

int AudioSystem::ChannelVolumeOf(const AudioSource& source) const {
    auto found = tracked.find(&source);
    if (!deviceOpen || found == tracked.end() || found->second.own.number < 0) {
        return -1;
    }
    return Mix_Volume(found->second.own.number, -1);
}

Mix_Chunk* AudioSystem::Clip(const std::string& name) {
    auto found = clips.find(name);
    if (found != clips.end()) {
        return found->second;
    }
    if (missing.contains(name)) {
        return nullptr;
    }
    std::filesystem::path file = FileOf(name);
    // Loading converts to the open device's format, so callers check deviceOpen first.
    Mix_Chunk* chunk = file.empty() ? nullptr : Mix_LoadWAV(file.string().c_str());
    if (chunk == nullptr) {
        missing.insert(name);
        Log::Warning("Sound \"" + name + "\" could not be loaded from " + file.string() +
                     "; it stays silent (" + Mix_GetError() + ")");
        return nullptr;
    }
    clips.emplace(name, chunk);
    return chunk;
}

}  // namespace Engine
