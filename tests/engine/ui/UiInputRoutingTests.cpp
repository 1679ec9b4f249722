#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiQuery.h"

namespace {

using Engine::Button;
using Engine::Input;
using Engine::UiQuery;
using Engine::Vector2;

// Records what each button heard, in order, so a test can say "A was clicked, B heard nothing". The
// record is shared with the listeners: a button still held when the runtime shuts down hears its release
// after the fixture's own members are gone.
class ButtonLog {
  public:
    void Watch(Button* button, const std::string& name) {
        auto record = heard;
        button->OnPointerDown.AddListener([record, name] { record->push_back(name + ".down"); });
        button->OnPointerUp.AddListener([record, name] { record->push_back(name + ".up"); });
        button->OnClick.AddListener([record, name] { record->push_back(name + ".click"); });
    }
    std::shared_ptr<std::vector<std::string>> heard = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& events = *heard;
};

using Events = std::vector<std::string>;

class UiRouting : public UiFixture {
  protected:
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::SceneObject* root = &canvas->GameObject();
    ButtonLog log;

    // A button with its own picture, the usual make-up in the game's panels.
    Button* MakeButton(Engine::SceneObject* parent, const std::string& name, Engine::Rect rect) {
        Engine::SceneObject* object = Box(parent, name, rect);
        object->AddComponent<Engine::Image>();
        Button* button = object->AddComponent<Button>();
        log.Watch(button, name);
        return button;
    }

