#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/BigInteger.h"

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

namespace Stonvik::UI {

// Small "+N" texts that rise and fade over the collect zone as shards are paid. What the line earned
// is summed over a short window into one text, so a flood of shards reads as one growing number, not a
// blur; the texts come from a fixed pool, so paying shards never creates objects.
class CollectPopups : public Engine::Component {
  public:
    static constexpr int PoolSize = 6;
    // Earnings are summed over this long before one text shows them.
    static constexpr float GatherSeconds = 0.35f;
    // How long a text rises and fades, and how far it rises (reference pixels).
    static constexpr float LifeSeconds = 1.1f;
    static constexpr float RisePixels = 110;
    // Where a text starts, in reference pixels left of the collect zone's centre.
    static constexpr Engine::Vector2 LeftOfZone{240, 0};

    // The pooled labels, children of this object (made by the scene).
    std::array<Engine::Handle<Engine::Label>, PoolSize> texts;

    // Texts shown since the scene started, and the money they showed, for tests.
    int64_t Shown() const { return shown; }
    uint64_t MoneyShown() const { return moneyShown; }

  protected:
    void Start() override;
    void Update() override;

  private:
    struct Flight {
        float age = 0;
        bool flying = false;
        Engine::Vector2 from;
    };

    void Launch(uint64_t money);
    void Fly(int index, float seconds);
    bool ZoneOnCanvas(Engine::Vector2& where) const;

    Engine::Handle<Engine::SceneObject> zone;
    std::array<Flight, PoolSize> flights;
    int next = 0;
    float gathered = 0;
    uint64_t seenEarnings = 0;
    int64_t shown = 0;
    uint64_t moneyShown = 0;
    // The amount and text of the latest launch, kept so that writing them reuses their storage.
    Engine::BigInteger amount;
    std::string text;
};

}  // namespace Stonvik::UI
