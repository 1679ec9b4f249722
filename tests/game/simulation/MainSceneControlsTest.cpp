/*
 * Google Test cases that check the on-screen turbo and press controls, and the backdrop and
 * hopper, in a running main scene. A test starts the scene, in most cases with the player's last
 * unlocked ore set to a chosen rank, and then looks objects up by path to read their state,
 * rectangles, sprites or text. Hold tests send a press and a release through the UI queries and
 * watch the player's flags or the wheels' turbo modifier. The scene has to be started before any
 * lookup, because a path that finds nothing throws. Parameterised suites run the same body for
 * both controls or for several ore ranks.
 */
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiQuery.h"
#include "game/simulation/WheelRotator.h"
#include "tests/game/simulation/MainSceneFixture.h"

namespace Stonvik::Testing {
namespace {

// The layout test takes these as the far edges for control rectangles, with the near edges at 0; a
// control may touch an edge but not cross it.
constexpr float CanvasWidth = 1080;
constexpr float CanvasHeight = 1920;
// The press shows at the next of its checks, which come every 2 s.
constexpr int FramesPastThePressCheck = 150;
// Ranks are zero-based indexes into AllAvailableOres, so 5 is the sixth ore and 9 the tenth.
constexpr int TurboOreRank = 5;
constexpr int PressOreRank = 9;

// The comparisons are strict, so rectangles that only share an edge do not overlap: with x from 0
// to 10 and from 10 to 20, 10 < 10 is false. Both axes must overlap for a true result.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

std::string Describe(const Engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
           std::to_string(r.height) + ")";
}

// An empty name is refused first; otherwise the path would end in a bare ".svg" and the answer
// would depend on whether such a file exists.
bool SpriteShipped(const std::string& sprite) {
    return !sprite.empty() && std::filesystem::exists(std::filesystem::path(GRAVELMOOR_TEST_ASSETS) /
                                                      "sprites" / (sprite + ".svg"));
}

// The real main scene with real pointer routing, on a game that has reached a given ore.
class MainSceneControlsTest : public MainSceneFixture {
  protected:
    // The base fixture goes first because the pointer input is built on Runtime().
    void SetUp() override {
        MainSceneFixture::SetUp();
        ui = std::make_unique<Engine::UiInput>(Runtime());
    }
    // Reverse of SetUp: the pointer input is destroyed before the base fixture tears down what it
    // was built on.
    void TearDown() override {
        ui.reset();
        MainSceneFixture::TearDown();
    }

    // Writes the unlocked ore straight into the player after the scene's first frame, then runs on
    // so the controls can react. At 60 frames per second the 150 frames last 2.5 s, longer than
    // one 2 s wait. A rank past the end of the list throws from at().
    Core::Player& StartWithOreReached(int rank) {
        Core::Player& player = StartMainScene();
        player.LastUnlockedOre = player.AllAvailableOres.at(rank);
        Runtime().RunFrames(FramesPastThePressCheck);
        return player;
    }

    // Throws instead of using ASSERT, which only works in functions returning void; the test then
    // fails with the missing path in its message rather than dereferencing null.
    static Engine::SceneObject& Object(const std::string& path) {
        Engine::SceneObject* object = Engine::UiQuery::FindObject(path);
        if (object == nullptr) {
            throw std::runtime_error("no object at " + path);
        }
        return *object;
    }
    // The object must carry a RectTransform; unlike the path, the component is not checked.
    static Engine::Rect RectOf(const std::string& path) {
        return Object(path).GetComponent<Engine::RectTransform>()->WorldRect();
    }
    static Engine::Button& ButtonAt(const std::string& path) {
        return *Object(path).GetComponent<Engine::Button>();
    }

    // Everything of the main screen a control must leave uncovered: read-outs, tabs, the upgrade area and
    // every upgrade button in it.
    std::vector<std::pair<std::string, Engine::Rect>> ScreenParts() {
        // Ten fixed names plus one entry per tagged upgrade button, so a size above ten proves
        // that at least one button was found.
        std::vector<std::pair<std::string, Engine::Rect>> parts;
        for (const char* name : {"CashPlate", "Cash", "LevelPanel", "TurboBonus", "AdBonus",
                                 "GenerationBonus", "WheelsTab", "LineTab", "ProductionTab", "Upgrades"}) {
            parts.emplace_back(name, RectOf(name));
        }
        for (Engine::SceneObject* button : Scene().FindObjectsWithTag("UpgradeButton")) {
            parts.emplace_back(button->Name(), button->GetComponent<Engine::RectTransform>()->WorldRect());
        }
        return parts;
    }