    // A list 400 high whose content, as wide as the list and pinned to its top, is 1200 high: 800 to
    // scroll.
    Engine::ScrollView* MakeTallList() {
        auto* list = Add<Engine::ScrollView>(root, "List", {0, 500, 1080, 400});
        auto* content =
            Scene().CreateObject("Content", &list->GameObject())->AddComponent<Engine::RectTransform>();
        content->anchorMin = {0, 0};
        content->anchorMax = {1, 0};
        content->sizeDelta = {0, 1200};
        list->SetContent(content);
        return list;
    }
};

TEST_F(UiRouting, ALaterSiblingOnTopTakesTheClick) {
    MakeButton(root, "Below", {100, 100, 300, 300});
    Button* above = MakeButton(root, "Above", {200, 200, 300, 300});
    UiQuery::Click(runtime, *above);
    EXPECT_EQ(log.events, (Events{"Above.down", "Above.up", "Above.click"}));
}

TEST_F(UiRouting, TheUncoveredPartOfTheLowerButtonStillWorks) {
    Button* below = MakeButton(root, "Below", {100, 100, 300, 300});
    MakeButton(root, "Above", {200, 200, 300, 300});
    Input::QueuePointerDown({150, 150});
    runtime.Tick();
    Input::QueuePointerUp({150, 150});
    runtime.Tick();
    EXPECT_EQ(log.events, (Events{"Below.down", "Below.up", "Below.click"}));
    EXPECT_FALSE(UiQuery::CanPress(*below)) << "its centre is under the other button";
}

TEST_F(UiRouting, ADeeperChildIsAboveItsParent) {
    Button* parent = MakeButton(root, "Parent", {0, 0, 600, 600});
    Button* child = MakeButton(&parent->GameObject(), "Child", {100, 100, 100, 100});
    UiQuery::Click(runtime, *child);
    EXPECT_EQ(log.events, (Events{"Child.down", "Child.up", "Child.click"}));
}

TEST_F(UiRouting, APictureOrLabelOnAButtonPressesTheButton) {
    Button* button = MakeButton(root, "Button", {100, 100, 400, 200});
    auto* icon = Add<Engine::Image>(&button->GameObject(), "Icon", {10, 10, 100, 100});
    auto* text = Add<Engine::Label>(&button->GameObject(), "Text", {0, 0, 400, 200});
    text->SetText("Buy");
    UiQuery::Click(runtime, *icon);
    EXPECT_EQ(log.events, (Events{"Button.down", "Button.up", "Button.click"}));
}

TEST_F(UiRouting, AHigherSortOrderCanvasIsOnTopWhateverTheCreationOrder) {
    Engine::Canvas* popup = canvas;  // made first
    popup->SetSortOrder(10);
    Button* popupButton = MakeButton(root, "Popup", {0, 0, 1080, 1920});
    Engine::Canvas* hud = MakeCanvas("Hud", 0);
    Button* hudButton = MakeButton(&hud->GameObject(), "Hud", {0, 0, 1080, 1920});
    UiQuery::Click(runtime, *hudButton);
    EXPECT_EQ(log.events, (Events{"Popup.down", "Popup.up", "Popup.click"}));
    EXPECT_TRUE(UiQuery::CanPress(*popupButton));
}

TEST_F(UiRouting, EqualSortOrdersStackInEnableOrder) {
    MakeButton(root, "First", {0, 0, 500, 500});
    Engine::Canvas* second = MakeCanvas("Second", 0);
    Button* later = MakeButton(&second->GameObject(), "Second", {0, 0, 500, 500});
    UiQuery::Click(runtime, *later);
    EXPECT_EQ(log.events, (Events{"Second.down", "Second.up", "Second.click"}));
}

TEST_F(UiRouting, AnInactiveButtonOnTopGetsNothingAndLetsTheTapThrough) {
    Button* below = MakeButton(root, "Below", {100, 100, 300, 300});
    Button* above = MakeButton(root, "Above", {100, 100, 300, 300});
    above->GameObject().SetActive(false);
    UiQuery::Click(runtime, *below);
    EXPECT_EQ(log.events, (Events{"Below.down", "Below.up", "Below.click"}));
}

TEST_F(UiRouting, ANonInteractableButtonOnTopGetsNothingButStillTakesTheTap) {
    Button* below = MakeButton(root, "Below", {100, 100, 300, 300});
    Button* above = MakeButton(root, "Above", {100, 100, 300, 300});
    above->SetInteractable(false);
    UiQuery::Click(runtime, *below);
    EXPECT_TRUE(log.events.empty()) << log.events.size() << " events, first " << log.events.front();
    Input::QueuePointerDown(UiQuery::ScreenCenter(*below));
    runtime.Tick();
    EXPECT_TRUE(ui.IsPointerOverUi());
}

TEST_F(UiRouting, APictureThatIsNoRaycastTargetLetsTheTapThrough) {
    Button* below = MakeButton(root, "Below", {100, 100, 300, 300});
    auto* overlay = Add<Engine::Image>(root, "Glow", {0, 0, 1080, 1920});
    overlay->SetRaycastTarget(false);
    UiQuery::Click(runtime, *below);
    EXPECT_EQ(log.events, (Events{"Below.down", "Below.up", "Below.click"}));
}

TEST_F(UiRouting, ReleasingOutsideGivesDownAndUpButNoClick) {
    Button* button = MakeButton(root, "Button", {100, 100, 200, 200});
    UiQuery::PressDown(runtime, *button);
    EXPECT_TRUE(button->IsPressed());
    Input::QueuePointerMove({900, 1500});
    runtime.Tick();
    UiQuery::Release(runtime, {900, 1500});
    EXPECT_EQ(log.events, (Events{"Button.down", "Button.up"}));
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(UiRouting, ReleasingOnAnotherButtonClicksNeither) {
    Button* a = MakeButton(root, "A", {100, 100, 200, 200});
    Button* b = MakeButton(root, "B", {500, 100, 200, 200});
    UiQuery::PressDown(runtime, *a);
    UiQuery::Release(runtime, UiQuery::ScreenCenter(*b));
    EXPECT_EQ(log.events, (Events{"A.down", "A.up"}));
}

TEST_F(UiRouting, AButtonHiddenWhileHeldHearsTheReleaseOnceAndNoClick) {
    Button* turbo = MakeButton(root, "Turbo", {100, 100, 200, 200});
    Vector2 at = UiQuery::ScreenCenter(*turbo);
    UiQuery::PressDown(runtime, *turbo);
    turbo->GameObject().SetActive(false);
    runtime.Tick();
    turbo->GameObject().SetActive(true);
    UiQuery::Release(runtime, at);
    EXPECT_EQ(log.events, (Events{"Turbo.down", "Turbo.up"}));
}

TEST_F(UiRouting, ABlockedButtonMadeInteractableAgainWorks) {
    Button* button = MakeButton(root, "Accept", {100, 100, 200, 200});
    button->SetInteractable(false);
    UiQuery::Click(runtime, *button);
    EXPECT_TRUE(log.events.empty());
    button->SetInteractable(true);
    UiQuery::Click(runtime, *button);
    EXPECT_EQ(log.events, (Events{"Accept.down", "Accept.up", "Accept.click"}));
}

TEST_F(UiRouting, TheWorldGetsOnlyTapsNoWidgetTook) {
    Button* button = MakeButton(root, "Button", {100, 100, 200, 200});
    Input::QueuePointerDown({800, 1500});
    runtime.Tick();
    EXPECT_FALSE(ui.IsPointerOverUi());
    Input::QueuePointerUp({800, 1500});
    runtime.Tick();
    UiQuery::PressDown(runtime, *button);
    EXPECT_TRUE(ui.IsPointerOverUi());
    // Held from a button and dragged off it: still the UI's press, not a tap in the world.
    Input::QueuePointerMove({800, 1500});
    runtime.Tick();
    EXPECT_TRUE(ui.IsPointerOverUi());
}

TEST_F(UiRouting, TapsLandRightThroughALetterboxedWindow) {
    canvas->SetScreenSize({1920, 1080});
    Button* button = MakeButton(root, "Button", {0, 0, 540, 960});  // top-left quarter of the canvas
    Vector2 centre = UiQuery::ScreenCenter(*button);
    EXPECT_FLOAT_EQ(centre.x, 656.25f + 270 * 0.5625f);
    EXPECT_FLOAT_EQ(centre.y, 480 * 0.5625f);
    Input::QueuePointerDown({600, 100});  // in the left bar, beside the button
    runtime.Tick();
    Input::QueuePointerUp({600, 100});
    runtime.Tick();
    EXPECT_TRUE(log.events.empty());
    UiQuery::Click(runtime, *button);
    EXPECT_EQ(log.events, (Events{"Button.down", "Button.up", "Button.click"}));
}

TEST_F(UiRouting, ARowScrolledOutOfTheListTakesNoTapOutsideIt) {
    MakeButton(root, "Hud", {0, 0, 1080, 500});  // drawn first, below the list
    auto* list = MakeTallList();
    auto* content = list->Content();
    Button* row = MakeButton(&content->GameObject(), "Row", {0, 0, 1080, 100});
    list->SetScrollPosition(0.5f);  // content moved up by 400, the row now lies over the HUD area
    EXPECT_FLOAT_EQ(row->WorldRect().y, 100);
    Input::QueuePointerDown({540, 150});
    runtime.Tick();
    Input::QueuePointerUp({540, 150});
    runtime.Tick();
    EXPECT_EQ(log.events, (Events{"Hud.down", "Hud.up", "Hud.click"}));
}

TEST_F(UiRouting, ScrollingAListByARowIsNoClickOnThatRow) {
    auto* list = MakeTallList();
    auto* content = list->Content();
    Button* row = MakeButton(&content->GameObject(), "Row", {0, 100, 1080, 200});
    // The row follows the finger, so the release still lands on it.
    UiQuery::Drag(runtime, {540, 650}, {540, 550}, 4);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 100.0f / 800.0f);
    EXPECT_FLOAT_EQ(UiQuery::ScreenCenter(*row).y, 700 - 100);
    EXPECT_EQ(log.events, (Events{"Row.down", "Row.up"}));
    // A tap without movement is still a click.
    UiQuery::Click(runtime, *row);
    EXPECT_EQ(log.events, (Events{"Row.down", "Row.up", "Row.down", "Row.up", "Row.click"}));
}

TEST_F(UiRouting, ASmallWobbleUnderTheDragThresholdStillClicks) {
    auto* list = Add<Engine::ScrollView>(root, "List", {0, 500, 1080, 400});
    auto* content =
        Scene().CreateObject("Content", &list->GameObject())->AddComponent<Engine::RectTransform>();
    content->sizeDelta = {1080, 1200};
    list->SetContent(content);
    MakeButton(&content->GameObject(), "Row", {0, 100, 1080, 200});
    UiQuery::Drag(runtime, {540, 650}, {540, 650 - Engine::UiInput::kDragThreshold / 2}, 2);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
    EXPECT_EQ(log.events, (Events{"Row.down", "Row.up", "Row.click"}));
}

}  // namespace

