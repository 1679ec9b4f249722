/*
 * Checks the shipped asset folder against the content that refers to it. Sprite names come from a
 * fixed list and from the ore and wheel files, and are turned into paths by the engine's own
 * FileOf functions, so the fixture must set the asset path first. The pictures are then rasterised
 * with SDL_image and examined byte by byte, and the sounds are loaded as WAV files. Minimum counts
 * keep the sprite and picture tests from passing on an almost empty folder.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Paths.h"
#include "engine/render/SdlLibraries.h"
#include "engine/render/SpriteCache.h"

namespace {

// The last argument turns parse exceptions off, so a missing or malformed file gives a discarded
// value and parse itself does not throw.
nlohmann::json ReadContent(const std::string& name) {
    std::ifstream in(std::filesystem::path(GRAVELMOOR_TEST_ASSETS) / "JSON" / name);
    return nlohmann::json::parse(in, nullptr, false);
}

// Every picture the content and the scenes name, as the game looks them up.
std::set<std::string> SpritesTheGameNames() {
    std::set<std::string> names = {"gold_coin",
                                   "icon_ad",
                                   "speed_bonus",
                                   "generation_bonus",
                                   "Wheels/DefaultShield",
                                   "Wheels/DefaultArm",
                                   "Wheels/DefaultFire",
                                   "Wheels/DefaultTooth",
                                   "Machine/Belt",
                                   "Machine/CollectorTooth",
                                   "Machine/PressHead",
                                   "Machine/Slope",
                                   "Machine/TurboFire",
                                   "Machine/Wall",
                                   "Icons/Gear",
                                   "Background",
                                   "UI/ButtonDefault",
                                   "UI/ButtonBlue",
                                   "UI/ButtonNeutral",
                                   "UI/ButtonCancel",
                                   "UI/BarBackground",
                                   "UI/BarFill",
                                   "UI/Panel",
                                   "UI/PanelFrame"};
    // Kept in a named variable because items() only refers to the object; a temporary made inside
    // the loop header could be gone before the loop runs.
    const nlohmann::json oreContent = ReadContent("Ores.json");
    for (const auto& [group, ores] : oreContent.items()) {
        for (const auto& ore : ores) {
            for (const char* key : {"sprite", "requirementSprite", "chestSprite"}) {
                // An absent key adds an empty name. The set folds these into one entry, which is
                // erased at the end.
                names.insert(ore.value(key, std::string()));
            }
            // The small and medium pictures are not listed in the content; their names are built
            // from the ore's name. An ore without a name would give "Ores/Small", which is not
            // erased and so is still looked up.
            names.insert("Ores/" + ore.value("name", std::string()) + "Small");
            names.insert("Ores/" + ore.value("name", std::string()) + "Medium");
        }
    }
    const nlohmann::json wheelContent = ReadContent("Wheels.json");
    for (const auto& [group, wheels] : wheelContent.items()) {
        for (const auto& wheel : wheels) {
            for (const char* key : {"icon", "wheelShield", "arm", "fireAdd", "tooth"}) {
                names.insert(wheel.value(key, std::string()));
            }
        }
    }
    names.erase("");  // a skin without its own part uses the default one
    return names;
}

class ShippedAssets : public ::testing::Test {
  protected:
    // The asset path is set through a static function and outlives the test object, so TearDown
    // resets it for the tests that follow.
    void SetUp() override { Engine::Paths::SetAssetPath(GRAVELMOOR_TEST_ASSETS); }
    void TearDown() override { Engine::Paths::ResetAssetPath(); }
    // As a fixture member this is built before SetUp and destroyed after TearDown, so it exists
    // for the whole test.
    Engine::SdlLibraries libraries;
};

TEST_F(ShippedAssets, EverySpriteTheGameNamesExists) {
    std::set<std::string> names = SpritesTheGameNames();
    // The fixed list supplies only 24 names, so the rest must have come from the content files.
    ASSERT_GT(names.size(), 150u) << "the content files were not read";
    for (const std::string& name : names) {
        // A name that FileOf refuses gives an empty path, which is not a regular file and fails
        // here as well.
        EXPECT_TRUE(std::filesystem::is_regular_file(Engine::SpriteCache::FileOf(name))) << name;
    }
}

TEST_F(ShippedAssets, EverySvgRasterisesToAVisiblePicture) {
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(GRAVELMOOR_TEST_ASSETS) / "sprites")) {
        if (entry.path().extension() != ".svg") {
            continue;
        }
        SDL_RWops* source = SDL_RWFromFile(entry.path().string().c_str(), "rb");
        ASSERT_NE(source, nullptr) << entry.path();
        SDL_Surface* loaded = IMG_LoadSizedSVG_RW(source, 64, 64);
        // The SVG loader does not close the stream, so it is closed here, before the assertion
        // below can leave the test.
        SDL_RWclose(source);
        ASSERT_NE(loaded, nullptr) << entry.path() << ": " << IMG_GetError();
        // This format stores red, green, blue and alpha as bytes in that order on every platform,
        // so byte x * 4 + 3 of a row is alpha.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        int opaque = 0;
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are found by pitch, their length in bytes, because a surface may pad its rows
            // beyond four bytes per pixel.
            const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x) {
                // Counts pixels that are more than about half opaque, so a faint haze does not
                // pass as a picture.
                opaque += row[x * 4 + 3] > 128 ? 1 : 0;
            }
        }
        EXPECT_GT(opaque, 0) << entry.path() << " draws nothing";
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        ++checked;
    }
    EXPECT_GT(checked, 150);
}

TEST_F(ShippedAssets, EveryOreHasItsOwnColourSoTheOresCanBeToldApart) {
    std::set<std::tuple<int, int, int>> colours;
    int ores = 0;
    const nlohmann::json content = ReadContent("Ores.json");
    for (const auto& [group, list] : content.items()) {
        for (const auto& ore : list) {
            std::filesystem::path file = Engine::SpriteCache::FileOf(ore.value("sprite", std::string()));
            SDL_RWops* source = SDL_RWFromFile(file.string().c_str(), "rb");
            ASSERT_NE(source, nullptr) << file;
            SDL_Surface* loaded = IMG_LoadSizedSVG_RW(source, 100, 100);
            SDL_RWclose(source);
            ASSERT_NE(loaded, nullptr) << file;
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            // Just below the middle: the body of every shape, away from its highlight.
            const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + 58 * rgba->pitch + 58 * 4;
            // Dividing by 8 leaves 32 steps per channel, so small differences do not count as a
            // separate colour: 200 and 207 both become 25, while 208 becomes 26.
            colours.insert({p[0] / 8, p[1] / 8, p[2] / 8});
            SDL_FreeSurface(rgba);
            SDL_FreeSurface(loaded);
            ++ores;
        }
    }
    // The set drops duplicates, so its size equals the number of ores only if no two share a
    // reduced colour.
    EXPECT_EQ(static_cast<int>(colours.size()), ores);
}

TEST_F(ShippedAssets, EveryCrushingSoundOfTheOresAndTheAchievementSoundLoad) {
    std::set<std::string> clips = {"Audio/Achievement"};
    const nlohmann::json content = ReadContent("Ores.json");
    for (const auto& [group, list] : content.items()) {
        for (const auto& ore : list) {
            // Ores may share a clip; the set makes sure that each one is loaded once.
            clips.insert("Audio/" + ore.value("audioClip", std::string()));
        }
    }
    for (const std::string& clip : clips) {
        SDL_AudioSpec format;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        std::filesystem::path file = Engine::AudioSystem::FileOf(clip);
        // SDL allocates the sample buffer, which SDL_FreeWAV must release. The length it returns
        // is in bytes, not samples.
        ASSERT_NE(SDL_LoadWAV(file.string().c_str(), &format, &buffer, &length), nullptr) << clip;
        EXPECT_GT(length, 1000u) << clip;
        SDL_FreeWAV(buffer);
    }
}

}  // namespace
