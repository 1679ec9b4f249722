/*
 * Builds the widgets and scene objects for the timed offers, the bonus chests and the rating
 * prompt, and connects them to their controllers. Build adds the offers to the main screen's
 * canvas, while chests and rating prompt get root canvases of their own. Offers and rating
 * questions are made once, hidden, and wait for their controllers; a chest and its dialog are only
 * described by templates, the chest's script carrying the dialog's. Components and click listeners
 * hold handles, not raw pointers, so they can tell when an object is gone.
 */
#include "game/scenes/RewardsLayout.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/rewards/AdsPanelController.h"
#include "game/rewards/BonusChestsController.h"
#include "game/rewards/BonusPanelController.h"
#include "game/rewards/ChestRewardDialog.h"
#include "game/rewards/ChestScript.h"
#include "game/rewards/RatingPupUpController.h"
#include "game/rewards/RatingPupUpDisplay.h"
#include "game/scenes/MainScreenLayout.h"
#include "game/simulation/ReSkinAnimation.h"

namespace Stonvik {

namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector2;

// The offer slots sit either side of the hopper, under the panel buttons and the current ore
// (reference pixels, y down), above the wheels where chests are placed.
constexpr float kSlotTop = 320;
// These heights stack with no gap: the picture from 320 to 392, the text to 422, the bar to 440.
// Changing one moves everything below it, because BuildSlot adds them up.
constexpr float kSlotWidth = 200;
constexpr float kSlotMargin = 16;
constexpr float kSlotPictureHeight = 72;
constexpr float kSlotTextHeight = 30;
constexpr float kSlotBarHeight = 18;
// A chest in world units, drawn over the wheels and the housing walls.
constexpr float kChestSize = 0.9f;
// Higher than the ore pieces too, which OreTemplateFactory draws at orders 1 to 3.
constexpr int kChestOrder = 20;
// Chests touch nothing in the world; only the tap's circle cast finds them.
constexpr std::uint16_t kChestLayer = 0x0100;
constexpr Vector2 kChestBarSize{150, 18};
// Centred across the 1080-pixel reference width: (1080 - 900) / 2 = 90. A change of the window's
// width needs a new x here and new places for the answers.
constexpr Vector2 kWindowPosition{90, 560};
constexpr Vector2 kWindowSize{900, 760};

const Engine::Color kVeil{0, 0, 0, 0.55f};
const Engine::Color kGoldText = Engine::Color::FromHex("#FFD54A");

// Position is the box's top-left corner measured from the parent's top-left corner, so the numbers
// in this layout can be added up directly.
SceneObject* Box(SceneObject& parent, std::string name, Vector2 position, Vector2 size) {
    SceneObject* object = parent.GetScene().CreateObject(std::move(name), &parent);
    object->AddComponent<Engine::RectTransform>()->Place({0, 0}, position, size, {0, 0});
    return object;
}

Engine::Label* LabelBox(SceneObject& parent, std::string name, Vector2 position, Vector2 size, float fontSize,
                        std::string text = {}) {
    auto* label = Box(parent, std::move(name), position, size)->AddComponent<Engine::Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAlignment::Center);
    label->SetText(std::move(text));
    return label;
}

// The sprite keeps its proportions inside the box, unlike in UiBuilder::ButtonBox, so it may not
// fill the whole size given. The Image sits on the button's own object, where BuildOffers looks it
// up again.
Engine::Button* ButtonBox(SceneObject& parent, std::string name, Vector2 position, Vector2 size,
                          std::string sprite) {
    SceneObject* object = Box(parent, std::move(name), position, size);
    auto* image = object->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    return object->AddComponent<Engine::Button>();
}

// A bar only the game moves: it takes no taps, so nothing under it loses one.
Engine::Slider* Bar(SceneObject& parent, std::string name, Vector2 position, Vector2 size) {
    SceneObject* object = Box(parent, std::move(name), position, size);
    auto* background = object->AddComponent<Engine::Image>();
    background->SetSprite(MainScreenLayout::BarBackgroundSprite);
    background->SetRaycastTarget(false);
    auto* slider = object->AddComponent<Engine::Slider>();
    // Turning interaction off does not by itself let taps through, so ray casts are turned off as
    // well, on the slider, its background and its fill. Leaving one on would block what lies
    // below.
    slider->SetInteractable(false);
    slider->SetRaycastTarget(false);
    SceneObject* fill = parent.GetScene().CreateObject("Fill", object);
    fill->AddComponent<Engine::RectTransform>()->StretchToParent();
    auto* fillImage = fill->AddComponent<Engine::Image>();
    fillImage->SetSprite(MainScreenLayout::BarSprite);
    fillImage->SetRaycastTarget(false);
    slider->SetFillImage(fillImage);
    // Starts full, as a countdown with all its time left, and without raising a change event.
    slider->SetValueWithoutNotify(1);
    return slider;
}

