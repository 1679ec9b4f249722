#include "engine/ui/Canvas.h"

#include <algorithm>
#include <optional>

#include "engine/core/Assert.h"
#include "engine/platform/Application.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widget.h"

namespace Engine {

namespace {

// Every enabled canvas, held weakly so a canvas destroyed without being disabled cannot dangle.
std::vector<Handle<Canvas>>& EnabledCanvases() {
    static std::vector<Handle<Canvas>> canvases;
    return canvases;
}

long nextEnableSerial = 0;

// The topmost hit among one object's own enabled widgets; `rect` is its RectTransform and `frame` that
// rectangle's frame.
Widget* TopmostHitOn(SceneObject& object, const RectTransform* rect, const RectTransform::Frame& frame,
                     Vector2 point, std::vector<Widget*>& scratch) {
    scratch.clear();
    object.AppendComponents<Widget>(scratch);
    std::optional<Rect> worldRect;
    for (auto widget = scratch.rbegin(); widget != scratch.rend(); ++widget) {
        // A widget that is no raycast target takes no tap whatever its rectangle.
        if (!(*widget)->Enabled() || !(*widget)->RaycastTarget()) {
            continue;
        }
        if (rect == nullptr) {
            // Its WorldRect() adds the object a RectTransform; it is left to do so.
            if ((*widget)->HitTest(point)) {
                return *widget;
            }
            continue;
        }
        if (!worldRect) {
            worldRect = RectTransform::WorldRectOf(frame);
        }
        if ((*widget)->HitTestAt(point, *worldRect)) {
            return *widget;
        }
    }
    return nullptr;
}

void CollectWidgets(SceneObject& object, std::vector<Widget*>& out) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const size_t first = out.size();
    object.AppendComponents<Widget>(out);
    // Only the enabled ones of this object stay, in their order.
    out.erase(std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                             [](const Widget* widget) { return !widget->Enabled(); }),
              out.end());
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectWidgets(*object.Child(i), out);
    }
}

// The topmost hit at or below `object` (its children from the last, each with everything below it,
// then its own widgets from the last: WidgetsInDrawOrder from the front), with the frame of the nearest
// RectTransform above it. `scratch` holds one object's widgets at a time.
Widget* TopmostHitBelow(SceneObject& object, const RectTransform::Frame& above, Vector2 point,
                        std::vector<Widget*>& scratch);

// The same for an object whose own frame is known.
Widget* TopmostHitWithin(SceneObject& object, const RectTransform* rect, const RectTransform::Frame& frame,
                         Vector2 point, std::vector<Widget*>& scratch) {
    for (int i = object.ChildCount() - 1; i >= 0; --i) {
        if (Widget* hit = TopmostHitBelow(*object.Child(i), frame, point, scratch)) {
            return hit;
        }
    }
    return TopmostHitOn(object, rect, frame, point, scratch);
}

Widget* TopmostHitBelow(SceneObject& object, const RectTransform::Frame& above, Vector2 point,
                        std::vector<Widget*>& scratch) {
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    const RectTransform* rect = object.GetComponent<RectTransform>();
    const RectTransform::Frame frame = rect != nullptr ? rect->FrameInside(above) : above;
    return TopmostHitWithin(object, rect, frame, point, scratch);
}

}  // namespace

void Canvas::Awake() {
    if (GameObject().GetComponent<RectTransform>() == nullptr) {
        GameObject().AddComponent<RectTransform>();
    }
}

void Canvas::OnEnable() {
    enableSerial = ++nextEnableSerial;
    EnabledCanvases().push_back(Handle<Canvas>(this));
}

void Canvas::OnDisable() {
    std::erase_if(EnabledCanvases(),
                  [this](const Handle<Canvas>& h) { return h.Get() == nullptr || h.Get() == this; });
}

void Canvas::SetReferenceResolution(Vector2 size) {
    ENGINE_ASSERT(size.x > 0 && size.y > 0,
                  "A canvas needs a positive reference resolution, e.g. 1080 x 1920.");
    referenceResolution = size;
}

Vector2 Canvas::ScreenSize() const {
    if (hasScreenOverride) {
        return screenOverride;
    }
    return {static_cast<float>(Application::ScreenWidth()), static_cast<float>(Application::ScreenHeight())};
}

void Canvas::SetScreenSize(Vector2 size) {
    screenOverride = size;
    hasScreenOverride = true;
}

float Canvas::ScaleFactor() const {
    Vector2 screen = ScreenSize();
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

Rect Canvas::CanvasRect() const {
    float height = referenceResolution.y;
    const float scale = ScaleFactor();
    if (growsTaller && scale > 0) {
        height = std::max(height, ScreenSize().y / scale);
    }
    return {0, 0, referenceResolution.x, height};
}

Vector2 Canvas::ScreenOffset() const {
    Vector2 screen = ScreenSize();
    float scale = ScaleFactor();
    return {(screen.x - referenceResolution.x * scale) * 0.5f,
            (screen.y - CanvasRect().height * scale) * 0.5f};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) const {
    float scale = ScaleFactor();
    if (scale <= 0) {
        // A zero-sized window shows nothing; no point of it lies on the canvas.
        return {-1, -1};
    }
    return (screen - ScreenOffset()) / scale;
}

Vector2 Canvas::CanvasToScreen(Vector2 canvas) const {
    return canvas * ScaleFactor() + ScreenOffset();
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* up = GameObject().Parent(); up != nullptr; up = up->Parent()) {
        if (up->GetComponent<Canvas>() != nullptr) {
            return false;
        }
    }
    return true;
}

std::vector<Widget*> Canvas::WidgetsInDrawOrder() const {
    std::vector<Widget*> widgets;
    WidgetsInDrawOrder(widgets);
    return widgets;
}

void Canvas::WidgetsInDrawOrder(std::vector<Widget*>& out) const {
    out.clear();
    if (IsActiveAndEnabled()) {
        CollectWidgets(GameObject(), out);
    }
}

Widget* Canvas::TopmostHit(Vector2 canvasPoint) const {
    if (!IsActiveAndEnabled()) {
        return nullptr;
    }
    // Kept: one object's widgets at a time, so a tap allocates nothing once warm.
    static std::vector<Widget*> scratch;
    SceneObject& root = GameObject();
    const RectTransform* rect = root.GetComponent<RectTransform>();
    if (rect == nullptr) {
        // Not laid out as a canvas (its RectTransform was taken away): every widget works out its own.
        static std::vector<Widget*> widgets;
        WidgetsInDrawOrder(widgets);
        for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
            if ((*widget)->HitTest(canvasPoint)) {
                return *widget;
            }
        }
        return nullptr;
    }
    return TopmostHitWithin(root, rect, rect->ComputeFrame(), canvasPoint, scratch);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> roots;
    RootCanvasesInDrawOrder(roots);
    return roots;
}

void Canvas::RootCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (const Handle<Canvas>& handle : EnabledCanvases()) {
        Canvas* canvas = handle.Get();
        if (canvas != nullptr && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            out.push_back(canvas);
        }
    }
    // Enabling serials are unique, so this order is total and needs no stable sort (which takes a buffer).
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->enableSerial < b->enableSerial;
    });
}

}  // namespace Engine
