#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/transfer/ImportedGame.h"

namespace Stonvik::Transfer {

// The export and import buttons of the settings panel. Export saves the game and puts its line on the
// clipboard. Import reads a line from the clipboard, checks all of it, asks before it replaces the game
// (the replaced one is kept as a backup line) and then restarts the main scene on the imported game.
// What happened is written under the buttons.
class SaveTransferControls : public Engine::Component {
  public:
    Engine::Handle<Engine::Button> exportButton;
    Engine::Handle<Engine::Button> importButton;
    Engine::Handle<Engine::Label> message;

    void ExportToClipboard();
    void ImportFromClipboard();

  protected:
    void Start() override;

  private:
    void Tell(const std::string& text);
    void ReplaceAndRestart(const ImportedGame& game);
};

}  // namespace Stonvik::Transfer
