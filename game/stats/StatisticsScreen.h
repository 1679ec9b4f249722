#pragma once

#include <string>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Label.h"

namespace Stonvik::Core {
class Player;
}

namespace Stonvik::Stats {

// The statistics panel: the player's lifetime figures, one line each, refreshed twice a second while the
// panel is open. Amounts follow the chosen number notation.
class StatisticsScreen : public Engine::Component {
  public:
    struct Line {
        std::string name;
        std::string value;
    };

    Engine::Handle<Engine::Label> names;
    Engine::Handle<Engine::Label> values;
    // The tonnage of each ore crushed so far, in two columns of names and tons.
    Engine::Handle<Engine::Label> oreNames;
    Engine::Handle<Engine::Label> oreTons;

    // The general figures, in the order shown.
    static std::vector<Line> Lines(const Core::Player& player);
    // Tons per ore in the order of the ore list (ores never crushed left out), then any other ore.
    static std::vector<Line> OreLines(const Core::Player& player);
    // "0 s", "59 s", "1 min 5 s", "2 h 3 min", "3 d 4 h".
    static std::string Duration(double seconds);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Engine::Routine Refresh();
    void Show();

    Engine::RoutineHandle refreshing;
    // The columns being written and one figure's text, kept between refreshes.
    struct Columns {
        std::string namesColumn;
        std::string valuesColumn;
        std::string value;
    } text;
};

}  // namespace Stonvik::Stats
