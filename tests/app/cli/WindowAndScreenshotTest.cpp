/*
 * Lets the game draw itself into a PNG file and judges the picture by rough counts of colours in
 * horizontal bands, not by comparing it with a stored image. Thus small changes to the drawing
 * pass, while a blank picture, missing wheels or buttons in the wrong place do not. LoadRgba
 * brings the file into one fixed pixel layout, on which Inspect relies when it reads the bytes.
 * The last test covers a start without any display.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "tests/app/support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

using Stonvik::Testing::CommandResult;
using Stonvik::Testing::RunCommand;
using Stonvik::Testing::ScratchFolder;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Converts whatever the file holds to four bytes per pixel in the order red, green, blue, alpha.
// The result is null if loading or converting fails, so callers have to check it before use; the
// surface first loaded is freed in both cases.
SurfacePtr LoadRgba(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) {
        return SurfacePtr(nullptr, SDL_FreeSurface);
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return SurfacePtr(rgba, SDL_FreeSurface);
}

// The counts are of sampled pixels, about a quarter of those in the band, and the limits in the
// tests are set in these samples.
struct Band {
    int distinctColours = 0;
    int greenPixels = 0;      // the upgrade buttons wear green
    int lightGreyPixels = 0;  // the wheels' discs and teeth
};

// Looks at rows [top, bottom) of the picture, given as fractions of its height.
Band Inspect(SDL_Surface& picture, float top, float bottom) {
    Band band;
    std::set<uint32_t> colours;
    const int from = static_cast<int>(top * picture.h);
    const int to = static_cast<int>(bottom * picture.h);
    // Takes every second row and column. For the band from 0.25 to 0.6 of a picture of 1080 by
    // 1920 that is rows 480 to 1151, so 336 rows of 540 samples.
    for (int y = from; y < to; y += 2) {
        // Rows are stepped by the pitch in bytes, since a surface may pad its rows beyond four
        // bytes per pixel.
        const auto* row = static_cast<const uint8_t*>(picture.pixels) + y * picture.pitch;
        for (int x = 0; x < picture.w; x += 2) {
            const uint8_t r = row[x * 4], g = row[x * 4 + 1], b = row[x * 4 + 2];
            colours.insert(uint32_t(r) << 16 | uint32_t(g) << 8 | b);
            // Green has to lead both others by more than 30: (80, 160, 60) counts, a greenish grey
            // like (140, 150, 140) does not.
            if (g > r + 30 && g > b + 30) {
                ++band.greenPixels;
            }
            // Medium brightness with the channels close together: (150, 155, 160) counts, white
            // and black do not.
            if (r > 100 && r < 200 && std::abs(r - g) < 12 && std::abs(g - b) < 16) {
                ++band.lightGreyPixels;
            }
        }
    }
    band.distinctColours = static_cast<int>(colours.size());
    return band;
}

TEST(Screenshot, AFreshGameAfterTwentySecondsShowsTheMachineAboveTheUpgradeArea) {
    ScratchFolder data;
    const fs::path file = data.Path() / "shot.png";
    CommandResult run = RunCommand(std::string(GRAVELMOOR_BINARY) + " --screenshot " + file.string() +
                                   " --seconds 20 --seed 3 --data-dir " + (data.Path() / "save").string());
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_TRUE(fs::exists(file));

    SurfacePtr picture = LoadRgba(file);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1080);
    EXPECT_EQ(picture->h, 1920);

    const Band whole = Inspect(*picture, 0, 1);
    EXPECT_GT(whole.distinctColours, 50) << "the picture is (nearly) one colour";
    const Band machine = Inspect(*picture, 0.25f, 0.6f);
    EXPECT_GT(machine.lightGreyPixels, 5000) << "no wheels where the machine stands";
    const Band upgrades = Inspect(*picture, 0.83f, 0.95f);
    EXPECT_GT(upgrades.greenPixels, 5000) << "no upgrade buttons at the bottom of the screen";
    // Relative to the button area, so a few green pixels among the wheels are allowed.
    EXPECT_LT(machine.greenPixels, upgrades.greenPixels / 10) << "upgrade buttons drawn over the machine";
}

TEST(Screenshot, TheAskedSizeIsHonouredAndABadPathFailsCleanly) {
    ScratchFolder data;
    const fs::path file = data.Path() / "small.png";
    const std::string game =
        std::string(GRAVELMOOR_BINARY) + " --seconds 1 --data-dir " + (data.Path() / "save").string();
    ASSERT_EQ(RunCommand(game + " --screenshot " + file.string() + " --width 540 --height 960").exitCode, 0);
    SurfacePtr picture = LoadRgba(file);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);

    // The folder in the path does not exist, so the picture cannot be written and the exit code
    // has to say so.
    EXPECT_NE(
        RunCommand(game + " --screenshot " + (data.Path() / "no-such-folder" / "x.png").string()).exitCode,
        0);
}

TEST(Screenshot, APanelAskedForCoversTheGameAndAnUnknownPanelIsRefused) {
    ScratchFolder data;
    const fs::path file = data.Path() / "panel.png";
    const std::string game = std::string(GRAVELMOOR_BINARY) + " --seconds 2 --seed 3 --data-dir " +
                             (data.Path() / "save").string() + " --screenshot " + file.string();
    ASSERT_EQ(RunCommand(game + " --panel settings").exitCode, 0);
    SurfacePtr picture = LoadRgba(file);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    // The same bands in which the first test demands more than 5000 samples must now be nearly
    // free of them.
    EXPECT_LT(Inspect(*picture, 0.25f, 0.6f).lightGreyPixels, 100) << "the wheels show through the panel";
    EXPECT_LT(Inspect(*picture, 0.83f, 0.95f).greenPixels, 100) << "the upgrades show through the panel";

    EXPECT_NE(RunCommand(game + " --panel shop").exitCode, 0);
}

TEST(StartCommand, WithNoDisplayItSaysSoAndPlaysAHeadlessMinute) {
    ScratchFolder data;
    // Removes the variables through which a display or an SDL video driver could be found, so the
    // test runs alike on a desktop and on a machine without a screen.
    CommandResult run =
        RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(GRAVELMOOR_BINARY) +
                   " --data-dir " + (data.Path() / "save").string());
    ASSERT_EQ(run.exitCode, 0);
    const auto firstLineEnd = run.output.find('\n');
    ASSERT_NE(firstLineEnd, std::string::npos);
    EXPECT_NE(run.output.substr(0, firstLineEnd).find("No display"), std::string::npos) << run.output;
    // No --seconds is given, so the 60 seconds are the game's own choice for this case.
    EXPECT_NE(run.output.find("\"simulatedSeconds\":60.0"), std::string::npos) << run.output;
}

}  // namespace
