#include "game/core/saving/JsonFields.h"

#include <cmath>
#include <limits>

namespace Stonvik::Core::Saving {

const nlohmann::ordered_json* JsonFields::Member(const nlohmann::ordered_json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

int64_t JsonFields::Long(const nlohmann::ordered_json& object, std::string_view key) {
    const auto* member = Member(object, key);
    if (member == nullptr) {
        return 0;
    }
    if (member->is_number_unsigned()) {
        const auto value = member->get<uint64_t>();
        return value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                   ? 0
                   : static_cast<int64_t>(value);
    }
    return member->is_number_integer() ? member->get<int64_t>() : 0;
}

int32_t JsonFields::Int(const nlohmann::ordered_json& object, std::string_view key) {
    const int64_t value = Long(object, key);
    const bool fits =
        value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
    return fits ? static_cast<int32_t>(value) : 0;
}

double JsonFields::Double(const nlohmann::ordered_json& object, std::string_view key) {
    const auto* member = Member(object, key);
    return member != nullptr && member->is_number() ? member->get<double>() : 0.0;
}

float JsonFields::Float(const nlohmann::ordered_json& object, std::string_view key) {
    const double value = Double(object, key);
    // A double beyond the float range has no float value; it is not a number this game wrote.
    const bool fits = std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max();
    return fits ? static_cast<float>(value) : 0.0f;
}

bool JsonFields::Bool(const nlohmann::ordered_json& object, std::string_view key) {
    const auto* member = Member(object, key);
    return member != nullptr && member->is_boolean() && member->get<bool>();
}

std::optional<std::string> JsonFields::OptionalText(const nlohmann::ordered_json& object,
                                                    std::string_view key) {
    const auto* member = Member(object, key);
    if (member == nullptr || !member->is_string()) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

std::string JsonFields::Text(const nlohmann::ordered_json& object, std::string_view key) {
    return OptionalText(object, key).value_or("");
}

const nlohmann::ordered_json& JsonFields::Object(const nlohmann::ordered_json& object, std::string_view key) {
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    const auto* member = Member(object, key);
    return member != nullptr && member->is_object() ? *member : empty;
}

}  // namespace Stonvik::Core::Saving
