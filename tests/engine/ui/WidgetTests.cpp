/*
 * Runs the widgets inside a real runtime and checks the values, notifications and rectangles that
 * come out. A test builds widgets under one canvas, then calls their setters directly or queues
 * pointer and key input, which a following Tick delivers. Listeners append what they hear to
 * vectors or count their calls, so a test can check how often a widget notified as well as where
 * it ended up. Rectangles are measured from the top-left corner with y growing downwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQuery.h"

namespace {

using Engine::Input;
using Engine::Key;
using Engine::UiQuery;
using Engine::Vector2;

// Common base of the suites here. GoogleTest builds a new fixture object for each test, so no
// widget or listener carries over from one to the next.
class Widgets : public UiFixture {
  protected:
    // Members are initialised in declaration order, after the base class has built the runtime.
    // The canvas must therefore stay above root, which reads it, and derived fixtures can use both
    // in their own initialisers.
    Engine::Canvas* canvas = MakeCanvas("Canvas");
    Engine::SceneObject* root = &canvas->GameObject();

    // A point of a widget's rectangle, from (0, 0) top-left to (1, 1) bottom-right, in screen pixels.
    Vector2 ScreenPointIn(Engine::Widget& widget, Vector2 fraction) {
        // The fraction is applied in canvas coordinates and only then mapped to the screen. For a
        // widget at (100, 100) of 800 x 60, {0.25, 0.5} is the canvas point (300, 130). The
        // rectangle is read at the time of the call, so a point goes stale once the widget moves.
        Engine::Rect rect = widget.WorldRect();
        return canvas->CanvasToScreen({rect.x + rect.width * fraction.x, rect.y + rect.height * fraction.y});
    }
};

// ---- Slider

using SliderTest = Widgets;

// Six calls to SetValue must give just three notifications, each with the clamped value and not
// the requested one.
TEST_F(SliderTest, NotifiesOnlyWhenTheClampedValueReallyChanges) {
    auto* slider = Add<Engine::Slider>(root, "Bar", {0, 0, 500, 50});
    std::vector<float> heard;
    slider->OnValueChanged.AddListener([&](float v) { heard.push_back(v); });

    slider->SetValue(0.25f);
    slider->SetValue(0.25f);
    slider->SetValue(3.0f);  // clamped to 1
    slider->SetValue(1.5f);  // still 1: no change
    slider->SetValue(-2.0f);
    // NaN is unequal even to itself, so a plain comparison with the old value would take it for a
    // change. The value is already 0 here, and it must stay so without a notification.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f, 0.0f}));
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);

    // Stores the value but skips the listeners, so the record stays at three entries.
    slider->SetValueWithoutNotify(0.75f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(SliderTest, ARangeOtherThanOneKeepsTheValueInsideAndFillsByProportion) {
    auto* slider = Add<Engine::Slider>(root, "Progress", {0, 0, 500, 50});
    auto* fill = Add<Engine::Image>(&slider->GameObject(), "Fill", {0, 0, 500, 50});
    slider->SetFillImage(fill);
    slider->SetRange(0, 100);
    // The fill amount is the value's place within the range: (40 - 0) / (100 - 0) = 0.4.
    slider->SetValue(40);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.4f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f);

    std::vector<float> heard;
    // Added only now, so the record starts after SetValue(40) and shows what the change of range
    // does by itself.
    slider->OnValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // The value 40 is pulled down to the new maximum of 20, which fills the bar. Being a real
    // change of value, it is heard once.
    slider->SetRange(0, 20);  // the value no longer fits
    EXPECT_FLOAT_EQ(slider->Value(), 20);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_EQ(heard, (std::vector<float>{20}));
}

// The value comes from the pointer's x along the bar, which starts at 100 and is 800 wide: x = 300
// gives 200 / 800 = 0.25, and x = 700 gives 0.75.
TEST_F(SliderTest, PressingAndDraggingSetsTheValueUnderThePointer) {
    auto* slider = Add<Engine::Slider>(root, "Volume", {100, 100, 800, 60});
    Input::QueuePointerDown(ScreenPointIn(*slider, {0.25f, 0.5f}));
    runtime.Tick();
    EXPECT_FLOAT_EQ(slider->Value(), 0.25f);
    Input::QueuePointerMove(ScreenPointIn(*slider, {0.75f, 0.5f}));
    runtime.Tick();
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    // The slider took the press, so it keeps following the pointer outside its own rectangle, and
    // the value is clamped to 1.
    Input::QueuePointerMove({2000, 110});  // beyond the right end
    runtime.Tick();
    EXPECT_FLOAT_EQ(slider->Value(), 1.0f);
    Input::QueuePointerUp({2000, 110});
    runtime.Tick();
}

TEST_F(SliderTest, AChargeBarThatIsNotInteractableIgnoresThePointer) {
    auto* slider = Add<Engine::Slider>(root, "Charge", {100, 100, 800, 60});
    slider->SetInteractable(false);
    // Being non-interactable shuts out the pointer only; code can still set the value.
    slider->SetValueWithoutNotify(0.5f);
    // Had the drag reached the slider, the value would have ended near 0.9.
    UiQuery::Drag(runtime, ScreenPointIn(*slider, {0.1f, 0.5f}), ScreenPointIn(*slider, {0.9f, 0.5f}));
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
}

// ---- Toggle

using ToggleTest = Widgets;

TEST_F(ToggleTest, AClickFlipsItAndTheCheckmarkFollows) {
    auto* toggle = Add<Engine::Toggle>(root, "Sound", {100, 100, 120, 120});
    auto* mark = Add<Engine::Image>(&toggle->GameObject(), "Check", {10, 10, 100, 100});
    toggle->SetCheckmark(mark);
    std::vector<bool> heard;
    toggle->OnValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    // No click has happened yet: a toggle that is off has its checkmark switched off from the
    // moment it is attached.
    EXPECT_FALSE(mark->Enabled());

    UiQuery::Click(runtime, *toggle);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(mark->Enabled());
    UiQuery::Click(runtime, *mark);  // the checkmark is part of the toggle
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(mark->Enabled());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, SettingTheSameStateOrLoadingItSilentlyNotifiesNobody) {
    auto* toggle = Add<Engine::Toggle>(root, "Vibration", {100, 100, 120, 120});
    int calls = 0;
    toggle->OnValueChanged.AddListener([&](bool) { ++calls; });
    // A new toggle is off, so this asks for the state it already has.
    toggle->SetIsOn(false);
    // This does change the state, but silently. The next call then finds the toggle already on and
    // has nothing to report either.
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetIsOn(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(calls, 0);
}

TEST_F(ToggleTest, ANonInteractableToggleStaysPut) {
    auto* toggle = Add<Engine::Toggle>(root, "Locked", {100, 100, 120, 120});
    toggle->SetInteractable(false);
    // The toggle starts off, so a single click is enough to show whether the press got through.
    UiQuery::Click(runtime, *toggle);
    EXPECT_FALSE(toggle->IsOn());
}

// ---- InputField

class InputFieldTest : public Widgets {
  protected:
    // Initialised after the canvas and root of the base class, which it is placed under. The label
    // below is a child covering the whole field, and a click there must still give the field
    // focus.
    Engine::InputField* field = Add<Engine::InputField>(root, "Name", {100, 100, 600, 80});
    Engine::Label* shown = Add<Engine::Label>(&field->GameObject(), "Text", {0, 0, 600, 80});
    // Shared with the listeners: a field still focused when the runtime shuts down ends its edit after
    // the fixture's own members are gone.
    std::shared_ptr<std::vector<std::string>> changeRecord = std::make_shared<std::vector<std::string>>();
    // Gets one entry for each finished edit, holding the final text.
    std::shared_ptr<std::vector<std::string>> endRecord = std::make_shared<std::vector<std::string>>();
    // Short names for the shared vectors. They are bound by dereferencing the pointers above, so
    // they must be declared after them.
    std::vector<std::string>& changes = *changeRecord;
    std::vector<std::string>& ends = *endRecord;

    void SetUp() override {
        // The field writes its text into this label, which is how the tests see what the player
        // would read.
        field->SetTextLabel(shown);
        field->OnValueChanged.AddListener(
            [record = changeRecord](std::string t) { record->push_back(std::move(t)); });
        field->OnEndEdit.AddListener(
            [record = endRecord](std::string t) { record->push_back(std::move(t)); });
    }
};

TEST_F(InputFieldTest, TypingNeedsFocusWhichAClickGives) {
    // Text can come through the input routing or straight into the field. Both ways must drop it
    // while the field has no focus.
    ui.SubmitText("ignored");
    field->TypeText("ignored");
    EXPECT_EQ(field->Text(), "");

    UiQuery::Click(runtime, *field);
    ASSERT_TRUE(field->IsFocused());
    ui.SubmitText("Ore");
    ui.SubmitText("<b>");
    EXPECT_EQ(field->Text(), "Ore<b>");
    EXPECT_EQ(shown->PlainText(), "Ore<b>") << "typed tags are shown as typed";
    // Each submission is reported once, with the whole text so far and not just the piece that was
    // added.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ore", "Ore<b>"}));
}

TEST_F(InputFieldTest, ReturnEndsTheEditOnceWithTheText) {
    UiQuery::Click(runtime, *field);
    ui.SubmitText("Gravel");
    // Removes the last letter, turning Gravel into Grave, a frame before Return arrives.
    Input::QueueKeyDown(Key::Backspace);
    runtime.Tick();
    Input::QueueKeyUp(Key::Backspace);
    Input::QueueKeyDown(Key::Return);
    runtime.Tick();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Grave"}));
    // The edit is already over, so ending it again must not notify a second time.
    field->EndEdit();
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(InputFieldTest, APressElsewhereEndsTheEdit) {
    UiQuery::Click(runtime, *field);
    ui.SubmitText("x");
    // Empty canvas, well away from the field. The press alone ends the edit, with no release
    // needed.
    Input::QueuePointerDown({1000, 1800});
    runtime.Tick();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"x"}));
    // The input routing lets go of the field too, so later text has no field to go to.
    EXPECT_EQ(ui.FocusedField(), nullptr);
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(4);
    UiQuery::Click(runtime, *field);
    // Seven letters in nine bytes, as each å takes two. The first four letters need five bytes, so
    // a limit counted in bytes would lose the g. A hex escape in C++ swallows every hex digit
    // after it, so a following letter from a to f would need the literal split in two.
    ui.SubmitText("Sm\xC3\xA5g\xC3\xA5rd");  // "Smågård": multi-byte letters
    EXPECT_EQ(field->Text(), "Sm\xC3\xA5g");
    // The first call removes the g, the second both bytes of the å; removing one byte would leave
    // invalid UTF-8.
    field->Backspace();
    field->Backspace();
    EXPECT_EQ(field->Text(), "Sm") << "a backspace removes a whole letter";
    // The limit also holds for text set by code: six letters are cut to four.
    field->SetTextWithoutNotify("abcdef");
    EXPECT_EQ(field->Text(), "abcd");
}

// ---- GridLayout

struct GridCase {
    const char* name;
    Engine::GridLayout::Constraint constraint;
    // Columns or rows, depending on the constraint. The flexible cases pass 0 because the width
    // decides there.
    int count;
    float width;
    std::vector<Vector2> expectedTopLefts;  // of the five cells, relative to the grid
};

// Widgets already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class GridLayoutTest : public Widgets, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, PlacesActiveChildrenInReadingOrder) {
    const GridCase& c = GetParam();
    // Set away from the canvas corner, so the checks below subtract 40 and 60 to get positions
    // relative to the grid.
    Engine::SceneObject* gridObject = Box(root, "Slots", {40, 60, c.width, 800});
    auto* grid = gridObject->AddComponent<Engine::GridLayout>();
    // With the spacing below, a column step is 100 + 10 = 110 and a row step is 50 + 5 = 55,
    // counted from the padding. The second column thus starts at 130 and the second row at 85.
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding = {20, 30};
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    std::vector<Engine::RectTransform*> cells;
    for (int i = 0; i < 6; ++i) {
        // Created at 1 x 1, so the 100 x 50 checked below must come from the grid.
        cells.push_back(
            Box(gridObject, "Slot" + std::to_string(i), {0, 0, 1, 1})->GetComponent<Engine::RectTransform>());
        cells.back()->pivot = {0.5f, 0.5f};  // a pivot of its own must not shift the cell
    }
    cells[2]->GameObject().SetActive(false);  // a locked slot hidden: takes no cell
    // Drops the hidden slot from the list as well, leaving five cells to match the five expected
    // positions. Slot3 must now sit where Slot2 would have been, with no gap.
    cells.erase(cells.begin() + 2);

    // The grid is laid out during the tick, without a direct call to Layout.
    runtime.Tick();
    ASSERT_EQ(cells.size(), c.expectedTopLefts.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        Engine::Rect rect = cells[i]->WorldRect();
        EXPECT_FLOAT_EQ(rect.x - 40, c.expectedTopLefts[i].x) << "cell " << i;
        EXPECT_FLOAT_EQ(rect.y - 60, c.expectedTopLefts[i].y) << "cell " << i;
        EXPECT_FLOAT_EQ(rect.width, 100);
        EXPECT_FLOAT_EQ(rect.height, 50);
    }
}

// Two rows for five cells need 5 / 2 rounded up, so three columns, which gives the same places as
// asking for three. In the 50 wide grid not even one cell fits beside the padding of 20, yet one
// column must remain.
INSTANTIATE_TEST_SUITE_P(
    Constraints, GridLayoutTest,
    ::testing::Values(GridCase{"ThreeColumns",
                               Engine::GridLayout::Constraint::FixedColumnCount,
                               3,
                               1000,
                               {{20, 30}, {130, 30}, {240, 30}, {20, 85}, {130, 85}}},
                      GridCase{"TwoRowsMakeThreeColumns",
                               Engine::GridLayout::Constraint::FixedRowCount,
                               2,
                               1000,
                               {{20, 30}, {130, 30}, {240, 30}, {20, 85}, {130, 85}}},
                      // 20 + 2 * 100 + 10 = 230 fits two columns, a third would need 340.
                      GridCase{"FlexibleFitsTheWidth",
                               Engine::GridLayout::Constraint::Flexible,
                               0,
                               339,
                               {{20, 30}, {130, 30}, {20, 85}, {130, 85}, {20, 140}}},
                      GridCase{"FlexibleNarrowerThanACellStillMakesOneColumn",
                               Engine::GridLayout::Constraint::Flexible,
                               0,
                               50,
                               {{20, 30}, {20, 85}, {20, 140}, {20, 195}, {20, 250}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Widgets, AGridCanGrowToHoldItsRows) {
    // Only 10 high to begin with, so the final height has to come from the rows.
    Engine::SceneObject* gridObject = Box(root, "Rows", {0, 0, 1080, 10});
    auto* grid = gridObject->AddComponent<Engine::GridLayout>();
    grid->cellSize = {1080, 200};
    grid->spacing = {0, 20};
    grid->constraint = Engine::GridLayout::Constraint::FixedColumnCount;
    grid->fitHeightToContent = true;
    for (int i = 0; i < 4; ++i) {
        Box(gridObject, "Row", {0, 0, 1, 1});
    }
    // Called directly here, so the new height can be read without a tick. Four rows and the three
    // gaps between them make 860.
    grid->Layout();
    EXPECT_FLOAT_EQ(gridObject->GetComponent<Engine::RectTransform>()->LocalRect().height, 4 * 200 + 3 * 20);
}

// ---- ScrollView

class ScrollViewTest : public Widgets {
  protected:
    // The visible window is 1000 high with its top at y = 400; the scroll numbers below all build
    // on these two values.
    Engine::ScrollView* list = Add<Engine::ScrollView>(root, "List", {0, 400, 1080, 1000});
    Engine::RectTransform* content =
        Scene().CreateObject("Content", &list->GameObject())->AddComponent<Engine::RectTransform>();

    // The anchors stretch the content over the list's full width and pin it to the top. The size
    // delta therefore adds nothing to the width and is the whole height.
    void SetContentHeight(float height) {
        content->anchorMin = {0, 0};
        content->anchorMax = {1, 0};
        content->sizeDelta = {0, height};
        list->SetContent(content);
    }
};

TEST_F(ScrollViewTest, ThePositionIsClampedAndMovesTheContent) {
    SetContentHeight(3000);
    // What can be scrolled is the content's height less the window's: 3000 - 1000.
    EXPECT_FLOAT_EQ(list->ScrollableHeight(), 2000);
    struct Step {
        float requested, expected, contentTop;
    };
    // The content's top is 400 less the position times 2000, so 0.5 moves it up by 1000 to -600.
    // Requests outside 0 to 1 are clamped, and NaN leaves the list at the top.
    for (Step step : {Step{0.5f, 0.5f, 400 - 1000}, Step{1.7f, 1, 400 - 2000}, Step{-3, 0, 400},
                      Step{std::numeric_limits<float>::quiet_NaN(), 0, 400}}) {
        list->SetScrollPosition(step.requested);
        EXPECT_FLOAT_EQ(list->ScrollPosition(), step.expected) << "asked " << step.requested;
        EXPECT_FLOAT_EQ(content->WorldRect().y, step.contentTop) << "asked " << step.requested;
    }
}

TEST_F(ScrollViewTest, ContentThatFitsCannotScroll) {
    SetContentHeight(600);
    int calls = 0;
    list->OnValueChanged.AddListener([&](float) { ++calls; });
    // Content 600 high fits in the window of 1000, so the position is held at 0. Nothing changes,
    // and so nobody is notified.
    list->SetScrollPosition(0.8f);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
    EXPECT_FLOAT_EQ(content->WorldRect().y, 400);
    EXPECT_EQ(calls, 0);
}

TEST_F(ScrollViewTest, DraggingUpShowsMoreOfTheBottomAndStopsAtTheEnd) {
    SetContentHeight(3000);
    std::vector<float> heard;
    list->OnValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // The position becomes 500 / 2000 = 0.25: the whole distance counts, with nothing taken off
    // for the drag threshold.
    UiQuery::Drag(runtime, {540, 1300}, {540, 800}, 5);  // 500 pixels up
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0.25f);
    EXPECT_FALSE(heard.empty());
    EXPECT_FLOAT_EQ(heard.back(), 0.25f);
    // Each of these drags covers 980. With the first 500 that makes 2460, past the 2000 there is,
    // so the last one must stop at the end.
    UiQuery::Drag(runtime, {540, 1390}, {540, 410}, 2);
    UiQuery::Drag(runtime, {540, 1390}, {540, 410}, 2);
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 1.0f);
}

TEST_F(ScrollViewTest, ShrinkingContentPullsThePositionBackToTheTop) {
    SetContentHeight(3000);
    list->SetScrollPosition(1);
    // The size is changed behind the list's back, without another SetContent, so the list has to
    // notice it during the tick. At 500 high the content fits, and the old offset of 2000 must go.
    content->sizeDelta.y = 500;  // rows removed
    runtime.Tick();
    EXPECT_FLOAT_EQ(list->ScrollPosition(), 0);
    EXPECT_FLOAT_EQ(content->WorldRect().y, 400);
}

// ---- Image and Label

TEST_F(Widgets, ImageFillAndOpacityStayInRange) {
    auto* image = Add<Engine::Image>(root, "Bar", {0, 0, 10, 10});
    struct Case {
        float given, kept;
    };
    // Fill and opacity follow the same rule: values are clamped to 0 to 1, and NaN counts as 0.
    for (Case c : {Case{0.3f, 0.3f}, Case{1.5f, 1}, Case{-1, 0}, Case{std::nanf(""), 0}}) {
        image->SetFillAmount(c.given);
        image->SetAlpha(c.given);
        EXPECT_FLOAT_EQ(image->FillAmount(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(image->Alpha(), c.kept) << c.given;
    }
}

TEST_F(Widgets, ALabelReadsWithoutTagsAndSizesFromItsOwnFontSize) {
    auto* label = Add<Engine::Label>(root, "Cash", {0, 0, 600, 200});
    label->SetFontSize(50);
    label->SetText("<sprite=\"gold_coin\" index=0> 1234567\n<size=70%>2.500 <size=40%>T");
    EXPECT_EQ(label->PlainText(), "[gold_coin] 1234567\n2.500 T");
    ASSERT_EQ(label->Parsed().lines.size(), 2u);
    // The second line starts under the 70% tag, and 70% of the label's 50 is 35.
    EXPECT_FLOAT_EQ(label->Parsed().lines[1].runs[0].size, 35);
    label->SetFontSize(100);
    EXPECT_FLOAT_EQ(label->Parsed().lines[1].runs[0].size, 70) << "a new font size is parsed again";
    // With rich text off the tags are ordinary characters, so the text comes back exactly as it
    // was set.
    label->SetRichTextEnabled(false);
    EXPECT_EQ(label->PlainText(), "<sprite=\"gold_coin\" index=0> 1234567\n<size=70%>2.500 <size=40%>T");
}

// ---- UiQuery

TEST_F(Widgets, QueriesFindHiddenObjectsByPathAndReadTheirText) {
    Engine::SceneObject* dialog = Box(root, "Dialog", {0, 0, 800, 600});
    Engine::SceneObject* title = Box(dialog, "Title", {0, 0, 800, 100});
    title->AddComponent<Engine::Label>()->SetText("<b>Level Up!</b>");
    // Hidden before the lookups, so each of them has to work on inactive objects.
    dialog->SetActive(false);

    // A path with a leading slash is followed from a root object, while one without may start at
    // any depth.
    EXPECT_EQ(UiQuery::FindObject("/Canvas/Dialog/Title"), title);
    EXPECT_EQ(UiQuery::FindObject("Dialog/Title"), title);
    EXPECT_EQ(UiQuery::FindObject("Title"), title);
    EXPECT_EQ(UiQuery::FindObject("/Dialog/Title"), nullptr) << "a leading slash starts at a root";
    EXPECT_EQ(UiQuery::FindObject("/Canvas/Missing"), nullptr);
    // The dialog has no label of its own, so the text comes from its child Title, with the bold
    // tags removed.
    EXPECT_EQ(UiQuery::TextAt("/Canvas/Dialog"), "Level Up!") << "the first label below";
    // A path that leads nowhere reads as empty text.
    EXPECT_EQ(UiQuery::TextAt("/Canvas/Nothing"), "");
}

}  // namespace
