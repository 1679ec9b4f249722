/*
 * Draws one frame in layers: the clear colour, the world's sprites, their particles, the root
 * canvases and last an optional overlay. The world pass collects components from the active scene
 * and maps them through the main camera, while the canvas pass maps widget rectangles through each
 * canvas's scale. Both take their textures from the sprite and text caches and end in SDL copies
 * or plain filled rectangles. SDL keeps the clip rectangle, draw colour and texture tints between
 * calls, so each step sets what it needs before drawing.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Camera2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RichTextLayout.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WindowOverlay.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Engine {

namespace {

// The clamp comes before the narrowing: without it 1.2 would become 306 and wrap to 50 in a Uint8.
// A half gives 127.5, rounded to 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

int Pixels(float length) {
    return std::max(1, static_cast<int>(std::lround(std::fabs(length))));
}

SDL_FRect ToSdl(const Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// A texture drawn at a fractional position or size is resampled: a hardware renderer then doubles one
// column of the picture and drops another (a ghosted "6" in a price). Pictures and texts go on whole
// pixels instead, edges rounded, so every texel lands on exactly one screen pixel.
Rect OnWholePixels(const Rect& rect) {
    float x0 = std::round(rect.x);
    float y0 = std::round(rect.y);
    // Rounding the far edge instead of the width keeps neighbours joined: x 10.4 with width 5.2
    // spans 10 to 16, and a neighbour that starts at 15.6 starts at 16 too.
    float x1 = std::round(rect.XMax());
    float y1 = std::round(rect.YMax());
    return {x0, y0, std::max(1.0f, x1 - x0), std::max(1.0f, y1 - y0)};
}

Rect CanvasToScreen(const Canvas& canvas, const Rect& rect) {
    Vector2 min = canvas.CanvasToScreen(rect.Min());
    float scale = canvas.ScaleFactor();
    return {min.x, min.y, rect.width * scale, rect.height * scale};
}

// Rectangles that do not meet give a zero width or height, not a negative one; ApplyClip relies on
// this to tell that nothing shows.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax());
    float y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The part of a rectangle a fill amount keeps, growing from the fill origin; `unit` is the whole.
Rect FilledPart(const Rect& whole, float amount, Image::FillOrigin origin) {
    // The amount is used as given, without a clamp. A rectangle at x 100, 200 wide, filled to 0.25
    // from the right keeps width 50 and starts at 250.
    Rect part = whole;
    switch (origin) {
        case Image::FillOrigin::Left:
            part.width = whole.width * amount;
            break;
        case Image::FillOrigin::Right:
            part.width = whole.width * amount;
            part.x = whole.XMax() - part.width;
            break;
        case Image::FillOrigin::Top:
            part.height = whole.height * amount;
            break;
        case Image::FillOrigin::Bottom:
            part.height = whole.height * amount;
            part.y = whole.YMax() - part.height;
            break;
    }
    return part;
}

// The same as FilledPart for a picture of width x height texels, cut at a whole texel.
Rect FilledTexels(int width, int height, float amount, Image::FillOrigin origin) {
    // The kept length is rounded before the start is derived from it, so both are whole texels: 10
    // texels at 0.33 from the right keep 3 and start at 7. A small amount can round to nothing,
    // which DrawImage checks for.
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    switch (origin) {
        case Image::FillOrigin::Left:
            return {0, 0, std::round(w * amount), h};
        case Image::FillOrigin::Right: {
            float kept = std::round(w * amount);
            return {w - kept, 0, kept, h};
        }
        case Image::FillOrigin::Top:
            return {0, 0, w, std::round(h * amount)};
        case Image::FillOrigin::Bottom: {
            float kept = std::round(h * amount);
            return {0, h - kept, w, kept};
        }
    }
    return {0, 0, w, h};
}

// Finds the largest rectangle of the given width-to-height ratio that fits centred in the box. A
// 200 by 100 box with aspect 1 is too wide, so the result is 100 by 100, moved 50 to the right. An
// unusable aspect or height returns the box unchanged.
Rect FitAspect(const Rect& box, float aspect) {
    if (aspect <= 0 || box.height <= 0) {
        return box;
    }
    if (box.width / box.height > aspect) {
        float width = box.height * aspect;
        return {box.x + (box.width - width) * 0.5f, box.y, width, box.height};
    }
    float height = box.width / aspect;
    return {box.x, box.y + (box.height - height) * 0.5f, box.width, height};
}

// Walks depth first, a parent before its children, and an inactive object hides its whole subtree.
// Emitters are taken even when they are not emitting, because their earlier particles may still be
// fading.
void CollectInOrder(SceneObject& object, std::vector<SpriteRenderer*>& sprites,
                    std::vector<ParticleEmitter*>& emitters) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component* component = object.ComponentAt(i);
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(component)) {
            if (sprite->Visible()) {
                sprites.push_back(sprite);
            }
        } else if (auto* emitter = dynamic_cast<ParticleEmitter*>(component)) {
            emitters.push_back(emitter);
        }
    }
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectInOrder(*object.Child(i), sprites, emitters);
    }
}

}  // namespace

// The camera's centre lands in the middle of the output, and y is subtracted because the screen's
// y points down. With an 800 by 600 output, centre (0, 0) and 0.01 units per pixel, world (1, 1)
// becomes (500, 200).
Vector2 Renderer::Camera::ToScreen(Vector2 world) const {
    return {output.x * 0.5f + (world.x - centre.x) / unitsPerPixel,
            output.y * 0.5f - (world.y - centre.y) / unitsPerPixel};
}

Renderer::Renderer(SDL_Renderer* renderer) : target(renderer), sprites(renderer), texts(renderer) {
    // This mode covers filled rectangles, which would otherwise ignore their alpha; texture copies
    // follow the blend mode of each texture.
    SDL_SetRenderDrawBlendMode(target, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() = default;

Vector2 Renderer::OutputSize() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(target, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Presenting is kept apart from DrawFrame, which leaves the finished picture in the target, so the
// overlay can go on top before it is shown.
void Renderer::Render() {
    DrawFrame();
    if (overlay != nullptr) {
        SDL_RenderSetClipRect(target, nullptr);
        overlay->Draw();
    }
    SDL_RenderPresent(target);
}

void Renderer::DrawFrame() {
    // Taken before any drawing, so that the difference at the end counts the pictures and texts
    // rasterised during this frame.
    long rasterisedBefore = sprites.RasterCount() + texts.RasterCount();
    stats = {};
    SDL_RenderSetClipRect(target, nullptr);
    // The main camera's clear colour when the scene has one, the renderer's own otherwise.
    const Camera2D* camera = Camera2D::Main();
    // A background set on the renderer wins over the camera's colour. The clear is opaque whatever
    // the alpha of either.
    const Color clear = camera != nullptr && !backgroundSet ? camera->BackgroundColor : background;
    SDL_SetRenderDrawColor(target, Channel(clear.r), Channel(clear.g), Channel(clear.b), 255);
    SDL_RenderClear(target);
    DrawWorld(OutputSize());
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        DrawCanvas(*canvas);
    }
    SDL_RenderSetClipRect(target, nullptr);
    sprites.EndFrame();
    texts.EndFrame();
    stats.rasterised = sprites.RasterCount() + texts.RasterCount() - rasterisedBefore;
}

void Renderer::CollectWorld(std::vector<SpriteRenderer*>& found,
                            std::vector<ParticleEmitter*>& emitters) const {
    if (!Runtime::Exists()) {
        return;
    }
    for (SceneObject* root : Runtime::Current().SceneManager().ActiveScene().RootObjects()) {
        CollectInOrder(*root, found, emitters);
    }
    // The sort has to be stable: sprites with equal sorting order keep the order of the hierarchy
    // walk, so a child still covers its parent and the overlap does not flicker between frames.
    std::stable_sort(found.begin(), found.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
}

void Renderer::DrawWorld(Vector2 output) {
    std::vector<SpriteRenderer*> found;
    std::vector<ParticleEmitter*> emitters;
    CollectWorld(found, emitters);
    // Runs before the camera check, so particles keep ageing while there is no camera to show
    // them. Without a runtime no time passes.
    particles.Advance(emitters, Runtime::Exists() ? Time::DeltaTime() : 0.0f);
    Camera2D* main = Camera2D::Main();
    if (main == nullptr || output.y <= 0 || main->OrthographicSize <= 0) {
        // A scene of menus only (the loading screen) has no camera and no world to show.
        return;
    }
    // OrthographicSize is half the visible height in world units. A size of 5 on an output 1080
    // pixels high shows 10 units, about 0.00926 units per pixel or 108 pixels per unit.
    Camera camera{main->Transform().Position(), 2.0f * main->OrthographicSize / output.y, output};
    for (SpriteRenderer* sprite : found) {
        DrawSprite(*sprite, camera);
    }
    // Particles come after the whole sprite list, so they cover sprites of any sorting order.
    DrawParticles(emitters, camera);
}

void Renderer::DrawSprite(SpriteRenderer& sprite, const Camera& camera) {
    const Engine::Transform& pose = sprite.Transform();
    Vector2 scale = pose.LossyScale();
    // Width and height keep the sign of the scale here; the flip choice below needs it, while the
    // raster size drops it.
    float width = sprite.Size().x * scale.x / camera.unitsPerPixel;
    float height = sprite.Size().y * scale.y / camera.unitsPerPixel;
    Vector2 centre = camera.ToScreen(pose.Position());
    // Whatever the rotation, the picture stays inside this circle: skip it when the circle is off screen.
    float reach = 0.5f * std::hypot(width, height);
    // A 60 by 80 picture has a reach of 50, so it is skipped once its centre lies more than 50
    // pixels beyond an edge. The test stands before the cache lookup, so a sprite off screen is
    // not rasterised.
    if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > camera.output.x ||
        centre.y - reach > camera.output.y) {
        return;
    }
    int rasterWidth = Pixels(width);
    int rasterHeight = Pixels(height);
    SDL_Texture* texture = sprites.Get(sprite.Sprite(), rasterWidth, rasterHeight);
    if (texture == nullptr) {
        return;
    }
    Color color = sprite.Color();
    // The tint stays on the texture after the copy, so it is set for each sprite; otherwise a
    // texture used twice would keep the colour of its previous draw.
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    int flip = SDL_FLIP_NONE;
    // A negative scale mirrors the picture as FlipX does, so the two cancel out: a flipped sprite
    // with a negative width is drawn unflipped.
    if (sprite.FlipX() != (width < 0)) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (sprite.FlipY() != (height < 0)) {
        flip |= SDL_FLIP_VERTICAL;
    }
    // Drawn at its raster size with the corner on a whole pixel, so a still sprite is copied texel for texel.
    float w = static_cast<float>(rasterWidth);
    float h = static_cast<float>(rasterHeight);
    SDL_FRect destination{std::round(centre.x - w * 0.5f), std::round(centre.y - h * 0.5f), w, h};
    // World angles turn counter-clockwise with y up; the screen turns clockwise with y down.
    SDL_RenderCopyExF(target, texture, nullptr, &destination, -pose.Rotation(), nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    ++stats.spritesDrawn;
}

void Renderer::DrawParticles(const std::vector<ParticleEmitter*>& emitters, const Camera& camera) {
    constexpr float kParticleSize = 0.18f;  // world units, at birth
    int pixels = Pixels(kParticleSize / camera.unitsPerPixel);
    for (ParticleEmitter* emitter : emitters) {
        Color color = emitter->Color();
        // One raster size per emitter; particles shrink by scaling it, not by rasterising again.
        SDL_Texture* texture =
            emitter->Sprite().empty() ? nullptr : sprites.Get(emitter->Sprite(), pixels, pixels);
        for (const ParticleField::Particle& particle : particles.ParticlesOf(emitter)) {
            float life = ParticleField::Life(particle);
            // A particle shrinks from full size at birth towards 40 percent at its end. With 20
            // pixels and half its life left it is 20 * 0.7 = 14 pixels wide, and its alpha is
            // halved as well.
            float side = static_cast<float>(pixels) * (0.4f + 0.6f * life);
            Vector2 centre = camera.ToScreen(particle.position);
            Rect box{centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
            Color faded{color.r, color.g, color.b, color.a * life};
            // Covers both an emitter without a sprite name and a lookup that returned no texture:
            // either way plain squares are drawn.
            if (texture != nullptr) {
                DrawTexture(texture, box, faded);
            } else {
                FillRect(box, faded);
            }
            ++stats.particlesDrawn;
        }
    }
}

void Renderer::DrawCanvas(Canvas& canvas) {
    std::vector<Widget*> widgets = canvas.WidgetsInDrawOrder();
    // A button tints the picture that shows it (darker while held, faded while not interactable).
    std::unordered_map<const Image*, Color> tints;
    // Held buttons are gathered afresh for each canvas. The whole pass over the buttons must
    // finish before the first widget is drawn, since a picture or text can come earlier in the
    // draw order than the button that tints or shrinks it.
    heldButtons.clear();
    for (Widget* widget : widgets) {
        if (auto* button = dynamic_cast<Button*>(widget)) {
            if (button->IsPressed() && button->Interactable()) {
                heldButtons.push_back(button);
            }
            Image* image = button->TargetImage();
            // A button without a target picture tints the Image on its own object, if there is
            // one. When two buttons share a picture, the later one in draw order sets the tint.
            if (image == nullptr) {
                image = button->GameObject().GetComponent<Image>();
            }
            if (image != nullptr) {
                tints[image] = button->CurrentTint();
            }
        }
    }
    for (Widget* widget : widgets) {
        DrawWidget(*widget, canvas, tints);
    }
    SDL_RenderSetClipRect(target, nullptr);
}

void Renderer::DrawWidget(Widget& widget, Canvas& canvas,
                          const std::unordered_map<const Image*, Color>& tints) {
    // The clip is set before the pressed scaling, so a held button shrinks inside its scroll view
    // while the view's window stays as it was.
    if (!ApplyClip(widget, canvas)) {
        return;
    }
    Rect screen = CanvasToScreen(canvas, widget.WorldRect());
    float textScale = canvas.ScaleFactor();
    if (Button* held = HeldButtonUnder(widget)) {
        // Everything under a held button shrinks towards the button's centre, not its own, so
        // picture and text keep their arrangement. With a factor of 0.5, an edge 40 pixels left of
        // that centre would move to 20 pixels left of it.
        const Vector2 centre = CanvasToScreen(canvas, held->WorldRect()).Center();
        screen = {centre.x + (screen.x - centre.x) * Button::kPressedScale,
                  centre.y + (screen.y - centre.y) * Button::kPressedScale,
                  screen.width * Button::kPressedScale, screen.height * Button::kPressedScale};
        // Text has to shrink by the same factor, or it would be laid out at full size in the
        // smaller rectangle.
        textScale *= Button::kPressedScale;
    }
    if (auto* image = dynamic_cast<Image*>(&widget)) {
        auto tint = tints.find(image);
        // White leaves the picture's own colour unchanged in the multiplication, so an image no
        // button claims is drawn as it is.
        DrawImage(*image, screen, tint != tints.end() ? tint->second : Color::White());
    } else if (auto* label = dynamic_cast<Label*>(&widget)) {
        DrawLabel(*label, screen, textScale);
    } else if (auto* slider = dynamic_cast<Slider*>(&widget)) {
        DrawSlider(*slider, screen);
    } else if (auto* toggle = dynamic_cast<Toggle*>(&widget)) {
        DrawToggle(*toggle, screen);
    } else {
        return;
    }
    // Counts widgets handed to a draw method, including those that method then skips, such as a
    // fully transparent image or an empty label.
    ++stats.widgetsDrawn;
}

Button* Renderer::HeldButtonUnder(const Widget& widget) const {
    if (heldButtons.empty()) {
        return nullptr;
    }
    // The search starts at the widget's own object and climbs to the root, so the nearest held
    // button wins when held buttons are nested.
    for (const SceneObject* object = &widget.GameObject(); object != nullptr; object = object->Parent()) {
        for (Button* held : heldButtons) {
            if (&held->GameObject() == object) {
                return held;
            }
        }
    }
    return nullptr;
}

// Clips to every scroll view above the widget; false when nothing of it can show.
bool Renderer::ApplyClip(Widget& widget, Canvas& canvas) {
    bool clipped = false;
    Rect clip;
    // The climb starts at the parent, so a scroll view does not clip widgets on its own object.
    // Nested views narrow the clip to the area they share.
    for (SceneObject* up = widget.GameObject().Parent(); up != nullptr; up = up->Parent()) {
        auto* scroll = up->GetComponent<ScrollView>();
        if (scroll == nullptr || !scroll->IsActiveAndEnabled()) {
            continue;
        }
        Rect window = CanvasToScreen(canvas, scroll->WorldRect());
        clip = clipped ? Intersect(clip, window) : window;
        clipped = true;
    }
    if (!clipped) {
        // Clears the clip left by the widget drawn before, which could belong to a scroll view
        // this one is not in.
        SDL_RenderSetClipRect(target, nullptr);
        return true;
    }
    // Has to be tested before rounding: OnWholePixels raises each side to at least one pixel, so
    // an empty clip would let a thin sliver through.
    if (clip.width <= 0 || clip.height <= 0) {
        return false;
    }
    // Rounded like the pictures inside it, so a row that ends at the window's edge is cut there exactly.
    Rect edges = OnWholePixels(clip);
    SDL_Rect pixels{static_cast<int>(edges.x), static_cast<int>(edges.y), static_cast<int>(edges.width),
                    static_cast<int>(edges.height)};
    SDL_RenderSetClipRect(target, &pixels);
    return true;
}

void Renderer::DrawImage(Image& image, const Rect& screen, Color tint) {
    Color color = Multiply(image.Color(), tint);
    float amount = image.FillAmount();
    // Leaving early also keeps an invisible or empty picture from being rasterised.
    if (color.a <= 0 || amount <= 0 || screen.width <= 0 || screen.height <= 0) {
        return;
    }
    // An image without a sprite name is a flat panel or bar. It has no texels to keep sharp, so
    // its edges are not rounded.
    if (image.Sprite().empty()) {
        FillRect(FilledPart(screen, amount, image.Origin()), color);
        return;
    }
    // The aspect is fitted first and the result rounded last, so the size asked of the cache is
    // the size drawn.
    Rect box = OnWholePixels(image.PreserveAspect() ? FitAspect(screen, sprites.AspectRatio(image.Sprite()))
                                                    : screen);
    SDL_Texture* texture = sprites.Get(image.Sprite(), Pixels(box.width), Pixels(box.height));
    if (texture == nullptr) {
        return;
    }
    if (amount >= 1) {
        DrawTexture(texture, box, color);
        return;
    }
    // A bar shows the part of its picture the fill reaches, not the whole picture squeezed. The part is
    // cut in whole texels and drawn at the same size, so the bar's end is as sharp as the rest of it.
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    Rect source = FilledTexels(textureWidth, textureHeight, amount, image.Origin());
    // A fill of less than half a texel rounds to zero. DrawTexture would raise that empty source
    // to one texel, so the draw ends here.
    if (source.width < 1 || source.height < 1) {
        return;
    }
    // Texel for pixel, except for the small placeholder of a missing picture, which is stretched.
    float sx = box.width / static_cast<float>(textureWidth);
    float sy = box.height / static_cast<float>(textureHeight);
    // The part is placed in the box in proportion to its place in the texture. A box and texture
    // both 100 wide and filled to 0.25 from the left draw 25 texels on 25 pixels; a texture 4 wide
    // would stretch 1 texel over the same 25.
    Rect part{box.x + source.x * sx, box.y + source.y * sy, source.width * sx, source.height * sy};
    DrawTexture(texture, part, color, &source);
}

void Renderer::DrawLabel(Label& label, const Rect& screen, float scale) {
    if (label.Text().empty() || scale <= 0) {
        return;
    }
    // The layout works in screen pixels and is given the same text cache that supplies the
    // textures below.
    RichTextLayout::Result layout =
        RichTextLayout::Layout(label.Parsed(), screen, scale, label.Alignment(), label.WordWrap(), texts);
    for (const RichTextLayout::Piece& piece : layout.pieces) {
        if (!piece.sprite.empty()) {
            // Inline pictures keep their own colours; only the run's opacity applies.
            Rect box = OnWholePixels(piece.rect);
            // The lookup may give no texture; DrawTexture then draws nothing, so the result needs
            // no check here.
            DrawTexture(sprites.Get(piece.sprite, Pixels(box.width), Pixels(box.height)), box,
                        {1, 1, 1, piece.color.a});
        } else {
            TextCache::Text text = texts.Get(piece.text, piece.pixelSize, piece.bold);
            if (text.texture == nullptr) {
                continue;
            }
            // The size comes from the rendered text and not from the piece's rectangle, so glyphs
            // are not stretched; rounding the corner alone is enough to put them on whole pixels.
            Rect drawn{std::round(piece.rect.x), std::round(piece.rect.y), static_cast<float>(text.width),
                       static_cast<float>(text.height)};
            DrawTexture(text.texture, drawn, piece.color);
        }
        ++stats.textPiecesDrawn;
    }
}

void Renderer::DrawSlider(Slider& slider, const Rect& screen) {
    float value = std::clamp(slider.NormalizedValue(), 0.0f, 1.0f);
    // A fill picture takes the place of both the track and the fill drawn here. The knob below is
    // drawn in either case.
    if (slider.FillImage() == nullptr) {
        // A slider built without pictures still shows its value: a dark track and a light fill.
        FillRect(screen, {0.16f, 0.17f, 0.21f, 0.9f});
        FillRect({screen.x, screen.y, screen.width * value, screen.height}, {0.36f, 0.78f, 0.42f, 1});
    }
    if (slider.Interactable()) {
        // The knob is a square a little taller than the track, centred on the value, so at 0 and 1
        // half of it hangs over the end. A slider at x 100, 200 wide and 20 high, with value 0.5
        // has a 24 pixel knob starting at 188.
        float side = screen.height * 1.2f;
        float x = screen.x + screen.width * value - side * 0.5f;
        FillRect({x, screen.Center().y - side * 0.5f, side, side}, {0.95f, 0.95f, 0.95f, 1});
    }
}

void Renderer::DrawToggle(Toggle& toggle, const Rect& screen) {
    if (toggle.Checkmark() != nullptr) {
        return;  // its pictures show its state
    }
    // The box is a square on the shorter side, at the left edge and centred vertically, so a wide
    // toggle is not stretched.
    float side = std::min(screen.width, screen.height);
    Rect box{screen.x, screen.Center().y - side * 0.5f, side, side};
    FillRect(box, {0.9f, 0.9f, 0.9f, 1});
    if (toggle.IsOn()) {
        // The inset applies on both sides, leaving 60 percent for the mark: a 30 pixel box has a 6
        // pixel border and an 18 pixel mark.
        float inset = side * 0.2f;
        FillRect({box.x + inset, box.y + inset, side - 2 * inset, side - 2 * inset}, {0.2f, 0.65f, 0.3f, 1});
    }
}

void Renderer::DrawTexture(SDL_Texture* texture, const Rect& screen, Color color, const Rect* sourcePart) {
    if (texture == nullptr) {
        return;
    }
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
    SDL_FRect destination = ToSdl(screen);
    if (sourcePart == nullptr) {
        SDL_RenderCopyF(target, texture, nullptr, &destination);
        return;
    }
    // The casts cut off fractions, which loses nothing for the whole-texel corners FilledTexels
    // gives. The minimum of one keeps the source from being empty.
    SDL_Rect source{static_cast<int>(sourcePart->x), static_cast<int>(sourcePart->y),
                    std::max(1, static_cast<int>(std::lround(sourcePart->width))),
                    std::max(1, static_cast<int>(std::lround(sourcePart->height)))};
    SDL_RenderCopyF(target, texture, &source, &destination);
}

// Sets the renderer's draw colour and leaves it changed, so anything else that depends on that
// colour must set it again, as DrawFrame does before clearing.
void Renderer::FillRect(const Rect& screen, Color color) {
    if (color.a <= 0 || screen.width <= 0 || screen.height <= 0) {
        return;
    }
    SDL_SetRenderDrawColor(target, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    SDL_FRect rect = ToSdl(screen);
    SDL_RenderFillRectF(target, &rect);
}

}  // namespace Engine