// Plain pointers, meant only for the moment of building: the scene's objects own the widgets, and
// BuildOffers turns the pointers into handles before it returns.
struct OfferSlot {
    Engine::Label* text;
    Engine::Button* button;
    Engine::Slider* bar;
};

// One offer slot: its picture (the button), its text under it and its countdown bar; hidden until the
// offer shows them.
OfferSlot BuildSlot(SceneObject& screen, std::string name, int index, std::string sprite, std::string text) {
    // Index 0 is the left side and any other value the right: 1080 - 16 - 200 = 864, which leaves
    // the same margin of 16 at the screen's edge.
    const float left = index == 0 ? kSlotMargin : 1080 - kSlotMargin - kSlotWidth;
    OfferSlot slot{};
    slot.button = ButtonBox(screen, name + "Button", {left, kSlotTop}, {kSlotWidth, kSlotPictureHeight},
                            std::move(sprite));
    slot.text = LabelBox(screen, name + "Text", {left, kSlotTop + kSlotPictureHeight},
                         {kSlotWidth, kSlotTextHeight}, 26, std::move(text));
    slot.text->SetBold(true);
    slot.text->SetColor(kGoldText);
    slot.bar = Bar(screen, name + "Bar", {left, kSlotTop + kSlotPictureHeight + kSlotTextHeight},
                   {kSlotWidth, kSlotBarHeight});
    // The three are siblings with no common parent of their own, so each has to be switched on and
    // off separately.
    slot.button->GameObject().SetActive(false);
    slot.text->GameObject().SetActive(false);
    slot.bar->GameObject().SetActive(false);
    return slot;
}

// Both controllers sit on the "Offers" object, which stays active; only the widgets below it are
// hidden, so hiding an offer does not switch off the controller that has to show it again.
// Stretching the object over the screen keeps the slots' positions equal to screen positions.
void BuildOffers(SceneObject& screen) {
    SceneObject* offers = screen.GetScene().CreateObject("Offers", &screen);
    offers->AddComponent<Engine::RectTransform>()->StretchToParent();
    const OfferSlot income =
        BuildSlot(*offers, "DoubleIncome", 0, RewardsLayout::DoubleIncomeSprite, "Income x2");
    auto* doubleIncome = offers->AddComponent<AdsPanelController>();
    doubleIncome->infoText = Handle(income.text);
    doubleIncome->adButton = Handle(income.button);
    doubleIncome->adAvailableSlider = Handle(income.bar);

    const OfferSlot bonus = BuildSlot(*offers, "Bonus", 1, RewardsLayout::MoneyBonusSprite, "Bonus!");
    auto* random = offers->AddComponent<BonusPanelController>();
    random->infoText = Handle(bonus.text);
    random->adButton = Handle(bonus.button);
    random->adAvailableSlider = Handle(bonus.bar);
    // This offer can show one of two pictures, so its controller also gets the button's Image and
    // both sprite names. The income offer has one fixed picture and needs neither.
    random->buttonImage = Handle(bonus.button->GameObject().GetComponent<Engine::Image>());
    random->moneyBonus = RewardsLayout::MoneyBonusSprite;
    random->speedBonus = RewardsLayout::SpeedBonusSprite;
}

// A root object with a canvas of its own, so the sort order decides what covers what: the rating
// prompt at 95 lies over a chest dialog at 90. The canvas itself stays active; what is shown or
// hidden is the question below it.
SceneObject* QuestionCanvas(Engine::Scene& scene, std::string name, int sortOrder) {
    SceneObject* object = scene.CreateObject(std::move(name));
    object->AddComponent<Engine::Canvas>()->SetSortOrder(sortOrder);
    object->AddComponent<Engine::RectTransform>()->StretchToParent();
    return object;
}

// The window of a question: a solid panel, so the machine does not show through, with the gold frame.
SceneObject* QuestionWindow(SceneObject& parent) {
    SceneObject* window = Box(parent, "Window", kWindowPosition, kWindowSize);
    window->AddComponent<Engine::Image>()->SetSprite("UI/Panel");
    SceneObject* frame = parent.GetScene().CreateObject("Frame", window);
    frame->AddComponent<Engine::RectTransform>()->StretchToParent();
    auto* edge = frame->AddComponent<Engine::Image>();
    edge->SetSprite(MainScreenLayout::PanelSprite);
    // The frame is stretched over the whole window, so it must let taps pass.
    edge->SetRaycastTarget(false);
    return window;
}

