/*
 * Adds the export and import subcommands to the command line and runs the one that was given. The
 * constructor only registers them; parsing then marks the chosen one and fills in the import
 * source, so RunIfChosen makes sense only after the parse. Results go to stdout and problems to
 * stderr, with exit code 0 or 1.
 */
#include "app/TransferCommands.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include <CLI/CLI.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/transfer/SaveText.h"
#include "game/transfer/SaveTransfer.h"

namespace Stonvik {

namespace {

// At most one byte more than a save line may be, so a huge file is refused without reading it whole.
std::optional<std::string> ReadBounded(std::istream& in) {
    std::string text;
    // The extra byte lets a text that is too long be told from one of exactly the greatest length.
    text.resize(Transfer::SaveText::MaxTextBytes + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Input shorter than the buffer sets the end and fail flags but not the bad flag, so it is not
    // an error here; gcount then gives the real length.
    if (in.bad()) {
        return std::nullopt;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

std::optional<std::string> ReadSource(const std::string& source) {
    if (source == "-") {
        return ReadBounded(std::cin);
    }
    std::ifstream file(source, std::ios::binary);
    // On some platforms a directory opens as a stream without an error, so it is ruled out
    // separately.
    if (!file || std::filesystem::is_directory(source)) {
        return std::nullopt;
    }
    return ReadBounded(file);
}

void UseDataFolder(const std::optional<std::string>& dataDir) {
    if (dataDir) {
        std::filesystem::create_directories(*dataDir);
        Engine::Paths::SetPersistentDataPath(*dataDir);
    }
}

}  // namespace

TransferCommands::TransferCommands(CLI::App& app) {
    exportCommand =
        app.add_subcommand("export", "Print the saved game of the data folder as one line of text");
    // Lets options of the main command, such as --data-dir, also stand after the subcommand's
    // name.
    exportCommand->fallthrough();
    importCommand = app.add_subcommand(
        "import",
        "Replace the saved game of the data folder with an exported line (the old game is kept "
        "as a backup); close the game first");
    // The parser keeps a reference to importSource and writes to it during the parse, so this
    // object must stay alive and in place until then.
    importCommand->add_option("source", importSource, "File holding the line, or - to read it from stdin")
        ->required();
    importCommand->fallthrough();
}

std::optional<int> TransferCommands::RunIfChosen(const std::optional<std::string>& dataDir) const {
    if (!exportCommand->parsed() && !importCommand->parsed()) {
        return std::nullopt;
    }
    // The log still goes to the data folder's file; the terminal shows only the line or the answer.
    Engine::Log::SetEchoToStderr(false);
    // Comes before either command runs, since both work on the stored game of the folder set here.
    UseDataFolder(dataDir);
    return exportCommand->parsed() ? RunExport() : RunImport();
}

int TransferCommands::RunExport() const {
    const auto exported = Transfer::SaveTransfer::ExportStoredGame();
    if (!exported.text) {
        std::fprintf(stderr, "%s\n", exported.problem.c_str());
        return 1;
    }
    std::printf("%s\n", exported.text->c_str());
    return 0;
}

// Works in three stages: read the text, check it, replace the stored game. Replacement is
// requested only for a game that the check returned, so unreadable or refused input ends with code
// 1 before that call.
int TransferCommands::RunImport() const {
    const auto text = ReadSource(importSource);
    if (!text) {
        std::fprintf(stderr, "Could not read %s; nothing was changed.\n", importSource.c_str());
        return 1;
    }
    const auto checked = Transfer::SaveTransfer::ReadImport(*text);
    if (!checked.game) {
        std::fprintf(stderr, "Import refused: %s\n", checked.refusal.c_str());
        return 1;
    }
    const auto replaced = Transfer::SaveTransfer::ReplaceStoredGame(*checked.game);
    if (!replaced.done) {
        std::fprintf(stderr, "%s\n", replaced.problem.c_str());
        return 1;
    }
    std::printf("Imported the game into %s.\n", Engine::Paths::PersistentDataPath().string().c_str());
    if (replaced.backup) {
        std::printf("The replaced game is kept in %s (import it to go back).\n",
                    replaced.backup->string().c_str());
    }
    return 0;
}

}  // namespace Stonvik
