/*
 * Pushes one pixel size to both the application and the main camera, and for a scoped binding
 * remembers the old sizes and restores them at the end.
 */
#include "engine/render/ScreenBinding.h"

#include <cmath>

#include "engine/input/Camera2D.h"
#include "engine/platform/Application.h"

namespace Engine {

void ScreenBinding::Apply(Vector2 pixels) {
    Application::SetScreenSize(static_cast<int>(std::lround(pixels.x)),
                               static_cast<int>(std::lround(pixels.y)));
    if (Camera2D* camera = Camera2D::Main()) {
        camera->SetScreenSize(pixels);
    }
}

ScreenBinding::ScreenBinding(Vector2 pixels)
    : previousWidth(Application::ScreenWidth()), previousHeight(Application::ScreenHeight()) {
    // The old sizes must be read before Apply overwrites them.
    Camera2D* camera = Camera2D::Main();
    hadCamera = camera != nullptr;
    previousCamera = hadCamera ? camera->ScreenSize() : Vector2{};
    Apply(pixels);
}

ScreenBinding::~ScreenBinding() {
    Application::SetScreenSize(previousWidth, previousHeight);
    // The main camera is looked up again, as the earlier one may be gone by now.
    Camera2D* camera = Camera2D::Main();
    if (hadCamera && camera != nullptr) {
        camera->SetScreenSize(previousCamera);
    }
}

}  // namespace Engine
