#include "game/ui/PanelRegistry.h"

#include <algorithm>
#include <deque>
#include <utility>

namespace Stonvik::UI {

std::vector<PanelRegistry::Entry>& PanelRegistry::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

int PanelRegistry::Register(std::function<void()> displayAll, int order) {
    static int nextId = 0;
    auto& entries = Entries();
    const int id = ++nextId;
    // Keep the list sorted by order; a later sign-up with the same order goes after the earlier ones.
    const auto position = std::upper_bound(entries.begin(), entries.end(), order,
                                           [](int value, const Entry& entry) { return value < entry.order; });
    entries.insert(position, Entry{id, order, std::move(displayAll)});
    return id;
}

void PanelRegistry::Unregister(int id) {
    auto& entries = Entries();
    std::erase_if(entries, [id](const Entry& entry) { return entry.id == id; });
}

void PanelRegistry::RedrawAll() {
    // A copy, so a panel that signs off while being redrawn does not disturb the walk. The copies are
    // kept, one per depth of redraws inside redraws, so a redraw in a warm frame (a new crusher's)
    // allocates nothing once the panels have signed up.
    static std::deque<std::vector<Entry>> snapshots;
    static std::size_t depth = 0;
    if (snapshots.size() <= depth) {
        snapshots.emplace_back();
    }
    std::vector<Entry>& snapshot = snapshots[depth];
    snapshot = Entries();
    ++depth;
    for (const Entry& entry : snapshot) {
        if (entry.displayAll) {
            entry.displayAll();
        }
    }
    --depth;
}

int PanelRegistry::RegisteredCount() {
    return static_cast<int>(Entries().size());
}

}  // namespace Stonvik::UI
