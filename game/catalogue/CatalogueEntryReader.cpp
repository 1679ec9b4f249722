/*
 * Checks and converts the fields of one JSON object. Has decides whether a field counts as
 * present; the required reads go through Field, which throws when it is not, while the optional
 * reads ask Has first and return their default. A value that is present but has the wrong type
 * throws in either case, with the key quoted in the message.
 */
#include "game/catalogue/CatalogueEntryReader.h"

#include <cmath>
#include <limits>

namespace Stonvik::Core {

namespace {
std::string Quoted(const char* key) {
    return std::string("\"") + key + "\"";
}
}  // namespace

// Only a reference to the entry is kept, so the JSON document must outlive the reader.
CatalogueEntryReader::CatalogueEntryReader(const nlohmann::json& entry) : entry(entry) {
    if (!entry.is_object()) {
        throw MalformedCatalogueEntry("it is not an object");
    }
}

bool CatalogueEntryReader::Has(const char* key) const {
    const auto found = entry.find(key);
    // An explicit null counts as missing, so an optional field set to null gives its default.
    return found != entry.end() && !found->is_null();
}

const nlohmann::json& CatalogueEntryReader::Field(const char* key) const {
    if (!Has(key)) {
        throw MalformedCatalogueEntry(Quoted(key) + " is missing");
    }
    return entry.at(key);
}

std::string CatalogueEntryReader::RequiredText(const char* key) const {
    const auto& field = Field(key);
    if (!field.is_string() || field.get_ref<const std::string&>().empty()) {
        throw MalformedCatalogueEntry(Quoted(key) + " is not a non-empty text");
    }
    return field.get<std::string>();
}

std::string CatalogueEntryReader::OptionalText(const char* key) const {
    if (!Has(key)) {
        return {};
    }
    const auto& field = entry.at(key);
    if (!field.is_string()) {
        throw MalformedCatalogueEntry(Quoted(key) + " is not a text");
    }
    return field.get<std::string>();
}

std::int64_t CatalogueEntryReader::RequiredWholeNumber(const char* key, std::int64_t minimum) const {
    const auto& field = Field(key);
    // An unsigned value above the int64 maximum would turn negative in the conversion below, so it
    // is refused here. A number written as 5.0 is stored as floating point and is refused too.
    if (!field.is_number_integer() ||
        (field.is_number_unsigned() &&
         field.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
        throw MalformedCatalogueEntry(Quoted(key) + " is not a whole number");
    }
    const auto number = field.get<std::int64_t>();
    if (number < minimum) {
        throw MalformedCatalogueEntry(Quoted(key) + " is below " + std::to_string(minimum));
    }
    return number;
}

float CatalogueEntryReader::RequiredPositiveFloat(const char* key) const {
    const auto& field = Field(key);
    if (!field.is_number()) {
        throw MalformedCatalogueEntry(Quoted(key) + " is not a number");
    }
    // The range is checked after narrowing to float, because a positive double such as 1e-50
    // becomes 0 as a float and must not pass as positive.
    const auto number = static_cast<float>(field.get<double>());
    if (!std::isfinite(number) || number <= 0) {
        throw MalformedCatalogueEntry(Quoted(key) + " is not a positive number");
    }
    return number;
}

bool CatalogueEntryReader::OptionalBool(const char* key, bool fallback) const {
    if (!Has(key)) {
        return fallback;
    }
    const auto& field = entry.at(key);
    if (!field.is_boolean()) {
        throw MalformedCatalogueEntry(Quoted(key) + " is not true or false");
    }
    return field.get<bool>();
}

}  // namespace Stonvik::Core
