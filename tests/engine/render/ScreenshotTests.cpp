/*
 * Saves scenes as picture files through SaveScreenshot and checks single pixels of what comes
 * back. Tests build sprites under a camera or widgets on a canvas, call Shoot with a chosen size,
 * and compare pixels with positions worked out by hand. The sizes keep that arithmetic simple: the
 * canvas reference is 1080 x 1920, so 270 x 480 is a quarter and 540 x 960 is half. Further tests
 * cover refused requests and the screen sizes that a screenshot must leave unchanged.
 */
#include <set>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/render/WindowedLoop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/render/RenderFixture.h"

using namespace RenderTesting;

namespace {

class ScreenshotTest : public RenderTest {
  protected:
    // Writes the picture to a file and loads it again, so saving is tested along with drawing. A
    // failed save is recorded but does not stop the test, because fatal assertions cannot be used
    // in a function that returns a value; callers therefore assert Valid() before reading pixels.
    // Each call writes to the same file name.
    Picture Shoot(int width, int height) {
        std::filesystem::path file = folder / "shot.png";
        EXPECT_TRUE(Engine::SaveScreenshot(*runtime, file, width, height));
        return Picture::Load(file);
    }

    Engine::Canvas* AddCanvas() { return Scene().CreateObject("Canvas")->AddComponent<Engine::Canvas>(); }

