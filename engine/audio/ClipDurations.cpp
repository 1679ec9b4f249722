/*
 * Works out how long a WAV clip plays from its decoded size and format, and remembers the answer
 * by clip name. A failed read is remembered too, so its 0 is not tried again.
 */
#include "engine/audio/ClipDurations.h"

#include <SDL2/SDL.h>

#include <unordered_map>

#include "engine/audio/AudioSystem.h"

namespace Engine {

namespace {

double ReadSeconds(const std::string& clip) {
    const std::string file = AudioSystem::FileOf(clip).string();
    if (file.empty()) {
        return 0;
    }
    SDL_AudioSpec wav{};
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(file.c_str(), &wav, &samples, &bytes) == nullptr) {
        return 0;
    }
    SDL_FreeWAV(samples);
    // One second of 44100 Hz mono 16-bit sound is 44100 * 1 * 2 = 88200 bytes, so 176400 bytes
    // last 2 s.
    const double bytesPerSecond =
        static_cast<double>(wav.freq) * wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8);
    return bytesPerSecond > 0 ? bytes / bytesPerSecond : 0;
}

}  // namespace

double ClipDurations::SecondsOf(const std::string& clip) {
    static std::unordered_map<std::string, double> known;
    auto found = known.find(clip);
    if (found == known.end()) {
        found = known.emplace(clip, ReadSeconds(clip)).first;
    }
    return found->second;
}

}  // namespace Engine
