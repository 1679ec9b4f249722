/*
 * Reads members of a saved JSON object into plain C++ values, putting defaults in place of what it
 * cannot use. The typed readers look a member up through Member and then convert it. A missing
 * member quietly becomes the default, while one of the wrong kind is logged and read as the value
 * it plainly holds, or else as the default. Scope objects maintain one shared path, which tells
 * the warnings which nested record is being read.
 */
#include "game/core/saving/JsonFields.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/platform/Log.h"

namespace Stonvik::Core::Saving {

namespace {

// The dotted path of the nested records being read ("wheelData"), main thread only like the load.
std::string& ScopePath() {
    static std::string path;
    return path;
}

std::string KindName(const nlohmann::ordered_json& member) {
    if (member.is_null()) {
        return "null";
    }
    if (member.is_boolean()) {
        return "a boolean";
    }
    // Must come before the general number test, which is also true for whole numbers.
    if (member.is_number_integer()) {
        return "a whole number";
    }
    if (member.is_number()) {
        return "a number";
    }
    if (member.is_string()) {
        return "a text";
    }
    return member.is_array() ? "a list" : "an object";
}

// A short view of the value for the log; a damaged member may be megabytes long.
std::string Excerpt(const nlohmann::ordered_json& member) {
    if (member.is_object() || member.is_array() || member.is_null()) {
        return "";
    }
    std::string text = member.dump();
    constexpr std::size_t shown = 40;
    // The limit counts the dumped form, so the quotes around a text are included.
    if (text.size() > shown) {
        text = text.substr(0, shown) + "...";
    }
    return " " + text;
}

// Accepts a text only if all of it is one 64-bit number: "-12" works, while "12.5", " 12", "+12"
// and an empty text give nothing.
std::optional<int64_t> WholeNumberText(const std::string& text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> RealNumberText(const std::string& text) {
    // strtod skips leading spaces by itself, so they are refused here; trailing characters, as in
    // "1.5x", are caught by the end check below.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) {
        return std::nullopt;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // "nan", "inf" and overflowing texts are no amount this game wrote.
    if (end != text.c_str() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

// The old length is stored before the name is added. Inside a scope "wheelData", the member
// "countLevel" is reported as "wheelData.countLevel".
JsonFields::Scope::Scope(std::string_view name) : previousLength(ScopePath().size()) {
    ScopePath().append(name).append(".");
}

// Cutting back to the stored length is only right if scopes end in the reverse order of their
// creation, as local variables do.
JsonFields::Scope::~Scope() {
    ScopePath().resize(previousLength);
}

// The pointer leads into `object` and is valid only while that object lives unchanged. A member
// that holds JSON null is found, not missing, so the readers report it.
const nlohmann::ordered_json* JsonFields::Member(const nlohmann::ordered_json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

void JsonFields::Report(std::string_view key, const nlohmann::ordered_json& member, std::string_view wanted,
                        const std::string& readAs) {
    Engine::Log::Warning("Saved game: member \"" + ScopePath() + std::string(key) + "\" holds " +
                         KindName(member) + Excerpt(member) + ", not " + std::string(wanted) + "; read as " +
                         readAs);
}

std::optional<int64_t> JsonFields::WholeNumber(const nlohmann::ordered_json& member) {
    // Unsigned values come first because the integer test below is true for them too, and one
    // above the signed maximum would not survive the conversion to int64_t.
    if (member.is_number_unsigned()) {
        const auto value = member.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int64_t>(value);
    }
    if (member.is_number_integer()) {
        return member.get<int64_t>();
    }
    if (member.is_string()) {
        return WholeNumberText(member.get_ref<const std::string&>());
    }
    // A number with a fraction part ends here, even 3.0, so the whole-number readers give 0 for
    // it.
    return std::nullopt;
}

std::optional<double> JsonFields::RealNumber(const nlohmann::ordered_json& member) {
    if (member.is_number()) {
        return member.get<double>();
    }
    if (member.is_string()) {
        return RealNumberText(member.get_ref<const std::string&>());
    }
    return std::nullopt;
}

int64_t JsonFields::Long(const nlohmann::ordered_json& object, std::string_view key) {
    const auto* member = Member(object, key);
    if (member == nullptr) {
        return 0;
    }
    const auto value = WholeNumber(*member);
    // Warns in two cases: the text "42" is the wrong kind but still gives 42, and a value that
    // cannot be converted gives 0.
    if (!member->is_number_integer() || !value) {
        Report(key, *member, "a 64-bit whole number", value ? std::to_string(*value) : "0");
    }
    return value.value_or(0);
}

int32_t JsonFields::Int(const nlohmann::ordered_json& object, std::string_view key) {
    const auto* member = Member(object, key);
    if (member == nullptr) {
        return 0;
    }
    const auto whole = WholeNumber(*member);
    // Out-of-range values become 0 rather than the nearest limit: 3000000000 fits 64 bits but is
    // read as 0 here.
    const bool fits = whole.has_value() && *whole >= std::numeric_limits<int32_t>::min() &&
                      *whole <= std::numeric_limits<int32_t>::max();
    const int32_t value = fits ? static_cast<int32_t>(*whole) : 0;
    if (!member->is_number_integer() || !fits) {
        Report(key, *member, "a 32-bit whole number", std::to_string(value));
    }
    return value;
}

double JsonFields::Double(const nlohmann::ordered_json& object, std::string_view key) {
    const auto* member = Member(object, key);
    if (member == nullptr) {
        return 0.0;
    }
    const auto value = RealNumber(*member);
    if (!member->is_number() || !value) {
        // A value that is present although the member is no number can only have come from a text,
        // so get<std::string> matches the stored type.
        Report(key, *member, "a number", value ? member->get<std::string>() : "0");
    }
    return value.value_or(0.0);
}

float JsonFields::Float(const nlohmann::ordered_json& object, std::string_view key) {
    const auto* member = Member(object, key);
    if (member == nullptr) {
        return 0.0f;
    }
    auto value = RealNumber(*member);
    // A double beyond the float range has no float value; it is not a number this game wrote.
    if (value && std::fabs(*value) > std::numeric_limits<float>::max()) {
        value.reset();
    }
    // A number such as 1e39 lost its value just above, so it is reported with "0" and never
    // reaches the text branch.
    if (!member->is_number() || !value) {
        Report(key, *member, "a 32-bit number", value ? member->get<std::string>() : "0");
    }
    return static_cast<float>(value.value_or(0.0));
}

bool JsonFields::Bool(const nlohmann::ordered_json& object, std::string_view key) {
    const auto* member = Member(object, key);
    if (member == nullptr) {
        return false;
    }
    if (member->is_boolean()) {
        return member->get<bool>();
    }
    // From here on the member is not a boolean, so a warning follows even when its meaning is
    // clear: 1 and "true" give true, 0 and "false" give false, and anything else, such as 2 or
    // "yes", gives false.
    std::optional<bool> value;
    if (member->is_number_integer() && (*member == 0 || *member == 1)) {
        value = *member == 1;
    } else if (member->is_string() && (*member == "true" || *member == "false")) {
        value = *member == "true";
    }
    Report(key, *member, "a boolean", value && *value ? "true" : "false");
    return value.value_or(false);
}

// Lets the caller tell an absent text from an empty one. Null, booleans, fractions, lists and
// objects are reported and count as absent.
std::optional<std::string> JsonFields::OptionalText(const nlohmann::ordered_json& object,
                                                    std::string_view key) {
    const auto* member = Member(object, key);
    if (member == nullptr) {
        return std::nullopt;
    }
    if (member->is_string()) {
        const auto& text = member->get_ref<const std::string&>();
        if (text.size() <= MaxTextLength) {
            return text;
        }
        // Logged directly because the kind is right and only the length is wrong, which Report
        // could not express.
        Engine::Log::Warning("Saved game: member \"" + ScopePath() + std::string(key) + "\" is a text of " +
                             std::to_string(text.size()) + " characters, more than " +
                             std::to_string(MaxTextLength) + "; read as absent");
        return std::nullopt;
    }
    // A whole number is taken as its digits, so 7 becomes "7", with a warning.
    if (member->is_number_integer()) {
        std::string text = member->dump();
        Report(key, *member, "a text", "\"" + text + "\"");
        return text;
    }
    Report(key, *member, "a text", "absent");
    return std::nullopt;
}

// Absent and empty texts look the same here; OptionalText keeps them apart.
std::string JsonFields::Text(const nlohmann::ordered_json& object, std::string_view key) {
    return OptionalText(object, key).value_or("");
}

const nlohmann::ordered_json& JsonFields::Object(const nlohmann::ordered_json& object, std::string_view key) {
    // Being static, the empty object can be returned by reference. Reading members from it finds
    // nothing, so a missing or damaged record gives defaults without a further warning for each
    // member.
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    const auto* member = Member(object, key);
    if (member == nullptr) {
        return empty;
    }
    if (!member->is_object()) {
        Report(key, *member, "an object", "an object of defaults");
        return empty;
    }
    // This reference points into the argument, so the parsed document must outlive its use.
    return *member;
}

}  // namespace Stonvik::Core::Saving
