#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/render/RenderFixture.h"

using namespace RenderTesting;

namespace {

// Ten one-unit bars, red and blue by turns: drawn texel for pixel, every column of the picture is one
// pure bar; resampled, a column is doubled or dropped, or two bars blend into one column.
std::string StripesSvg() {
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">";
    for (int i = 0; i < 10; ++i) {
        svg += "<rect x=\"" + std::to_string(i) + "\" width=\"1\" height=\"10\" fill=\"" +
               (i % 2 == 0 ? "#ff0000" : "#0000ff") + "\"/>";
    }
    return svg + "</svg>\n";
}

// The columns of row y that are not background, as 'R', 'B' or '?' for anything else.
std::string ColumnsOf(const Picture& picture, int y) {
    std::string columns;
    for (int x = 0; x < picture.Width(); ++x) {
        if (picture.SameAsBackground(x, y, Background())) {
            continue;
        }
        Rgba c = picture.At(x, y);
        columns += c.Near(255, 0, 0) ? 'R' : c.Near(0, 0, 255) ? 'B' : '?';
    }
    return columns;
}

struct StripeCase {
    const char* name;
    bool world;
    // Screen pixels: where the picture's left edge falls and how wide it is asked to be.
    float left;
    float width;
};

void PrintTo(const StripeCase& c, std::ostream* os) {
    *os << c.name;
}

class StripedPictureTest : public RenderTest, public ::testing::WithParamInterface<StripeCase> {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        WriteFile("sprites/Stripes.svg", StripesSvg());
    }
};

// Target 540 x 960: the canvas is at half scale; the camera shows 10 units over 960 pixels (96 per unit),
// centred on the origin at (270, 480).
TEST_P(StripedPictureTest, PictureAtAFractionalPlaceOrSizeIsCopiedTexelForPixel) {
    const StripeCase& c = GetParam();
    if (c.world) {
        AddCamera();
        float units = c.width / 96.0f;
        float centre = (c.left + c.width * 0.5f - 270.0f) / 96.0f;
        AddSprite("Stripes", {centre, 0}, {units, 20.0f / 96.0f});
    } else {
        auto* canvas = Scene().CreateObject("Canvas")->AddComponent<Engine::Canvas>();
        Engine::SceneObject* object = Scene().CreateObject("Stripes", &canvas->GameObject());
        object->AddComponent<Engine::RectTransform>()->Place({0, 0}, {2 * c.left, 940}, {2 * c.width, 40},
                                                             {0, 0});
        object->AddComponent<Engine::Image>()->SetSprite("Stripes");
    }
    SoftwareTarget target(540, 960);
    Engine::Renderer renderer(target.Renderer());
    renderer.DrawFrame();

    EXPECT_EQ(ColumnsOf(target.Read(), 480), "RBRBRBRBRB") << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, StripedPictureTest,
                         ::testing::Values(StripeCase{"image, whole place and size", false, 20, 10},
                                           StripeCase{"image, both edges fractional", false, 20.3f, 9.8f},
                                           StripeCase{"image, half-pixel place", false, 20.5f, 10},
                                           StripeCase{"image, wider by a fraction", false, 19.8f, 10.4f},
                                           StripeCase{"sprite, whole size", true, 100, 10},
                                           StripeCase{"sprite, narrower by a fraction", true, 100.3f, 9.8f},
                                           StripeCase{"sprite, wider by a fraction", true, 99.6f, 10.3f}));

TEST_F(StripedPictureTest, PartlyFilledBarShowsWholeBarsOfItsPicture) {
    WriteFile("sprites/Stripes.svg", StripesSvg());
    auto* canvas = Scene().CreateObject("Canvas")->AddComponent<Engine::Canvas>();
    Engine::SceneObject* object = Scene().CreateObject("Bar", &canvas->GameObject());
    // 20.3 .. 30.1 on screen: ten texels wide; 0.62 of it keeps six of them.
    object->AddComponent<Engine::RectTransform>()->Place({0, 0}, {40.6f, 940}, {19.6f, 40}, {0, 0});
    auto* image = object->AddComponent<Engine::Image>();
    image->SetSprite("Stripes");
    image->SetFillAmount(0.62f);
    SoftwareTarget target(540, 960);
    Engine::Renderer renderer(target.Renderer());
    renderer.DrawFrame();

    EXPECT_EQ(ColumnsOf(target.Read(), 480), "RBRBRB");
}

// Sliders and toggles built without pictures of their own still show their state.
struct ControlCase {
    const char* name;
    bool toggle;
    float value;  // slider value, or 1 for a toggle that is on
    bool interactable;
    float probeX;  // fraction of the control's width
    Rgba expected;
};

void PrintTo(const ControlCase& c, std::ostream* os) {
    *os << c.name;
}

class ControlDrawingTest : public RenderTest, public ::testing::WithParamInterface<ControlCase> {};

