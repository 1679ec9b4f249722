#pragma once

#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Stonvik {

class ToothSpawner;

// Owns the sprites of one crusher wheel so that a chosen wheel skin can repaint it, teeth included.
class WheelHolder : public Engine::Component {
  public:
    // Wires the wheel's renderers and its spawner (scene building) and remembers what they show as the
    // defaults a skin without a sprite falls back to.
    void Bind(Engine::SpriteRenderer* shield, Engine::SpriteRenderer* arm, Engine::SpriteRenderer* fireAdd,
              std::string defaultTooth, ToothSpawner* spawner);

    // Repaints the wheel; an empty sprite name means the wheel's default one.
    void ChangeWheelGraphics(const std::string& shield, const std::string& fireAdd,
                             const std::string& wheelArm, const std::string& tooth);
    // A newly built visible tooth: it wears the current tooth sprite.
    void AddTooth(Engine::SpriteRenderer* renderer);
    // Room for this many teeth, so adding them allocates nothing.
    void ReserveTeeth(int count) { _Teeth.reserve(static_cast<std::size_t>(count)); }
    void ClearTeethCollection();

    const std::string& CurrentTooth() const { return _CurrentTooth; }
    int TeethCount() const { return static_cast<int>(_Teeth.size()); }

  protected:
    void Start() override;

  private:
    Engine::Handle<Engine::SpriteRenderer> _WheelShield;
    Engine::Handle<Engine::SpriteRenderer> _WheelArm;
    Engine::Handle<Engine::SpriteRenderer> _FireAdd;
    std::string _DefaultTooth;
    Engine::Handle<ToothSpawner> _Spawner;
    std::string _CurrentTooth;
    std::string _DefaultShield;
    std::string _DefaultArm;
    std::string _DefaultFire;
    std::vector<Engine::Handle<Engine::SpriteRenderer>> _Teeth;
};

}  // namespace Stonvik
