/*
 * Renders and measures text with fonts opened on demand through SDL_ttf. Get, Measure, LineHeight
 * and Ascent clamp the size first, so they agree on the font that Font looks up or opens for a
 * size and weight. Get keeps its textures by text, size and weight, and EndFrame drops the ones
 * that have not been asked for lately; fonts stay open until the destructor.
 */
#include "engine/render/TextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/platform/Log.h"

#ifndef GRAVELMOOR_DEJAVU_DIR
#define GRAVELMOOR_DEJAVU_DIR "fonts"
#endif

namespace Engine {

namespace {

int ClampSize(int pixelSize) {
    return std::clamp(pixelSize, 1, TextCache::kMaxPixelSize);
}

// Size and weight come first and end at the first newline, so the text itself may hold newlines
// too: bold "Play" at 24 becomes "24b\nPlay".
std::string KeyOf(std::string_view text, int pixelSize, bool bold) {
    std::string key = std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    key += '\n';
    key += text;
    return key;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* target) : renderer(target) {}

TextCache::~TextCache() {
    for (auto& [key, entry] : texts) {
        SDL_DestroyTexture(entry.text.texture);
    }
    // Fonts close here, before the libraries member is destroyed and can shut SDL_ttf down. A font
    // that failed to open is in the map as null.
    if (libraries.FontsReady()) {
        for (auto& [key, font] : fonts) {
            if (font != nullptr) {
                TTF_CloseFont(font);
            }
        }
    }
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    auto found = fonts.find(key);
    if (found != fonts.end()) {
        return found->second;
    }
    TTF_Font* font = nullptr;
    if (libraries.FontsReady()) {
        std::filesystem::path file =
            std::filesystem::path(GRAVELMOOR_DEJAVU_DIR) / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
        font = TTF_OpenFont(file.string().c_str(), pixelSize);
        if (font == nullptr && !fontMissingReported) {
            fontMissingReported = true;
            Log::Error("Font " + file.string() +
                       " could not be opened; texts will not be drawn: " + TTF_GetError());
        }
    }
    // A null font is stored too, so a failed open is not tried again for that size and weight.
    fonts.emplace(key, font);
    return font;
}

Vector2 TextCache::Measure(std::string_view text, int pixelSize, bool bold) {
    pixelSize = ClampSize(pixelSize);
    TTF_Font* font = Font(pixelSize, bold);
    // The estimate counts bytes, not letters: 10 bytes at size 20 measure 110 x 20.
    if (font == nullptr) {
        // Roughly DejaVu's average advance, so layouts keep their shape without the font.
        return {static_cast<float>(text.size()) * pixelSize * 0.55f, static_cast<float>(pixelSize)};
    }
    int width = 0;
    int height = 0;
    // A string_view need not end in a null, which SDL_ttf's C strings require.
    std::string owned(text);
    if (TTF_SizeUTF8(font, owned.c_str(), &width, &height) != 0) {
        return {0, static_cast<float>(TTF_FontHeight(font))};
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

int TextCache::LineHeight(int pixelSize, bool bold) {
    pixelSize = ClampSize(pixelSize);
    TTF_Font* font = Font(pixelSize, bold);
    return font != nullptr ? TTF_FontLineSkip(font) : pixelSize;
}

int TextCache::Ascent(int pixelSize, bool bold) {
    pixelSize = ClampSize(pixelSize);
    TTF_Font* font = Font(pixelSize, bold);
    // Four fifths of the size in whole pixels: 24 gives 96 / 5 = 19.
    return font != nullptr ? TTF_FontAscent(font) : pixelSize * 4 / 5;
}

TextCache::Text TextCache::Get(std::string_view text, int pixelSize, bool bold) {
    pixelSize = ClampSize(pixelSize);
    if (text.empty()) {
        return {};
    }
    std::string key = KeyOf(text, pixelSize, bold);
    auto found = texts.find(key);
    if (found != texts.end()) {
        found->second.lastUsedFrame = frame;
        return found->second.text;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (font == nullptr || renderer == nullptr) {
        return {};
    }
    std::string owned(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, owned.c_str(), SDL_Color{255, 255, 255, 255});
    ++rasterCount;
    Text made;
    if (surface != nullptr) {
        made.texture = SDL_CreateTextureFromSurface(renderer, surface);
        made.width = surface->w;
        made.height = surface->h;
        SDL_FreeSurface(surface);
    }
    if (made.texture != nullptr) {
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
    }
    // Kept even when it failed, so a text the font cannot render is not retried every frame.
    texts.emplace(std::move(key), Entry{made, frame});
    return made;
}

void TextCache::EndFrame() {
    ++frame;
    std::erase_if(texts, [this](const auto& item) {
        // A run last fetched in frame 0 is dropped when frame reaches 121.
        if (frame - item.second.lastUsedFrame <= kKeepFrames) {
            return false;
        }
        SDL_DestroyTexture(item.second.text.texture);
        return true;
    });
}

}  // namespace Engine
