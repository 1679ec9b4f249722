/*
 * Sets the simulated platform, build flags and screen through Application's static functions and
 * reads them back, then checks the defaults after a reset. The settings are shared by the whole
 * process, so both tests call ResetToDefaults to keep their values out of later tests.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

using Engine::Application;
using Engine::RuntimePlatform;

TEST(Application, OnlyPhonesCountAsMobile) {
    const std::pair<RuntimePlatform, bool> cases[] = {
        {RuntimePlatform::Desktop, false}, {RuntimePlatform::Android, true}, {RuntimePlatform::IPhone, true}};
    for (const auto& [platform, mobile] : cases) {
        Application::SetPlatform(platform);
        EXPECT_EQ(Application::Platform(), platform);
        EXPECT_EQ(Application::IsMobilePlatform(), mobile);
    }
    Application::ResetToDefaults();
}

TEST(Application, ResetPutsASimulatedPhoneBackToTheDesktopDefaults) {
    Application::SetPlatform(RuntimePlatform::IPhone);
    Application::SetEditor(true);
    Application::SetDevelopmentBuild(true);
    Application::SetScreenSize(750, 1334);
    Application::SetDpi(326.0f);
    // Read back before the reset; otherwise setters that did nothing would pass the checks for the
    // defaults below.
    EXPECT_EQ(Application::ScreenWidth(), 750);
    EXPECT_EQ(Application::ScreenHeight(), 1334);
    EXPECT_EQ(Application::Dpi(), 326.0f);
    Application::ResetToDefaults();
    EXPECT_EQ(Application::Platform(), RuntimePlatform::Desktop);
    EXPECT_FALSE(Application::IsEditor());
    EXPECT_FALSE(Application::IsDevelopmentBuild());
    EXPECT_EQ(Application::ScreenWidth(), 1080);
    EXPECT_EQ(Application::ScreenHeight(), 1920);
    EXPECT_EQ(Application::Dpi(), 96.0f);
}
