#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Vector2.h"
#include "engine/render/ParticleField.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Rect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class Button;

class Canvas;
class Image;
class Label;
class ParticleEmitter;
class Slider;
class SpriteRenderer;
class Toggle;
class Widget;
class WindowOverlay;

// Draws the active scene into an SDL renderer at the end of every frame. First the world through the
// main camera: sprites by sorting order, then in hierarchy order, at their object's world pose and
// scale, and the particles of the emitters. Then every canvas by sort order, its widgets from back to
// front: pictures (tinted by their button, cut to their fill amount), labels in rich text, slider and
// toggle looks, all clipped to the scroll views they sit in. The canvas is letterboxed into the target
// through its own mapping, so what is drawn is where the taps land.
// The SDL renderer is not owned and must outlive this object.
class Renderer : public EngineSystem {
  public:
    explicit Renderer(SDL_Renderer* target);
    ~Renderer() override;

    // Draws the frame and shows it.
    void Render() override;
    // Draws the frame into the target without showing it (screenshots, benchmarks).
    void DrawFrame();
    // After every other system: the frame is complete when it is drawn.
    int Order() const override { return 1000; }

    // Drawn after the game's frame, before it is shown; not owned, null for none.
    void SetOverlay(WindowOverlay* value) { overlay = value; }

    // What lies behind the world and in the letterbox bars.
    // Overrides the main camera's clear colour.
    void SetBackground(Color color) {
        background = color;
        backgroundSet = true;
    }
    // The target's size in pixels.
    Vector2 OutputSize() const;

    struct FrameStats {
        int spritesDrawn = 0;
        int particlesDrawn = 0;
        int widgetsDrawn = 0;
        int textPiecesDrawn = 0;
        // SVG and text rasterisations this frame; 0 when nothing new came on screen.
        long rasterised = 0;
    };
    const FrameStats& LastFrame() const { return stats; }

    SpriteCache& Sprites() { return sprites; }
    TextCache& Texts() { return texts; }

  private:
    struct Camera {
        Vector2 centre;
        float unitsPerPixel = 0;
        Vector2 output;
        Vector2 ToScreen(Vector2 world) const;
    };

    void DrawWorld(Vector2 output);
    void CollectWorld(std::vector<SpriteRenderer*>& sprites, std::vector<ParticleEmitter*>& emitters) const;
    void DrawSprite(SpriteRenderer& sprite, const Camera& camera);
    void DrawParticles(const std::vector<ParticleEmitter*>& emitters, const Camera& camera);
    void DrawCanvas(Canvas& canvas);
    void DrawWidget(Widget& widget, Canvas& canvas, const std::unordered_map<const Image*, Color>& tints);
    // The held button `widget` sits on (itself or an ancestor), or nullptr.
    Button* HeldButtonUnder(const Widget& widget) const;
    void DrawImage(Image& image, const Rect& screen, Color tint);
    void DrawLabel(Label& label, const Rect& screen, float scale);
    void DrawSlider(Slider& slider, const Rect& screen);
    void DrawToggle(Toggle& toggle, const Rect& screen);
    bool ApplyClip(Widget& widget, Canvas& canvas);
    void DrawTexture(SDL_Texture* texture, const Rect& screen, Color color, const Rect* sourcePart = nullptr);
    void FillRect(const Rect& screen, Color color);

    SDL_Renderer* target;
    SpriteCache sprites;
    TextCache texts;
    ParticleField particles;
    Color background{0.11f, 0.12f, 0.15f, 1};
    bool backgroundSet = false;
    FrameStats stats;
    WindowOverlay* overlay = nullptr;
    // Buttons held down this frame: they and what is on them draw a little smaller, as a key sinks.
    std::vector<Button*> heldButtons;
};

}  // namespace Engine
