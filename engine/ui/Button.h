#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widget.h"

namespace Engine {

// A pressable area. OnPointerDown fires when a press starts on it, OnPointerUp when that press ends
// (wherever the pointer is then, or when the button is hidden while held), so a hold-to-act button
// always hears the release. OnClick fires when the press also ends on this button without a drag in
// between. A button that is not interactable fires nothing but still takes the taps that land on it.
class Button : public Widget {
  public:
    Event<> OnClick;
    Event<> OnPointerDown;
    Event<> OnPointerUp;
    // Every click of any button, just before that button's own OnClick: one place for the tap sound.
    static Event<> OnAnyClick;

    // The picture that shows the button's state; the button's own Image unless set.
    Image* TargetImage() const { return targetImage.Get(); }
    void SetTargetImage(Image* image) { targetImage = Handle<Image>(image); }

    bool IsPressed() const { return pressed; }

    // The tint a renderer multiplies into the target picture: plain, darker while held, faded when not
    // interactable.
    Color CurrentTint() const;

    // A whole click as if tapped (down, up, click), for scene scripts and isolated tests; real pointer
    // input goes through UiInput.
    void SimulateClick();

    bool HandlesPress() const override { return true; }
    void HandlePointerDown(const PointerEvent& event) override;
    void HandlePointerUp(const PointerEvent& event) override;
    void HandlePointerClick(const PointerEvent& event) override;
    void HandlePointerCancel() override;

    static constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
    static constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    // A held button (with what is on it) is drawn this much smaller about its centre; its rectangle,
    // and so where taps land, stays as it is.
    static constexpr float kPressedScale = 0.94f;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    void Release();

    Handle<Image> targetImage;
    bool pressed = false;
};

}  // namespace Engine
