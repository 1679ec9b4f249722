/*
 * Connects two buttons and a message label to SaveTransfer. Export runs straight through: save,
 * read the stored game, fill the clipboard. Import is split by a question: ImportFromClipboard
 * checks the line and opens the dialog, and only the callback of its confirm button leads to
 * ReplaceAndRestart. Each outcome goes through Tell.
 */
#include "game/transfer/SaveTransferControls.h"

#include <memory>

#include "engine/platform/Clipboard.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Extensions.h"
#include "game/core/saving/PlayerDataLogic.h"
#include "game/core/saving/PlayerSaveData.h"
#include "game/transfer/SaveTransfer.h"
#include "game/ui/ConfirmationDialog.h"

namespace Stonvik::Transfer {

namespace {

// "level 8, 335 coins" for the question before an import.
std::string Describe(const ImportedGame& game) {
    // FromJson can throw and there is no catch here. That holds because ReadImport has already run
    // it on this same record.
    const auto record = Core::Saving::PlayerSaveData::FromJson(game.record);
    Engine::BigInteger money;
    // The result can be ignored: ImportCheck parsed the same text before, so money is set.
    Engine::BigInteger::TryParse(record.playerMoney.value_or("0"), money);
    // The stored amount is a thousandth of what is shown as one T: 2500 is passed to Tonnage as
    // 2.5.
    return "level " + std::to_string(record.level) + ", " + Extensions::Compact(money) + " coins, " +
           Extensions::Tonnage(record.crushedAmount / 1000.0) + " T crushed";
}

}  // namespace

void SaveTransferControls::Start() {
    // The listeners hold a handle instead of this and resolve it at each click, so they do nothing
    // once it gives null.
    Engine::Handle<SaveTransferControls> self(this);
    if (auto* button = exportButton.Get()) {
        button->OnClick.AddListener([self] {
            if (auto* controls = self.Get()) {
                controls->ExportToClipboard();
            }
        });
    }
    if (auto* button = importButton.Get()) {
        button->OnClick.AddListener([self] {
            if (auto* controls = self.Get()) {
                controls->ImportFromClipboard();
            }
        });
    }
}

// The log gets the text even when no label is set.
void SaveTransferControls::Tell(const std::string& text) {
    Engine::Log::Info("Save transfer: " + text);
    if (auto* label = message.Get()) {
        label->SetText(text);
    }
}

void SaveTransferControls::ExportToClipboard() {
    // ExportStoredGame reads only what is stored, so without this save the line would lack the
    // progress since the last one.
    Core::Saving::PlayerDataLogic::SavePlayer();
    const auto exported = SaveTransfer::ExportStoredGame();
    if (!exported.text) {
        Tell(exported.problem);
        return;
    }
    if (!Engine::Clipboard::SetText(*exported.text)) {
        Tell("The clipboard could not take the save; try again.");
        return;
    }
    Tell("Your game is on the clipboard. Paste it into Import on the other device.");
}

void SaveTransferControls::ImportFromClipboard() {
    const auto text = Engine::Clipboard::GetText();
    if (!text || text->empty()) {
        Tell("The clipboard holds no text: copy an exported game first.");
        return;
    }
    auto checked = SaveTransfer::ReadImport(*text);
    if (!checked.game) {
        Tell(checked.refusal);
        return;
    }
    // Looked up before anything is handed over: without a dialog there is no consent, and the
    // import ends here.
    UI::ConfirmationDialog* dialog = UI::ConfirmationDialog::Instance;
    if (dialog == nullptr) {
        Tell("The game cannot ask before replacing; nothing was changed.");
        return;
    }
    // The answer comes through a callback that can outlive this function, so the game is shared
    // with it. Callbacks are often copied, and sharing spares copying the whole record each time.
    auto game = std::make_shared<ImportedGame>(std::move(*checked.game));
    Engine::Handle<SaveTransferControls> self(this);
    Tell("Replace this game?");
    dialog->ShowDialog(
        "Replace this game?",
        "The copied game (" + Describe(*game) +
            ") replaces the one you play now. Your current game is kept as a backup.",
        [self, game] {
            if (auto* controls = self.Get()) {
                controls->ReplaceAndRestart(*game);
            }
        },
        [self] {
            // Replaces the question that Tell left under the buttons.
            if (auto* controls = self.Get()) {
                controls->Tell("Import cancelled; nothing was changed.");
            }
        },
        "Replace", "Keep mine", true, false);
}

// The order is fixed: save, replace, reload. Saving the running game after the replacement would
// write the old game over the imported one.
void SaveTransferControls::ReplaceAndRestart(const ImportedGame& game) {
    // The backup holds the game as it is this moment, not as of the last automatic save.
    Core::Saving::PlayerDataLogic::SavePlayer();
    const auto replaced = SaveTransfer::ReplaceStoredGame(game);
    // Returns without reloading, so the running game carries on and the player sees the reason.
    if (!replaced.done) {
        Tell(replaced.problem);
        return;
    }
    Tell("Game imported; starting it.");
    // A fresh main scene reads the imported record and achievements as a start of the game does.
    Engine::Scene& scene = GameObject().GetScene();
    scene.Manager().LoadScene(scene.Name());
}

}  // namespace Stonvik::Transfer