// A full-screen veil that takes every tap, with the question's window in the middle.
SceneObject* Veil(SceneObject& parent, std::string name, SceneObject*& window) {
    SceneObject* veil = parent.GetScene().CreateObject(std::move(name), &parent);
    veil->AddComponent<Engine::RectTransform>()->StretchToParent();
    // Unlike the bars and the frame, this image keeps its ray casts: they are what holds taps back
    // from the screen behind the question.
    veil->AddComponent<Engine::Image>()->SetColor(kVeil);
    // The window goes out through the reference because the veil is the return value: callers fill
    // the window but switch the veil, which hides both.
    window = QuestionWindow(*veil);
    return veil;
}

// The label has the button's full size, so centred text lands in the middle of the button.
Engine::Label* ButtonText(Engine::Button& button, Vector2 size, std::string text) {
    return LabelBox(button.GameObject(), "Text", {0, 0}, size, 40, std::move(text));
}

// Two answers at the foot of a question's window: left and right.
constexpr Vector2 kAnswerSize{390, 140};
// Inside the 900 by 760 window the answers leave 40 pixels all round: 40 + 390 = 430, a gap of 40,
// then 470 + 390 = 860, and 580 + 140 = 720 at the foot. ChestDialogTemplate uses the same two
// places.
constexpr Vector2 kLeftAnswer{40, 580};
constexpr Vector2 kRightAnswer{470, 580};

// Returns the veil, hidden, so one SetActive on it shows or hides the whole question. The two
// buttons come back through the references without listeners; the caller must attach them.
SceneObject* Question(SceneObject& canvas, std::string name, std::string text, std::string yes,
                      std::string no, Engine::Button*& yesButton, Engine::Button*& noButton) {
    SceneObject* window = nullptr;
    SceneObject* veil = Veil(canvas, std::move(name), window);
    LabelBox(*window, "Question", {40, 120}, {820, 380}, 52, std::move(text))->SetBold(true);
    yesButton = ButtonBox(*window, "Yes", kLeftAnswer, kAnswerSize, MainScreenLayout::BlueButtonSprite);
    ButtonText(*yesButton, kAnswerSize, std::move(yes));
    noButton = ButtonBox(*window, "No", kRightAnswer, kAnswerSize, MainScreenLayout::NeutralButtonSprite);
    ButtonText(*noButton, kAnswerSize, std::move(no));
    veil->SetActive(false);
    return veil;
}

// The listener keeps its own copy of the handle and looks the display up at each click. If the
// display is gone the click does nothing; otherwise the action gets a live reference.
template <class Action>
void OnClick(Engine::Button* button, Handle<RatingPupUpDisplay> display, Action action) {
    button->OnClick.AddListener([display, action] {
        if (auto* shown = display.Get()) {
            action(*shown);
        }
    });
}

// Two questions in a row: "Yes!" on the first opens the second, and "Rate" on the second goes on
// to the store. "Not really" and "Later" only close the prompt. Both questions start hidden, and
// the controller, on an object of its own, reaches them through the display.
void BuildRatingPrompt(Engine::Scene& scene) {
    SceneObject* canvas = QuestionCanvas(scene, "RatingCanvas", RewardsLayout::RatingSortOrder);
    Engine::Button* enjoyYes = nullptr;
    Engine::Button* enjoyNo = nullptr;
    SceneObject* enjoy =
        Question(*canvas, "EnjoyQuestion", "Do you enjoy the game?", "Yes!", "Not really", enjoyYes, enjoyNo);
    Engine::Button* rate = nullptr;
    Engine::Button* later = nullptr;
    SceneObject* rateQuestion =
        Question(*canvas, "RateQuestion", "Glad to hear it!\nWould you rate Gravelmoor in the store?", "Rate",
                 "Later", rate, later);

    auto* display = canvas->AddComponent<RatingPupUpDisplay>();
    display->firstQuestion = Handle(enjoy);
    // The display is told of the second question as well, since it is opened from a listener and
    // not by the display itself.
    display->laterQuestions.emplace_back(rateQuestion);
    Handle<RatingPupUpDisplay> handle(display);
    Handle<SceneObject> next(rateQuestion);
    OnClick(enjoyYes, handle, [next](RatingPupUpDisplay& shown) {
        // Closing comes first, so that it acts on the question just answered and not on the one
        // switched on next.
        shown.ClosePrompt();
        if (SceneObject* question = next.Get()) {
            question->SetActive(true);
        }
    });
    OnClick(enjoyNo, handle, [](RatingPupUpDisplay& shown) { shown.ClosePrompt(); });
    OnClick(rate, handle, [](RatingPupUpDisplay& shown) {
        // The prompt is closed before the game hands over to the store, so the player does not
        // come back to a question already answered.
        shown.ClosePrompt();
        shown.ForwardToPlayStore();
    });
    OnClick(later, handle, [](RatingPupUpDisplay& shown) { shown.ClosePrompt(); });

    auto* controller = scene.CreateObject("RatingPopUps")->AddComponent<RatingPupUpController>();
    controller->popUpDisplayScript = handle;
}

