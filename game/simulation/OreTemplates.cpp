/*
 * Keeps the templates in one map, built on first use, that both registering and finding go
 * through.
 */
#include "game/simulation/OreTemplates.h"

#include <utility>

namespace Stonvik {

std::map<std::string, Engine::Template, std::less<>>& OreTemplates::Library() {
    static std::map<std::string, Engine::Template, std::less<>> library;
    return library;
}

const Engine::Template* OreTemplates::Register(Engine::Template objectTemplate) {
    auto& library = Library();
    auto found = library.find(objectTemplate.name);
    if (found != library.end()) {
        // Only the recipe changes, so pointers handed out earlier build from the new one.
        found->second.build = std::move(objectTemplate.build);
        return &found->second;
    }
    // Copied first, because the same call moves objectTemplate away.
    std::string key = objectTemplate.name;
    return &library.emplace(std::move(key), std::move(objectTemplate)).first->second;
}

const Engine::Template* OreTemplates::Find(std::string_view name) {
    auto& library = Library();
    auto found = library.find(name);
    return found == library.end() ? nullptr : &found->second;
}

}  // namespace Stonvik
