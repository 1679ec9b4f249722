/*
 * Builds the achievement screens in code, as trees of scene objects with their components. Small
 * helpers make a placed box, picture or label, and the row, the pop-up and the list are put
 * together from them. The builders hand the widgets they make to the achievement components
 * through handles, and those components fill in texts, colours and progress later. Rows are only
 * described here, by a template that the list instantiates for each achievement. Components that
 * look for their siblings depend on everything being on the right object.
 */
#include "game/achievements/AchievementScreen.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/render/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/achievements/AchievementGranter.h"
#include "game/achievements/AchievementTester.h"
#include "game/achievements/AchievementUIElement.h"
#include "game/achievements/AchievementUIList.h"
#include "game/achievements/AchievementUIPopup.h"
#include "game/achievements/JournalCanvas.h"
#include "game/ui/CoveringPanel.h"

namespace Stonvik::Achievements {

namespace {

using Engine::Color;
using Engine::Handle;
using Engine::SceneObject;
using Engine::TextAlignment;
using Engine::Vector2;

const Color kRowColor = Color::FromHex("#2C3446");
const Color kAltRowColor = Color::FromHex("#384360");
const Color kValueBackground = Color::FromHex("#1B2029");
const Color kSecretValueBackground = Color::FromHex("#4A4E58");
const Color kBarColor = Color::FromHex("#FFB300");
const Color kBarCompleteColor = Color::FromHex("#4CAF50");
const Color kBarSecretColor = Color::FromHex("#6B6F7A");
const Color kBarBackground = Color::FromHex("#151921");
const Color kGold = Color::FromHex("#FFD54A");
const Color kDescriptionColor = Color::FromHex("#C8CCD6");
const Color kPopupColor = Color::FromHex("#263042F0");

// Anchor and pivot are both zero, so the position is the offset of the child's top left corner
// from its parent's, with y growing downwards. The child lands in the parent's scene.
SceneObject* Box(SceneObject& parent, std::string name, Vector2 position, Vector2 size) {
    SceneObject* object = parent.GetScene().CreateObject(std::move(name), &parent);
    object->AddComponent<Engine::RectTransform>()->Place({0, 0}, position, size, {0, 0});
    return object;
}

Engine::Image* Picture(SceneObject& parent, std::string name, Vector2 position, Vector2 size, Color color,
                       std::string sprite = {}) {
    auto* image = Box(parent, std::move(name), position, size)->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->SetSprite(std::move(sprite));
    // Pictures made here are decoration and must not catch taps meant for what lies behind them.
    image->SetRaycastTarget(false);
    return image;
}

// Texts that come from the definitions are shown as written, never read as markup.
Engine::Label* Text(SceneObject& parent, std::string name, Vector2 position, Vector2 size, float fontSize,
                    TextAlignment alignment) {
    auto* label = Box(parent, std::move(name), position, size)->AddComponent<Engine::Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetRichTextEnabled(false);
    return label;
}

// Fills one row object and hands its changing parts to the AchievementUIElement. The colours go
// along because the element repaints the row whenever its achievement moves between hidden, in
// progress and completed.
void BuildRow(SceneObject& row) {
    row.AddComponent<Engine::RectTransform>()->Place(
        {0, 0}, {0, 0}, {AchievementScreen::RowWidth, AchievementScreen::RowHeight}, {0, 0});
    // The row's own picture carries its shading; it lets taps through to the list so a drag scrolls.
    auto* shading = row.AddComponent<Engine::Image>();
    shading->SetColor(kRowColor);
    auto* element = row.AddComponent<AchievementUIElement>();
    element->progressBarCompleteColor = kBarCompleteColor;
    element->valueBackgroundColor = kValueBackground;
    element->altRowShading = kAltRowColor;
    element->progressBarSecretiveColor = kBarSecretColor;
    element->secretValueBGColor = kSecretValueBackground;
    // Overrides the element's default, so a hidden row still tells how many points it is worth.
    element->secretShowReward = true;
    element->secretTextAlignment = TextAlignment::TopLeft;

    element->iconImage = Handle(Picture(row, "Icon", {24, 30}, {140, 140}, Color::White()));
    // An icon that is not square keeps its proportions inside the 140 by 140 box.
    element->iconImage.Get()->SetPreserveAspect(true);
    Engine::Label* title = Text(row, "Title", {188, 14}, {580, 56}, 38, TextAlignment::TopLeft);
    title->SetWordWrap(false);
    title->SetBold(true);
    element->titleText = Handle(title);
    Engine::Label* description = Text(row, "Description", {188, 70}, {570, 76}, 28, TextAlignment::TopLeft);
    description->SetColor(kDescriptionColor);
    element->descriptionText = Handle(description);

    // The star is the same for all achievements, so the element gets no handle to it.
    Picture(row, "RewardIcon", {930, 20}, {46, 46}, Color::White(), "Icons/Star");
    Engine::Label* reward = Text(row, "Reward", {776, 14}, {148, 58}, 40, TextAlignment::Right);
    reward->SetColor(kGold);
    reward->SetBold(true);
    element->rewardText = Handle(reward);
    Engine::Image* valuePlate = Picture(row, "ValueBackground", {776, 82}, {200, 56}, kValueBackground);
    element->valueBackground = Handle(valuePlate);
    // The label is a child of the plate, so its position counts from the plate's corner; with the
    // same 200 by 56 size, centred text sits in the middle of the plate.
    element->valueText =
        Handle(Text(valuePlate->GameObject(), "Value", {0, 0}, {200, 56}, 30, TextAlignment::Center));

    Engine::Image* barBackground = Picture(row, "Progress", {188, 156}, {788, 26}, kBarBackground);
    element->sliderBackground = Handle(barBackground);
    SceneObject& bar = barBackground->GameObject();
    auto* slider = bar.AddComponent<Engine::Slider>();
    // The range matches AchievementUIElement::ProgressPercent, which gives 50 for 5 of 10. The
    // slider only displays, so it takes no input.
    slider->SetRange(0, 100);
    slider->SetInteractable(false);
    slider->SetRaycastTarget(false);
    auto* fillObject = bar.GetScene().CreateObject("Fill", &bar);
    fillObject->AddComponent<Engine::RectTransform>()->StretchToParent();
    auto* fill = fillObject->AddComponent<Engine::Image>();
    // The colour of an unfinished bar is set only here: the element recolours the fill for hidden
    // and completed achievements and otherwise leaves it alone.
    fill->SetColor(kBarColor);
    fill->SetRaycastTarget(false);
    slider->SetFillImage(fill);
    element->sliderFill = Handle(fill);
    element->valueSlider = Handle(slider);
}

void BuildPopup(SceneObject& canvas) {
    SceneObject* popup = canvas.GetScene().CreateObject("AchievementPopup", &canvas);
    // Anchor and pivot share the middle of the top edge, so the pop-up stays centred whatever the
    // canvas width.
    popup->AddComponent<Engine::RectTransform>()->Place({0.5f, 0}, {0, 0}, {960, 230}, {0.5f, 0});
    Picture(*popup, "Background", {0, 0}, {960, 230}, kPopupColor, "UI/Panel");
    popup->AddComponent<Engine::Animator>();
    auto* view = popup->AddComponent<AchievementUIPopup>();
    view->achievementIconPopup = Handle(Picture(*popup, "Icon", {30, 45}, {140, 140}, Color::White()));
    view->achievementIconPopup.Get()->SetPreserveAspect(true);
    // Room for a long title on two lines.
    Engine::Label* title = Text(*popup, "Title", {196, 22}, {730, 96}, 38, TextAlignment::Left);
    title->SetBold(true);
    title->SetColor(kGold);
    view->popupTitleText = Handle(title);
    view->popupDescriptionText =
        Handle(Text(*popup, "Description", {196, 126}, {730, 84}, 30, TextAlignment::TopLeft));
    auto* sound = popup->AddComponent<Engine::AudioSource>();
    sound->SetClip(AchievementScreen::PopupSound);
    // Added last: the granter's Awake looks for the pop-up view and the audio source on its own
    // object, so both have to be there already.
    popup->AddComponent<AchievementGranter>();
}

}  // namespace

// Nothing is built at this point; BuildRow runs on a row object when the template is instantiated.
Engine::Template AchievementScreen::RowTemplate() {
    return {"AchievementRow", BuildRow};
}

// Adds the score line and the scrolling list below it, then returns the list component. The rows
// themselves come from the list's Start.
AchievementUIList& AchievementScreen::BuildList(SceneObject& panel) {
    // A covering panel of the main screen has its own title bar and a content area below it.
    SceneObject* area = &panel;
    // A plain panel keeps 190 free for its title, so the list begins at 190 + 70 + 16 = 276. With
    // a content area the start is 0 and the list begins at 86.
    float top = PanelHeaderHeight;
    if (auto* covering = panel.GetComponent<UI::CoveringPanel>(); covering != nullptr && covering->content) {
        area = covering->content.Get();
        top = 0;
    }
    SceneObject* root = panel.GetScene().CreateObject(std::string(JournalCanvas::ListObjectName), area);
    root->AddComponent<Engine::RectTransform>()->StretchToParent();
    auto* list = root->AddComponent<AchievementUIList>();
    // The handle names the whole panel and not the content area, so toggling the list also shows
    // and hides the panel's title bar.
    list->panelObject = Handle(&panel);
    list->listElementTemplate = RowTemplate();

    Engine::Label* score = Text(*root, "Score", {0, top}, {RowWidth, ScoreHeight}, 52, TextAlignment::Center);
    score->SetColor(kGold);
    score->SetBold(true);
    auto* scoreRect = score->GameObject().GetComponent<Engine::RectTransform>();
    // Text placed the label from the left edge. Moving anchor and pivot to the middle centres it,
    // and the position is set again because it now counts from there.
    scoreRect->anchorMin = {0.5f, 0};
    scoreRect->anchorMax = {0.5f, 0};
    scoreRect->pivot = {0.5f, 0};
    scoreRect->anchoredPosition = {0, top};
    list->currentAchievementScore = Handle(score);

    // The list fills the rest of the area, one column of rows.
    const float listTop = top + ScoreHeight + 16;
    SceneObject* window = panel.GetScene().CreateObject("List", root);
    auto* windowRect = window->AddComponent<Engine::RectTransform>();
    windowRect->anchorMin = {0.5f, 0};
    windowRect->anchorMax = {0.5f, 1};
    windowRect->pivot = {0.5f, 0};
    // The anchors span the full height of the parent, so the negative size is what gets taken off:
    // in an area 1600 high with listTop 276, the window is 1324 high.
    windowRect->sizeDelta = {RowWidth, -listTop};
    windowRect->anchoredPosition = {0, listTop};
    auto* scroll = window->AddComponent<Engine::ScrollView>();
    SceneObject* content = panel.GetScene().CreateObject("Content", window);
    auto* contentRect = content->AddComponent<Engine::RectTransform>();
    contentRect->anchorMin = {0, 0};
    contentRect->anchorMax = {1, 0};
    // The content is as wide as the window and starts without height; the grid supplies it from
    // the rows. Three rows need 3 x 200 + 2 x 14 = 628.
    contentRect->sizeDelta = {0, 0};
    auto* grid = content->AddComponent<Engine::GridLayout>();
    grid->cellSize = {RowWidth, RowHeight};
    grid->spacing = {0, RowGap};
    grid->constraint = Engine::GridLayout::Constraint::FixedColumnCount;
    grid->constraintCount = 1;
    grid->fitHeightToContent = true;
    scroll->SetContent(contentRect);
    // New rows become children of this object. The list builds no rows without this handle and the
    // template, so both must be set before its Start runs.
    list->listUIPanel = Handle(content);
    return *list;
}

Engine::SceneObject& AchievementScreen::BuildJournalCanvas(Engine::Scene& scene) {
    // While a journal canvas exists it is handed back and the given scene is not used, so there is
    // never a second pop-up announcing the same grant.
    if (JournalCanvas::Instance != nullptr) {
        return JournalCanvas::Instance->GameObject();
    }
    SceneObject* root = scene.CreateObject("JournalCanvas");
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortOrder(JournalCanvasSortOrder);
    // On a tall phone the pop-up waits above the screen's own top edge, not in view above the canvas.
    canvas->SetGrowsTaller(true);
    root->AddComponent<JournalCanvas>();
    root->AddComponent<AchievementTester>();
    BuildPopup(*root);
    return *root;
}

}  // namespace Stonvik::Achievements
