/*
 * Finds the configuration server's root address and builds the document's URL from it. Resolve
 * tries three settings in turn and stops at the first non-empty one, so an empty setting counts as
 * unset. The Choice it returns pairs the address with a text for the log, which gives the reason
 * when no address is found.
 */
#include "game/config/ConfigServerAddress.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/platform/FileText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace Stonvik::Config {

namespace {
constexpr std::string_view kDocumentName = "ABTestDefaultValues.json";
}

ConfigServerAddress::Choice ConfigServerAddress::Resolve(const std::optional<std::string>& commandLine) {
    if (commandLine && !commandLine->empty()) {
        return {*commandLine, "the command line (--config-url)"};
    }
    // getenv needs a null-terminated name, which a string_view does not promise, hence the
    // std::string copy.
    const std::string variable(EnvironmentVariable);
    if (const char* value = std::getenv(variable.c_str()); value != nullptr && value[0] != '\0') {
        return {value, "the environment variable " + variable};
    }
    const std::filesystem::path file = Engine::Paths::PersistentDataPath() / SettingsFileName;
    if (auto address = FromSettingsFile(file); address && !address->empty()) {
        return {*address,
                "the setting \"" + std::string(SettingsKey) + "\" of " + std::string(SettingsFileName)};
    }
    return {"", "no configuration server is set (--config-url, " + variable + " or \"" +
                    std::string(SettingsKey) + "\" in " + std::string(SettingsFileName) +
                    " of the data folder)"};
}

std::string ConfigServerAddress::DocumentUrl(std::string_view address) {
    std::string root(address);
    while (!root.empty() && root.back() == '/') {
        root.pop_back();
    }
    return root + "/" + std::string(kDocumentName);
}

std::optional<std::string> ConfigServerAddress::FromSettingsFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return std::nullopt;
    }
    const std::optional<std::string> text = Engine::FileText::Read(file);
    // With exceptions turned off, malformed text parses to a discarded value. An unreadable file
    // gets the same value, so the one is_object test covers both, and also valid JSON of another
    // kind such as [].
    const nlohmann::json settings = text ? nlohmann::json::parse(*text, nullptr, false)
                                         : nlohmann::json(nlohmann::json::value_t::discarded);
    if (!settings.is_object()) {
        Engine::Log::Warning("The settings file " + file.filename().string() +
                             " is not a JSON object; its configuration server is ignored");
        return std::nullopt;
    }
    const auto value = settings.find(SettingsKey);
    if (value == settings.end() || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

}  // namespace Stonvik::Config
