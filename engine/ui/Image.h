#pragma once

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/ui/Widget.h"

namespace Engine {

// A picture on a canvas: a sprite by name (a file of assets/sprites/), tinted by a colour whose alpha is
// the opacity, optionally cut to a fill amount (charge and progress bars). No sprite draws a flat
// rectangle of the colour.
class Image : public Widget {
  public:
    // Which edge a partly filled picture grows from.
    enum class FillOrigin { Left, Right, Top, Bottom };

    const std::string& Sprite() const { return sprite; }
    // Copied into the name the image keeps, so setting the same or a shorter name allocates nothing.
    void SetSprite(std::string_view name) { sprite.assign(name); }
    // Room for a name this long, so a later SetSprite of it allocates nothing.
    void ReserveSprite(std::size_t length) { sprite.reserve(length); }

    Engine::Color Color() const { return color; }
    void SetColor(Engine::Color value) { color = value; }
    // Opacity alone (0 transparent, 1 opaque); the game dims what the player cannot afford this way.
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha);

    // 1 draws the whole picture, 0.25 the first quarter from the fill origin. Clamped to [0, 1].
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);
    FillOrigin Origin() const { return fillOrigin; }
    void SetOrigin(FillOrigin origin) { fillOrigin = origin; }

    // Draw the sprite at its own proportions, centred in the rectangle, instead of stretched.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }

  private:
    std::string sprite;
    Engine::Color color = Engine::Color::White();
    float fillAmount = 1;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool preserveAspect = false;
};

}  // namespace Engine
