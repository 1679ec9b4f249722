/*
 * Drives the engine's window with hand-built SDL events and checks what the game sees: pointer,
 * keys, screen size, pause and quit. Most window tests hand an event straight to the window and
 * then tick the runtime, because input is read per frame. The overlay and loop tests go through
 * SDL's own event queue instead, so events pushed from inside a component reach the running loop.
 * Listener components record the pauses, quits and updates that come out at the far end. The last
 * tests time the frame pacer by itself, without a scene.
 */
#include "engine/input/Input.h"
#include "engine/render/FramePacer.h"
#include "engine/render/SdlKeys.h"
#include "engine/render/Window.h"
#include "engine/render/WindowOverlay.h"
#include "engine/render/WindowedLoop.h"
#include "tests/engine/render/RenderFixture.h"

using namespace RenderTesting;

namespace {

// Hears what the application tells its components.
class Listener : public Engine::Component {
  public:
    std::vector<bool> pauses;
    int quits = 0;
    int updates = 0;
    // Updates are counted from 1, so -1 matches no update and the listener does not quit by
    // itself.
    int quitAtUpdate = -1;

  protected:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void OnApplicationQuit() override { ++quits; }
    void Update() override {
        // Counted before comparing, so quitAtUpdate = 2 fires during the second update. The quit
        // goes onto SDL's queue rather than to the runtime, which leaves the loop to find it and
        // stop.
        if (++updates == quitAtUpdate) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
};

// Adds a real window and a recording listener to the render scene. Tests that need the window
// itself use this; the loop tests do without it.
class WindowTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A failed ASSERT here leaves SetUp early and skips the test body, but TearDown still
        // runs; window is then null, which reset() accepts.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = std::make_unique<Engine::Window>(Engine::WindowOptions{});
        ASSERT_TRUE(window->IsOpen());
        listener = Scene().CreateObject("Listener")->AddComponent<Listener>();
    }
    void TearDown() override {
        // The window must be gone before the video subsystem it lives in is shut down, and both
        // before the base fixture takes down the scene.
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        RenderTest::TearDown();
    }

    // Skips SDL's queue, so a test sees the effect of exactly this event and nothing the desktop
    // sent meanwhile.
    void Send(const SDL_Event& event) { window->HandleEvent(event, *runtime); }

    // SDL_Event is a union, so the member that belongs to the type has to be filled. Motion events
    // carry no single button, hence the left button is set only for presses and releases.
    // SDL_TOUCH_MOUSEID as which marks a mouse event that SDL made from a touch.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.which = which;
        }
        return event;
    }

    // Finger positions are fractions of the window, not pixels: (0.5, 0.25) in a 540 x 960 window
    // is pixel (270, 240).
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    // Only the kind is filled in; data1 and data2 stay zero, so a size change sent this way does
    // not carry the new size.
    SDL_Event WindowEvent(Uint8 kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        return event;
    }

    std::unique_ptr<Engine::Window> window;
    Listener* listener = nullptr;
};

TEST_F(WindowTest, OpensAtPhoneSizeAndTellsTheGameItsScreen) {
    EXPECT_EQ(window->PixelSize(), (Engine::Vector2{540, 960}));
    EXPECT_EQ(Engine::Application::ScreenWidth(), 540);
    EXPECT_EQ(Engine::Application::ScreenHeight(), 960);
}

TEST_F(WindowTest, IsResizableAndAsksForTheFullPixelsOfAHighDensityScreen) {
    Uint32 flags = SDL_GetWindowFlags(window->Handle());
    EXPECT_NE(flags & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_NE(flags & SDL_WINDOW_ALLOW_HIGHDPI, 0u);
}

// Drawing and taps must agree after the player drags the window to another size: the canvases scale to the
// new screen and a tap in the middle of the window lands on what the camera shows in the middle.
TEST_F(WindowTest, ResizedWindowTellsTheGameAndTheCameraItsNewSize) {
    Engine::Camera2D* camera = AddCamera();
    // Off the origin on purpose: a mapping that forgot the camera's position would give (0, 0) for
    // the middle.
    camera->Transform().SetPosition({3, -2});
    SDL_SetWindowSize(window->Handle(), 600, 800);
    // Sent by hand because nothing pumps SDL's queue in this test, so its own notice of the resize
    // would go unread.
    Send(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED));

    ASSERT_EQ(window->PixelSize(), (Engine::Vector2{600, 800}));
    EXPECT_EQ(Engine::Application::ScreenWidth(), 600);
    EXPECT_EQ(Engine::Application::ScreenHeight(), 800);
    EXPECT_EQ(camera->ScreenSize(), (Engine::Vector2{600, 800}));
    // (300, 400) is the middle of 600 x 800. Had the camera kept 540 x 960, its middle would be
    // (270, 480) and this point would miss (3, -2).
    Engine::Vector2 middle = camera->ScreenToWorld({300, 400});
    EXPECT_NEAR(middle.x, 3, 1e-4f);
    EXPECT_NEAR(middle.y, -2, 1e-4f);
}

