/*
 * Turns the ore document into two lists of shared, read-only ores and answers lookups by name.
 * LoadShipped fetches the text and hands it to Parse, which runs ReadOreList once for the regular
 * ores and once for the event ores. Faults are contained at the level where they occur: a bad
 * entry costs that entry, a bad list costs that list, and an unreadable document gives an empty
 * catalogue.
 */
#include "game/catalogue/OreCatalogue.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "game/catalogue/CatalogueEntryReader.h"

namespace Stonvik::Core {

namespace {

using nlohmann::json;

// The first unusable field throws MalformedCatalogueEntry, which ReadOreList catches for each
// entry, so a half-filled ore never reaches a list. Optional texts that are absent stay empty.
Ore ReadOre(const json& entry) {
    const CatalogueEntryReader reader(entry);
    Ore ore;
    ore.name = reader.RequiredText("name");
    ore.oreValue = reader.RequiredWholeNumber("oreValue", 0);
    ore.requiredTons = reader.RequiredWholeNumber("requiredTons", 0);
    ore.weight = reader.RequiredPositiveFloat("weight");
    ore.sprite = reader.OptionalText("sprite");
    ore.requirementSprite = reader.OptionalText("requirementSprite");
    ore.chestSprite = reader.OptionalText("chestSprite");
    ore.bigOre = reader.OptionalText("bigOre");
    ore.audioClip = reader.OptionalText("audioClip");
    return ore;
}

// Reads one list of the document into `into`, skipping (and logging) entries that cannot be used.
void ReadOreList(const json& document, const char* key, std::string_view sourceName,
                 std::set<std::string>& names, std::vector<std::shared_ptr<const Ore>>& into) {
    // A list that is absent is simply empty and is not logged, unlike one of the wrong type.
    const auto list = document.find(key);
    if (list == document.end()) {
        return;
    }
    if (!list->is_array()) {
        Engine::Log::Error("Ore list \"" + std::string(key) + "\" of " + std::string(sourceName) +
                           " is not a list");
        return;
    }
    for (std::size_t position = 0; position < list->size(); ++position) {
        try {
            Ore ore = ReadOre((*list)[position]);
            // The name is recorded only after the whole entry has been read, so a malformed entry
            // does not block a later good one with the same name. Both lists share the set, so an
            // event ore cannot reuse a regular ore's name.
            if (!names.insert(ore.name).second) {
                throw MalformedCatalogueEntry("the name \"" + ore.name + "\" is already used");
            }
            into.push_back(std::make_shared<const Ore>(std::move(ore)));
        } catch (const MalformedCatalogueEntry& fault) {
            Engine::Log::Warning("Ore " + std::to_string(position) + " of \"" + key + "\" in " +
                                 std::string(sourceName) + " skipped: " + fault.what());
        }
    }
}

// requiredTons keeps its default of 0, so in tonnage mode this ore can be unlocked from the start.
std::shared_ptr<const Ore> PlainStone() {
    Ore stone;
    stone.name = "Stone";
    stone.oreValue = 1;
    stone.weight = 1;
    return std::make_shared<const Ore>(std::move(stone));
}

}  // namespace

OreCatalogue OreCatalogue::LoadShipped() {
    OreCatalogue catalogue;
    if (const auto text = Engine::Resources::LoadText(ResourceName)) {
        catalogue = Parse(*text, ResourceName);
    }
    // Testing the list covers a missing document, a broken one and one whose regular entries were
    // all skipped. Event ores alone do not count.
    if (catalogue.ores.empty()) {
        Engine::Log::Error("No usable ore in " + std::string(ResourceName) +
                           "; playing with plain Stone only");
        catalogue.ores.push_back(PlainStone());
    }
    return catalogue;
}

OreCatalogue OreCatalogue::Parse(std::string_view text, std::string_view sourceName) {
    OreCatalogue catalogue;
    // With exceptions switched off, a syntax error comes back as a discarded value, which the next
    // check tells apart from a document.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Engine::Log::Error("Ore document " + std::string(sourceName) + " is not a JSON object");
        return catalogue;
    }
    std::set<std::string> names;
    ReadOreList(document, "AllAvailableOres", sourceName, names, catalogue.ores);
    ReadOreList(document, "EventOres", sourceName, names, catalogue.eventOres);
    return catalogue;
}

std::shared_ptr<const Ore> OreCatalogue::Find(std::string_view name) const {
    for (const auto* list : {&ores, &eventOres}) {
        for (const auto& ore : *list) {
            if (ore->name == name) {
                return ore;
            }
        }
    }
    return nullptr;
}

int OreCatalogue::Rank(std::string_view name) const {
    // Ranks count only the entries that were kept: if the second of three entries was skipped, the
    // third has rank 1.
    for (std::size_t rank = 0; rank < ores.size(); ++rank) {
        if (ores[rank]->name == name) {
            return static_cast<int>(rank);
        }
    }
    return -1;
}

}  // namespace Stonvik::Core
