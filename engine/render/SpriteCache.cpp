/*
 * Turns a sprite name and pixel size into an SDL texture, reading the SVG from disk when needed
 * and serving it from a map afterwards. Get looks in the map, then in the set of names already
 * reported, and only then runs Rasterise, which goes from path to file text to surface to texture.
 * Failures on that path end in one shared placeholder. EndFrame advances the frame number that Get
 * stamps on entries and drops the stale ones.
 */
#include "engine/render/SpriteCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "engine/platform/FileText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace Engine {

namespace {

// The newline keeps name and size apart: without it "coin1" at 2x8 and "coin" at 12x8 would both
// become "coin12x8" and share one texture.
std::string KeyOf(const std::string& name, int width, int height) {
    std::string key = name;
    key += '\n';
    key += std::to_string(width);
    key += 'x';
    key += std::to_string(height);
    return key;
}

// Names come from content files; one that climbs out of the sprite folder is treated as missing.
bool IsSafeName(const std::string& name) {
    // An absolute name would replace the sprite folder when joined to it with the path's /
    // operator, and a backslash separates folders on Windows.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) {
        return false;
    }
    for (const auto& part : std::filesystem::path(name)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// Inclusive: 4194304 bytes still load. The cap also keeps the size within int for the cast in
// RasteriseSvg.
constexpr std::uintmax_t kMaxSvgBytes = 4 * 1024 * 1024;

// The file's text when it can be an SVG at all. SDL_image loses memory on some texts that are no SVG,
// and a sprite file the size of a film is a broken one, so both are turned away before it sees them.
std::optional<std::string> ReadSvg(const std::filesystem::path& file, std::string& why) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) {
        why = "no file " + file.string();
        return std::nullopt;
    }
    if (size > kMaxSvgBytes) {
        why = "the file is larger than 4 MB";
        return std::nullopt;
    }
    std::optional<std::string> svg = FileText::Read(file);
    if (!svg || svg->find("<svg") == std::string::npos) {
        why = "the file is not an SVG";
        return std::nullopt;
    }
    return svg;
}

// The memory stream points into svg without copying it, so svg must outlive the load. A size of 0
// x 0 asks for the picture's own size. The caller frees the surface, which is null on failure.
SDL_Surface* RasteriseSvg(const std::string& svg, int width, int height) {
    SDL_RWops* source = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (source == nullptr) {
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, width, height);
    // The SVG loader leaves the stream open, so it is closed here whether or not a surface came
    // back.
    SDL_RWclose(source);
    return surface;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* target) : renderer(target) {}

SpriteCache::~SpriteCache() {
    for (auto& [key, entry] : textures) {
        SDL_DestroyTexture(entry.texture);
    }
    if (placeholder != nullptr) {
        SDL_DestroyTexture(placeholder);
    }
}

std::filesystem::path SpriteCache::FileOf(const std::string& name) {
    if (!IsSafeName(name)) {
        return {};
    }
    // The ending is appended rather than set as the extension, so a name with a dot keeps it:
    // "shield.v2" becomes "shield.v2.svg".
    return Paths::AssetPath() / "sprites" / (name + ".svg");
}

bool SpriteCache::Exists(const std::string& name) const {
    std::filesystem::path file = FileOf(name);
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

SDL_Texture* SpriteCache::Get(const std::string& name, int width, int height) {
    // Clamped before the key is built, so sizes 0 and -5 share the entry for 1 pixel.
    width = std::clamp(width, 1, kMaxPixels);
    height = std::clamp(height, 1, kMaxPixels);
    std::string key = KeyOf(name, width, height);
    auto found = textures.find(key);
    if (found != textures.end()) {
        found->second.lastUsedFrame = frame;
        return found->second.texture;
    }
    // A reported name gets the placeholder at every new size without touching the disk again, for
    // as long as the cache lives.
    if (reported.contains(name)) {
        return Placeholder();
    }
    SDL_Texture* texture = Rasterise(name, width, height);
    if (texture == nullptr) {
        return Placeholder();
    }
    textures.emplace(std::move(key), Entry{texture, frame});
    return texture;
}

SDL_Texture* SpriteCache::Rasterise(const std::string& name, int width, int height) {
    std::filesystem::path file = FileOf(name);
    if (file.empty()) {
        ReportMissing(name, "the name leaves the sprite folder");
        return nullptr;
    }
    std::string why;
    std::optional<std::string> svg = ReadSvg(file, why);
    if (!svg) {
        ReportMissing(name, why);
        return nullptr;
    }
    SDL_Surface* surface = RasteriseSvg(*svg, width, height);
    ++rasterCount;
    if (surface == nullptr) {
        ReportMissing(name, std::string("the SVG could not be read: ") + IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        Log::Warning("Sprite \"" + name + "\" could not become a texture: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

float SpriteCache::AspectRatio(const std::string& name) {
    auto found = aspects.find(name);
    if (found != aspects.end()) {
        return found->second;
    }
    float aspect = 1;
    std::filesystem::path file = FileOf(name);
    std::string why;
    std::optional<std::string> svg = file.empty() ? std::nullopt : ReadSvg(file, why);
    if (svg) {
        // At its own size: only the proportions are wanted, and they are read once per picture.
        SDL_Surface* surface = RasteriseSvg(*svg, 0, 0);
        // A 200 x 100 picture gives 2; no surface or a zero height leaves 1 and avoids the
        // division.
        if (surface != nullptr && surface->h > 0) {
            aspect = static_cast<float>(surface->w) / static_cast<float>(surface->h);
        }
        SDL_FreeSurface(surface);
    }
    // Failures are stored too, so an unreadable picture stays at 1 and its file is not read again
    // for its proportions.
    aspects.emplace(name, aspect);
    return aspect;
}

SDL_Texture* SpriteCache::Placeholder() {
    if (placeholder == nullptr) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface == nullptr) {
            return nullptr;
        }
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 0, 255, 255));
        placeholder = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
    }
    return placeholder;
}

void SpriteCache::ReportMissing(const std::string& name, const std::string& why) {
    if (reported.insert(name).second) {
        Log::Warning("Sprite \"" + name + "\" is missing (" + why + "); drawing a placeholder");
    }
}

void SpriteCache::EndFrame() {
    ++frame;
    std::erase_if(textures, [this](const auto& item) {
        // A texture last drawn in frame 10 survives until frame reaches 131, where 131 - 10 = 121
        // exceeds 120.
        if (frame - item.second.lastUsedFrame <= kKeepFrames) {
            return false;
        }
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

}  // namespace Engine