namespace {

TEST_F(UiRouting, TheWheelScrollsTheListUnderThePointerOnly) {
    auto* list = MakeTallList();
    MakeButton(&list->Content()->GameObject(), "Row", {0, 100, 1080, 200});
    MakeButton(root, "Outside", {0, 1200, 1080, 200});
    const struct {
        Engine::Vector2 pointer;
        float steps;
        float expected;
    } cases[] = {
        {{540, 650}, -2, 2 * Engine::ScrollView::kPixelsPerWheelStep / 800},   // towards the player: down
        {{540, 650}, 1, 1 * Engine::ScrollView::kPixelsPerWheelStep / 800},    // back up a step
        {{540, 1300}, -3, 1 * Engine::ScrollView::kPixelsPerWheelStep / 800},  // over another button
        {{540, 650}, 50, 0},                                                   // clamped at the top
        {{540, 650}, -50, 1},                                                  // and at the bottom
    };
    for (const auto& step : cases) {
        Input::QueuePointerMove(step.pointer);
        Input::QueueScroll(step.steps);
        runtime.Tick();
        EXPECT_FLOAT_EQ(list->ScrollPosition(), step.expected) << step.steps << " at y " << step.pointer.y;
    }
    EXPECT_TRUE(log.events.empty()) << "the wheel presses nothing";
    runtime.Tick();
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 1) << "a wheel step counts in one frame only";
}

