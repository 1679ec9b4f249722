#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Stonvik::Core {

// A content entry that cannot be used; the message says which field is at fault.
struct MalformedCatalogueEntry : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Typed reads of one entry of a content document. Optional fields that are missing take the given
// default; a missing required field or a value of the wrong type throws MalformedCatalogueEntry.
class CatalogueEntryReader {
  public:
    explicit CatalogueEntryReader(const nlohmann::json& entry);

    std::string RequiredText(const char* key) const;
    std::string OptionalText(const char* key) const;
    std::int64_t RequiredWholeNumber(const char* key, std::int64_t minimum) const;
    float RequiredPositiveFloat(const char* key) const;
    bool OptionalBool(const char* key, bool fallback) const;
    bool Has(const char* key) const;

  private:
    const nlohmann::json& Field(const char* key) const;

    const nlohmann::json& entry;
};

}  // namespace Stonvik::Core
