#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

// A real runtime with UI input routing and helpers to lay out boxes by their top-left corner, so a test
// reads as "a 200 x 100 button at (100, 300)".
class UiFixture : public ::testing::Test {
  protected:
    Engine::Runtime runtime;
    Engine::UiInput ui{runtime};

    Engine::Scene& Scene() { return runtime.SceneManager().ActiveScene(); }

    Engine::Canvas* MakeCanvas(const std::string& name, int sortOrder = 0,
                               Engine::Vector2 screen = {1080, 1920}) {
        Engine::SceneObject* object = Scene().CreateObject(name);
        auto* canvas = object->AddComponent<Engine::Canvas>();
        canvas->SetSortOrder(sortOrder);
        canvas->SetScreenSize(screen);
        return canvas;
    }

    // An object whose rectangle is `rect` inside its parent's rectangle, measured from the parent's
    // top-left corner.
    Engine::SceneObject* Box(Engine::SceneObject* parent, const std::string& name, Engine::Rect rect) {
        Engine::SceneObject* object = Scene().CreateObject(name, parent);
        auto* rectTransform = object->AddComponent<Engine::RectTransform>();
        rectTransform->Place({0, 0}, {rect.x, rect.y}, {rect.width, rect.height}, {0, 0});
        return object;
    }

    template <class W>
    W* Add(Engine::SceneObject* parent, const std::string& name, Engine::Rect rect) {
        return Box(parent, name, rect)->AddComponent<W>();
    }
};