TEST_F(WindowTest, MouseIsThePointerDownMoveAndUp) {
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    // Each tick is one frame. Press, move and release are ticked separately because the down and
    // up answers belong to a single frame.
    runtime->Tick();
    EXPECT_TRUE(Engine::Input::GetPointerDown());
    EXPECT_EQ(Engine::Input::PointerPosition(), (Engine::Vector2{100, 200}));

    Send(Mouse(SDL_MOUSEMOTION, 120, 260));
    runtime->Tick();
    EXPECT_TRUE(Engine::Input::GetPointer());
    EXPECT_EQ(Engine::Input::PointerPosition(), (Engine::Vector2{120, 260}));

    Send(Mouse(SDL_MOUSEBUTTONUP, 120, 260));
    runtime->Tick();
    EXPECT_TRUE(Engine::Input::GetPointerUp());
    EXPECT_FALSE(Engine::Input::GetPointer());
}

TEST_F(WindowTest, FirstFingerIsThePointerAndTheMouseCopiesOfTouchesAreIgnored) {
    Send(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // If this copy were obeyed, the pointer would jump to (1, 1). The second finger would likewise
    // pull it to (486, 864).
    Send(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger
    runtime->Tick();
    EXPECT_TRUE(Engine::Input::GetPointerDown());
    EXPECT_EQ(Engine::Input::PointerPosition(), (Engine::Vector2{270, 240}));

    Send(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    runtime->Tick();
    EXPECT_TRUE(Engine::Input::GetPointer()) << "the second finger lifting does not end the press";

    // The lift carries a place of its own, and the pointer takes it: 0.5 of 960 is 480, where the
    // press was at 240.
    Send(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    runtime->Tick();
    EXPECT_TRUE(Engine::Input::GetPointerUp());
    EXPECT_EQ(Engine::Input::PointerPosition(), (Engine::Vector2{270, 480}));
}

TEST_F(WindowTest, KeysReachInputOnceAndRepeatsAreIgnored) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_m;
    Send(down);
    runtime->Tick();
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::Key::M));

    // SDL sets repeat on the key-downs it generates while a key is held. Such an event must not
    // count as a new press, yet the key has to stay down.
    down.key.repeat = 1;
    Send(down);
    runtime->Tick();
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::Key::M));
    EXPECT_TRUE(Engine::Input::GetKey(Engine::Key::M));

    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_m;
    Send(up);
    runtime->Tick();
    EXPECT_TRUE(Engine::Input::GetKeyUp(Engine::Key::M));
}

// An overlay that keeps the M key and lets everything else through.
class KeepsM : public Engine::WindowOverlay {
  public:
    void Attach(SDL_Window*, SDL_Renderer*) override {}
    void Detach() override {}
    bool HandleEvent(const SDL_Event& event) override {
        // Counted before the decision, so events that are kept count as well as those let through.
        ++seen;
        return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_m;
    }
    void Draw() override {}
    int seen = 0;
};

TEST_F(WindowTest, AnOverlaySeesEventsFirstAndWhatItKeepsNeverReachesTheGame) {
    KeepsM overlay;
    window->SetOverlay(&overlay);
    for (SDL_Keycode key : {SDLK_m, SDLK_n}) {
        SDL_Event down{};
        down.type = SDL_KEYDOWN;
        down.key.keysym.sym = key;
        // Queued rather than sent, since PumpEvents takes its events from SDL's queue.
        SDL_PushEvent(&down);
    }
    window->PumpEvents(*runtime);
    runtime->Tick();
    // At least two, not exactly two: the queue may also hold events SDL raised itself, for
    // instance when the window opened.
    EXPECT_GE(overlay.seen, 2);
    EXPECT_FALSE(Engine::Input::GetKey(Engine::Key::M));
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::Key::N));
    // The overlay is a local of this test while the window lives until TearDown, so the window
    // must let go of it first.
    window->SetOverlay(nullptr);
}

