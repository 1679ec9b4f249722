/*
 * Builds and drives the cover shown while a rewarded video plays. AddTo assembles the canvas and
 * its widgets in code and hands their handles to the component. Start wires the close button to
 * the video, and Update compares the panel with the video's IsShowing each frame, switching it
 * when they differ and refreshing the countdown. The video holds the playing state; the overlay
 * mirrors it.
 */
#include "game/rewards/RewardedVideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/RewardedVideo.h"

namespace Stonvik {

namespace {
Engine::SceneObject* Child(Engine::SceneObject& parent, const char* name, Engine::Vector2 anchor,
                           Engine::Vector2 position, Engine::Vector2 size) {
    Engine::SceneObject* object = parent.GetScene().CreateObject(name, &parent);
    object->AddComponent<Engine::RectTransform>()->Place(anchor, position, size);
    return object;
}
}  // namespace

RewardedVideoOverlay& RewardedVideoOverlay::AddTo(Engine::Scene& scene) {
    Engine::SceneObject* canvasObject = scene.CreateObject("VideoCanvas");
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetSortOrder(kCanvasSortOrder);
    canvas->SetGrowsTaller(true);  // a video fills a tall phone whole
    canvasObject->AddComponent<Engine::RectTransform>()->StretchToParent();

    Engine::SceneObject* panelObject = scene.CreateObject("VideoPanel", canvasObject);
    panelObject->AddComponent<Engine::RectTransform>()->StretchToParent();
    // A raycast target over everything: taps meant for the game wait until the video is over.
    panelObject->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromHex("#0B0D12F0"));

    Engine::SceneObject* title = Child(*panelObject, "VideoTitle", {0.5f, 0.4f}, {0, 0}, {900, 200});
    auto* titleLabel = title->AddComponent<Engine::Label>();
    titleLabel->SetFontSize(64);
    titleLabel->SetBold(true);
    titleLabel->SetText("Rewarded video");

    Engine::SceneObject* countdown = Child(*panelObject, "VideoCountdown", {0.5f, 0.5f}, {0, 0}, {900, 160});
    auto* countdownLabel = countdown->AddComponent<Engine::Label>();
    countdownLabel->SetFontSize(48);

    Engine::SceneObject* close = Child(*panelObject, "VideoClose", {0.5f, 0.65f}, {0, 0}, {420, 140});
    close->AddComponent<Engine::Image>()->SetSprite("UI/ButtonNeutral");
    auto* button = close->AddComponent<Engine::Button>();
    Engine::SceneObject* closeText = scene.CreateObject("Text", close);
    closeText->AddComponent<Engine::RectTransform>()->StretchToParent();
    auto* closeLabel = closeText->AddComponent<Engine::Label>();
    closeLabel->SetFontSize(48);
    closeLabel->SetText("Close");

    // The component sits on the canvas object, not on the panel, so hiding the panel does not
    // deactivate the overlay whose Update has to show it again.
    auto* overlay = canvasObject->AddComponent<RewardedVideoOverlay>();
    overlay->panel = Engine::Handle<Engine::SceneObject>(panelObject);
    overlay->countdownText = Engine::Handle<Engine::Label>(countdownLabel);
    overlay->closeButton = Engine::Handle<Engine::Button>(button);
    // Stays hidden until Update finds a video showing.
    panelObject->SetActive(false);
    return *overlay;
}

Sdk::RewardedVideo& RewardedVideoOverlay::Video() {
    return Sdk::RewardedVideo::Instance();
}

void RewardedVideoOverlay::Start() {
    if (auto* button = closeButton.Get()) {
        // The listener captures nothing and reaches the video through the shared instance, so it
        // does not depend on this overlay's lifetime.
        button->OnClick.AddListener([] { Video().CloseEarly(); });
    }
}

void RewardedVideoOverlay::Update() {
    auto* shownPanel = panel.Get();
    if (shownPanel == nullptr) {
        return;
    }
    const bool playing = Video().IsShowing();
    // Acts only when the state changes. Setting shownSeconds to -1 makes the next countdown write
    // its text even if it starts at the number the last one ended on.
    if (shownPanel->ActiveSelf() != playing) {
        shownPanel->SetActive(playing);
        shownSeconds = -1;
    }
    if (playing) {
        ShowSecondsLeft(Video().SecondsLeft());
    }
}

void RewardedVideoOverlay::ShowSecondsLeft(float seconds) {
    // Rounded up, so 4.2 s left reads as 5 and the label does not show 0 while part of a second
    // remains.
    const int whole = static_cast<int>(std::ceil(seconds));
    if (whole == shownSeconds) {
        return;  // the label is rasterised again only when its text changes
    }
    shownSeconds = whole;
    if (auto* label = countdownText.Get()) {
        label->SetText("The video ends in " + std::to_string(whole) + " s");
    }
}

}  // namespace Stonvik