// The topmost hit is found in one walk down each canvas that works every rectangle out from its
// parent's; it must name the widget that hit-testing the draw order from the front names, through
// scales, mirrors, objects without a rectangle, a canvas inside a canvas and the widgets that take no
// tap.
class UiRaycast : public UiRouting {
  protected:
    void SetUp() override {
        Engine::SceneObject* scaled = Box(root, "Scaled", {100, 100, 600, 600});
        scaled->AddComponent<Engine::Image>();
        scaled->Transform().SetLocalScale({0.5f, 0.5f});
        Engine::SceneObject* bare = Scene().CreateObject("Bare", scaled);
        MakeButton(bare, "InBare", {200, 200, 200, 200});
        Engine::SceneObject* inner = Box(scaled, "Inner", {400, 0, 200, 200});
        inner->AddComponent<Engine::Canvas>();
        MakeButton(inner, "InInner", {0, 0, 100, 100});
        Engine::SceneObject* mirror = Box(root, "Mirror", {700, 100, 300, 300});
        mirror->AddComponent<Engine::Image>();
        mirror->Transform().SetLocalScale({-1, 1});
        MakeButton(mirror, "InMirror", {0, 0, 100, 100});
        MakeButton(root, "Under", {100, 800, 300, 200});
        Add<Engine::Image>(root, "Glass", {100, 800, 300, 200})->SetRaycastTarget(false);
        Button* off = MakeButton(root, "Off", {500, 800, 300, 200});
        off->SetEnabled(false);
        off->GameObject().GetComponent<Engine::Image>()->SetEnabled(false);
        Engine::SceneObject* hidden = Box(root, "Hidden", {100, 1100, 300, 200});
        MakeButton(hidden, "InHidden", {0, 0, 300, 200});
        hidden->SetActive(false);
        Scene().CreateObject("Loose", root)->AddComponent<Engine::Image>();
        runtime.Tick();
    }

    // The draw order hit-tested from the front, one widget at a time.
    static Engine::Widget* FrontmostOfDrawOrder(Vector2 screen) {
        std::vector<Engine::Canvas*> canvases = Engine::Canvas::RootCanvasesInDrawOrder();
        for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
            Vector2 point = (*canvas)->ScreenToCanvas(screen);
            std::vector<Engine::Widget*> widgets = (*canvas)->WidgetsInDrawOrder();
            for (auto widget = widgets.rbegin(); widget != widgets.rend(); ++widget) {
                if ((*widget)->HitTest(point)) {
                    return *widget;
                }
            }
        }
        return nullptr;
    }

    static std::string NameOf(const Engine::Widget* widget) {
        return widget != nullptr ? widget->GameObject().Name() : std::string("nothing");
    }
};

TEST_F(UiRaycast, TheWalkNamesWhatTheDrawOrderFromTheFrontNames) {
    const struct {
        Vector2 screen;
        const char* expected;
    } cases[] = {
        {{250, 250}, "InBare"},    // under a scaled panel, through an object with no rectangle
        {{350, 350}, "Scaled"},    // where InBare would be without its panel's scale
        {{320, 120}, "InInner"},   // in a canvas inside the scaled panel
        {{650, 150}, "InMirror"},  // mirrored to the left of its panel's pivot
        {{750, 150}, "nothing"},   // where it would be without the mirror
        {{200, 900}, "Under"},     // below a picture that is no raycast target
        {{600, 900}, "nothing"},   // a switched-off button and picture
        {{200, 1200}, "nothing"},  // an inactive panel's button
        {{540, 960}, "Loose"},     // given its rectangle by the hit test itself
    };
    for (const auto& probe : cases) {
        EXPECT_EQ(NameOf(ui.TopmostWidgetAt(probe.screen)), probe.expected)
            << "at " << probe.screen.x << ", " << probe.screen.y;
    }
    for (float y = 0; y < 1400; y += 10) {
        for (float x = 0; x < 1080; x += 10) {
            ASSERT_EQ(NameOf(ui.TopmostWidgetAt({x, y})), NameOf(FrontmostOfDrawOrder({x, y})))
                << "at " << x << ", " << y;
        }
    }
}

}  // namespace