TEST_F(WindowTest, MinimisingPausesOnceAndRestoringResumesOnce) {
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // Sent twice to show that a duplicate is swallowed; otherwise the list below would read true,
    // true, false, false.
    Send(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(window->Minimised());
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Send(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(listener->pauses, (std::vector<bool>{true, false}));
}

TEST_F(WindowTest, ClosingTheWindowAsksTheGameToQuit) {
    EXPECT_FALSE(runtime->QuitRequested());
    Send(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(runtime->QuitRequested());
}

TEST(SdlKeys, KeysTheGameListensToAndNoOthers) {
    struct Case {
        SDL_Keycode code;
        // Empty for a key the engine has no name for.
        std::optional<Engine::Key> key;
    };
    // Takes both ends of the letter, digit and function key ranges, with F13 just past the last.
    // Two codes share a key with another: the back key acts as Escape and keypad Enter as Return.
    for (const Case& c :
         {Case{SDLK_a, Engine::Key::A}, Case{SDLK_z, Engine::Key::Z}, Case{SDLK_0, Engine::Key::Num0},
          Case{SDLK_9, Engine::Key::Num9}, Case{SDLK_F1, Engine::Key::F1}, Case{SDLK_F12, Engine::Key::F12},
          Case{SDLK_SPACE, Engine::Key::Space}, Case{SDLK_ESCAPE, Engine::Key::Escape},
          Case{SDLK_AC_BACK, Engine::Key::Escape}, Case{SDLK_KP_ENTER, Engine::Key::Return},
          Case{SDLK_LEFT, Engine::Key::Left}, Case{SDLK_CAPSLOCK, std::nullopt},
          Case{SDLK_F13, std::nullopt}}) {
        EXPECT_EQ(Engine::KeyFromSdl(c.code), c.key) << SDL_GetKeyName(c.code);
    }
}

class WindowedLoopTest : public RenderTest {};

TEST_F(WindowedLoopTest, RunsTheAskedFramesAndReturnsWithoutAQuit) {
    auto* listener = Scene().CreateObject("Listener")->AddComponent<Listener>();
    AddCamera();
    AddSprite("Flat/Red", {0, 0}, {1, 1});

    EXPECT_EQ(Engine::RunWindowed(*runtime, {.maxFrames = 3}), 0);

    EXPECT_EQ(listener->updates, 3);
    // Running out of frames is not a quit, so the components are not told of one.
    EXPECT_EQ(listener->quits, 0);
    runtime->Tick();  // the loop's renderer and audio left the runtime with it
    EXPECT_EQ(listener->updates, 4);
}

// Minimises the window at its first update; a timer restores it a little later. Counts the frames the game
// runs while it is away.
class AwayListener : public Listener {
  public:
    int updatesWhileAway = 0;
    bool away = false;

  protected:
    void OnApplicationPause(bool paused) override {
        // The base call keeps the record of pauses that the test compares.
        Listener::OnApplicationPause(paused);
        away = paused;
        if (paused) {
            // Updates stop while the window is away, so the component cannot bring it back from
            // there; a timer has to. SDL runs the callback on another thread, so it touches no
            // member and only pushes an event, which SDL allows from any thread.
            SDL_AddTimer(200, &AwayListener::Restore, nullptr);
        }
    }
    void Update() override {
        Listener::Update();
        // Added before the minimise is pushed, and away changes only when the pause is delivered,
        // so the first update is not counted.
        updatesWhileAway += away ? 1 : 0;
        if (updates == 1) {
            PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        }
    }

  private:
    static void PushWindowEvent(Uint8 kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        SDL_PushEvent(&event);
    }
    static Uint32 Restore(Uint32, void*) {
        PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        // Zero cancels the timer; any other value would be the delay until it fires again.
        return 0;
    }
};

TEST_F(WindowedLoopTest, MinimisedGameRunsNoFramesUntilItIsRestored) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    auto* listener = Scene().CreateObject("Listener")->AddComponent<AwayListener>();

    // Waiting does not use up maxFrames: all five updates still happen, the first of them before
    // the window goes away.
    EXPECT_EQ(Engine::RunWindowed(*runtime, {.maxFrames = 5}), 0);
    SDL_QuitSubSystem(SDL_INIT_TIMER);

    EXPECT_EQ(listener->pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(listener->updatesWhileAway, 0);
    EXPECT_EQ(listener->updates, 5) << "the game goes on once it is back";
}

TEST_F(WindowedLoopTest, ClosingEndsTheLoopAndDeliversTheQuitOnce) {
    auto* listener = Scene().CreateObject("Listener")->AddComponent<Listener>();
    listener->quitAtUpdate = 2;

    // Fifty is only a ceiling that keeps a missed quit from running forever; the quit pushed in
    // update 2 must stop the loop before a third.
    EXPECT_EQ(Engine::RunWindowed(*runtime, {.maxFrames = 50}), 0);

    EXPECT_EQ(listener->updates, 2);
    EXPECT_EQ(listener->quits, 1);
}

// The window never redraws faster than its cap, so a machine without working vsync rests between frames
// instead of spinning a core; a lower bound on the time taken, which a busy machine cannot break.
TEST(FramePacerTest, FramesAreSpacedByTheCapAndUncappedNeverSleeps) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    // 100 frames a second, a period of 10 ms.
    Engine::FramePacer capped(100);
    const Uint64 start = SDL_GetPerformanceCounter();
    // Eleven calls, because the first has no earlier frame to keep its distance from.
    for (int frame = 0; frame < 11; ++frame) {
        capped.WaitForNextFrame();
    }
    const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    // Ten periods of 10 ms after the first frame, each at most a millisecond short.
    EXPECT_GE(seconds, 0.09);
    EXPECT_GT(capped.SecondsSlept(), 0.0);

    // Zero means no cap. The slept total can then be compared exactly, as nothing is ever added to
    // it.
    Engine::FramePacer uncapped(0);
    for (int frame = 0; frame < 11; ++frame) {
        uncapped.WaitForNextFrame();
    }
    EXPECT_EQ(uncapped.SecondsSlept(), 0.0);
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

}  // namespace
