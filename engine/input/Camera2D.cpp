/*
 * Converts between screen pixels and world units, and picks the main camera from one list shared
 * by the whole program. Enabling a camera appends it to that list; disabling or destroying it
 * takes it out. Both conversions rest on UnitsPerPixel and on the object's position.
 */
#include "engine/input/Camera2D.h"

#include <algorithm>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
// Cameras that are active and enabled, in the order they became so.
std::vector<Camera2D*>& LiveCameras() {
    static std::vector<Camera2D*> cameras;
    return cameras;
}
}  // namespace

Camera2D::~Camera2D() {
    // Erasing a pointer that is not in the list does nothing, so this is harmless after OnDisable.
    std::erase(LiveCameras(), this);
}

void Camera2D::SetScreenSize(Vector2 pixels) {
    if (pixels.x == screenSize.x && pixels.y == screenSize.y) {
        return;
    }
    // Stored before the event fires, so listeners that convert positions already get the new size.
    screenSize = pixels;
    OnScreenSizeChanged.Invoke(pixels);
}

float Camera2D::UnitsPerPixel() const {
    // With the defaults, 2 * 5 / 1920 is about 0.0052 units. A screen without height gives 0,
    // which WorldToScreen tests for.
    return screenSize.y > 0 ? (2.0f * OrthographicSize) / screenSize.y : 0.0f;
}

Vector2 Camera2D::ScreenToWorld(Vector2 screen) const {
    float unitsPerPixel = UnitsPerPixel();
    Vector2 center = Transform().Position();
    float dx = screen.x - screenSize.x * 0.5f;
    float dy = screen.y - screenSize.y * 0.5f;
    // Subtracting dy flips the axis: at the default size the top row has dy = -960, which lands 5
    // units above the centre.
    return {center.x + dx * unitsPerPixel, center.y - dy * unitsPerPixel};
}

Vector2 Camera2D::WorldToScreen(Vector2 world) const {
    float unitsPerPixel = UnitsPerPixel();
    // Avoids dividing by zero; every world point then maps to the middle of the screen.
    if (unitsPerPixel == 0) {
        return {screenSize.x * 0.5f, screenSize.y * 0.5f};
    }
    Vector2 center = Transform().Position();
    float dx = (world.x - center.x) / unitsPerPixel;
    float dy = (world.y - center.y) / unitsPerPixel;
    return {screenSize.x * 0.5f + dx, screenSize.y * 0.5f - dy};
}

Camera2D* Camera2D::Main() {
    auto& cameras = LiveCameras();
    for (Camera2D* camera : cameras) {
        if (camera->GameObject().CompareTag("MainCamera")) {
            return camera;
        }
    }
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera2D::OnEnable() {
    // A camera that is disabled and enabled again goes to the back, which can change the one
    // Main() falls back on.
    LiveCameras().push_back(this);
}

void Camera2D::OnDisable() {
    std::erase(LiveCameras(), this);
}

}  // namespace Engine
