/*
 * Turns the wheel document into three lists of shared, read-only wheels. LoadShipped fetches the
 * text and hands it to Parse, which runs ReadWheelList once per list; that calls ReadWheel for
 * each entry and catches the MalformedCatalogueEntry it throws, so a malformed entry costs only
 * itself. The ore catalogue must be loaded first, because ore names are resolved to Ore pointers
 * while reading. One set of names spans the three lists, so a name can be used once in a document.
 */
#include "game/catalogue/WheelCatalogue.h"

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "game/catalogue/CatalogueEntryReader.h"

namespace Stonvik::Core {

namespace {

using nlohmann::json;

// Whether a list's ordinary wheels must name an ore they unlock with: only the regular wheels do;
// premium and event wheels are available by other rules.
enum class OreRequirement { Needed, Optional };

WheelObject ReadWheel(const json& entry, const OreCatalogue& ores, OreRequirement requirement) {
    const CatalogueEntryReader reader(entry);
    WheelObject wheel;
    wheel.name = reader.RequiredText("name");
    wheel.specialCondition = reader.OptionalBool("specialCondition", false);
    wheel.icon = reader.OptionalText("icon");
    wheel.wheelShield = reader.OptionalText("wheelShield");
    wheel.arm = reader.OptionalText("arm");
    wheel.fireAdd = reader.OptionalText("fireAdd");
    wheel.tooth = reader.OptionalText("tooth");
    // An ore that is named must exist, whatever the list or kind of wheel. Leaving it out is
    // refused only for an ordinary wheel of the regular list: the same entry under
    // "AllPremiumWheels" passes with a null requiredOre.
    if (reader.Has("requiredOre")) {
        const std::string oreName = reader.RequiredText("requiredOre");
        wheel.requiredOre = ores.Find(oreName);
        if (wheel.requiredOre == nullptr) {
            throw MalformedCatalogueEntry("its required ore \"" + oreName + "\" is not an ore of the game");
        }
    } else if (!wheel.specialCondition && requirement == OreRequirement::Needed) {
        throw MalformedCatalogueEntry("it needs a \"requiredOre\"");
    }
    if (wheel.specialCondition) {
        const std::string conditionName = reader.RequiredText("conditionType");
        const auto condition = Enums::WheelConditionFromName(conditionName);
        // "None" is in the name table too, so the lookup finds it; it is refused here because it
        // names no condition to finish.
        if (!condition || *condition == Enums::WheelCondition::None) {
            throw MalformedCatalogueEntry("its condition \"" + conditionName + "\" is not a wheel condition");
        }
        wheel.conditionType = *condition;
    }
    return wheel;
}

void ReadWheelList(const json& document, const char* key, std::string_view sourceName,
                   const OreCatalogue& ores, OreRequirement requirement, std::set<std::string>& names,
                   std::vector<std::shared_ptr<const WheelObject>>& into) {
    const auto list = document.find(key);
    // A missing list is allowed and leaves `into` as it was, without a log line.
    if (list == document.end()) {
        return;
    }
    if (!list->is_array()) {
        Engine::Log::Error("Wheel list \"" + std::string(key) + "\" of " + std::string(sourceName) +
                           " is not a list");
        return;
    }
    for (std::size_t position = 0; position < list->size(); ++position) {
        try {
            WheelObject wheel = ReadWheel((*list)[position], ores, requirement);
            // The name is taken only after ReadWheel has succeeded, so a rejected entry does not
            // block a later good one of the same name. Of two good ones, the first stays.
            if (!names.insert(wheel.name).second) {
                throw MalformedCatalogueEntry("the name \"" + wheel.name + "\" is already used");
            }
            into.push_back(std::make_shared<const WheelObject>(std::move(wheel)));
        } catch (const MalformedCatalogueEntry& fault) {
            Engine::Log::Warning("Wheel " + std::to_string(position) + " of \"" + key + "\" in " +
                                 std::string(sourceName) + " skipped: " + fault.what());
        }
    }
}

std::shared_ptr<const WheelObject> PlainWheel(const OreCatalogue& ores) {
    WheelObject wheel;
    wheel.name = "Classic";
    wheel.requiredOre = ores.Ores().empty() ? nullptr : ores.Ores().front();
    return std::make_shared<const WheelObject>(std::move(wheel));
}

}  // namespace

WheelCatalogue WheelCatalogue::LoadShipped(const OreCatalogue& ores) {
    WheelCatalogue catalogue;
    if (const auto text = Engine::Resources::LoadText(ResourceName)) {
        catalogue = Parse(*text, ResourceName, ores);
    }
    if (catalogue.availableWheels.empty()) {
        Engine::Log::Error("No usable wheel in " + std::string(ResourceName) +
                           "; the default wheel look stands in");
        catalogue.availableWheels.push_back(PlainWheel(ores));
    }
    return catalogue;
}

WheelCatalogue WheelCatalogue::Parse(std::string_view text, std::string_view sourceName,
                                     const OreCatalogue& ores) {
    WheelCatalogue catalogue;
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // catches.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Engine::Log::Error("Wheel document " + std::string(sourceName) + " is not a JSON object");
        return catalogue;
    }
    std::set<std::string> names;
    // The order of these calls settles duplicates: a name in both the regular and the event list
    // stays with the regular wheel.
    ReadWheelList(document, "AllAvailableWheels", sourceName, ores, OreRequirement::Needed, names,
                  catalogue.availableWheels);
    ReadWheelList(document, "AllPremiumWheels", sourceName, ores, OreRequirement::Optional, names,
                  catalogue.premiumWheels);
    ReadWheelList(document, "AllEventWheels", sourceName, ores, OreRequirement::Optional, names,
                  catalogue.eventWheels);
    return catalogue;
}

std::shared_ptr<const WheelObject> WheelCatalogue::DefaultWheel() const {
    return availableWheels.empty() ? nullptr : availableWheels.front();
}

}  // namespace Stonvik::Core