    // Position and size are in the canvas's reference pixels, not in pixels of the picture. The
    // object is returned so that the caller can add the widget itself.
    Engine::SceneObject* AddWidgetObject(Engine::Canvas& canvas, const std::string& name,
                                         Engine::Vector2 anchor, Engine::Vector2 position,
                                         Engine::Vector2 size) {
        Engine::SceneObject* object = Scene().CreateObject(name, &canvas.GameObject());
        object->AddComponent<Engine::RectTransform>()->Place(anchor, position, size);
        return object;
    }
};

// 270 x 480 shows 10 world units of height: 48 pixels per unit, the origin at (135, 240).
TEST_F(ScreenshotTest, SmallSceneIsAPictureOfTheAskedSizeWithEachSpriteWhereItIsDrawn) {
    AddCamera();
    AddSprite("Flat/Red", {-2, 2}, {2, 2});
    AddSprite("Flat/Blue", {2, -2}, {1, 1});
    Engine::Canvas* canvas = AddCanvas();
    AddWidgetObject(*canvas, "Title", {0.5f, 0}, {0, 100}, {800, 120})
        ->AddComponent<Engine::Label>()
        ->SetText("Gravelmoor");
    Engine::SceneObject* buttonObject = AddWidgetObject(*canvas, "Buy", {0.5f, 1}, {0, -150}, {400, 160});
    buttonObject->AddComponent<Engine::Image>()->SetColor({0, 1, 0, 1});
    buttonObject->AddComponent<Engine::Button>();

    Picture picture = Shoot(270, 480);

    ASSERT_TRUE(picture.Valid());
    EXPECT_EQ(picture.Width(), 270);
    EXPECT_EQ(picture.Height(), 480);
    // World y points up and picture y points down: x = 135 - 2 * 48 = 39 and y = 240 - 2 * 48 =
    // 144.
    EXPECT_TRUE(picture.At(39, 144).Near(255, 0, 0)) << "red sprite centre";
    // The square reaches 48 pixels from its centre, so 40 is inside on both axes and the 60 used
    // further down is outside.
    EXPECT_TRUE(picture.At(39 + 40, 144 + 40).Near(255, 0, 0)) << "inside the red sprite's 96-pixel square";
    EXPECT_TRUE(picture.At(231, 336).Near(0, 0, 255)) << "blue sprite centre";
    EXPECT_TRUE(picture.SameAsBackground(39 + 60, 144, Background())) << "just right of the red sprite";
    // The button sits 150 reference pixels above the bottom: 1920 - 150 = 1770 -> y 442.5 at scale 0.25.
    EXPECT_TRUE(picture.At(135, 442).Near(0, 255, 0)) << "button picture";
    std::set<std::tuple<int, int, int>> colours;
    // Every third pixel in both directions is enough to collect the colours. Background, red, blue
    // and green make four, so a fifth has to come from elsewhere, such as the title's text.
    for (int y = 0; y < picture.Height(); y += 3) {
        for (int x = 0; x < picture.Width(); x += 3) {
            Rgba c = picture.At(x, y);
            colours.insert({c.r, c.g, c.b});
        }
    }
    EXPECT_GE(colours.size(), 5u);
}

TEST_F(ScreenshotTest, TakingAScreenshotLeavesTheScreenSizesAsTheyWere) {
    Engine::Camera2D* camera = AddCamera();
    // The application and the camera each hold a screen size. Both are set to something other than
    // the 300 x 200 of the shot, so a size left behind by it would show.
    Engine::Application::SetScreenSize(1080, 1920);
    camera->SetScreenSize({1080, 1920});

    Shoot(300, 200);

    EXPECT_EQ(Engine::Application::ScreenWidth(), 1080);
    EXPECT_EQ(Engine::Application::ScreenHeight(), 1920);
    EXPECT_EQ(camera->ScreenSize(), (Engine::Vector2{1080, 1920}));
}

TEST_F(ScreenshotTest, ImpossibleSizesAndUnwritableFilesAreRefusedWithAReason) {
    AddCamera();
    Engine::Log::Capture log;
    EXPECT_FALSE(Engine::SaveScreenshot(*runtime, folder / "zero.png", 0, 100));
    EXPECT_FALSE(Engine::SaveScreenshot(*runtime, folder / "huge.png", 100, 100000));
    // The size is acceptable here, so only the missing folder can make this call fail.
    EXPECT_FALSE(Engine::SaveScreenshot(*runtime, folder / "no" / "such" / "dir" / "x.png", 20, 20));
    // Each of the three refusals must write exactly one error.
    EXPECT_EQ(log.Count("[Error] Screenshot"), 3);
    EXPECT_FALSE(std::filesystem::exists(folder / "zero.png"));
}

// The expected colour is that of the sprite on top. Creation order is separate from the sorting
// orders, so the cases can set one against the other.
struct OverlapCase {
    const char* name;
    int redOrder;
    int blueOrder;
    bool blueMadeFirst;
    Rgba expected;
};

class SpriteOverlapTest : public ScreenshotTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(SpriteOverlapTest, HigherSortingOrderThenLaterInTheHierarchyDrawsOnTop) {
    const OverlapCase& c = GetParam();
    AddCamera();
    // The order of these calls is the order of the sprites in the hierarchy, which decides when
    // the sorting orders are equal.
    if (c.blueMadeFirst) {
        AddSprite("Flat/Blue", {0, 0}, {2, 2}, c.blueOrder);
        AddSprite("Flat/Red", {0, 0}, {2, 2}, c.redOrder);
    } else {
        AddSprite("Flat/Red", {0, 0}, {2, 2}, c.redOrder);
        AddSprite("Flat/Blue", {0, 0}, {2, 2}, c.blueOrder);
    }
    Picture picture = Shoot(270, 480);
    ASSERT_TRUE(picture.Valid());
    // Both squares have the same size and place, so the centre pixel shows only the one drawn
    // last.
    EXPECT_TRUE(picture.At(135, 240).Near(c.expected.r, c.expected.g, c.expected.b)) << c.name;
}

// In the first three cases the sprite with the higher order is made first, so creation order alone
// would give the wrong colour. The last two have equal orders and swap only which sprite is made
// first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteOverlapTest,
    ::testing::Values(OverlapCase{"red order above", 2, 1, false, {255, 0, 0}},
                      OverlapCase{"red above though made first", 5, -3, false, {255, 0, 0}},
                      OverlapCase{"blue order above though made first", 0, 1, true, {0, 0, 255}},
                      OverlapCase{"equal orders: later made on top", 0, 0, false, {0, 0, 255}},
                      OverlapCase{"equal orders: red made later", 0, 0, true, {255, 0, 0}}));

TEST_F(ScreenshotTest, SpritesFollowTheirParentsScaleAndTheirOwnTint) {
    AddCamera();
    Engine::SceneObject* holder = Scene().CreateObject("Holder");
    holder->Transform().SetLocalScale({2, 2});
    auto* grown = AddSprite("Flat/White", {0, 0}, {1, 1}, 0, holder);
    // The tint multiplies the sprite's own colour, so a white picture takes on exactly the tint.
    grown->SetColor({0, 1, 0, 1});

    Picture picture = Shoot(270, 480);

    ASSERT_TRUE(picture.Valid());
    // One unit scaled by two is 96 pixels: 40 pixels from the centre is still inside, 60 is not.
    EXPECT_TRUE(picture.At(135 + 40, 240).Near(0, 255, 0));
    EXPECT_TRUE(picture.SameAsBackground(135 + 60, 240, Background()));
}

