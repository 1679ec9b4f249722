/*
 * Runs the full main scene at several screen sizes and checks that the machine and the interface
 * lie on the screen without covering each other. The machine lives in world space and the widgets
 * in canvas space, so OnScreen and WidgetOnScreen first turn both into rectangles in screen
 * pixels. StartOnScreen must come first in a test, because both conversions depend on the size it
 * sets. The size is held outside the scene, so TearDown puts the application back to its defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Camera2D.h"
#include "engine/platform/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Consts.h"
#include "game/scenes/MainScene.h"
#include "game/simulation/MachineFraming.h"
#include "tests/game/ui/MainScreenFixture.h"

namespace Stonvik::Testing {
namespace {

using Engine::Rect;
using Engine::Vector2;

struct Shape {
    const char* name;
    float width;
    float height;
};

// Overlapping by more than half a pixel (edges that meet exactly may differ in the last float bit).
void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.name;
}

// Boxes must share more than half a pixel on both axes: with a ending at x 100.4 and b starting at
// 100, 100.5 < 100.4 fails and they count as apart.
bool Overlap(const Rect& a, const Rect& b) {
    const float slack = 0.5f;
    return a.XMin() + slack < b.XMax() && b.XMin() + slack < a.XMax() && a.YMin() + slack < b.YMax() &&
           b.YMin() + slack < a.YMax();
}

// The same slack works outwards here, so a part may stick out by up to half a pixel on each side.
bool Inside(const Rect& inner, const Rect& outer) {
    const float slack = 0.5f;
    return inner.XMin() >= outer.XMin() - slack && inner.XMax() <= outer.XMax() + slack &&
           inner.YMin() >= outer.YMin() - slack && inner.YMax() <= outer.YMax() + slack;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// The real main scene on screens of many shapes: the machine as the camera shows it (projected to screen
// pixels) and the interface as its canvas places it (also in screen pixels) must all lie on the screen,
// and no read-out, button or the upgrade area may cover the machine.
class ScreenShapesTest : public MainScreenFixture, public ::testing::WithParamInterface<Shape> {
  protected:
    void TearDown() override {
        // The screen size belongs to the application and not to the scene, so it would otherwise
        // carry over into the next test.
        Engine::Application::ResetToDefaults();
        MainScreenFixture::TearDown();
    }

    void StartOnScreen(const Shape& shape) {
        Core::Consts::LvlProgression = true;  // the level panel shows, as in the shipped game
        MainScene::Build(Runtime().SceneManager().ActiveScene());
        // The scene starts before it is given its shape, so the test also covers adapting to a
        // change of size while running.
        Runtime().RunFrames(1);
        // Application and the camera are each told the size, the first in whole pixels and the
        // second in floats.
        Engine::Application::SetScreenSize(static_cast<int>(shape.width), static_cast<int>(shape.height));
        Engine::Camera2D::Main()->SetScreenSize({shape.width, shape.height});
        // Gives the camera framing and the canvas a second of frames to settle on the new size
        // before anything is measured.
        Runtime().RunFor(1);
    }

    // Takes two opposite corners in either order, since projection can swap which one is higher.
    // Screen points (100, 800) and (300, 200) become x 100, y 200, 200 wide and 600 high.
    static Rect OnScreen(Vector2 worldA, Vector2 worldB) {
        const Engine::Camera2D* camera = Engine::Camera2D::Main();
        const Vector2 a = camera->WorldToScreen(worldA);
        const Vector2 b = camera->WorldToScreen(worldB);
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
    }

    static Rect MachineOnScreen() {
        // MachineFraming keeps the machine's outline in world units, and the camera turns it into
        // pixels.
        const auto& framing = *Engine::Camera2D::Main()->GameObject().GetComponent<MachineFraming>();
        return OnScreen({framing.left, framing.bottom}, {framing.right, framing.top});
    }

    // A world picture's drawn rectangle on the screen.
    Rect SpriteOnScreen(const std::string& name) {
        Engine::SceneObject& object = Object(name);
        const auto* sprite = object.GetComponent<Engine::SpriteRenderer>();
        // Takes the position as the middle of the picture and ignores rotation, so it suits
        // upright sprites pivoted at their centre.
        const Vector2 centre = object.Transform().Position();
        const Vector2 half = sprite->Size() / 2;
        return OnScreen(centre - half, centre + half);
    }

    static Rect WidgetOnScreen(Engine::SceneObject& object) {
        const auto* rect = object.GetComponent<Engine::RectTransform>();
        const Engine::Canvas* canvas = rect->RootCanvas();
        const Rect box = rect->WorldRect();
        // The corners are not sorted as in OnScreen, so this relies on the canvas keeping Min at
        // the upper left; a flipped axis would give a negative size.
        const Vector2 a = canvas->CanvasToScreen(box.Min());
        const Vector2 b = canvas->CanvasToScreen(box.Max());
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

    // Gathers what must stay clear of the machine: the fixed read-outs and the upgrade area by
    // name, the panel buttons by tag.
    std::vector<Engine::SceneObject*> Interface() {
        std::vector<Engine::SceneObject*> parts;
        for (const char* name : {"CashPlate", "LevelPanel", "OreNamePlate", "IncomeRate", "Upgrades"}) {
            parts.push_back(&Object(name));
        }
        for (Engine::SceneObject* toggle :
             Runtime().SceneManager().ActiveScene().FindObjectsWithTag("PanelToggle")) {
            parts.push_back(toggle);
        }
        return parts;
    }
};

TEST_P(ScreenShapesTest, TheWholeMachineAndEveryReadOutAreOnScreenAndNothingCoversTheMachine) {
    const Shape shape = GetParam();
    StartOnScreen(shape);
    const Rect screen{0, 0, shape.width, shape.height};
    const Rect machine = MachineOnScreen();
    EXPECT_TRUE(Inside(machine, screen)) << "machine " << Describe(machine);
    // The outline holds the machine's real parts: the hopper, the walls, the belt, both wheels.
    for (const char* part : {"Hopper", "LeftWall", "RightWall", "Conveyour1"}) {
        const Rect drawn = SpriteOnScreen(part);
        // Walls and belt are judged on one axis only. The other axis takes the machine's own span,
        // which passes Inside by itself, while the failure message still prints the full drawn
        // rectangle.
        Rect clipped = drawn;
        if (std::string(part) == "LeftWall" || std::string(part) == "RightWall") {
            clipped = {drawn.x, machine.y, drawn.width, machine.height};  // walls run on beyond
        }
        if (std::string(part) == "Conveyour1") {
            clipped = {machine.x, drawn.y, machine.width, drawn.height};  // the belt runs round
        }
        EXPECT_TRUE(Inside(clipped, machine)) << part << " " << Describe(drawn);
    }
    for (const char* wheel : {"LeftWheel/Visual", "RightWheel/Visual"}) {
        EXPECT_TRUE(Inside(SpriteOnScreen(wheel), machine)) << wheel;
    }

    for (Engine::SceneObject* part : Interface()) {
        // A hidden widget would still have a rectangle, so the position checks could pass for
        // something the player cannot see.
        ASSERT_TRUE(part->ActiveInHierarchy()) << part->Name();
        const Rect box = WidgetOnScreen(*part);
        EXPECT_TRUE(Inside(box, screen)) << part->Name() << " " << Describe(box);
        EXPECT_FALSE(Overlap(box, machine))
            << part->Name() << " " << Describe(box) << " covers the machine " << Describe(machine);
    }
}

// The width-to-height ratios run from 0.45 (1080 x 2400) to about 2.37 (2560 x 1080), with 1000 x
// 1100 near the middle. The last argument makes each shape's name part of the test name, where
// googletest accepts only letters, digits and underscores, hence "19_5x9".
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest,
                         ::testing::Values(Shape{"Phone9x16", 1080, 1920}, Shape{"Phone19_5x9", 1080, 2340},
                                           Shape{"Phone20x9", 1080, 2400}, Shape{"SmallPhone", 720, 1280},
                                           Shape{"Tablet3x4", 1536, 2048}, Shape{"Tablet4x3", 2048, 1536},
                                           Shape{"Desktop16x9", 1920, 1080},
                                           Shape{"NearlySquare", 1000, 1100}, Shape{"Ultrawide", 2560, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Stonvik::Testing
