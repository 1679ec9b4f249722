/*
 * Starts the main scene on a simulated screen and checks which of the two children of "Layouts" is
 * active. Platform, pixel size and dpi go into the static Application settings before the scene
 * starts, and the log is captured over the start. Exactly one of TabletSetup and PhoneSetup may be
 * active, and the logged diagonal must match the case.
 */
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {
namespace {

struct ScreenCase {
    const char* name;
    Engine::RuntimePlatform platform;
    int width;
    int height;
    float dpi;
    bool tablet;
    // The measurement logged, or nullptr where none is taken.
    const char* logged;
};

class PlatformAdjusterTest : public MainSceneFixture, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    // The settings are static and outlive the test, so without the reset the next test would run
    // on this case's screen.
    void TearDown() override {
        Engine::Application::ResetToDefaults();
        MainSceneFixture::TearDown();
    }
};

TEST_P(PlatformAdjusterTest, PicksTheLayoutFromTheScreensDiagonal) {
    const ScreenCase c = GetParam();
    Engine::Application::SetPlatform(c.platform);
    Engine::Application::SetScreenSize(c.width, c.height);
    Engine::Application::SetDpi(c.dpi);
    // Must exist before the scene starts, as the measurement is logged during the start.
    Engine::Log::Capture capture;

    StartMainScene();

    Engine::SceneObject* layouts = Scene().Find("Layouts");
    ASSERT_NE(layouts, nullptr);
    EXPECT_EQ(layouts->FindChild("TabletSetup")->ActiveSelf(), c.tablet);
    EXPECT_EQ(layouts->FindChild("PhoneSetup")->ActiveSelf(), !c.tablet);
    if (c.logged != nullptr) {
        EXPECT_TRUE(capture.Contains(std::string("Getting device inches: ") + c.logged));
    } else {
        EXPECT_FALSE(capture.Contains("Getting device inches"));
    }
}

using Platform = Engine::RuntimePlatform;
// The diagonal in inches is sqrt(width² + height²) / dpi: 600 by 800 at 100 dpi gives 1000 / 100 =
// 10. The desktop's comes to about 30.6 and still expects the phone layout.
INSTANTIATE_TEST_SUITE_P(
    Screens, PlatformAdjusterTest,
    ::testing::Values(
        // 2.5 by 6 inches: a diagonal of exactly 6.5 is still a phone.
        ScreenCase{"ExactlySixAndAHalfInches", Platform::Android, 250, 600, 100, false, "6.5"},
        ScreenCase{"TenInchTablet", Platform::IPhone, 600, 800, 100, true, "10"},
        ScreenCase{"SmallPhone", Platform::Android, 1080, 1920, 440, false, "5.0"},
        // Only phones and tablets are measured; a desktop gets the phone layout whatever its size.
        ScreenCase{"LargeDesktop", Platform::Desktop, 2560, 1440, 96, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Stonvik::Testing