// No chest is made here. The controller gets the recipe for chests and the canvas that is to be
// the parent of their dialogs, so the canvas must exist first.
void BuildChests(Engine::Scene& scene) {
    SceneObject* canvas = QuestionCanvas(scene, "ChestDialogCanvas", RewardsLayout::ChestDialogSortOrder);
    auto* controller = scene.CreateObject("BonusChests")->AddComponent<BonusChestsController>();
    controller->chestTemplate = RewardsLayout::ChestTemplate();
    controller->dialogParent = Handle(canvas);
}

}  // namespace

// Each chest made from this carries its own collider, coin emitter, time bar and script, so chests
// share no state through the template. Sizes are in world units except for the bar, which is laid
// out on a canvas.
Engine::Template RewardsLayout::ChestTemplate() {
    return {"Chest", [](SceneObject& chest) {
                chest.SetTag(ChestScript::Tag);
                auto* renderer = chest.AddComponent<Engine::SpriteRenderer>();
                renderer->SetSize({kChestSize, kChestSize});
                renderer->SetSortingOrder(kChestOrder);
                auto* collider = chest.AddComponent<Engine::CircleCollider2D>();
                // Half the picture's side, so the circle touches the middle of each edge: a tap on
                // the very corner of the square can miss the chest.
                collider->SetRadius(kChestSize / 2);
                collider->SetIsTrigger(true);
                collider->SetCollisionFilter(kChestLayer, 0);
                auto* burst = chest.AddComponent<Engine::ParticleEmitter>();
                burst->SetSprite("gold_coin");
                burst->SetRate(60);
                chest.AddComponent<ReSkinAnimation>();
                // The bar rides on a canvas of the chest's own, so it goes with the chest.
                SceneObject* barCanvas = chest.GetScene().CreateObject("TimeBarCanvas", &chest);
                barCanvas->AddComponent<Engine::Canvas>();
                barCanvas->AddComponent<Engine::RectTransform>()->StretchToParent();
                // The script's fields are filled in only after it has been added, so ChestScript
                // cannot count on the bar or the dialog template at the moment it is attached.
                auto* script = chest.AddComponent<ChestScript>();
                Engine::Slider* bar = Bar(*barCanvas, "TimeBar", {0, 0}, kChestBarSize);
                // Bar places its box by the top-left corner. Placing it again without the last
                // argument replaces that corner pivot with Place's default one.
                bar->GameObject().GetComponent<Engine::RectTransform>()->Place({0, 0}, {0, 0}, kChestBarSize);
                script->timeSlider = Handle(bar);
                // Only the recipe is stored; no dialog object exists until the template is used.
                script->rewardDialog = ChestDialogTemplate();
            }};
}

// The host object is itself the veil, with the same window as the rating questions. Nothing here
// switches it off, so a dialog is visible as soon as it is built, whereas a Question waits hidden.
Engine::Template RewardsLayout::ChestDialogTemplate() {
    return {"ChestDialog", [](SceneObject& host) {
                host.AddComponent<Engine::RectTransform>()->StretchToParent();
                host.AddComponent<Engine::Image>()->SetColor(kVeil);
                SceneObject* window = QuestionWindow(host);
                LabelBox(*window, "Title", {40, 30}, {820, 80}, 56, "Treasure Chest!")->SetBold(true);
                // Centred in the 900-wide window (300 + 300 + 300) and ending at y 450, clear of
                // the answers at 580.
                SceneObject* picture = Box(*window, "ChestImage", {300, 150}, {300, 300});
                auto* image = picture->AddComponent<Engine::Image>();
                image->SetPreserveAspect(true);
                image->SetRaycastTarget(false);
                auto* dialog = host.AddComponent<ChestRewardDialog>();
                dialog->chestImage = Handle(image);
                Engine::Button* simple = ButtonBox(*window, "Simple", kLeftAnswer, kAnswerSize,
                                                   MainScreenLayout::NeutralButtonSprite);
                Engine::Button* triple = ButtonBox(*window, "Triple", kRightAnswer, kAnswerSize,
                                                   MainScreenLayout::BlueButtonSprite);
                dialog->simpleRewardButton = Handle(simple);
                dialog->tripleRewardButton = Handle(triple);
                // The reward's size is not known to the template, so the dialog gets handles to
                // both button labels and can write the amounts itself.
                dialog->regularRewardText = Handle(ButtonText(*simple, kAnswerSize, {}));
                dialog->tripledRewardText = Handle(ButtonText(*triple, kAnswerSize, {}));
            }};
}

// Meant to be called once per scene: a second call would add a second set of controllers and
// canvases. None of the three parts reads what another has made, so their order here is free.
void RewardsLayout::Build(Engine::Scene& scene, Engine::SceneObject& screen) {
    BuildOffers(screen);
    BuildChests(scene);
    BuildRatingPrompt(scene);
}

}  // namespace Stonvik
