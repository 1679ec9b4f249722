/*
 * Turns the definitions document into a list of achievements, in document order. The Read helpers
 * fetch one field each and throw MalformedDefinition when it cannot be used; ReadDefinition puts a
 * whole entry together from them, and Parse catches the exception for each entry, so one bad
 * definition costs only itself. Only a document of the wrong overall shape makes Parse return
 * nothing.
 */
#include "game/achievements/AchievementCollection.h"

#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace Stonvik::Achievements {

namespace {

using nlohmann::json;

// A definition that cannot be used; the message names the field at fault.
struct MalformedDefinition : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The fallback stands in for a missing key only: a null, a text or 25.0 is refused, as is anything
// that does not fit 32 bits, such as 2147483648.
int ReadInt(const json& entry, const char* key, int fallback) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        return fallback;
    }
    if (!found->is_number_integer()) {
        throw MalformedDefinition(std::string("\"") + key + "\" is not a whole number");
    }
    const auto number = found->get<std::int64_t>();
    // Unsigned numbers are compared in their own type, because one too big for 64 signed bits
    // would wrap: 18446744073709551615 turns into -1 and would pass the check below.
    if (found->is_number_unsigned() &&
        found->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) {
        throw MalformedDefinition(std::string("\"") + key + "\" is out of range");
    }
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        throw MalformedDefinition(std::string("\"") + key + "\" is out of range");
    }
    return static_cast<int>(number);
}

bool ReadBool(const json& entry, const char* key, bool fallback) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        return fallback;
    }
    if (!found->is_boolean()) {
        throw MalformedDefinition(std::string("\"") + key + "\" is not true or false");
    }
    return found->get<bool>();
}

// Unlike the number and boolean readers, this one treats null like a missing key and gives an
// empty text.
std::string ReadText(const json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || found->is_null()) {
        return {};
    }
    if (!found->is_string()) {
        throw MalformedDefinition(std::string("\"") + key + "\" is not a text");
    }
    return found->get<std::string>();
}

Achievement ReadDefinition(const json& entry) {
    if (!entry.is_object()) {
        throw MalformedDefinition("it is not an object");
    }
    if (!entry.contains("id")) {
        throw MalformedDefinition("it has no \"id\"");
    }
    // The key is known to be present here, so the fallback 0 is never used.
    const int id = ReadInt(entry, "id", 0);
    std::string title = ReadText(entry, "title");
    // Catches a missing, null or empty title alike.
    if (title.empty()) {
        throw MalformedDefinition("it has no \"title\"");
    }
    // The picture reference itself is not stored in the document; only its path is.
    return Achievement(id, std::move(title), "", ReadInt(entry, "value", 0), ReadText(entry, "description"),
                       ReadInt(entry, "neededValue", 25), ReadBool(entry, "displayAsPercentage", false),
                       ReadInt(entry, "points", 10), ReadBool(entry, "secret", false),
                       ReadText(entry, "iconPath"));
}

}  // namespace

// An empty "AchievementList" is still a valid document and gives an empty collection, not nullopt.
std::optional<AchievementCollection> AchievementCollection::Parse(std::string_view text,
                                                                  std::string_view sourceName) {
    // With exceptions turned off, bad JSON comes back as a discarded value, which is tested next.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        Engine::Log::Error("Achievement definitions " + std::string(sourceName) + " are not valid JSON");
        return std::nullopt;
    }
    // The order matters: operator[] on a const json needs the key to exist, so contains must come
    // first.
    if (!document.is_object() || !document.contains("AchievementList") ||
        !document["AchievementList"].is_array()) {
        Engine::Log::Error("Achievement definitions " + std::string(sourceName) +
                           " have no \"AchievementList\" array");
        return std::nullopt;
    }
    AchievementCollection collection;
    std::set<int> ids;
    std::set<std::string> titles;
    const json& list = document["AchievementList"];
    for (std::size_t position = 0; position < list.size(); ++position) {
        try {
            Achievement achievement = ReadDefinition(list[position]);
            // The id is claimed before the title is checked, so an entry refused for its title
            // still keeps its id from later entries.
            if (!ids.insert(achievement.id).second) {
                throw MalformedDefinition("its id " + std::to_string(achievement.id) + " is already used");
            }
            if (!titles.insert(achievement.title).second) {
                throw MalformedDefinition("its title \"" + achievement.title + "\" is already used");
            }
            // Moved only after both checks, since the messages and the sets read its id and title.
            collection.AchievementList.push_back(std::move(achievement));
        } catch (const MalformedDefinition& fault) {
            // Positions count from 0, so the first entry in the array is reported as 0.
            Engine::Log::Warning("Achievement definition " + std::to_string(position) + " of " +
                                 std::string(sourceName) + " skipped: " + fault.what());
        }
    }
    return collection;
}

}  // namespace Stonvik::Achievements
