/*
 * Opens the window and its renderer, then translates SDL events into calls on the runtime and the
 * input queues. PumpEvents drains SDL's queue, offers each event to the overlay if there is one,
 * and passes the rest to HandleEvent, which hands window and finger events to their own methods.
 * PixelSize is the common measure: mouse and finger positions are both scaled to it, and
 * SyncScreenSize gives the same size to the game. The minimised flag and the tracked finger carry
 * over between events.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/ScreenBinding.h"
#include "engine/render/SdlKeys.h"
#include "engine/render/WindowOverlay.h"
#include "engine/ui/UiInput.h"

namespace Engine {

Window::Window(const WindowOptions& options) {
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        Log::Error(std::string("The game window could not be opened: ") + SDL_GetError());
        return;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer == nullptr) {
        Log::Info(std::string("No hardware renderer (") + SDL_GetError() + "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        Log::Error(std::string("The game window has no renderer: ") + SDL_GetError());
        return;
    }
    SyncScreenSize();
}

Window::~Window() {
    // The renderer belongs to the window, so it goes first.
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
}

Vector2 Window::PixelSize() const {
    int width = 0;
    int height = 0;
    if (renderer != nullptr) {
        SDL_GetRendererOutputSize(renderer, &width, &height);
    } else if (window != nullptr) {
        // Without a renderer there is only the size in points to go by; with neither the result is
        // 0 x 0.
        SDL_GetWindowSize(window, &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Window::SyncScreenSize() {
    Vector2 pixels = PixelSize();
    // A size of zero on either side is not passed on, so the game keeps the last one it was given.
    if (pixels.x > 0 && pixels.y > 0) {
        ScreenBinding::Apply(pixels);
    }
}

// Mouse positions come in window points; the game works in drawable pixels.
Vector2 Window::ToPixels(int x, int y) const {
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
    Vector2 pixels = PixelSize();
    // A window 540 points wide with 1080 pixels gives a factor of 2, so x = 100 becomes 200. A
    // zero width falls back to 1 instead of dividing by it.
    float sx = pointsWide > 0 ? pixels.x / static_cast<float>(pointsWide) : 1.0f;
    float sy = pointsHigh > 0 ? pixels.y / static_cast<float>(pointsHigh) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void Window::PumpEvents(Runtime& runtime) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (overlay != nullptr && overlay->HandleEvent(event)) {
            continue;
        }
        HandleEvent(event, runtime);
    }
}

void Window::HandleEvent(const SDL_Event& event, Runtime& runtime) {
    switch (event.type) {
        case SDL_QUIT:
            // WindowedGame::Frame checks for this after the queue is drained and ends before
            // another tick.
            runtime.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window, runtime);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetMinimised(true, runtime);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetMinimised(false, runtime);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events below handle them.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                Input::QueuePointerDown(ToPixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Input::QueuePointerMove(ToPixels(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                Input::QueuePointerUp(ToPixels(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                const float steps = static_cast<float>(event.wheel.y);
                // A flipped wheel reports its steps with the opposite sign, so negating them gives
                // the same direction for both settings.
                Input::QueueScroll(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandleFinger(event.tfinger);
            break;
        case SDL_KEYDOWN:
            // A held key repeats its down event; only the first press is queued.
            if (event.key.repeat == 0) {
                if (auto key = KeyFromSdl(event.key.keysym.sym)) {
                    Input::QueueKeyDown(*key);
                }
            }
            break;
        case SDL_KEYUP:
            if (auto key = KeyFromSdl(event.key.keysym.sym)) {
                Input::QueueKeyUp(*key);
            }
            break;
        case SDL_TEXTINPUT:
            if (UiInput* ui = UiInput::Current()) {
                ui->SubmitText(event.text.text);
            }
            break;
        default:
            break;
    }
}

void Window::HandleWindowEvent(const SDL_WindowEvent& event, Runtime& runtime) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            SetMinimised(true, runtime);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            // Does nothing if the window was not minimised, so a plain maximise sends no resume.
            SetMinimised(false, runtime);
            SyncScreenSize();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // One resize can send both events; the second call only applies the same size again.
            SyncScreenSize();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            runtime.RequestQuit();
            break;
        default:
            break;
    }
}

// One finger is the pointer: the first one down, until it lifts; other fingers are ignored.
void Window::HandleFinger(const SDL_TouchFingerEvent& event) {
    Vector2 pixels = PixelSize();
    // Finger coordinates run from 0 to 1 across the window: 0.5 on a 1080-pixel width is 540.
    Vector2 position{event.x * pixels.x, event.y * pixels.y};
    if (event.type == SDL_FINGERDOWN) {
        if (!fingerDown) {
            fingerDown = true;
            finger = event.fingerId;
            Input::QueuePointerDown(position);
        }
        return;
    }
    // Moves and lifts count only for the tracked finger, so lifting a second one does not end the
    // drag.
    if (!fingerDown || event.fingerId != finger) {
        return;
    }
    if (event.type == SDL_FINGERMOTION) {
        Input::QueuePointerMove(position);
    } else {
        // Only a lift gets here. Clearing the flag lets the next finger to touch become the
        // pointer; one already resting stays ignored until it lifts and touches again.
        fingerDown = false;
        Input::QueuePointerUp(position);
    }
}

// The game hears a pause once when the window goes away and a resume once when it comes back.
void Window::SetMinimised(bool value, Runtime& runtime) {
    // Minimise and background events both end up here, so a repeat of the same state must not send
    // a second pause.
    if (value == minimised) {
        return;
    }
    minimised = value;
    runtime.SendApplicationPause(value);
}

}  // namespace Engine
