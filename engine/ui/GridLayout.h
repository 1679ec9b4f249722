#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

class RectTransform;

// Places the active children of its object in a grid of equal cells, left to right, then top to bottom,
// starting at the top-left corner inside the padding (ore slots, wheel slots, achievement rows). The number
// of columns follows the width (Flexible), or is fixed, or follows a fixed number of rows. Inactive
// children and children without a RectTransform take no cell. Optionally grows its own height to fit its
// rows, so a scroll view knows how far its content reaches.
class GridLayout : public Component {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Vector2 padding{0, 0};  // left and top
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;
    bool fitHeightToContent = false;

    // Positions the children now; also done every frame.
    void Layout();
    // Room for laying out every child there is now, so the first layout of a grid filled while hidden
    // allocates nothing.
    void ReserveCells();
    // How many columns the present children use.
    int ColumnCount(int childCount) const;

  protected:
    void Update() override { Layout(); }

  private:
    // The cells of the last layout, kept so that laying out every frame allocates nothing.
    std::vector<RectTransform*> cells;
};

}  // namespace Engine
