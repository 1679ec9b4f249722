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
    if (liveSystem == this) {
        liveSystem = nullptr;
    }
    if (deviceOpen) {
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
    relative += ".wav";
    return Paths::AssetPath() / relative;
}

void AudioSystem::AfterFrame() {
    std::erase_if(tracked, [](const auto& item) {
        if (item.second.source.Get() != nullptr) {
            return false;
        }
        // The source went away: a loop it started must not play on forever.
        if (item.second.looping && item.second.channel >= 0) {
            Mix_HaltChannel(item.second.channel);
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

void AudioSystem::Follow(AudioSource& source, Tracked& state) {
    if (state.channel >= 0 &&
        (!deviceOpen || Mix_Playing(state.channel) == 0 || Mix_GetChunk(state.channel) != state.chunk)) {
        state.channel = -1;
        state.looping = false;
    }
    if (source.PlayCount() != state.seenPlays) {
        state.seenPlays = source.PlayCount();
        Start(source, state);
    } else if (state.looping && !source.IsPlaying()) {
        Mix_HaltChannel(state.channel);
        state.channel = -1;
        state.looping = false;
    }
}

void AudioSystem::Start(AudioSource& source, Tracked& state) {
    if (!deviceOpen) {
        return;
    }
    Mix_Chunk* chunk = Clip(source.LastPlayedClip());
    if (chunk == nullptr) {
        return;
    }
    // Play restarts the source's own sound; a one-shot plays over it on a channel of its own.
    bool restartsOwnClip = source.IsPlaying() && source.LastPlayedClip() == source.Clip();
    if (restartsOwnClip && state.channel >= 0) {
        Mix_HaltChannel(state.channel);
    }
    bool loops = restartsOwnClip && source.Loop();
    int channel = Mix_PlayChannel(-1, chunk, loops ? -1 : 0);
    if (channel < 0) {
        return;  // every channel busy: a crushing sound more or less is not missed
    }
    ++clipsStarted;
    state.channel = channel;
    state.looping = loops;
    state.chunk = chunk;
}

void AudioSystem::ApplyVolumes() {
    if (!deviceOpen) {
        return;
    }
    for (auto& [key, state] : tracked) {
        AudioSource* source = state.source.Get();
        if (source != nullptr && state.channel >= 0) {
            float volume = source->Volume() * globalVolume;
            Mix_Volume(state.channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
        }
    }
}

int AudioSystem::ChannelVolumeOf(const AudioSource& source) const {
    auto found = tracked.find(&source);
    if (!deviceOpen || found == tracked.end() || found->second.channel < 0) {
        return -1;
    }
    return Mix_Volume(found->second.channel, -1);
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
