/*
 * Checks input queued between frames, the mapping between screen and world, the random generator,
 * event listeners and hex colours. Input events wait in a queue until the next tick, so the input
 * tests queue first, tick, and then read the state of that one frame. The generator is static and
 * shared, so each random test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/input/Camera2D.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "tests/engine/core/Recorder.h"

using Engine::Input;
using Engine::Key;
using Engine::Vector2;

using InputTest = CoreTest;

TEST_F(InputTest, KeyDownAndUpLastExactlyOneFrame) {
    Input::QueueKeyDown(Key::T);
    EXPECT_FALSE(Input::GetKey(Key::T)) << "queued events wait for the next frame";
    runtime.Tick();
    EXPECT_TRUE(Input::GetKeyDown(Key::T));
    EXPECT_TRUE(Input::GetKey(Key::T));
    EXPECT_FALSE(Input::GetKeyDown(Key::M));
    runtime.Tick();
    EXPECT_FALSE(Input::GetKeyDown(Key::T));
    EXPECT_TRUE(Input::GetKey(Key::T));
    Input::QueueKeyDown(Key::T);  // key repeat while held is not a new press
    runtime.Tick();
    EXPECT_FALSE(Input::GetKeyDown(Key::T));
    // On the frame of the release GetKeyUp is true while GetKey is already false; one tick later
    // both are false.
    Input::QueueKeyUp(Key::T);
    runtime.Tick();
    EXPECT_TRUE(Input::GetKeyUp(Key::T));
    EXPECT_FALSE(Input::GetKey(Key::T));
    runtime.Tick();
    EXPECT_FALSE(Input::GetKeyUp(Key::T));
}

// Press and release arrive in the same tick, so both edges must be reported although the key ends
// up not held. Keeping only the final state would lose the tap.
TEST_F(InputTest, TapWithinOneFrameIsBothDownAndUp) {
    Input::QueueKeyDown(Key::Space);
    Input::QueueKeyUp(Key::Space);
    Input::QueuePointerDown({100, 200});
    Input::QueuePointerUp({110, 210});
    runtime.Tick();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    // The position is that of the last event in the queue, the release, and not where the press
    // began.
    EXPECT_EQ(Input::PointerPosition(), Vector2(110, 210));
}

TEST_F(InputTest, PointerHoldMoveAndRelease) {
    Input::QueuePointerDown({10, 20});
    runtime.Tick();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::TouchCount(), 1);
    Input::QueuePointerMove({30, 40});
    runtime.Tick();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_EQ(Input::PointerPosition(), Vector2(30, 40));
    Input::QueuePointerUp({30, 40});
    runtime.Tick();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, CameraMapsScreenPixelsToWorldUnitsAndBack) {
    Engine::SceneObject* cameraObject = Scene().CreateObject("Main Camera");
    cameraObject->Transform().SetPosition({2, -1});
    auto* camera = cameraObject->AddComponent<Engine::Camera2D>();
    // The size is half the visible height: 20 units over 2000 pixels give 0.01 unit per pixel, and
    // 1000 pixels of width give 10 units. Screen y grows downwards, so the pixel (0, 2000) lies 5
    // left of and 10 below the centre (2, -1), at (-3, -11).
    camera->OrthographicSize = 10;
    camera->SetScreenSize({1000, 2000});
    EXPECT_EQ(camera->ScreenToWorld({500, 1000}), Vector2(2, -1)) << "screen centre is the camera position";
    EXPECT_EQ(camera->ScreenToWorld({500, 0}), Vector2(2, 9)) << "the top edge is up in the world";
    EXPECT_EQ(camera->ScreenToWorld({0, 2000}), Vector2(-3, -11));
    const Vector2 points[] = {{0, 0}, {123, 456}, {1000, 2000}};
    for (Vector2 screen : points) {
        Vector2 back = camera->WorldToScreen(camera->ScreenToWorld(screen));
        EXPECT_NEAR(back.x, screen.x, 1e-3f);
        EXPECT_NEAR(back.y, screen.y, 1e-3f);
    }
}

TEST_F(InputTest, MainCameraPrefersTheTaggedActiveCamera) {
    EXPECT_EQ(Engine::Camera2D::Main(), nullptr);
    auto* extra = Scene().CreateObject("Extra")->AddComponent<Engine::Camera2D>();
    Engine::SceneObject* mainObject = Scene().CreateObject("Main");
    mainObject->SetTag("MainCamera");
    // Added after the untagged camera, so returning the first camera found would give the wrong
    // one.
    auto* main = mainObject->AddComponent<Engine::Camera2D>();
    EXPECT_EQ(Engine::Camera2D::Main(), main);
    // With the tagged camera inactive, an active one without the tag takes over. Once that is
    // destroyed too, the inactive one is still not used and the result is null.
    mainObject->SetActive(false);
    EXPECT_EQ(Engine::Camera2D::Main(), extra);
    Scene().Destroy(&extra->GameObject());
    runtime.Tick();
    EXPECT_EQ(Engine::Camera2D::Main(), nullptr);
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    for (uint64_t seed : {uint64_t{0}, uint64_t{42}, uint64_t{0xDEADBEEFCAFEull}}) {
        Engine::Random::Seed(seed);
        std::vector<float> first;
        for (int i = 0; i < 50; ++i) {
            first.push_back(Engine::Random::Range(-3.0f, 7.0f));
            first.push_back(static_cast<float>(Engine::Random::Range(0, 1000)));
        }
        Engine::Random::Seed(seed);
        // The draws must repeat in the same order as above, a float and then an int, since both
        // take from one sequence. Even positions in the list hold the floats and odd ones the
        // ints.
        for (int i = 0; i < 100; i += 2) {
            EXPECT_EQ(Engine::Random::Range(-3.0f, 7.0f), first[i]) << "seed " << seed;
            EXPECT_EQ(static_cast<float>(Engine::Random::Range(0, 1000)), first[i + 1]) << "seed " << seed;
        }
    }
    Engine::Random::Seed(1);
    float fromOne = Engine::Random::Value();
    Engine::Random::Seed(2);
    EXPECT_NE(Engine::Random::Value(), fromOne);
}

TEST(RandomTest, SequenceIsTheStandardGeneratorsOnEveryMachine) {
    // The standard fixes std::mt19937_64: seeded with 5489, its 10000th number is 9981545732273789042.
    // Value() keeps the top 24 bits, so a headless run seeded alike draws alike on any library.
    Engine::Random::Seed(5489);
    // Skips 9999 numbers, which works only as long as Value() takes exactly one number from the
    // generator per call.
    for (int i = 0; i < 9999; ++i) {
        Engine::Random::Value();
    }
    const uint64_t tenThousandth = 9981545732273789042ull;
    // Shifting 64 bits right by 40 leaves the top 24, which a float holds exactly. Dividing by
    // 2^24 - 1 makes the largest result exactly 1.
    const float expected = static_cast<float>(tenThousandth >> 40) / static_cast<float>((1u << 24) - 1);
    EXPECT_EQ(Engine::Random::Value(), expected);
}

TEST(RandomTest, RangesStayInsideTheirBoundsAndCoverThem) {
    Engine::Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int value = Engine::Random::Range(-2, 3);
        ASSERT_GE(value, -2);
        // The upper bound is excluded for ints but allowed for floats, so Range(-2, 3) can give
        // five values, and the set below expects to have seen each of them.
        ASSERT_LT(value, 3);
        seen.insert(value);
        float f = Engine::Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        float v = Engine::Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(Engine::Random::Range(5, 5), 5) << "an empty range gives its minimum";
    EXPECT_EQ(Engine::Random::Range(4.0f, 4.0f), 4.0f);
}

TEST(EventTest, ListenersRunInOrderAndMayChangeTheListWhileInvoked) {
    Engine::Event<int> clicked;
    std::vector<std::string> calls;
    // Captured by reference because the first listener is registered before the second one's id
    // exists; the id is filled in before Invoke runs.
    int second = 0;
    clicked.AddListener([&](int value) {
        calls.push_back("first " + std::to_string(value));
        clicked.RemoveListener(second);
        clicked.AddListener([&](int) { calls.push_back("added"); });
    });
    second = clicked.AddListener([&](int) { calls.push_back("second"); });
    clicked.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}))
        << "removed during Invoke: skipped; added: next time";
    // The two are the first listener and the one it added; the second is gone.
    EXPECT_EQ(clicked.ListenerCount(), 2);
    clicked.RemoveAllListeners();
    clicked.Invoke(2);
    EXPECT_EQ(calls.size(), 1u);
}

// The rules differ from HtmlColor's: the "#" may be left out, while the three-digit form is
// refused.
TEST(ColorTest, FromHexReadsBothFormsAndRejectsOthers) {
    struct Case {
        const char* text;
        std::optional<Engine::Color> expected;
    };
    const Case cases[] = {
        {"#FF0000", Engine::Color{1, 0, 0, 1}},
        {"#00ff0080", Engine::Color{0, 1, 0, 128.0f / 255.0f}},
        {"0000FF", Engine::Color{0, 0, 1, 1}},
        {"#FFF", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Engine::Color::TryFromHex(c.text), c.expected) << c.text;
    }
    // FromHex gives back the caller's fallback where TryFromHex would give nothing.
    EXPECT_EQ(Engine::Color::FromHex("nonsense", Engine::Color::Black()), Engine::Color::Black());
}