// The control is 800 x 100 canvas pixels at the top-left (100, 400): at half scale it covers x 50 .. 450
// and y 200 .. 250 on screen.
TEST_P(ControlDrawingTest, ControlShowsItsValue) {
    const ControlCase& c = GetParam();
    auto* canvas = Scene().CreateObject("Canvas")->AddComponent<Engine::Canvas>();
    Engine::SceneObject* object = Scene().CreateObject("Control", &canvas->GameObject());
    object->AddComponent<Engine::RectTransform>()->Place({0, 0}, {100, 400}, {800, 100}, {0, 0});
    if (c.toggle) {
        auto* toggle = object->AddComponent<Engine::Toggle>();
        toggle->SetIsOn(c.value > 0.5f);
        toggle->SetInteractable(c.interactable);
    } else {
        auto* slider = object->AddComponent<Engine::Slider>();
        slider->SetValue(c.value);
        slider->SetInteractable(c.interactable);
    }
    SoftwareTarget target(540, 960);
    Engine::Renderer renderer(target.Renderer());
    renderer.DrawFrame();

    Picture picture = target.Read();
    Rgba drawn = picture.At(static_cast<int>(50 + 400 * c.probeX), 225);
    EXPECT_TRUE(drawn.Near(c.expected.r, c.expected.g, c.expected.b, 14))
        << c.name << ": " << drawn.r << ", " << drawn.g << ", " << drawn.b;
}

// Toggle: a 50-pixel box at the left edge (x 50 .. 100), green inside while on.
// Slider: green fill up to the value, a dark track after it, a white handle at the value when it can be
// dragged.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControlDrawingTest,
    ::testing::Values(ControlCase{"toggle on", true, 1, true, 0.0625f, {51, 166, 77}},
                      ControlCase{"toggle off", true, 0, true, 0.0625f, {230, 230, 230}},
                      ControlCase{"toggle right of its box", true, 1, true, 0.5f, {28, 31, 38}},
                      ControlCase{"slider inside the fill", false, 0.25f, false, 0.15f, {92, 199, 107}},
                      ControlCase{"slider past the fill", false, 0.25f, false, 0.5f, {40, 42, 52}},
                      ControlCase{"slider full", false, 1, false, 0.95f, {92, 199, 107}},
                      ControlCase{"slider empty", false, 0, false, 0.05f, {40, 42, 52}},
                      ControlCase{"slider handle at the value", false, 0.5f, true, 0.5f, {242, 242, 242}},
                      ControlCase{"no handle when not draggable", false, 0.5f, false, 0.52f, {40, 42, 52}}));

}  // namespace

namespace {

// Pixels along row y that are mostly red, or mostly blue (plain or darkened by the held tint).
int RedWidth(const Picture& picture, int y) {
    int red = 0;
    for (int x = 0; x < picture.Width(); ++x) {
        const Rgba c = picture.At(x, y);
        red += c.r > 150 && c.g < 60 && c.b < 60 ? 1 : 0;
    }
    return red;
}

int BlueWidth(const Picture& picture, int y) {
    int blue = 0;
    for (int x = 0; x < picture.Width(); ++x) {
        const Rgba c = picture.At(x, y);
        blue += c.b > 150 && c.r < 60 && c.g < 60 ? 1 : 0;
    }
    return blue;
}

// A held button sinks: it and what is on it draw smaller about its centre, while its rectangle (where
// taps land) stays; let go, it is its own size again.
TEST_F(RenderTest, AHeldButtonAndItsContentDrawSmallerAndComeBackWhenReleased) {
    auto* canvas = Scene().CreateObject("Canvas")->AddComponent<Engine::Canvas>();
    Engine::SceneObject* object = Scene().CreateObject("Button", &canvas->GameObject());
    object->AddComponent<Engine::RectTransform>()->Place({0, 0}, {340, 760}, {400, 400}, {0, 0});
    object->AddComponent<Engine::Image>()->SetSprite("Flat/Red");
    auto* button = object->AddComponent<Engine::Button>();
    Engine::SceneObject* inner = Scene().CreateObject("Inner", object);
    inner->AddComponent<Engine::RectTransform>()->Place({0, 0}, {100, 100}, {200, 200}, {0, 0});
    inner->AddComponent<Engine::Image>()->SetSprite("Flat/Blue");
    const Engine::Rect rectBefore = button->WorldRect();
    SoftwareTarget target(540, 960);
    Engine::Renderer renderer(target.Renderer());

    renderer.DrawFrame();
    const int restingRow = RedWidth(target.Read(), 400);  // above the blue inner square
    button->HandlePointerDown({});
    renderer.DrawFrame();
    const Picture held = target.Read();
    button->HandlePointerUp({});
    renderer.DrawFrame();

    EXPECT_EQ(restingRow, 200) << "half-scale canvas: 400 reference pixels are 200";
    EXPECT_NEAR(RedWidth(held, 400), 200 * Engine::Button::kPressedScale, 2);
    EXPECT_NEAR(BlueWidth(held, 480), 100 * Engine::Button::kPressedScale, 2)
        << "what is on the button sinks with it";
    EXPECT_EQ(RedWidth(target.Read(), 400), 200);
    EXPECT_EQ(button->WorldRect(), rectBefore);
}

}  // namespace
