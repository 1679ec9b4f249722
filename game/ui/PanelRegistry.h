#pragma once

#include <functional>
#include <vector>

namespace Stonvik::UI {

// Where the upgrade panels sign up to be redrawn after the machine models are replaced (a new crusher,
// a load). The player asks for "redraw every panel" without knowing which panels exist; a panel that
// is not in the scene is simply not signed up.
class PanelRegistry {
  public:
    // Redraw order of the game's panels: the wheel first, then the production line, then the generator.
    static constexpr int WheelPanelOrder = 0;
    static constexpr int LinePanelOrder = 1;
    static constexpr int GeneratorPanelOrder = 2;

    // Signs up a panel's "redraw all my buttons"; lower order redraws first, equal orders in sign-up
    // order. Returns the id to sign off with.
    static int Register(std::function<void()> displayAll, int order);
    // Signs a panel off (when it is destroyed); unknown ids are ignored.
    static void Unregister(int id);
    // Redraws every signed-up panel. A panel may sign up or off while this runs; the change counts from
    // the next call.
    static void RedrawAll();
    static int RegisteredCount();

  private:
    struct Entry {
        int id;
        int order;
        std::function<void()> displayAll;
    };
    static std::vector<Entry>& Entries();
};

}  // namespace Stonvik::UI
