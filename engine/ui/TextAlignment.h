#pragma once

namespace Engine {

// Where the lines of a label sit in its rectangle.
enum class TextAlignment {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

}  // namespace Engine
