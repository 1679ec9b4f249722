#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Stonvik {

// On a one-off animation object (a chest bursting open, say): shows the chest picture of an ore, the
// sprite "Chests/<oreName>Chest", from the moment the object starts. The animation's end event calls
// DestroyAnimation to remove the object.
class ReSkinAnimation : public Engine::Component {
  public:
    std::string oreName;

    // The picture name the animation wears for `ore`.
    static std::string ChestSprite(const std::string& ore) {
        std::string name;
        WriteChestSprite(ore, name);
        return name;
    }
    // The same into `name`, reusing its storage.
    static void WriteChestSprite(const std::string& ore, std::string& name) {
        name.assign("Chests/");
        name += ore;
        name += "Chest";
    }

    void DestroyAnimation();

  protected:
    void Start() override;

  private:
    // Kept, so a chest that comes back again and again builds its picture name in place.
    std::string skinName;
};

}  // namespace Stonvik
