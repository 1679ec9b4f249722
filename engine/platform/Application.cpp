/*
 * Holds process-wide facts about the running program, each in its own atomic, so threads can read
 * and set them without a lock. Getters load and setters store the value as given, with no range
 * check. Until a setter runs, readers see the defaults the atomics start with.
 */
#include "engine/platform/Application.h"

#include <atomic>

namespace Engine {

namespace {

constexpr int DefaultScreenWidth = 1080;
constexpr int DefaultScreenHeight = 1920;
constexpr float DefaultDpi = 96.0f;

std::atomic<RuntimePlatform> platform{RuntimePlatform::Desktop};
std::atomic<bool> editor{false};
std::atomic<bool> developmentBuild{false};
std::atomic<int> screenWidth{DefaultScreenWidth};
std::atomic<int> screenHeight{DefaultScreenHeight};
std::atomic<float> dpi{DefaultDpi};

}  // namespace

RuntimePlatform Application::Platform() {
    return platform.load();
}

void Application::SetPlatform(RuntimePlatform value) {
    platform.store(value);
}

bool Application::IsMobilePlatform() {
    // One load serves both comparisons, so a change of platform in between cannot split the
    // answer.
    const RuntimePlatform current = platform.load();
    return current == RuntimePlatform::Android || current == RuntimePlatform::IPhone;
}

bool Application::IsEditor() {
    return editor.load();
}

void Application::SetEditor(bool value) {
    editor.store(value);
}

bool Application::IsDevelopmentBuild() {
    return developmentBuild.load();
}

void Application::SetDevelopmentBuild(bool value) {
    developmentBuild.store(value);
}

int Application::ScreenWidth() {
    return screenWidth.load();
}

int Application::ScreenHeight() {
    return screenHeight.load();
}

// Two separate stores: another thread sees a matching pair only once both are done.
void Application::SetScreenSize(int width, int height) {
    screenWidth.store(width);
    screenHeight.store(height);
}

float Application::Dpi() {
    return dpi.load();
}

void Application::SetDpi(float value) {
    dpi.store(value);
}

// A new fact needs a line here as well as its initialiser, or a value set by one test reaches the
// next.
void Application::ResetToDefaults() {
    platform.store(RuntimePlatform::Desktop);
    editor.store(false);
    developmentBuild.store(false);
    SetScreenSize(DefaultScreenWidth, DefaultScreenHeight);
    dpi.store(DefaultDpi);
}

}  // namespace Engine
