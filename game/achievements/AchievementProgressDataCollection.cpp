/*
 * Turns a list of id and value pairs into indented JSON and back. Reading is strict about the
 * outer shape and lenient inside it: a text without the expected list yields nothing, while a bad
 * entry costs only itself and adds a line to the caller's problems. Numbers that do not fit 32
 * signed bits count as bad and are not cut down.
 */
#include "game/achievements/AchievementProgressDataCollection.h"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace Stonvik::Achievements {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

std::optional<int> ReadWholeNumber(const json& entry, const char* key) {
    const auto found = entry.find(key);
    // A float such as 5.0 or a quoted "5" fails this test; negative and non-negative integers both
    // pass.
    if (found == entry.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    // The parser stores non-negative integers as unsigned, so they are compared in that type:
    // 3000000000 is rejected here and never wraps to a negative int.
    if (found->is_number_unsigned()) {
        const auto number = found->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(number);
    }
    const auto number = found->get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

}  // namespace

std::string AchievementProgressDataCollection::ToJson() const {
    // Starting from an array makes an empty list come out as [] and not null.
    ordered_json list = ordered_json::array();
    for (const auto& entry : achievementProgressList) {
        ordered_json item;
        item["id"] = entry.id;
        item["value"] = entry.value;
        list.push_back(std::move(item));
    }
    ordered_json document;
    document["achievementProgressList"] = std::move(list);
    return document.dump(4);
}

std::optional<AchievementProgressDataCollection> AchievementProgressDataCollection::Parse(
    std::string_view text, std::vector<std::string>& problems) {
    // With exceptions off, a syntax error comes back as a discarded value.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        return std::nullopt;
    }
    const auto list = document.find("achievementProgressList");
    if (list == document.end() || !list->is_array()) {
        return std::nullopt;
    }
    AchievementProgressDataCollection collection;
    for (std::size_t position = 0; position < list->size(); ++position) {
        const json& entry = (*list)[position];
        const auto id = entry.is_object() ? ReadWholeNumber(entry, "id") : std::nullopt;
        const auto value = entry.is_object() ? ReadWholeNumber(entry, "value") : std::nullopt;
        if (!id || !value) {
            problems.push_back("entry " + std::to_string(position) +
                               " has no whole-number \"id\" and \"value\"");
            continue;
        }
        collection.achievementProgressList.emplace_back(*id, *value);
    }
    return collection;
}

}  // namespace Stonvik::Achievements