TEST_F(ScreenshotTest, TurnedSpriteIsDrawnTurned) {
    AddCamera();
    // A long thin bar, turned a quarter: it now stands upright.
    auto* bar = AddSprite("Flat/Red", {0, 0}, {4, 0.5f});
    bar->Transform().SetRotation(90);

    Picture picture = Shoot(270, 480);

    ASSERT_TRUE(picture.Valid());
    // The bar is 192 by 24 pixels, reaching 96 pixels from the centre along its length and 12
    // across. A point 80 away is therefore covered only in the direction in which the bar lies,
    // which tells a turned bar from an unturned one.
    EXPECT_TRUE(picture.At(135, 240 - 80).Near(255, 0, 0)) << "above the centre";
    EXPECT_TRUE(picture.SameAsBackground(135 + 80, 240, Background())) << "where the unturned bar would be";
}

// The edges follow from the scale and from centring. For 800 x 400 the canvas is 225 wide, so left
// is (800 - 225) / 2 = 287.5 and right is 512.5. For 300 x 800 it is 533.3 high, so top is (800 -
// 533.3) / 2 = 133.3.
struct LetterboxCase {
    const char* name;
    int width;
    int height;
    // Where the canvas lands, in screen pixels.
    float left;
    float top;
    float right;
    float bottom;
};

class LetterboxTest : public ScreenshotTest, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(LetterboxTest, CanvasFitsWholeAndCentredWithBarsOnTheOtherAxis) {
    const LetterboxCase& c = GetParam();
    Engine::Canvas* canvas = AddCanvas();
    Engine::SceneObject* backdrop = Scene().CreateObject("Backdrop", &canvas->GameObject());
    // The red image fills the whole canvas, so red pixels show exactly where the canvas lies in
    // the picture.
    backdrop->AddComponent<Engine::RectTransform>()->StretchToParent();
    backdrop->AddComponent<Engine::Image>()->SetColor({1, 0, 0, 1});

    Picture picture = Shoot(c.width, c.height);

    ASSERT_TRUE(picture.Valid());
    auto inside = [&](float x, float y) { return picture.At(static_cast<int>(x), static_cast<int>(y)); };
    float midX = (c.left + c.right) / 2;
    float midY = (c.top + c.bottom) / 2;
    // Samples the middle and a point just inside each edge, far enough in that fractional edges
    // such as 287.5 do not matter. The first element names std::pair because the list's type is
    // deduced from it; the bare braces that follow convert to that type.
    for (auto [x, y] : {std::pair{midX, midY},
                        {c.left + 3, midY},
                        {c.right - 4, midY},
                        {midX, c.top + 3},
                        {midX, c.bottom - 4}}) {
        EXPECT_TRUE(inside(x, y).Near(255, 0, 0)) << c.name << ": canvas at " << x << ", " << y;
    }
    // A bar is checked only where there is one. With a left edge of at least 6, the sample 5
    // pixels further out still lies inside the picture; an edge at 0 would give a negative column.
    if (c.left >= 6) {
        EXPECT_TRUE(
            picture.SameAsBackground(static_cast<int>(c.left) - 5, static_cast<int>(midY), Background()))
            << c.name << ": left bar";
        EXPECT_TRUE(
            picture.SameAsBackground(static_cast<int>(c.right) + 4, static_cast<int>(midY), Background()))
            << c.name << ": right bar";
    }
    if (c.top >= 6) {
        EXPECT_TRUE(
            picture.SameAsBackground(static_cast<int>(midX), static_cast<int>(c.top) - 5, Background()))
            << c.name << ": top bar";
        EXPECT_TRUE(
            picture.SameAsBackground(static_cast<int>(midX), static_cast<int>(c.bottom) + 4, Background()))
            << c.name << ": bottom bar";
    }
}

// A wide window scales the portrait canvas by its height (400 / 1920: 225 pixels wide); a tall, narrow
// phone scales it by its width (300 / 1080: 533.3 pixels high); the reference shape fills the window.
INSTANTIATE_TEST_SUITE_P(Cases, LetterboxTest,
                         ::testing::Values(LetterboxCase{"wide window", 800, 400, 287.5f, 0, 512.5f, 400},
                                           LetterboxCase{"tall window", 300, 800, 0, 133.3f, 300, 666.7f},
                                           LetterboxCase{"reference shape", 540, 960, 0, 0, 540, 960}));

