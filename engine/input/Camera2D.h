#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

// An orthographic camera looking at its object's position. Screen pixels have y down, world units y up.
class Camera2D : public Component {
  public:
    ~Camera2D() override;

    // Half the visible height in world units.
    float OrthographicSize = 5.0f;
    // What shows where no picture is drawn.
    Color BackgroundColor{0.11f, 0.12f, 0.15f, 1};

    // The screen (or render target) in pixels; the portrait phone layout by default.
    Vector2 ScreenSize() const { return screenSize; }
    // Fires OnScreenSizeChanged when the size differs from the one it had.
    void SetScreenSize(Vector2 pixels);
    // A new window size or screenshot size, so whoever frames the view can reframe it before the next
    // drawing.
    Event<Vector2> OnScreenSizeChanged;
    // World units per screen pixel.
    float UnitsPerPixel() const;

    Vector2 ScreenToWorld(Vector2 screen) const;
    Vector2 WorldToScreen(Vector2 world) const;

    // The first active camera tagged "MainCamera", else the first active camera; nullptr if none.
    static Camera2D* Main();

  protected:
    // Subclasses that override these must call them: they keep Main() up to date.
    void OnEnable() override;
    void OnDisable() override;

  private:
    Vector2 screenSize{1080, 1920};
};

}  // namespace Engine
