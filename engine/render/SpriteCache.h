#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/SdlLibraries.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// The game's pictures as textures of one SDL renderer. A sprite is named by its path under
// assets/sprites without ".svg" ("Wheels/DefaultShield", "gold_coin") and rasterised from its SVG at
// the pixel size it is drawn, so it is sharp at any window size. Each (name, size) is rasterised once and
// kept while it is drawn; a missing or unreadable file is logged once and drawn as a magenta square, so
// a wrong name shows on screen without stopping the game.
// Destroy the cache before its SDL renderer.
class SpriteCache {
  public:
    explicit SpriteCache(SDL_Renderer* renderer);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The picture at width x height pixels (clamped to 1..kMaxPixels), or the placeholder.
    SDL_Texture* Get(const std::string& name, int width, int height);
    // Width over height of the picture as drawn by its author; 1 when it cannot be read.
    float AspectRatio(const std::string& name);
    bool Exists(const std::string& name) const;

    // Call once per drawn frame: textures not drawn for kKeepFrames frames are let go (a sprite that was
    // resized, a chest that left the screen), so memory follows what is on screen.
    void EndFrame();

    // SVG rasterisations since the cache was made (a frame with nothing new on screen adds none).
    long RasterCount() const { return rasterCount; }
    int TextureCount() const { return static_cast<int>(textures.size()); }

    // assets/sprites/<name>.svg, or an empty path for a name that leaves the sprite folder.
    static std::filesystem::path FileOf(const std::string& name);

    static constexpr int kMaxPixels = 4096;
    static constexpr long kKeepFrames = 120;

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        long lastUsedFrame = 0;
    };

    SDL_Texture* Rasterise(const std::string& name, int width, int height);
    SDL_Texture* Placeholder();
    void ReportMissing(const std::string& name, const std::string& why);

    SdlLibraries libraries;
    SDL_Renderer* renderer;
    std::unordered_map<std::string, Entry> textures;
    std::unordered_map<std::string, float> aspects;
    std::unordered_set<std::string> reported;
    SDL_Texture* placeholder = nullptr;
    long frame = 0;
    long rasterCount = 0;
};

}  // namespace Engine
