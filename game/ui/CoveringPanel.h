#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace Stonvik::UI {

// One full screen over the game (ores, wheels, achievements, settings): a title, a close button and a
// content area that the screen's own components fill. It closes with its close button and with Escape
// (the phone's back button), unless a question of the confirmation dialog is open over it.
class CoveringPanel : public Engine::Component {
  public:
    Engine::Handle<Engine::Label> title;
    Engine::Handle<Engine::Button> closeButton;
    // Where the screen's own widgets go: everything below the title bar.
    Engine::Handle<Engine::SceneObject> content;

    // Shows this panel and hides the other covering panels, so one covers the game at a time.
    void Open();
    void Close();
    bool IsOpen() const;
    // The close button closes the panel from now on (once; the panel's first start does it too). The
    // scene does it as it builds the panel, so the first opening adds no handler in its frame.
    void ConnectCloseButton();

  protected:
    void Start() override;
    void Update() override;

  private:
    bool closeButtonConnected = false;
};

}  // namespace Stonvik::UI
