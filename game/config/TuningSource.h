#pragma once

#include <string_view>

namespace Stonvik::Config {

// Where the tuning values in use came from: the configuration server, the asset file (the writable copy
// in the data folder, else the shipped one), the document compiled into the game, or a file named on the
// command line. None until the loading scene has applied a document.
enum class TuningSource { None, Server, Asset, BuiltIn, File };

// "server", "asset", "built-in", "file"; "none" before anything was applied.
constexpr std::string_view TuningSourceName(TuningSource source) {
    switch (source) {
        case TuningSource::Server:
            return "server";
        case TuningSource::Asset:
            return "asset";
        case TuningSource::BuiltIn:
            return "built-in";
        case TuningSource::File:
            return "file";
        case TuningSource::None:
            break;
    }
    return "none";
}

}  // namespace Stonvik::Config
