#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class Button;
class Label;
class Scene;
class SceneObject;
}  // namespace Engine

namespace Sdk {
class RewardedVideo;
}

namespace Stonvik {

// The full-screen "video" of the desktop build: while the rewarded-video stand-in plays its countdown,
// a dark panel over the whole game shows the seconds left and a close button. The offer has already
// granted its reward when the video starts, so closing early loses nothing.
class RewardedVideoOverlay : public Engine::Component {
  public:
    // Adds the overlay on a canvas above every other one and returns it.
    static RewardedVideoOverlay& AddTo(Engine::Scene& scene);

    Engine::Handle<Engine::SceneObject> panel;
    Engine::Handle<Engine::Label> countdownText;
    Engine::Handle<Engine::Button> closeButton;

    // Sort order of the overlay's canvas: above the game's canvases and the question dialog.
    static constexpr int kCanvasSortOrder = 1000;

  protected:
    void Start() override;
    void Update() override;

  private:
    static Sdk::RewardedVideo& Video();
    void ShowSecondsLeft(float seconds);

    int shownSeconds = -1;
};

}  // namespace Stonvik
