#pragma once

#include "engine/scene/Template.h"

namespace Engine {
class Scene;
class SceneObject;
}  // namespace Engine

namespace Stonvik {

// The main screen's interface on a 1080 x 1920 portrait canvas: the money, level and bonus read-outs
// along the top (above the machine), the three upgrade tabs along the bottom (below it), the four
// covering panels (hidden) and the confirmation dialog over everything. Built from templates so the
// screen is one call for the main scene.
class MainScreenLayout {
  public:
    // Sprite names of the interface pictures (assets/sprites/<name>.svg).
    static constexpr const char* ButtonSprite = "UI/ButtonDefault";
    static constexpr const char* BlueButtonSprite = "UI/ButtonBlue";
    static constexpr const char* NeutralButtonSprite = "UI/ButtonNeutral";
    static constexpr const char* CancelButtonSprite = "UI/ButtonCancel";
    static constexpr const char* TabActiveSprite = "UI/ButtonBlue";
    static constexpr const char* TabInactiveSprite = "UI/ButtonNeutral";
    static constexpr const char* PanelSprite = "UI/PanelFrame";
    static constexpr const char* PanelFillSprite = "UI/Panel";
    // The main screen's child that holds the offers, drawn under the covering panels.
    static constexpr const char* OffersLayerName = "OffersLayer";
    static constexpr const char* BarSprite = "UI/BarFill";
    static constexpr const char* BarBackgroundSprite = "UI/BarBackground";

    // Adds the screen to `scene`: the screen canvas (its root object is returned), the dialog canvas when
    // the scene has no confirmation dialog yet, and the rewarded-video service when it has none.
    static Engine::SceneObject& BuildMainScreen(Engine::Scene& scene);

    // The parts, each building into a fresh object under a canvas.
    static Engine::Template HudTemplate();
    static Engine::Template UpgradeAreaTemplate();
    static Engine::Template CoveringPanelsTemplate();
    static Engine::Template DialogTemplate();
};

}  // namespace Stonvik
