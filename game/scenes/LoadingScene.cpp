/*
 * Builds the loading screen and hands its parts to a LoadingScreenController, which gets the
 * status text, progress bar and retry button as handles, along with the server and tuning options.
 * Register only leaves a builder with the scene manager, and the objects come into being when that
 * builder runs. Nothing here loads anything or reacts to the retry button.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/core/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/config/LoadingScreenController.h"
#include "game/scenes/MainScreenLayout.h"

namespace Stonvik {

namespace {

using Engine::SceneObject;
using Engine::Vector2;

const Engine::Color kBackground = Engine::Color::FromHex("#1B1F27");
const Engine::Color kTitleColor = Engine::Color::FromHex("#FFD54A");
constexpr float kScreenWidth = 1080;
constexpr float kBarWidth = 720;
// (1080 - 720) / 2 = 180, which leaves the same space on both sides of the bar.
constexpr float kBarLeft = (kScreenWidth - kBarWidth) / 2;
constexpr Vector2 kRetrySize{360, 130};

// Anchor and pivot are both {0, 0}, so position is the offset of the box's own corner from the
// same corner of its parent.
SceneObject* Box(SceneObject& parent, std::string name, Vector2 position, Vector2 size) {
    SceneObject* object = parent.GetScene().CreateObject(std::move(name), &parent);
    object->AddComponent<Engine::RectTransform>()->Place({0, 0}, position, size, {0, 0});
    return object;
}

Engine::Label* Text(SceneObject& parent, std::string name, Vector2 position, Vector2 size, float fontSize,
                    std::string text) {
    auto* label = Box(parent, std::move(name), position, size)->AddComponent<Engine::Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(Engine::TextAlignment::Center);
    label->SetText(std::move(text));
    return label;
}

Engine::Slider* ProgressBar(SceneObject& screen) {
    SceneObject* bar = Box(screen, "Progress", {kBarLeft, 1060}, {kBarWidth, 40});
    bar->AddComponent<Engine::Image>()->SetSprite(MainScreenLayout::BarBackgroundSprite);
    auto* slider = bar->AddComponent<Engine::Slider>();
    // The bar only displays progress; without this the player could drag it.
    slider->SetInteractable(false);
    SceneObject* fill = bar->GetScene().CreateObject("Fill", bar);
    // The fill covers the whole bar, and the slider is given its image below to show the value
    // with.
    fill->AddComponent<Engine::RectTransform>()->StretchToParent();
    auto* fillImage = fill->AddComponent<Engine::Image>();
    fillImage->SetSprite(MainScreenLayout::BarSprite);
    slider->SetFillImage(fillImage);
    return slider;
}

// Centred at (1080 - 360) / 2 = 360, and 100 units below the bar, which ends at 1100.
Engine::Button* RetryButton(SceneObject& screen) {
    SceneObject* object = Box(screen, "RetryButton", {(kScreenWidth - kRetrySize.x) / 2, 1200}, kRetrySize);
    object->AddComponent<Engine::Image>()->SetSprite(MainScreenLayout::BlueButtonSprite);
    auto* button = object->AddComponent<Engine::Button>();
    Text(*object, "Text", {0, 0}, kRetrySize, 48, "<b>Retry</b>");
    // Hidden from the start, so no retry is offered before the controller has had a chance to try.
    object->SetActive(false);
    return button;
}

}  // namespace

void LoadingScene::Register(Engine::SceneManager& manager, const Options& options) {
    // The lambda copies options because the builder can run long after the caller's object is
    // gone.
    manager.RegisterScene(std::string(Name), [options](Engine::Scene& scene) { Build(scene, options); });
}

void LoadingScene::Build(Engine::Scene& scene, const Options& options) {
    SceneObject* screen = scene.CreateObject("LoadingScreen");
    screen->AddComponent<Engine::Canvas>()->SetGrowsTaller(true);
    screen->AddComponent<Engine::RectTransform>()->StretchToParent();
    screen->AddComponent<Engine::Image>()->SetColor(kBackground);
    Text(*screen, "Title", {0, 640}, {kScreenWidth, 200}, 120, "<b>Gravelmoor</b>")->SetColor(kTitleColor);

    // Sits on the root object, which stays active, so hiding the retry button does not switch the
    // controller off.
    auto* controller = screen->AddComponent<Config::LoadingScreenController>();
    controller->serverAddress = options.serverAddress;
    controller->serverAddressOrigin = options.serverAddressOrigin;
    controller->tuningFile = options.tuningFile;
    controller->httpOptions = options.http;
    // Starts without text; the handle is the controller's way to write the status.
    controller->statusText = Engine::Handle(Text(*screen, "Status", {0, 940}, {kScreenWidth, 90}, 48, ""));
    controller->progressBar = Engine::Handle(ProgressBar(*screen));
    controller->retryButton = Engine::Handle(RetryButton(*screen));
}

}  // namespace Stonvik
