#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Vector2.h"
#include "engine/render/SdlLibraries.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Rendered runs of text in the DejaVu Sans faces, one texture per (text, pixel size, weight). Runs are
// rasterised white and tinted when drawn, so a label that only changes colour (a price that becomes
// affordable) rasterises nothing new. Runs not drawn for kKeepFrames frames are let go, so a counter
// that changes every frame does not pile up textures. Without the font files texts are measured
// roughly and drawn as nothing, after one logged line.
// Destroy the cache before its SDL renderer; a cache with no renderer can still measure.
class TextCache {
  public:
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Text {
        SDL_Texture* texture = nullptr;  // nullptr for an empty run or without fonts
        int width = 0;
        int height = 0;
    };

    // The run rasterised white at `pixelSize` (clamped to 1..kMaxPixelSize).
    Text Get(std::string_view text, int pixelSize, bool bold);
    // Width and height in pixels of the run as Get would draw it, without rasterising it.
    Vector2 Measure(std::string_view text, int pixelSize, bool bold);
    // Distance between two lines' tops, and from a line's top down to its baseline.
    int LineHeight(int pixelSize, bool bold);
    int Ascent(int pixelSize, bool bold);

    void EndFrame();

    // Text rasterisations since the cache was made.
    long RasterCount() const { return rasterCount; }
    int TextureCount() const { return static_cast<int>(texts.size()); }

    static constexpr int kMaxPixelSize = 512;
    static constexpr long kKeepFrames = 120;

  private:
    struct Entry {
        Text text;
        long lastUsedFrame = 0;
    };

    TTF_Font* Font(int pixelSize, bool bold);

    SdlLibraries libraries;
    SDL_Renderer* renderer;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::unordered_map<std::string, Entry> texts;
    bool fontMissingReported = false;
    long frame = 0;
    long rasterCount = 0;
};

}  // namespace Engine
