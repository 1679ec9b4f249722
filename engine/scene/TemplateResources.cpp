/*
 * Keeps templates by name in one map for the whole program, which Register writes and Load copies
 * from.
 */
#include "engine/scene/TemplateResources.h"

#include "engine/platform/Log.h"

namespace Engine {

std::map<std::string, Template, std::less<>>& TemplateResources::Library() {
    // Built on the first call, so Register also works during static initialisation.
    static std::map<std::string, Template, std::less<>> library;
    return library;
}

void TemplateResources::Register(Template objectTemplate) {
    // Copied, not moved, because the map key and the stored template both need the name.
    std::string name = objectTemplate.name;
    Library()[std::move(name)] = std::move(objectTemplate);
}

std::optional<Template> TemplateResources::Load(std::string_view name) {
    auto found = Library().find(name);
    if (found == Library().end()) {
        Log::Warning("No template resource named \"" + std::string(name) + "\"");
        return std::nullopt;
    }
    return found->second;
}

bool TemplateResources::Exists(std::string_view name) {
    return Library().contains(name);
}

}  // namespace Engine