    std::unique_ptr<Engine::UiInput> ui;
};

struct UnlockCase {
    const char* name;
    // Zero-based rank, passed to StartWithOreReached.
    int lastOreRank;
    bool turboShown;
    bool pressShown;
};

class ControlsUnlockTest : public MainSceneControlsTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(ControlsUnlockTest, EachControlShowsWithItsBarOnceItsOreIsReached) {
    const UnlockCase c = GetParam();
    StartWithOreReached(c.lastOreRank);

    EXPECT_EQ(Object("TurboButton").ActiveInHierarchy(), c.turboShown);
    EXPECT_EQ(Object("TurboBar").ActiveInHierarchy(), c.turboShown);
    EXPECT_EQ(Object("PressButton").ActiveInHierarchy(), c.pressShown);
    EXPECT_EQ(Object("PressProgress").ActiveInHierarchy(), c.pressShown);
}

// The cases sit on both sides of each threshold: ranks 4 and 5 for turbo, 8 and 9 for the press.
// The case names count from one, so rank 4 is FifthOre.
INSTANTIATE_TEST_SUITE_P(MainScene, ControlsUnlockTest,
                         ::testing::Values(UnlockCase{"FifthOre", TurboOreRank - 1, false, false},
                                           UnlockCase{"SixthOre", TurboOreRank, true, false},
                                           UnlockCase{"NinthOre", PressOreRank - 1, true, false},
                                           UnlockCase{"TenthOre", PressOreRank, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainSceneControlsTest, ShownControlsLieOnTheCanvasClearOfTheScreenAndOfEachOther) {
    // The press rank is the higher of the two, so both controls and their bars are on screen
    // together.
    StartWithOreReached(PressOreRank);
    const std::vector<std::pair<std::string, Engine::Rect>> parts = ScreenParts();
    // Stops here if no upgrade button was found, since the overlap checks below would pass without
    // having compared any.
    ASSERT_GT(parts.size(), 10u) << "the upgrade buttons were not found";

    const std::vector<std::string> controls{"TurboButton", "TurboBar", "PressButton", "PressProgress"};
    for (const std::string& control : controls) {
        SCOPED_TRACE(control);
        ASSERT_TRUE(Object(control).ActiveInHierarchy());
        const Engine::Rect rect = RectOf(control);
        EXPECT_GT(rect.width, 0);
        EXPECT_GT(rect.height, 0);
        EXPECT_GE(rect.XMin(), 0) << Describe(rect);
        EXPECT_GE(rect.YMin(), 0) << Describe(rect);
        EXPECT_LE(rect.XMax(), CanvasWidth) << Describe(rect);
        EXPECT_LE(rect.YMax(), CanvasHeight) << Describe(rect);
        for (const auto& [name, part] : parts) {
            EXPECT_FALSE(Overlap(rect, part))
                << "covers " << name << " " << Describe(part) << " with " << Describe(rect);
        }
        for (const std::string& other : controls) {
            // A rectangle with area overlaps itself, so the control is not compared with itself.
            if (other != control) {
                EXPECT_FALSE(Overlap(rect, RectOf(other))) << "covers " << other;
            }
        }
    }
}

struct ButtonLookCase {
    const char* button;
    const char* title;
};

class ControlLookTest : public MainSceneControlsTest, public ::testing::WithParamInterface<ButtonLookCase> {};

TEST_P(ControlLookTest, ButtonWearsAShippedPictureIconAndItsName) {
    const ButtonLookCase c = GetParam();
    StartWithOreReached(PressOreRank);
    Engine::SceneObject& button = Object(c.button);

    auto* picture = button.GetComponent<Engine::Image>();
    ASSERT_NE(picture, nullptr) << "a button with no picture cannot be seen";
    EXPECT_TRUE(SpriteShipped(picture->Sprite())) << picture->Sprite();
    Engine::SceneObject* icon = button.FindChild("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(SpriteShipped(icon->GetComponent<Engine::Image>()->Sprite()));
    EXPECT_EQ(Engine::UiQuery::TextAt(std::string(c.button) + "/Title"), c.title);
}

INSTANTIATE_TEST_SUITE_P(MainScene, ControlLookTest,
                         ::testing::Values(ButtonLookCase{"TurboButton", "TURBO"},
                                           ButtonLookCase{"PressButton", "PRESS"}),
                         [](const auto& info) { return std::string(info.param.title); });

struct HoldCase {
    const char* button;
    // Pointer to the bool member the button drives; the test reads it as player.*c.flag, so one
    // body serves both controls.
    bool Core::Player::*flag;
};

class ControlHoldTest : public MainSceneControlsTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(ControlHoldTest, HoldingThroughThePointerSetsTheFlagAndReleasingClearsIt) {
    const HoldCase c = GetParam();
    Core::Player& player = StartWithOreReached(PressOreRank);
    Engine::Button& button = ButtonAt(c.button);
    // Checked before pressing, so a covered button is reported as such and not as a flag that
    // failed to change.
    ASSERT_TRUE(Engine::UiQuery::CanPress(button)) << "something covers " << c.button;

    Engine::UiQuery::PressDown(Runtime(), button);
    // No frame runs between the press and this check, so the flag must be set by the press itself;
    // the release below is held to the same.
    EXPECT_TRUE(player.*c.flag);
    // Well inside either control's charge: still held.
    Runtime().RunFrames(30);
    EXPECT_TRUE(player.*c.flag);

    Engine::UiQuery::Release(Runtime(), Engine::UiQuery::ScreenCenter(button));
    EXPECT_FALSE(player.*c.flag);
}

INSTANTIATE_TEST_SUITE_P(MainScene, ControlHoldTest,
                         ::testing::Values(HoldCase{"TurboButton", &Core::Player::TurboActive},
                                           HoldCase{"PressButton", &Core::Player::PressWorking}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(MainSceneControlsTest, HeldTurboSpeedsUpBothWheelsUntilReleased) {
    StartWithOreReached(TurboOreRank);
    auto* left = Object("LeftWheel/Body").GetComponent<WheelRotator>();
    auto* right = Object("RightWheel/Body").GetComponent<WheelRotator>();
    Engine::Button& button = ButtonAt("TurboButton");

    Engine::UiQuery::PressDown(Runtime(), button);
    // The modifier is read from the wheels, not the player, so frames are run for the held button
    // to reach them.
    Runtime().RunFrames(2);
    EXPECT_GT(left->TurboModifier(), 1);
    EXPECT_GT(right->TurboModifier(), 1);

    Engine::UiQuery::Release(Runtime(), Engine::UiQuery::ScreenCenter(button));
    Runtime().RunFrames(2);
    // Exact equality: two frames after release the modifier must be fully back at 1, not still
    // easing towards it.
    EXPECT_EQ(left->TurboModifier(), 1);
    EXPECT_EQ(right->TurboModifier(), 1);
}

// The sky and the hopper are pictures only: drawn behind every other picture of the world, so no wheel,
// tooth, shard or wall is ever hidden by them.
TEST_F(MainSceneControlsTest, BackdropAndHopperAreShippedPicturesBehindEverythingElse) {
    StartMainScene();
    auto* background = Object("Background").GetComponent<Engine::SpriteRenderer>();
    auto* hopper = Object("OreGenerator/Hopper").GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(hopper, nullptr);
    EXPECT_TRUE(SpriteShipped(background->Sprite())) << background->Sprite();
    EXPECT_TRUE(SpriteShipped(hopper->Sprite())) << hopper->Sprite();
    // Together with the loop below, this puts the background behind everything else too: it is
    // below the hopper, and the hopper is below each other renderer.
    EXPECT_LT(background->SortingOrder(), hopper->SortingOrder());

    // Spawn a shard so the ore pictures are among those compared.
    Generator().SpawnOreShards(ObjectPool::OreSize::MEDIUM_ORE, {0, 0}, 0, 1);
    // Counts the renderers compared, so the test cannot pass on a loop that checked nothing.
    int others = 0;
    for (Engine::SpriteRenderer* renderer : Scene().FindObjectsOfType<Engine::SpriteRenderer>(true)) {
        if (renderer == background || renderer == hopper) {
            continue;
        }
        ++others;
        EXPECT_LT(hopper->SortingOrder(), renderer->SortingOrder())
            << renderer->GameObject().Name() << " is drawn behind the hopper";
    }
    EXPECT_GT(others, 0);
}

TEST_F(MainSceneControlsTest, LumpsAppearInsideTheHopperAboveTheWheels) {
    StartMainScene();
    Engine::SceneObject& hopperObject = Object("OreGenerator/Hopper");
    const auto* hopper = hopperObject.GetComponent<Engine::SpriteRenderer>();
    // Half the sprite's height either side of the object's position gives its edges: a hopper at y
    // 5 with height 2 spans 4 to 6. Larger y is higher up.
    const float hopperTop = hopperObject.Transform().Position().y + hopper->Size().y / 2;
    const float hopperBottom = hopperObject.Transform().Position().y - hopper->Size().y / 2;
    // The generator's own position, which must fall strictly between the hopper's two edges.
    const float dropY = Object("OreGenerator").Transform().Position().y;
    EXPECT_LT(dropY, hopperTop);
    EXPECT_GT(dropY, hopperBottom);

    for (const char* wheel : {"LeftWheel/Visual", "RightWheel/Visual"}) {
        Engine::SceneObject& visual = Object(wheel);
        const float wheelTop =
            visual.Transform().Position().y + visual.GetComponent<Engine::SpriteRenderer>()->Size().y / 2;
        // Strictly above: a wheel whose top just touches the hopper's lower edge fails as well.
        EXPECT_GT(hopperBottom, wheelTop) << wheel << " reaches into the hopper";
    }
}

}  // namespace
}  // namespace Stonvik::Testing
