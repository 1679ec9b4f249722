#include "game/simulation/MachineFraming.h"

#include <algorithm>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace Stonvik {

float MachineFraming::ReferencePixelsPerUnit() const {
    const float band = ReferenceScreen.y - topBandHeight - bottomBandHeight;
    return std::min(ReferenceScreen.x / (right - left), band / (top - bottom));
}

MachineFraming::View MachineFraming::ViewFor(Engine::Vector2 pixels) const {
    if (pixels.x <= 0 || pixels.y <= 0) {
        return {ReferenceOrthographicSize, {0, 0}};
    }
    // The interface's scale (the canvas fits its reference width or height) and its height in reference
    // pixels once it has grown to a tall screen.
    const float scale = std::min(pixels.x / ReferenceScreen.x, pixels.y / ReferenceScreen.y);
    const float layoutHeight = std::max(ReferenceScreen.y, pixels.y / scale);
    const float pixelsPerUnit = ReferencePixelsPerUnit() * scale;
    // The machine's middle goes to the middle of the free band between the read-outs and the upgrades.
    const float bandMiddle = (topBandHeight + layoutHeight - bottomBandHeight) / 2 * scale;
    const float machineMiddle = (top + bottom) / 2;
    const float centreY = machineMiddle - (pixels.y / 2 - bandMiddle) / pixelsPerUnit;
    return {pixels.y / (2 * pixelsPerUnit), {(left + right) / 2, centreY}};
}

void MachineFraming::Awake() {
    if (auto* camera = GameObject().GetComponent<Engine::Camera2D>()) {
        Engine::Handle<MachineFraming> self(this);
        listener = camera->OnScreenSizeChanged.AddListener([self](Engine::Vector2 pixels) {
            if (MachineFraming* framing = self.Get()) {
                framing->Frame(pixels);
            }
        });
    }
}

void MachineFraming::Start() {
    if (auto* camera = GameObject().GetComponent<Engine::Camera2D>()) {
        Frame(camera->ScreenSize());
    }
}

void MachineFraming::OnDestroy() {
    if (auto* camera = GameObject().GetComponent<Engine::Camera2D>()) {
        camera->OnScreenSizeChanged.RemoveListener(listener);
    }
}

void MachineFraming::Frame(Engine::Vector2 pixels) {
    auto* camera = GameObject().GetComponent<Engine::Camera2D>();
    if (camera == nullptr) {
        return;
    }
    const View view = ViewFor(pixels);
    camera->OrthographicSize = view.orthographicSize;
    Transform().SetPosition(view.centre);
}

}  // namespace Stonvik
