/*
 * Turns a list of children into grid positions by writing straight into their rect transforms.
 * Layout gathers the children that take a cell, asks ColumnCount how many go side by side, then
 * gives cell i column i % columns and row i / columns. Update calls it, so anchors, size or
 * position set by hand on a cell are overwritten at the next layout.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

int GridLayout::ColumnCount(int childCount) const {
    int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows give (7 + 2) / 3 = 3 columns. The outer max keeps an
            // empty grid from yielding 0, which Layout would divide by.
            return std::max(1, (childCount + count - 1) / count);
        case Constraint::Flexible:
            break;
    }
    auto* own = GameObject().GetComponent<RectTransform>();
    float width = own != nullptr ? own->LocalRect().width : 0;
    float step = cellSize.x + spacing.x;
    // The division below needs a positive step; without one, all the children share a single row.
    if (step <= 0) {
        return std::max(1, childCount);
    }
    // The last column needs no spacing after it.
    int fits = static_cast<int>(std::floor((width - padding.x + spacing.x) / step));
    return std::max(1, fits);
}

void GridLayout::ReserveCells() {
    cells.reserve(static_cast<size_t>(GameObject().ChildCount()));
}

void GridLayout::Layout() {
    cells.clear();
    // Room for every child at once: a grid laid out first with all its cells grows the list once.
    cells.reserve(static_cast<size_t>(GameObject().ChildCount()));
    for (int i = 0; i < GameObject().ChildCount(); ++i) {
        SceneObject* child = GameObject().Child(i);
        auto* rect = child->GetComponent<RectTransform>();
        if (child->ActiveSelf() && rect != nullptr) {
            cells.push_back(rect);
        }
    }
    int columns = ColumnCount(static_cast<int>(cells.size()));
    for (size_t i = 0; i < cells.size(); ++i) {
        int column = static_cast<int>(i) % columns;
        int row = static_cast<int>(i) / columns;
        RectTransform& cell = *cells[i];
        cell.anchorMin = {0, 0};
        cell.anchorMax = {0, 0};
        cell.sizeDelta = cellSize;
        // Both anchors sit at the parent's top-left, so this is where the pivot goes; adding pivot
        // * cellSize makes the cell's own corner land on its slot whatever its pivot.
        cell.anchoredPosition = {padding.x + column * (cellSize.x + spacing.x) + cell.pivot.x * cellSize.x,
                                 padding.y + row * (cellSize.y + spacing.y) + cell.pivot.y * cellSize.y};
    }
    if (fitHeightToContent) {
        if (auto* own = GameObject().GetComponent<RectTransform>()) {
            int rows = cells.empty() ? 0 : (static_cast<int>(cells.size()) + columns - 1) / columns;
            // Three rows of 100 with spacing 10 and padding 20 give 20 + 300 + 20 = 340; nothing
            // is added below the last row.
            float height = padding.y + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
            // Height from the anchors' span plus sizeDelta: keep the anchors, set the difference.
            float anchorSpan = 0;
            if (auto* parent = own->ParentRect()) {
                anchorSpan = parent->LocalRect().height * (own->anchorMax.y - own->anchorMin.y);
            }
            own->sizeDelta.y = height - anchorSpan;
        }
    }
}

}  // namespace Engine
