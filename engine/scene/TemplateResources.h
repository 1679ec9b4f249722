#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"

namespace Engine {

// Object templates stored by resource name, for screens that are made on demand (the developers'
// canvas) instead of being part of a scene. Registering a name again replaces its template.
class TemplateResources {
  public:
    static void Register(Template objectTemplate);
    // A copy of the template, or nothing (logged) when no template has this name.
    static std::optional<Template> Load(std::string_view name);
    static bool Exists(std::string_view name);

  private:
    static std::map<std::string, Template, std::less<>>& Library();
};

}  // namespace Engine
