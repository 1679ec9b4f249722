/*
 * Checks the layout arithmetic of rectangles and the mapping between canvas and screen against
 * figures worked out by hand. Rectangles are given in the canvas's reference pixels, with x and y
 * at the top-left corner and y growing downwards; scale and bars enter only when a point is
 * converted to or from the screen. Tables of cases run one test body each for anchors,
 * letterboxing and growing canvases, while the nesting tests build small hierarchies by hand.
 * Layout is read back straight after the fields are set, with no frame run in between.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

// Compares field by field within float rounding, and goes on after a mismatch so that one failure
// shows every wrong side.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

// Per axis, the size is the anchor span times the parent's size plus sizeDelta. The pivot's share
// of the box is then placed at the same share of the anchor span, moved by anchoredPosition. For
// StretchedWithMargins the width is 1080 - 40 = 1040 and the left edge 540 - 0.5 * 1040 = 20.
struct AnchorCase {
    // Also becomes part of the test's name, so it must be unique in its table and hold no spaces
    // or punctuation.
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expected;  // on a 1080 x 1920 canvas
};

class RectAnchors : public UiFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(RectAnchors, PlaceTheRectangleInsideTheCanvas) {
    const AnchorCase& c = GetParam();
    auto* canvas = MakeCanvas("Canvas");
    // A direct child of the canvas, so the anchors are fractions of the full 1080 x 1920.
    auto* rect = Scene().CreateObject("Box", &canvas->GameObject())->AddComponent<RectTransform>();
    rect->anchorMin = c.anchorMin;
    rect->anchorMax = c.anchorMax;
    rect->pivot = c.pivot;
    rect->sizeDelta = c.sizeDelta;
    rect->anchoredPosition = c.anchoredPosition;
    ExpectRect(rect->WorldRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectAnchors,
    ::testing::Values(
        AnchorCase{"CentredDefault",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {200, 100},
                   {0, 0},
                   {440, 910, 200, 100}},
        AnchorCase{"TopLeftCorner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        AnchorCase{
            "BottomRightCornerInset", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {970, 1850, 100, 50}},
        AnchorCase{
            "StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0}, {20, 20, 1040, 1880}},
        AnchorCase{"TopBarAcrossTheWidth", {0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {0, 50}, {0, 50, 1080, 200}},
        AnchorCase{"PivotMovesTheBoxNotTheAnchor",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {1, 0},
                   {100, 100},
                   {0, 0},
                   {440, 960, 100, 100}},
        AnchorCase{"StretchedPivotTakesTheOffset",
                   {0, 0.5f},
                   {1, 0.5f},
                   {0, 0},
                   {-100, 60},
                   {30, 0},
                   {30, 960, 980, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

using RectNesting = UiFixture;

TEST_F(RectNesting, ChildrenLayOutInsideTheirParentsRectangle) {
    auto* canvas = MakeCanvas("Canvas");
    auto* panel = Box(&canvas->GameObject(), "Panel", {100, 200, 400, 300});
    auto* inner = Scene().CreateObject("Inner", panel)->AddComponent<RectTransform>();
    inner->StretchToParent();
    // On a stretched rectangle sizeDelta is a difference from the parent: 400 - 20 = 380 wide,
    // with 10 left free on each side.
    inner->sizeDelta = {-20, -20};
    auto* corner = Scene().CreateObject("Corner", &inner->GameObject())->AddComponent<RectTransform>();
    // Anchor and pivot are both the bottom-right corner, so the box ends where inner ends, at
    // (490, 490), and starts at (490 - 50, 490 - 40).
    corner->Place({1, 1}, {0, 0}, {50, 40}, {1, 1});

    ExpectRect(inner->WorldRect(), {110, 210, 380, 280});
    ExpectRect(corner->WorldRect(), {440, 450, 50, 40});
}

TEST_F(RectNesting, AnObjectWithoutARectangleInBetweenIsLookedThrough) {
    auto* canvas = MakeCanvas("Canvas");
    auto* panel = Box(&canvas->GameObject(), "Panel", {100, 200, 400, 300});
    // Has no RectTransform, so the child is measured from the panel: 100 + 10 and 200 + 10.
    Engine::SceneObject* group = Scene().CreateObject("PlainGroup", panel);
    auto* child = Box(group, "Child", {10, 10, 20, 20})->GetComponent<RectTransform>();
    ExpectRect(child->WorldRect(), {110, 210, 20, 20});
}

TEST_F(RectNesting, ScaleGrowsTheRectangleAndItsChildrenAroundThePivot) {
    auto* canvas = MakeCanvas("Canvas");
    auto* panel = Scene().CreateObject("Panel", &canvas->GameObject())->AddComponent<RectTransform>();
    panel->Place({0, 0}, {200, 150}, {200, 100}, {0.5f, 0.5f});  // spans (100, 100) to (300, 200)
    // Scaling keeps the pivot at (200, 150) and doubles distances from it. The child's unscaled
    // corner (110, 110) lies (-90, -40) from the pivot, which becomes (-180, -80) and puts it at
    // (20, 70).
    panel->Transform().SetLocalScale({2, 2});
    auto* child = Box(&panel->GameObject(), "Child", {10, 10, 20, 20})->GetComponent<RectTransform>();

    ExpectRect(panel->WorldRect(), {0, 50, 400, 200});
    ExpectRect(child->WorldRect(), {20, 70, 40, 40});
    // The unscaled layout is still what children are placed in.
    ExpectRect(panel->LocalRect(), {100, 100, 200, 100});
}

TEST_F(RectNesting, ATopLevelCanvasIsTheReferenceScreenWhateverItsOwnAnchors) {
    auto* canvas = MakeCanvas("Canvas");
    canvas->SetReferenceResolution({720, 1280});
    auto* own = canvas->GameObject().GetComponent<RectTransform>();
    // Has to be an ASSERT, as the lines below dereference the pointer.
    ASSERT_NE(own, nullptr) << "a canvas brings its own rectangle";
    // Values that would plainly show in the result if a top-level canvas obeyed its own rectangle.
    own->anchoredPosition = {300, 300};
    own->sizeDelta = {5, 5};
    ExpectRect(own->WorldRect(), {0, 0, 720, 1280});
    auto* full = Scene().CreateObject("Full", &canvas->GameObject())->AddComponent<RectTransform>();
    full->StretchToParent();
    ExpectRect(full->WorldRect(), {0, 0, 720, 1280});
}

// The scale is the smaller of width / 1080 and height / 1920, and the offset is half of what is
// left over. For 1920 x 1080 that is 0.5625: the canvas is 607.5 wide, leaving (1920 - 607.5) / 2
// = 656.25 on each side.
struct LetterboxCase {
    const char* name;
    Vector2 screen;
    float scale;
    Vector2 offset;
};

class CanvasLetterbox : public UiFixture, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(CanvasLetterbox, FitsTheWholeCanvasCentredAndMapsPointsBothWays) {
    const LetterboxCase& c = GetParam();
    auto* canvas = MakeCanvas("Canvas", 0, c.screen);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
    EXPECT_FLOAT_EQ(canvas->ScreenOffset().x, c.offset.x);
    EXPECT_FLOAT_EQ(canvas->ScreenOffset().y, c.offset.y);

    // The bars are equal on opposite sides, so the middle of the screen is the middle of the
    // canvas whatever the scale.
    Vector2 screenCentre = c.screen / 2;
    Vector2 canvasCentre = canvas->ScreenToCanvas(screenCentre);
    EXPECT_FLOAT_EQ(canvasCentre.x, 540);
    EXPECT_FLOAT_EQ(canvasCentre.y, 960);

    Vector2 topLeft = canvas->CanvasToScreen({0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, c.offset.x);
    EXPECT_FLOAT_EQ(topLeft.y, c.offset.y);
    // The far corner checks scale and offset together; the near corner above depends on the offset
    // alone.
    Vector2 bottomRight = canvas->CanvasToScreen({1080, 1920});
    EXPECT_FLOAT_EQ(bottomRight.x, c.screen.x - c.offset.x);
    EXPECT_FLOAT_EQ(bottomRight.y, c.screen.y - c.offset.y);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasLetterbox,
    ::testing::Values(LetterboxCase{"Reference", {1080, 1920}, 1, {0, 0}},
                      LetterboxCase{"SmallerSamePortrait", {720, 1280}, 2.0f / 3.0f, {0, 0}},
                      LetterboxCase{"WideWindowBarsAtTheSides", {1920, 1080}, 0.5625f, {656.25f, 0}},
                      LetterboxCase{"TallPhoneBarsAboveAndBelow", {1080, 2400}, 1, {0, 240}}),
    [](const auto& info) { return std::string(info.param.name); });

// A plain TEST_F may share a parameterised fixture as long as it does not call GetParam.
TEST_F(CanvasLetterbox, APointInTheSideBarIsOffTheCanvas) {
    auto* canvas = MakeCanvas("Canvas", 0, {1920, 1080});
    // The bar is 656.25 wide, so x = 100 maps to (100 - 656.25) / 0.5625, about -989, left of the
    // canvas.
    Vector2 inBar = canvas->ScreenToCanvas({100, 540});
    EXPECT_FALSE(Engine::Canvas::DefaultCanvasRect().Contains(inBar));
}

TEST_F(CanvasLetterbox, FollowsTheApplicationScreenUntilASizeIsSet) {
    auto* canvas = MakeCanvas("Canvas");
    canvas->FollowApplicationScreen();
    Engine::Application::SetScreenSize(540, 960);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    // The application's screen is still 540 x 960 here, so a factor of 1 shows that the canvas's
    // own size has taken over.
    canvas->SetScreenSize({1080, 1920});
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
    // The screen size is shared by the whole process; left at 540 x 960 it would leak into later
    // tests.
    Engine::Application::ResetToDefaults();
}

// The scale is chosen as for a letterboxed canvas, but spare height goes to the canvas instead of
// to bars. At 540 x 1200 the scale is 0.5, so the height is 1200 / 0.5 = 2400. A 1536 x 2048
// tablet is limited by its height, so it stays at 1920 and gets side bars of (1536 - 1152) / 2 =
// 192.
struct GrowCase {
    const char* name;
    Vector2 screen;
    float height;  // the canvas rectangle's height in reference pixels
    Vector2 offset;
};

class CanvasGrowsTaller : public UiFixture, public ::testing::WithParamInterface<GrowCase> {};

// A tall phone gets no bars above and below: the canvas lengthens to the screen, so a bar anchored to
// the bottom edge sits on the screen's bottom and one anchored to the top on its top; wide screens still
// get side bars, and the reference shape is unchanged.
TEST_P(CanvasGrowsTaller, TopAndBottomAnchorsReachTheScreensEdges) {
    const GrowCase& c = GetParam();
    auto* canvas = MakeCanvas("Canvas", 0, c.screen);
    canvas->SetGrowsTaller(true);
    EXPECT_FLOAT_EQ(canvas->CanvasRect().height, c.height);
    EXPECT_FLOAT_EQ(canvas->ScreenOffset().x, c.offset.x);
    EXPECT_FLOAT_EQ(canvas->ScreenOffset().y, c.offset.y);

    auto* bottom = Scene().CreateObject("Bottom", &canvas->GameObject())->AddComponent<RectTransform>();
    // Pivot and anchor are both on the bottom edge, so the box's lower side is the canvas's.
    // Without growing, a 1080 x 2340 screen would have 210-pixel bars and this edge would land at
    // 2130.
    bottom->Place({0.5f, 1}, {0, 0}, {1080, 300}, {0.5f, 1});
    auto* top = Scene().CreateObject("Top", &canvas->GameObject())->AddComponent<RectTransform>();
    top->Place({0, 0}, {0, 0}, {1080, 100}, {0, 0});
    EXPECT_FLOAT_EQ(canvas->CanvasToScreen(bottom->WorldRect().Max()).y, c.screen.y - c.offset.y);
    EXPECT_FLOAT_EQ(canvas->CanvasToScreen(top->WorldRect().Min()).y, c.offset.y);
    // There and back through scale and offset; a scale such as 2048 / 1920 is not exact in a
    // float, hence the tolerance.
    Vector2 back = canvas->ScreenToCanvas(canvas->CanvasToScreen({123, 456}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasGrowsTaller,
                         ::testing::Values(GrowCase{"Reference", {1080, 1920}, 1920, {0, 0}},
                                           GrowCase{"TallPhone", {1080, 2340}, 2340, {0, 0}},
                                           GrowCase{"TallPhoneAtHalfSize", {540, 1200}, 2400, {0, 0}},
                                           GrowCase{
                                               "WideWindowKeepsSideBars", {1920, 1080}, 1920, {656.25f, 0}},
                                           GrowCase{"Tablet", {1536, 2048}, 1920, {192, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
