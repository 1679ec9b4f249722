#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Stonvik::Core::Saving {

// Lenient reads of one member of a saved JSON object, so an edited, older or damaged record still
// loads. An absent member reads as its type's default without a word. A member of another kind is read
// when its value means one thing only (12345 for "12345", the text "12345" for 12345, true for 1) and
// otherwise reads as the default; either way the log names the member and says what was read.
class JsonFields {
  public:
    // Longest text member read back: names are short, and money this long is not a sum the game made.
    static constexpr std::size_t MaxTextLength = 1000;

    static int32_t Int(const nlohmann::ordered_json& object, std::string_view key);
    static int64_t Long(const nlohmann::ordered_json& object, std::string_view key);
    static float Float(const nlohmann::ordered_json& object, std::string_view key);
    static double Double(const nlohmann::ordered_json& object, std::string_view key);
    static bool Bool(const nlohmann::ordered_json& object, std::string_view key);
    static std::string Text(const nlohmann::ordered_json& object, std::string_view key);
    // The text member, or nothing when it is absent, unreadable as a text or longer than MaxTextLength.
    static std::optional<std::string> OptionalText(const nlohmann::ordered_json& object,
                                                   std::string_view key);
    // The nested object, or an empty object when absent or not an object.
    static const nlohmann::ordered_json& Object(const nlohmann::ordered_json& object, std::string_view key);

    // Names the nested record being read, so log lines say "wheelData.toothCount". Nests.
    class Scope {
      public:
        explicit Scope(std::string_view name);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        std::size_t previousLength;
    };

  private:
    static const nlohmann::ordered_json* Member(const nlohmann::ordered_json& object, std::string_view key);
    static std::optional<int64_t> WholeNumber(const nlohmann::ordered_json& member);
    static std::optional<double> RealNumber(const nlohmann::ordered_json& member);
    static void Report(std::string_view key, const nlohmann::ordered_json& member, std::string_view wanted,
                       const std::string& readAs);
};

}  // namespace Stonvik::Core::Saving