TEST_F(ScreenshotTest, ImageFillAmountShowsOnlyTheFilledPartFromItsOrigin) {
    Engine::Canvas* canvas = AddCanvas();
    auto add = [&](const std::string& name, float y, Engine::Image::FillOrigin origin) {
        Engine::SceneObject* object = AddWidgetObject(*canvas, name, {0.5f, 0}, {0, y}, {1000, 200});
        auto* image = object->AddComponent<Engine::Image>();
        image->SetSprite("Flat/White");
        image->SetFillAmount(0.25f);
        image->SetOrigin(origin);
        return image;
    };
    // The bars are centred on y 300 and 900 and are 200 high, so at half scale they cover rows 100
    // to 200 and 400 to 500. The checks read the middle rows, 150 and 450.
    add("FromLeft", 300, Engine::Image::FillOrigin::Left);
    add("FromRight", 900, Engine::Image::FillOrigin::Right);

    // 540 x 960: half scale; each bar is 500 pixels wide from x 20 to 520, a quarter is 125 pixels.
    Picture picture = Shoot(540, 960);

    ASSERT_TRUE(picture.Valid());
    EXPECT_TRUE(picture.At(30, 150).Near(255, 255, 255));
    // Filled from the left, the quarter covers x 20 to 145, so 200 is empty. Filled from the right
    // it covers 395 to 520, so 300 is empty in the other bar.
    EXPECT_TRUE(picture.SameAsBackground(200, 150, Background()));
    EXPECT_TRUE(picture.At(510, 450).Near(255, 255, 255));
    EXPECT_TRUE(picture.SameAsBackground(300, 450, Background()));
}

TEST_F(ScreenshotTest, ButtonThatCannotBePressedIsDrawnFaded) {
    Engine::Canvas* canvas = AddCanvas();
    Engine::SceneObject* object = AddWidgetObject(*canvas, "Buy", {0.5f, 0.5f}, {0, 0}, {400, 400});
    object->AddComponent<Engine::Image>()->SetSprite("Flat/White");
    object->AddComponent<Engine::Button>()->SetInteractable(false);

    Picture picture = Shoot(540, 960);

    ASSERT_TRUE(picture.Valid());
    // White at 0.78 and half opacity over the background.
    Rgba c = picture.At(270, 480);
    // In whole numbers 255 * 78 / 100 is 198, and (198 + 28) / 2 is 113. The 28 is the
    // background's share of the blend.
    int expected = (255 * 78 / 100 + 28) / 2;
    EXPECT_NEAR(c.r, expected, 8);
}

TEST_F(ScreenshotTest, ScrollViewHidesTheRowsOutsideItsWindow) {
    Engine::Canvas* canvas = AddCanvas();
    Engine::SceneObject* window = AddWidgetObject(*canvas, "List", {0.5f, 0}, {0, 500}, {800, 400});
    auto* scroll = window->AddComponent<Engine::ScrollView>();
    Engine::SceneObject* content = Scene().CreateObject("Content", window);
    auto* contentRect = content->AddComponent<Engine::RectTransform>();
    // The anchors span the window's width along its top edge. The size delta therefore adds
    // nothing to the width, and its 1200 is the full height, three times that of the window.
    contentRect->anchorMin = {0, 0};
    contentRect->anchorMax = {1, 0};
    contentRect->sizeDelta = {0, 1200};
    scroll->SetContent(contentRect);
    // A tall row that reaches far below the window.
    Engine::SceneObject* row = Scene().CreateObject("Row", content);
    row->AddComponent<Engine::RectTransform>()->StretchToParent();
    row->AddComponent<Engine::Image>()->SetColor({0, 0, 1, 1});

    // Half scale: the window spans y 150 .. 350 on screen.
    Picture picture = Shoot(540, 960);

    ASSERT_TRUE(picture.Valid());
    EXPECT_TRUE(picture.At(270, 250).Near(0, 0, 255)) << "inside the window";
    // The content is 600 screen pixels high, so a row that was not clipped would still be blue
    // here, 50 pixels below the window's lower edge.
    EXPECT_TRUE(picture.SameAsBackground(270, 400, Background())) << "below the window";
}

}  // namespace
