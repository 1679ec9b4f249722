#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Stonvik::Config {

// Where the tuning document is fetched from. The address is a setting, taken from the first of: the
// command line (--config-url), the environment variable GRAVELMOOR_CONFIG_URL, the "configUrl" member of
// "settings.json" in the data folder. With none set the game makes no request at all.
class ConfigServerAddress {
  public:
    static constexpr std::string_view EnvironmentVariable = "GRAVELMOOR_CONFIG_URL";
    static constexpr std::string_view SettingsFileName = "settings.json";
    static constexpr std::string_view SettingsKey = "configUrl";

    struct Choice {
        // The server's address as set (its root), or empty when none is set.
        std::string address;
        // Which setting gave it, or why there is none, for the log.
        std::string origin;
    };

    // The address to use; the data folder must already be chosen.
    static Choice Resolve(const std::optional<std::string>& commandLine);
    // The document's URL at the root of the address: "http://host:8080" and "http://host:8080/" both
    // give "http://host:8080/ABTestDefaultValues.json".
    static std::string DocumentUrl(std::string_view address);

  private:
    static std::optional<std::string> FromSettingsFile(const std::filesystem::path& file);
};

}  // namespace Stonvik::Config
