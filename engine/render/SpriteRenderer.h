#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace Engine {

// A picture drawn in the world at its object's pose. The sprite is named by its asset path without
// extension ("Wheels/Default/Shield"); the renderer looks it up and rasterises it at the drawn size.
// Headless the state is all there is, so tests read what the player would see.
class SpriteRenderer : public Component {
  public:
    const std::string& Sprite() const { return sprite; }
    // Copied into the name the renderer keeps, so setting one no longer than before allocates nothing.
    void SetSprite(std::string_view name) { sprite.assign(name); }

    Engine::Color Color() const { return color; }
    void SetColor(Engine::Color value) { color = value; }

    // Size of the picture in world units before the object's scale (1 x 1 unless told).
    Vector2 Size() const { return size; }
    void SetSize(Vector2 value) { size = value; }

    // Higher orders draw over lower ones.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }

    // Drawn this frame: the component is active and enabled and has a sprite.
    bool Visible() const { return IsActiveAndEnabled() && !sprite.empty(); }

  private:
    std::string sprite;
    Engine::Color color = Engine::Color::White();
    Vector2 size{1, 1};
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace Engine
