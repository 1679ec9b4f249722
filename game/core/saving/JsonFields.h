#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Stonvik::Core::Saving {

// Lenient reads of one member of a saved JSON object: a member that is absent, or holds a value of
// another kind or out of range, reads as the type's default, so an edited or older record still loads.
class JsonFields {
  public:
    static int32_t Int(const nlohmann::ordered_json& object, std::string_view key);
    static int64_t Long(const nlohmann::ordered_json& object, std::string_view key);
    static float Float(const nlohmann::ordered_json& object, std::string_view key);
    static double Double(const nlohmann::ordered_json& object, std::string_view key);
    static bool Bool(const nlohmann::ordered_json& object, std::string_view key);
    static std::string Text(const nlohmann::ordered_json& object, std::string_view key);
    // The text member, or nothing when the member is absent or not a text.
    static std::optional<std::string> OptionalText(const nlohmann::ordered_json& object,
                                                   std::string_view key);
    // The nested object, or an empty object when absent or not an object.
    static const nlohmann::ordered_json& Object(const nlohmann::ordered_json& object, std::string_view key);

  private:
    static const nlohmann::ordered_json* Member(const nlohmann::ordered_json& object, std::string_view key);
};

}  // namespace Stonvik::Core::Saving
