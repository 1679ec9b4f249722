/*
 * Sends hand-made SDL events to the overlay and reads the rendered pixels back, to check when the
 * panel shows, which events it keeps and that a click runs an action. HandleEvent returns true for
 * an event kept from the game. Input takes effect over several frames, so the tests call
 * DrawnPixels between events to advance a frame, often ignoring its result.
 */
#include "sdk/debug/DebugOverlay.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sdk/debug/DebugPanel.h"

using Sdk::DebugOverlay;
using Sdk::DebugPanel;

namespace {

// A small window with a software renderer on SDL's invisible driver, and the overlay attached to it.
class DebugOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("overlay", 0, 0, 640, 480, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        panel.AddAction("Money", "Add1k", [this] { ++presses; });
        panel.AddReadout("Ads", "Available_Incomex2", [] { return std::string("False"); });
        overlay.Attach(window, renderer);
    }
    void TearDown() override {
        // Detach comes first, while the window and renderer given to Attach still exist.
        overlay.Detach();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    static SDL_Event Key(SDL_Keycode key, Uint32 type = SDL_KEYDOWN) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        return event;
    }
    // SDL_Event is a union, so the member that belongs to the type is the one to fill; the rest
    // stays zero.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = SDL_BUTTON_LEFT;
        }
        return event;
    }

    // Clears to black, draws the overlay and counts the pixels that are not black.
    int DrawnPixels() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        overlay.Draw();
        std::vector<uint32_t> pixels(640 * 480);
        // The last argument is the length of a row in bytes: 640 pixels of 4 bytes each.
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 640 * 4);
        int drawn = 0;
        for (uint32_t pixel : pixels) {
            // The mask drops the alpha byte, so opaque black, 0xFF000000, counts as not drawn.
            drawn += (pixel & 0x00FFFFFF) != 0 ? 1 : 0;
        }
        return drawn;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    DebugPanel panel;
    // Declared after the panel it is built from, so it is destroyed before it.
    DebugOverlay overlay{panel};
    int presses = 0;
};

TEST_F(DebugOverlayTest, F1ShowsAndHidesThePanelAndIsKeptFromTheGame) {
    EXPECT_FALSE(overlay.Visible());
    EXPECT_EQ(DrawnPixels(), 0) << "a hidden panel draws nothing";
    EXPECT_FALSE(overlay.HandleEvent(Key(SDLK_y))) << "the game's keys pass while hidden";

    EXPECT_TRUE(overlay.HandleEvent(Key(SDLK_F1)));
    EXPECT_TRUE(overlay.Visible());
    DrawnPixels();  // a new window measures itself in its first frame
    EXPECT_GT(DrawnPixels(), 1000) << "the panel is drawn over the frame";

    EXPECT_TRUE(overlay.HandleEvent(Key(SDLK_F1)));
    EXPECT_FALSE(overlay.Visible());
    EXPECT_EQ(DrawnPixels(), 0);
}

TEST_F(DebugOverlayTest, APressOnThePanelIsKeptAndOneBesideItReachesTheGame) {
    overlay.SetVisible(true);
    for (int frame = 0; frame < 3; ++frame) {
        DrawnPixels();
    }
    // The panel opens at the top-left corner.
    overlay.HandleEvent(Mouse(SDL_MOUSEMOTION, 60, 60));
    // A frame with the pointer in its new place comes before the press, so that the press is
    // judged against what lies under it.
    DrawnPixels();
    EXPECT_TRUE(overlay.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 60, 60)));
    EXPECT_FALSE(overlay.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 60, 60)))
        << "a release always reaches the game";
    DrawnPixels();

    // Inside the 640 by 480 window, but near the corner opposite the panel.
    overlay.HandleEvent(Mouse(SDL_MOUSEMOTION, 600, 450));
    DrawnPixels();
    EXPECT_FALSE(overlay.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 600, 450)));
    EXPECT_FALSE(overlay.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 600, 450)));
}

TEST_F(DebugOverlayTest, ClickingAnOptionsButtonRunsIt) {
    overlay.SetVisible(true);
    for (int frame = 0; frame < 3; ++frame) {
        DrawnPixels();
    }
    // The first option's button sits under the first category's header, near the panel's top-left corner;
    // the header itself is above the searched band, so no click folds it away.
    for (int y = 58; y <= 110 && presses == 0; y += 4) {
        overlay.HandleEvent(Mouse(SDL_MOUSEMOTION, 30, y));
        DrawnPixels();
        overlay.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 30, y));
        DrawnPixels();
        overlay.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 30, y));
        DrawnPixels();
    }
    // Fails both when no height hit the button and when a single click ran the action twice.
    EXPECT_EQ(presses, 1);
}

}  // namespace
