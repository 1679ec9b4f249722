#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"

namespace Stonvik {

// The object templates of the ore objects, found by name: an ore definition names its big lump, and the
// lump's break lists its shards. Templates live for the whole process, so pointers to them stay valid;
// registering a name again replaces that template's recipe in place.
class OreTemplates {
  public:
    static const Engine::Template* Register(Engine::Template objectTemplate);
    // nullptr when no template has this name.
    static const Engine::Template* Find(std::string_view name);

  private:
    static std::map<std::string, Engine::Template, std::less<>>& Library();
};

}  // namespace Stonvik
